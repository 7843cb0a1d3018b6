// A bear trap on the floor: armed, it snaps on the first of the player stepping in, a carried
// item falling in, or a shotgun hit; each snap calls her to it. Holding the player it keeps him
// until he prises it open (seeBearTrap); otherwise it clears itself away after a while.
#pragma once

#include <string_view>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class BearTrap : public Behaviour {
 public:
  bool beartrapOn = false;               // it has snapped; it never snaps twice
  bool beartrapShot = false;             // set by the shotgun, handled on the next frame
  Ref<GameObject> Vetla;                 // her root, "VetlaParent", found at start
  Prefab spawnObject;                    // the noise marker template
  Ref<GameObject> joystick;              // the movement stick, "JoystickParent"
  AudioClip ObjectLjud;                  // the snap
  AudioClip BeartrapOnFloor;             // landing on the floor
  Ref<GameObject> footstepScriptHolder;  // "Main Camera"
  Ref<GameObject> player;                // "Player"
  Ref<GameObject> playerHead;            // "CameraShakeAnim"
  Ref<GameObject> VetlaEye;              // "VetlaEyes", her eye
  Ref<GameObject> crawlButtonParent;     // "CrouchButtonParent"
  Ref<GameObject> crawlButton;           // "PlayerHukarSigButton"
  Ref<GameObject> allBedButtons;         // "AllBedButtons"
  float timer = 120;                     // seconds until it removes itself
  bool timerStart = false;
  bool playerStuck = false;  // it holds the player: no countdown
  Ref<GameObject> gameController;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

  // Springs the trap with nobody in it (the shotgun's way).
  virtual void beartrapDestroyed();

  // The tags of carried items that spring a trap.
  static bool springsOnItem(std::string_view tag);

  static void reflect(Fields<BearTrap>& f);

 private:
  void lookUpNamed();
  void catchPlayer();
  // Kinematic, the snap clip and sound, her called to it; `secondsLeft` until it goes.
  void springEmpty(float secondsLeft);
  void snap();
  void callHer();
  void playOnce(const AudioClip& clip);
};

}  // namespace vetla
