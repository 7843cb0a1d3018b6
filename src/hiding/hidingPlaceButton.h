// What the six hide buttons share: getting into a place (bed, coffin, car) and out of it again.
// The player's body goes, the place's own view comes, the controls that make no sense in hiding
// go away, and the enemy is told where he lies. The places differ only in the flags, the view and
// body turns, the sounds and, for the coffins, a lid; each button class supplies those.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/overlay.h"
#include "platform/reflect.h"

namespace vetla {

class EnemyAIVetla;
class soundEffects;

class hidingPlaceButton : public Behaviour {
 public:
  Ref<GameObject> player;  // the player's body, hidden while hiding
  Ref<GameObject> vetla;   // her root, carrying EnemyAIVetla
  // The view from inside, shown while hiding ("underBed" on beds, "inCoffin" on coffins and car).
  Ref<GameObject> view;
  Ref<GameObject> underBedCam;  // that view's camera
  Ref<GameObject> coffinLock;   // the coffin lid (coffins only)
  float lockRotXNer = 0;        // lid angle about x when closed over the player
  float lockRotXUpp = 0;        // ... and when open
  bool PlayerHiding = false;    // the player is in this place
  Ref<GameObject> joystick, crouchButton, dropButtonHolder, shootButtonHolder, shootGunButtonHolder,
      pickupButton, openDoorButton, mittenRing;
  Ref<GameObject> soundHolder;  // carries the sound-effects bank
  std::string hideTexture;      // the button's picture while the player is out
  std::string UnhideTexture;    // ... and while he is in
  Ref<OverlayImage> button;     // the button itself; unwired, the image on this object

  void update() override;
  // A press: in when out, out when in.
  virtual void pressed();
  virtual void enterPlace();
  virtual void leavePlace();

 protected:
  // What sets one place apart from another.
  virtual void setEnemyFlags(EnemyAIVetla& her, bool hiding) = 0;
  virtual void playInSound(soundEffects& bank) = 0;
  virtual void playOutSound(soundEffects& bank) = 0;
  virtual Vec3 viewRotationOnEnter() const = 0;
  virtual Vec3 playerRotationOnLeave() const = 0;
  virtual bool hasLid() const { return false; }

  OverlayImage* image() const;

  template <class C>
  static void reflectBase(Fields<C>& f, const char* viewName) {
    put(f, "player", &hidingPlaceButton::player);
    put(f, "vetla", &hidingPlaceButton::vetla);
    put(f, viewName, &hidingPlaceButton::view);
    put(f, "underBedCam", &hidingPlaceButton::underBedCam);
    put(f, "PlayerHiding", &hidingPlaceButton::PlayerHiding);
    put(f, "joystick", &hidingPlaceButton::joystick);
    put(f, "crouchButton", &hidingPlaceButton::crouchButton);
    put(f, "dropButtonHolder", &hidingPlaceButton::dropButtonHolder);
    put(f, "shootButtonHolder", &hidingPlaceButton::shootButtonHolder);
    put(f, "shootGunButtonHolder", &hidingPlaceButton::shootGunButtonHolder);
    put(f, "pickupButton", &hidingPlaceButton::pickupButton);
    put(f, "openDoorButton", &hidingPlaceButton::openDoorButton);
    put(f, "mittenRing", &hidingPlaceButton::mittenRing);
    put(f, "soundHolder", &hidingPlaceButton::soundHolder);
    put(f, "hideTexture", &hidingPlaceButton::hideTexture);
    put(f, "UnhideTexture", &hidingPlaceButton::UnhideTexture);
    put(f, "button", &hidingPlaceButton::button);
    f.op("pressed", &C::pressed);
    f.op("enterPlace", &C::enterPlace);
    f.op("leavePlace", &C::leavePlace);
  }
  template <class C>
  static void reflectLid(Fields<C>& f) {
    put(f, "coffinLock", &hidingPlaceButton::coffinLock);
    put(f, "lockRotXNer", &hidingPlaceButton::lockRotXNer);
    put(f, "lockRotXUpp", &hidingPlaceButton::lockRotXUpp);
  }

 private:
  template <class C, class T>
  static void put(Fields<C>& f, const char* name, T hidingPlaceButton::*member) {
    f.template field<T>(name, member);
  }
};

}  // namespace vetla
