/*
 * Ends a day as one timed sequence followed by one instant reset. EndDay() silences the running
 * opening, waits, fades to half black, rewinds the camera clip and waits again; resetInOneFrame()
 * then restores view, player, controls, enemy and prison without yielding, and starts the next
 * day. The dayEndBase helpers are the steps both day ends share, and they skip objects or
 * components that are not wired. The flag enDayStart spans the whole run, so repeated requests
 * fall through until the reset has finished.
 */
#include "daycycle/endDay.h"

#include <string>

#include "audio/background_sound.h"
#include "daycycle/day_end_reflect.h"
#include "daycycle/furnitureControlls.h"
#include "daycycle/playerCaught.h"
#include "daycycle/resetDay.h"
#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "hiding/coffinButton.h"
#include "hiding/insideCarButton.h"
#include "interaction/openDoors.h"
#include "interaction/pickUp.h"
#include "mechanisms/fadeUpDownTeddyMusic.h"
#include "noise/noise_marker.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tags.h"
#include "player/fps_controller.h"
#include "player/look_controller.h"

namespace vetla {

namespace {
void setAlpha(const Ref<OverlayImage>& img, float a) {
  if (img) img->setAlpha(a);
}
// Only raises a request flag on the loop; the fading itself is left to backgroundSound.
void fader(const Ref<GameObject>& o, bool up) {
  if (auto* bg = on<backgroundSound>(o)) (up ? bg->fadeUp : bg->fadeDown) = true;
}
}  // namespace

// ---- what both day ends share ----

EnemyAIVetla* dayEndBase::enemy() const { return noise::enemyOf(Vetla.get()); }

void dayEndBase::findMainCamera() {
  // Found only while the player is shown; otherwise the wired camera stays.
  if (GameObject* cam = find("Main Camera")) {
    playerStop = cam;
    // This is null when the camera has no lookController, so users of playerStopscript test it
    // first.
    playerStopscript = cam->getComponent<lookController>();
  }
}

void dayEndBase::teddyMusicCaught() {
  if (auto* music = on<fadeUpDownTeddyMusic>(teddyMusicHolder)) music->playerCaught = true;
}

void dayEndBase::fadeDownBackground() { fader(soundHolder2, false); }

// The player is left inactive here, while she is switched back on once she has been moved.
void dayEndBase::putBackAtStart() {
  if (Player) {
    Player->setActive(false);
    if (PlayerStartPos) {
      Player->transform().setPosition(PlayerStartPos->transform().position());
      Player->transform().setRotation(PlayerStartPos->transform().rotation());
    }
  }
  if (Vetla) {
    Vetla->setActive(false);
    if (VetlaStartPos) Vetla->transform().setPosition(VetlaStartPos->transform().position());
    Vetla->setActive(true);
  }
}

// Leaves the screen hidden with its alpha at 0.5, ready for the next time it is shown.
void dayEndBase::bloodScreenReset() {
  show(bloodScreen, true);
  setAlpha(bloodScreenTexture, 0.5f);
  show(bloodScreen, false);
}

void dayEndBase::stopOpenings() {
  if (auto* days = on<startNewDay>(daysCountHolder)) days->stopOpenings();
}

void dayEndBase::startNextDay() {
  // The day number is logged before newDay() is started, so the line names the day that is ending.
  if (auto* days = on<startNewDay>(daysCountHolder))
    logLine("Day " + std::to_string(static_cast<int>(days->daysCounter)) + " ends");
  if (auto* house = on<furnitureControlls>(furnitureHolder)) startSequence(house->cleanUp());
  if (auto* days = on<startNewDay>(daysCountHolder)) startSequence(days->newDay());
  if (auto* doors = on<resetDay>(daysCountHolder)) doors->resetDays();
}

void dayEndBase::playBedClipBackwards() {
  if (auto* anim = on<Animation>(playerBedAnim)) {
    // The negative speed rewinds the clip, as with PlayerDie in EndDay(); it is not set back here.
    anim->setSpeed("PlayerInBed", -50);
    anim->play("PlayerInBed");
  }
}

void dayEndBase::beartrapDestroy() {
  // The traps are gathered into a fresh list first and destroyed in a second pass, so entries from
  // an earlier day end are dropped.
  beartraps.clear();
  for (GameObject* trap : findAllWithTag(tags::BearTrapActivated)) beartraps.emplace_back(trap);
  for (const Ref<GameObject>& trap : beartraps)
    if (trap) destroy(trap.get());
}

// ---- endDay ----

Sequence endDay::Fade(float start, float end) { co_await fade(blackScreen, start, end, fadeBlackSpeed); }

Sequence endDay::EndDay() {
  // Every frame of a capture asks for a day end; the first one runs it.
  if (enDayStart) co_return;
  stopOpenings();
  fadeDownBackground();
  // No co_await stands between the test above and this line, so a request in a later frame finds
  // the flag set. Keep it ahead of the first wait.
  enDayStart = true;
  co_await wait(2.0f);

  findMainCamera();
  teddyMusicCaught();
  if (playerStopscript) playerStopscript->rotationx = 0;
  show(blackScreenTexture, true);
  co_await Fade(0, 0.5f);

  // Sets the half-black level outright, whatever value the last fade step left.
  setAlpha(blackScreen, 0.5f);
  if (auto* anim = on<Animation>(playerCam)) {
    // Fifty times backwards: the camera is back at the clip's first pose at once.
    anim->setSpeed("PlayerDie", -50);
    anim->play("PlayerDie");
  }
  co_await wait(3.0f);

  // A plain call, not a sequence: no frame can pass between the reset's steps, so no half-restored
  // state is carried into another frame.
  resetInOneFrame();
}

void endDay::resetInOneFrame() {
  // 1: the view
  show(playerInBedCam, true);
  if (playerStopscript) playerStopscript->setEnabled(true);
  if (auto* cam = on<Camera>(playerCam)) cam->fieldOfView = 60;
  show(swipe, true);
  if (playerCam) playerCam->transform().setLocalRotation(Quat());
  // 2: his speeds back from the capture's zero
  if (auto* fps = on<FPSControllerNEW>(Player)) {
    fps->forwardSpeed = 5;
    fps->backwardSpeed = 4;
    fps->sidestepSpeed = 5;
  }
  if (playerHead) playerHead->transform().setLocalRotation(Quat());
  // 3: interaction back on
  if (auto* doors = on<openDoors>(DoorHolder)) doors->playerTaken = false;
  if (auto* hand = on<pickUp>(PickUpHolder)) hand->playerTaken = hand->dropObject = false;
  if (auto* caught = on<playerCaught>(Player)) caught->soundPlaying = false;
  // 4: both back at their starts
  putBackAtStart();
  // 5, 6, 7: controls and screens
  setAlpha(joystickTexture, 0);
  setAlpha(joystickRingTexture, 0);
  for (auto* o : {&joystick, &crouchButton, &optionButton, &brunnsvevButton}) show(*o, false);
  bloodScreenReset();
  for (auto* o : {&bedButton1, &bedButton2, &bedButton3}) show(*o, false);
  show(dropButtonHolder, true);
  show(shootButtonHolder, true);
  show(bastuSteamHolder, false);
  // 8: the coffins and the car are empty again
  if (auto* b = on<coffinButton>(coffinButton1)) b->PlayerHiding = false;
  show(coffinButton1, false);
  if (auto* b = on<coffinButton>(coffinButton2)) b->PlayerHiding = false;
  show(coffinButton2, false);
  if (auto* b = on<insideCarButton>(carButton)) b->PlayerHiding = false;
  show(carButton, false);
  // 9: the trap button
  show(trapButton, true);
  show(trapBar, true);
  // The objects are switched on but this image is disabled, so showing it again takes
  // setEnabled(true) on the image, not just an active object.
  if (trapButtonGUI) trapButtonGUI->setEnabled(false);
  // 10: her
  if (EnemyAIVetla* her = enemy()) {
    // Read before dayEnded(), so the prison branch below does not depend on what that call does to
    // her state.
    const bool caged = her->playerInPrison;
    her->dayEnded();
    // putBackAtStart() has already made her object active again; disabling the behaviour
    // afterwards leaves her standing at her start without running.
    her->setEnabled(false);
    // 11: the prison
    if (caged) {
      show(cameraSee, false);
      show(prisonDoorTrigger, false);
      // The prison is closed again by turning the bars' own collider on and the separate
      // prisonGallerColliders object off.
      if (prisonGaller)
        if (auto* bars = prisonGaller->getComponent<Collider>()) bars->setEnabled(true);
      show(prisonGallerColliders, false);
      // The lookup by name only tests that the door can be found at the moment; the tag is changed
      // on the wired reference.
      if (find("prisonDoor") && prisonDoor) prisonDoor->setTag(tags::Untagged);
    }
  }
  // 12: back in bed
  show(mittPrick, false);
  playBedClipBackwards();
  // 13: the house reset and the next opening start in this very frame
  startNextDay();
  // 14: the loops
  fader(Sound1, false);
  fader(Sound3, false);
  fader(Sound2, true);
  // 15
  beartrapDestroy();
  // Cleared last, so a request made during the reset is still ignored. The sequences started by
  // startNextDay() are not waited for, so the flag does not cover the next opening.
  enDayStart = false;
}

void endDay::reflect(Fields<endDay>& f) {
  // The shared wiring is registered first, then the fields of endDay; both helpers are templates
  // over the class being reflected.
  reflectBase(f);
  reflectOwn(f);
}

VETLA_REGISTER(endDay);

}  // namespace vetla
