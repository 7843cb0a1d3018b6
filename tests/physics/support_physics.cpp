/*
 * Physics callbacks add up in public fields that nothing here resets, while the walker turns the
 * input axes into capsule motion.
 */
#include "support_physics.h"

#include "platform/input.h"
#include "platform/time.h"

namespace vetla::test {

VETLA_REGISTER(triggerLog);
VETLA_REGISTER(hitLog);
VETLA_REGISTER(axisWalker);

void triggerLog::onTriggerEnter(Collider& other) {
  ++enters;
  lastTag = other.gameObject().tag();
  lastName = other.gameObject().name();
  trace += "E" + lastName + " ";
}
void triggerLog::onTriggerStay(Collider&) { ++stays; }
void triggerLog::onTriggerExit(Collider& other) {
  ++exits;
  trace += "X" + other.gameObject().name() + " ";
}

void hitLog::onControllerColliderHit(const ControllerHit& hit) {
  ++hits;
  lastName = hit.gameObject().name();
  if (names.find(lastName + " ") == std::string::npos) names += lastName + " ";
  if (hit.gameObject().name() != "Floor") lastDirection = hit.moveDirection;
  Rigidbody* rb = hit.rigidbody();
  // A mostly downward move, such as standing on a body, must not shove it.
  if (!rb || rb->isKinematic || hit.moveDirection.y < -0.3f) return;
  // Replaces the velocity: direction (0.6, 0, 0.8) at power 2 gives (1.2, 0, 1.6), and vertical
  // speed becomes 0.
  rb->setVelocity(Vec3{hit.moveDirection.x, 0, hit.moveDirection.z} * pushPower);
}

void axisWalker::fixedUpdate() {
  auto* cc = gameObject().getComponent<CharacterController>();
  if (!cc) return;
  Vec3 move = transform().rotation() * Vec3{Input::getAxis("Horizontal"), 0, Input::getAxis("Vertical")};
  // Gravity acts as a constant velocity, not accumulated, and diagonal input is not normalised.
  cc->move((move * speed + Physics::gravity()) * Time::deltaTime());
}

}  // namespace vetla::test
