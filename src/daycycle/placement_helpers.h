// Small helpers scenes put on single objects: a random place for the crowbar and the can, objects
// removed after a while or outside the game scene, and the one-shot bats trigger.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

// Shows one of its places (each hidden, holding the item), drawn once when it starts.
class RandomKofotPlace : public Behaviour {
 public:
  Ref<GameObject> kofotPlace1, kofotPlace2, kofotPlace3;
  int number = 0;  // the drawn place, 1..3
  void start() override;
  static void reflect(Fields<RandomKofotPlace>& f);
};

class RandomDunkPlace : public Behaviour {
 public:
  Ref<GameObject> dunkPlace1, dunkPlace2, dunkPlace3, dunkPlace4;
  int number = 0;  // the drawn place, 1..4
  void start() override;
  static void reflect(Fields<RandomDunkPlace>& f);
};

// `timer` seconds after it starts, `object` is destroyed.
class destroyObjects : public Behaviour {
 public:
  Ref<GameObject> object;
  float timer = 0;
  void start() override;
  static void reflect(Fields<destroyObjects>& f);

 private:
  Sequence destroyLater();
};

// 1.3 s after it starts, its own object is destroyed.
class destroyInSeconds : public Behaviour {
 public:
  void start() override;
  static void reflect(Fields<destroyInSeconds>&) {}

 private:
  Sequence destroyLater();
};

// Its object exists only outside the first scene of the build (the menu).
class DestroyInMainScene : public Behaviour {
 public:
  void start() override;
  static void reflect(Fields<DestroyInMainScene>&) {}
};

// The player entering shows `bats` and removes `triggerHolder`, so it happens once.
class resetFloorTrigger : public Behaviour {
 public:
  Ref<GameObject> bats, triggerHolder;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<resetFloorTrigger>& f);
};

// Draws 1..places and shows that place; returns the number drawn.
int showRandomPlace(const Ref<GameObject>* const* places, int count);

}  // namespace vetla
