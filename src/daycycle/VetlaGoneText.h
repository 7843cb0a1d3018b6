// A message shown for a little over five seconds per request (she is gone, an extra lock was
// fitted, an extra day). A request while it shows only keeps it on.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class VetlaGoneText : public Behaviour {
 public:
  bool textOnOff = false;  // show request
  float timer = 0;         // seconds shown so far
  Ref<GameObject> text;

  void update() override;
  static void reflect(Fields<VetlaGoneText>& f);
};

}  // namespace vetla
