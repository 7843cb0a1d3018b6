#include "menus/play_fade.h"

#include "audio/menu_sounds.h"
#include "menus/menu_support.h"
#include "platform/input.h"
#include "platform/settings.h"

namespace vetla {

using menus::on;
using menus::show;

void fadeText::start() { startSequence(fadeIn(false)); }

Sequence fadeText::StartFade() { return fadeIn(true); }

Sequence fadeText::fadeIn(bool replay) {
  if (replay) show(playButton, true);
  co_await fade(text, 0, 1, fadeTextSpeed);
  buttonReady = true;
  show(buttonEffect, true);
  show(helpButton, true);
  show(quitButton, true);
  show(moreGamesButton, true);
  co_await wait(replay ? 0.1f : 0.05f);
  // The highlight was the button's second picture for a moment; back to the plain one.
  show(buttonEffect, false);
  show(playButton, true);
}

void fadeText::update() {
  OverlayImage* image = gameObject().getComponent<OverlayImage>();
  // Only the first finger presses Play, so a thumb resting elsewhere cannot start a game.
  if (buttonReady && image && Input::touchCount() > 0) {
    const Touch& t = Input::touch(0);
    if (t.phase == TouchPhase::Ended && image->hitTest(t.position)) {
      buttonReady = false;
      if (auto* s = on<soundEffectsMenu>(ljudHolder)) s->buttonClick();
      if (OverlayImage* pic = text.get()) pic->setAlpha(0);
      show(helpButton, false);
      show(quitButton, false);
      show(moreGamesButton, false);
      show(difficultyMenu, true);
      show(Menu, false);
    }
  }
  if (scriptReady && gameObject().activeInHierarchy()) {
    scriptReady = false;
    // A replay starts the fade afresh rather than running two fades over each other.
    stopAllSequences();
    startSequence(StartFade());
  }
}

void fadeText::reflect(Fields<fadeText>& f) {
  f.field("text", &fadeText::text);
  f.field("fadeTextSpeed", &fadeText::fadeTextSpeed);
  f.field("buttonReady", &fadeText::buttonReady);
  f.field("scriptReady", &fadeText::scriptReady);
  f.field("ljudHolder", &fadeText::ljudHolder);
  f.field("difficultyMenu", &fadeText::difficultyMenu);
  f.field("Menu", &fadeText::Menu);
  f.field("helpButton", &fadeText::helpButton);
  f.field("quitButton", &fadeText::quitButton);
  f.field("moreGamesButton", &fadeText::moreGamesButton);
  f.field("buttonEffect", &fadeText::buttonEffect);
  f.field("playButton", &fadeText::playButton);
  f.op("StartFade", &fadeText::StartFade);
}

void checkIfEnabled::start() {
  GameObject* m = Menu.get();
  wasShown_ = m && m->activeInHierarchy();
}

void checkIfEnabled::update() {
  GameObject* m = Menu.get();
  const bool shown = m && m->activeInHierarchy();
  // On the frame the column comes back (from the difficulty screen or the consent dialog):
  // asking every frame would restart the fade each frame and the button would never show.
  if (shown && !wasShown_)
    if (auto* f = on<fadeText>(playButton)) f->scriptReady = true;
  wasShown_ = shown;
}

void checkIfEnabled::reflect(Fields<checkIfEnabled>& f) {
  f.field("Menu", &checkIfEnabled::Menu);
  f.field("playButton", &checkIfEnabled::playButton);
}

void DiffEasyTextCheck::start() {
  const bool extreme = Settings::getInt(keys::fogOnExtreme) == 1;
  show(originalBock, !extreme);
  show(originalTwoLocksBock, !extreme);
  show(grayedBock, extreme);
  show(grayedtwoExtraLocks, extreme);
}

void DiffEasyTextCheck::update() {
  const Ref<GameObject>* shown = nullptr;
  switch (Settings::getInt(keys::DiffData)) {
    case 0:
      shown = &diffNormalText;
      break;
    case 1:
      shown = &diffEasyText;
      break;
    case 2:
      shown = &diffHardText;
      break;
    case 3:
      shown = &diffExtremeText;
      break;
    default:
      return;
  }
  for (const Ref<GameObject>* t : {&diffNormalText, &diffEasyText, &diffHardText, &diffExtremeText})
    show(*t, t == shown);
}

void DiffEasyTextCheck::reflect(Fields<DiffEasyTextCheck>& f) {
  f.field("diffEasyText", &DiffEasyTextCheck::diffEasyText);
  f.field("diffHardText", &DiffEasyTextCheck::diffHardText);
  f.field("diffNormalText", &DiffEasyTextCheck::diffNormalText);
  f.field("diffExtremeText", &DiffEasyTextCheck::diffExtremeText);
  f.field("originalBock", &DiffEasyTextCheck::originalBock);
  f.field("grayedBock", &DiffEasyTextCheck::grayedBock);
  f.field("originalTwoLocksBock", &DiffEasyTextCheck::originalTwoLocksBock);
  f.field("grayedtwoExtraLocks", &DiffEasyTextCheck::grayedtwoExtraLocks);
}

VETLA_REGISTER(fadeText);
VETLA_REGISTER(checkIfEnabled);
VETLA_REGISTER(DiffEasyTextCheck);

}  // namespace vetla
