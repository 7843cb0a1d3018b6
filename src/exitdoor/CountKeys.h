// A key counter: `keys` shown as decimal text on `keyCounterParent`'s label every frame.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class CountKeys : public Behaviour {
 public:
  int keys = 0;
  Ref<GameObject> keyCounterParent;  // carries a TextLabel (or a TextMesh)

  void update() override;
  void countUpkeys() { ++keys; }
  void countDownkeys() { --keys; }

  static void reflect(Fields<CountKeys>& f);
};

}  // namespace vetla
