/*
 * Works in two stages. The trigger accepts a tagged teddy, sends her back, informs the day
 * controller and raises fadeDown; update then lowers the teddy's alpha frame by frame and, at
 * zero, shows the ghost, destroys the teddy and stores the setting that teddyLaid reads. While the
 * player is caught, entries are ignored and a running fade pauses.
 */
#include "mechanisms/teddyInVagga.h"

#include <array>

#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "noise/noise_marker.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/tags.h"
#include "platform/time.h"

namespace vetla {

bool teddyInVagga::teddyLaid() { return Settings::getInt(keys::teddyInPlace) == 1; }

void teddyInVagga::start() {
  // An unknown shader name falls back to the see-through one the fade needs.
  if (!Shader::find(shader1)) shader1 = "Legacy Shaders/Transparent/VertexLit";
}

// With no enemy to ask, the answer is no, so the cradle also works without her.
bool teddyInVagga::caught() const {
  EnemyAIVetla* ai = noise::enemyOf(vetla.get());
  return ai && ai->playerGetCaught;
}

void teddyInVagga::onTriggerEnter(Collider& other) {
  GameObject& teddy = other.gameObject();
  if (!teddy.compareTag(tags::teddy) || caught()) return;
  // Without the tag this teddy no longer matches the test above, so it cannot set things off
  // twice.
  teddy.setTag(tags::Untagged);
  teddy_ = &teddy;
  fadeDown = true;
  // She is sent back to her place.
  if (GameObject* her = vetla.get()) {
    // The move is made while she is switched off; with no start position she is only switched off
    // and on.
    her->setActive(false);
    if (VetlaStartPos) her->transform().setPosition(VetlaStartPos->transform().position());
    her->setActive(true);
  }
  if (gameController)
    if (auto* day = gameController->getComponent<startNewDay>()) day->lumiraAppeard = true;
}

void teddyInVagga::update() {
  if (!fadeDown || caught()) return;
  GameObject* teddy = find("Teddy(Clone)");
  if (!teddy) teddy = teddy_.get();
  // The teddy went away before the fade ended: the fade stops, with no ghost and nothing stored.
  if (!teddy) {
    fadeDown = false;
    return;
  }
  // The teddy's look: its own renderer and its parts' (a handful; no list is built).
  std::array<MeshRenderer*, 16> looks{};
  // The teddy's own renderer goes first, so it leads the fade when there is one; parts beyond 16
  // keep their look.
  size_t n = 0;
  if (auto* own = teddy->getComponent<MeshRenderer>()) looks[n++] = own;
  for (GameObject* c : teddy->children())
    if (auto* r = c->getComponent<MeshRenderer>(); r && n < looks.size()) looks[n++] = r;
  if (n == 0) return;
  if (rend.get() != looks[0]) rend = looks[0];
  // The first renderer's alpha is given to all, so the parts vanish together. From 1 at 0.3 a
  // second that takes about 3.3 s.
  float alpha = looks[0]->color.a - kFadeRate * Time::deltaTime();
  for (size_t i = 0; i < n; ++i) {
    looks[i]->shader = shader1;
    looks[i]->color.a = alpha;
  }
  if (alpha > 0) return;
  fadeDown = false;
  if (lumira) lumira->setActive(true);
  destroy(teddy);
  Settings::setInt(keys::teddyInPlace, 1);
}

void teddyInVagga::reflect(Fields<teddyInVagga>& f) {
  f.field("lumira", &teddyInVagga::lumira);
  f.field("teddyTexture", &teddyInVagga::teddyTexture);
  f.field("gameController", &teddyInVagga::gameController);
  f.field("vetla", &teddyInVagga::vetla);
  f.field("fadeDown", &teddyInVagga::fadeDown);
  f.field("shader1", &teddyInVagga::shader1);
  f.field("rend", &teddyInVagga::rend);
  f.field("VetlaStartPos", &teddyInVagga::VetlaStartPos);
}

VETLA_REGISTER(teddyInVagga);
}  // namespace vetla
