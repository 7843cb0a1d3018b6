/*
 * Plays whole games without a person and reports how they ended. runBot() builds a fresh Engine
 * for each seed and alternates Game::step(), which looks at the world and scripts touches and key
 * axes, with one engine frame. In the house, step() leads to house(), which hides or runs from
 * her, or else takes a goal from chooseGoal() and lets walkTo() steer there. The Game object
 * carries timers, goal, path and bans from one step to the next, so it serves a single game. The
 * loop ends on a win, a loss, a stall or an exception.
 */
#include "bot/bot.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/ads/ads_service.h"
#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "exitdoor/CheckExitDoor.h"
#include "interaction/pickUp.h"
#include "platform/gui.h"
#include "platform/navigation.h"
#include "platform/overlay.h"
#include "platform/settings.h"

namespace vetla {

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFinger = 7;          // a finger of its own, apart from any scripted one
constexpr float kFeetBelow = 1.3f;  // his feet, below the body's position

// What opens one lock of the front door: the lock's flag, the target to use the item on, and
// the item's object names (the first found active is taken; a dropped one is a "(Clone)").
struct LockStep {
  bool CheckExitDoor::*done;
  const char* target;
  bool pickUp::*held;
  std::vector<const char*> items;
};

// Built once, on first use. chooseGoal() tries the rows in this order, and a row whose item cannot
// be found gives way to the next. The position of a row is also the bit of its item in
// noteProgress().
const std::vector<LockStep>& lockSteps() {
  static const std::vector<LockStep> steps = {
      {&CheckExitDoor::planka2Bort,
       "House/FrontDoor/Planka",
       &pickUp::haveHammare,
       {"ItemHammare", "ItemHammare(Clone)"}},
      {&CheckExitDoor::lampa1ok,
       "House/FrontDoor/Kabel",
       &pickUp::haveAvbitare,
       {"ItemAvbitare", "ItemAvbitare(Clone)"}},
      {&CheckExitDoor::lampa2ok,
       "House/Mechanisms/Cage/KabelCellar",
       &pickUp::haveAvbitare,
       {"ItemAvbitare", "ItemAvbitare(Clone)"}},
      {&CheckExitDoor::hangLockBort,
       "House/FrontDoor/HangLock",
       &pickUp::havehanglockKey,
       {"ItemHanglockKey", "ItemHanglockKey(Clone)"}},
      {&CheckExitDoor::DpadlockBort,
       "House/FrontDoor/extraLock/DPadlock",
       &pickUp::havepadlockCode,
       {"padlockCodePL1", "padlockCodePL2", "padlockCodePL3", "padlockCodePL4", "padlockCodePL5",
        "ItemPadlockCode(Clone)"}},
      {&CheckExitDoor::batteryLockOk,
       "House/FrontDoor/extraLockHard/batteryHolder",
       &pickUp::havebattery,
       {"battery1", "battery2", "battery3", "battery4", "battery5", "ItemBattery(Clone)"}},
  };
  return steps;
}

// The same buttons serve for getting in and for coming out; house() taps the first one that shows.
const char* const kHideButtons[] = {"bedButton1",    "bedButton2",    "bedButton3",
                                    "CoffinButton1", "CoffinButton2", "CarButton"};

// Height is left out, so his body's position 1.3 above the floor does not add to the distance to a
// path corner.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Brings a difference of two headings to the short way round: 170 - (-170) = 340 becomes -20.
float wrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

// On Linux ru_maxrss is in kilobytes. It is the peak of the whole process, not of one game.
long peakMemoryKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

template <class T>
T* on(World& w, const char* path) {
  GameObject* o = w.findPath(path);
  return o ? o->getComponent<T>() : nullptr;
}

// False means there is nothing to press: no object, a hidden one or one without an image. The
// comma makes the return value true after out is filled.
bool screenPoint(GameObject* o, Vec2& out) {
  if (!o || !o->activeInHierarchy()) return false;
  if (auto* img = o->getComponent<OverlayImage>()) return out = img->screenRect().center(), true;
  if (auto* img = o->getComponent<UIImage>()) return out = img->screenRect().center(), true;
  return false;
}

enum class Outcome { Playing, Won, Lost, Stalled };

// One game: from the menu's Continue until the ending or the game over brings the menu back.
class Game {
 public:
  Game(Engine& e, uint64_t seed) : engine_(e), rng_(seed) {}

