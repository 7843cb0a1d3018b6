// The house's frame by subsystem: a simulated minute of a day in the house (40 s of her patrol,
// then 20 s from the moment she sees the player down the hall: chase, capture, the day's end),
// headless at 60 fps, with the median cost per frame of each part and their sum (goal: the sum
// at most 0.05 ms on two pinned cores). Then how that cost grows with noise markers, traps,
// agents and idle behaviours. Run pinned: `taskset -c 0,1 build/bench/house_frame`.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyAIVetla.h"
#include "engine/core/engine.h"
#include "platform/behaviour.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "support/frame_parts.h"
#include "support/house_bench_support.h"

using namespace vetla;

// An extra walker for the growth series: nav point to nav point, as she patrols.
class wWanderer : public Behaviour {
 public:
  NavMeshAgent* agent = nullptr;
  std::vector<Vec3>* points = nullptr;
  size_t next = 0;
  void update() override {
    if (!agent->hasDestination() || (agent->remainingDistance() < 0.5f && agent->velocity() == Vec3{})) {
      agent->setDestination((*points)[next % points->size()]);
      next += 5;
    }
  }
  static void reflect(Fields<wWanderer>&) {}
};
VETLA_REGISTER(wWanderer);

// An idle behaviour: what a frame pays for a script that has nothing to do.
class wIdle : public Behaviour {
 public:
  void update() override {}
  void fixedUpdate() override {}
  static void reflect(Fields<wIdle>&) {}
};
VETLA_REGISTER(wIdle);

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPatrolFrames = 40 * 60, kChaseFrames = 20 * 60;

struct Extras {
  const char* label = "the house";
  int markers = 0, traps = 0, agents = 1, idle = 0;
};

struct Result {
  bench::FramePartSeries parts;
  std::vector<double> wall;  // ms per frame, measured around the frame
  long allocations = 0;
  bool chased = false, opened = false;
  int trapsAwake = 0;          // at the end of the minute
  long trapsAwakeSeconds = 0;  // awake traps counted once a second
  double part(int k) const { return parts.median(k); }
};

double mean(const std::vector<double>& v) {
  double t = 0;
  for (double x : v) t += x;
  return v.empty() ? 0 : t / static_cast<double>(v.size());
}

void teleport(GameObject* o, Vec3 at, float yaw) {
  if (!o) return;
  o->transform().setPosition(at);
  o->transform().setRotation(Quat::euler(0, yaw, 0));
}

