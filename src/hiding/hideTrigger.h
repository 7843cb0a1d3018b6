// A hiding volume (behind the sofa, in the playhouse, by the woodpile): inside it she can neither
// catch the player nor newly see him.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class hideTrigger : public Behaviour {
 public:
  Ref<GameObject> vetla;     // her root, carrying EnemyAIVetla
  Ref<GameObject> vetlaEye;  // her eye; wired for the designers, read by no code

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<hideTrigger>& f);
};

}  // namespace vetla
