/*
 * Builds the generated world in a headless engine, runs it for a set number of frames and formats
 * the measurements as text. The behaviours here are the load: a walking capsule, an agent, small
 * scripts and trigger volumes, each keeping its own counters or adding to the shared ray counts.
 * run wires them by raw pointers to its locals, bakes the navigation mesh once the boxes stand,
 * times each frame, and gathers the counters before the engine goes. report and profileReport only
 * read the result.
 */
#include "support/workload_w_run.h"

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/navigation/nav_world.h"
#include "platform/behaviour.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/time.h"

namespace vetla {

namespace {
using workload::kLoop;

constexpr float kWalkSpeed = 5.0f;
constexpr float kCornerReach = 0.25f;
constexpr float kGravity = 9.81f;
constexpr float kEyeAboveFeet = 0.1f + 2.3f;
constexpr float kRayLift = 0.1f;  // rays start this far above the feet, clear of the floor
}  // namespace

// The player: walks the loop by move-and-slide with gravity, skipping a corner it cannot reach.
class wPlayer : public Behaviour {
 public:
  CharacterController* body = nullptr;
  workload::RayCounts* rays = nullptr;
  int target = 1;  // it starts on corner 0
  int reached = 0, skipped = 0;
  float slowFor = 0, fallSpeed = 0;
  Vec3 facing{1, 0, 0};

  // One physics step: pick the corner, move towards it, then judge from the velocity the move
  // really gave whether the capsule is stuck. The ray comes last, so it starts from the new
  // position.
  void fixedUpdate() override {
    const float dt = Time::deltaTime();
    Vec3 feet = transform().position();
    Vec3 to{static_cast<float>(kLoop[target].x) - feet.x, 0, static_cast<float>(kLoop[target].z) - feet.z};
    if (to.length() <= kCornerReach) {
      ++reached;
      advance();
      // The direction must be worked out again for the new corner, or this step would still head
      // for the one just reached.
      to = {static_cast<float>(kLoop[target].x) - feet.x, 0, static_cast<float>(kLoop[target].z) - feet.z};
    }
    const float left = to.length();
    // Keeps the old facing when there is no distance left, which avoids a division by zero and
    // leaves the eye rays a valid direction.
    if (left > 1e-6f) facing = to / left;
    // On the ground the speed is held at 1 instead of growing, so a later drop starts slowly. In
    // the air it gains 9.81 per second.
    fallSpeed = body->isGrounded() ? 1.0f : fallSpeed + kGravity * dt;  // pressed to the floor
    // Capped at the distance left so it can't overshoot the corner: a 0.02 s step covers at most
    // 0.1.
    Vec3 move = facing * std::min(kWalkSpeed * dt, left);
    move.y = -fallSpeed * dt;
    body->move(move);
    Vec3 v = body->velocity();
    // Held up (a fallen box, a corner it slides along) for a second: on to the next corner.
    if (std::sqrt(v.x * v.x + v.z * v.z) < 0.25f * kWalkSpeed && left > kCornerReach) {
      // Only an unbroken second below 1.25 units per second counts, since one faster step sets the
      // timer back to 0.
      slowFor += dt;
      if (slowFor >= 1.0f) {
        ++skipped;
        advance();
      }
    } else {
      slowFor = 0;
    }
    RaycastHit hit;
    if (Physics::raycast(transform().position() + Vec3{0, kRayLift, 0}, Vec3::down(), hit, 5))
      ++rays->playerDown;
  }

  void update() override {
    Vec3 eye = transform().position() + Vec3{0, kEyeAboveFeet, 0};
    RaycastHit hit;
    // Three separate casts along the same line, each counted by itself: a wall 4.5 ahead adds 2,
    // one 3 ahead adds 3.
    const float lengths[3] = {5, 4, 5};
    for (float len : lengths)
      if (Physics::raycast(eye, facing, hit, len)) ++rays->playerEye;
  }

  static void reflect(Fields<wPlayer>&) {}

 private:
  void advance() {
    target = (target + 1) % 4;
    slowFor = 0;
  }
};
VETLA_REGISTER(wPlayer);

// The enemy: an agent walking to patrol points drawn from the workload's generator.
class wEnemy : public Behaviour {
 public:
  NavMeshAgent* agent = nullptr;
  Transform* player = nullptr;
  workload::Lcg* rng = nullptr;
  const std::vector<workload::XZ>* patrol = nullptr;
  workload::RayCounts* rays = nullptr;
  int target = 0, reached = 0, pathRequests = 0;
  float sinceDraw = 0, sincePath = 0;
  Navigation::NavPath path;

