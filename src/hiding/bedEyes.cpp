#include "hiding/bedEyes.h"

#include "platform/scene.h"
#include "platform/time.h"
#include "player/look_controller.h"

namespace vetla {

void bedEyes::start() {
  transform().setLocalEulerAngles({0, -90, 0});
  // A scene without the named camera keeps what was wired.
  if (GameObject* cam = find(cameraName())) playerStop = cam;
  if (GameObject* cam = playerStop.get()) playerStopscript = cam->getComponent<lookController>();
}

void bedEyes::update() {
  if (!lookAtVetla) {
    // The day end only clears the flag; give the view back to the next player under this bed.
    if (stoppedLook_)
      if (lookController* look = playerStopscript.get()) look->setEnabled(true);
    stoppedLook_ = false;
    return;
  }
  if (GameObject* her = vetla.get()) {
    // Her turning rule: the view's forward swings toward her by at most speed * dt radians.
    Vec3 wanted = her->transform().position() - transform().position();
    if (wanted.sqrLength() > 1e-8f) {
      Vec3 fwd = rotateTowards(transform().forward(), wanted, speed * Time::deltaTime());
      if (fwd.sqrLength() > 1e-8f) transform().setRotation(Quat::lookRotation(fwd));
    }
  }
  if (lookController* look = playerStopscript.get()) look->setEnabled(false);
  stoppedLook_ = true;
}

void bedEyes::reflect(Fields<bedEyes>& f) {
  f.field("lookAtVetla", &bedEyes::lookAtVetla);
  f.field("vetla", &bedEyes::vetla);
  f.field("speed", &bedEyes::speed);
  f.field("playerStop", &bedEyes::playerStop);
  f.field("playerStopscript", &bedEyes::playerStopscript);
  f.field("bed", &bedEyes::bed);
}

VETLA_REGISTER(bedEyes);
VETLA_REGISTER_ALIAS(bedEyes, bedEyes2, bed, 2);
VETLA_REGISTER_ALIAS(bedEyes, bedEyes3, bed, 3);

}  // namespace vetla
