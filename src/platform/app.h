// The application around the game.
#pragma once

#include <string_view>

namespace vetla::App {

void quit();
bool quitRequested();
// Desktop: the system opener; headless: logged only.
void openURL(std::string_view url);
int screenWidth();
int screenHeight();

}  // namespace vetla::App
