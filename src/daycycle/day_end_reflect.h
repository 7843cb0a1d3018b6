// The reflection lines of the wiring both day ends share; included by their two .cpp files.
#pragma once

#include <vector>

#include "daycycle/endDay.h"
#include "platform/overlay.h"
#include "player/look_controller.h"

namespace vetla {

// Takes the reflected class as a parameter, so one list serves several classes. This function and
// reflectOwn don't call each other; a class that wants both sets of names has to call both.
template <class C>
void dayEndBase::reflectBase(Fields<C>& f) {
  // The field type is spelled out for a reason: for a member that C inherits, &C::blackScreen is a
  // pointer to a member of the base class. Naming the type lets the language convert it to a
  // member pointer of C, where deduction would find a mismatch. The word template is needed
  // because f depends on C, and without it the "<" would be read as less-than.
  f.template field<Ref<OverlayImage>>("blackScreen", &C::blackScreen);
  f.template field<Ref<GameObject>>("blackScreenTexture", &C::blackScreenTexture);
  f.template field<Ref<GameObject>>("daysCountHolder", &C::daysCountHolder);
  f.template field<Ref<GameObject>>("playerBedAnim", &C::playerBedAnim);
  f.template field<Ref<GameObject>>("playerInBedCam", &C::playerInBedCam);
  f.template field<Ref<GameObject>>("Vetla", &C::Vetla);
  f.template field<Ref<GameObject>>("Player", &C::Player);
  f.template field<Ref<GameObject>>("PlayerStartPos", &C::PlayerStartPos);
  f.template field<Ref<GameObject>>("VetlaStartPos", &C::VetlaStartPos);
  f.template field<Ref<GameObject>>("playerCam", &C::playerCam);
  f.template field<Ref<GameObject>>("playerHead", &C::playerHead);
  f.template field<Ref<GameObject>>("joystick", &C::joystick);
  f.template field<Ref<OverlayImage>>("joystickTexture", &C::joystickTexture);
  f.template field<Ref<OverlayImage>>("joystickRingTexture", &C::joystickRingTexture);
  f.template field<Ref<GameObject>>("crouchButton", &C::crouchButton);
  f.template field<Ref<GameObject>>("optionButton", &C::optionButton);
  f.template field<Ref<GameObject>>("mittPrick", &C::mittPrick);
  f.template field<Ref<GameObject>>("playerStop", &C::playerStop);
  // Refers to a lookController component, unlike playerStop above, which refers to a whole object.
  f.template field<Ref<lookController>>("playerStopscript", &C::playerStopscript);
  f.template field<Ref<GameObject>>("swipe", &C::swipe);
  f.template field<Ref<GameObject>>("furnitureHolder", &C::furnitureHolder);
  f.template field<Ref<GameObject>>("DoorHolder", &C::DoorHolder);
  f.template field<Ref<GameObject>>("PickUpHolder", &C::PickUpHolder);
  f.template field<Ref<GameObject>>("bloodScreen", &C::bloodScreen);
  f.template field<Ref<OverlayImage>>("bloodScreenTexture", &C::bloodScreenTexture);
  // A list of references under one name, so the number of traps is up to the data.
  f.template field<std::vector<Ref<GameObject>>>("beartraps", &C::beartraps);
  f.template field<Ref<GameObject>>("bedButton1", &C::bedButton1);
  f.template field<Ref<GameObject>>("bedButton2", &C::bedButton2);
  f.template field<Ref<GameObject>>("bedButton3", &C::bedButton3);
  f.template field<Ref<GameObject>>("dropButtonHolder", &C::dropButtonHolder);
  f.template field<Ref<GameObject>>("shootButtonHolder", &C::shootButtonHolder);
  f.template field<Ref<GameObject>>("soundHolder2", &C::soundHolder2);
  f.template field<Ref<GameObject>>("teddyMusicHolder", &C::teddyMusicHolder);
  f.template field<Ref<GameObject>>("bastuSteamHolder", &C::bastuSteamHolder);
  // The lookup starts in C, so a class that declares its own beartrapDestroy gets that one
  // registered.
  f.op("beartrapDestroy", &C::beartrapDestroy);
}

// Lists the fields that come on top of the shared ones, again with C as the class whose members
// are named.
template <class C>
void endDay::reflectOwn(Fields<C>& f) {
  // decltype takes the type from the member's declaration, so changing it there needs no edit
  // here. It also keeps the type explicit, for the same reason as in reflectBase, while these
  // members can be of different types.
  f.template field<decltype(C::fadeBlackSpeed)>("fadeBlackSpeed", &C::fadeBlackSpeed);
  f.template field<decltype(C::coffinButton1)>("coffinButton1", &C::coffinButton1);
  f.template field<decltype(C::coffinButton2)>("coffinButton2", &C::coffinButton2);
  f.template field<decltype(C::carButton)>("carButton", &C::carButton);
  f.template field<decltype(C::trapButtonGUI)>("trapButtonGUI", &C::trapButtonGUI);
  f.template field<decltype(C::trapButton)>("trapButton", &C::trapButton);
  f.template field<decltype(C::trapBar)>("trapBar", &C::trapBar);
  f.template field<decltype(C::enDayStart)>("enDayStart", &C::enDayStart);
  f.template field<decltype(C::Sound1)>("Sound1", &C::Sound1);
  f.template field<decltype(C::Sound2)>("Sound2", &C::Sound2);
  f.template field<decltype(C::Sound3)>("Sound3", &C::Sound3);
  f.template field<decltype(C::cameraSee)>("cameraSee", &C::cameraSee);
  f.template field<decltype(C::prisonDoorTrigger)>("prisonDoorTrigger", &C::prisonDoorTrigger);
  f.template field<decltype(C::prisonDoor)>("prisonDoor", &C::prisonDoor);
  f.template field<decltype(C::prisonGaller)>("prisonGaller", &C::prisonGaller);
  f.template field<decltype(C::prisonGallerColliders)>("prisonGallerColliders", &C::prisonGallerColliders);
  f.template field<decltype(C::brunnsvevButton)>("brunnsvevButton", &C::brunnsvevButton);
  // The operation EndDay and the class endDay differ in the case of the first letter, so callers
  // by name must spell it exactly.
  f.op("EndDay", &C::EndDay);
}

}  // namespace vetla
