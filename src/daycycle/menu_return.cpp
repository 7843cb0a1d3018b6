#include "daycycle/menu_return.h"

#include "platform/reflect.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace vetla {

void returnToMainMenu(GameObject* gameController, OverlayImage* blackScreen, GameObject* vetla) {
  if (gameController)
    if (Component* fetch = gameController->getComponent("FetchAds"))
      if (const OpInfo* op = fetch->typeInfo()->op("toMainMenu"); op && op->call) {
        op->call(fetch);
        return;
      }
  Time::setTimeScale(1);
  if (blackScreen) {
    blackScreen->gameObject().setActive(true);
    blackScreen->setAlpha(0.5f);
  }
  if (vetla) vetla->setActive(false);
  loadScene("Menu");
}

}  // namespace vetla
