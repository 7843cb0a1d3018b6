#include "mechanisms/playerInBeartrap.h"

#include "platform/time.h"

namespace vetla {

namespace {

// Shown at its full level; an image wired without its object is taken from the object.
void flash(Ref<GameObject>& object, Ref<OverlayImage>& image) {
  if (!image && object) image = object->getComponent<OverlayImage>();
  if (object) object->setActive(true);
  if (OverlayImage* img = image.get()) img->setAlpha(0.5f);
}

// One frame of a fade; false once it is gone (the object is hidden then).
bool fadeStep(Ref<GameObject>& object, Ref<OverlayImage>& image, float rate) {
  OverlayImage* img = image.get();
  if (!img) return false;
  img->setAlpha(img->alpha() - rate * Time::deltaTime());
  if (img->alpha() >= playerInBeartrap::kGoneBelow) return true;
  if (object) object->setActive(false);
  return false;
}

}  // namespace

void playerInBeartrap::update() {
  if (bloodON) bloodON = fadeStep(bloodScreenTexture, bloodScreen, kTrapFadeRate);
  if (bloodHitON) bloodHitON = fadeStep(bloodScreenHitTexture, bloodScreenHit, kHitFadeRate);
}

void playerInBeartrap::playerStuck() {
  flash(bloodScreenTexture, bloodScreen);
  bloodON = true;
}

void playerInBeartrap::playerHit() {
  flash(bloodScreenHitTexture, bloodScreenHit);
  bloodHitON = true;
}

void playerInBeartrap::reflect(Fields<playerInBeartrap>& f) {
  f.field("bloodScreen", &playerInBeartrap::bloodScreen);
  f.field("bloodScreenHit", &playerInBeartrap::bloodScreenHit);
  f.field("bloodScreenTexture", &playerInBeartrap::bloodScreenTexture);
  f.field("bloodScreenHitTexture", &playerInBeartrap::bloodScreenHitTexture);
  f.field("bloodON", &playerInBeartrap::bloodON);
  f.field("bloodHitON", &playerInBeartrap::bloodHitON);
  f.op("playerStuck", &playerInBeartrap::playerStuck);
  f.op("playerHit", &playerInBeartrap::playerHit);
}

VETLA_REGISTER(playerInBeartrap);

}  // namespace vetla