  // Makes one decision per engine frame. The checks run in a fixed order: the stall clock, the end
  // of the game, a touch waiting for its release, an ad, then the scene. The first four return
  // early when they apply.
  Outcome step() {
    World& w = engine_.world();
    const float now = engine_.clock().unscaledTime;
    noteProgress(w, now);
    if (now - progressAt_ > stallSeconds) return Outcome::Stalled;
    const std::string& scene = engine_.sceneName();
    // Remembered, because the result is told only when the menu is back and the end scene is gone.
    if (scene == "EndScene") escaped_ = true;
    // inHouse_ tells the menu after a game from the menu before it.
    if (scene == "Menu" && inHouse_) return escaped_ ? Outcome::Won : Outcome::Lost;
    // A tap spans two steps, so one engine frame runs between Began and Ended. This step does
    // nothing else.
    if (releaseTouch_) {
      input()->scriptTouch(kFinger, touchAt_, TouchPhase::Ended);
      releaseTouch_ = false;
      return Outcome::Playing;
    }
    if (AdsService* ads = AdsService::of(&engine_); ads && ads->interstitialOnScreen()) {
      keys(0, 0, 0, 0);
      if (now - backAt_ > 1.0f) input()->pressBack(), backAt_ = now;
      return Outcome::Playing;
    }
    if (scene == "Menu") menu(w, now);
    if (scene == "Scene") inHouse_ = true, house(w, now);
    return Outcome::Playing;
  }

  int days() const { return days_; }
  // Where things stood, for a stall's line: the player's place and goal, her mode.
  std::string describe() {
    World& w = engine_.world();
    std::string s = "in \"" + engine_.sceneName() + "\"";
    if (GameObject* p = w.findPath("Rigs/Player"); p && p->activeInHierarchy()) {
      char at[80];
      Vec3 v = p->transform().position();
      std::snprintf(at, sizeof at, "; he is at %.1f %.1f %.1f", v.x, v.y, v.z);
      s += at;
    }
    s += goal_.object ? ", heading for " + goal_.object->name() : std::string(", wandering");
    if (auto* her = on<EnemyAIVetla>(w, "Rigs/VetlaParent")) s += std::string("; she is ") + her->stateName();
    return s;
  }
  float stallSeconds = 900.0f;

 private:
  InputService* input() { return InputService::of(&engine_); }
  void keys(float h, float v, float lx, float ly) {
    if (InputService* in = input()) in->setKeyAxes(h, v, lx, ly);
  }
  // False when the object is not showing, and then nothing is pressed. Callers space their taps
  // through tapAt_; step() sends the release.
  bool tap(GameObject* o) {
    Vec2 p;
    if (!screenPoint(o, p)) return false;
    input()->scriptTouch(kFinger, p, TouchPhase::Began);
    touchAt_ = p;
    releaseTouch_ = true;
    return true;
  }

  // Progress: anything that moves the game on. The signature changes with each of them.
  void noteProgress(World& w, float now) {
    // A weighted sum of scene, locks, day and items held: lampa1ok adds 7919, haveHammare 31.
    // Walking about changes none of them, so a bot that just wanders runs into the stall limit.
    long sig = static_cast<long>(engine_.sceneIndex()) * 1000003L;
    if (auto* door = on<CheckExitDoor>(w, "Rigs/GameController")) {
      int bits = 0, i = 0;
      for (bool b : {door->lampa1ok, door->lampa2ok, door->planka1Bort, door->planka2Bort, door->hangLockBort,
                     door->DpadlockBort, door->batteryLockOk, door->extremeLockOk})
        bits |= (b ? 1 : 0) << i++;
      sig += bits * 7919L;
    }
    if (auto* days = on<startNewDay>(w, "Rigs/GameController")) {
      int d = static_cast<int>(days->daysCounter);
      // Keeps the highest day seen, so a scene without the counter does not lose the number.
      if (d > days_) days_ = d;
      sig += d * 104729L;
    }
    if (auto* hand = on<pickUp>(w, "Rigs/Player/CameraShakeAnim/Main Camera/HandHolder")) {
      int held = 0, i = 0;
      for (const LockStep& s : lockSteps()) held |= (hand->*s.held ? 1 : 0) << i++;
      held |= (hand->haveexitKey ? 1 : 0) << i;
      sig += held * 31L;
    }
    if (sig != signature_) signature_ = sig, progressAt_ = now;
  }

