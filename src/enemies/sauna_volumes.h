// The sauna's trigger volumes: the room itself (who is inside) and the two steam switches.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

// The sauna room: hides the player from her and tells her when her body is inside.
class BastuTrigger : public Behaviour {
 public:
  Ref<GameObject> vetla;  // her root object

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<BastuTrigger>& f);
};

// Shows the steam when the player walks into its volume.
class TriggerBastuOn : public Behaviour {
 public:
  Ref<GameObject> bastuSteam;

  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<TriggerBastuOn>& f);
};

// Hides the steam when the player walks into its volume.
class TriggerBastuOff : public Behaviour {
 public:
  Ref<GameObject> bastuSteam;

  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<TriggerBastuOff>& f);
};

}  // namespace vetla
