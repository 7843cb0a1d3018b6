// Scenario files: scripted play of a scene, one step a line, with expectations.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vetla {

class Engine;

struct ScenarioOptions {
  std::string contentDir;
  std::string dataDir;  // empty: a fresh folder per run, so play never touches real settings
  float frameTime = 1.0f / 60.0f;
  bool echoLog = false;
};

// Runs one scenario file. Returns 0 when every step passed; otherwise prints
// "file:line: ..." to standard error and returns 1.
int runScenario(const std::string& file, const ScenarioOptions& options);

}  // namespace vetla
