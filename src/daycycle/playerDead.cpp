/*
 * Plays one of two scripted endings, spread over many frames, and then takes the game back to the
 * main menu. Each ending sets its stage by switching objects on and off, goes on through timed
 * waits, animation clips and black fades, and hands over to the same closing steps. The fades
 * share fadeBlackSpeed, so a sequence sets it ahead of the fade that needs a new pace. On the
 * black overlay 0.5 is full black and 0 is clear.
 */
#include "daycycle/playerDead.h"

#include "daycycle/endings.h"
#include "daycycle/menu_return.h"
#include "mechanisms/playerInBeartrap.h"
#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace vetla {

namespace {

// A null reference is skipped, so an ending plays on without an object that was not set.
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

// Null stands both for a null object and for one without the component, so callers need a single
// test.
template <class T>
T* on(const Ref<GameObject>& o) {
  GameObject* g = o.get();
  return g ? g->getComponent<T>() : nullptr;
}

// A limp body left from a knock-out would lie in the middle of the last pictures.
void removeLimpBody() {
  if (GameObject* body = find("VetlaRagdoll(Clone)")) destroy(body);
}

}  // namespace

// Turns an overlay level into a label alpha: 0.25 gives 0.5, 0.5 gives 1, and anything above stays
// at 1.
void playerDead::setGameOverAlpha(float overlayLevel) {
  if (TextLabel* l = gameOverTexture.get()) l->color.a = clamp01(overlayLevel * 2.0f);
}

// Lasts 1 / fadeBlackSpeed seconds: two seconds at 0.5, an eighth of a second at 8. The loop ends
// once t reaches 1 without writing the end level itself. At speed 8 with frames of 0.02 s the last
// t is 0.96, so a fade from 0 to 0.5 stops at 0.48.
Sequence playerDead::Fade(float start, float end) {
  for (float t = 0; t < 1; t += Time::deltaTime() * fadeBlackSpeed) {
    if (OverlayImage* b = blackScreen.get()) b->setAlpha(start + (end - start) * clamp01(t));
    co_await nextFrame();
  }
}

Sequence playerDead::FadeGO(float start, float end) {
  for (float t = 0; t < 1; t += Time::deltaTime() * fadeBlackSpeed) {
    setGameOverAlpha(start + (end - start) * clamp01(t));
    co_await nextFrame();
  }
}

void playerDead::toMainMenu() { returnToMainMenu(gameController.get(), blackScreen.get(), vetla.get()); }

// The last steps both sequences share: black, the game-over text, its fade, the menu.
Sequence playerDead::gameOverTextAndLeave() {
  // The fade that ran before stops just short of 0.5, so full black is set outright.
  if (OverlayImage* b = blackScreen.get()) b->setAlpha(0.5f);
  co_await wait(3.0f);
  show(gameOverText, true);
  co_await wait(4.0f);
  // The endings arrive here with a speed of 8 or 20; at 2 the text takes half a second to go.
  fadeBlackSpeed = 2;
  co_await FadeGO(0.5f, 0);
  // The last step of FadeGO leaves a trace of the text, which this clears.
  setGameOverAlpha(0);
  co_await wait(3.0f);
  toMainMenu();
}

// She comes to the bed: the view from the bed, a blow, the view of her, and she bends over him.
Sequence playerDead::startEndScene() {
  removeLimpBody();
  endSceneRunning = true;
  show(playerInBed, false);
  show(bloodscreenEnd, true);
  show(soundHolder, true);
  if (auto* s = on<endSound>(soundHolder)) s->startEndSound();
  show(cam1, true);
  show(cellarDoor, false);
  if (GameObject* her = vetla.get()) {
    // She is moved while switched off and comes back on at the new place. Without VetlaEndPos she
    // comes back where she stood.
    her->setActive(false);
    if (GameObject* at = VetlaEndPos.get()) {
      her->transform().setPosition(at->transform().position());
      her->transform().setRotation(at->transform().rotation());
    }
    her->setActive(true);
  }
  show(musicHolder, false);
  show(blackScreenTexture, true);
  // Runs at the speed the field holds when the ending starts, which is two seconds at the default
  // 0.5.
  co_await Fade(0.5f, 0);

  fadeBlackSpeed = 8;
  co_await wait(1.0f);
  if (auto* trap = on<playerInBeartrap>(gameController)) trap->playerHit();
  co_await Fade(0, 0.5f);
  co_await Fade(0.5f, 0);
  show(player, false);
  co_await wait(3.3f);
  fadeBlackSpeed = 2;
  co_await Fade(0, 0.5f);
  co_await wait(1.0f);
  fadeBlackSpeed = 0.5f;
  // The views change places while the screen is black, so the cut itself is not seen.
  show(cam1, false);
  show(cam2, true);
  co_await Fade(0.5f, 0);
  co_await wait(2.0f);
  fadeBlackSpeed = 8;
  co_await Fade(0, 0.5f);
  co_await Fade(0.5f, 0);
  co_await wait(4.1f);
  // Her bending pose takes the place of her standing body, which would otherwise stand in it.
  show(vetla, false);
  show(vetlaOverPlayer, true);
  if (auto* a = on<Animation>(vetlaOverPlayerAnim)) a->setSpeed("VetlaEnd", 3);
  co_await wait(0.9f);
  co_await Fade(0, 0.5f);
  co_await gameOverTextAndLeave();
}

