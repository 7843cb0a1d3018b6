#include "app/scenario.h"

#include <stdlib.h>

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

#include "engine/core/engine.h"
#include "engine/core/field_values.h"
#include "engine/core/state_hash.h"
#include "platform/random.h"

namespace vetla {

namespace {

std::map<std::string, ScenarioStep>& extraSteps() {
  static std::map<std::string, ScenarioStep> m;
  return m;
}
std::map<std::string, ScenarioCondition>& extraConditions() {
  static std::map<std::string, ScenarioCondition> m;
  return m;
}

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
      break;
    } else if (c == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return error = "unterminated quote", false;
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
      std::string clean;
      for (char ch : w)
        if (ch != '"') clean += ch;
      out.push_back(clean);
    }
  }
  return true;
}

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

std::optional<Op> parseOp(const std::string& s) {
  if (s == "==") return Op::Eq;
  if (s == "!=") return Op::Ne;
  if (s == "<") return Op::Lt;
  if (s == "<=") return Op::Le;
  if (s == ">") return Op::Gt;
  if (s == ">=") return Op::Ge;
  return std::nullopt;
}

bool compareNumber(double a, Op op, double b) {
  constexpr double eps = 1e-4;
  switch (op) {
    case Op::Eq:
      return std::fabs(a - b) <= eps;
    case Op::Ne:
      return std::fabs(a - b) > eps;
    case Op::Lt:
      return a < b - eps;
    case Op::Le:
      return a <= b + eps;
    case Op::Gt:
      return a > b + eps;
    case Op::Ge:
      return a >= b - eps;
  }
  return false;
}

bool parseNumbers(const std::string& s, std::vector<double>& out) {
  out.clear();
  if (s == "true") return out.push_back(1), true;
  if (s == "false") return out.push_back(0), true;
  size_t pos = 0;
  while (pos <= s.size()) {
    size_t comma = s.find(',', pos);
    std::string part = s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    double v;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return false;
    out.push_back(v);
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return !out.empty();
}

std::string joinNumbers(const std::vector<double>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v[i]);
    if (i) out += ',';
    out += buf;
  }
  return out;
}

// Compares a value read from the game with the one the scenario wrote. Numbers (and vectors,
// component by component) compare within 1e-4; anything else compares as text.
bool compareValues(const std::vector<double>* actualNums, const std::string& actualText, Op op,
                   const std::string& expected) {
  std::vector<double> want;
  if (actualNums && parseNumbers(expected, want) && want.size() == actualNums->size()) {
    if (want.size() == 1) return compareNumber((*actualNums)[0], op, want[0]);
    bool equal = true;
    for (size_t i = 0; i < want.size(); ++i) equal &= compareNumber((*actualNums)[i], Op::Eq, want[i]);
    if (op == Op::Eq) return equal;
    if (op == Op::Ne) return !equal;
    return false;
  }
  if (op == Op::Eq) return actualText == expected;
  if (op == Op::Ne) return actualText != expected;
  return false;
}

struct Target {
  std::string object;     // path
  std::string behaviour;  // empty for the object's own properties
  std::string member;     // field, operation, "enabled", "position", "name"
};

// "Obj/Child:Type.field" or "Obj.position".
bool parseTarget(const std::string& s, Target& t, bool needBehaviour, std::string& error) {
  size_t colon = s.find(':');
  if (colon != std::string::npos) {
    t.object = s.substr(0, colon);
    std::string rest = s.substr(colon + 1);
    size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= rest.size())
      return error = "expected <object>:<Behaviour>.<field>, found \"" + s + "\"", false;
    t.behaviour = rest.substr(0, dot);
    t.member = rest.substr(dot + 1);
    if (!findType(t.behaviour)) return error = "unknown behaviour type \"" + t.behaviour + "\"", false;
    return true;
  }
  if (needBehaviour) return error = "expected <object>:<Behaviour>.<member>, found \"" + s + "\"", false;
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

struct Condition {
  enum Kind { Field, Active, Exists, Tag, CountName, CountTag, Distance, SceneIs, Setting, Logged, Extra };
  Kind kind = Field;
  bool negate = false;
  Target target;
  std::string a, b;  // object names, tag, key, text
  Op op = Op::Eq;
  std::string value;
  std::string text;                // as written
  std::vector<std::string> words;  // for conditions a back end added
};

