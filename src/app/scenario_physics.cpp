// Scenario steps and conditions for bodies and the player: teleport, axis, look-at, walk;
// touching and grounded.
#include <cmath>
#include <string>

#include "app/scenario.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "platform/navigation.h"
#include "platform/physics.h"

namespace vetla {

namespace {

// Words that the step's check accepted as numbers.
float num(const std::string& s) { return static_cast<float>(scenarioNumber(s)); }

GameObject* descendantNamed(GameObject* root, const std::string& name) {
  if (root->name() == name) return root;
  for (GameObject* c : root->children())
    if (GameObject* g = descendantNamed(c, name)) return g;
  return nullptr;
}

// Where an object is for the eye: the middle of its collider, else its position.
Vec3 centreOf(GameObject& o) {
  if (auto* c = o.getComponent<Collider>()) return c->boundsCenter();
  return o.transform().position();
}

// teleport <object> x y z [yaw]  |  teleport <object> at <other> dx dy dz
std::string checkTeleport(const std::vector<std::string>& a) {
  if (a.size() == 6 && a[1] == "at") return checkScenarioNumbers(a, 3, 6, "teleport");
  if (a.size() == 4 || a.size() == 5) return checkScenarioNumbers(a, 1, a.size(), "teleport");
  return "expected: teleport <object> x y z [yaw] or teleport <object> at <other> dx dy dz";
}

std::string runTeleport(ScenarioContext& ctx, const std::vector<std::string>& a) {
  World& w = ctx.engine.world();
  GameObject* o = w.findPath(a[0]);
  if (!o) return "no object \"" + a[0] + "\"";
  Vec3 p;
  if (a[1] == "at") {
    GameObject* other = w.findPath(a[2]);
    if (!other) return "no object \"" + a[2] + "\"";
    p = other->transform().position() + Vec3{num(a[3]), num(a[4]), num(a[5])};
  } else {
    p = {num(a[1]), num(a[2]), num(a[3])};
  }
  o->transform().setPosition(p);
  if (a.size() == 5) o->transform().setRotation(Quat::euler(0, num(a[4]), 0));
  // A placement, not a throw: a body arrives at rest.
  if (auto* rb = o->getComponent<Rigidbody>()) {
    rb->setVelocity({});
    rb->setAngularVelocity({});
  }
  return "";
}

// axis <name> <value>: holds the axis at the value; 0 lets go, so the input sources drive it.
std::string checkAxis(const std::vector<std::string>& a) {
  if (a.size() != 2) return "expected: axis <name> <value>";
  if (InputState::axisIndex(a[0]) < 0)
    return "unknown axis \"" + a[0] + "\" (Horizontal, Vertical, Mouse X, Mouse Y)";
  return checkScenarioNumbers(a, 1, 2, "axis");
}

std::string runAxis(ScenarioContext& ctx, const std::vector<std::string>& a) {
  int i = InputState::axisIndex(a[0]);
  float v = num(a[1]);
  if (v == 0)
    ctx.engine.input().releaseAxis(i);
  else
    ctx.engine.input().holdAxis(i, v);
  return "";
}

// look-at <object>: turns the player (tag "Player") about the vertical and tilts the head that
// carries "Main Camera" so the camera looks at the object's centre.
std::string runLookAt(ScenarioContext& ctx, const std::vector<std::string>& a) {
  World& w = ctx.engine.world();
  GameObject* target = w.findPath(a[0]);
  if (!target) return "no object \"" + a[0] + "\"";
  GameObject* player = w.findWithTag("Player");
  if (!player) return "no active object tagged \"Player\"";
  GameObject* cam = descendantNamed(player, "Main Camera");
  if (!cam) cam = w.find("Main Camera");
  if (!cam) return "no \"Main Camera\" to look through";
  // The head is what a look behaviour on the camera names as playerHead, else the camera's parent.
  GameObject* head = cam->parent() && cam->parent() != player ? cam->parent() : cam;
  Component* looker = nullptr;
  for (Component* c : cam->components()) {
    const TypeInfo* t = c->typeInfo();
    if (!t) continue;
    if (const FieldInfo* f = t->field("playerHead"); f && f->kind == FieldKind::ObjectRef) {
      if (GameObject* h = static_cast<Ref<GameObject>*>(f->address(c))->get()) head = h;
    }
    if (const FieldInfo* f = t->field("rotationx"); f && f->kind == FieldKind::Float) looker = c;
  }
  Vec3 aim = centreOf(*target);
  float pitch = 0;
  for (int i = 0; i < 3; ++i) {  // the camera may sit off the pivots: settle in a few rounds
    Vec3 d = aim - cam->transform().position();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-5f && std::fabs(d.y) < 1e-5f) break;
    if (flat > 1e-5f) player->transform().setRotation(Quat::euler(0, std::atan2(d.x, d.z) * kRad2Deg, 0));
    pitch = -std::atan2(d.y, flat) * kRad2Deg;
    if (head != player) {
      Vec3 e = head->transform().localEulerAngles();
      head->transform().setLocalEulerAngles({pitch, 0, e.z});
    }
  }
  // The look controller rebuilds the head's pitch from its own sum each frame; keep it in step.
  if (looker) *static_cast<float*>(looker->typeInfo()->field("rotationx")->address(looker)) = -pitch;
  return "";
}

// walk <object> <dx> <dz> <seconds>: walks a character capsule by that much over that time,
// one move a frame with gravity, sliding along what it meets.
std::string checkWalk(const std::vector<std::string>& a) {
  if (a.size() != 4) return "expected: walk <object> <dx> <dz> <seconds>";
  if (std::string e = checkScenarioNumbers(a, 1, 4, "walk"); !e.empty()) return e;
  return num(a[3]) > 0 ? "" : "walk expects a time above 0";
}

std::string runWalk(ScenarioContext& ctx, const std::vector<std::string>& a) {
  GameObject* o = ctx.engine.world().findPath(a[0]);
  if (!o) return "no object \"" + a[0] + "\"";
  auto* cc = o->getComponent<CharacterController>();
  if (!cc) return "\"" + a[0] + "\" has no CharacterController";
  float seconds = num(a[3]);
  Vec3 v = Vec3{num(a[1]), 0, num(a[2])} / seconds;
  long n = static_cast<long>(std::ceil(seconds / ctx.frameTime - 1e-6));
  Ref<CharacterController> keep(cc);
  for (long i = 0; i < n; ++i) {
    if (!keep) return "\"" + a[0] + "\" lost its CharacterController";
    keep->move((v + Physics::gravity()) * ctx.frameTime);
    ctx.frame();
  }
  return "";
}

[[maybe_unused]] const bool teleportStep = registerScenarioStep("teleport", {checkTeleport, runTeleport});
[[maybe_unused]] const bool axisStep = registerScenarioStep("axis", {checkAxis, runAxis});
[[maybe_unused]] const bool lookAtStep = registerScenarioStep(
    "look-at",
    {[](const std::vector<std::string>& a) { return a.size() == 1 ? "" : "expected: look-at <object>"; },
     runLookAt});
[[maybe_unused]] const bool walkStep = registerScenarioStep("walk", {checkWalk, runWalk});

// touching <a> <b>: a collider of one is inside a trigger of the other (or the other way round).
[[maybe_unused]] const bool touchingCondition = registerScenarioCondition(
    "touching", {[](const std::vector<std::string>& a) {
                   return a.size() == 2 ? "" : "expected: touching <object> <object>";
                 },
                 [](ScenarioContext& ctx, const std::vector<std::string>& a, std::string& actual) {
                   World& w = ctx.engine.world();
                   GameObject* x = w.findPath(a[0]);
                   GameObject* y = w.findPath(a[1]);
                   auto* physics = static_cast<PhysicsWorld*>(ctx.engine.service("physics"));
                   bool on = false;
                   if (x && y && physics)
                     for (Component* cx : x->components())
                       for (Component* cy : y->components()) {
                         auto* p = dynamic_cast<Collider*>(cx);
                         auto* q = dynamic_cast<Collider*>(cy);
                         if (p && q && physics->touching(*p, *q)) on = true;
                       }
                   actual = !x   ? "no object \"" + a[0] + "\""
                            : !y ? "no object \"" + a[1] + "\""
                            : on ? "touching"
                                 : "apart";
                   return on;
                 }});

// grounded <object>: its character capsule touched ground in its last move.
[[maybe_unused]] const bool groundedCondition = registerScenarioCondition(
    "grounded",
    {[](const std::vector<std::string>& a) { return a.size() == 1 ? "" : "expected: grounded <object>"; },
     [](ScenarioContext& ctx, const std::vector<std::string>& a, std::string& actual) {
       GameObject* o = ctx.engine.world().findPath(a[0]);
       auto* cc = o ? o->getComponent<CharacterController>() : nullptr;
       bool on = cc && cc->isGrounded();
       actual = !cc ? "no CharacterController" : on ? "grounded" : "in the air";
       return on;
     }});

}  // namespace

}  // namespace vetla
