// The front-door key's place: one of three hidden places, drawn once per game when it starts.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class RandomKeyPlace : public Behaviour {
 public:
  Ref<GameObject> keyPlace1, keyPlace2, keyPlace3;  // hidden, each holding the key
  int number = 0;                                   // the drawn place, 1..3

  void start() override;
  static void reflect(Fields<RandomKeyPlace>& f);
};

}  // namespace vetla
