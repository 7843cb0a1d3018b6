/*
 * Reads a scenario, a text with one step per line, checks every line, then plays the steps against
 * a real engine and stops at the first that fails. Each verb and condition head is a table entry
 * with a check, run while reading, and a function, run while playing; registerScenarioStep and
 * registerScenarioCondition add more. Runner owns the engine and the context the steps work on,
 * and replaces both after a restart. A step fails by returning a text or throwing; either way the
 * runner prints file, line and message. The run functions parse their words again without testing
 * them, relying on the check.
 */
#include "app/scenario.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/field_values.h"
#include "engine/core/number_text.h"
#include "engine/core/state_hash.h"
#include "platform/random.h"

namespace vetla {

namespace {

struct Failure {
  int line;
  std::string message;
};

// Splits a line into words; "quoted words" keep their spaces; # starts a comment.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Only a # at the start of a word begins a comment; in a#b it is part of the word.
      break;
    } else if (c == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return error = "unterminated quote", false;
      // A leading quote makes a word of its own: the closing quote ends it even with no space
      // after it, and an empty pair gives an empty word. A # between the quotes is plain text.
      out.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') {
          // A quoted part inside a word: Player:"Main Camera"... keeps going to the closing quote.
          size_t end = line.find('"', i + 1);
          if (end == std::string::npos) return error = "unterminated quote", false;
          i = end + 1;
          continue;
        }
        ++i;
      }
      std::string w = line.substr(start, i - start);
      // The quotes only protect spaces and are dropped from the result: Player:"Main Camera".x
      // becomes the single word Player:Main Camera.x.
      std::string clean;
      for (char ch : w)
        if (ch != '"') clean += ch;
      out.push_back(clean);
    }
  }
  return true;
}

// A field's value as the scenario writes it: a number, a vector "x,y,z", or true/false.
bool parseValueNumbers(const std::string& s, std::vector<double>& out) {
  out.clear();
  // true and false become 1 and 0, so a switch can be compared as a number with either spelling.
  if (s == "true") return out.push_back(1), true;
  if (s == "false") return out.push_back(0), true;
  size_t pos = 0;
  // The <= lets the loop see the empty piece after a trailing comma, so "1," is refused just as
  // "1,,2" is, while "1,2,3" gives three values.
  while (pos <= s.size()) {
    size_t comma = s.find(',', pos);
    double v;
    if (!parseScenarioNumber(s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos), v))
      return false;
    out.push_back(v);
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return !out.empty();
}

std::string joinNumbers(const std::vector<double>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + formatScenarioNumber(v[i]);
  return out;
}

// Compares a value read from the game with the one the scenario wrote. Numbers (and vectors,
// component by component) compare within 1e-4; anything else compares as text.
bool compareValues(const std::vector<double>* actualNums, const std::string& actualText, ScenarioOp op,
                   const std::string& expected) {
  std::vector<double> want;
  // Only equal counts compare as numbers. A position against "1,2" has three values to two, falls
  // through to the text comparison and so never equals it.
  if (actualNums && parseValueNumbers(expected, want) && want.size() == actualNums->size()) {
    if (want.size() == 1) return scenarioCompare((*actualNums)[0], op, want[0]);
    bool equal = true;
    for (size_t i = 0; i < want.size(); ++i)
      equal &= scenarioCompare((*actualNums)[i], ScenarioOp::Eq, want[i]);
    if (op == ScenarioOp::Eq) return equal;
    if (op == ScenarioOp::Ne) return !equal;
    // Vectors have no order here, so <, <=, > and >= do not hold for them, whatever the
    // components.
    return false;
  }
  if (op == ScenarioOp::Eq) return actualText == expected;
  if (op == ScenarioOp::Ne) return actualText != expected;
  return false;
}

// As with the other checks, an empty result means the words are acceptable; any other text is the
// message to report. Both limits are inclusive.
std::string usage(const std::vector<std::string>& a, size_t lo, size_t hi, const char* form) {
  return a.size() < lo || a.size() > hi ? std::string("expected: ") + form : "";
}

// The object at a path, or an exception the runner reports on the step's line.
GameObject* object(ScenarioContext& ctx, const std::string& path) {
  GameObject* o = ctx.engine.world().findPath(path);
  if (!o) throw std::runtime_error("no object \"" + path + "\"");
  return o;
}

// Throws as object() does when the object or the component is missing, so callers need no null
// test.
Component* behaviour(ScenarioContext& ctx, const ScenarioTarget& t) {
  Component* c = object(ctx, t.object)->getComponent(t.behaviour);
  if (!c) throw std::runtime_error("\"" + t.object + "\" has no " + t.behaviour);
  return c;
}

ScenarioTarget target(const std::string& word) {
  ScenarioTarget t;
  std::string unused;
  // The result and the error text are ignored, so this is only for words that a check has already
  // accepted.
  parseScenarioTarget(word, t, false, unused);
  return t;
}

