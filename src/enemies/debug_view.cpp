/*
 * Draws her current state over the picture, afresh on each onGUI call and only while the debug
 * view is on. onGUI finds her EnemyAIVetla and stops if there is none; otherwise it writes the
 * status line, then draws the line to her target, the sight cone, the markers and the path. It
 * reads her state and changes none of it.
 */
#include "enemies/debug_view.h"

#include <cmath>
#include <cstdio>

#include "enemies/EnemyAIVetla.h"
#include "enemies/EnemyEye.h"
#include "platform/gui.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace vetla {

namespace {
constexpr Color kSeen{1, 0.2f, 0.2f, 1}, kUnseen{0.3f, 1, 0.4f, 1}, kTarget{1, 0.9f, 0.2f, 1};
constexpr Color kMarker{1, 0.3f, 1, 1}, kOldMarker{0.6f, 0.3f, 0.6f, 1}, kPath{0.3f, 0.8f, 1, 1};

// Two flat strokes reaching r to each side of the point, and a post 2.5 high that shows the spot
// from a distance.
void cross(Vec3 p, float r, Color c) {
  Rendering::debugLine(p - Vec3{r, 0, 0}, p + Vec3{r, 0, 0}, c);
  Rendering::debugLine(p - Vec3{0, 0, r}, p + Vec3{0, 0, r}, c);
  Rendering::debugLine(p, p + Vec3{0, 2.5f, 0}, c);
}
}  // namespace

void VetlaDebugView::onGUI() {
  if (!Rendering::debugView()) return;
  GameObject* her = vetla.get();
  EnemyAIVetla* ai = her ? her->getComponent<EnemyAIVetla>() : nullptr;
  if (!ai) return;
  GameObject* target = ai->target.get();
  char line[256];
  // Her state as her log names it: one reading of her flags for both.
  std::snprintf(line, sizeof line, "Vetla: %s%s | target: %s | search %.1f s | lost %.1f s | safe %.1f s",
                modeName(ai->mode()), ai->seePlayer ? " (sees the player)" : "",
                target ? target->name().c_str() : "none", ai->timerSearch, ai->timerSee, ai->safeTimer);
  text_ = line;
  GUI::label(Rect{12, 12, 1000, 26}, text_);
  // Raised a little so that the line does not lie in the floor; drawPath lifts its corners for the
  // same reason.
  const Vec3 at = her->transform().position() + Vec3{0, 0.1f, 0};
  if (target) Rendering::debugLine(at, target->transform().position(), kTarget);
  drawCone();
  drawMarkers();
  drawPath(*her);
}

void VetlaDebugView::drawCone() {
  GameObject* eyeObj = vetlaEye.get();
  EnemyEye* eye = eyeObj ? eyeObj->getComponent<EnemyEye>() : nullptr;
  Camera* cam = eye ? eye->cam.get() : nullptr;
  // EnemyEye fills an empty `cam` in its start(), so before that there may be no cone to draw.
  if (!cam) return;
  EnemyAIVetla* ai = vetla ? vetla->getComponent<EnemyAIVetla>() : nullptr;
  const Color c = ai && ai->seePlayer ? kSeen : kUnseen;
  // The range is a squared distance; the cone's far face stands at the range itself.
  const float range = std::sqrt(std::max(0.0f, eye->seeRange));
  const Vec3 o = cam->transform().position();
  Vec3 far[4];
  // The corners go round the picture in order, so joining each to the next, and the last to the
  // first, gives the outline of the far face and no diagonals.
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    const Ray r = cam->viewportPointToRay(corners[i]);
    far[i] = o + r.direction * range;
    Rendering::debugLine(o, far[i], c);
  }
  for (int i = 0; i < 4; ++i) Rendering::debugLine(far[i], far[(i + 1) % 4], c);
}

void VetlaDebugView::drawMarkers() {
  if (GameObject* m = find("TempNavObjects(Clone)")) cross(m->transform().position(), 0.6f, kMarker);
  if (GameObject* m = find("TempNavObjects(Clone)Old")) cross(m->transform().position(), 0.4f, kOldMarker);
}

void VetlaDebugView::drawPath(GameObject& her) {
  auto* agent = her.getComponent<NavMeshAgent>();
  if (!agent || !agent->hasDestination()) return;
  // The route is worked out here from where she stands now to the agent's destination; if none is
  // found, nothing is drawn.
  if (!Navigation::calculatePath(her.transform().position(), agent->destination(), path_)) return;
  const Vec3 up{0, 0.15f, 0};
  // Starts at the second corner, as each line needs the one before it; a path of fewer than two
  // corners draws nothing.
  for (size_t i = 1; i < path_.corners.size(); ++i)
    Rendering::debugLine(path_.corners[i - 1] + up, path_.corners[i] + up, kPath);
}

void VetlaDebugView::reflect(Fields<VetlaDebugView>& f) {
  f.field("vetla", &VetlaDebugView::vetla);
  f.field("vetlaEye", &VetlaDebugView::vetlaEye);
}

VETLA_REGISTER(VetlaDebugView);

}  // namespace vetla
