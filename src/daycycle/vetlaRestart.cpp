/*
 * Brings a knocked-out enemy back in three steps joined by flags and timers. A placeholder waits
 * and swaps itself for the limp body, which waits in turn, fades and destroys itself. Just before
 * that it sets startTimer on the game controller's component, whose countdown then moves her to a
 * random start point and reactivates her. playerFallDead cuts both the body's wait and the
 * countdown short, and is cleared only once she is back.
 */
#include "daycycle/vetlaRestart.h"

#include "enemies/EnemyAIVetla.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"

namespace vetla {

namespace {

// An empty reference is skipped, so a part left unassigned does no harm.
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

MeshRenderer* rendererOf(const Ref<GameObject>& o) {
  GameObject* g = o.get();
  return g ? g->getComponent<MeshRenderer>() : nullptr;
}

}  // namespace

float vetlaRestart::restartSeconds(int difficulty) {
  switch (difficulty) {
    case 0:
      return 30;
    case 1:
      return 90;
    default:
      return 0;  // Hard and Extreme: back as soon as her body has faded
  }
}

void vetlaRestart::start() { timerCount = restartSeconds(Settings::getInt(keys::DiffData)); }

void vetlaRestart::update() {
  if (!startTimer) return;
  timerCount -= Time::deltaTime();
  // With a restart time of 0, the first frame with a positive delta takes the count below zero and
  // she returns in that same update. A player's fatal fall skips whatever is left.
  if (timerCount >= 0 && !playerFallDead) return;
  startTimer = false;
  show(Vetla, false);
  RandomNR = static_cast<float>(Random::inclusive(1, 4));
  // The draw is 1 to 4 and the array starts at 0, so a draw of 3 picks VetlaStartPos3 at index 2.
  // If that reference is empty she reappears where she was.
  const Ref<GameObject>* points[] = {&VetlaStartPos1, &VetlaStartPos2, &VetlaStartPos3, &VetlaStartPos4};
  if (GameObject* her = Vetla.get())
    if (GameObject* at = points[static_cast<int>(RandomNR) - 1]->get())
      her->transform().setPosition(at->transform().position());
  show(Vetla, true);
  show(VetlaBody, true);
  playerFallDead = false;
  // Refilled for the next knock-out, reading the difficulty again so a changed setting counts from
  // then on.
  timerCount = restartSeconds(Settings::getInt(keys::DiffData));
  noArrow();
}

void vetlaRestart::noArrow() {
  GameObject* her = Vetla.get();
  auto* ai = her ? her->getComponent<EnemyAIVetla>() : nullptr;
  if (!ai) return;
  ai->restartAfterDefeat();
}

void vetlaRestart::reflect(Fields<vetlaRestart>& f) {
  f.field("Vetla", &vetlaRestart::Vetla);
  f.field("VetlaBody", &vetlaRestart::VetlaBody);
  f.field("VetlaStartPos1", &vetlaRestart::VetlaStartPos1);
  f.field("VetlaStartPos2", &vetlaRestart::VetlaStartPos2);
  f.field("VetlaStartPos3", &vetlaRestart::VetlaStartPos3);
  f.field("VetlaStartPos4", &vetlaRestart::VetlaStartPos4);
  f.field("timerCount", &vetlaRestart::timerCount);
  f.field("startTimer", &vetlaRestart::startTimer);
  f.field("RandomNR", &vetlaRestart::RandomNR);
  f.field("playerFallDead", &vetlaRestart::playerFallDead);
  f.op("noArrow", &vetlaRestart::noArrow);
}

void RagdollFade::start() {
  gameController = find("GameController");
  shader2 = "Legacy Shaders/Transparent/VertexLit";
  startSequence(waitThenFade());
}

Sequence RagdollFade::waitThenFade() {
  // Difficulty 3 waits a fixed 15 seconds; the others use fadeStartTime, 20 unless set otherwise.
  co_await wait(Settings::getInt(keys::DiffData) == 3 ? 15.0f : fadeStartTime);
  ragdollFade = true;
}

void RagdollFade::update() {
  GameObject* gc = gameController.get();
  auto* restart = gc ? gc->getComponent<vetlaRestart>() : nullptr;
  // The flag is only read here, since the restart timer still needs it to skip its own countdown.
  if (restart && restart->playerFallDead) ragdollFade = true;
  if (!ragdollFade) return;
  const float dt = Time::deltaTime();
  timerCount -= dt;
  show(Bat, false);
  show(Eyes, false);
  show(Tand, false);
  show(leg1Texture, false);
  show(leg2Texture, false);
  const Shader* see = Shader::find(shader2);
  if (MeshRenderer* r = rend.get()) r->setShader(see);
  for (const Ref<GameObject>* part : {&ragdollTexture, &Hair})
    if (MeshRenderer* r = rendererOf(*part)) {
      // The hair goes see-through with the dress, or it would hang on alone to the end.
      r->setShader(see);
      // Scaled by frame time: over the default 3 seconds alpha drops by about 0.6, and destroying
      // the body removes what remains.
      r->color.a -= 0.2f * dt;
    }
  if (timerCount < 0) {
    ragdollFade = false;
    // Must come before the body is destroyed, as this starts the countdown.
    if (restart) restart->startTimer = true;
    destroy(&gameObject());
  }
}

void RagdollFade::reflect(Fields<RagdollFade>& f) {
  f.field("gameController", &RagdollFade::gameController);
  f.field("ragdollFade", &RagdollFade::ragdollFade);
  f.field("shader1", &RagdollFade::shader1);
  f.field("shader2", &RagdollFade::shader2);
  f.field("rend", &RagdollFade::rend);
  f.field("ragdollTexture", &RagdollFade::ragdollTexture);
  f.field("leg1Texture", &RagdollFade::leg1Texture);
  f.field("leg2Texture", &RagdollFade::leg2Texture);
  f.field("Hair", &RagdollFade::Hair);
  f.field("Eyes", &RagdollFade::Eyes);
  f.field("Tand", &RagdollFade::Tand);
  f.field("Bat", &RagdollFade::Bat);
  f.field("fadeStartTime", &RagdollFade::fadeStartTime);
  f.field("timerCount", &RagdollFade::timerCount);
}

void spawnRagdoll::start() { startSequence(spawnLater()); }

Sequence spawnRagdoll::spawnLater() {
  co_await wait(5.0f);
  // Position and rotation are read after the wait, so the body appears where this object is by
  // then. Without a prefab the object is still destroyed.
  if (vetlaRagdoll) instantiate(vetlaRagdoll, transform().position(), transform().rotation());
  destroy(&gameObject());
}

void spawnRagdoll::reflect(Fields<spawnRagdoll>& f) { f.field("vetlaRagdoll", &spawnRagdoll::vetlaRagdoll); }

VETLA_REGISTER(vetlaRestart);
VETLA_REGISTER(RagdollFade);
VETLA_REGISTER(spawnRagdoll);

}  // namespace vetla
