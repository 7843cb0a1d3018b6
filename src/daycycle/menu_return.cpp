/*
 * Leaves for the menu scene, handing the whole job to FetchAds when the controller has it; any of
 * the three pointers may be null, which just skips its part.
 */
#include "daycycle/menu_return.h"

#include "menus/in_game_menu.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace vetla {

void returnToMainMenu(GameObject* gameController, OverlayImage* blackScreen, GameObject* vetla) {
  if (FetchAds* fetch = gameController ? gameController->getComponent<FetchAds>() : nullptr) {
    fetch->toMainMenu();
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
