// The openables: doors, drawers, cupboard doors, lids. Each one watches its own clips rather
// than the door button, so whoever plays the opening clip (the player's button, her door rule,
// the day reset) opens it, and the openable alone keeps its state tag, sound, collider and
// navigation cut-out in step.
#pragma once

#include <string_view>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/navigation.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class Animation;

// What tells one family member from another.
// Written with designated initializers; what a member leaves out is no clip, no time or off.
struct OpenableKind {
  const char* openClip = nullptr;
  const char* closeClip = nullptr;
  const char* lockedClip = nullptr;     // the rattle of a locked door, or null
  const char* alsoCloseClip = nullptr;  // a second clip that also closes it (the back door's self-close)
  std::string_view openTag;
  std::string_view closedTag;
  float openTime = 0;  // seconds from the clip's start to the new tag
  float closeTime = 0;
  float rattleTime = 0;
  bool colliderOff = false;        // its own collider is off while it moves
  bool cutOut = false;             // its obstacle carves the walkable mesh while it is not closed
  bool handOff = false;            // its trigger lets the player through while it moves
  bool handOffPlayerOnly = false;  // ... and gives collisions back to the player alone
  bool selfClose = false;          // closes by itself 3 s after it is open, and locks
};

class Openable : public Behaviour {
 public:
  bool DoorOpen = false;
  bool DoorMoving = false;
  bool doorLocked = false;         // the locked rattle is playing
  Ref<NavMeshObstacle> Innerdoor;  // unset: the obstacle on the openable itself

  void update() override;
  // A body entered the door's trigger volume (forwarded by its OpenableTrigger).
  virtual void handOff(Collider& other);

  Sequence openTimer();
  virtual Sequence closeTimer();
  Sequence rattleTimer();

  virtual const OpenableKind& kind() const = 0;
  // Opening, closing, locked and unlocking sounds; empty when the family has none.
  virtual const AudioClip& openSound() const;
  virtual const AudioClip& closeSound() const;
  virtual const AudioClip& lockedSound() const;
  virtual const AudioClip& unlockSound() const;

 protected:
  template <class C>
  static void reflectState(Fields<C>& f) {
    f.template field<bool>("DoorOpen", &C::DoorOpen);
    f.template field<bool>("DoorMoving", &C::DoorMoving);
    f.template field<bool>("doorLocked", &C::doorLocked);
    f.template field<Ref<NavMeshObstacle>>("Innerdoor", &C::Innerdoor);
    f.op("openTimer", &C::openTimer);
    f.op("closeTimer", &C::closeTimer);
    f.op("rattleTimer", &C::rattleTimer);
  }
  void play(const AudioClip& clip);
  virtual void setCutOut(bool on);
  void setCollider(bool on);
  Animation* anim() const;

  SequenceHandle openSeq_, closeSeq_;
  mutable Ref<Animation> anim_;  // looked up once: every openable asks for it every frame
};

// The inner doors: plays `doorUnLockedLjud` when opened from locked (only she does that).
class OpenCloseDoors : public Openable {
 public:
  AudioClip doorOpen, doorClose, doorLockedLjud, doorUnLockedLjud;
  const OpenableKind& kind() const override;
  const AudioClip& openSound() const override { return doorOpen; }
  const AudioClip& closeSound() const override { return doorClose; }
  const AudioClip& lockedSound() const override { return doorLockedLjud; }
  const AudioClip& unlockSound() const override { return doorUnLockedLjud; }
  static void reflect(Fields<OpenCloseDoors>& f);
};

// The attic door: closes itself 3 s after it is open and ends locked.
class OpenCloseDoorVind : public OpenCloseDoors {
 public:
  const OpenableKind& kind() const override;
  static void reflect(Fields<OpenCloseDoorVind>& f);
};

// The back door: like the attic door, on its own clips.
class OpenCloseBackdoor : public OpenCloseDoors {
 public:
  const OpenableKind& kind() const override;
  static void reflect(Fields<OpenCloseBackdoor>& f);
};

// Openables with one opening and one closing sound.
class TwoSoundOpenable : public Openable {
 public:
  AudioClip doorOpen, doorClose;
  const AudioClip& openSound() const override { return doorOpen; }
  const AudioClip& closeSound() const override { return doorClose; }
};

class OpenCloseSmallDoors : public TwoSoundOpenable {
 public:
  const OpenableKind& kind() const override;
  static void reflect(Fields<OpenCloseSmallDoors>& f);
};

class openCloseBaklucka : public TwoSoundOpenable {
 public:
  const OpenableKind& kind() const override;
  static void reflect(Fields<openCloseBaklucka>& f);
};

