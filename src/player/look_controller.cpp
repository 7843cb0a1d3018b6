/*
 * Turns the player's body for yaw and his head for pitch, once per frame. Sensitivity is read
 * again on each update, so a moved slider acts at once, while the invert option keeps its value
 * from awake. Yaw is added to the body's present rotation, but pitch is summed in rotationx.
 */
#include "player/look_controller.h"

#include "platform/input.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "player/sensitivity.h"

namespace vetla {

void lookController::awake() {
  float s = saveSensitivityData::sliderValue();
  YawSpeed = s;
  PitchSpeed = s * 0.5f;
  // Read once as the house starts: the option is switched in the menu's options.
  invertLook = Settings::getInt(keys::invertLookOnOff) == 1;
}

void lookController::update() {
  YawSpeed = saveSensitivityData::sliderValue();
  // An unset gate never blocks; a wired one blocks while hidden.
  GameObject* gate = playerActive.get();
  // Pitch runs at half the yaw speed: 150 gives 75. At 0 the sum stands still, so the head keeps
  // its angle.
  PitchSpeed = (!gate || gate->activeInHierarchy()) ? YawSpeed * 0.5f : 0;
  const float dt = Time::deltaTime();
  float yaw = Input::getAxis("Mouse X") * YawSpeed * 1.2f * dt;
  if (GameObject* body = player.get())
    if (yaw != 0)
      body->transform().setRotation(Quat::angleAxis(yaw, Vec3::up()) * body->transform().rotation());
  rotationx += Input::getAxis("Mouse Y") * (invertLook ? -1.0f : 1.0f) * PitchSpeed * 1.2f * dt;
  // Limiting the sum itself means pushing on past 80 stores nothing, and the first move back shows
  // at once.
  rotationx = clamp(rotationx, -80.0f, 80.0f);
  if (GameObject* head = playerHead.get()) {
    float r = head->transform().localEulerAngles().y;
    head->transform().setLocalEulerAngles({-rotationx, 0, r});
  }
}

void lookController::reflect(Fields<lookController>& f) {
  f.field("PitchSpeed", &lookController::PitchSpeed);
  f.field("YawSpeed", &lookController::YawSpeed);
  f.field("player", &lookController::player);
  f.field("playerHead", &lookController::playerHead);
  f.field("rotationx", &lookController::rotationx);
  f.field("invertLook", &lookController::invertLook);
  f.field("playerActive", &lookController::playerActive);
}

VETLA_REGISTER(lookController);

}  // namespace vetla
