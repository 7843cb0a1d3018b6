// The one long-lived advertising controller: a thin layer over the platform's advertising
// service (platform/ads.h) that requests the banner, the interstitial and the rewarded video,
// keeps their load states and logs every event.
//
// Nothing is requested before the consent question has been answered once ("GDPRoption" 1);
// every request is non-personalised unless the player accepted ("GDPRconsent" 1).
#pragma once

#include <functional>
#include <string>

#include "platform/ads.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

enum class AdsState : int { None = 0, Created = 1, Loading = 2, Loaded = 3, Error = 4 };

class ADSController : public Behaviour {
 public:
  AdHandle bannerView = 0;
  AdHandle interstitial = 0;
  bool rewardBasedVideo = false;  // the library's single video object has been taken

  bool RewardedVideoAvailable = false;
  bool interstitialAvailable = false;

  // Configuration: the advertising library's published test identifiers, which serve test
  // adverts only; a release build sets its own.
  std::string AppId = "ca-app-pub-3940256099942544~3347511713";
  std::string bannerAndroid = "ca-app-pub-3940256099942544/6300978111";
  std::string interstitialAndroid = "ca-app-pub-3940256099942544/1033173712";
  std::string rewardAndroid;  // none: the video is only ever asked for
  std::string bannerIOS, interstitialIOS, rewardIOS;

  AdRequest adRequest;
  bool interstitialAutoShow = false;
  bool rewardVideoAutoShow = false;
  AdsState interstitialState = AdsState::None;
  AdsState rewardState = AdsState::None;

  std::function<void(bool)> rewarded;
  std::function<void()> rewardClosed;

  // The controller in the loaded scenes, or a new object "AdsController" carrying one.
  static ADSController* Instance();

  void awake() override;
  void start() override;

  virtual void RequestBanner();
  virtual void ShowBanner();
  virtual void HideBanner();
  virtual void DestroyBanner();
  virtual void RequestInterstitial(bool autoShow);
  virtual void ShowInterstitial();
  virtual void DestroyInterstitial();
  virtual void RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> callback);
  virtual void ShowRewardBasedVideo(std::function<void(bool)> rewardedCallback, std::function<void()> closed);
  virtual bool IsRewardLoaded();

  // The consent question has been answered once; until then nothing is requested.
  static bool consentAnswered();
  // Builds the request from the stored answer; a changed answer drops what loaded under the
  // old one, so a refusal is honoured at once.
  void applyConsent();

  // Events of the library, one handler per format.
  void onBannerEvent(AdEvent e, std::string_view message);
  void onInterstitialEvent(AdEvent e, std::string_view message);
  void onVideoEvent(AdEvent e, std::string_view message);

  static void reflect(Fields<ADSController>& f);

 private:
  AdEventHandler handler(void (ADSController::*fn)(AdEvent, std::string_view));
  int interstitialStateValue_ = 0, rewardStateValue_ = 0;  // for scenarios and tests
  void syncStates();
  AdHandle onScreen_ = 0;  // the interstitial shown and not yet closed
};

}  // namespace vetla
