#include "mechanisms/plattaflyttas.h"

#include <cmath>

#include "platform/animation.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/tags.h"

namespace vetla {

bool plattaflyttas::MovePlatta() {
  Vec3 d;
  bool* ahead = nullptr;
  bool* behind = nullptr;
  if (Upp)
    d = {0, 0, -kStep}, ahead = &Upp, behind = &Ner;
  else if (H)
    d = {-kStep, 0, 0}, ahead = &H, behind = &V;
  else if (Ner)
    d = {0, 0, kStep}, ahead = &Ner, behind = &Upp;
  else if (V)
    d = {kStep, 0, 0}, ahead = &V, behind = &H;
  else
    return false;  // boxed in: no move, no sound
  transform().setLocalPosition(transform().localPosition() + d);
  // The probes only hear tiles coming and going. The cell the tile left is free, but its own
  // probe arrives there without anything leaving it; the probe ahead may arrive past the frame's
  // edge, where nothing enters it. Both are known without asking: behind free, ahead taken (a
  // tile there, or the frame).
  *behind = true;
  *ahead = false;
  if (!flyttaPlatta.empty()) Audio::playClipAtPoint(flyttaPlatta, transform().position());
  return true;
}

void plattaflyttas::reflect(Fields<plattaflyttas>& f) {
  f.field("Upp", &plattaflyttas::Upp);
  f.field("H", &plattaflyttas::H);
  f.field("Ner", &plattaflyttas::Ner);
  f.field("V", &plattaflyttas::V);
  f.field("flyttaPlatta", &plattaflyttas::flyttaPlatta);
}

void probeBase::mark(Collider& other, const Ref<GameObject>& owner, bool plattaflyttas::*flag, bool free) {
  if (!other.gameObject().compareTag(tags::platta) || !owner) return;
  if (auto* tile = owner->getComponent<plattaflyttas>()) tile->*flag = free;
}

void TriggerU::reflect(Fields<TriggerU>& f) { f.field("plattaU", &TriggerU::plattaU); }
void TriggerH::reflect(Fields<TriggerH>& f) { f.field("plattaH", &TriggerH::plattaH); }
void TriggerN::reflect(Fields<TriggerN>& f) { f.field("plattaN", &TriggerN::plattaN); }
void TriggerV::reflect(Fields<TriggerV>& f) { f.field("plattaV", &TriggerV::plattaV); }

void movePlatta::update() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase != TouchPhase::Began) continue;
    Camera* cam = Camera::main();
    if (!cam) return;
    RaycastHit hit;
    if (!Physics::raycast(cam->screenPointToRay(t.position), hit, kRayLength) || !hit.gameObject()) continue;
    // The tile's box is on the tile itself; its probes are triggers the ray passes.
    GameObject* g = hit.gameObject();
    if (!g->compareTag(tags::platta)) continue;
    if (auto* tile = g->getComponent<plattaflyttas>()) tile->MovePlatta();
    logLine("Moving platta");
  }
  if (!solved && isSolved()) {
    solved = true;
    logLine("The tiles make the picture");
    if (solvedAnimation)
      if (auto* anim = solvedAnimation->getComponent<Animation>()) anim->play(solvedClip);
  }
}

bool movePlatta::isSolved() const {
  if (tiles.empty() || tiles.size() != solvedPositions.size()) return false;
  for (size_t i = 0; i < tiles.size(); ++i) {
    GameObject* t = tiles[i].get();
    if (!t) return false;
    Vec3 d = t->transform().localPosition() - solvedPositions[i];
    if (std::fabs(d.x) > 0.01f || std::fabs(d.y) > 0.01f || std::fabs(d.z) > 0.01f) return false;
  }
  return true;
}

void movePlatta::reflect(Fields<movePlatta>& f) {
  f.field("tiles", &movePlatta::tiles);
  f.field("solvedPositions", &movePlatta::solvedPositions);
  f.field("solvedAnimation", &movePlatta::solvedAnimation);
  f.field("solvedClip", &movePlatta::solvedClip);
  f.field("solved", &movePlatta::solved);
}

VETLA_REGISTER(plattaflyttas);
VETLA_REGISTER(TriggerU);
VETLA_REGISTER(TriggerH);
VETLA_REGISTER(TriggerN);
VETLA_REGISTER(TriggerV);
VETLA_REGISTER(movePlatta);
}  // namespace vetla
