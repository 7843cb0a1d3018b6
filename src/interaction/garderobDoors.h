// The wardrobe and locker of the second enemy's house. Stepping into the wardrobe shuts both
// its doors on the player and hides him from her pursuer; opening either door (by its clip)
// swings the other open too and gives him back his speed.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

// Shared by the two doors: what opening one of them does.
class garderobDoorBase : public Behaviour {
 public:
  bool doorsClosed = true;
  Ref<GameObject> doorV, doorH;  // both doors, retagged when they open
  Ref<GameObject> nos;           // holder of AIfollow
  Ref<GameObject> player;        // holder of FPSControllerNEW
  Ref<GameObject> doorButton;
  AudioClip gardeDoorsOpen;
  void update() override;

 protected:
  virtual const char* ownOpenClip() const = 0;
  virtual const char* otherOpenClip() const = 0;
  virtual GameObject* otherDoor() const = 0;
  virtual bool playsSound() const { return true; }
  template <class C>
  static void reflectBase(Fields<C>& f) {
    f.template field<bool>("doorsClosed", &C::doorsClosed);
    f.template field<Ref<GameObject>>("doorV", &C::doorV);
    f.template field<Ref<GameObject>>("doorH", &C::doorH);
    f.template field<Ref<GameObject>>("nos", &C::nos);
    f.template field<Ref<GameObject>>("player", &C::player);
    f.template field<Ref<GameObject>>("doorButton", &C::doorButton);
    f.template field<AudioClip>("gardeDoorsOpen", &C::gardeDoorsOpen);
  }
};

// On the V door: watches "VgarderobDoorOpen" and swings the H door open.
class IfgarderobDoorOpens : public garderobDoorBase {
 public:
  Ref<GameObject> gardeDoorH;
  static void reflect(Fields<IfgarderobDoorOpens>& f);

 protected:
  const char* ownOpenClip() const override { return "VgarderobDoorOpen"; }
  const char* otherOpenClip() const override { return "HgarderobDoorOpen"; }
  GameObject* otherDoor() const override { return gardeDoorH.get(); }
};

// On the H door: the mirror, without a sound.
class IfHgarderobDoorOpens : public garderobDoorBase {
 public:
  Ref<GameObject> gardeDoorV;
  static void reflect(Fields<IfHgarderobDoorOpens>& f);

 protected:
  const char* ownOpenClip() const override { return "HgarderobDoorOpen"; }
  const char* otherOpenClip() const override { return "VgarderobDoorOpen"; }
  GameObject* otherDoor() const override { return gardeDoorV.get(); }
  bool playsSound() const override { return false; }
};

// The volume inside the wardrobe: the player walking in is shut in.
class triggerCloseGarderobdoor : public Behaviour {
 public:
  bool playerInLocker = false;
  Ref<GameObject> doorButton;
  Ref<GameObject> doorV, doorH;
  Ref<GameObject> nos;     // holder of AIfollow
  Ref<GameObject> player;  // holder of FPSControllerNEW
  AudioClip gardeDoorsClose;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<triggerCloseGarderobdoor>& f);
};

// A locker door that only notes whether it stands open.
class lockerdoorscript : public Behaviour {
 public:
  bool doorOpen = false;
  void update() override;
  static void reflect(Fields<lockerdoorscript>& f);
};

}  // namespace vetla
