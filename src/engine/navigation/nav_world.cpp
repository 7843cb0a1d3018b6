/*
 * Keeps a walkable mesh for the loaded scene and moves agents over it. build() turns gathered
 * geometry into tile cache layers, read from a file or freshly made, and makes the Detour mesh,
 * query and crowd from them; destroyMesh() frees all of these together. A physics step first cuts
 * obstacles, then copies component changes into the crowd, advances it, and writes positions and
 * state back to the components. Agent and obstacle slots outlive the mesh: they stay registered
 * across rebuilds and are put on the next one. The components and the Navigation functions reach
 * the world through NavigationWorld::current(), which may be null.
 */
#include "engine/navigation/nav_world.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/settings_store.h"
#include "engine/navigation/nav_internal.h"
#include "platform/log.h"

namespace vetla {

namespace {
// Both are set and cleared together: the world is only valid for the engine stored beside it.
Engine* gCachedEngine = nullptr;
NavigationWorld* gCachedWorld = nullptr;

// Registration is a side effect of this initialiser; the bool itself is not read. The name has to
// match the one current() looks up, because the result is cast without a check.
[[maybe_unused]] const bool gRegistered = registerServiceMaker(
    150, "navigation",
    [](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<NavigationWorld>(e); });

// When the crowd is full, addAgent gives -1; the slot then keeps idx -1 and syncAgent tries again
// at the next step.
constexpr int kMaxAgents = 32;
constexpr int kMaxObstacles = 256;
// Half sizes of the search box: a point may be up to 2 units off sideways and 4 up or down and
// still be placed on the mesh.
const Vec3 kPlaceExtents{2, 4, 2};

// Changes whenever the object's world pose may have (never 0, the value of an unseen slot).
uint64_t signature(const GameObject& o) { return (uint64_t{o.transform().worldVersion()} << 1) | 1; }

Vec3 fromDt(const float* v) { return {v[0], v[1], v[2]}; }

bool activeIn(const Component* c) { return c->alive() && c->gameObject().activeInHierarchy(); }
}  // namespace

NavigationWorld::NavigationWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  gCachedEngine = &engine;
  gCachedWorld = this;
  const std::string& data = engine.options().dataDir;
  cacheDir = (data.empty() ? defaultDataDir() : data) + "/navcache";
}

// The slot lists are emptied before destroyMesh(), which writes to every slot still listed and
// would otherwise touch deleted ones.
NavigationWorld::~NavigationWorld() {
  for (AgentSlot* s : impl_->agents) delete s;
  for (ObstacleSlot* s : impl_->obstacles) delete s;
  impl_->agents.clear();
  impl_->obstacles.clear();
  impl_->destroyMesh();
  if (gCachedWorld == this) {
    gCachedWorld = nullptr;
    gCachedEngine = nullptr;
  }
}

// Looks the service up by name only when the current engine is not the cached one; the constructor
// fills the cache itself and the destructor empties it.
NavigationWorld* NavigationWorld::current() {
  Engine* e = Engine::current();
  if (!e) return nullptr;
  if (e != gCachedEngine) {
    gCachedEngine = e;
    gCachedWorld = static_cast<NavigationWorld*>(e->service("navigation"));
  }
  return gCachedWorld;
}

void NavigationWorld::Impl::destroyMesh() {
  // These handles belong to the crowd and tile cache about to be freed. With them reset, the next
  // step or build adds the agents and obstacles afresh instead of using a stale index.
  for (AgentSlot* s : agents) s->idx = -1;
  for (ObstacleSlot* s : obstacles) s->ref = 0;
  // The crowd and query hold pointers to the mesh, so they go before it. Detour's free functions
  // accept null, which lets this also clean up after a build that failed halfway.
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeTileCache(tiles);
  dtFreeNavMesh(mesh);
  crowd = nullptr;
  query = nullptr;
  tiles = nullptr;
  mesh = nullptr;
  buildKind = 0;
}

void NavigationWorld::sceneLoaded() { rebuild(); }

