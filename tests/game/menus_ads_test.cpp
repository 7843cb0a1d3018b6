// The menus' and the advertising controller's rules on small fixture scenes: the difficulty
// list's entries both ways (and a stored value that is no level), the switches' start from the
// stored value, the release buttons' click rule, the two-locks switch under two fingers, and
// the advertising controller over the simulated network: nothing before consent, auto-show while
// a load runs, its exact log lines, the rewarded video's callbacks and a changed answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ADSController.h"
#include "ads/consent.h"
#include "engine/ads/ads_service.h"
#include "engine/input/input_service.h"
#include "menus/main_menu.h"
#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

const char* kOptionsScene = R"({"objects": [
  {"name": "Holder", "components": [{"type": "AudioSource"}, {"type": "ButtonClicks", "buttonclick": "buttonclick"}]},
  {"name": "Image", "components": [{"type": "OverlayImage", "texture": "grey"}]},
  {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "stopMusik"}]},
  {"name": "MusicSwitch", "position": [0.2, 0.8, 0], "scale": [0.1, 0.1, 1],
   "components": [{"type": "OverlayImage"}, {"type": "ClickOnOffMusic", "OnOffButton": "Image",
     "OnTexture": "white", "OffTexture": "black", "musicOnOffHolder": "Music"}]},
  {"name": "FogSwitch", "position": [0.4, 0.8, 0], "scale": [0.1, 0.1, 1],
   "components": [{"type": "OverlayImage"}, {"type": "FogOnOff", "OnOffButton": "Image",
     "OnTexture": "white", "OffTexture": "black"}]},
  {"name": "LocksSwitch", "position": [0.6, 0.8, 0], "scale": [0.1, 0.1, 1],
   "components": [{"type": "OverlayImage"}, {"type": "LocksOnOff", "OnOffButton": "Image",
     "OnTexture": "white", "OffTexture": "black"}]},
  {"name": "grey"}, {"name": "normal"}, {"name": "greyLocks"}, {"name": "normalLocks"},
  {"name": "List", "components": [{"type": "Dropdown", "options": ["Extreme", "Hard", "Normal", "Easy"],
     "value": 2, "center": [0.5, 0.3], "size": [0.3, 0.07]},
    {"type": "dropDownOptions", "dropdownOptions": "List", "grayedBock": "grey", "originalBock": "normal",
     "twoLocksgrayedBock": "greyLocks", "twoLocksoriginalBock": "normalLocks"}]},
  {"name": "Column", "position": [0.5, 0.5, 0], "children": [
    {"name": "Options", "position": [-0.28, -0.04, 2], "scale": [0.2, 0.05, 1],
     "components": [{"type": "OverlayImage"}, {"type": "ClickOptionButton", "ljudHolder": "Holder",
       "OptionsMenu": "OptionsScreen", "MenuButtons": "Menu"}]},
    {"name": "Quit", "position": [-0.28, 0, 2], "scale": [0.15, 0.02, 1],
     "components": [{"type": "OverlayImage"}, {"type": "clickQuitButton", "ljudHolder": "Holder"}]}]},
  {"name": "OptionsScreen", "active": false}, {"name": "Menu"}
]})";

class MenuRules : public EngineTest {
 protected:
  void load(const std::vector<std::pair<std::string_view, int>>& stored) {
    for (auto& [k, v] : stored) Settings::setInt(k, v);
    loadScene(kOptionsScene);
    frames(1);
  }
  void touch(Vec2 at, TouchPhase phase, int finger = 0) {
    InputService::of(engine.get())->scriptTouch(finger, at, phase);
  }
  void tapAt(const char* name) {
    Vec2 at = get<OverlayImage>(name)->screenRect().center();
    touch(at, TouchPhase::Began);
    frames(1);
    touch(at, TouchPhase::Ended);
    frames(2);
  }
  std::string texture() { return get<OverlayImage>("Image")->texture; }
};

