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
  int width = 1280, height = 720;  // the screen touches, overlays and screenshots see
  long hashEvery = 0;              // > 0: print the state hash every that many frames
};

// Steps and conditions that back ends add (teleport, tap, played, screenshot, ...). `check`
// runs while the file is read, before anything runs, and returns an error or "";
// `run` returns a failure message or ""; `eval` fills `actual` for the failure message.
struct ScenarioContext {
  Engine& engine;
  std::string scenarioDir;
  float frameTime;
  std::function<void()> frame;  // advances one frame
};
using ScenarioCheck = std::function<std::string(const std::vector<std::string>& args)>;
struct ScenarioStep {
  ScenarioCheck check;
  std::function<std::string(ScenarioContext&, const std::vector<std::string>& args)> run;
};
struct ScenarioCondition {
  ScenarioCheck check;
  std::function<bool(ScenarioContext&, const std::vector<std::string>& args, std::string& actual)> eval;
};
bool registerScenarioStep(const std::string& verb, ScenarioStep step);
// `head` is the condition's first word; "!head" negates it for free.
bool registerScenarioCondition(const std::string& head, ScenarioCondition condition);

// Runs one scenario file. Returns 0 when every step passed; otherwise prints
// "file:line: ..." to standard error and returns 1.
int runScenario(const std::string& file, const ScenarioOptions& options);
// Reads a scenario's text as a run would, running nothing: "" or "line N: what was expected".
std::string checkScenario(const std::string& text);

}  // namespace vetla
