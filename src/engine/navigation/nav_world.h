// The navigation back end (Recast, Detour, DetourCrowd, DetourTileCache): one per engine,
// registered as the service "navigation". Bullet and Detour stay out of this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "platform/navigation.h"

namespace vetla {

class NavigationWorld : public EngineService {
 public:
  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;
  static NavigationWorld* current();

  void physicsStep(float dt) override;
  void sceneLoaded() override;
  void sceneUnloaded() override;

  void add(NavMeshAgent* a, NavAgentState& state);
  void remove(NavMeshAgent* a);
  void add(NavMeshObstacle* o);
  void remove(NavMeshObstacle* o);
  void warp(NavMeshAgent& a, Vec3 p);
  // resetPath: the agent drops its target and stops where it stands.
  void forgetTarget(NavMeshAgent& a);
  bool destinationReachable(Vec3 p);

  void rebuild();
  bool hasMesh() const;
  int lastBuildKind() const;
  double lastBuildMilliseconds() const;
  bool calculatePath(Vec3 from, Vec3 to, Navigation::NavPath& path);
  bool samplePosition(Vec3 p, float maxDistance, Vec3& out);
  void debugTriangles(std::vector<Vec3>& verts, std::vector<int>& tris);
  // Where built meshes are kept; empty turns the cache off.
  std::string cacheDir;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The build input: world-space triangles of the static colliders marked for it.
struct NavGeometry {
  std::vector<float> verts;  // x, y, z
  std::vector<int> tris;
};
void gatherNavGeometry(World& world, bool includeAllStatic, NavGeometry& out);

}  // namespace vetla
