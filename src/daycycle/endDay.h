// On the game controller: the end of a day after a capture or a deadly fall. It fades to black,
// puts the player back in bed and her at her start, resets the controls, the prison and the
// doors, and in one frame starts the house reset and the next day's opening.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class OverlayImage;
class lookController;
class EnemyAIVetla;

// The wiring both day ends share (same names where they share one).
class dayEndBase : public Behaviour {
 public:
  Ref<OverlayImage> blackScreen;
  Ref<GameObject> blackScreenTexture;
  Ref<GameObject> daysCountHolder;  // carries startNewDay and resetDay
  Ref<GameObject> playerBedAnim;    // carries the clip "PlayerInBed"
  Ref<GameObject> playerInBedCam;
  Ref<GameObject> Vetla, Player, PlayerStartPos, VetlaStartPos;
  Ref<GameObject> playerCam, playerHead;
  Ref<GameObject> joystick;
  Ref<OverlayImage> joystickTexture, joystickRingTexture;
  Ref<GameObject> crouchButton, optionButton, mittPrick;
  Ref<GameObject> playerStop;  // "Main Camera", found when the day end runs
  Ref<lookController> playerStopscript;
  Ref<GameObject> swipe;
  Ref<GameObject> furnitureHolder;  // carries furnitureControlls
  Ref<GameObject> DoorHolder, PickUpHolder;
  Ref<GameObject> bloodScreen;
  Ref<OverlayImage> bloodScreenTexture;
  std::vector<Ref<GameObject>> beartraps;
  Ref<GameObject> bedButton1, bedButton2, bedButton3;
  Ref<GameObject> dropButtonHolder, shootButtonHolder;
  Ref<GameObject> soundHolder2;      // background loop faded down
  Ref<GameObject> teddyMusicHolder;  // carries fadeUpDownTeddyMusic
  Ref<GameObject> bastuSteamHolder;

  // Destroys every trap that holds the player; traps that are merely set stay.
  virtual void beartrapDestroy();

 protected:
  EnemyAIVetla* enemy() const;
  void findMainCamera();
  void teddyMusicCaught();
  void fadeDownBackground();
  // Player back to his start, her hidden, moved to hers and shown again.
  void putBackAtStart();
  void bloodScreenReset();
  // Ends whatever opening still runs (day 3's second run), so it cannot play on in the next one.
  void stopOpenings();
  // The house reset and the next opening as sequences on this behaviour, and the doors closed.
  void startNextDay();
  void playBedClipBackwards();

  template <class C>
  static void reflectBase(Fields<C>& f);
};

class endDay : public dayEndBase {
 public:
  float fadeBlackSpeed = 0.5f;
  Ref<GameObject> coffinButton1, coffinButton2, carButton;
  Ref<OverlayImage> trapButtonGUI;
  Ref<GameObject> trapButton, trapBar;
  bool enDayStart = false;  // a day end is running
  Ref<GameObject> Sound1, Sound2, Sound3;
  Ref<GameObject> cameraSee, prisonDoorTrigger, prisonDoor, prisonGaller, prisonGallerColliders;
  Ref<GameObject> brunnsvevButton;

  virtual Sequence EndDay();
  virtual Sequence Fade(float start, float end);

  // Step 4 of the day end, all in one frame.
  virtual void resetInOneFrame();

  static void reflect(Fields<endDay>& f);

 protected:
  template <class C>
  static void reflectOwn(Fields<C>& f);
};

}  // namespace vetla
