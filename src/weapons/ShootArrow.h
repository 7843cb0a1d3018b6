// The crossbow: with a dart on it, a press of its fire button looses the dart at what the
// crossbow's ray meets; a press while the ray meets nothing waits until it does.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class ShootArrow : public Behaviour {
 public:
  Ref<GameObject> SeeRay;       // origin and forward axis of the aim
  Prefab arrow;                 // the flying dart, a body
  Ref<GameObject> bulletSpawn;  // where it leaves
  bool shooting = false;        // a fire request
  Ref<GameObject> shootButton;
  Ref<GameObject> arrowCheckHolder;  // holder of pickUp
  Ref<GameObject> laddad, Oladdad;   // the loaded and the unloaded crossbow
  Ref<GameObject> Arrow;             // the dart on the crossbow
  Ref<GameObject> soundHolder;       // the sound-effects bank

  static constexpr float kRange = 100.0f;
  static constexpr float kSpeed = 30.0f;

  void update() override;
  // The crossbow left the hand (its aiming object hidden): a request still waiting for the ray
  // goes with it, or the next dart loaded would fly off by itself.
  void onDisable() override;
  static void reflect(Fields<ShootArrow>& f);
};

class shootArrowButton : public Behaviour {
 public:
  Ref<GameObject> shootHolder;  // carries ShootArrow
  void update() override;
  static void reflect(Fields<shootArrowButton>& f);
};

}  // namespace vetla
