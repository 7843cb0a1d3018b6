/*
 * Requests, shows and tracks banner, interstitial and rewarded video ads from one component that
 * stays alive across scene loads. Requests go out to Ads, and its events come back through
 * handler() to one method for each kind of ad, which updates the flags and states that later
 * requests consult. Nothing is loaded until the consent question is answered; awake() copies that
 * answer into adRequest before start() asks for the first ads. A closed interstitial or rewarded
 * video leads straight to a request for the next one.
 */
#include "ads/ADSController.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/settings.h"

namespace vetla {

// Finds the object by name and creates it on first use. An object of that name without the
// component does not count, so a new one is made then.
ADSController* ADSController::Instance() {
  if (GameObject* o = find("AdsController"))
    if (auto* c = o->getComponent<ADSController>()) return c;
  GameObject* o = createObject("AdsController");
  return o->addComponent<ADSController>();
}

// A stored 0 means the question is still open; any other value counts as answered, whichever way
// it went.
bool ADSController::consentAnswered() { return Settings::getInt(keys::GDPRoption) != 0; }

// Binds a member function as an ad callback. It captures a Ref instead of a bare this, and an
// event is dropped when get() gives null, since ads can report long after they were asked for.
AdEventHandler ADSController::handler(void (ADSController::*fn)(AdEvent, std::string_view)) {
  Ref<ADSController> self(this);
  return [self, fn](AdEvent e, std::string_view message) {
    if (ADSController* c = self.get()) (c->*fn)(e, message);
  };
}

// reflect() exposes these int copies, not the enums, so call this after changing either state or
// the reflected values lag behind.
void ADSController::syncStates() {
  interstitialStateValue_ = static_cast<int>(interstitialState);
  rewardStateValue_ = static_cast<int>(rewardState);
}

void ADSController::awake() {
  keepOnSceneLoad(&gameObject());
  Ads::initialize(AppId);
  // Only a stored 1 gives personalized ads; no answer yet counts as not personalized.
  adRequest.personalized = Settings::getInt(keys::GDPRconsent) == 1;
}

void ADSController::start() {
  rewardBasedVideo = true;
  // Set before the first request below, so that its events have somewhere to go.
  Ads::setRewardedVideoHandler(handler(&ADSController::onVideoEvent));
  if (!consentAnswered()) return;  // the dialog's answer asks for them
  RequestInterstitial(false);
  RequestRewardBasedVideo(false, nullptr);
}

void ADSController::applyConsent() {
  const bool personalized = Settings::getInt(keys::GDPRconsent) == 1;
  // An unchanged answer keeps the ads already loaded.
  if (personalized == adRequest.personalized) return;
  adRequest.personalized = personalized;
  // What loaded under the old answer is not shown under the new one.
  if (interstitial) DestroyInterstitial();
  // DestroyInterstitial() leaves the handle set, so it is cleared here; with the state back at
  // None, the next request creates a new ad under the new answer. Nothing is requested from here.
  interstitial = 0;
  interstitialAvailable = false;
  interstitialState = AdsState::None;
  RewardedVideoAvailable = false;
  rewardState = AdsState::None;
  syncStates();
}

// ---- banner ----

void ADSController::RequestBanner() {
  if (!consentAnswered()) return;
  // One banner at a time: each menu start asks anew, and the old one would stay behind.
  if (bannerView) Ads::destroyBanner(bannerView);
  bannerView = Ads::createBanner(bannerAndroid, AdSize::Banner, AdPosition::Top,
                                 handler(&ADSController::onBannerEvent));
  Ads::loadBanner(bannerView, adRequest);
}

void ADSController::ShowBanner() {
  if (bannerView) Ads::showBanner(bannerView);
}
void ADSController::HideBanner() {
  if (bannerView) Ads::hideBanner(bannerView);
}
void ADSController::DestroyBanner() {
  if (bannerView) Ads::destroyBanner(bannerView);
  // With the handle at 0, later show, hide and destroy calls do nothing.
  bannerView = 0;
}

void ADSController::onBannerEvent(AdEvent e, std::string_view) {
  switch (e) {
    case AdEvent::Loaded:
      logLine("Banner: Đã load xong");
      break;
    case AdEvent::FailedToLoad:
      logLine("Banner: Lỗi khi load");
      break;
    case AdEvent::Opening:
      logLine("Banner: Đã hiển thị");
      break;
    case AdEvent::Closed:
      logLine("Banner: Đã đóng");
      break;
    case AdEvent::LeavingApplication:
      logLine("Banner: Rời khỏi ứng dụng");
      break;
    default:
      break;
  }
}

// ---- interstitial ----

void ADSController::RequestInterstitial(bool autoShow) {
  // Without an answer the call leaves no trace: autoShow is not remembered either, so the request
  // must be made again after the dialog.
  if (!consentAnswered()) return;
  if (interstitialState == AdsState::Loaded && autoShow) {
    ShowInterstitial();
    return;
  }
  // A load under way or an ad that is ready is reused. Only when there is neither is a new one
  // created.
  if (interstitialState != AdsState::Loading && (!interstitial || !Ads::isInterstitialLoaded(interstitial))) {
    // The one that failed before goes; one on screen stays until it is closed.
    if (interstitial && interstitial != onScreen_) Ads::destroyInterstitial(interstitial);
    interstitial = Ads::createInterstitial(interstitialAndroid, handler(&ADSController::onInterstitialEvent));
    Ads::loadInterstitial(interstitial, adRequest);
    interstitialState = AdsState::Loading;
  }
  // The latest call wins: true during a load makes that ad show on arrival, and a later false
  // cancels it.
  interstitialAutoShow = autoShow;
  syncStates();
}

void ADSController::ShowInterstitial() {
  if (!interstitial || !Ads::isInterstitialLoaded(interstitial)) return;
  Ads::showInterstitial(interstitial);
  // Remembers the ad being shown, so that a request made before it closes does not destroy it. The
  // state goes back to None because this ad is used up.
  onScreen_ = interstitial;
  interstitialAutoShow = false;
  interstitialState = AdsState::None;
  syncStates();
}

void ADSController::DestroyInterstitial() {
  if (interstitial) Ads::destroyInterstitial(interstitial);
}

void ADSController::onInterstitialEvent(AdEvent e, std::string_view) {
  switch (e) {
    case AdEvent::Loaded:
      interstitialAvailable = true;
      logLine("Interstitial: Đã load xong");
      interstitialState = AdsState::Loaded;
      syncStates();
      // Runs after the state is stored, because ShowInterstitial() sets it to None; the other way
      // round, a shown ad would be left marked Loaded.
      if (interstitialAutoShow) ShowInterstitial();
      break;
    case AdEvent::FailedToLoad:
      interstitialAvailable = false;
      logLine("Interstitial: Load lỗi");
      interstitialState = AdsState::Error;
      syncStates();
      break;
    case AdEvent::Opening:
      logLine("Interstitial: Đã show");
      break;
    case AdEvent::Closed:
      logLine("Interstitial: Đã đóng");
      interstitialAvailable = false;
      // Differs when another ad was requested while this one was on screen: with 7 shown and 8
      // requested, closing destroys 7 and keeps 8. When they are the same, the request below
      // destroys it, which needs onScreen_ cleared first.
      if (onScreen_ && onScreen_ != interstitial) Ads::destroyInterstitial(onScreen_);
      onScreen_ = 0;
      RequestInterstitial(false);  // the next one is fetched at once
      break;
    case AdEvent::LeavingApplication:
      logLine("Interstitial: Rời khỏi ứng dụng");
      break;
    default:
      break;
  }
}

// ---- rewarded video ----

void ADSController::RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> callback) {
  // Replaced before the consent check and even by null, so each request drops the previous
  // callback.
  rewarded = std::move(callback);
  if (!consentAnswered()) return;
  const bool loaded = Ads::isRewardedVideoLoaded();
  if (loaded && autoShow) return;
  if (rewardState == AdsState::Loaded && autoShow) {
    rewardVideoAutoShow = false;
    return;
  }
  if (rewardState != AdsState::Loading && !loaded) Ads::loadRewardedVideo(adRequest, rewardAndroid);
  rewardVideoAutoShow = autoShow;
}

