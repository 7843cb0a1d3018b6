/*
 * Asks the player for advertising consent in the main menu, stores the answer and starts the
 * adverts once there is one. StartTheApp shows either the dialog or the menu's buttons; a tap on a
 * dialog button ends in CheckingGDPR::answer, which saves the choice, applies it and requests the
 * adverts. The privacy option brings the dialog back, and two small behaviours reset time and
 * sound.
 */
#include "ads/consent.h"

#include "ads/ADSController.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"

namespace vetla {

namespace {
// A reference that yields no object is skipped, so one left unset does not stop the others from
// being switched.
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void StartTheApp::requestAds() {
  ADSController* ads = ADSController::Instance();
  ads->RequestBanner();
  ads->ShowBanner();
  ads->RequestInterstitial(false);
  ads->RequestRewardBasedVideo(false, nullptr);
}

void StartTheApp::start() {
  const bool unanswered = !ADSController::consentAnswered();
  show(GDPRmenu, unanswered);
  show(menuButtons, !unanswered);
  show(optionMenu, !unanswered);
  // On a first start the adverts wait for the answer (CheckingGDPR asks for them then).
  if (!unanswered) requestAds();
}

void StartTheApp::reflect(Fields<StartTheApp>& f) {
  f.field("GDPRmenu", &StartTheApp::GDPRmenu);
  f.field("menuButtons", &StartTheApp::menuButtons);
  f.field("optionMenu", &StartTheApp::optionMenu);
}

void CheckingGDPR::answer(bool accepted) {
  show(GDPRmenu, false);
  show(menuButtons, true);
  show(optionMenu, true);
  // Both settings are written before applyConsent, which builds the request from the stored
  // answer, and requestAds comes last so that nothing is requested under the old one.
  Settings::setInt(keys::GDPRoption, 1);
  Settings::setInt(keys::GDPRconsent, accepted ? 1 : 0);
  ADSController* ads = ADSController::Instance();
  ads->applyConsent();
  StartTheApp::requestAds();
}

void CheckingGDPR::AcceptGdprButton() { answer(true); }
void CheckingGDPR::RejectGdprButton() { answer(false); }

void CheckingGDPR::reflect(Fields<CheckingGDPR>& f) {
  f.field("GDPRmenu", &CheckingGDPR::GDPRmenu);
  f.field("menuButtons", &CheckingGDPR::menuButtons);
  f.field("optionMenu", &CheckingGDPR::optionMenu);
  f.op("AcceptGdprButton", &CheckingGDPR::AcceptGdprButton);
  f.op("RejectGdprButton", &CheckingGDPR::RejectGdprButton);
}

namespace {
// True when a touch in its Ended phase lies over this object's OverlayImage, wherever the touch
// began. Without that image the object cannot be tapped.
bool tappedEnded(Behaviour& b) {
  auto* image = b.gameObject().getComponent<OverlayImage>();
  if (!image) return false;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase == TouchPhase::Ended && image->hitTest(t.position)) return true;
  }
  return false;
}
}  // namespace

void consentAnswerButton::update() {
  if (!tappedEnded(*this)) return;
  GameObject* d = dialog.get();
  auto* c = d ? d->getComponent<CheckingGDPR>() : nullptr;
  if (!c) return;
  accept ? c->AcceptGdprButton() : c->RejectGdprButton();
}

void consentAnswerButton::reflect(Fields<consentAnswerButton>& f) {
  f.field("accept", &consentAnswerButton::accept);
  f.field("dialog", &consentAnswerButton::dialog);
}

void clickPrivacyOption::update() {
  if (!tappedEnded(*this)) return;
  // The stored answer stays in force while the dialog is open; only answer() overwrites it.
  show(GDPRmenu, true);
  show(menuButtons, false);
  show(optionMenu, false);
}

void clickPrivacyOption::reflect(Fields<clickPrivacyOption>& f) {
  f.field("GDPRmenu", &clickPrivacyOption::GDPRmenu);
  f.field("menuButtons", &clickPrivacyOption::menuButtons);
  f.field("optionMenu", &clickPrivacyOption::optionMenu);
}

void LoadVideos::start() {
  Audio::setMasterVolume(1);
  Audio::setPaused(false);
}

void PlayVideoAds::onEnable() {
  // A non-zero listener_ means one is already registered, so enabling twice adds no second one.
  if (listener_) return;
  listener_ = addSceneLoadedListener([](int index) {
    if (index != 0) return;
    Time::setTimeScale(1);
    Audio::setMasterVolume(1);
    Audio::setPaused(false);
  });
}

void PlayVideoAds::onDisable() {
  if (listener_) removeSceneLoadedListener(listener_);
  // Zero lets onEnable register again and makes the call from onDestroy do nothing after a
  // disable.
  listener_ = 0;
}

void PlayVideoAds::onDestroy() { onDisable(); }

VETLA_REGISTER(StartTheApp);
VETLA_REGISTER(CheckingGDPR);
VETLA_REGISTER(consentAnswerButton);
VETLA_REGISTER(clickPrivacyOption);
VETLA_REGISTER(LoadVideos);
VETLA_REGISTER(PlayVideoAds);

}  // namespace vetla
