// The bot player: plays whole games headless through the game's own input (the key axes for
// walking and looking, touches on the on-screen buttons, the back key for adverts), so the
// game can be played many times over by a program and a game that stops moving is found.
#pragma once

#include <cstdint>
#include <string>

namespace vetla {

struct BotOptions {
  std::string contentDir;
  std::string dataDir;  // empty: a fresh temporary folder for the run
  uint64_t seed = 1;    // game i plays with seed + i
  int games = 1;
  // No progress (a lock off, an item taken, a day ended, a scene change) for this much game
  // time is a stall: a day of play is a few minutes, this is a long one.
  float stallSeconds = 900.0f;
  bool echoLog = false;
};

struct BotReport {
  int won = 0, lost = 0, stalled = 0;
  int daysPlayed = 0;
  size_t maxObjects = 0;  // the largest live-object count seen in any frame
  long peakMemoryKb = 0;  // the process's peak resident size
  int warnings = 0;
};

// Plays the games and prints one line a game and a summary; returns 0 when no game stalled
// and nothing was warned about, 1 otherwise.
int runBot(const BotOptions& options, BotReport* report = nullptr);

}  // namespace vetla