// ---- the tables ----

std::map<std::string, ScenarioStep>& steps();
// Declared ahead of its definition because the condition lookup needs the table, while the table
// is filled from functions that use the lookup themselves.
std::map<std::string, ScenarioCondition>& conditions();

// A condition's words: a registered head ("!head" negated), else <target> <op> <value>.
struct ConditionRef {
  const ScenarioCondition* entry = nullptr;  // null: the field condition
  bool negate = false;
};

std::string checkFieldCondition(const std::vector<std::string>& w);
bool evalFieldCondition(ScenarioContext& ctx, const std::vector<std::string>& w, std::string& actual);

// Finds what a condition's first word refers to and checks the remaining words. "!active Door"
// finds the entry "active" with negate set; "Door.name == Exit" finds no entry and is checked as a
// field condition. Only a registered head can be negated with "!"; a field condition uses the !=
// operator instead.
std::string lookUpCondition(const std::vector<std::string>& w, ConditionRef& ref) {
  if (w.empty()) return "expected a condition";
  const std::string& head = w[0];
  const bool neg = head[0] == '!';
  auto it = conditions().find(neg ? head.substr(1) : head);
  if (it != conditions().end()) {
    ref = {&it->second, neg};
    std::vector<std::string> rest(w.begin() + 1, w.end());
    return it->second.check ? it->second.check(rest) : "";
  }
  if (head == "played") return "\"played\" needs the audio back end, which this build lacks";
  ref = {};
  return checkFieldCondition(w);
}

bool evalCondition(ScenarioContext& ctx, const std::vector<std::string>& w, std::string& actual) {
  ConditionRef ref;
  lookUpCondition(w, ref);  // checked when the file was read
  if (!ref.entry) return evalFieldCondition(ctx, w, actual);
  std::vector<std::string> rest(w.begin() + 1, w.end());
  // With negate set, != turns true into false and the reverse. The actual text is left alone and
  // describes the state as it was found.
  return ref.entry->eval(ctx, rest, actual) != ref.negate;
}

std::string joinWords(const std::vector<std::string>& w) {
  std::string text;
  for (size_t i = 0; i < w.size(); ++i) text += (i ? " " : "") + w[i];
  return text;
}

// ---- the built-in conditions ----

std::string checkFieldCondition(const std::vector<std::string>& w) {
  // Exactly three words are needed, so an object name or value with spaces must be quoted.
  // parseScenarioOp is reached only once the count is right.
  if (w.size() != 3 || !parseScenarioOp(w[1]))
    return "expected a condition: <object>:<Behaviour>.<field> <op> <value>, active, exists, "
           "tag, count, distance, scene, setting or logged; found \"" +
           joinWords(w) + "\"";
  ScenarioTarget t;
  std::string error;
  parseScenarioTarget(w[0], t, false, error);
  return error;
}

bool evalFieldCondition(ScenarioContext& ctx, const std::vector<std::string>& w, std::string& actual) {
  const ScenarioTarget t = target(w[0]);
  std::vector<double> nums;
  std::string text;
  bool numeric = false;
  if (t.behaviour.empty()) {
    GameObject* o = object(ctx, t.object);
    if (t.member == "name") {
      text = o->name();
    } else {
      // parseScenarioTarget lets only four object properties through and name is handled above, so
      // the last branch can only be eulerAngles.
      Vec3 p = t.member == "position"        ? o->transform().position()
               : t.member == "localPosition" ? o->transform().localPosition()
                                             : o->transform().eulerAngles();
      nums = {p.x, p.y, p.z};
      numeric = true;
      text = joinNumbers(nums);
    }
  } else {
    Component* comp = behaviour(ctx, t);
    // enabled is answered for any component, ahead of the fields its type lists.
    if (t.member == "enabled") {
      bool on = comp->isEnabled();
      nums = {on ? 1.0 : 0.0};
      numeric = true;
      text = on ? "true" : "false";
    } else {
      // The check confirms only that the behaviour type exists. The field is looked up here, on
      // the component found, so a misspelt field name fails when the step runs and not when the
      // file is read.
      const FieldInfo* f = comp->typeInfo()->field(t.member);
      if (!f) throw std::runtime_error("\"" + t.behaviour + "\" has no field \"" + t.member + "\"");
      numeric = numericField(*f, comp, nums);
      text = formatField(*f, comp);
    }
  }
  actual = text;
  // The operator can be dereferenced because checkFieldCondition accepted it. Passing no numbers
  // makes the comparison go by text.
  return compareValues(numeric ? &nums : nullptr, text, *parseScenarioOp(w[1]), w[2]);
}

std::string checkOne(const std::vector<std::string>& a, const char* form) { return usage(a, 1, 1, form); }