  void menu(World& w, float now) {
    keys(0, 0, 0, 0);
    // Half a second between taps gives the screen time to change. While the continue button shows,
    // the play button is left alone.
    if (now - tapAt_ < 0.5f) return;
    GameObject* cont = w.findPath("difficultyMenu/continueButton");
    if (cont && cont->activeInHierarchy()) {
      if (tap(cont)) tapAt_ = now;
      return;
    }
    if (tap(w.findPath("allButtons/Menu/playButton"))) tapAt_ = now;
  }

  // The next place to go and what to do there.
  struct Goal {
    Ref<GameObject> object;  // weak: an item taken is gone
    bool use = false;        // at the object: press the hand's button
  };

  bool banned(GameObject* o, float now) const {
    // Entries past their time stop matching but stay listed until ban() drops the oldest.
    for (const auto& b : banned_)
      if (b.first == o && now < b.second) return true;
    return false;
  }

  GameObject* firstActive(World& w, const std::vector<const char*>& names, float now) const {
    for (const char* n : names)
      if (GameObject* o = w.find(n); o && !banned(o, now)) return o;
    return nullptr;
  }

  // Takes the first lock still shut that he can do something about: with its item in hand the goal
  // is the lock, otherwise the item. When no lock is left, the same goes for the exit door and its
  // key. An empty goal means wandering.
  Goal chooseGoal(World& w, float now) {
    auto* door = on<CheckExitDoor>(w, "Rigs/GameController");
    auto* hand = on<pickUp>(w, "Rigs/Player/CameraShakeAnim/Main Camera/HandHolder");
    if (!door || !hand) return {};
    bool allOff = true;
    for (const LockStep& s : lockSteps()) {
      GameObject* target = w.findPath(s.target);
      if (door->*s.done || !target || !target->activeInHierarchy()) continue;
      // Set before the ban check: a banned lock is still shut, so the exit door must not become
      // the goal.
      allOff = false;
      if (banned(target, now)) continue;
      if (hand->*s.held) return {target, true};
      if (GameObject* item = firstActive(w, s.items, now)) return {item, true};
    }
    GameObject* exit = w.findPath("House/FrontDoor/ExitDoorMount/ExitDoor");
    if (allOff && exit && !banned(exit, now)) {
      if (hand->haveexitKey) return {exit, true};
      if (GameObject* key = firstActive(w, {"ItemExitKey", "ItemExitKey(Clone)"}, now)) return {key, true};
    }
    return {};
  }

  // Her close and after him: into a hiding place if a hide button shows, else away from her.
  bool threatened(World& w, GameObject* player) {
    auto* her = on<EnemyAIVetla>(w, "Rigs/VetlaParent");
    if (!her || !her->enabled()) return false;
    VetlaMode m = her->mode();
    // Losing sight of him or investigating counts as hunting too, so he does not turn back to his
    // goal as soon as she stops chasing.
    bool hunting = m == VetlaMode::Chasing || m == VetlaMode::LostSight || m == VetlaMode::Investigating;
    return hunting &&
           flatDistance(her->gameObject().transform().position(), player->transform().position()) < 9.0f;
  }

