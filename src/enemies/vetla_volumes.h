// Her trigger volumes: close sight around her, hearing on creaking boards, and the attic
// volume that knocks the planks loose as she walks through.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class EnemyAIVetla;

// Sits on the volume in front of her: a player who has touched her body is seen here whatever
// her eye says.
class vetlaSeePlayerTrigger : public Behaviour {
 public:
  Ref<GameObject> vetla;

  // The latest physics step saw him here after he touched her: her eye then leaves the sight
  // flag to this volume, since a face at arm's reach is below or behind the eye's picture.
  bool holdsPlayer() const { return holds_; }

  void fixedUpdate() override;
  void onDisable() override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<vetlaSeePlayerTrigger>& f);

 private:
  void closeSight(Collider& other);
  bool holds_ = false;
};

// A noisy spot: the player walking onto it calls her to a new noise marker here.
class VetlaHear : public Behaviour {
 public:
  Ref<GameObject> Vetla;
  Prefab spawnObject;  // the noise marker template ("TempNavObjects")
  AudioClip PlayerLjud;

  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<VetlaHear>& f);
};

// The attic crossing: when she walks through, the planks laid over it fall; once only.
class stopVetla : public Behaviour {
 public:
  Ref<GameObject> planka1, planka2, planka3;
  AudioClip taBortPlanka;

  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<stopVetla>& f);

 private:
  bool used_ = false;
};

// Shared by the volumes: her behaviour on the object, or null.
EnemyAIVetla* enemyOn(const Ref<GameObject>& vetla);
bool taggedPlayer(Collider& c);
bool taggedVetla(Collider& c);

}  // namespace vetla