class openCloseMotorhuv : public TwoSoundOpenable {
 public:
  const OpenableKind& kind() const override;
  static void reflect(Fields<openCloseMotorhuv>& f);
};

// The wardrobe door: `doorLjud` opening, `doorLjud2` closing.
class OpenCloseGarde1 : public Openable {
 public:
  AudioClip doorLjud, doorLjud2;
  const OpenableKind& kind() const override;
  const AudioClip& openSound() const override { return doorLjud; }
  const AudioClip& closeSound() const override { return doorLjud2; }
  static void reflect(Fields<OpenCloseGarde1>& f);
};

// Cupboard, fridge and glass cabinet doors: one sound both ways.
class OneSoundOpenable : public Openable {
 public:
  AudioClip doorLjud;
  const AudioClip& openSound() const override { return doorLjud; }
  const AudioClip& closeSound() const override { return doorLjud; }
};

#define VETLA_ONE_SOUND_OPENABLE(Name)         \
  class Name : public OneSoundOpenable {       \
   public:                                     \
    const OpenableKind& kind() const override; \
    static void reflect(Fields<Name>& f);      \
  }
VETLA_ONE_SOUND_OPENABLE(OpenCloseKitchenDoor1);
VETLA_ONE_SOUND_OPENABLE(OpenCloseKitchenDoor2);
VETLA_ONE_SOUND_OPENABLE(OpenCloseKyl);
VETLA_ONE_SOUND_OPENABLE(openCloseVitrindoorL);
VETLA_ONE_SOUND_OPENABLE(openCloseVitrindoorR);
VETLA_ONE_SOUND_OPENABLE(openCloseVitrindoorVRL);
VETLA_ONE_SOUND_OPENABLE(openCloseVitrindoorVRR);
#undef VETLA_ONE_SOUND_OPENABLE

// Drawers: `LodaUt` pulling out, `LodaIn` pushing in.
class DrawerOpenable : public Openable {
 public:
  AudioClip LodaUt, LodaIn;
  const AudioClip& openSound() const override { return LodaUt; }
  const AudioClip& closeSound() const override { return LodaIn; }
};

class OpenCloseLoda1 : public DrawerOpenable {
 public:
  const OpenableKind& kind() const override;
  static void reflect(Fields<OpenCloseLoda1>& f);
};

class OpenCloseLoda2 : public DrawerOpenable {
 public:
  const OpenableKind& kind() const override;
  static void reflect(Fields<OpenCloseLoda2>& f);
};

// The old doors of the second enemy's house: no sounds, 2 s movements, their cut-out switched
// through the door stop's carve behaviour; a blocked one reads "doorLockedNoKey" and never
// takes a closed tag.
class OpenCloseOldDoor : public Openable {
 public:
  Ref<GameObject> doorStop;  // holder of enableDisableCarve
  bool DoorBlocked = false;  // scene-set
  void update() override;
  Sequence closeTimer() override;
  const OpenableKind& kind() const override;
  static void reflect(Fields<OpenCloseOldDoor>& f);

 protected:
  void setCutOut(bool on) override;
  template <class C>
  static void reflectOld(Fields<C>& f) {
    reflectState(f);
    f.template field<Ref<GameObject>>("doorStop", &C::doorStop);
    f.template field<bool>("DoorBlocked", &C::DoorBlocked);
  }
};

class OpenCloseLeftOldDoor : public OpenCloseOldDoor {
 public:
  const OpenableKind& kind() const override;
  static void reflect(Fields<OpenCloseLeftOldDoor>& f);
};

// The two-way door: it swings either way ("H" or "V"), each with its own tags; it can be
// smashed when its health runs out.
class OpenCloseDoorV : public Openable {
 public:
  float doorHealth = 100;
  bool doorDead = false;
  Ref<GameObject> doorStop;
  AudioClip doorDeadLjud;
  void update() override;
  const OpenableKind& kind() const override;  // the "H" side
  Sequence sideOpenTimer(bool v);
  Sequence sideCloseTimer(bool v);
  static void reflect(Fields<OpenCloseDoorV>& f);

 private:
  bool sideV_ = false;  // which way it last opened
};

// On a door's trigger volume (a child of the door): hands the bodies that enter it to the door.
class OpenableTrigger : public Behaviour {
 public:
  Ref<GameObject> door;  // unset: the parent
  void onTriggerEnter(Collider& other) override;
  // Also while inside: the player who stands at the door when it starts to swing is let through.
  void onTriggerStay(Collider& other) override;
  static void reflect(Fields<OpenableTrigger>& f);

 private:
  Openable* openable() const;
  // The door's family behaviour, kept: the walls round a doorway stay in its volume every step.
  mutable Ref<Openable> openable_;
};

}  // namespace vetla