TEST_F(MenuRules, TheListShowsTheStoredLevelAndAnythingElseLeavesIt) {
  struct Case {
    int stored, entry;
  } cases[] = {{0, 2}, {1, 3}, {2, 1}, {3, 0}, {4, -1}, {-1, -1}, {99, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(dropDownOptions::entryOf(c.stored), c.entry);
  }
  // A value that is no level: the list keeps its scene default and nothing is written.
  load({{keys::DiffData, 7}});
  Dropdown* list = get<Dropdown>("List");
  EXPECT_EQ(list->value(), 2);
  EXPECT_EQ(Settings::getInt(keys::DiffData), 7);
  EXPECT_FALSE(Settings::hasKey(keys::fogOnExtreme));
}

TEST_F(MenuRules, EachEntryStoresItsLevelAndOnlyExtremeGreysTheOptions) {
  struct Case {
    int entry, stored;
    bool extreme;
  } cases[] = {{0, 3, true}, {1, 2, false}, {2, 0, false}, {3, 1, false}};
  load({{keys::DiffData, 3}});
  EXPECT_EQ(get<Dropdown>("List")->value(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    get<Dropdown>("List")->setValue(c.entry);
    auto* d = get<dropDownOptions>("List");
    d->diffOptions();
    EXPECT_EQ(Settings::getInt(keys::DiffData), c.stored);
    EXPECT_EQ(Settings::getInt(keys::fogOnExtreme), c.extreme ? 1 : 0);
    EXPECT_EQ(obj("grey")->activeSelf(), c.extreme);
    EXPECT_EQ(obj("greyLocks")->activeSelf(), c.extreme);
    EXPECT_EQ(obj("normal")->activeSelf(), !c.extreme);
    EXPECT_EQ(obj("normalLocks")->activeSelf(), !c.extreme);
    EXPECT_EQ(d->extremeModeOn + d->hardModeOn + d->normalModeOn + d->easyModeOn, 1);
    EXPECT_EQ(d->extremeModeOn, c.extreme);
  }
}

TEST_F(MenuRules, SwitchesStartFromTheStoredValueAndOtherValuesChangeNothing) {
  // Each switch writes the one picture; the last to start wins, so load one stored key at a time.
  struct Case {
    std::string_view key;
    const char* behaviour;
    int stored;
    const char* picture;  // after start; "grey" = untouched
  } cases[] = {
      {keys::musikOnOff, "MusicSwitch", 0, "white"},
      {keys::musikOnOff, "MusicSwitch", 1, "black"},
      {keys::fogOnOff, "FogSwitch", 1, "white"},
      {keys::twoLocksOnOff, "LocksSwitch", 1, "white"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.behaviour) + " " + std::to_string(c.stored));
    TearDown();
    SetUp();
    // The other two keys hold a value that is no setting, so only this switch writes.
    for (std::string_view k : {keys::musikOnOff, keys::fogOnOff, keys::twoLocksOnOff}) Settings::setInt(k, 2);
    load({{c.key, c.stored}});
    EXPECT_EQ(texture(), c.picture);
  }
  TearDown();
  SetUp();
  load({{keys::musikOnOff, 2}, {keys::fogOnOff, 2}, {keys::twoLocksOnOff, 2}});
  EXPECT_EQ(texture(), "grey");
  EXPECT_TRUE(get<ClickOnOffMusic>("MusicSwitch")->musicOnOff);  // the default: on
  EXPECT_FALSE(get<FogOnOff>("FogSwitch")->fogOnOff);
  EXPECT_FALSE(get<LocksOnOff>("LocksSwitch")->twoLocksOnOff);
}

TEST_F(MenuRules, TheLocksSwitchFlipsForEveryTouchThatBeginsOnIt) {
  load({});
  Vec2 at = get<OverlayImage>("LocksSwitch")->screenRect().center();
  touch(at, TouchPhase::Began, 1);
  frames(1);
  EXPECT_EQ(Settings::getInt(keys::twoLocksOnOff), 1);
  frames(3);  // a finger resting there flips nothing more
  EXPECT_EQ(Settings::getInt(keys::twoLocksOnOff), 1);
  touch(at, TouchPhase::Ended, 1);
  frames(1);
  touch(at, TouchPhase::Began, 1);
  touch(at, TouchPhase::Began, 2);
  frames(1);  // two fingers at once: flipped twice
  EXPECT_EQ(Settings::getInt(keys::twoLocksOnOff), 1);
  EXPECT_TRUE(get<LocksOnOff>("LocksSwitch")->twoLocksOnOff);
}

TEST_F(MenuRules, QuitClicksOnEveryPressOptionsOnlyAfterATouchElsewhere) {
  load({});
  auto* options = get<ClickOptionButton>("Column/Options");
  auto* quit = get<clickQuitButton>("Column/Quit");
  tapAt("Column/Options");
  EXPECT_TRUE(obj("OptionsScreen")->activeSelf());
  EXPECT_FALSE(obj("Menu")->activeSelf());
  EXPECT_TRUE(options->buttonsounds);  // the next press is silent until a touch lands elsewhere
  EXPECT_FALSE(options->buttonPressed);
  tapAt("Column/Quit");
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_FALSE(quit->buttonsounds);
  EXPECT_FALSE(options->buttonsounds);  // the touch on Quit lay outside Options
}

// ---- the advertising controller ---------------------------------------------------------------

class AdsRules : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadScene(R"({"objects": [{"name": "Nothing"}]})");
  }
  AdsService& service() { return *AdsService::of(engine.get()); }
  ADSController* controller() { return ADSController::Instance(); }
  void until(const std::function<bool()>& done, int limit = 120) {
    for (int i = 0; i < limit && !done(); ++i) frames(1);
  }
};

