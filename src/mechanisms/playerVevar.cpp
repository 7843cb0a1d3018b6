#include "mechanisms/playerVevar.h"

#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/tags.h"
#include "platform/time.h"

namespace vetla {

void playerVevar::start() { layerMask = ~layerMask; }

void playerVevar::update() {
  if (!vevInPlace || noMoreVev) return;
  auto* sound = on<vevarBrunnLjud>(brunnsLjud);
  RaycastHit hit;
  bool hitSomething = !playerTaken && doorRay &&
                      Physics::raycast(doorRay->transform().position(), doorRay->transform().forward(), hit,
                                       kRayLength, layerMask) &&
                      hit.gameObject();
  if (hitSomething && hit.gameObject()->compareTag(tags::brunnsvev)) {
    show(brunnsVevButton, true);
    if (playerHoldButton) {
      // A fixed angle a frame (the crank turns with the frame rate), the rope by frame time.
      hit.gameObject()->transform().rotate({0, 0, kDegreesPerFrame});
      if (winch) winch->transform().rotate({0, 0, kDegreesPerFrame});
      if (rope) rope->transform().translateLocal({0, 0, -kRopeSpeed * Time::deltaTime()});
      if (sound) sound->PlayerVevar = true;
    }
    return;
  }
  if (!hitSomething || playerTaken || hit.gameObject()->compareTag(tags::grus) ||
      hit.gameObject()->compareTag(tags::Untagged)) {
    show(brunnsVevButton, false);
    playerHoldButton = false;
    if (sound) sound->PlayerVevar = false;
  }
  // Anything else in view changes nothing.
}

void playerVevar::reflect(Fields<playerVevar>& f) {
  f.field("layerMask", &playerVevar::layerMask);
  f.field("playerHoldButton", &playerVevar::playerHoldButton);
  f.field("brunnsVevButton", &playerVevar::brunnsVevButton);
  f.field("doorRay", &playerVevar::doorRay);
  f.field("playerTaken", &playerVevar::playerTaken);
  f.field("rope", &playerVevar::rope);
  f.field("winch", &playerVevar::winch);
  f.field("noMoreVev", &playerVevar::noMoreVev);
  f.field("vevInPlace", &playerVevar::vevInPlace);
  f.field("brunnsLjud", &playerVevar::brunnsLjud);
}

void vevaBrunnsVev::update() {
  auto* img = gameObject().getComponent<OverlayImage>();
  auto* crank = on<playerVevar>(brunnsVevScriptHolder);
  if (!img || !crank) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (!img->hitTest(t.position)) continue;
    if (t.phase == TouchPhase::Stationary) {
      crank->playerHoldButton = true;
    } else if (t.phase == TouchPhase::Ended) {
      crank->playerHoldButton = false;
      if (auto* sound = on<vevarBrunnLjud>(brunnsLjud)) sound->PlayerVevar = false;
    }
  }
}

void vevaBrunnsVev::reflect(Fields<vevaBrunnsVev>& f) {
  f.field("brunnsVevScriptHolder", &vevaBrunnsVev::brunnsVevScriptHolder);
  f.field("brunnsLjud", &vevaBrunnsVev::brunnsLjud);
}

AudioSource* vevarBrunnLjud::source() const { return gameObject().getComponent<AudioSource>(); }

void vevarBrunnLjud::vevar() {
  if (PlayerVevar) return;
  PlayerVevar = true;
  if (auto* src = source()) {
    src->clip = vevLjud;
    src->play();
  }
}

void vevarBrunnLjud::vevarInte() {
  if (!PlayerVevar) return;
  PlayerVevar = false;
  if (auto* src = source()) src->stop();
}

void vevarBrunnLjud::update() {
  AudioSource* src = source();
  if (!PlayerVevar) {
    if (src) src->stop();
    soundPlaying = false;
    return;
  }
  if (soundPlaying) return;
  soundPlaying = true;
  if (src) {
    src->clip = vevLjud;
    src->play();
  }
}

void vevarBrunnLjud::reflect(Fields<vevarBrunnLjud>& f) {
  f.field("vevLjud", &vevarBrunnLjud::vevLjud);
  f.field("PlayerVevar", &vevarBrunnLjud::PlayerVevar);
  f.field("soundPlaying", &vevarBrunnLjud::soundPlaying);
  f.op("vevar", &vevarBrunnLjud::vevar);
  f.op("vevarInte", &vevarBrunnLjud::vevarInte);
}

void stopRopeTrigger::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::stoprope)) return;
  if (auto* crank = on<playerVevar>(vevaHolder)) {
    crank->noMoreVev = true;
    crank->playerHoldButton = false;
  }
  if (vev) vev->setTag(tags::Untagged);
  show(vevButton, false);
  if (auto* sound = on<vevarBrunnLjud>(brunnsLjud)) sound->PlayerVevar = false;
}

void stopRopeTrigger::reflect(Fields<stopRopeTrigger>& f) {
  f.field("vevaHolder", &stopRopeTrigger::vevaHolder);
  f.field("vev", &stopRopeTrigger::vev);
  f.field("vevButton", &stopRopeTrigger::vevButton);
  f.field("brunnsLjud", &stopRopeTrigger::brunnsLjud);
}

VETLA_REGISTER(playerVevar);
VETLA_REGISTER(vevaBrunnsVev);
VETLA_REGISTER(vevarBrunnLjud);
VETLA_REGISTER(stopRopeTrigger);
}  // namespace vetla
