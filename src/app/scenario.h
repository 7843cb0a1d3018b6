// Scenario files: scripted play of a scene, one step a line, with expectations.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// Steps and conditions, the built-in ones and those back ends add (teleport, tap, played,
// screenshot, ...), live in one table each. `check` runs while the file is read, before
// anything runs, and returns an error or ""; `run` returns a failure message or ""; `eval`
// fills `actual` for the failure message. Both read the words with the parser below.
struct ScenarioContext {
  Engine& engine;
  std::string scenarioDir;
  float frameTime;
  std::function<void()> frame;    // advances one frame
  uint64_t logCursor = 0;         // where the previous `logged` check stopped reading
  bool restartRequested = false;  // set by `restart`: the runner starts a new game after the step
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
// A later registration under the same word replaces the earlier one.
bool registerScenarioStep(const std::string& verb, ScenarioStep step);
// `head` is the condition's first word; "!head" negates it for free.
bool registerScenarioCondition(const std::string& head, ScenarioCondition condition);

// ---- the words of a step or condition, read one way by all of them ----

enum class ScenarioOp { Eq, Ne, Lt, Le, Gt, Ge };
// "==", "!=", "<", "<=", ">" or ">=".
std::optional<ScenarioOp> parseScenarioOp(const std::string& word);
// Numbers compare within 1e-4 (so "<" means below by more than that).
bool scenarioCompare(double actual, ScenarioOp op, double expected);
// One finite number written in full ("3", "-0.25", "1e3"; not "inf", "0x1" or "3m").
bool parseScenarioNumber(const std::string& word, double& out);
// The number in a word that a check accepted already.
double scenarioNumber(const std::string& word);
// "" when the words [from, to) are all numbers, else "<what> expects numbers, found \"<word>\"".
std::string checkScenarioNumbers(const std::vector<std::string>& words, size_t from, size_t to,
                                 const char* what);
// As failure messages print numbers ("%g").
std::string formatScenarioNumber(double v);
// "Obj/Child:Type.member" names a behaviour's member (the type must be registered);
// "Obj.position" (or localPosition, eulerAngles, name) an object's own property.
struct ScenarioTarget {
  std::string object;     // path
  std::string behaviour;  // empty for the object's own properties
  std::string member;     // field, operation, "enabled", "position", "name"
};
bool parseScenarioTarget(const std::string& word, ScenarioTarget& out, bool needBehaviour,
                         std::string& error);

// Runs one scenario file. Returns 0 when every step passed; otherwise prints
// "file:line: ..." to standard error and returns 1.
int runScenario(const std::string& file, const ScenarioOptions& options);
// Reads a scenario's text as a run would, running nothing: "" or "line N: what was expected".
std::string checkScenario(const std::string& text);

}  // namespace vetla