// <words...> <op> <number> at the end, with `op` only == / != when `equalOnly`.
std::string checkCompare(const std::vector<std::string>& a, size_t n, size_t opAt, bool equalOnly,
                         bool numberLast, const char* form) {
  // The operator is read only if the word count is right; otherwise a[opAt] might lie past the
  // end. A wrong count therefore gives the same message as a bad operator.
  auto op = a.size() == n ? parseScenarioOp(a[opAt]) : std::nullopt;
  double v;
  if (!op || (equalOnly && *op != ScenarioOp::Eq && *op != ScenarioOp::Ne) ||
      (numberLast && !parseScenarioNumber(a.back(), v)))
    return std::string("expected: ") + form;
  return "";
}

// Relies on the expected number standing directly after the operator, as the checks for count,
// distance and setting require. The comparison uses v itself, not the rounded text in actual.
bool numberHolds(double v, const std::vector<std::string>& a, size_t opAt, std::string& actual) {
  actual = formatScenarioNumber(v);
  return scenarioCompare(v, *parseScenarioOp(a[opAt]), scenarioNumber(a[opAt + 1]));
}

// Each entry pairs a check of the words after the head with an evaluation. The evaluation also
// writes what it found to actual, which expect and until put into their failure messages.
void builtInConditions(std::map<std::string, ScenarioCondition>& m) {
  m["active"] = {[](const auto& a) { return checkOne(a, "active <object>"); },
                 [](ScenarioContext& ctx, const auto& a, std::string& actual) {
                   GameObject* o = ctx.engine.world().findPath(a[0]);
                   // A missing object counts as inactive and does not throw, so "!active Door"
                   // also holds when there is no Door.
                   bool on = o && o->activeInHierarchy();
                   actual = !o ? "no such object" : (on ? "active" : "inactive");
                   return on;
                 }};
  m["exists"] = {[](const auto& a) { return checkOne(a, "exists <name>"); },
                 [](ScenarioContext& ctx, const auto& a, std::string& actual) {
                   bool found = ctx.engine.world().find(a[0]) != nullptr;
                   actual = found ? "exists" : "does not exist";
                   return found;
                 }};
  m["logged"] = {[](const auto& a) { return checkOne(a, "logged \"<text>\""); },
                 [](ScenarioContext& ctx, const auto& a, std::string& actual) {
                   bool found = ctx.engine.log().containsSince(a[0], ctx.logCursor);
                   // Each look moves the cursor to the end of the log, found or not, so lines are
                   // seen once. Two expects for the same text need two log entries, and a look for
                   // one text also passes over everything else logged up to then.
                   ctx.logCursor = ctx.engine.log().nextSeq();
                   actual = found ? "it was logged" : "it was not logged";
                   return found;
                 }};
  m["tag"] = {[](const auto& a) { return checkCompare(a, 3, 1, true, false, "tag <object> == <tag>"); },
              [](ScenarioContext& ctx, const auto& a, std::string& actual) {
                actual = object(ctx, a[0])->tag();
                // Passing nullptr forces a text comparison, so a tag that looks like a number must
                // match character for character: "1" is not "1.0".
                return compareValues(nullptr, actual, *parseScenarioOp(a[1]), a[2]);
              }};
  m["count"] = {[](const auto& a) -> std::string {
                  if (a.size() == 4 && a[0] != "name" && a[0] != "tag")
                    return "expected: count name|tag <text> <op> <n>";
                  return checkCompare(a, 4, 2, false, true, "count name|tag <text> <op> <n>");
                },
                [](ScenarioContext& ctx, const auto& a, std::string& actual) {
                  World& w = ctx.engine.world();
                  auto n = static_cast<double>(a[0] == "name" ? w.countNamed(a[1]) : w.countTagged(a[1]));
                  return numberHolds(n, a, 2, actual);
                }};
  m["distance"] = {
      [](const auto& a) { return checkCompare(a, 4, 2, false, true, "distance <object> <object> <op> <d>"); },
      [](ScenarioContext& ctx, const auto& a, std::string& actual) {
        double d =
            distance(object(ctx, a[0])->transform().position(), object(ctx, a[1])->transform().position());
        return numberHolds(d, a, 2, actual);
      }};
  m["scene"] = {[](const auto& a) { return checkCompare(a, 2, 0, true, false, "scene == <name>"); },
                [](ScenarioContext& ctx, const auto& a, std::string& actual) {
                  actual = ctx.engine.sceneName();
                  return compareValues(nullptr, actual, *parseScenarioOp(a[0]), a[1]);
                }};
  m["setting"] = {[](const auto& a) { return checkCompare(a, 3, 1, false, true, "setting <key> <op> <n>"); },
                  [](ScenarioContext& ctx, const auto& a, std::string& actual) {
                    return numberHolds(ctx.engine.settings().get(a[0]), a, 1, actual);
                  }};
}