  void house(World& w, float now) {
    GameObject* player = w.findPath("Rigs/Player");
    GameObject* cam = w.findPath("Rigs/Player/CameraShakeAnim/Main Camera");
    // Comes before the player test below, so leaving the hiding place does not depend on his
    // object being found or active.
    if (hidden_) {
      keys(0, 0, 0, 0);
      auto* her = on<EnemyAIVetla>(w, "Rigs/VetlaParent");
      bool calm = !her || her->mode() == VetlaMode::Patrol || her->mode() == VetlaMode::WaitingAtPoint;
      if (calm && now - hiddenAt_ > 8.0f && now - tapAt_ > 1.0f) {
        for (const char* b : kHideButtons)
          if (tap(w.find(b))) break;
        tapAt_ = now;
        // Cleared even if no button was showing, so he cannot wait here for good.
        hidden_ = false;
      }
      return;
    }
    if (!player || !cam || !player->activeInHierarchy()) return keys(0, 0, 0, 0);
    const Vec3 at = player->transform().position();

    if (threatened(w, player)) {
      for (const char* b : kHideButtons)
        if (GameObject* o = w.find(b); o && now - tapAt_ > 1.0f && tap(o)) {
          hidden_ = true, hiddenAt_ = now, tapAt_ = now;
          engine_.log().write(std::string("bot: hiding (") + b + ")");
          return keys(0, 0, 0, 0);
        }
      // The spot to run to is drawn once as the flight begins; a new draw on each step would keep
      // changing his direction.
      if (!fleeing_) pickWander(at, 10.0f), fleeing_ = true, engine_.log().write("bot: running from her");
    } else {
      fleeing_ = false;
    }

    if (!fleeing_ && now - goalAt_ > 0.5f) {
      Goal g = chooseGoal(w, now);
      if (g.object.get() != goal_.object.get()) {
        goal_ = g, goalSince_ = now, pathAt_ = -10;
        engine_.log().write(std::string("bot: heading for ") +
                            (g.object ? g.object->name() : std::string("a place nearby")));
        if (!g.object) pickWander(at, 12.0f);
      }
      goalAt_ = now;
    }
    // Running leaves goal_ in place, so he can go back to it when the danger is over.
    Vec3 dest = goal_.object && !fleeing_ ? goal_.object->transform().position() : wander_;
    if (now - traceAt_ > 5.0f) {
      traceAt_ = now;
      char line[160];
      std::snprintf(line, sizeof line,
                    "bot: at %.1f %.1f %.1f, %.1f from where it is going, path of %zu corners", at.x, at.y,
                    at.z, flatDistance(at, dest), path_.corners.size());
      engine_.log().write(line);
      std::string corners = "bot: path";
      for (const Vec3& c : path_.corners) {
        std::snprintf(line, sizeof line, " (%.1f %.1f %.1f)", c.x, c.y, c.z);
        corners += line;
      }
      engine_.log().write(corners + (path_.complete ? "" : ", not reaching"));
      if (auto* her = on<EnemyAIVetla>(w, "Rigs/VetlaParent")) {
        Vec3 h = her->gameObject().transform().position();
        std::snprintf(line, sizeof line, "bot: she is at %.1f %.1f %.1f, %s", h.x, h.y, h.z,
                      her->stateName());
        engine_.log().write(line);
      }
    }

    // At the goal: aim the view at it and press the hand's button when it shows.
    if (goal_.object && !fleeing_ && flatDistance(at, dest) < 2.2f) {
      Vec3 d = dest - cam->transform().position();
      Vec3 f = cam->transform().forward();
      // Both errors are the target's angle minus the view's, in degrees. Divided by 20 and
      // clamped, 10 degrees gives half the axis and 20 or more the full axis, so the turn slows as
      // it closes in.
      float yawErr = wrapDegrees(std::atan2(d.x, d.z) * 57.29578f - std::atan2(f.x, f.z) * 57.29578f);
      float pitchErr = std::atan2(d.y, std::hypot(d.x, d.z)) * 57.29578f -
                       std::atan2(f.y, std::hypot(f.x, f.z)) * 57.29578f;
      keys(0, 0, std::clamp(yawErr / 20.0f, -1.0f, 1.0f), std::clamp(pitchErr / 20.0f, -1.0f, 1.0f));
      GameObject* button = w.findPath("Interface/pickUpButton");
      // tap() stands last because it acts: it must not press before the aim and the 1.2 s gap
      // hold.
      if (std::fabs(yawErr) < 6 && std::fabs(pitchErr) < 6 && now - tapAt_ > 1.2f && tap(button))
        tapAt_ = now;
      if (now - goalSince_ > 12.0f) ban(goal_.object.get(), now);
      return;
    }
    walkTo(w, at, dest, cam, now);
  }

