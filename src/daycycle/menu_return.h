// The one way back to the main menu from the house, shared by the game-over sequences and the
// pause menu's "Main menu" button.
#pragma once

#include "platform/object.h"
#include "platform/overlay.h"

namespace vetla {

// If the game controller carries the pause menu's "FetchAds" behaviour, its toMainMenu does the
// leaving (one path for every way out). Otherwise: normal time, the black screen fully shown, her
// hidden, and the scene "Menu" loaded at the end of the frame.
void returnToMainMenu(GameObject* gameController, OverlayImage* blackScreen, GameObject* vetla);

}  // namespace vetla