struct Step {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  Condition cond;
  double number = 0;
  Target target;
};

class Runner {
 public:
  Runner(std::string file, const ScenarioOptions& o) : file_(std::move(file)), opts_(o) {
    size_t slash = file_.find_last_of('/');
    dir_ = slash == std::string::npos ? "." : file_.substr(0, slash);
  }

  int run() {
    std::ifstream in(file_);
    if (!in) {
      std::fprintf(stderr, "%s: cannot open the scenario\n", file_.c_str());
      return 1;
    }
    std::vector<Step> steps;
    int errorLine = 0;
    std::string error;
    if (!readSteps(in, steps, errorLine, error)) return report(errorLine, error);

    std::string dataDir = opts_.dataDir;
    std::string tmpDir;
    if (dataDir.empty()) {
      char tmpl[] = "/tmp/vetla-scenario-XXXXXX";
      if (!mkdtemp(tmpl)) return report(0, "cannot make a settings folder");
      tmpDir = dataDir = tmpl;
    }
    int rc = 0;
    {
      EngineOptions eo;
      eo.contentDir = opts_.contentDir;
      eo.dataDir = dataDir;
      eo.seeded = true;
      eo.seed = 0;
      eo.echoLog = opts_.echoLog;
      engineOptions_ = eo;
      auto engine = std::make_unique<Engine>(eo);
      owned_ = &engine;
      engine_ = engine.get();
      engine_->screenWidth = opts_.width;
      engine_->screenHeight = opts_.height;
      for (const Step& s : steps) {
        try {
          if (auto f = execute(s)) {
            rc = report(f->line, f->message);
            break;
          }
        } catch (const std::exception& e) {
          rc = report(s.line, e.what());
          break;
        }
      }
      engine_ = nullptr;
      owned_ = nullptr;
    }
    if (!tmpDir.empty()) {
      // The folder is the run's own (made by mkdtemp above): settings, set-aside copies, caches.
      std::error_code ec;
      std::filesystem::remove_all(tmpDir, ec);
    }
    if (rc == 0) std::printf("%s: passed (%zu steps)\n", file_.c_str(), steps.size());
    return rc;
  }

