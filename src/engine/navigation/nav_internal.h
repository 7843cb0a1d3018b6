// Detour-side records of the navigation back end; only files in engine/navigation include this.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <vector>

#include "engine/core/component_table.h"
#include "engine/navigation/nav_world.h"

namespace vetla {

struct AgentSlot {
  NavMeshAgent* agent = nullptr;
  NavAgentState* state = nullptr;  // the agent's own record, written by each step
  int idx = -1;                    // in the crowd
  uint64_t sig = 0;
  bool arrived = false;
  bool warned = false;
  Vec3 target;  // the destination as placed on the mesh
  bool hasTarget = false;
  dtCrowdAgentParams applied{};
};

struct ObstacleSlot {
  NavMeshObstacle* obstacle = nullptr;
  dtObstacleRef ref = 0;
  Vec3 center, half;
  float yaw = 0;
  // What the last check saw: an unmoved, unchanged obstacle is not measured again.
  bool seenWant = false;
  uint64_t seenSig = 0;
  Vec3 seenCenter, seenSize;
  bool settling = false;  // moved at the last check: looked at again once it holds still
};

// Layers go into the tile cache as they are: memory is cheap next to build time here.
struct CopyCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxSize, int* bufferSize) override;
};

// Detour's queries skip polygons whose flags are zero; every walkable polygon gets flag 1.
struct WalkableFlags : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

struct NavConfig {
  float agentRadius = 0.4f, agentHeight = 2.0f, agentMaxClimb = 0.4f, agentMaxSlope = 45.0f;
  float cellSize = 0.2f, cellHeight = 0.1f;
  int tileSize = 48;
  bool includeAllStatic = false, useCache = true;
};

struct NavBuildParams {
  NavConfig settings;
  float bmin[3], bmax[3];
  int tilesX = 0, tilesZ = 0;
};

// Compressed layers of every tile; each blob is dtAlloc'd and handed to the tile cache.
struct NavLayers {
  std::vector<unsigned char*> data;
  std::vector<int> sizes;
  void clear();  // frees what nobody took
};

bool computeBuildParams(const NavGeometry& g, const NavConfig& s, NavBuildParams& p);
void buildLayers(const NavGeometry& g, const NavBuildParams& p, dtTileCacheCompressor& comp, NavLayers& out);
uint64_t geometryKey(const NavGeometry& g, const NavConfig& s);
bool loadLayers(const std::string& file, uint64_t key, NavLayers& out);
void saveLayers(const std::string& file, uint64_t key, const NavLayers& layers);

struct NavigationWorld::Impl {
  Engine& engine;
  dtNavMesh* mesh = nullptr;
  dtTileCache* tiles = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  CopyCompressor compressor;
  WalkableFlags flags;
  dtTileCacheAlloc alloc;
  std::vector<AgentSlot*> agents;
  std::vector<ObstacleSlot*> obstacles;
  ComponentTable<AgentSlot> agentSlots;
  ComponentTable<ObstacleSlot> obstacleSlots;
  int buildKind = 0;
  double buildMs = 0;
  float agentRadius = 0.4f;

  explicit Impl(Engine& e) : engine(e) {}
  void destroyMesh();
  void build(const std::string& cacheDir);
  bool updateObstacles();
  void syncAgent(AgentSlot* s);
  void placeAgent(AgentSlot* s, Vec3 at);
  void requestTarget(AgentSlot* s);
  void finishAgent(AgentSlot* s, float dt);
  bool nearest(Vec3 p, Vec3 extents, dtPolyRef& ref, Vec3& onMesh) const;
};

}  // namespace vetla
