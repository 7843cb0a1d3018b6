// The small scares: the bats, the teleport volumes, the mannequin that turns to watch, the ghost
// girl who fades in and out, and the floating head with its on-screen pictures.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/overlay.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class MeshRenderer;

// The player comes up to the bats: they fly; the maniac, if he walks the house, is after him.
// Fires once (the volume hides itself).
class batsTrigger : public Behaviour {
 public:
  Ref<GameObject> NOS;  // the maniac's root
  Ref<GameObject> bats, nextTrigger;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<batsTrigger>& f);
};

// Something tagged "floor" falls into the volume: the bats fly; its holder is removed.
class TriggerBats : public Behaviour {
 public:
  Ref<GameObject> bats, triggerHolder;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<TriggerBats>& f);
};

// Shown bats are hidden again two seconds later.
class destroyBats : public Behaviour {
 public:
  Ref<GameObject> bats;
  float timer = 2.0f;
  void update() override;
  static void reflect(Fields<destroyBats>& f);
};

// The player steps in: the maniac is moved to `teleportPoint`, unless he sees the player.
class TeleportMonster : public Behaviour {
 public:
  Ref<GameObject> monster, teleportPoint;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<TeleportMonster>& f);
};

// The same for her.
class MomTeleport : public Behaviour {
 public:
  Ref<GameObject> mom, teleportPoint;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<MomTeleport>& f);
};

// The maniac walks in: he is moved to `teleportPointNOS` (a place he is kept out of).
class teleportAwayTrigger : public Behaviour {
 public:
  Ref<GameObject> NOS, teleportPointNOS;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<teleportAwayTrigger>& f);
};

// The player passes the mannequin: it turns to watch him (with a creak, once), for 30 s; 5 s
// later the scare is over and the volume is gone.
class manikinMove : public Behaviour {
 public:
  Ref<GameObject> manikin;             // what turns (the mannequin or its head)
  Ref<GameObject> player;              // "Player", looked up at start
  Ref<GameObject> soundEffectsHolder;  // the sound bank (manakinLook)
  float damping = 2.0f;
  bool turning = false;
  bool soundPlayed = false;
  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  virtual Sequence timer();
  static void reflect(Fields<manikinMove>& f);
};

// The ghost girl. She appears whenever her object is shown (or `appear()` is called): she
// fades in, out, in, out and in again over 4, 5, 5, 3 and 4 s, then she is gone (hidden). Every
// frame her two materials' alpha moves by 0.01 toward the current direction.
class lumiraAppear : public Behaviour {
 public:
  Ref<MeshRenderer> lumiraMat1, lumiraMat2;
  bool fadeIn = false;
  float maxAlpha = 0.6f;  // her see-through look when fully there
  // The set piece's call: shows her and starts her appearance from the beginning.
  void appear();
  void onEnable() override;
  void update() override;
  virtual Sequence appearance();
  static void reflect(Fields<lumiraAppear>& f);

 private:
  void begin();
  SequenceHandle run_;
};

// The player walks up to her: she is gone at once, and the volume with her.
class deactivateLumira : public Behaviour {
 public:
  Ref<GameObject> lumira;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<deactivateLumira>& f);
};

// Five seconds after its holder is shown, the head shows.
class startMomHead : public Behaviour {
 public:
  Ref<GameObject> head;
  float delay = 5.0f;
  void start() override;
  virtual Sequence showHead();
  static void reflect(Fields<startMomHead>& f);
};

// One second after the head is shown it is destroyed.
class selfDestructMomFly : public Behaviour {
 public:
  Ref<GameObject> head;  // empty: its own object
  void start() override;
  static void reflect(Fields<selfDestructMomFly>& f);
};

// An on-screen picture of the head looking ahead, left and right, 10 s each, started at start
// and again whenever `headMove` is set.
class movHead : public Behaviour {
 public:
  Ref<OverlayImage> picture;  // empty: the overlay on its own object
  std::string head, headL, headR;
  bool headMove = false;
  void start() override;
  void update() override;
  virtual Sequence look();
  static void reflect(Fields<movHead>& f);

 private:
  SequenceHandle run_;
};

// The face scare: when `faceReady` (and it has not run, `faceNot`), `momFaceScare` is shown and
// comes up close in steps of 0.1 s, then goes.
class MomHead : public Behaviour {
 public:
  bool faceReady = false;
  bool faceNot = false;
  Ref<GameObject> momFaceScare;
  void update() override;
  virtual Sequence faceScare();
  static void reflect(Fields<MomHead>& f);
};

}  // namespace vetla