void ADSController::ShowRewardBasedVideo(std::function<void(bool)> rewardedCallback,
                                         std::function<void()> closed) {
  // A null argument keeps the callback already stored, unlike in RequestRewardBasedVideo().
  if (rewardedCallback) rewarded = std::move(rewardedCallback);
  if (closed) rewardClosed = std::move(closed);
  rewardVideoAutoShow = false;
}

bool ADSController::IsRewardLoaded() { return rewardBasedVideo && Ads::isRewardedVideoLoaded(); }

void ADSController::onVideoEvent(AdEvent e, std::string_view message) {
  switch (e) {
    case AdEvent::Loaded:
      RewardedVideoAvailable = true;
      logLine("Reward Based Video: Đã load xong");
      rewardState = AdsState::Loaded;
      syncStates();
      // The callback gets false when a video loads or fails to load, and true only when the reward
      // is earned. It can therefore run more than once for one video, and must grant the reward on
      // true alone.
      if (rewarded) rewarded(false);
      rewardVideoAutoShow = false;
      break;
    case AdEvent::FailedToLoad:
      RewardedVideoAvailable = false;
      logLine("Reward Based Video: Load lỗi");
      logLine(message);
      rewardState = AdsState::Error;
      syncStates();
      if (rewarded) rewarded(false);
      break;
    case AdEvent::Opening:
      logLine("Reward Based Video: Đã mở");
      break;
    case AdEvent::Started:
      logLine("Reward Based Video: Đã bắt đầu chạy");
      break;
    case AdEvent::Rewarded:
      logLine("Reward Based Video: Đã xem hoàn thành = Xử lý trả thưởng");
      if (rewarded) rewarded(true);
      break;
    case AdEvent::Closed:
      logLine("Reward Based Video: Đã đóng");
      if (rewardClosed) rewardClosed();
      RewardedVideoAvailable = false;
      // The null callback clears the finished video's one, so the next load does not report to it.
      // rewardClosed has already run by then.
      RequestRewardBasedVideo(false, nullptr);
      break;
    case AdEvent::LeavingApplication:
      logLine("Reward Based Video: Rời khỏi ứng dụng");
      break;
  }
}

