#include "mechanisms/removeBeartrap.h"

#include "mechanisms/seeBearTrap.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/time.h"

namespace vetla {

void removeBeartrap::update() {
  if (playerTaken) return;
  UIImage* bar = removeBar.get();
  seeBearTrap* see = rayHolder ? rayHolder->getComponent<seeBearTrap>() : nullptr;
  if (!seeTrap) {
    if (bar) bar->setFillAmount(0);
    if (see) see->destroyTrap = false;
    return;
  }
  const OverlayImage* img = gameObject().getComponent<OverlayImage>();
  const int n = Input::touchCount();
  for (int i = 0; i < n; ++i) {
    const Touch& t = Input::touch(i);
    if (!img || !img->hitTest(t.position)) continue;
    if (t.phase == TouchPhase::Stationary) {
      PressButton = true;
      if (see) see->destroyTrap = true;
    } else if (t.phase == TouchPhase::Ended) {
      PressButton = false;
      if (see) see->destroyTrap = false;
    }
  }
  // With every finger up nothing holds the button: a finger that slid off it and lifted, or a
  // cancelled touch, would otherwise leave it pressed and the trap would open by itself.
  if (n == 0) PressButton = false;
  if (!PressButton) {
    if (bar) bar->setFillAmount(bar->fillAmount() - kDrainRate * Time::deltaTime());
    if (see) see->destroyTrap = false;
  }
}

void removeBeartrap::reflect(Fields<removeBeartrap>& f) {
  f.field("removeBar", &removeBeartrap::removeBar);
  f.field("PressButton", &removeBeartrap::PressButton);
  f.field("rayHolder", &removeBeartrap::rayHolder);
  f.field("seeTrap", &removeBeartrap::seeTrap);
  f.field("playerTaken", &removeBeartrap::playerTaken);
}

VETLA_REGISTER(removeBeartrap);

}  // namespace vetla