// ---- the built-in steps ----

// Frames of real time that cover `seconds`.
long framesFor(const ScenarioContext& ctx, double seconds) {
  // Rounds up so that the frames cover the whole time: at 1/60 s per frame, 0.5 s takes 30 frames
  // and 0.51 s takes 31. The small subtraction keeps a quotient a hair above a whole number, left
  // by rounding, from adding a frame.
  return static_cast<long>(std::ceil(seconds / ctx.frameTime - 1e-6));
}

std::string checkWhole(const std::vector<std::string>& a, size_t i, bool allowNegative, const char* message) {
  double n;
  // Reads a[i] without a bounds test, so callers confirm the word count with usage first.
  if (!parseScenarioNumber(a[i], n) || n != std::floor(n) || (!allowNegative && n < 0)) return message;
  return "";
}

// Each entry pairs a check with a run. A text from the check rejects the file before any step has
// run; a text from the run fails that step and ends the scenario.
void builtInSteps(std::map<std::string, ScenarioStep>& m) {
  m["seed"] = {[](const auto& a) {
                 if (auto e = usage(a, 1, 1, "seed <n>"); !e.empty()) return e;
                 double n;
                 // The same range as the --seed option: a double holds every whole number up to
                 // 2^53 exactly, so the cast in the run function loses nothing.
                 return parseScenarioNumber(a[0], n) && n >= 0 && n <= 9007199254740992.0 &&
                                n == std::floor(n)
                            ? ""
                            : std::string("seed expects a whole number from 0 to 2^53");
               },
               [](ScenarioContext&, const auto& a) {
                 // The engine made after a restart step is given seed 0 again, so a scenario that
                 // needs its own seed afterwards must repeat this step.
                 Random::seed(static_cast<uint64_t>(scenarioNumber(a[0])));
                 return std::string();
               }};
  m["setting"] = {
      [](const auto& a) {
        if (auto e = usage(a, 2, 2, "setting <key> <n>"); !e.empty()) return e;
        if (auto e = checkWhole(a, 1, true, "setting expects a whole number that fits an int"); !e.empty())
          return e;
        // Tested here because the run function casts to int, and casting a double outside the
        // range of int is undefined.
        const double n = scenarioNumber(a[1]);
        return n < INT_MIN || n > INT_MAX ? std::string("setting expects a whole number that fits an int")
                                          : std::string();
      },
      [](ScenarioContext& ctx, const auto& a) {
        ctx.engine.settings().set(a[0], static_cast<int>(scenarioNumber(a[1])));
        return std::string();
      }};
  m["scene"] = {[](const auto& a) { return usage(a, 1, 1, "scene <name>"); },
                [](ScenarioContext& ctx, const auto& a) {
                  std::string name = a[0];
                  // A .json name without a leading slash means a file beside the scenario:
                  // "room.json" named in tests/door.txt becomes tests/room.json. Other names go to
                  // the engine unchanged.
                  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0 && name[0] != '/')
                    name = ctx.scenarioDir + "/" + name;
                  ctx.engine.loadSceneNow(name);
                  // One frame runs after the load, so the next step finds the scene already
                  // stepped once. If loading throws, this is not reached and the runner reports
                  // the error on this step's line.
                  ctx.frame();
                  return std::string();
                }};
  m["settings-file"] = {[](const auto& a) -> std::string {
                          if (auto e = usage(a, 1, 1, "settings-file <file>"); !e.empty()) return e;
                          const std::string& f = a[0];
                          // Keeps the source to the scenario's own folder and its subfolders. Any
                          // ".." is refused, even inside a name such as a..b.
                          if (f.empty() || f[0] == '/' || f.find("..") != std::string::npos)
                            return "settings-file takes a file beside the scenario (no '/' at the start, no "
                                   "'..')";
                          return "";
                        },
                        [](ScenarioContext& ctx, const auto& a) -> std::string {
                          // The run's settings file becomes a copy of the given one and is read as at
                          // a start.
                          std::ifstream in(ctx.scenarioDir + "/" + a[0], std::ios::binary);
                          if (!in) return "settings-file: cannot open " + a[0];
                          std::stringstream text;
                          text << in.rdbuf();
                          std::ofstream out(ctx.engine.settings().path(), std::ios::binary | std::ios::trunc);
                          // The flush brings a failed write to light here, while it can still be
                          // reported; otherwise the text might sit in the buffer until the close.
                          if (!(out << text.str()) || !out.flush())
                            return "settings-file: cannot write " + ctx.engine.settings().path();
                          // Closed before the engine reads the same path again.
                          out.close();
                          ctx.engine.reloadSettings();
                          return "";
                        }};
  // The game closes (its settings reach the disk) and starts again on the same data folder; the
  // runner makes the new engine once the step returns.
  m["restart"] = {[](const auto& a) { return usage(a, 0, 0, "restart"); },
                  [](ScenarioContext& ctx, const auto&) {
                    // Only sets a flag: destroying the engine here would pull it away from the
                    // context this function was called with.
                    ctx.restartRequested = true;
                    return std::string();
                  }};
  // As the game asks for a scene: the change happens at the end of the next frame, and a scene
  // that fails to load is only logged.
  m["request-scene"] = {
      [](const auto& a) { return usage(a, 1, 1, "request-scene <name>"); },
      [](ScenarioContext& ctx, const auto& a) {
        std::string name = a[0];
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0 && name[0] != '/')
          name = ctx.scenarioDir + "/" + name;
        ctx.engine.requestScene(name);
        ctx.frame();
        return std::string();
      }};
  m["wait"] = {[](const auto& a) {
                 if (auto e = usage(a, 1, 1, "wait <seconds>"); !e.empty()) return e;
                 double n;
                 return parseScenarioNumber(a[0], n) && n >= 0 && n <= 1e6
                            ? ""
                            : std::string("wait expects seconds (up to 1000000)");
               },
               [](ScenarioContext& ctx, const auto& a) {
                 for (long i = 0, n = framesFor(ctx, scenarioNumber(a[0])); i < n; ++i) ctx.frame();
                 return std::string();
               }};
  m["frames"] = {
      [](const auto& a) {
        if (auto e = usage(a, 1, 1, "frames <n>"); !e.empty()) return e;
        if (auto e = checkWhole(a, 0, false, "frames expects a whole number (up to 1000000000)"); !e.empty())
          return e;
        return scenarioNumber(a[0]) > 1e9 ? std::string("frames expects a whole number (up to 1000000000)")
                                          : std::string();
      },
      [](ScenarioContext& ctx, const auto& a) {
        for (long i = 0, n = static_cast<long>(scenarioNumber(a[0])); i < n; ++i) ctx.frame();
        return std::string();
      }};
  m["until"] = {[](const auto& a) -> std::string {
                  // At least three words leave one or more for the condition and keep the index
                  // a.size() - 2 from wrapping below zero.
                  if (a.size() < 3 || a[a.size() - 2] != "within")
                    return "expected: until <condition> within <seconds>";
                  double n;
                  if (!parseScenarioNumber(a.back(), n) || n <= 0 || n > 1e6)
                    return "within expects seconds (up to 1000000)";
                  ConditionRef ref;
                  // The last two words, "within" and the seconds, are cut off; the rest is checked
                  // just as expect checks its words.
                  return lookUpCondition({a.begin(), a.end() - 2}, ref);
                },
                [](ScenarioContext& ctx, const auto& a) -> std::string {
                  const std::vector<std::string> cond(a.begin(), a.end() - 2);
                  const long limit = framesFor(ctx, scenarioNumber(a.back()));
                  std::string actual;
                  // The condition is tested before the first frame and again after the last. A
                  // limit of 60 frames means up to 61 tests, and a condition that already holds
                  // passes without any time going by.
                  for (long i = 0;; ++i) {
                    // A condition that reads a field, tag or distance of a missing object throws
                    // and fails the step at once, without waiting. For an object that appears
                    // later, wait with "until exists" first.
                    if (evalCondition(ctx, cond, actual)) return "";
                    if (i >= limit)
                      return "expected " + joinWords(cond) + " within " +
                             formatScenarioNumber(scenarioNumber(a.back())) + " s, actual " + actual;
                    ctx.frame();
                  }
                }};
  m["expect"] = {[](const auto& a) {
                   ConditionRef ref;
                   return lookUpCondition(a, ref);
                 },
                 [](ScenarioContext& ctx, const auto& a) -> std::string {
                   std::string actual;
                   if (evalCondition(ctx, a, actual)) return "";
                   return "expected " + joinWords(a) + ", actual " + actual;
                 }};
  m["move"] = {[](const auto& a) {
                 if (auto e = usage(a, 4, 4, "move <object> <dx> <dy> <dz>"); !e.empty()) return e;
                 return checkScenarioNumbers(a, 1, 4, "").empty() ? ""
                                                                  : std::string("move expects three numbers");
               },
               [](ScenarioContext& ctx, const auto& a) {
                 // No frame runs here, nor in set or call, so the game's own updates meet the
                 // change only when a later step advances time.
                 object(ctx, a[0])->transform().translate({static_cast<float>(scenarioNumber(a[1])),
                                                           static_cast<float>(scenarioNumber(a[2])),
                                                           static_cast<float>(scenarioNumber(a[3]))});
                 return std::string();
               }};
  m["set"] = {[](const auto& a) {
                if (auto e = usage(a, 2, 2, "set <object>:<Behaviour>.<field> <value>"); !e.empty()) return e;
                ScenarioTarget t;
                std::string error;
                // Passing true demands a behaviour, so an object's own position or name cannot be
                // set with this step.
                parseScenarioTarget(a[0], t, true, error);
                return error;
              },
              [](ScenarioContext& ctx, const auto& a) -> std::string {
                const ScenarioTarget t = target(a[0]);
                Component* comp = behaviour(ctx, t);
                if (t.member == "enabled") {
                  // setEnabled belongs to Behaviour, while the lookup returns any component, so
                  // the cast decides whether this one can be switched.
                  auto* b = dynamic_cast<Behaviour*>(comp);
                  if (!b) return "\"" + t.behaviour + "\" cannot be switched off";
                  if (a[1] != "true" && a[1] != "false") return "enabled expects true or false";
                  b->setEnabled(a[1] == "true");
                  return "";
                }
                const FieldInfo* f = comp->typeInfo()->field(t.member);
                if (!f) return "\"" + t.behaviour + "\" has no field \"" + t.member + "\"";
                std::string error;
                if (!setFieldFromText(*f, comp, a[1], error)) return "field \"" + t.member + "\": " + error;
                return "";
              }};
  m["call"] = {[](const auto& a) -> std::string {
                 if (auto e = usage(a, 1, 1, "call <object>:<Behaviour>.<operation>"); !e.empty()) return e;
                 ScenarioTarget t;
                 std::string error;
                 if (!parseScenarioTarget(a[0], t, true, error)) return error;
                 // findType cannot return null here, because parseScenarioTarget has just refused
                 // unknown types. Unlike a field, a wrong operation name is therefore caught while
                 // the file is read.
                 if (!findType(t.behaviour)->op(t.member))
                   return "\"" + t.behaviour + "\" has no operation \"" + t.member + "\"";
                 return "";
               },
               [](ScenarioContext& ctx, const auto& a) {
                 const ScenarioTarget t = target(a[0]);
                 Component* comp = behaviour(ctx, t);
                 const OpInfo* op = comp->typeInfo()->op(t.member);
                 // An operation is either a plain call or a sequence. A sequence is handed to the
                 // behaviour's startSequence and the step returns without waiting for it, so a
                 // wait or until has to follow if its outcome matters.
                 if (op->call)
                   op->call(comp);
                 else if (auto* b = dynamic_cast<Behaviour*>(comp))
                   b->startSequence(op->sequence(comp));
                 return std::string();
               }};
}