  // Keeps an object out of chooseGoal() for 90 s and sends him to a random place until the next
  // choice. The object must not be null, as its name is logged.
  void ban(GameObject* o, float now) {
    engine_.log().write("bot: giving up on " + o->name() + " for now");
    banned_.push_back({Ref<GameObject>(o), now + 90.0f});
    if (banned_.size() > 32) banned_.erase(banned_.begin());
    goal_ = {};
    if (GameObject* p = engine_.world().findPath("Rigs/Player")) pickWander(p->transform().position(), 12.0f);
  }

  // Tries up to 12 random points in a square around the start, lowered to floor level, and keeps
  // the first within 3 of the mesh. If all miss, the start itself becomes the place. Resetting
  // pathAt_ makes walkTo() plan a new route without waiting.
  void pickWander(Vec3 from, float radius) {
    std::uniform_real_distribution<float> u(-radius, radius);
    for (int i = 0; i < 12; ++i) {
      Vec3 p = from + Vec3{u(rng_), -kFeetBelow, u(rng_)}, onMesh;
      if (Navigation::samplePosition(p, 3.0f, onMesh)) {
        wander_ = onMesh;
        pathAt_ = -10;
        return;
      }
    }
    wander_ = from;
  }

  // A shut door close by, to turn to when stuck (the path runs through doors it cannot see).
  GameObject* doorNearby(World& w, Vec3 at) {
    GameObject* best = nullptr;
    float bestD = 3.5f;
    for (const char* tag : {"innerdoorClosed", "smalldoorClosed"}) {
      doors_.clear();
      w.findAllWithTag(tag, doors_);
      for (GameObject* d : doors_)
        if (float dist = flatDistance(d->transform().position(), at); dist < bestD) best = d, bestD = dist;
    }
    return best;
  }

  // Turns the view to the door and presses Open once the button shows; true while it does.
  bool openDoorAhead(World& w, GameObject* cam, float now) {
    GameObject* door = doorAim_.get();
    // The turn is dropped after 3 s or when the door is gone, so a button that does not show
    // cannot hold him up; false lets walkTo() go on.
    if (!door || now - doorAimAt_ > 3.0f) return doorAim_ = nullptr, false;
    Vec3 d = door->transform().position() + Vec3{0, 1.2f, 0} - cam->transform().position();
    Vec3 f = cam->transform().forward();
    float yawErr = wrapDegrees(std::atan2(d.x, d.z) * 57.29578f - std::atan2(f.x, f.z) * 57.29578f);
    keys(0, 0, std::clamp(yawErr / 20.0f, -1.0f, 1.0f), 0);
    if (now - tapAt_ > 1.0f && tap(w.findPath("Interface/openDoorButton"))) {
      tapAt_ = now;
      doorAim_ = nullptr;
    }
    return true;
  }

