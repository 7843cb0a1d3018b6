/*
 * Plays a closing sequence picked by a saved setting, then loads the menu scene. The sequences set
 * the timing with waits and raise the flags fog and lumiraFade, while update, running beside them,
 * does the gradual fog and ghost fading those flags ask for. Both endings open by clearing the
 * black overlay from alpha 0.5 and finish in the same fade-out. Two small behaviours beside it
 * start a sound or music when called by name.
 */
#include "daycycle/endings.h"

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"

namespace vetla {

namespace {

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

// Null covers both a lost object and one without an Animation, so callers need a single test.
Animation* animOf(const Ref<GameObject>& o) {
  GameObject* g = o.get();
  return g ? g->getComponent<Animation>() : nullptr;
}

}  // namespace

void startEndScene::start() {
  startSequence(Settings::getInt(keys::teddyInPlace) == 1 ? teddyEnding() : plainEnding());
}

void startEndScene::update() {
  const float dt = Time::deltaTime();
  // At 9 units a second, a fog end of 45 reaches 0 in 5 s. The flag then clears itself and the
  // distance is left alone.
  if (fog) {
    const float end = Rendering::fogEndDistance() - 9.0f * dt;
    if (end <= 0) {
      Rendering::setFogEndDistance(0);
      fog = false;
    } else {
      Rendering::setFogEndDistance(end);
    }
  }
  // The ghost keeps fading once it has begun; nothing stops it.
  if (lumiraFade)
    if (MeshRenderer* r = lumiraTexture.get()) r->color.a -= 0.3f * fadeSpeed * dt;
}

Sequence startEndScene::Fade(float start, float end) {
  // At speed 0.5 a fade lasts 2 s. The loop ends before drawing t = 1, so the last alpha stops a
  // little short of `end`; callers set the exact value afterwards.
  for (float t = 0; t < 1; t += Time::deltaTime() * fadeBlackSpeed) {
    if (OverlayImage* b = blackScreen.get()) b->setAlpha(start + (end - start) * clamp01(t));
    co_await nextFrame();
  }
}

void startEndScene::readyToMainMenu() {
  Time::setTimeScale(1);
  loadScene("Menu");
}

Sequence startEndScene::fadeOutAndLeave() {
  // Replaces the speed the opening fade has already used: 1 / 0.6 gives about 1.7 s to darken.
  fadeBlackSpeed = 0.6f;
  co_await Fade(0, 0.5f);
  if (OverlayImage* b = blackScreen.get()) b->setAlpha(0.5f);
  co_await wait(3.0f);
  readyToMainMenu();
}

// She comes out of the door after him, the fog closes in.
Sequence startEndScene::plainEnding() {
  show(vetla1, true);
  show(cam1, true);
  show(vetla2, false);
  show(cam2, false);
  co_await Fade(0.5f, 0);
  if (OverlayImage* b = blackScreen.get()) b->setAlpha(0);
  co_await wait(5.0f);
  fog = true;
  co_await wait(2.0f);
  if (Animation* a = animOf(vetla1Anim)) a->play("VetlaMoveCamera");
  if (Animation* a = animOf(vetlaAnim)) a->play("idle");
  co_await wait(1.0f);
  show(soundEffects, true);
  co_await fadeOutAndLeave();
}

// The teddy was laid in the cradle: she stands with the girl's ghost, which fades away.
Sequence startEndScene::teddyEnding() {
  show(vetla2, true);
  show(cam2, true);
  show(vetla1, false);
  show(cam1, false);
  co_await Fade(0.5f, 0);
  if (OverlayImage* b = blackScreen.get()) b->setAlpha(0);
  co_await wait(3.0f);
  co_await wait(2.0f);
  // Starting from alpha 1 with fadeSpeed 1, the ghost loses 0.9 during the 3 s wait below and the
  // rest while the screen darkens.
  lumiraFade = true;
  fog = true;
  co_await wait(3.0f);
  co_await fadeOutAndLeave();
}

void startEndScene::reflect(Fields<startEndScene>& f) {
  f.field("fadeBlackSpeed", &startEndScene::fadeBlackSpeed);
  f.field("blackScreen", &startEndScene::blackScreen);
  f.field("fog", &startEndScene::fog);
  f.field("vetla1", &startEndScene::vetla1);
  f.field("vetla1Anim", &startEndScene::vetla1Anim);
  f.field("vetla2", &startEndScene::vetla2);
  f.field("cam1", &startEndScene::cam1);
  f.field("cam2", &startEndScene::cam2);
  f.field("vetlaAnim", &startEndScene::vetlaAnim);
  f.field("soundEffects", &startEndScene::soundEffects);
  f.field("lumiraTexture", &startEndScene::lumiraTexture);
  f.field("fadeSpeed", &startEndScene::fadeSpeed);
  f.field("lumiraFade", &startEndScene::lumiraFade);
  f.op("readyToMainMenu", &startEndScene::readyToMainMenu);
}

void endSound::startEndSound() { Audio::playClipAtPoint(playerEnd, transform().position(), 1.0f); }

void endSound::reflect(Fields<endSound>& f) {
  f.field("playerEnd", &endSound::playerEnd);
  f.op("startEndSound", &endSound::startEndSound);
}

void playEndMusic::play() {
  if (auto* src = gameObject().getComponent<AudioSource>()) src->play();
}

void playEndMusic::reflect(Fields<playEndMusic>& f) { f.op("play", &playEndMusic::play); }

VETLA_REGISTER(startEndScene);
VETLA_REGISTER(endSound);
VETLA_REGISTER(playEndMusic);

}  // namespace vetla
