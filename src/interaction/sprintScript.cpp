/*
 * Polls the bolt's animation each frame and, the first time it is found playing, hands over to a
 * timed sequence that runs the fall.
 */
#include "interaction/sprintScript.h"

#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace vetla {

void sprintScript::update() {
  if (sprintGone) return;
  auto* anim = gameObject().getComponent<Animation>();
  if (!anim || !anim->isPlaying("sprintAnim")) return;
  sprintGone = true;
  startSequence(fall());
}

Sequence sprintScript::fall() {
  co_await wait(1.0f);
  if (auto* body = gameObject().getComponent<Rigidbody>()) {
    // A kinematic body ignores gravity, and a sleeping one could stay hanging, so both states are
    // ended here.
    body->setKinematic(false);
    body->wakeUp();
  }
  if (sparcle1) sparcle1->setActive(false);
  co_await wait(5.0f);
  destroy(&gameObject());
}

void sprintScript::reflect(Fields<sprintScript>& f) {
  f.field("sprintGone", &sprintScript::sprintGone);
  f.field("sparcle1", &sprintScript::sparcle1);
  f.op("fall", &sprintScript::fall);
}

VETLA_REGISTER(sprintScript);

}  // namespace vetla