Result runMinute(const Extras& x) {
  Result r;
  std::unique_ptr<Engine> e = bench::loadHouse("/tmp/vetla-house-frame-data");
  World& w = e->world();
  GameObject* her = w.findPath("Rigs/VetlaParent");
  GameObject* player = w.findPath("Rigs/Player");
  EnemyAIVetla* ai = her ? her->getComponent<EnemyAIVetla>() : nullptr;
  // The day opens: the player gets up and she is let loose.
  for (int f = 0; f < 30 * 60 && !(ai && ai->enabled()); ++f) e->frame(kFrame);
  r.opened = ai && ai->enabled();

  std::vector<Vec3> navPoints;
  if (GameObject* nav = w.firstNamed("NavPoints"))
    for (GameObject* c : nav->children()) navPoints.push_back(c->transform().position());
  if (navPoints.empty()) navPoints.push_back({0, 0, 0});
  // Around the nav points, a ring of places a little way off their spot.
  auto spot = [&](int i) {
    const Vec3 base = navPoints[static_cast<size_t>(i) % navPoints.size()];
    const float a = static_cast<float>(i) * 2.399f;  // golden angle: no two land together
    const float d = 1.0f + 0.3f * static_cast<float>(i / static_cast<int>(navPoints.size()));
    return base + Vec3{d * std::cos(a), 0.05f, d * std::sin(a)};
  };
  // Markers as the noise protocol leaves a replaced one (renamed, inert): they are looked
  // through by name and tag but send her nowhere, so she does the same work in every run.
  Prefab marker = loadPrefab("TempNavObjects"), trap = loadPrefab("bearTrap");
  for (int i = 0; i < x.markers; ++i)
    if (GameObject* m = instantiate(marker, spot(i), Quat::identity()))
      m->setName("TempNavObjects(Clone)Old");
  std::vector<Rigidbody*> traps;
  for (int i = 0; i < x.traps; ++i)
    if (GameObject* t = instantiate(trap, spot(i + 7), Quat::identity()))
      traps.push_back(t->getComponent<Rigidbody>());
  for (int i = 1; i < x.agents; ++i) {
    GameObject* a = createObject("ExtraAgent");
    a->transform().setPosition(navPoints[static_cast<size_t>(i * 3) % navPoints.size()]);
    auto* agent = a->addComponent<NavMeshAgent>();
    agent->speed = 1.2f;
    agent->radius = 0.4f;
    auto* wander = a->addComponent<wWanderer>();
    wander->agent = agent;
    wander->points = &navPoints;
    wander->next = static_cast<size_t>(i);
  }
  for (int i = 0; i < x.idle; ++i) createObject("Idle")->addComponent<wIdle>();

  // Her patrol, the player well out of her way (as the patrol scenario places him).
  teleport(player, {12, 1.4f, -6}, 0);
  for (int f = 0; f < 60; ++f) e->frame(kFrame);  // the extras settle, the markers' traps land

  FrameProfile prof;
  e->setProfile(&prof);
  const long allocBefore = bench::allocations();
  for (int f = 0; f < kPatrolFrames + kChaseFrames; ++f) {
    if (f == kPatrolFrames) {
      // She sees him down the ground hall and gives chase.
      teleport(her, {0, 0, -6}, 0);
      teleport(player, {0, 1.4f, 6}, 180);
    }
    prof.clear();
    auto t0 = std::chrono::steady_clock::now();
    e->frame(kFrame);
    r.wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    r.parts.add(prof);
    if (f % 60 == 0)
      for (Rigidbody* t : traps) r.trapsAwakeSeconds += t && !t->isSleeping();
    if (ai && ai->vetlaIsFollow) r.chased = true;
  }
  r.allocations = bench::allocations() - allocBefore;
  for (Rigidbody* t : traps) r.trapsAwake += t && !t->isSleeping();
  e->setProfile(nullptr);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // --no-growth: the house alone; --markers N, --traps N, --agents N, --idle N: one extra set-up.
  bool growth = true;
  Extras base;
  for (int i = 1; i < argc; ++i) {
    auto count = [&](int& into) {
      if (i + 1 < argc) into = std::atoi(argv[++i]);
      growth = false;
    };
    if (std::strcmp(argv[i], "--no-growth") == 0)
      growth = false;
    else if (std::strcmp(argv[i], "--markers") == 0)
      count(base.markers);
    else if (std::strcmp(argv[i], "--traps") == 0)
      count(base.traps);
    else if (std::strcmp(argv[i], "--agents") == 0)
      count(base.agents);
    else if (std::strcmp(argv[i], "--idle") == 0)
      count(base.idle);
    else {
      std::fprintf(stderr,
                   "usage: house_frame [--no-growth] [--markers N] [--traps N] [--agents N] [--idle N]\n");
      return 2;
    }
  }
  Result r = runMinute(base);
  std::printf("house frame, a simulated minute (%s, %s): median ms per frame by part\n",
              r.opened ? "day opened" : "DAY DID NOT OPEN", r.chased ? "she chased him" : "NO CHASE");
  for (int k = 0; k < bench::kFrameParts; ++k)
    std::printf("  %-16s %.4f (mean %.4f)\n", bench::kFramePartNames[k], r.parts.median(k), r.parts.mean(k));
  std::printf("  %-16s %.4f\n", "sum of medians", r.parts.sumOfMedians());
  std::printf(
      "  whole frame: median %.4f ms, mean %.4f ms (%.0f times real time); %ld heap allocations in %zu "
      "frames\n",
      bench::median(r.wall), mean(r.wall), (1000.0 / 60) / mean(r.wall), r.allocations, r.wall.size());
  if (base.traps)
    std::printf("  traps awake: %.1f of %d on average, %d at the end\n",
                static_cast<double>(r.trapsAwakeSeconds) / ((kPatrolFrames + kChaseFrames) / 60), base.traps,
                r.trapsAwake);
  if (!growth) return 0;

  auto series = [](const char* title, std::vector<Extras> rows) {
    std::printf("\n%s\n  %-24s %9s %9s %9s %9s %9s %9s %9s\n", title, "", "frame", "behav.", "physics",
                "triggers", "rays", "nav", "anim");
    for (const Extras& x : rows) {
      Result g = runMinute(x);
      std::printf("  %-24s %9.4f %9.4f %9.4f %9.4f %9.4f %9.4f %9.4f\n", x.label, bench::median(g.wall),
                  g.part(bench::kBehaviours), g.part(bench::kPhysicsStep), g.part(bench::kTriggers),
                  g.part(bench::kRays), g.part(bench::kNavigation), g.part(bench::kAnimation));
    }
  };
  std::printf("\nhow the frame grows (median ms per frame)\n");
  series("noise markers",
         {{"1 marker", 1, 0, 1, 0}, {"10 markers", 10, 0, 1, 0}, {"100 markers", 100, 0, 1, 0}});
  series("bear traps", {{"1 trap", 0, 1, 1, 0}, {"10 traps", 0, 10, 1, 0}, {"100 traps", 0, 100, 1, 0}});
  series("agents", {{"1 agent (her)", 0, 0, 1, 0}, {"2 agents", 0, 0, 2, 0}, {"8 agents", 0, 0, 8, 0}});
  series("idle behaviours", {{"none extra", 0, 0, 1, 0}, {"2,000 extra", 0, 0, 1, 2000}});
  return 0;
}