void ADSController::reflect(Fields<ADSController>& f) {
  f.field("RewardedVideoAvailable", &ADSController::RewardedVideoAvailable);
  f.field("interstitialAvailable", &ADSController::interstitialAvailable);
  f.field("interstitialAutoShow", &ADSController::interstitialAutoShow);
  f.field("rewardVideoAutoShow", &ADSController::rewardVideoAutoShow);
  f.field("AppId", &ADSController::AppId);
  f.field("bannerAndroid", &ADSController::bannerAndroid);
  f.field("interstitialAndroid", &ADSController::interstitialAndroid);
  f.field("rewardAndroid", &ADSController::rewardAndroid);
  // The two states are published under the enum members' names but read from the copies that
  // syncStates() fills.
  f.field("interstitialState", &ADSController::interstitialStateValue_);
  f.field("rewardState", &ADSController::rewardStateValue_);
  f.op("RequestBanner", &ADSController::RequestBanner);
  f.op("ShowBanner", &ADSController::ShowBanner);
  f.op("HideBanner", &ADSController::HideBanner);
  f.op("DestroyBanner", &ADSController::DestroyBanner);
  f.op("ShowInterstitial", &ADSController::ShowInterstitial);
  f.op("DestroyInterstitial", &ADSController::DestroyInterstitial);
  f.op("applyConsent", &ADSController::applyConsent);
}

VETLA_REGISTER(ADSController);

}  // namespace vetla
