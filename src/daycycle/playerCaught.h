// On the player body: the player's side of a capture and of a deadly fall. The view turns to her,
// the controls go, and the day end is started; on the first capture of a game the view zooms in.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class EnemyAIVetla;
class UIImage;
class lookController;

class playerCaught : public Behaviour {
 public:
  bool vetlaTakePlayer = false;  // set by her capture sequence; while set the view turns to her
  Ref<GameObject> vetla, vetlaEye;
  Ref<GameObject> playerEye;
  float speed = 2.0f;  // turning rate, radians per second
  Ref<GameObject> joystick, swipe, duckaKnapp, optionButton;
  Ref<GameObject> playerHukaKnapp;        // carries playerCrawl
  Ref<GameObject> footstepScriptHolder;   // carries Footsteps
  Ref<GameObject> player;                 // carries FPSControllerNEW
  Ref<GameObject> dooropener, seeHolder;  // carry openDoors, pickUp
  Ref<UIImage> removeBar;
  Ref<GameObject> trapButton, trapBar;
  Ref<GameObject> playerStop;  // "Main Camera", found at start
  Ref<lookController> playerStopscript;
  Ref<GameObject> MainCam;  // carries the clip "PlayerDie"
  bool startFOV = false;    // zoom asked for by her capture
  bool stopFOV = false;     // zoom done; never cleared, so only the first capture zooms
  Ref<GameObject> soundHolder;
  bool soundPlaying = false;
  Ref<GameObject> gameController;  // carries endDay, playerInBeartrap, vetlaRestart
  Ref<GameObject> bedButton1, bedButton2, bedButton3, CoffinButton1, CoffinButton2, CarButton;

  void start() override;
  void update() override;

  // Her capture reaches the player here: the zoom and the turn to her, then the day end.
  virtual void takenByVetla();
  virtual Sequence faceVetla();
  // Started on this behaviour by the controller after a deadly landing.
  virtual Sequence fallingDead();

  static void reflect(Fields<playerCaught>& f);

 protected:
  EnemyAIVetla* enemy() const;
  void turnTowardHer();
  void freezePlayer();  // the steps both roads share
  void startEndDay();
};

}  // namespace vetla