  void walkTo(World& w, Vec3 at, Vec3 dest, GameObject* cam, float now) {
    if (openDoorAhead(w, cam, now)) return;
    // A path is kept for a second; a pathAt_ of -10 makes a new one due at once.
    if (now - pathAt_ > 1.0f) {
      Vec3 from = at, to = dest;
      // From his feet: sampled from the body's middle, a table top or a bed beside him is
      // nearer than the floor, and a path from there goes nowhere.
      const Vec3 feet = at - Vec3{0, kFeetBelow, 0};
      if (!Navigation::samplePosition(feet, 0.8f, from)) Navigation::samplePosition(feet, 3.0f, from);
      Navigation::samplePosition(dest, 3.0f, to);
      path_.corners.clear();
      // A goal within 3 is not given up for an incomplete path, since an item may lie a little off
      // the mesh.
      Navigation::calculatePath(from, to, path_);
      pathAt_ = now;
      // No way there on the walkable mesh (a locked room, a shut cage): try something else.
      if (!path_.complete && goal_.object && flatDistance(at, dest) > 3.0f)
        return ban(goal_.object.get(), now);
    }
    Vec3 next = dest;
    // Corners within 0.6 count as reached; with none farther, he heads straight for dest.
    for (const Vec3& c : path_.corners)
      if (flatDistance(c, at) > 0.6f) {
        next = c;
        break;
      }
    if (flatDistance(at, wander_) < 1.0f && !goal_.object) pickWander(at, 12.0f);
    Vec3 f = cam->transform().forward();
    float yawErr =
        wrapDegrees(std::atan2(next.x - at.x, next.z - at.z) * 57.29578f - std::atan2(f.x, f.z) * 57.29578f);
    float pitchErr = -std::atan2(f.y, std::hypot(f.x, f.z)) * 57.29578f;  // level the view
    float forward = std::fabs(yawErr) < 40 ? 1.0f : 0.2f;
    float strafe = 0;
    // Stuck: open a door if the door button shows; otherwise sidestep, and after a while give up.
    if (now - stuckCheckAt_ > 2.0f) {
      // Less than 0.4 between checks counts as stuck. The first such check already looks for a
      // door; the fourth in a row gives up the goal or the place.
      if (flatDistance(at, stuckFrom_) < 0.4f) {
        ++stuck_;
        if (now - tapAt_ > 1.0f && tap(w.findPath("Interface/openDoorButton")))
          tapAt_ = now;
        else if (GameObject* door = doorNearby(w, at))
          doorAim_ = door, doorAimAt_ = now;
        if (stuck_ >= 4) {
          stuck_ = 0;
          if (goal_.object)
            ban(goal_.object.get(), now);
          else
            pickWander(at, 12.0f);
        }
      } else {
        stuck_ = 0;
      }
      stuckFrom_ = at, stuckCheckAt_ = now;
    }
    // Sidesteps one way at a count of 2 and the other way at 3.
    if (stuck_ >= 2) strafe = (stuck_ % 2 ? 1.0f : -1.0f);
    keys(strafe, forward, std::clamp(yawErr / 20.0f, -1.0f, 1.0f), std::clamp(pitchErr / 20.0f, -1.0f, 1.0f));
  }

  Engine& engine_;
  std::mt19937_64 rng_;
  long signature_ = -1;
  float progressAt_ = 0;
  // Not cleared once set, which is one reason each game needs a new Game.
  bool inHouse_ = false, escaped_ = false;
  int days_ = 0;
  bool releaseTouch_ = false;
  Vec2 touchAt_;
  // Starting at -10 makes the first tap, goal and path due at once when the clock starts at 0.
  float tapAt_ = -10, backAt_ = -10, goalAt_ = -10, goalSince_ = 0, pathAt_ = -10;
  float stuckCheckAt_ = 0, hiddenAt_ = 0, traceAt_ = 0;
  int stuck_ = 0;
  Vec3 stuckFrom_, wander_;
  bool hidden_ = false, fleeing_ = false;
  Goal goal_;
  Navigation::NavPath path_;
  std::vector<std::pair<Ref<GameObject>, float>> banned_;
  Ref<GameObject> doorAim_;
  float doorAimAt_ = 0;
  std::vector<GameObject*> doors_;
};

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Won:
      return "won";
    case Outcome::Lost:
      return "lost";
    case Outcome::Stalled:
      return "STALLED";
    default:
      return "playing";
  }
}

}  // namespace