// A table starts with the built-in entries on first use, so a back end's static registration
// finds it ready whatever the order of initialisation.
template <class Entry, void (*fill)(std::map<std::string, Entry>&)>
std::map<std::string, Entry>& table() {
  // Entry and fill are template arguments, so steps and conditions each get their own static map.
  static std::map<std::string, Entry> m = [] {
    std::map<std::string, Entry> built;
    fill(built);
    return built;
  }();
  return m;
}

std::map<std::string, ScenarioStep>& steps() { return table<ScenarioStep, builtInSteps>(); }
std::map<std::string, ScenarioCondition>& conditions() {
  return table<ScenarioCondition, builtInConditions>();
}

struct Step {
  int line = 0;
  // Points into the map behind steps(). std::map does not move its entries, so the pointer stays
  // valid when further verbs are registered.
  const ScenarioStep* entry = nullptr;
  std::vector<std::string> args;
};

// Plays one scenario file from start to end: reads the steps, chooses the data folder, makes the
// engine, runs the steps in order and clears up. The options are copied, so the caller's need not
// outlive it.
class Runner {
 public:
  Runner(std::string file, const ScenarioOptions& o) : file_(std::move(file)), opts_(o) {
    size_t slash = file_.find_last_of('/');
    // The folder against which scene and settings files are resolved: "tests/door.txt" gives
    // "tests" and a bare file name gives ".".
    dir_ = slash == std::string::npos ? "." : file_.substr(0, slash);
  }

