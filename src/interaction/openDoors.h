// The door button's controller on the player: a short ray along the view finds an openable by
// its state tag, shows the door button and, on a press, starts the openable's clip (the
// openable's own behaviour then keeps its state) or runs one of the special actions: levers,
// the garage door, the microwave, the window, the sauna bar, the fan.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/navigation.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/sequence.h"

namespace vetla {

class openDoors : public Behaviour {
 public:
  int layerMask = 256;    // inverted at start: every layer but 8
  Ref<GameObject> vetla;  // holder of EnemyAIVetla
  Ref<GameObject> openDoorButton;
  Ref<GameObject> removeBTButton;        // idle
  bool resetBTbutton = false;            // idle
  Ref<GameObject> doorRay;               // origin and axis of the door ray
  bool openTheDoor = false;              // press flag, cleared when the controller acts
  bool playerTaken = false;              // doors off while the player is taken
  bool removeBeartrap = false;           // idle
  Ref<GameObject> footstepScriptHolder;  // the head-bob holder ("Main Camera")
  Ref<GameObject> player, joystick;      // idle
  Ref<GameObject> microSparks;
  AudioClip doorLocked;  // idle
  AudioClip microDoor, fingerFan, giljotinLjud, doorLockedLjud, secretDoorButton, garagePortSound,
      bakluckaLocked, brokenCarDoor, switchOnOff, bastuBomNer;
  bool playSound = false;             // one "once" action per press
  Ref<GameObject> bloodScreenHolder;  // holder of playerInBeartrap
  bool playerFanHurt = false;
  Ref<GameObject> garageportAnimHolder;
  Ref<GameObject> objectsHolder;  // holder of pickUp
  Ref<GameObject> needCarkeyText;
  bool textTimerOnOff = false;
  float textTimer = 0;
  bool canJumpOut = false, canJumpIn = false;  // written by the window volumes
  Ref<GameObject> camOutToIn, camInToOut;      // idle
  Ref<GameObject> winController;               // holder of PlayerWindowController
  Ref<GameObject> checkPcrouch;                // the crouch button, holder of playerCrawl
  Ref<GameObject> giljotin, secretDoor, secretDoorTrigger, bastuSpak;
  Ref<ParticleEmitter> bastuSteam;
  Ref<GameObject> bastuBom, bastuDoor;
  Ref<NavMeshObstacle> bastuDoorCarv;
  Ref<GameObject> noiceObjectBastu;
  bool droppedNoiceObj = false;  // idle

  void start() override;
  void update() override;

  // The press on whatever the ray rests on; false when the tag is not one of the door button's.
  bool act(GameObject& hit);
  Sequence bastuBomDown();
  Sequence bastuBomUp();

  static void reflect(Fields<openDoors>& f);

 private:
  bool once();  // a press not yet used by a "once" action
  void showButton(bool on);
  void play(const AudioClip& clip);
  void window();
};

}  // namespace vetla
