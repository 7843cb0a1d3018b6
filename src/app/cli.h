// Command-line handling shared by the game and its test build.
#pragma once

namespace vetla {

int runMain(int argc, char** argv);

}  // namespace vetla
