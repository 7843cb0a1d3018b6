#include "ads/ADSController.h"

#include "platform/scene.h"

namespace vetla {

ADSController* ADSController::Instance() {
  if (GameObject* o = find("AdsController"))
    if (auto* c = o->getComponent<ADSController>()) return c;
  GameObject* o = createObject("AdsController");
  keepOnSceneLoad(o);
  return o->addComponent<ADSController>();
}

void ADSController::ShowInterstitial() {}
void ADSController::RequestInterstitial(bool) {}
void ADSController::HideBanner() {}

void ADSController::reflect(Fields<ADSController>& f) {
  f.field("interstitialAvailable", &ADSController::interstitialAvailable);
  f.field("interstitialAutoShow", &ADSController::interstitialAutoShow);
  f.op("ShowInterstitial", &ADSController::ShowInterstitial);
}

VETLA_REGISTER(ADSController);

}  // namespace vetla
