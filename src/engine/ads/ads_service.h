// The desktop advertising back end (platform/ads.h): a simulated network. A load answers after
// a short delay drawn from the engine's seed, or fails when told to; nothing is fetched. A shown
// banner is a plain labelled strip at the top of the screen, a shown interstitial a full-screen
// card with a close button (a tap on it or Escape closes it) that stops nothing else; while the
// card is up it takes every touch. A phone build puts its advertising library behind the same
// interface instead.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "platform/ads.h"

namespace vetla {

enum class AdFormat { Banner = 0, Interstitial = 1, Video = 2 };

class AdsService : public EngineService {
 public:
  explicit AdsService(Engine& e);
  static AdsService* of(Engine* e);
  static AdsService* current() { return of(Engine::current()); }

  void readInput() override;

  // Platform calls.
  void initialize(std::string_view appId);
  AdHandle createBanner(std::string_view unit, AdEventHandler h);
  void loadBanner(AdHandle b, const AdRequest& r);
  void showBanner(AdHandle b, bool on);
  void destroyBanner(AdHandle b);
  AdHandle createInterstitial(std::string_view unit, AdEventHandler h);
  void loadInterstitial(AdHandle i, const AdRequest& r);
  bool interstitialLoaded(AdHandle i) const;
  void showInterstitial(AdHandle i);
  void destroyInterstitial(AdHandle i);
  void setVideoHandler(AdEventHandler h) { videoHandler_ = std::move(h); }
  void loadVideo(const AdRequest& r, std::string_view unit);
  bool videoLoaded() const { return video_.loaded; }

  // What tests drive: loads of a format fail while it is set; the delay range of an answer.
  void setFailing(AdFormat f, bool fail) { failing_[static_cast<int>(f)] = fail; }
  void setDelay(float lo, float hi) { delayLo_ = lo, delayHi_ = hi; }
  // Closes a shown interstitial as its close button does; false when none is shown.
  bool closeInterstitial();

  // What tests read.
  struct Counts {
    int requests[3] = {0, 0, 0};
    int personalized = 0, nonPersonalized = 0;
    int interstitialsShown = 0;
  };
  const Counts& counts() const { return counts_; }
  bool bannerOnScreen() const;
  bool interstitialOnScreen() const { return cardFor_ != 0; }
  bool initialized() const { return initialized_; }

 private:
  struct Unit {
    AdHandle id = 0;
    std::string unit;
    AdEventHandler handler;
    bool loaded = false, loading = false, shown = false;
  };
  struct Pending {
    AdFormat format;
    AdHandle id;
    double due;
    bool fail;
    std::string message;
  };
  struct Due {
    AdEventHandler handler;
    AdEvent event;
    std::string message;
  };
  Unit* find(std::vector<Unit>& v, AdHandle id);
  const Unit* find(const std::vector<Unit>& v, AdHandle id) const;
  void request(AdFormat f, AdHandle id, const std::string& unit, const AdRequest& r);
  void post(const AdEventHandler& h, AdEvent e, std::string message = {});
  double delay();
  void ensurePictures();
  void updatePictures();

  Engine& engine_;
  bool initialized_ = false;
  std::vector<Unit> banners_, interstitials_;
  Unit video_;
  AdEventHandler videoHandler_;
  std::vector<Pending> pending_;
  std::vector<Due> due_;
  AdHandle nextId_ = 1;
  AdHandle cardFor_ = 0;  // the interstitial on screen
  std::array<bool, 3> failing_{};
  float delayLo_ = 0.2f, delayHi_ = 0.8f;
  uint64_t rng_;
  Counts counts_;
  Ref<GameObject> root_, banner_, card_, close_;
};

}  // namespace vetla
