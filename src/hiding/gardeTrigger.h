// The hiding volume inside a wardrobe: while the player stands in it she counts him as hiding
// (and so will open the wardrobe only when she has lost him while chasing).
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class gardeTrigger : public Behaviour {
 public:
  Ref<GameObject> vetla;  // her root, carrying EnemyAIVetla

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<gardeTrigger>& f);
};

}  // namespace vetla