  // Uses agent, rng and patrol through draw, so all three must be set before the engine starts
  // this behaviour. The reserve gives the reused path room up front, so that it need not grow
  // during timed frames.
  void start() override {
    path.corners.reserve(256);
    draw();
  }

  // Walks from patrol point to patrol point, asks for a path twice a second and casts one sight
  // line per frame. The agent is steered by setDestination alone; the path computed here is extra
  // load and its result is not read.
  void update() override {
    const float dt = Time::deltaTime();
    Vec3 pos = transform().position();
    Vec3 goal = goalPoint();
    float dx = goal.x - pos.x, dz = goal.z - pos.z;
    sinceDraw += dt;
    // Height is ignored in the arrival test. Reaching a point counts it, while the draw after 20
    // seconds just gives up on a point without counting it.
    if (std::sqrt(dx * dx + dz * dz) <= 1.0f) {
      ++reached;
      draw();
    } else if (sinceDraw >= 20.0f) {
      draw();
    }
    sincePath += dt;
    if (sincePath >= 0.5f) {
      // Subtracts the interval instead of zeroing the timer, so the remainder carries over and the
      // average rate stays at two per second whatever the frame length.
      sincePath -= 0.5f;
      ++pathRequests;
      // Asks for the goal again, because the draw above may have changed it since goal was read.
      Navigation::calculatePath(pos, goalPoint(), path);
    }
    Vec3 eye = pos + Vec3{0, 2.3f, 0};
    Vec3 theirs = player->position() + Vec3{0, kEyeAboveFeet, 0};
    if (Physics::linecast(eye, theirs)) ++rays->sightBlocked;
  }

  void fixedUpdate() override {
    Vec3 pos = transform().position();
    RaycastHit hit;
    if (Physics::raycast(pos + Vec3{0, 1.5f, 0}, transform().forward(), hit, 3)) ++rays->enemyForward;
    if (Physics::raycast(pos + Vec3{0, kRayLift, 0}, Vec3::down(), hit, 5)) ++rays->enemyDown;
  }

  static void reflect(Fields<wEnemy>&) {}

 private:
  Vec3 goalPoint() const {
    const workload::XZ& p = (*patrol)[static_cast<size_t>(target)];
    return {static_cast<float>(p.x), 0, static_cast<float>(p.z)};
  }
  void draw() {
    // next() stays below 1, so this gives 0..15: 0.5 picks point 8. The 16 must match
    // kPatrolPoints. The same point can come up twice running, and each draw moves the layout's
    // generator on.
    target = static_cast<int>(std::floor(rng->next() * 16));
    sinceDraw = 0;
    agent->setDestination(goalPoint());
  }
};
VETLA_REGISTER(wEnemy);

// Script load: a timer and ten numbers compared against it, per frame or per physics step.
template <bool kStep>
class wScriptBase : public Behaviour {
 public:
  float timer = 0;
  float marks[10] = {};
  long below = 0;
  // With marks 0, 1.1, 2.2 and up, a timer at 2.0 adds 2 to below. The running total gives the
  // loop a result that ends up in the report.
  void tick() {
    timer += Time::deltaTime();
    for (float m : marks) below += m < timer;
  }
};
class wFrameScript : public wScriptBase<false> {
 public:
  void update() override { tick(); }
  static void reflect(Fields<wFrameScript>&) {}
};
VETLA_REGISTER(wFrameScript);
class wStepScript : public wScriptBase<true> {
 public:
  void fixedUpdate() override { tick(); }
  static void reflect(Fields<wStepScript>&) {}
};
VETLA_REGISTER(wStepScript);

// A volume counting the bodies (falling boxes, the capsule) that come and go.
class wVolume : public Behaviour {
 public:
  long enters = 0, exits = 0;
  void onTriggerEnter(Collider& other) override { enters += isBody(other); }
  void onTriggerExit(Collider& other) override { exits += isBody(other); }
  static void reflect(Fields<wVolume>&) {}

