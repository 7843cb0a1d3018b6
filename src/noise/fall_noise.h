// Loose objects that make a noise when they land on the floor. Each sits on a trigger volume
// under its object (`ParentObject`) and applies the marker protocol with its impact sound.
#pragma once

#include <string>
#include <vector>

#include "noise/noise_marker.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

// What every member shares: the wiring, and the settle that leaves a landed object lying still
// under a "(Clone)" name so the day's house reset can find it.
class fallNoiseBase : public Behaviour {
 public:
  Ref<GameObject> Vetla;  // looked up at start by the name "VetlaParent"
  Prefab spawnObject;
  Ref<GameObject> ParentObject;
  bool touchGround = false;
  bool haveMakedSound = false;
  Ref<GameObject> objectResetPos;  // looked up at start by the name "ObjectResetPoint"

  void start() override;

  // Parts of the settle, public so the house reset and tests can drive them.
  void makeParentKinematic();
  void disableOwnTrigger();
  void disableParentCollider();
  void renameSettled();

 protected:
  // The protocol at this volume with one clip; run or await the result.
  Sequence noise(const AudioClip& clip);
  // Step 2 of the fall: kinematic, trigger off, wait, kinematic, collider off, rename.
  Sequence settle(float seconds);
  // The body touching a box or plank after its noise stops colliding with it.
  void ignorePlayer(Collider& player);
  void moveToResetPoint();

  template <class C>
  static void reflectBase(Fields<C>& f) {
    f.template field<Ref<GameObject>>("Vetla", &C::Vetla);
    f.template field<Prefab>("spawnObject", &C::spawnObject);
    f.template field<Ref<GameObject>>("ParentObject", &C::ParentObject);
    f.template field<bool>("touchGround", &C::touchGround);
    f.template field<bool>("haveMakedSound", &C::haveMakedSound);
    f.template field<Ref<GameObject>>("objectResetPos", &C::objectResetPos);
  }
};

// Fires once; settles after 5.0 s.
class objectFallFloor : public fallNoiseBase {
 public:
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  virtual Sequence fall();
  static void reflect(Fields<objectFallFloor>& f);
};

// Fires once; settles after 3.0 s and is destroyed 10.0 s after that.
class ObjectFallFloorDestroys : public fallNoiseBase {
 public:
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  virtual Sequence fall();
  static void reflect(Fields<ObjectFallFloorDestroys>& f);
};

// Fires on every landing; settles after 5.0 s.
class ObjectFallFloorMultiple : public fallNoiseBase {
 public:
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  virtual Sequence fall();
  static void reflect(Fields<ObjectFallFloorMultiple>& f);
};

// The candlestick: every landing; settles after 3.0 s.
class ljusstakeFallFloar : public fallNoiseBase {
 public:
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  virtual Sequence fall();
  static void reflect(Fields<ljusstakeFallFloar>& f);
};

// A picture: every landing with a random clip; 6.0 s after the protocol it lies still.
class objectsFallFloorTavla : public fallNoiseBase {
 public:
  std::vector<AudioClip> ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  virtual Sequence fall();
  static void reflect(Fields<objectsFallFloorTavla>& f);
};

// The cardboard box and the planks: a noise on each landing; 2.0 s later the player no longer
// bumps it. The planks' old scene type "PlanksMakesSound" loads as this class.
class KartongMakeSound : public fallNoiseBase {
 public:
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  virtual Sequence fall();
  static void reflect(Fields<KartongMakeSound>& f);
};

// Floor or gravel: a noise on each landing; the body stops and the behaviour goes 5.0 s later.
class noiceObjectFalls : public fallNoiseBase {
 public:
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<noiceObjectFalls>& f);

 private:
  bool removing_ = false;
};

// A carried item: noise on the floor, never bumped by the player, put back when it falls out of
// the house onto a "resetfloor".
class HandObjectFalls : public fallNoiseBase {
 public:
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<HandObjectFalls>& f);
};

}  // namespace vetla