void NavigationWorld::sceneUnloaded() { impl_->destroyMesh(); }

void NavigationWorld::rebuild() {
  auto t0 = std::chrono::steady_clock::now();
  impl_->build(cacheDir);
  impl_->buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

bool NavigationWorld::hasMesh() const { return impl_->mesh != nullptr; }
int NavigationWorld::lastBuildKind() const { return impl_->buildKind; }
double NavigationWorld::lastBuildMilliseconds() const { return impl_->buildMs; }

namespace {
// Smallest power of two not below v, so 400 gives 512; ilog2 then turns that into its bit count,
// 9.
int nextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
int ilog2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}
}  // namespace

// Replaces whatever mesh there was. If there is nothing to build from, or Detour refuses, no mesh
// remains and buildKind stays 0.
void NavigationWorld::Impl::build(const std::string& cacheFolder) {
  destroyMesh();
  NavConfig settings;
  // The first live object with a settings component decides; with none, the NavConfig defaults
  // apply.
  for (GameObject* o : engine.world().objects())
    if (auto* s = o->getComponent<NavMeshSettings>(); s && !o->destroyed()) {
      settings.agentRadius = s->agentRadius;
      settings.agentHeight = s->agentHeight;
      settings.agentMaxClimb = s->agentMaxClimb;
      settings.agentMaxSlope = s->agentMaxSlope;
      settings.cellSize = s->cellSize;
      settings.cellHeight = s->cellHeight;
      settings.tileSize = s->tileSize;
      settings.includeAllStatic = s->includeAllStatic;
      settings.useCache = s->useCache;
      break;
    }
  agentRadius = settings.agentRadius;
  NavGeometry geometry;
  gatherNavGeometry(engine.world(), settings.includeAllStatic, geometry);
  NavBuildParams params;
  if (!computeBuildParams(geometry, settings, params)) return;

  NavLayers layers;
  // The key covers geometry and settings, so a change to either normally leads to another file
  // name and the old file is not picked up.
  uint64_t key = geometryKey(geometry, settings);
  char name[40];
  std::snprintf(name, sizeof name, "/%016llx.nav", static_cast<unsigned long long>(key));
  std::string file = cacheFolder.empty() ? std::string() : cacheFolder + name;
  bool useCache = settings.useCache && !file.empty();
  // 2 means the layers were read from the cache file, 1 that they were built now. A file that
  // cannot be loaded falls through to a build and is then written again.
  int kind = 2;
  if (!useCache || !loadLayers(file, key, layers)) {
    buildLayers(geometry, params, compressor, layers);
    if (useCache) saveLayers(file, key, layers);
    kind = 1;
  }

  const NavConfig& s = params.settings;
  // Bounds for values that come from a component: the cell size is a divisor and a multiplier for
  // everything below, so it must stay above zero.
  int ts = std::clamp(s.tileSize, 8, 250);
  float cs = std::max(s.cellSize, 0.01f);
  // Room for twice the average number of layers per tile, and at least four. 350 layers on 100
  // tiles give 3 by whole division, so 6; 250 give 2, so 4.
  int maxLayers =
      std::max(4, static_cast<int>(layers.data.size() / std::max(1, params.tilesX * params.tilesZ)) * 2);
  dtTileCacheParams tcp{};
  for (int i = 0; i < 3; ++i) tcp.orig[i] = params.bmin[i];
  tcp.cs = cs;
  tcp.ch = std::max(s.cellHeight, 0.01f);
  tcp.width = ts;
  tcp.height = ts;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = 1.3f;
  tcp.maxTiles = params.tilesX * params.tilesZ * maxLayers;
  tcp.maxObstacles = kMaxObstacles;

  // Tile and polygon numbers share 22 bits, since Detour's 32-bit references need at least 10 left
  // for the salt. 100 tiles with 4 layers make 400, rounded up to 512: 9 tile bits, 13 polygon
  // bits, 8192 polygons per tile. At the cap of 14 tile bits, 256 polygons per tile remain.
  int tileBits = std::min(ilog2(nextPow2(params.tilesX * params.tilesZ * maxLayers)), 14);
  int polyBits = 22 - tileBits;
  dtNavMeshParams nmp{};
  for (int i = 0; i < 3; ++i) nmp.orig[i] = params.bmin[i];
  // Has to agree with the tile cache's width times cell size, or tiles would not meet at their
  // borders; 48 cells of 0.2 make 9.6 units.
  nmp.tileWidth = static_cast<float>(ts) * cs;
  nmp.tileHeight = static_cast<float>(ts) * cs;
  nmp.maxTiles = 1 << tileBits;
  nmp.maxPolys = 1 << polyBits;

  tiles = dtAllocTileCache();
  mesh = dtAllocNavMesh();
  query = dtAllocNavMeshQuery();
  crowd = dtAllocCrowd();
  // The tile cache keeps the pointers to alloc, compressor and flags. They are members of Impl, so
  // they live longer than the cache that uses them.
  bool ok = tiles && mesh && query && crowd &&
            dtStatusSucceed(tiles->init(&tcp, &alloc, &compressor, &flags)) &&
            dtStatusSucceed(mesh->init(&nmp));
  for (size_t i = 0; ok && i < layers.data.size(); ++i) {
    if (dtStatusSucceed(
            tiles->addTile(layers.data[i], layers.sizes[i], DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
      layers.data[i] = nullptr;  // the tile cache owns it now
  }
  // Frees only the blobs whose pointer was not nulled above, that is, those the cache refused or
  // was never offered. Handed-over blobs must stay nulled here or they would be freed twice.
  layers.clear();
  for (int tz = 0; ok && tz < params.tilesZ; ++tz)
    for (int tx = 0; tx < params.tilesX; ++tx) tiles->buildNavMeshTilesAt(tx, tz, mesh);
  ok = ok && dtStatusSucceed(query->init(mesh, 2048)) &&
       crowd->init(kMaxAgents, std::max(2.0f, s.agentRadius * 2), mesh);
  if (!ok) {
    logWarning("navigation: the walkable mesh could not be made");
    destroyMesh();
    return;
  }
  filter.setIncludeFlags(0xffff);
  filter.setExcludeFlags(0);
  buildKind = kind;
  for (AgentSlot* a : agents) a->sig = 0;  // placed on the new mesh at the next step
  // destroyMesh() cleared every ref, so obstacles that want carving are added again here even if
  // they have not moved since the last check.
  updateObstacles();
}

// The extents are half sizes of a box around p. On failure onMesh is left as it was, so callers
// must look at the result first.
bool NavigationWorld::Impl::nearest(Vec3 p, Vec3 extents, dtPolyRef& ref, Vec3& onMesh) const {
  if (!query) return false;
  float c[3] = {p.x, p.y, p.z}, e[3] = {extents.x, extents.y, extents.z}, out[3];
  ref = 0;
  // findNearestPoly also reports success when the box holds no polygon; a zero ref is the only
  // sign of that.
  if (dtStatusFailed(query->findNearestPoly(c, e, &filter, &ref, out)) || !ref) return false;
  onMesh = fromDt(out);
  return true;
}

// Carving: every obstacle whose switch is on (and whose object is shown) is in the tile cache.
bool NavigationWorld::Impl::updateObstacles() {
  if (!tiles) return false;
  bool changed = false;
  for (ObstacleSlot* s : obstacles) {
    NavMeshObstacle* o = s->obstacle;
    bool want = o->carving && activeIn(o);
    const uint64_t sig = want ? signature(o->gameObject()) : 0;
    const bool same =
        want == s->seenWant && sig == s->seenSig && o->center == s->seenCenter && o->size == s->seenSize;
    // An obstacle that wants carving but has no ref, for instance because adding it failed, is not
    // skipped and gets another try at each check.
    if (same && (!want || s->ref) && !s->settling) continue;
    // A swinging door would be re-cut every few steps; while it moves only a big change is cut,
    // and the step after it comes to rest its final pose is.
    s->settling = want && !same;
    s->seenWant = want;
    s->seenSig = sig;
    s->seenCenter = o->center;
    s->seenSize = o->size;
    // When carving is off these stay zero; the removal below then follows from want alone, not
    // from the distances.
    Vec3 center, half;
    float yaw = 0;
    if (want) {
      const Transform& t = o->transform();
      Vec3 k = t.lossyScale();
      center = t.position() + t.rotation() * scale(k, o->center);
      // Absolute values keep the box sizes positive under a mirrored scale.
      half = scale(Vec3{std::fabs(o->size.x), std::fabs(o->size.y), std::fabs(o->size.z)},
                   Vec3{std::fabs(k.x), std::fabs(k.y), std::fabs(k.z)}) *
             0.5f;
      // Only the turn about the vertical axis is handed on, so tilting an obstacle does not tilt
      // its cut.
      yaw = t.eulerAngles().y * kDeg2Rad;
    }
    // A door turning 10 degrees a step from 0 is cut again at 30, the first angle more than 25
    // away. If it stops at 50, that is only 20 from the last cut, but the next check finds it
    // unchanged, uses the 2 degree limit and cuts the final pose.
    const float nearBy = same ? 0.05f : 0.3f, turnedBy = same ? 2.0f : 25.0f;
    bool moved = s->ref && (distance(center, s->center) > nearBy || distance(half, s->half) > 0.01f ||
                            std::fabs(deltaAngle(yaw * kRad2Deg, s->yaw * kRad2Deg)) > turnedBy);
    if (s->ref && (!want || moved)) {
      tiles->removeObstacle(s->ref);
      s->ref = 0;
      changed = true;
    }
    if (want && !s->ref) {
      // Detour turns boxes the other way round from our left-handed yaw.
      float c[3] = {center.x, center.y, center.z}, h[3] = {half.x, half.y, half.z};
      dtObstacleRef ref = 0;
      dtStatus st = tiles->addBoxObstacle(c, h, -yaw, &ref);
      if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        bool done = false;
        tiles->update(0, mesh, &done);  // the request queue is full: work some off and retry
        st = tiles->addBoxObstacle(c, h, -yaw, &ref);
      }
      if (dtStatusSucceed(st)) {
        // The pose is stored only when the cut was accepted, because later checks measure movement
        // from the last cut, not from the last look.
        s->ref = ref;
        s->center = center;
        s->half = half;
        s->yaw = yaw;
        changed = true;
      }
    }
  }
  // One tile cache update rebuilds at most one tile, so it is repeated until the cache reports it
  // is up to date. The limit of 64 bounds the time spent in one call.
  if (changed) {
    bool done = false;
    for (int i = 0; i < 64 && !done; ++i) tiles->update(0, mesh, &done);
  }
  return changed;
}

// ---- agents ----

namespace {
// Lower bounds keep odd component values out of the crowd. The ranges follow the radius: 0.4 gives
// a collision range of 4.8 and a path optimisation range of 12.
dtCrowdAgentParams paramsFor(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::max(a.radius, 0.05f);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  // Stopping is done by speed alone, so the target is kept and the agent walks on when isStopped
  // is cleared.
  p.maxSpeed = a.isStopped ? 0.0f : std::max(a.speed, 0.0f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.separationWeight = 0;
  return p;
}

// Four fields are enough: the ranges derive from the radius and the rest are constants. A new
// field in paramsFor() that varies by agent must be compared here too, or its changes never reach
// the crowd.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed;
}

void stopDead(dtCrowdAgent* ag) {
  // Actual, desired and adjusted velocity all go to zero, so nothing left over from walking
  // carries into the next crowd update.
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
}
}  // namespace

// Takes the agent out of the crowd and adds it at the mesh point nearest to the given one, which
// drops its old path and speed. If that fails, idx is -1, onMesh is false and the transform is
// untouched.
void NavigationWorld::Impl::placeAgent(AgentSlot* s, Vec3 at) {
  NavMeshAgent& a = *s->agent;
  if (s->idx >= 0) {
    crowd->removeAgent(s->idx);
    s->idx = -1;
  }
  s->state->onMesh = false;
  dtPolyRef ref;
  Vec3 onMesh;
  if (!nearest(at, kPlaceExtents, ref, onMesh)) {
    // Placing is tried again at every step while the agent is off the mesh, so the warning is
    // given once per slot.
    if (!s->warned) logWarning("navigation: \"" + a.gameObject().name() + "\" is not near the walkable mesh");
    s->warned = true;
    return;
  }
  s->applied = paramsFor(a);
  float p[3] = {onMesh.x, onMesh.y, onMesh.z};
  s->idx = crowd->addAgent(p, &s->applied);
  if (s->idx < 0) return;
  s->state->onMesh = true;
  a.transform().setPosition(onMesh);
  // Taken after setPosition, so that this write is not mistaken for a move by script at the next
  // step.
  s->sig = signature(a.gameObject());
  if (s->hasTarget && !s->arrived) requestTarget(s);
}

// Looks the polygon up anew each time, as carving rebuilds tiles and makes older polygon
// references invalid.
void NavigationWorld::Impl::requestTarget(AgentSlot* s) {
  dtPolyRef ref;
  Vec3 onMesh;
  if (s->idx < 0 || !nearest(s->target, kPlaceExtents, ref, onMesh)) return;
  float p[3] = {onMesh.x, onMesh.y, onMesh.z};
  crowd->requestMoveTarget(s->idx, ref, p);
}

// Brings the crowd in line with the component before the update: presence, position, parameters,
// then destination. The order matters, since the later parts need a valid idx.
void NavigationWorld::Impl::syncAgent(AgentSlot* s) {
  NavMeshAgent& a = *s->agent;
  bool active = activeIn(&a);
  if (!active) {
    if (s->idx >= 0) crowd->removeAgent(s->idx);
    s->idx = -1;
    s->state->onMesh = false;
    s->state->velocity = {};
    return;
  }
  uint64_t sig = signature(a.gameObject());
  // The signature changes for any change of pose, so the position is compared with the crowd's.
  // Without this, a script that turns the agent would have it re-added, losing its speed, at every
  // step.
  if (s->idx >= 0 && sig != s->sig &&
      distance(a.transform().position(), fromDt(crowd->getAgent(s->idx)->npos)) < 1e-4f)
    s->sig = sig;  // only turned by script: keep walking as it was
  if (s->idx < 0 || sig != s->sig) placeAgent(s, a.transform().position());  // set by script: onto the mesh
  // A new destination stays marked dirty while the agent is off the mesh and is taken up once it
  // has been placed.
  if (s->idx < 0) return;
  dtCrowdAgentParams p = paramsFor(a);
  if (!sameParams(p, s->applied)) {
    s->applied = p;
    crowd->updateAgentParameters(s->idx, &s->applied);
  }
  if (s->state->destinationDirty) {
    s->state->destinationDirty = false;
    dtPolyRef ref;
    Vec3 onMesh;
    if (s->state->hasDestination && nearest(s->state->destination, kPlaceExtents, ref, onMesh)) {
      s->hasTarget = true;
      Vec3 here = a.transform().position();
      // Asked again for a point it already stands by: it stays stopped.
      if (s->arrived && distance(here, onMesh) <= std::max(a.stoppingDistance, 0.05f)) {
        s->target = onMesh;
      } else {
        s->target = onMesh;
        s->arrived = false;
        requestTarget(s);
      }
    }
  }
  // The extra 0.25 keeps an agent from flickering between stopped and walking. With a stopping
  // distance of 0.5 it arrives within 0.5 and sets off again only beyond 0.75.
  if (s->arrived && s->hasTarget &&
      distance(a.transform().position(), s->target) > std::max(a.stoppingDistance, 0.05f) + 0.25f) {
    s->arrived = false;  // pushed or placed away from where it stopped
    requestTarget(s);
  }
  dtCrowdAgent* ag = crowd->getEditableAgent(s->idx);
  if (s->arrived || s->applied.maxSpeed <= 0 || !s->hasTarget) stopDead(ag);
}

// Copies the crowd's result to the transform and state, and decides whether the agent has arrived.
void NavigationWorld::Impl::finishAgent(AgentSlot* s, float dt) {
  NavMeshAgent& a = *s->agent;
  if (s->idx < 0) {
    s->state->velocity = {};
    return;
  }
  dtCrowdAgent* ag = crowd->getEditableAgent(s->idx);
  Vec3 pos = fromDt(ag->npos);
  float remaining = distance(pos, s->target);
  // Sums the way along the corners the crowd knows. These may end before the target; the rest is
  // then added as a straight line. Legs of 3 and 4 and a target 5 beyond the last corner give 12.
  if (s->hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0) {
    remaining = distance(pos, fromDt(&ag->cornerVerts[0]));
    for (int i = 1; i < ag->ncorners; ++i)
      remaining += distance(fromDt(&ag->cornerVerts[(i - 1) * 3]), fromDt(&ag->cornerVerts[i * 3]));
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
      remaining += distance(fromDt(&ag->cornerVerts[(ag->ncorners - 1) * 3]), s->target);
  }
  s->state->remaining = s->hasTarget ? (s->arrived ? distance(pos, s->target) : remaining) : 0;
  // Only a valid path can end in arrival: while a request is still pending, remaining is just the
  // straight distance and could be short across a wall.
  if (s->hasTarget && !s->arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
      remaining <= std::max(a.stoppingDistance, 0.05f)) {
    s->arrived = true;
    crowd->resetMoveTarget(s->idx);
  }
  bool stopped = s->arrived || s->applied.maxSpeed <= 0 || !s->hasTarget;
  if (stopped) stopDead(ag);
  s->state->velocity = stopped ? Vec3{} : fromDt(ag->vel);
  Transform& t = a.transform();
  t.setPosition(pos);
  // The vertical part is left out so the agent stays upright on slopes. Below a speed of 0.01 the
  // direction means little, and the agent keeps its heading.
  Vec3 flat{s->state->velocity.x, 0, s->state->velocity.z};
  if (a.updateRotation && flat.sqrLength() > 1e-4f)
    t.setRotation(rotateTowards(t.rotation(), Quat::lookRotation(flat), a.angularSpeed * dt));
  // Both writes above change the signature; taking it again here marks the pose as the crowd's
  // own.
  s->sig = signature(a.gameObject());
}

void NavigationWorld::physicsStep(float dt) {
  Impl& m = *impl_;
  if (!m.crowd) {
    for (AgentSlot* s : m.agents) s->state->velocity = {};
    return;
  }
  // Obstacles come first so that targets are looked up on the mesh as it is after the cuts.
  bool carved = m.updateObstacles();
  for (AgentSlot* s : m.agents) {
    m.syncAgent(s);
    // A cut that opened or closed may change the best way: look for it again.
    if (carved && s->idx >= 0 && s->hasTarget && !s->arrived) m.requestTarget(s);
  }
  m.crowd->update(dt, nullptr);
  // Inactive agents were already taken out and given zero velocity by syncAgent.
  for (AgentSlot* s : m.agents)
    if (activeIn(s->agent)) m.finishAgent(s, dt);
}

// Only registers the agent; the next step places it, as idx starts at -1. The state is kept by
// pointer and must stay valid until remove().
void NavigationWorld::add(NavMeshAgent* a, NavAgentState& state) {
  auto* s = new AgentSlot();
  s->agent = a;
  s->state = &state;
  impl_->agentSlots.set(*a, s);
  impl_->agents.push_back(s);
}

void NavigationWorld::remove(NavMeshAgent* a) {
  // An agent that has no slot is ignored, so a second removal does nothing.
  AgentSlot* s = impl_->agentSlots.get(*a);
  if (!s) return;
  if (s->idx >= 0 && impl_->crowd) impl_->crowd->removeAgent(s->idx);
  auto& v = impl_->agents;
  v.erase(std::find(v.begin(), v.end(), s));
  impl_->agentSlots.clear(*a);
  delete s;
}

void NavigationWorld::add(NavMeshObstacle* o) {
  auto* s = new ObstacleSlot();
  s->obstacle = o;
  impl_->obstacleSlots.set(*o, s);
  impl_->obstacles.push_back(s);
}

void NavigationWorld::remove(NavMeshObstacle* o) {
  ObstacleSlot* s = impl_->obstacleSlots.get(*o);
  if (!s) return;
  if (s->ref && impl_->tiles) impl_->tiles->removeObstacle(s->ref);
  auto& v = impl_->obstacles;
  v.erase(std::find(v.begin(), v.end(), s));
  impl_->obstacleSlots.clear(*o);
  delete s;
}

void NavigationWorld::forgetTarget(NavMeshAgent& a) {
  if (AgentSlot* s = impl_->agentSlots.get(a)) {
    // Cleared before warp(), because placeAgent() would otherwise request the old target again.
    // Warping to its own position is what makes the crowd forget path and speed.
    s->hasTarget = false;
    if (s->idx >= 0) warp(a, a.transform().position());
  }
}

// Without a crowd, or for an inactive agent, this is a plain move. Otherwise the point is snapped
// to the mesh; if none is near, the transform stays and the next step tries to place the agent
// there again.
void NavigationWorld::warp(NavMeshAgent& a, Vec3 p) {
  AgentSlot* s = impl_->agentSlots.get(a);
  if (!s || !impl_->crowd || !activeIn(&a)) {
    a.transform().setPosition(p);
    return;
  }
  impl_->placeAgent(s, p);
}

// Tells only whether the mesh is near the point, not whether a route leads to it.
bool NavigationWorld::destinationReachable(Vec3 p) {
  ProfileScope timed(profileSlot(impl_->engine, &FrameProfile::pathQueries));
  dtPolyRef ref;
  Vec3 on;
  return impl_->nearest(p, kPlaceExtents, ref, on);
}

// ---- queries ----

bool NavigationWorld::calculatePath(Vec3 from, Vec3 to, Navigation::NavPath& path) {
  Impl& m = *impl_;
  ProfileScope timed(profileSlot(m.engine, &FrameProfile::pathQueries));
  path.corners.clear();
  path.complete = false;
  dtPolyRef a, b;
  Vec3 pa, pb;
  if (!m.nearest(from, kPlaceExtents, a, pa) || !m.nearest(to, kPlaceExtents, b, pb)) return false;
  constexpr int kMax = 256;
  dtPolyRef polys[kMax];
  int n = 0;
  float s[3] = {pa.x, pa.y, pa.z}, e[3] = {pb.x, pb.y, pb.z};
  if (dtStatusFailed(m.query->findPath(a, b, s, e, &m.filter, polys, &n, kMax)) || n == 0) return false;
  float end[3];
  dtVcopy(end, e);
  // findPath gives a partial path when the goal polygon is not reached. The end is then moved to
  // the nearest point of the last polygon, so the corners stop on the mesh.
  if (polys[n - 1] != b) m.query->closestPointOnPoly(polys[n - 1], e, end, nullptr);
  float pts[kMax * 3];
  int np = 0;
  m.query->findStraightPath(s, end, polys, n, pts, nullptr, nullptr, &np, kMax);
  for (int i = 0; i < np; ++i) path.corners.push_back(fromDt(&pts[i * 3]));
  // A path cut off by the limit of 256 polygons also counts as incomplete. The function still
  // returns true for it, so callers that need the full way must check this flag.
  path.complete = polys[n - 1] == b;
  return np > 0;
}

bool NavigationWorld::samplePosition(Vec3 p, float maxDistance, Vec3& out) {
  ProfileScope timed(profileSlot(impl_->engine, &FrameProfile::pathQueries));
  dtPolyRef ref;
  Vec3 on;
  float r = std::max(maxDistance, 0.01f);
  // The search box reaches further at its corners than maxDistance: a point 0.9 off in both x and
  // z is inside a box of 1 but about 1.27 away, and is refused here.
  if (!impl_->nearest(p, {r, r, r}, ref, on) || distance(on, p) > maxDistance) return false;
  out = on;
  return true;
}

void NavigationWorld::debugTriangles(std::vector<Vec3>& verts, std::vector<int>& tris) {
  verts.clear();
  tris.clear();
  const dtNavMesh* mesh = impl_->mesh;
  if (!mesh) return;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Tile slots without a header are empty.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& pd = tile->detailMeshes[p];
      for (int j = 0; j < pd.triCount; ++j) {
        // A detail triangle takes four bytes: three vertex numbers and one of edge flags.
        const unsigned char* t = &tile->detailTris[(pd.triBase + static_cast<unsigned>(j)) * 4];
        for (int k = 0; k < 3; ++k) {
          // Numbers below vertCount mean the polygon's own corners, the others its extra detail
          // vertices. With 5 corners, number 6 is the second detail vertex after vertBase.
          const float* v = t[k] < poly.vertCount
                               ? &tile->verts[poly.verts[t[k]] * 3]
                               : &tile->detailVerts[(pd.vertBase + t[k] - poly.vertCount) * 3];
          // Vertices are not shared between triangles, so the indices simply count up.
          tris.push_back(static_cast<int>(verts.size()));
          verts.push_back(fromDt(v));
        }
      }
    }
  }
}

