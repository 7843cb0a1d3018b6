// Colliders, bodies, the character capsule, joints and ray queries, as the game sees them.
// Fields are public so scene files set them; the physics back end notices changes at its next
// step (or at once through the setters below).
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace vetla {

class Rigidbody;
class CharacterController;

// Layers 0..31. Layer 2 is left out of ray casts unless a mask names it.
constexpr int kAllLayers = ~0;
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
constexpr float kInfinity = std::numeric_limits<float>::infinity();

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Character };

class Collider : public Component {
 public:
  Vec3 center;             // in the object's own space
  bool isTrigger = false;  // a volume that reports who is inside instead of blocking
  bool rayTarget = false;  // a trigger that ray casts still hit (the enemy's hit volumes)
  bool navStatic = false;  // static geometry that the walkable mesh is built from
  bool enabled = true;     // switched off, it takes no part in physics at all

  bool isEnabled() const override { return enabled; }
  void setEnabled(bool on);
  ColliderShape shape() const { return shape_; }
  // The rigid body this collider moves with (its own object's or an ancestor's), if any.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider at its object's current place.
  void bounds(Vec3& min, Vec3& max) const;
  Vec3 boundsCenter() const;
  // Does the world-space point lie inside the collider?
  bool containsPoint(Vec3 worldPoint) const;

 protected:
  explicit Collider(ColliderShape s) : shape_(s) {}
  void onCreated() override;
  void onActiveChanged(bool active) override;
  void onDestroyed() override;

  template <class C>
  static void reflectCommon(Fields<C>& f) {
    f.template field<Vec3>("center", &C::center);
    f.template field<bool>("isTrigger", &C::isTrigger);
    f.template field<bool>("rayTarget", &C::rayTarget);
    f.template field<bool>("navStatic", &C::navStatic);
    f.template field<bool>("enabled", &C::enabled);
  }

 private:
  ColliderShape shape_;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size{1, 1, 1};
  static void reflect(Fields<BoxCollider>& f) {
    reflectCommon(f);
    f.field("size", &BoxCollider::size);
  }
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius = 0.5f;
  static void reflect(Fields<SphereCollider>& f) {
    reflectCommon(f);
    f.field("radius", &SphereCollider::radius);
  }
};

// Axis 0 = x, 1 = y, 2 = z; height includes both end caps.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  static void reflect(Fields<CapsuleCollider>& f) {
    reflectCommon(f);
    f.field("radius", &CapsuleCollider::radius);
    f.field("height", &CapsuleCollider::height);
    f.field("direction", &CapsuleCollider::direction);
  }
};

// Triangles in the object's own space, or a named primitive: "plane" (10 x 10 in x-z),
// "ramp" (unit wedge rising toward +z), "cylinder" (radius 0.5, height 2, along y).
// Static meshes collide as triangle soups; a moving body uses the convex hull of the points.
class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(ColliderShape::Mesh) {}
  std::string primitive;
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  bool convex = false;
  // The mesh in the object's own space (the primitive's, when one is named).
  void localMesh(std::vector<Vec3>& verts, std::vector<int>& tris) const;
  static void reflect(Fields<MeshCollider>& f) {
    reflectCommon(f);
    f.field("primitive", &MeshCollider::primitive);
    f.field("vertices", &MeshCollider::vertices);
    f.field("triangles", &MeshCollider::triangles);
    f.field("convex", &MeshCollider::convex);
  }
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A body: dynamic unless kinematic; colliders on its object and on children (down to the next
// body) move with it. Objects without a body in their parent chain are static.
class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(Vec3 w);
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // A force at a world point also turns the body.
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void setKinematic(bool kinematic);
  bool isSleeping() const;
  void wakeUp();

  static void reflect(Fields<Rigidbody>& f) {
    f.field("mass", &Rigidbody::mass);
    f.field("drag", &Rigidbody::drag);
    f.field("angularDrag", &Rigidbody::angularDrag);
    f.field("useGravity", &Rigidbody::useGravity);
    f.field("isKinematic", &Rigidbody::isKinematic);
    f.field("freezeRotation", &Rigidbody::freezeRotation);
  }

 protected:
  void onCreated() override;
  void onActiveChanged(bool active) override;
  void onDestroyed() override;
};

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