  int run() {
    std::ifstream in(file_);
    if (!in) {
      std::fprintf(stderr, "%s: cannot open the scenario\n", file_.c_str());
      return 1;
    }
    std::vector<Step> list;
    int errorLine = 0;
    std::string error;
    // A bad line returns here, before a folder or an engine has been made, so there is nothing to
    // clear up.
    if (!readSteps(in, list, errorLine, error)) return report(errorLine, error);

    std::string dataDir = opts_.dataDir;
    std::string tmpDir;
    // With no data folder given, the settings go to a new temporary one, so the run neither reads
    // nor changes the player's own.
    if (dataDir.empty()) {
      // mkdtemp writes the final name over the six X characters, so this must be a writable array
      // and not a pointer to a literal.
      char tmpl[] = "/tmp/vetla-scenario-XXXXXX";
      if (!mkdtemp(tmpl)) return report(0, "cannot make a settings folder");
      tmpDir = dataDir = tmpl;
    }
    // The block that follows ends the engine's life before the folder is removed, because a
    // closing engine still saves its settings there.
    int rc = 0;
    {
      EngineOptions eo;
      eo.contentDir = opts_.contentDir;
      eo.dataDir = dataDir;
      eo.seeded = true;
      // The same seed each time makes runs repeatable, unless the scenario sets another with its
      // seed step.
      eo.seed = 0;
      eo.echoLog = opts_.echoLog;
      // Used for the first start and for each restart, so a new engine gets the same options and
      // screen size as the old one.
      auto start = [&] {
        auto engine = std::make_unique<Engine>(eo);
        engine->screenWidth = opts_.width;
        engine->screenHeight = opts_.height;
        return engine;
      };
      std::unique_ptr<Engine> engine = start();
      auto context = [&] {
        // The frame callback keeps this plain pointer, so a context must not outlive its engine.
        // That is why a restart makes a new context, and why ctx is declared after engine and so
        // destroyed first.
        Engine* e = engine.get();
        return std::make_unique<ScenarioContext>(
            ScenarioContext{*e, dir_, opts_.frameTime, [e, this] { frame(*e); }, 0});
      };
      std::unique_ptr<ScenarioContext> ctx = context();
      for (const Step& s : list) {
        try {
          // A returned text and a thrown exception both come down to one report with the step's
          // line, and the loop ends there. The clearing up after the loop still runs.
          if (std::string failure = s.entry->run(*ctx, s.args); !failure.empty()) {
            rc = report(s.line, failure);
            break;
          }
          if (ctx->restartRequested) {
            // The old game is gone (its settings saved) before the new one reads them.
            ctx.reset();
            engine.reset();
            engine = start();
            ctx = context();
          }
        } catch (const std::exception& e) {
          rc = report(s.line, e.what());
          break;
        }
      }
    }
    if (!tmpDir.empty()) {
      // The folder is the run's own (made by mkdtemp above): settings, set-aside copies, caches.
      std::error_code ec;
      // With the error code passed in, a folder that cannot be deleted neither throws nor changes
      // the scenario's result.
      std::filesystem::remove_all(tmpDir, ec);
    }
    if (rc == 0) std::printf("%s: passed (%zu steps)\n", file_.c_str(), list.size());
    return rc;
  }