 private:
  // Static boxes have neither a rigid body nor a character shape, so a volume that overlaps one
  // doesn't count it.
  static bool isBody(const Collider& c) {
    return c.attachedRigidbody() || c.shape() == ColliderShape::Character;
  }
};
VETLA_REGISTER(wVolume);

namespace workload {

namespace {

Vec3 v3(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Takes the centre and the full size, not half extents, and hands back the collider so the caller
// can turn it into a trigger, add a body or tilt it. nav marks the box as static for navigation.
BoxCollider* box(vetla::World& w, const char* name, Vec3 centre, Vec3 size, bool nav) {
  GameObject* o = w.create(name, nullptr);
  o->transform().setPosition(centre);
  auto* c = o->addComponent<BoxCollider>();
  c->size = size;
  c->navStatic = nav;
  return c;
}

// Averages the two middle values of an even count, so {1, 2, 3, 4} gives 2.5; bench::median, used
// for the subsystem parts, gives 3.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double mean(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

// Behaviours hold pointers into gen and out, so both are declared outside the block that owns the
// engine and outlive it. allocations may be null, in which case no heap count is taken.
RunResult run(const RunOptions& options, long (*allocations)()) {
  RunResult out;
  Layout gen = generate();
  // Taken before the world runs, because the enemy goes on drawing from the same generator.
  out.digest = digest(gen);
  out.placedGround = gen.placedGround;
  out.placedUpper = gen.placedUpper;

  char tmpl[] = "/tmp/vetla-workload-w-XXXXXX";
  // mkdtemp fills in the X's of tmpl in place. If it fails the run uses /tmp itself, which the
  // clean-up at the end must then leave alone.
  const char* made = mkdtemp(tmpl);
  const std::string dir = made ? made : "/tmp";
  {
    // The engine lives only in this block, so it is destroyed before its folder is removed.
    EngineOptions eo;
    eo.contentDir = dir;
    eo.dataDir = dir;
    eo.echoLog = false;
    eo.seeded = true;
    eo.headless = true;
    Engine engine(eo);
    vetla::World& w = engine.world();
    auto t0 = Clock::now();

    GameObject* settingsObject = w.create("NavMeshSettings", nullptr);
    auto* ns = settingsObject->addComponent<NavMeshSettings>();
    ns->agentRadius = 0.6f;
    ns->agentHeight = 2.5f;
    ns->agentMaxClimb = 0.4f;
    ns->cellSize = 0.3f;
    ns->useCache = false;  // baked at run time, every run

    // Centred half a thickness below the floor level, which puts the top faces at 0 here and 5 for
    // the upper storey. Only the ground and the stairs, with the ground boxes below, are marked
    // for navigation.
    box(w, "Ground", {0, -0.1f, 0}, {40, 0.2f, 40}, true);
    box(w, "Upper", {0, 4.9f, 10}, {40, 0.2f, 20}, false);
    {
      // The stairs: a slab whose top runs from (0, 0, -2) up to (0, 5, 8), 3 wide.
      const Vec3 foot{0, 0, -2}, head{0, 5, 8};
      const Vec3 along = (head - foot).normalized();
      const Quat tilt = Quat::lookRotation(along, Vec3::up());
      const float thick = 0.2f;
      // The centre is moved down the slab's own normal by half its thickness, so that the top
      // face, not the middle, runs through foot and head. Its length is sqrt(10 * 10 + 5 * 5),
      // about 11.18, along the local z axis that lookRotation points up the slope.
      BoxCollider* ramp = box(w, "Stairs", (foot + head) * 0.5f - (tilt * Vec3::up()) * (thick / 2),
                              {3, thick, (head - foot).length()}, true);
      ramp->transform().setRotation(tilt);
    }
    for (const StaticBox& b : gen.boxes)
      box(w, b.upper ? "UpperBox" : "GroundBox", v3(b.cx, b.cy, b.cz), v3(b.sx, b.sy, b.sz), !b.upper);
    for (const Point3& p : gen.dynamic) {
      BoxCollider* c = box(w, "Falling", v3(p.x, p.y, p.z), {0.5f, 0.5f, 0.5f}, false);
      c->gameObject().addComponent<Rigidbody>()->mass = 1;
    }
    std::vector<wVolume*> volumes;
    for (const Point3& p : gen.triggers) {
      BoxCollider* c = box(w, "Volume", v3(p.x, p.y, p.z), {2, 2, 2}, false);
      c->isTrigger = true;
      volumes.push_back(c->gameObject().addComponent<wVolume>());
    }

    GameObject* playerObject = w.create("Player", nullptr);
    playerObject->setLayer(kIgnoreRaycastLayer);  // its own rays pass through it
    playerObject->transform().setPosition(v3(kLoop[0].x, 0, kLoop[0].z));
    auto* cc = playerObject->addComponent<CharacterController>();
    cc->radius = 0.5f;
    cc->height = 2.76f;
    // Half the height, which puts the capsule's bottom at the object's origin; the feet positions
    // in wPlayer rely on that.
    cc->center = {0, 1.38f, 0};  // the object stands at the feet
    auto* player = playerObject->addComponent<wPlayer>();
    player->body = cc;
    player->rays = &out.rays;

    GameObject* enemyObject = w.create("Enemy", nullptr);
    enemyObject->setLayer(kIgnoreRaycastLayer);
    enemyObject->transform().setPosition(v3(gen.patrol[0].x, 0, gen.patrol[0].z));
    auto* agent = enemyObject->addComponent<NavMeshAgent>();
    agent->radius = 0.6f;
    agent->height = 2.5f;
    agent->speed = 1.2f;
    auto* enemy = enemyObject->addComponent<wEnemy>();
    enemy->agent = agent;
    enemy->player = &playerObject->transform();
    enemy->rng = &gen.rng;
    enemy->patrol = &gen.patrol;
    enemy->rays = &out.rays;

    std::vector<wFrameScript*> frameScripts;
    std::vector<wStepScript*> stepScripts;
    for (int i = 0; i < 256; ++i) {
      GameObject* o = w.create("Script", nullptr);
      auto setMarks = [i](float* m) {
        // Marks run from 0 to 105.6 and wrap within a script: number 9 gets 90 to 96 and then 0, 1
        // and 2, each times 1.1.
        for (int k = 0; k < 10; ++k) m[k] = static_cast<float>((i * 10 + k) % 97) * 1.1f;
      };
      // 236 scripts tick per frame and the other 20 per physics step.
      if (i < 236) {
        auto* s = o->addComponent<wFrameScript>();
        setMarks(s->marks);
        frameScripts.push_back(s);
      } else {
        auto* s = o->addComponent<wStepScript>();
        setMarks(s->marks);
        stepScripts.push_back(s);
      }
    }

    auto* nav = static_cast<NavigationWorld*>(engine.service("navigation"));
    // Without a cache folder the mesh is built here each time, so the build time is a real one.
    // The rebuild has to follow the creation of the boxes it is made from.
    nav->cacheDir.clear();
    nav->rebuild();
    out.meshBuildMs = nav->lastBuildMilliseconds();
    out.meshBuilt = nav->lastBuildKind() == 1 && nav->hasMesh();
    out.setupMs = msSince(t0);

    // Space for all frames is set aside now, so that recording a result doesn't add to the heap
    // count.
    out.frameMs.reserve(static_cast<size_t>(options.frames));
    out.stepped.reserve(static_cast<size_t>(options.frames));
    long allocBefore = 0;
    FrameProfile prof;
    if (options.profile) {
      engine.setProfile(&prof);
      for (auto& p : out.parts.part) p.reserve(static_cast<size_t>(options.frames));
    }
    const auto runStart = Clock::now();
    for (int f = 1; f <= options.frames; ++f) {
      // Frames are numbered from 1. The counter is read just before the first measured frame,
      // which leaves the warm-up out.
      if (f == options.firstMeasured && allocations) allocBefore = allocations();
      // Cleared each frame, outside the timed stretch, so the series gets single frames and not a
      // running sum.
      prof.clear();
      auto a = Clock::now();
      engine.frame(1.0f / 60);
      out.frameMs.push_back(msSince(a));
      if (options.profile && f >= options.firstMeasured) out.parts.add(prof);
      // Pushed once per frame like frameMs, so the same index means the same frame in both; report
      // depends on it.
      out.stepped.push_back(engine.clock().stepsLastFrame > 0);
    }
    out.wallMs = msSince(runStart);
    // prof is declared after the engine and so dies before it; the engine must not keep its
    // address.
    engine.setProfile(nullptr);
    if (allocations && options.frames >= options.firstMeasured)
      out.allocationsAfterWarmUp = allocations() - allocBefore;

    // The counters belong to components, so they are copied out while the engine still exists.
    for (wVolume* v : volumes) {
      out.triggerEnters += v->enters;
      out.triggerExits += v->exits;
    }
    Vec3 p = playerObject->transform().position();
    out.playerX = p.x;
    out.playerY = p.y;
    out.playerZ = p.z;
    out.cornersReached = player->reached;
    out.cornersSkipped = player->skipped;
    out.patrolPointsReached = enemy->reached;
    out.pathRequests = enemy->pathRequests;
    for (auto* s : frameScripts) out.scriptBelow += s->below;
    for (auto* s : stepScripts) out.scriptBelow += s->below;
  }
  std::error_code ec;
  if (dir != "/tmp") std::filesystem::remove_all(dir, ec);
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // The peak of the whole process, in kilobytes on Linux, so anything that ran earlier in the same
  // program is included.
  out.peakResidentKb = u.ru_maxrss;
  return out;
}

std::string report(const RunResult& r, const RunOptions& o) {
  std::vector<double> all, withStep, without;
  // Turns the frame number into an index: 121 starts at 120. Values below 1 start at 0. Warm-up
  // frames are left out of the medians and means but stay in the whole-run figures.
  for (size_t i = static_cast<size_t>(std::max(o.firstMeasured - 1, 0)); i < r.frameMs.size(); ++i) {
    all.push_back(r.frameMs[i]);
    (r.stepped[i] ? withStep : without).push_back(r.frameMs[i]);
  }
  char buf[4096];
  std::snprintf(
      buf, sizeof buf,
      "%s\n"
      "placed boxes: ground %d, upper %d\n"
      "mesh build: %.1f ms (%s); world built in %.1f ms\n"
      "frames %d..%zu: median %.4f ms, mean %.4f ms\n"
      "  with a physics step (%zu): median %.4f ms, mean %.4f ms\n"
      "  without (%zu): median %.4f ms, mean %.4f ms\n"
      "whole run: %zu frames in %.1f ms\n"
      "peak resident memory: %.1f MB\n"
      "heap allocations in the timed frames: %ld\n"
      "trigger enters %ld, exits %ld\n"
      "ray hits %ld: player down %ld, player eye %ld, enemy forward %ld, enemy down %ld, sight blocked %ld\n"
      "player final position (%.3f, %.3f, %.3f), corners reached %d (skipped %d)\n"
      "enemy patrol points reached %d, paths asked %d\n"
      "script counts %ld\n",
      r.digest.c_str(), r.placedGround, r.placedUpper, r.meshBuildMs, r.meshBuilt ? "built" : "NOT BUILT",
      r.setupMs, o.firstMeasured, r.frameMs.size(), median(all), mean(all), withStep.size(), median(withStep),
      mean(withStep), without.size(), median(without), mean(without), r.frameMs.size(), r.wallMs,
      static_cast<double>(r.peakResidentKb) / 1024.0, r.allocationsAfterWarmUp, r.triggerEnters,
      r.triggerExits, r.rays.total(), r.rays.playerDown, r.rays.playerEye, r.rays.enemyForward,
      r.rays.enemyDown, r.rays.sightBlocked, r.playerX, r.playerY, r.playerZ, r.cornersReached,
      r.cornersSkipped, r.patrolPointsReached, r.pathRequests, r.scriptBelow);
  return buf;
}

// Gives an empty string for a run without a profile. Testing the first part is enough, since add
// fills them all together. The sum printed is that of the medians, which need not equal the median
// frame.
std::string profileReport(const RunResult& r) {
  char buf[128];
  std::string text;
  if (!r.parts.part[0].empty()) {
    text += "by subsystem, median ms per frame (profiled run):";
    for (int k = 0; k < bench::kFrameParts; ++k) {
      std::snprintf(buf, sizeof buf, " %s %.4f,", bench::kFramePartNames[k], r.parts.median(k));
      text += buf;
    }
    std::snprintf(buf, sizeof buf, " sum %.4f\n", r.parts.sumOfMedians());
    text += buf;
  }
  return text;
}

}  // namespace workload
}  // namespace vetla