  // The whole file is read before anything runs, so a malformed step stops the run at once.
  bool readSteps(std::istream& in, std::vector<Step>& steps, int& errorLine, std::string& error) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      std::vector<std::string> words;
      if (!tokenize(line, words, error)) return errorLine = lineNo, false;
      if (words.empty()) continue;
      Step s;
      s.line = lineNo;
      s.verb = words[0];
      s.args.assign(words.begin() + 1, words.end());
      if (!parseStep(s, error)) return errorLine = lineNo, false;
      steps.push_back(std::move(s));
    }
    return true;
  }

 private:
  int report(int line, const std::string& msg) {
    std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), line, msg.c_str());
    return 1;
  }

  static bool needArgs(const Step& s, size_t lo, size_t hi, const char* form, std::string& error) {
    if (s.args.size() < lo || s.args.size() > hi) return error = std::string("expected: ") + form, false;
    return true;
  }

  static bool number(const std::string& s, double& out) {
    std::vector<double> v;
    // The number reader also takes "nan" and "inf", which no step can use.
    if (!parseNumbers(s, v) || v.size() != 1 || !std::isfinite(v[0])) return false;
    out = v[0];
    return true;
  }

  bool parseCondition(const std::vector<std::string>& w, Condition& c, std::string& error) {
    for (size_t i = 0; i < w.size(); ++i) c.text += (i ? " " : "") + w[i];
    if (w.empty()) return error = "expected a condition", false;
    std::string head = w[0];
    if (head == "active" || head == "!active") {
      if (w.size() != 2) return error = "expected: active <object>", false;
      c.kind = Condition::Active;
      c.negate = head[0] == '!';
      c.a = w[1];
      return true;
    }
    if (head == "exists" || head == "!exists") {
      if (w.size() != 2) return error = "expected: exists <name>", false;
      c.kind = Condition::Exists;
      c.negate = head[0] == '!';
      c.a = w[1];
      return true;
    }
    if (head == "logged" || head == "!logged") {
      if (w.size() != 2) return error = "expected: logged \"<text>\"", false;
      c.kind = Condition::Logged;
      c.negate = head[0] == '!';
      c.a = w[1];
      return true;
    }
    auto opAt = [&](size_t i) -> bool {
      if (i >= w.size()) return false;
      auto op = parseOp(w[i]);
      if (!op) return false;
      c.op = *op;
      return true;
    };
    if (head == "tag") {
      if (w.size() != 4 || !opAt(2) || (c.op != Op::Eq && c.op != Op::Ne))
        return error = "expected: tag <object> == <tag>", false;
      c.kind = Condition::Tag;
      c.a = w[1];
      c.value = w[3];
      return true;
    }
    if (head == "count") {
      double n;
      if (w.size() != 5 || (w[1] != "name" && w[1] != "tag") || !opAt(3) || !number(w[4], n))
        return error = "expected: count name|tag <text> <op> <n>", false;
      c.kind = w[1] == "name" ? Condition::CountName : Condition::CountTag;
      c.a = w[2];
      c.value = w[4];
      return true;
    }
    if (head == "distance") {
      double n;
      if (w.size() != 5 || !opAt(3) || !number(w[4], n))
        return error = "expected: distance <object> <object> <op> <d>", false;
      c.kind = Condition::Distance;
      c.a = w[1];
      c.b = w[2];
      c.value = w[4];
      return true;
    }
    if (head == "scene") {
      if (w.size() != 3 || !opAt(1) || (c.op != Op::Eq && c.op != Op::Ne))
        return error = "expected: scene == <name>", false;
      c.kind = Condition::SceneIs;
      c.value = w[2];
      return true;
    }
    if (head == "setting") {
      double n;
      if (w.size() != 4 || !opAt(2) || !number(w[3], n))
        return error = "expected: setting <key> <op> <n>", false;
      c.kind = Condition::Setting;
      c.a = w[1];
      c.value = w[3];
      return true;
    }
    {
      bool neg = head[0] == '!';
      auto it = extraConditions().find(neg ? head.substr(1) : head);
      if (it != extraConditions().end()) {
        c.kind = Condition::Extra;
        c.negate = neg;
        c.a = it->first;
        c.words.assign(w.begin() + 1, w.end());
        error = it->second.check ? it->second.check(c.words) : "";
        return error.empty();
      }
    }
    if (head == "played") return error = "\"played\" needs the audio back end, which this build lacks", false;
    if (w.size() != 3 || !opAt(1))
      return error =
                 "expected a condition: <object>:<Behaviour>.<field> <op> <value>, active, exists, "
                 "tag, count, distance, scene, setting or logged; found \"" +
                 c.text + "\"",
             false;
    c.kind = Condition::Field;
    c.value = w[2];
    return parseTarget(w[0], c.target, false, error);
  }

  bool parseStep(Step& s, std::string& error) {
    const std::string& v = s.verb;
    if (v == "seed") {
      if (!needArgs(s, 1, 1, "seed <n>", error)) return false;
      if (!number(s.args[0], s.number) || s.number < 0 || s.number > 9007199254740992.0 ||
          s.number != std::floor(s.number))
        return error = "seed expects a whole number from 0 to 2^53", false;
      return true;
    }
    if (v == "setting") {
      if (!needArgs(s, 2, 2, "setting <key> <n>", error)) return false;
      if (!number(s.args[1], s.number) || s.number != std::floor(s.number) || s.number < INT_MIN ||
          s.number > INT_MAX)
        return error = "setting expects a whole number that fits an int", false;
      return true;
    }
    if (v == "settings-file") {
      if (!needArgs(s, 1, 1, "settings-file <file>", error)) return false;
      const std::string& f = s.args[0];
      if (f.empty() || f[0] == '/' || f.find("..") != std::string::npos)
        return error = "settings-file takes a file beside the scenario (no '/' at the start, no '..')", false;
      return true;
    }
    if (v == "scene") return needArgs(s, 1, 1, "scene <name>", error);
    if (v == "restart") return needArgs(s, 0, 0, "restart", error);
    if (v == "request-scene") return needArgs(s, 1, 1, "request-scene <name>", error);
    if (v == "wait") {
      if (!needArgs(s, 1, 1, "wait <seconds>", error)) return false;
      if (!number(s.args[0], s.number) || s.number < 0 || s.number > 1e6)
        return error = "wait expects seconds (up to 1000000)", false;
      return true;
    }
    if (v == "frames") {
      if (!needArgs(s, 1, 1, "frames <n>", error)) return false;
      if (!number(s.args[0], s.number) || s.number < 0 || s.number > 1e9 || s.number != std::floor(s.number))
        return error = "frames expects a whole number (up to 1000000000)", false;
      return true;
    }
    if (v == "until") {
      if (s.args.size() < 3 || s.args[s.args.size() - 2] != "within")
        return error = "expected: until <condition> within <seconds>", false;
      if (!number(s.args.back(), s.number) || s.number <= 0 || s.number > 1e6)
        return error = "within expects seconds (up to 1000000)", false;
      std::vector<std::string> cw(s.args.begin(), s.args.end() - 2);
      return parseCondition(cw, s.cond, error);
    }
    if (v == "expect") return parseCondition(s.args, s.cond, error);
    if (v == "move") {
      if (!needArgs(s, 4, 4, "move <object> <dx> <dy> <dz>", error)) return false;
      for (int i = 1; i < 4; ++i) {
        double n;
        if (!number(s.args[i], n)) return error = "move expects three numbers", false;
      }
      return true;
    }
    if (v == "set") {
      if (!needArgs(s, 2, 2, "set <object>:<Behaviour>.<field> <value>", error)) return false;
      return parseTarget(s.args[0], s.target, true, error);
    }
    if (v == "call") {
      if (!needArgs(s, 1, 1, "call <object>:<Behaviour>.<operation>", error)) return false;
      if (!parseTarget(s.args[0], s.target, true, error)) return false;
      const TypeInfo* t = findType(s.target.behaviour);
      if (!t->op(s.target.member))
        return error = "\"" + s.target.behaviour + "\" has no operation \"" + s.target.member + "\"", false;
      return true;
    }
    if (auto it = extraSteps().find(v); it != extraSteps().end()) {
      error = it->second.check ? it->second.check(s.args) : "";
      return error.empty();
    }
    if (v == "teleport" || v == "look-at" || v == "axis" || v == "tap" || v == "hold" || v == "touch" ||
        v == "screenshot")
      return error = "step \"" + v + "\" needs a back end this build lacks", false;
    return error = "unknown step \"" + v + "\"", false;
  }

  // ---- running ----

  void frame() {
    engine_->frame(opts_.frameTime);
    if (opts_.hashEvery > 0 && engine_->clock().frame % opts_.hashEvery == 0)
      std::printf("hash %ld %016llx\n", engine_->clock().frame,
                  static_cast<unsigned long long>(stateHash(*engine_)));
  }

  GameObject* object(const std::string& path, int line) {
    GameObject* o = engine_->world().findPath(path);
    if (!o) throw std::runtime_error("no object \"" + path + "\"");
    (void)line;
    return o;
  }

  Component* behaviour(const Target& t, int line) {
    GameObject* o = object(t.object, line);
    Component* c = o->getComponent(t.behaviour);
    if (!c) throw std::runtime_error("\"" + t.object + "\" has no " + t.behaviour);
    return c;
  }

  // Evaluates a condition; `actual` says what was found, for the failure message.
  bool holds(const Condition& c, int line, std::string& actual) {
    World& w = engine_->world();
    switch (c.kind) {
      case Condition::Field: {
        std::vector<double> nums;
        std::string text;
        bool numeric = false;
        if (c.target.behaviour.empty()) {
          GameObject* o = object(c.target.object, line);
          Vec3 p{};
          if (c.target.member == "name") {
            text = o->name();
          } else {
            if (c.target.member == "position")
              p = o->transform().position();
            else if (c.target.member == "localPosition")
              p = o->transform().localPosition();
            else
              p = o->transform().eulerAngles();
            nums = {p.x, p.y, p.z};
            numeric = true;
            text = joinNumbers(nums);
          }
        } else {
          Component* comp = behaviour(c.target, line);
          if (c.target.member == "enabled") {
            bool on = comp->isEnabled();
            nums = {on ? 1.0 : 0.0};
            numeric = true;
            text = on ? "true" : "false";
          } else {
            const FieldInfo* f = comp->typeInfo()->field(c.target.member);
            if (!f)
              throw std::runtime_error("\"" + c.target.behaviour + "\" has no field \"" + c.target.member +
                                       "\"");
            numeric = numericField(*f, comp, nums);
            text = formatField(*f, comp);
          }
        }
        actual = text;
        return compareValues(numeric ? &nums : nullptr, text, c.op, c.value);
      }
      case Condition::Active: {
        GameObject* o = w.findPath(c.a);
        bool on = o && o->activeInHierarchy();
        actual = !o ? "no such object" : (on ? "active" : "inactive");
        return on != c.negate;
      }
      case Condition::Exists: {
        bool found = w.find(c.a) != nullptr;
        actual = found ? "exists" : "does not exist";
        return found != c.negate;
      }
      case Condition::Tag: {
        GameObject* o = object(c.a, line);
        actual = o->tag();
        return compareValues(nullptr, o->tag(), c.op, c.value);
      }
      case Condition::CountName:
      case Condition::CountTag: {
        double n =
            static_cast<double>(c.kind == Condition::CountName ? w.countNamed(c.a) : w.countTagged(c.a));
        actual = joinNumbers({n});
        double want = 0;
        number(c.value, want);
        return compareNumber(n, c.op, want);
      }
      case Condition::Distance: {
        double d =
            distance(object(c.a, line)->transform().position(), object(c.b, line)->transform().position());
        actual = joinNumbers({d});
        double want = 0;
        number(c.value, want);
        return compareNumber(d, c.op, want);
      }
      case Condition::SceneIs:
        actual = engine_->sceneName();
        return compareValues(nullptr, actual, c.op, c.value);
      case Condition::Setting: {
        double v = engine_->settings().get(c.a);
        actual = joinNumbers({v});
        double want = 0;
        number(c.value, want);
        return compareNumber(v, c.op, want);
      }
      case Condition::Extra: {
        ScenarioContext ctx = context();
        bool ok = extraConditions().at(c.a).eval(ctx, c.words, actual);
        return ok != c.negate;
      }
      case Condition::Logged: {
        bool found = engine_->log().containsSince(c.a, logCursor_);
        logCursor_ = engine_->log().nextSeq();
        actual = found ? "it was logged" : "it was not logged";
        return found != c.negate;
      }
    }
    return false;
  }

  ScenarioContext context() {
    return ScenarioContext{*engine_, dir_, opts_.frameTime, [this] { frame(); }};
  }

  std::optional<Failure> execute(const Step& s) {
    const std::string& v = s.verb;
    if (auto it = extraSteps().find(v); it != extraSteps().end()) {
      ScenarioContext ctx = context();
      std::string failure = it->second.run(ctx, s.args);
      if (!failure.empty()) return Failure{s.line, failure};
      return std::nullopt;
    }
    if (v == "seed") {
      Random::seed(static_cast<uint64_t>(s.number));
    } else if (v == "setting") {
      engine_->settings().set(s.args[0], static_cast<int>(s.number));
    } else if (v == "restart") {
      // The game closes (its settings reach the disk) and starts again on the same data folder.
      owned_->reset();
      *owned_ = std::make_unique<Engine>(engineOptions_);
      engine_ = owned_->get();
      engine_->screenWidth = opts_.width;
      engine_->screenHeight = opts_.height;
      logCursor_ = 0;
    } else if (v == "settings-file") {
      // The run's settings file becomes a copy of the given one and is read as at a start.
      std::ifstream in(dir_ + "/" + s.args[0], std::ios::binary);
      if (!in) return Failure{s.line, "settings-file: cannot open " + s.args[0]};
      std::stringstream text;
      text << in.rdbuf();
      std::ofstream out(engine_->settings().path(), std::ios::binary | std::ios::trunc);
      if (!(out << text.str()) || !out.flush())
        return Failure{s.line, "settings-file: cannot write " + engine_->settings().path()};
      out.close();
      engine_->reloadSettings();
    } else if (v == "scene") {
      std::string name = s.args[0];
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0 && name[0] != '/')
        name = dir_ + "/" + name;
      engine_->loadSceneNow(name);
      frame();
    } else if (v == "request-scene") {
      // As the game asks for a scene: the change happens at the end of the next frame, and a
      // scene that fails to load is only logged.
      std::string name = s.args[0];
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0 && name[0] != '/')
        name = dir_ + "/" + name;
      engine_->requestScene(name);
      frame();
    } else if (v == "wait") {
      long n = static_cast<long>(std::ceil(s.number / opts_.frameTime - 1e-6));
      for (long i = 0; i < n; ++i) frame();
    } else if (v == "frames") {
      for (long i = 0; i < static_cast<long>(s.number); ++i) frame();
    } else if (v == "until") {
      long limit = static_cast<long>(std::ceil(s.number / opts_.frameTime - 1e-6));
      std::string actual;
      for (long i = 0;; ++i) {
        if (holds(s.cond, s.line, actual)) break;
        if (i >= limit) {
          char secs[32];
          std::snprintf(secs, sizeof secs, "%g", s.number);
          return Failure{s.line, "expected " + s.cond.text + " within " + secs + " s, actual " + actual};
        }
        frame();
      }
    } else if (v == "expect") {
      std::string actual;
      if (!holds(s.cond, s.line, actual))
        return Failure{s.line, "expected " + s.cond.text + ", actual " + actual};
    } else if (v == "move") {
      GameObject* o = object(s.args[0], s.line);
      double d[3];
      for (int i = 0; i < 3; ++i) number(s.args[i + 1], d[i]);
      o->transform().translate(
          {static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2])});
    } else if (v == "set") {
      Component* comp = behaviour(s.target, s.line);
      if (s.target.member == "enabled") {
        auto* b = dynamic_cast<Behaviour*>(comp);
        if (!b) return Failure{s.line, "\"" + s.target.behaviour + "\" cannot be switched off"};
        if (s.args[1] != "true" && s.args[1] != "false")
          return Failure{s.line, "enabled expects true or false"};
        b->setEnabled(s.args[1] == "true");
        return std::nullopt;
      }
      const FieldInfo* f = comp->typeInfo()->field(s.target.member);
      if (!f)
        return Failure{s.line, "\"" + s.target.behaviour + "\" has no field \"" + s.target.member + "\""};
      std::string error;
      if (!setFieldFromText(*f, comp, s.args[1], error))
        return Failure{s.line, "field \"" + s.target.member + "\": " + error};
    } else if (v == "call") {
      Component* comp = behaviour(s.target, s.line);
      const OpInfo* op = comp->typeInfo()->op(s.target.member);
      if (op->call) {
        op->call(comp);
      } else if (auto* b = dynamic_cast<Behaviour*>(comp)) {
        b->startSequence(op->sequence(comp));
      }
    }
    return std::nullopt;
  }

  std::string file_;
  std::string dir_;
  ScenarioOptions opts_;
  Engine* engine_ = nullptr;
  std::unique_ptr<Engine>* owned_ = nullptr;
  EngineOptions engineOptions_;
  uint64_t logCursor_ = 0;
};

}  // namespace

bool registerScenarioStep(const std::string& verb, ScenarioStep step) {
  extraSteps()[verb] = std::move(step);
  return true;
}

bool registerScenarioCondition(const std::string& head, ScenarioCondition condition) {
  extraConditions()[head] = std::move(condition);
  return true;
}

int runScenario(const std::string& file, const ScenarioOptions& options) {
  return Runner(file, options).run();
}

std::string checkScenario(const std::string& text) {
  std::istringstream in(text);
  std::vector<Step> steps;
  int line = 0;
  std::string error;
  if (Runner("", ScenarioOptions{}).readSteps(in, steps, line, error)) return "";
  return "line " + std::to_string(line) + ": " + error;
}

}  // namespace vetla