// ---- components ----

namespace {
NavigationWorld* nav() { return NavigationWorld::current(); }
}  // namespace

VETLA_REGISTER(NavMeshAgent);
VETLA_REGISTER(NavMeshObstacle);
VETLA_REGISTER(NavMeshSettings);

void NavMeshAgent::onCreated() {
  if (auto* n = nav()) n->add(this, state_);
}
void NavMeshAgent::onDestroyed() {
  if (auto* n = nav()) n->remove(this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
  // Setting the same point every frame does not restart the path; only a first destination or one
  // that differs by more than 0.0001 is passed on.
  if (!state_.hasDestination || distance(target, state_.destination) > 1e-4f) state_.destinationDirty = true;
  state_.destination = target;
  state_.hasDestination = true;
  auto* n = nav();
  // The destination is stored even when this returns false, and the next step still tries it.
  return n && n->destinationReachable(target);
}

void NavMeshAgent::resetPath() {
  state_.hasDestination = false;
  state_.destinationDirty = false;
  if (auto* n = nav()) n->forgetTarget(*this);
  state_.velocity = {};
}

void NavMeshAgent::warp(Vec3 position) {
  if (auto* n = nav())
    n->warp(*this, position);
  else
    transform().setPosition(position);
}

void NavMeshObstacle::onCreated() {
  if (auto* n = nav()) n->add(this);
}
void NavMeshObstacle::onDestroyed() {
  if (auto* n = nav()) n->remove(this);
}

namespace Navigation {
float NavPath::length() const {
  float d = 0;
  for (size_t i = 1; i < corners.size(); ++i) d += distance(corners[i - 1], corners[i]);
  return d;
}
bool hasMesh() {
  auto* n = nav();
  return n && n->hasMesh();
}
bool calculatePath(Vec3 from, Vec3 to, NavPath& path) {
  auto* n = nav();
  path.corners.clear();
  return n && n->calculatePath(from, to, path);
}
bool samplePosition(Vec3 point, float maxDistance, Vec3& onMesh) {
  auto* n = nav();
  return n && n->samplePosition(point, maxDistance, onMesh);
}
void debugTriangles(std::vector<Vec3>& verts, std::vector<int>& tris) {
  if (auto* n = nav()) n->debugTriangles(verts, tris);
}
int lastBuildKind() {
  auto* n = nav();
  return n ? n->lastBuildKind() : 0;
}
void rebuild() {
  if (auto* n = nav()) n->rebuild();
}
}  // namespace Navigation

}  // namespace vetla