 private:
  int report(int line, const std::string& msg) {
    std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), line, msg.c_str());
    return 1;
  }

 public:
  // The whole file is read before anything runs, so a malformed step stops the run at once.
  static bool readSteps(std::istream& in, std::vector<Step>& list, int& errorLine, std::string& error) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      // Lines count from 1 and blank ones count too, so the number matches what an editor shows.
      ++lineNo;
      std::vector<std::string> words;
      if (!tokenize(line, words, error)) return errorLine = lineNo, false;
      // Blank lines and lines holding only a comment give no words and make no step.
      if (words.empty()) continue;
      Step s;
      s.line = lineNo;
      s.args.assign(words.begin() + 1, words.end());
      if (!parseStep(words[0], s, error)) return errorLine = lineNo, false;
      list.push_back(std::move(s));
    }
    return true;
  }

 private:
  void frame(Engine& e) {
    // The built-in steps advance the game through ctx.frame, which leads here, so a hash that is
    // due gets printed whichever step ran the frame.
    e.frame(opts_.frameTime);
    if (opts_.hashEvery > 0 && e.clock().frame % opts_.hashEvery == 0)
      std::printf("hash %ld %016llx\n", static_cast<long>(e.clock().frame),
                  static_cast<unsigned long long>(stateHash(e)));
  }

  static bool parseStep(const std::string& verb, Step& s, std::string& error) {
    // The table is asked first, so any verb that has been registered wins over the fallback
    // messages below.
    if (auto it = steps().find(verb); it != steps().end()) {
      s.entry = &it->second;
      error = it->second.check ? it->second.check(s.args) : "";
      return error.empty();
    }
    // These verbs come from modules that register themselves. If one had, the lookup above would
    // have returned, so this only gives a clearer message than "unknown step".
    if (verb == "teleport" || verb == "look-at" || verb == "axis" || verb == "tap" || verb == "hold" ||
        verb == "touch" || verb == "screenshot")
      return error = "step \"" + verb + "\" needs a back end this build lacks", false;
    return error = "unknown step \"" + verb + "\"", false;
  }

  std::string file_;
  std::string dir_;
  ScenarioOptions opts_;
};

}  // namespace

// An existing verb is replaced, built-in ones included. The true result lets a module call this in
// the initialiser of a static variable, so the registration runs at program start.
bool registerScenarioStep(const std::string& verb, ScenarioStep step) {
  steps()[verb] = std::move(step);
  return true;
}

