// A message text shown for a little over five seconds per request. Only the request flag and its
// fields are declared here; the showing comes with the timed texts.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class VetlaGoneText : public Behaviour {
 public:
  bool textOnOff = false;  // show request
  float timer = 0;
  Ref<GameObject> text;

  static void reflect(Fields<VetlaGoneText>& f);
};

}  // namespace vetla
