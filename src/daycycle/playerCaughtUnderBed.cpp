/*
 * Ends the day for a player caught while hiding under a bed. A single sequence darkens the screen,
 * then puts the beds, the player, the controls and the enemy back behind the black before starting
 * the next day. The player's object is switched on for a moment in the middle, because the camera
 * lookup and the dropping of a held item need it. bedReset runs twice, which works because its
 * helpers skip whatever is already inactive.
 */
#include "daycycle/playerCaughtUnderBed.h"

#include "daycycle/day_end_reflect.h"
#include "enemies/EnemyAIVetla.h"
#include "hiding/bedButton.h"
#include "hiding/bedButton2.h"
#include "hiding/bedButton3.h"
#include "hiding/bedEyes.h"
#include "hiding/bedEyes2.h"
#include "hiding/bedEyes3.h"
#include "interaction/openDoors.h"
#include "interaction/pickUp.h"
#include "platform/overlay.h"
#include "player/look_controller.h"

namespace vetla {

namespace {
void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
template <class T>
T* on(const Ref<GameObject>& o) {
  return o ? o->getComponent<T>() : nullptr;
}
// A template because each bed has its own eye type. The holder is hidden last: its being active is
// what marks a view still to be reset.
template <class Eyes>
void restBedView(const Ref<GameObject>& holder, const Ref<GameObject>& cam, float yaw) {
  if (!holder || !holder->activeInHierarchy()) return;
  if (auto* eyes = on<Eyes>(cam)) {
    eyes->lookAtVetla = false;
    eyes->setEnabled(true);
  }
  if (cam) cam->transform().setLocalEulerAngles({0, yaw, 0});
  holder->setActive(false);
}
// Frees the hiding place before hiding its button. A button under an inactive parent counts as
// inactive too and is skipped.
void emptyBed(const Ref<GameObject>& button) {
  if (!button || !button->activeInHierarchy()) return;
  if (auto* b = on<hidingPlaceButton>(button)) b->PlayerHiding = false;
  button->setActive(false);
}
}  // namespace

Sequence playerCaughtUnderBed::Fade2(float start, float end) {
  co_await fade(blackScreen, start, end, fadeBlackSpeed2);
}

void playerCaughtUnderBed::bedReset() {
  // Yaws are local and in degrees; -90 and 270 are the same heading.
  restBedView<bedEyes>(bedCam1Holder, bedCam1, -90);
  restBedView<bedEyes2>(bedCam2Holder, bedCam2, 90);
  restBedView<bedEyes3>(bedCam3Holder, bedCam3, 270);
  emptyBed(bedButton1);
  emptyBed(bedButton2);
  emptyBed(bedButton3);
}

Sequence playerCaughtUnderBed::EndDayUnderBed() {
  stopOpenings();
  co_await wait(1.7f);

  teddyMusicCaught();
  show(blackScreenTexture, true);
  co_await Fade2(0, 1);

  // The fade runs up to 1, then the overlay is held at 0.5 while the house is put back.
  if (blackScreen) blackScreen->setAlpha(0.5f);
  fadeDownBackground();
  co_await wait(3.0f);

  // Shown for a moment so the camera can be found and a held item dropped.
  show(allBedButtons, true);
  // Comes after allBedButtons is shown, as emptyBed would pass over buttons hidden along with it.
  bedReset();
  show(Player, true);
  auto* doors = on<openDoors>(DoorHolder);
  auto* hand = on<pickUp>(PickUpHolder);
  if (doors) doors->playerTaken = true;
  if (hand) hand->playerTaken = true;
  findMainCamera();
  // The stored angle and the camera's own rotation are cleared together, so the two agree when
  // looking resumes.
  if (playerStopscript) playerStopscript->rotationx = 0;
  if (playerCam) playerCam->transform().setLocalRotation(Quat());
  // The request needs the 0.1 s below to be carried out; Player is hidden again straight after it.
  if (hand) hand->dropObject = true;
  co_await wait(0.1f);

  if (doors) doors->playerTaken = false;
  if (hand) hand->playerTaken = false;
  show(Player, false);
  show(dropButtonHolder, true);
  show(shootButtonHolder, true);
  // The holders come back on, but the drop button itself stays off because the item has just been
  // let go.
  show(dropButton, false);
  show(playerInBedCam, true);
  putBackAtStart();
  if (joystickTexture) joystickTexture->setAlpha(0.5f);
  if (joystickRingTexture) joystickRingTexture->setAlpha(0.5f);
  for (auto* o : {&joystick, &crouchButton, &optionButton}) show(*o, false);
  bloodScreenReset();
  show(allBedButtons, true);
  show(bastuSteamHolder, false);
  // Catches beds that became active since the first pass; those already reset are left alone.
  bedReset();
  if (EnemyAIVetla* her = enemy()) {
    // She is told of the day's end before being disabled.
    her->dayEndedUnderBed();
    her->setEnabled(false);
  }
  show(mittPrick, false);
  playBedClipBackwards();
  startNextDay();
  beartrapDestroy();
}

void playerCaughtUnderBed::reflect(Fields<playerCaughtUnderBed>& f) {
  reflectBase(f);
  f.field("fadeBlackSpeed2", &playerCaughtUnderBed::fadeBlackSpeed2);
  f.field("allBedButtons", &playerCaughtUnderBed::allBedButtons);
  f.field("bedCam1Holder", &playerCaughtUnderBed::bedCam1Holder);
  f.field("bedCam2Holder", &playerCaughtUnderBed::bedCam2Holder);
  f.field("bedCam3Holder", &playerCaughtUnderBed::bedCam3Holder);
  f.field("bedCam1", &playerCaughtUnderBed::bedCam1);
  f.field("bedCam2", &playerCaughtUnderBed::bedCam2);
  f.field("bedCam3", &playerCaughtUnderBed::bedCam3);
  f.field("dropButton", &playerCaughtUnderBed::dropButton);
  f.op("EndDayUnderBed", &playerCaughtUnderBed::EndDayUnderBed);
}

VETLA_REGISTER(playerCaughtUnderBed);

}  // namespace vetla
