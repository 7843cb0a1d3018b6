// Small physics and sound helpers of the house's loose objects (no noise marker).
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

// Plays a clip once on the object's own source, or at its place when it has none.
void playOnceAt(GameObject& at, const AudioClip& clip);

// The teddy never blocks the player, and comes back when it falls out of the house.
class teddyFalls : public Behaviour {
 public:
  Ref<GameObject> objectResetPos;  // "ObjectResetPoint", looked up at start
  void start() override;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<teddyFalls>& f);

 private:
  void ignore(GameObject& player);
};

// Follows `goFollow` at the offset it had at start, turning smoothly to its rotation.
class handObjectMoves : public Behaviour {
 public:
  Ref<GameObject> goFollow;
  float speed = 3.0f;
  void start() override;
  void update() override;
  static void reflect(Fields<handObjectMoves>& f);

 private:
  Vec3 offset_;
};

// On the player: loose bodies he walks into are pushed along the ground.
class pushRigidbody : public Behaviour {
 public:
  float pushPower = 2.0f;
  void onControllerColliderHit(const ControllerHit& hit) override;
  static void reflect(Fields<pushRigidbody>& f);
};

// Falls the first time the player touches it.
class disableKinematic : public Behaviour {
 public:
  AudioClip sound;
  bool done = false;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<disableKinematic>& f);
};

// A picture the player or an arrow tears down.
class rivNerTavla : public Behaviour {
 public:
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<rivNerTavla>& f);
};

class boxFall : public Behaviour {
 public:
  AudioClip boxLjud;
  bool played = false;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<boxFall>& f);
};

// On her limp body: a thud each time it meets the floor.
class ragdollFallSound : public Behaviour {
 public:
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<ragdollFallSound>& f);
};

// Rides along in a drawer that slides under it.
class objectIsMoving : public Behaviour {
 public:
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<objectIsMoving>& f);
};

// The rotten floor: gives way under the player, opens the plank place, then goes.
class triggerFallFloor : public Behaviour {
 public:
  Ref<GameObject> bit1, bit2, bit3, bit4;
  Ref<GameObject> placePlankTrigger;  // carries placePlanka
  Ref<GameObject> soundHolder;        // carries soundEffects
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<triggerFallFloor>& f);
};

class klockaRinger : public Behaviour {
 public:
  bool startKlock = false;  // set by the clock trigger
  AudioClip klockljud;
  void update() override;
  static void reflect(Fields<klockaRinger>& f);
};

// On the marker template: a marker nobody consumes goes by itself.
class destroyTempNav : public Behaviour {
 public:
  void start() override;
  static void reflect(Fields<destroyTempNav>& f);
};

// A door's obstacle cuts the walkable mesh exactly while the door stands open.
class enableDisableCarve : public Behaviour {
 public:
  bool doorOpenCarve = false;
  void update() override;
  static void reflect(Fields<enableDisableCarve>& f);
};

}  // namespace vetla