// Returns 0 only if no game stalled and no warning was logged; lost games do not count against it.
// If the settings folder cannot be made, it returns 1 at once and leaves out untouched.
int runBot(const BotOptions& options, BotReport* out) {
  BotReport r;
  std::string dataDir = options.dataDir, tmpDir;
  if (dataDir.empty()) {
    // mkdtemp() writes the final name into this array, so it cannot be a string literal. tmpDir is
    // set only for a folder made here, which keeps the clean-up at the end off a folder the caller
    // named.
    char tmpl[] = "/tmp/vetla-bot-XXXXXX";
    if (!mkdtemp(tmpl)) {
      std::fprintf(stderr, "vetla --bot: cannot make a settings folder in /tmp\n");
      return 1;
    }
    tmpDir = dataDir = tmpl;
  }
  for (int g = 0; g < options.games; ++g) {
    // With a starting seed of 10, the third game runs on 12 and can be replayed alone with that
    // seed.
    const uint64_t seed = options.seed + static_cast<uint64_t>(g);
    // Each game starts from fresh settings (the walkable mesh's cache stays), so its seed alone
    // plays it again: `vetla --bot --seed N`.
    {
      std::error_code ec;
      std::filesystem::remove(std::filesystem::path(dataDir) / "settings.txt", ec);
    }
    EngineOptions eo;
    eo.contentDir = options.contentDir;
    eo.dataDir = dataDir;
    eo.seeded = true;
    eo.seed = seed;
    eo.echoLog = options.echoLog;
    Outcome outcome = Outcome::Playing;
    int days = 0, warnings = 0;
    std::string stallNote;
    // An exception ends this game but not the run; its days stay 0, while warnings counted so far
    // are kept.
    try {
      auto engine = std::make_unique<Engine>(eo);
      // Easy, Normal and Hard in turn; two extra locks off (the lever lock cannot be opened yet).
      static const int kDiffs[] = {1, 0, 2};
      // Chosen by the seed, not by g, so a replay gets the same difficulty: seed 12 gives index 0
      // and value 1.
      const int diff = kDiffs[seed % 3];
      Settings::setInt(keys::GDPRoption, 1);
      Settings::setInt(keys::GDPRconsent, 1);
      Settings::setInt(keys::DiffData, diff);
      Settings::setInt(keys::twoLocksOnOff, 0);
      engine->loadSceneNow("Menu");
      Game game(*engine, seed);
      game.stallSeconds = options.stallSeconds;
      uint64_t seen = 0;
      while (outcome == Outcome::Playing) {
        outcome = game.step();
        if (outcome != Outcome::Playing) break;
        engine->frame(kDt);
        r.maxObjects = std::max(r.maxObjects, engine->world().objects().size());
        const LogSink& log = engine->log();
        // Sequence number of the oldest line still kept. With nextSeq() at 500 and 200 lines,
        // first is 300; if seen is 450, reading starts at index 150.
        const uint64_t first = log.nextSeq() - log.lines().size();
        for (uint64_t s = std::max(seen, first); s < log.nextSeq(); ++s) {
          const std::string& line = log.lines()[s - first];
          if (line.rfind("warning: ", 0) == 0) {
            ++warnings;
            std::printf("  seed %llu: %s\n", static_cast<unsigned long long>(seed), line.c_str());
          }
        }
        seen = log.nextSeq();
      }
      days = game.days();
      // Has to happen inside this block: game refers to the engine, which is destroyed at its end.
      if (outcome == Outcome::Stalled) stallNote = game.describe();
    } catch (const std::exception& e) {
      std::printf("game %d (seed %llu): stopped by an error: %s\n", g + 1,
                  static_cast<unsigned long long>(seed), e.what());
      outcome = Outcome::Stalled;
    }
    r.daysPlayed += days;
    r.warnings += warnings;
    if (outcome == Outcome::Won) ++r.won;
    if (outcome == Outcome::Lost) ++r.lost;
    if (outcome == Outcome::Stalled) ++r.stalled;
    std::printf("game %d (seed %llu): %s after %d day%s%s%s\n", g + 1, static_cast<unsigned long long>(seed),
                outcomeName(outcome), days, days == 1 ? "" : "s", stallNote.empty() ? "" : " ",
                stallNote.c_str());
    std::fflush(stdout);
  }
  r.peakMemoryKb = peakMemoryKb();
  std::printf(
      "bot: %d game%s: %d won, %d lost, %d stalled; %d days played; largest live-object count %zu; peak "
      "memory "
      "%ld MB; %d warning%s\n",
      options.games, options.games == 1 ? "" : "s", r.won, r.lost, r.stalled, r.daysPlayed, r.maxObjects,
      r.peakMemoryKb / 1024, r.warnings, r.warnings == 1 ? "" : "s");
  if (!tmpDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tmpDir, ec);
  }
  if (out) *out = r;
  return r.stalled == 0 && r.warnings == 0 ? 0 : 1;
}

}  // namespace vetla