TEST_F(AdsRules, NothingIsAskedForBeforeTheConsentQuestionIsAnswered) {
  ADSController* ads = controller();
  frames(2);
  ads->RequestBanner();
  ads->ShowBanner();
  ads->RequestInterstitial(true);
  ads->RequestRewardBasedVideo(false, nullptr);
  frames(60);
  const AdsService::Counts& c = service().counts();
  EXPECT_EQ(c.requests[0] + c.requests[1] + c.requests[2], 0);
  EXPECT_FALSE(service().bannerOnScreen());
  EXPECT_EQ(ads->interstitialState, AdsState::None);
}

TEST_F(AdsRules, AnInterstitialAskedToShowWhileItLoadsShowsWhenItLoads) {
  Settings::setInt(keys::GDPRoption, 1);
  ADSController* ads = controller();
  frames(1);  // its start asks for one
  EXPECT_EQ(ads->interstitialState, AdsState::Loading);
  ads->RequestInterstitial(true);
  EXPECT_TRUE(ads->interstitialAutoShow);
  EXPECT_EQ(service().counts().requests[1], 1);  // no second load while one runs
  until([&] { return service().interstitialOnScreen(); });
  EXPECT_TRUE(service().interstitialOnScreen());
  EXPECT_FALSE(ads->interstitialAutoShow);
  EXPECT_EQ(ads->interstitialState, AdsState::None);
  // Loaded already and asked to show: shown at once, no load.
  service().closeInterstitial();
  until([&] { return ads->interstitialState == AdsState::Loaded; });
  ads->RequestInterstitial(true);
  EXPECT_TRUE(service().interstitialOnScreen());
  EXPECT_EQ(service().counts().interstitialsShown, 2);
}

TEST_F(AdsRules, EveryEventWritesItsLine) {
  struct Case {
    int format;  // 0 banner, 1 interstitial, 2 video
    AdEvent event;
    const char* line;
  } cases[] = {
      {0, AdEvent::Loaded, "Banner: Đã load xong"},
      {0, AdEvent::FailedToLoad, "Banner: Lỗi khi load"},
      {0, AdEvent::Opening, "Banner: Đã hiển thị"},
      {0, AdEvent::Closed, "Banner: Đã đóng"},
      {0, AdEvent::LeavingApplication, "Banner: Rời khỏi ứng dụng"},
      {1, AdEvent::Loaded, "Interstitial: Đã load xong"},
      {1, AdEvent::FailedToLoad, "Interstitial: Load lỗi"},
      {1, AdEvent::Opening, "Interstitial: Đã show"},
      {1, AdEvent::Closed, "Interstitial: Đã đóng"},
      {1, AdEvent::LeavingApplication, "Interstitial: Rời khỏi ứng dụng"},
      {2, AdEvent::Loaded, "Reward Based Video: Đã load xong"},
      {2, AdEvent::FailedToLoad, "Reward Based Video: Load lỗi"},
      {2, AdEvent::Opening, "Reward Based Video: Đã mở"},
      {2, AdEvent::Started, "Reward Based Video: Đã bắt đầu chạy"},
      {2, AdEvent::Rewarded, "Reward Based Video: Đã xem hoàn thành = Xử lý trả thưởng"},
      {2, AdEvent::Closed, "Reward Based Video: Đã đóng"},
      {2, AdEvent::LeavingApplication, "Reward Based Video: Rời khỏi ứng dụng"},
  };
  ADSController* ads = controller();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    uint64_t from = engine->log().nextSeq();
    if (c.format == 0) ads->onBannerEvent(c.event, "why");
    if (c.format == 1) ads->onInterstitialEvent(c.event, "why");
    if (c.format == 2) ads->onVideoEvent(c.event, "why");
    EXPECT_TRUE(engine->log().containsSince(c.line, from));
  }
}

