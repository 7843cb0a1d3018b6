// The walkable mesh, agents that walk it and obstacles that cut it, as the game sees them.
// The mesh is built from static colliders marked navStatic when a scene loads.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace vetla {

// Where an agent is going and how it is doing: its own calls and the back end's step write it.
struct NavAgentState {
  Vec3 destination;
  Vec3 velocity;
  float remaining = 0;
  bool hasDestination = false;
  bool destinationDirty = false;
  bool onMesh = false;
};

// Moves its object over the walkable mesh toward a destination. Fields may be written at any
// time; the back end takes them at its next step.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second; the object turns to face its way
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool updateRotation = true;
  bool isStopped = false;  // holds the agent where it is, keeping its destination

  // Returns false when no point of the mesh is near enough to the destination.
  bool setDestination(Vec3 target);
  Vec3 destination() const { return state_.destination; }
  bool hasDestination() const { return state_.hasDestination; }
  void resetPath();
  // Exactly zero once stopped: speed 0, isStopped, arrived within the stopping distance.
  Vec3 velocity() const { return state_.velocity; }
  // Along the path still to walk (straight distance while the path is being found).
  float remainingDistance() const { return state_.remaining; }
  bool isOnNavMesh() const { return state_.onMesh; }
  // Puts the agent at the nearest point of the mesh (setting the position does the same).
  void warp(Vec3 position);

  static void reflect(Fields<NavMeshAgent>& f) {
    f.field("speed", &NavMeshAgent::speed);
    f.field("acceleration", &NavMeshAgent::acceleration);
    f.field("angularSpeed", &NavMeshAgent::angularSpeed);
    f.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    f.field("radius", &NavMeshAgent::radius);
    f.field("height", &NavMeshAgent::height);
    f.field("updateRotation", &NavMeshAgent::updateRotation);
    f.field("isStopped", &NavMeshAgent::isStopped);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  NavAgentState state_;
};

// A box (in its object's space) that is cut out of the walkable mesh while carving is on.
// The cut follows within a step or two; an obstacle that does not carve has no effect.
class NavMeshObstacle : public Component {
 public:
  Vec3 center;
  Vec3 size{1, 1, 1};
  bool carving = false;

  static void reflect(Fields<NavMeshObstacle>& f) {
    f.field("center", &NavMeshObstacle::center);
    f.field("size", &NavMeshObstacle::size);
    f.field("carving", &NavMeshObstacle::carving);
  }

 protected:
  void onCreated() override;
  void onDestroyed() override;
};

// One per scene (any object): how the walkable mesh is built. Without one, the defaults hold.
class NavMeshSettings : public Component {
 public:
  float agentRadius = 0.4f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  int tileSize = 48;              // cells along a tile's side
  bool includeAllStatic = false;  // bake every static solid collider, marked or not
  bool useCache = true;           // keep built meshes, keyed by the geometry, in the data folder

  static void reflect(Fields<NavMeshSettings>& f) {
    f.field("agentRadius", &NavMeshSettings::agentRadius);
    f.field("agentHeight", &NavMeshSettings::agentHeight);
    f.field("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
    f.field("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
    f.field("cellSize", &NavMeshSettings::cellSize);
    f.field("cellHeight", &NavMeshSettings::cellHeight);
    f.field("tileSize", &NavMeshSettings::tileSize);
    f.field("includeAllStatic", &NavMeshSettings::includeAllStatic);
    f.field("useCache", &NavMeshSettings::useCache);
  }
};

namespace Navigation {
struct NavPath {
  std::vector<Vec3> corners;
  bool complete = false;  // reaches the asked point (else it ends as near as the mesh allows)
  float length() const;
};
bool hasMesh();
bool calculatePath(Vec3 from, Vec3 to, NavPath& path);
// The nearest point of the mesh within maxDistance.
bool samplePosition(Vec3 point, float maxDistance, Vec3& onMesh);
// For a later debug view: the walkable mesh as world-space triangles.
void debugTriangles(std::vector<Vec3>& verts, std::vector<int>& tris);
// How the current mesh came to be: 1 built, 2 loaded from the cache, 0 none.
int lastBuildKind();
// Rebuilds from the scene's static colliders now (content tools, tests).
void rebuild();
}  // namespace Navigation

}  // namespace vetla
