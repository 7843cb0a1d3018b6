// Advertising: banners, interstitials and the rewarded video, as an advertising library on a
// phone offers them. The game asks for a format, hears back through events, and shows what has
// loaded. Every event arrives on the game thread during a frame (never inside the call that
// caused it), so a handler may call back into this interface freely.
//
// Consent travels with each request: a request built with `personalized = false` asks for
// adverts that are not chosen from the player's advertising identifier.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vetla {

enum class AdEvent {
  Loaded,
  FailedToLoad,  // the message says why
  Opening,       // on screen (a banner the player tapped, an interstitial shown)
  Started,       // a video began playing
  Rewarded,      // a video was watched to the end
  Closed,
  LeavingApplication,
};

using AdEventHandler = std::function<void(AdEvent event, std::string_view message)>;

struct AdRequest {
  bool personalized = false;
};

enum class AdSize { Banner };  // the standard 320 x 50 banner
enum class AdPosition { Top, Bottom };

// Handles name the objects a call made; 0 is none. A destroyed handle is ignored by every call.
using AdHandle = int;

namespace Ads {
void initialize(std::string_view appId);

AdHandle createBanner(std::string_view unitId, AdSize size, AdPosition position, AdEventHandler handler);
void loadBanner(AdHandle banner, const AdRequest& request);
void showBanner(AdHandle banner);
void hideBanner(AdHandle banner);
void destroyBanner(AdHandle banner);

AdHandle createInterstitial(std::string_view unitId, AdEventHandler handler);
void loadInterstitial(AdHandle interstitial, const AdRequest& request);
bool isInterstitialLoaded(AdHandle interstitial);
void showInterstitial(AdHandle interstitial);
void destroyInterstitial(AdHandle interstitial);

// The one rewarded video object the library keeps; its handler hears every video event.
void setRewardedVideoHandler(AdEventHandler handler);
void loadRewardedVideo(const AdRequest& request, std::string_view unitId);
bool isRewardedVideoLoaded();
}  // namespace Ads

}  // namespace vetla