// What the last move of a character capsule left: filled in by the move itself.
struct CharacterMove {
  bool grounded = false;
  int flags = 0;
  Vec3 velocity;
};

// The player's capsule: always upright, moved only by move(); trigger volumes see it as a body.
class CharacterController : public Collider {
 public:
  CharacterController() : Collider(ColliderShape::Character) {}
  float height = 2.0f;
  float radius = 0.5f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees; steeper surfaces are walls
  float skinWidth = 0.02f;   // gap kept to surfaces

  // Moves by a displacement, sliding along walls and stepping up small steps.
  int move(Vec3 displacement);
  bool isGrounded() const { return last_.grounded; }
  int collisionFlags() const { return last_.flags; }
  // Displacement of the last move over the time step it ran in.
  Vec3 velocity() const { return last_.velocity; }
  // Changes the height keeping the feet where they are.
  void setHeight(float h);

  static void reflect(Fields<CharacterController>& f) {
    f.template field<Vec3>("center", &CharacterController::center);
    f.field("height", &CharacterController::height);
    f.field("radius", &CharacterController::radius);
    f.field("stepOffset", &CharacterController::stepOffset);
    f.field("slopeLimit", &CharacterController::slopeLimit);
    f.field("skinWidth", &CharacterController::skinWidth);
    f.template field<bool>("enabled", &CharacterController::enabled);
  }

 private:
  CharacterMove last_;
};

// What a character capsule ran into during a move.
struct ControllerHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  Vec3 moveDirection;  // the direction of the part of the move that met it

  float moveLength = 0;
  GameObject& gameObject() const { return collider->gameObject(); }
  Rigidbody* rigidbody() const { return collider->attachedRigidbody(); }
};

// Holds its own object's body on an axis, to another body or to the world.
class HingeJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;  // empty: hinged to the world
  Vec3 anchor;                   // in the object's own space
  Vec3 axis{1, 0, 0};            // in the object's own space
  bool useLimits = false;
  float minAngle = 0, maxAngle = 0;  // degrees

  static void reflect(Fields<HingeJoint>& f) {
    f.field("connectedBody", &HingeJoint::connectedBody);
    f.field("anchor", &HingeJoint::anchor);
    f.field("axis", &HingeJoint::axis);
    f.field("useLimits", &HingeJoint::useLimits);
    f.field("minAngle", &HingeJoint::minAngle);
    f.field("maxAngle", &HingeJoint::maxAngle);
  }

 protected:
  void onCreated() override;
  void onActiveChanged(bool active) override;
  void onDestroyed() override;
};

// The first thing a ray or line met. The pointers are valid until something is destroyed.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

namespace Physics {
// Solid colliders are hit, triggers only when marked rayTarget; a collider that holds the
// origin is not hit. An infinite length is cut at 1000 units.
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers);
bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers);
bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers);
bool linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask = kDefaultRaycastLayers);
bool linecast(Vec3 start, Vec3 end, int layerMask = kDefaultRaycastLayers);

// The two stop colliding (and stop seeing each other as triggers) until told otherwise.
// Colliders of one body share its fate: ignoring one of them ignores the whole body.
void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
bool isIgnoringCollision(const Collider& a, const Collider& b);

Vec3 gravity();
void setGravity(Vec3 g);

// Data for a later debug view: colliders as world-space triangles, and the recent rays.
struct DebugRay {
  Vec3 from, to;
  bool hit = false;
};
void debugColliderTriangles(std::vector<Vec3>& verts, std::vector<int>& tris, bool triggers = true);
void setRecordRays(bool on);
const std::vector<DebugRay>& recentRays();
}  // namespace Physics

}  // namespace vetla