TEST_F(AdsRules, TheVideoTellsItsCallbacksAndAFailedLoadSaysWhy) {
  Settings::setInt(keys::GDPRoption, 1);
  ADSController* ads = controller();
  ads->rewardAndroid = "ca-app-pub-3940256099942544/5224354917";
  service().setFailing(AdFormat::Video, true);
  frames(1);  // its start asks for a video: this network fails it
  std::vector<bool> told;
  int closed = 0;
  uint64_t from = engine->log().nextSeq();
  ads->RequestRewardBasedVideo(false, [&](bool r) { told.push_back(r); });
  until([&] { return ads->rewardState == AdsState::Error && !told.empty(); });
  EXPECT_TRUE(engine->log().containsSince("Reward Based Video: Load lỗi", from));
  EXPECT_TRUE(engine->log().containsSince("no fill (simulated)", from));
  ASSERT_FALSE(told.empty());
  EXPECT_FALSE(told.back());
  EXPECT_FALSE(ads->IsRewardLoaded());

  service().setFailing(AdFormat::Video, false);
  told.clear();
  ads->RequestRewardBasedVideo(false, [&](bool r) { told.push_back(r); });
  until([&] { return ads->rewardState == AdsState::Loaded; });
  EXPECT_TRUE(ads->RewardedVideoAvailable);
  EXPECT_TRUE(ads->IsRewardLoaded());
  ASSERT_FALSE(told.empty());
  EXPECT_FALSE(told.back());  // loaded: told false, no reward yet
  ads->ShowRewardBasedVideo(nullptr, [&] { ++closed; });
  ads->onVideoEvent(AdEvent::Rewarded, "");
  EXPECT_TRUE(told.back());
  ads->onVideoEvent(AdEvent::Closed, "");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads->RewardedVideoAvailable);
}

TEST_F(AdsRules, LoadsAnswerAfterTheSameSeededDelay) {
  // Two engines of the same seed see their first interstitial load on the same frame.
  auto framesToLoad = [&] {
    Settings::setInt(keys::GDPRoption, 1);
    ADSController* ads = controller();
    int n = 0;
    frames(1);
    while (ads->interstitialState != AdsState::Loaded && n < 200) frames(1), ++n;
    return n;
  };
  int first = framesToLoad();
  TearDown();
  SetUp();
  int second = framesToLoad();
  EXPECT_EQ(first, second);
  EXPECT_GT(first, 5);   // not at once: a short delay
  EXPECT_LT(first, 60);  // within the second
}

TEST_F(AdsRules, AChangedAnswerDropsWhatLoadedUnderTheOldOne) {
  Settings::setInt(keys::GDPRoption, 1);
  Settings::setInt(keys::GDPRconsent, 1);
  ADSController* ads = controller();
  EXPECT_TRUE(ads->adRequest.personalized);
  frames(1);
  until([&] { return ads->interstitialState == AdsState::Loaded; });
  Settings::setInt(keys::GDPRconsent, 0);
  ads->applyConsent();
  EXPECT_FALSE(ads->adRequest.personalized);
  EXPECT_EQ(ads->interstitialState, AdsState::None);
  ads->ShowInterstitial();  // the old one is gone: nothing to show
  EXPECT_FALSE(service().interstitialOnScreen());
  int personalised = service().counts().personalized;
  ads->RequestInterstitial(false);
  ads->RequestBanner();
  EXPECT_EQ(service().counts().personalized, personalised);
  EXPECT_EQ(service().counts().nonPersonalized, 2);
}

}  // namespace

namespace {

// The behaviours that put time and sound back: the menu's listener when the menu has loaded
// (also when a scene other than the menu loads first: it only acts on the menu), the menu's
// start, and the house's start.
TEST_F(MenuRules, TimeAndSoundComeBackWhenTheMenuLoads) {
  test::writeFile(
      dir + "/content/scenes/Menu.json",
      R"({"name": "Menu", "objects": [{"name": "MenuLogic", "components": [{"type": "PlayVideoAds"}]}]})");
  test::writeFile(
      dir + "/content/scenes/Scene.json",
      R"({"name": "Scene", "objects": [{"name": "GameController", "components": [{"type": "backToMenu"}]}]})");
  engine->loadSceneNow("Menu");
  // Left paused and silent by the game, then the menu loads again.
  Time::setTimeScale(0);
  Audio::setMasterVolume(0.2f);
  Audio::setPaused(true);
  engine->loadSceneNow("Menu");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Audio::masterVolume(), 1);
  EXPECT_FALSE(Audio::paused());
  // The house's own start puts time and volume back, but not the pause.
  Time::setTimeScale(0);
  Audio::setMasterVolume(0.3f);
  engine->loadSceneNow("Scene");
  frames(1);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Audio::masterVolume(), 1);
}

TEST_F(MenuRules, LoadVideosUnpausesTheSoundWhenItStarts) {
  Audio::setPaused(true);
  Audio::setMasterVolume(0);
  loadScene(R"({"objects": [{"name": "MenuLogic", "components": [{"type": "LoadVideos"}]}]})");
  frames(1);
  EXPECT_FALSE(Audio::paused());
  EXPECT_EQ(Audio::masterVolume(), 1);
}

}  // namespace