// The guillotine: she looks about, then pulls the rope.
Sequence playerDead::startEndScene2() {
  removeLimpBody();
  endSceneRunning2 = true;
  show(playerInBed, false);
  show(bloodscreenEnd, true);
  show(BGnoiceHolder, false);
  show(endScene2, true);
  show(cellarDoor, false);
  // She stays hidden for this whole ending; the clips below play on vetlaAnimHolder instead.
  show(vetla, false);
  show(musicHolder, false);
  show(blackScreenTexture, true);
  co_await Fade(0.5f, 0);

  fadeBlackSpeed = 15;
  co_await wait(9.0f);
  if (auto* a = on<Animation>(vetlaAnimHolder)) a->crossFade("VetlaLooking");
  co_await wait(2.1f);
  show(giljoSoundHolder, true);
  if (auto* g = on<Animation>(giljoAnimHolder)) g->play("giljotinOn");
  if (auto* a = on<Animation>(vetlaAnimHolder)) a->crossFade("VetlaPullGiljotin");
  co_await wait(0.9f);
  fadeBlackSpeed = 20;
  co_await Fade(0, 0.5f);
  co_await gameOverTextAndLeave();
}

// Ties each name to its member, so a renamed member needs its string looked at too. The fades and
// the closing steps are not listed as operations.
void playerDead::reflect(Fields<playerDead>& f) {
  f.field("blackScreen", &playerDead::blackScreen);
  f.field("blackScreenTexture", &playerDead::blackScreenTexture);
  f.field("fadeBlackSpeed", &playerDead::fadeBlackSpeed);
  f.field("cam1", &playerDead::cam1);
  f.field("cam2", &playerDead::cam2);
  f.field("endScene2", &playerDead::endScene2);
  f.field("player", &playerDead::player);
  f.field("vetla", &playerDead::vetla);
  f.field("vetlaOverPlayer", &playerDead::vetlaOverPlayer);
  f.field("vetlaOverPlayerAnim", &playerDead::vetlaOverPlayerAnim);
  f.field("VetlaEndPos", &playerDead::VetlaEndPos);
  f.field("cellarDoor", &playerDead::cellarDoor);
  f.field("gameController", &playerDead::gameController);
  f.field("bloodscreenEnd", &playerDead::bloodscreenEnd);
  f.field("gameOverText", &playerDead::gameOverText);
  f.field("gameOverTexture", &playerDead::gameOverTexture);
  f.field("soundHolder", &playerDead::soundHolder);
  f.field("musicHolder", &playerDead::musicHolder);
  f.field("BGnoiceHolder", &playerDead::BGnoiceHolder);
  f.field("playerInBed", &playerDead::playerInBed);
  f.field("endSceneRunning", &playerDead::endSceneRunning);
  f.field("endSceneRunning2", &playerDead::endSceneRunning2);
  f.field("giljoAnimHolder", &playerDead::giljoAnimHolder);
  f.field("giljoSoundHolder", &playerDead::giljoSoundHolder);
  f.field("vetlaAnimHolder", &playerDead::vetlaAnimHolder);
  f.op("startEndScene", &playerDead::startEndScene);
  f.op("startEndScene2", &playerDead::startEndScene2);
  f.op("toMainMenu", &playerDead::toMainMenu);
}

VETLA_REGISTER(playerDead);

}  // namespace vetla