// Works as registerScenarioStep does. The head is registered without "!", since lookUpCondition
// strips that before it searches.
bool registerScenarioCondition(const std::string& head, ScenarioCondition condition) {
  conditions()[head] = std::move(condition);
  return true;
}

std::optional<ScenarioOp> parseScenarioOp(const std::string& s) {
  if (s == "==") return ScenarioOp::Eq;
  if (s == "!=") return ScenarioOp::Ne;
  if (s == "<") return ScenarioOp::Lt;
  if (s == "<=") return ScenarioOp::Le;
  if (s == ">") return ScenarioOp::Gt;
  if (s == ">=") return ScenarioOp::Ge;
  return std::nullopt;
}

// All six operators share a tolerance of 0.0001, so they agree with each other: 0.99995 against 1
// counts as equal, satisfies <= and >=, and fails <. A value must be below 0.9999 to be less than
// 1. If either side is not a number, even != is false.
bool scenarioCompare(double a, ScenarioOp op, double b) {
  constexpr double eps = 1e-4;
  switch (op) {
    case ScenarioOp::Eq:
      return std::fabs(a - b) <= eps;
    case ScenarioOp::Ne:
      return std::fabs(a - b) > eps;
    case ScenarioOp::Lt:
      return a < b - eps;
    case ScenarioOp::Le:
      return a <= b + eps;
    case ScenarioOp::Gt:
      return a > b + eps;
    case ScenarioOp::Ge:
      return a >= b - eps;
  }
  return false;
}

bool parseScenarioNumber(const std::string& s, double& out) {
  double v = 0;
  auto [end, ec] = numberFromChars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "1.5x" and an empty word are refused, as are infinities.
  // out keeps its old value on failure.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Text that is not a number gives 0 without any error, so this is meant for words a check has
// already accepted.
double scenarioNumber(const std::string& s) {
  double v = 0;
  parseScenarioNumber(s, v);
  return v;
}

std::string checkScenarioNumbers(const std::vector<std::string>& words, size_t from, size_t to,
                                 const char* what) {
  // to is exclusive, and missing words are passed over in silence, so the caller has to test the
  // word count itself.
  for (size_t i = from; i < to && i < words.size(); ++i) {
    double d;
    if (!parseScenarioNumber(words[i], d))
      return std::string(what) + " expects numbers, found \"" + words[i] + "\"";
  }
  return "";
}

std::string formatScenarioNumber(double v) {
  char buf[32];
  // %g keeps six significant digits, so a failure message can show a rounded value: 0.12345678
  // appears as 0.123457.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// "Obj/Child:Type.field" or "Obj.position".
bool parseScenarioTarget(const std::string& s, ScenarioTarget& t, bool needBehaviour, std::string& error) {
  t = {};
  size_t colon = s.find(':');
  if (colon != std::string::npos) {
    t.object = s.substr(0, colon);
    std::string rest = s.substr(colon + 1);
    // The first dot after the colon splits type from member: Arm/Hand:Gun.ammo gives the object
    // Arm/Hand, the behaviour Gun and the member ammo. A missing dot, or nothing on either side of
    // it, is refused.
    size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= rest.size())
      return error = "expected <object>:<Behaviour>.<field>, found \"" + s + "\"", false;
    t.behaviour = rest.substr(0, dot);
    t.member = rest.substr(dot + 1);
    // Refusing unknown types here lets a misspelt behaviour stop the file before any step runs.
    if (!findType(t.behaviour)) return error = "unknown behaviour type \"" + t.behaviour + "\"", false;
    return true;
  }
  if (needBehaviour) return error = "expected <object>:<Behaviour>.<member>, found \"" + s + "\"", false;
  // The last dot is used, so object names may contain dots: Door.001.position gives the object
  // Door.001 and the member position.
  size_t dot = s.rfind('.');
  if (dot == std::string::npos) return error = "expected <object>.<property>, found \"" + s + "\"", false;
  t.object = s.substr(0, dot);
  t.member = s.substr(dot + 1);
  if (t.member != "position" && t.member != "name" && t.member != "localPosition" &&
      t.member != "eulerAngles")
    return error = "objects have position, localPosition, eulerAngles and name, not \"" + t.member + "\"",
           false;
  return true;
}

int runScenario(const std::string& file, const ScenarioOptions& options) {
  return Runner(file, options).run();
}

// Runs the same reading pass as a real run, but makes no engine. An empty result means every line
// parses; whether the objects and fields it names exist shows only when it is played.
std::string checkScenario(const std::string& text) {
  std::istringstream in(text);
  std::vector<Step> steps;
  int line = 0;
  std::string error;
  if (Runner::readSteps(in, steps, line, error)) return "";
  return "line " + std::to_string(line) + ": " + error;
}

}  // namespace vetla
