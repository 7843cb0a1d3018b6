/*
 * Plays the part of an advert network without fetching anything. A load call becomes a pending
 * request with a random delay; readInput() settles the ones that fall due, refreshes the pictures,
 * handles taps and last of all delivers the queued events. Handlers run only in that final step,
 * so the create, load, show and destroy calls do not call back into the game directly. The
 * functions in Ads at the end forward to the current service.
 */
#include "engine/ads/ads_service.h"

#include <algorithm>

#include "engine/input/input_service.h"
#include "platform/gui.h"

namespace vetla {

namespace {
// The constant exists for its initialiser, which registers the maker while the program loads. The
// name must match the one of() asks for, since of() casts the result without a check.
[[maybe_unused]] const bool registered = registerServiceMaker(
    50, "ads", [](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<AdsService>(e); });

uint64_t splitmix(uint64_t& s) {
  // SplitMix64: the state moves on by a fixed step with wrapping arithmetic and the result is
  // mixed from it, so the same seed gives the same run of delays.
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

const char* kFormatName[3] = {"banner", "interstitial", "rewarded video"};

AdsService* service() { return AdsService::current(); }
}  // namespace

AdsService::AdsService(Engine& e) : engine_(e), rng_(e.options().seed ^ 0xAD5AD5ull) {
  pending_.reserve(8);
  due_.reserve(8);
  // Escape closes the card before the game's own back button hears it.
  if (InputService* in = InputService::of(&e)) {
    // Installed only if the input service already exists when this one is made. The handler holds
    // the engine and looks the service up on each press, so it does not keep a pointer to this
    // object.
    Engine* eng = &e;
    in->backHandler = [eng] {
      AdsService* a = AdsService::of(eng);
      return a && a->closeInterstitial();
    };
  }
}

AdsService* AdsService::of(Engine* e) { return e ? static_cast<AdsService*>(e->service("ads")) : nullptr; }

AdsService::Unit* AdsService::find(std::vector<Unit>& v, AdHandle id) {
  for (Unit& u : v)
    if (u.id == id) return &u;
  return nullptr;
}

const AdsService::Unit* AdsService::find(const std::vector<Unit>& v, AdHandle id) const {
  for (const Unit& u : v)
    if (u.id == id) return &u;
  return nullptr;
}

double AdsService::delay() {
  // The top 53 bits divided by 2^53 give a fraction from 0 up to but not including 1. With bounds
  // of 1 and 3 seconds, a fraction of 0.25 gives 1 + 2 * 0.25 = 1.5 seconds.
  double u = static_cast<double>(splitmix(rng_) >> 11) * (1.0 / 9007199254740992.0);
  return delayLo_ + (delayHi_ - delayLo_) * u;
}

void AdsService::post(const AdEventHandler& h, AdEvent e, std::string message) {
  if (h) due_.push_back({h, e, std::move(message)});
}

void AdsService::initialize(std::string_view appId) {
  if (!initialized_) engine_.log().write("ads: simulated network ready for " + std::string(appId));
  initialized_ = true;
}

void AdsService::request(AdFormat f, AdHandle id, const std::string& unit, const AdRequest& r) {
  ++counts_.requests[static_cast<int>(f)];
  (r.personalized ? counts_.personalized : counts_.nonPersonalized) += 1;
  engine_.log().write(std::string("ads: ") + kFormatName[static_cast<int>(f)] + " requested (" +
                      (r.personalized ? "personalised" : "non-personalised") + ")");
  // The due time is absolute and the outcome is fixed now: a request made at 12.0 with a delay of
  // 1.5 settles in the first pass at or after 13.5, even if failing_ has changed since.
  Pending p{f, id, engine_.clock().unscaledTime + delay(), failing_[static_cast<int>(f)], {}};
  if (unit.empty()) {
    p.fail = true;
    p.message = "no ad unit id";
  } else if (p.fail) {
    p.message = "no fill (simulated)";
  }
  pending_.push_back(std::move(p));
}

AdHandle AdsService::createBanner(std::string_view unit, AdEventHandler h) {
  // Handles must not be 0, because cardFor_ uses 0 for no card and the Ads functions return 0 when
  // there is no service.
  banners_.push_back({nextId_++, std::string(unit), std::move(h)});
  return banners_.back().id;
}

void AdsService::loadBanner(AdHandle b, const AdRequest& r) {
  if (Unit* u = find(banners_, b)) {
    u->loading = true;
    request(AdFormat::Banner, b, u->unit, r);
  }
}

void AdsService::showBanner(AdHandle b, bool on) {
  // Only the wish is stored: a banner shown before its load finishes appears once the load
  // succeeds.
  if (Unit* u = find(banners_, b)) u->shown = on;
  updatePictures();
}

void AdsService::destroyBanner(AdHandle b) {
  // A request still pending for this banner stays queued; when due it finds no unit and ends
  // without an event.
  banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [b](const Unit& u) { return u.id == b; }),
                 banners_.end());
  updatePictures();
}

AdHandle AdsService::createInterstitial(std::string_view unit, AdEventHandler h) {
  interstitials_.push_back({nextId_++, std::string(unit), std::move(h)});
  return interstitials_.back().id;
}

void AdsService::loadInterstitial(AdHandle i, const AdRequest& r) {
  if (Unit* u = find(interstitials_, i)) {
    u->loading = true;
    request(AdFormat::Interstitial, i, u->unit, r);
  }
}

bool AdsService::interstitialLoaded(AdHandle i) const {
  const Unit* u = find(interstitials_, i);
  return u && u->loaded;
}

void AdsService::showInterstitial(AdHandle i) {
  Unit* u = find(interstitials_, i);
  // One card at a time: a second show call is ignored while a card is up, and its advert stays
  // loaded for later.
  if (!u || !u->loaded || cardFor_) return;
  u->loaded = false;  // an interstitial shows once
  cardFor_ = i;
  ++counts_.interstitialsShown;
  post(u->handler, AdEvent::Opening);
  updatePictures();
}

void AdsService::destroyInterstitial(AdHandle i) {
  // Taking down the advert on screen this way posts no Closed event, unlike closeInterstitial().
  if (cardFor_ == i) cardFor_ = 0;
  interstitials_.erase(
      std::remove_if(interstitials_.begin(), interstitials_.end(), [i](const Unit& u) { return u.id == i; }),
      interstitials_.end());
  updatePictures();
}

bool AdsService::closeInterstitial() {
  if (!cardFor_) return false;
  if (Unit* u = find(interstitials_, cardFor_)) post(u->handler, AdEvent::Closed);
  cardFor_ = 0;
  updatePictures();
  return true;
}

void AdsService::loadVideo(const AdRequest& r, std::string_view unit) {
  video_.unit = std::string(unit);
  video_.loading = true;
  request(AdFormat::Video, 0, video_.unit, r);
}

bool AdsService::bannerOnScreen() const {
  for (const Unit& u : banners_)
    if (u.shown && u.loaded) return true;
  return false;
}

void AdsService::readInput() {
  const double now = engine_.clock().unscaledTime;
  for (size_t k = 0; k < pending_.size();) {
    Pending& p = pending_[k];
    if (p.due > now) {
      ++k;
      continue;
    }
    Unit* u = p.format == AdFormat::Banner         ? find(banners_, p.id)
              : p.format == AdFormat::Interstitial ? find(interstitials_, p.id)
                                                   : &video_;
    if (u) {
      u->loading = false;
      // A failed reload clears an earlier success as well, so a banner that was on screen goes
      // away.
      u->loaded = !p.fail;
      // Videos share one handler, read when the request settles, so one set after loadVideo()
      // still hears the result.
      const AdEventHandler& h = p.format == AdFormat::Video ? videoHandler_ : u->handler;
      post(h, p.fail ? AdEvent::FailedToLoad : AdEvent::Loaded, p.message);
    }
    // The next entry slides into place k, so k stays put. p must not be used after this.
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(k));
  }
  updatePictures();

  // The card takes every touch while it is up; a tap that ends on its close button closes it.
  auto& touches = engine_.input().touches();
  if (cardFor_) {
    UIImage* close = close_.get() ? close_.get()->getComponent<UIImage>() : nullptr;
    for (const Touch& t : touches)
      if (t.phase == TouchPhase::Ended && close && close->hitTest(t.position)) {
        closeInterstitial();
        break;
      }
    // Cleared even when a tap has just closed the card, so that tap is not left for the game
    // below.
    touches.clear();
  } else if (bannerOnScreen()) {
    // One strip stands for all banners, so a tap is reported to each one that is shown and loaded.
    // The touches stay in the list.
    UIImage* strip = banner_.get() ? banner_.get()->getComponent<UIImage>() : nullptr;
    for (const Touch& t : touches)
      if (t.phase == TouchPhase::Ended && strip && strip->hitTest(t.position))
        for (const Unit& u : banners_)
          if (u.shown && u.loaded) {
            // A tap on a banner opens the advert elsewhere; here nothing opens.
            post(u.handler, AdEvent::Opening);
            post(u.handler, AdEvent::LeavingApplication);
            post(u.handler, AdEvent::Closed);
          }
  }

  std::vector<Due> now_due;
  // Handlers run from a separate list because they may call back in here and post more; those
  // events go to due_ and wait for the next pass.
  now_due.swap(due_);
  for (Due& d : now_due) d.handler(d.event, d.message);
  now_due.clear();
  if (due_.empty()) due_.swap(now_due);  // keep the reserved room
}

// ---- the stand-in pictures ----

void AdsService::ensurePictures() {
  if (root_.get()) return;
  World& w = engine_.world();
  GameObject* root = w.create("AdsStandIn", nullptr);
  w.keepOnLoad(root);
  root_ = root;

  GameObject* b = w.create("AdsBanner", root);
  auto* strip = b->addComponent<UIImage>();
  strip->texture = "white";
  strip->color = {0.66f, 0.65f, 0.61f, 1};
  // Middle 0.93 and height 0.14 put the strip from 0.86 to 1.00, flush with the screen's edge. Its
  // label is placed by the same centre.
  strip->center = {0.5f, 0.93f};
  strip->size = {0.5f, 0.14f};
  strip->order = 400;
  auto* text = b->addComponent<TextLabel>();
  text->text = "ADVERTISEMENT\nstand-in banner: nothing is fetched";
  text->color = {0.12f, 0.11f, 0.10f, 1};
  text->center = {0.5f, 0.93f};
  text->fontSize = 0.035f;
  text->order = 401;
  b->setActive(false);
  banner_ = b;

  GameObject* c = w.create("AdsInterstitial", root);
  auto* card = c->addComponent<UIImage>();
  card->texture = "white";
  card->color = {0.90f, 0.89f, 0.85f, 1};
  card->center = {0.5f, 0.5f};
  card->size = {1, 1};
  card->order = 900;
  auto* title = c->addComponent<TextLabel>();
  title->text = "ADVERTISEMENT";
  title->color = {0.15f, 0.14f, 0.12f, 1};
  title->center = {0.5f, 0.62f};
  title->fontSize = 0.09f;
  title->order = 901;
  auto* body = c->addComponent<TextLabel>();
  body->text =
      "A full-screen advert shows here on a phone.\nThe desktop build fetches nothing.\n\n"
      "Tap \xc3\x97 or press Esc to close.";
  body->color = {0.30f, 0.28f, 0.25f, 1};
  body->center = {0.5f, 0.42f};
  body->fontSize = 0.04f;
  body->order = 901;
  c->setActive(false);
  card_ = c;

  GameObject* x = w.create("AdsInterstitialClose", c);
  auto* button = x->addComponent<UIImage>();
  button->texture = "white";
  button->color = {0.25f, 0.24f, 0.22f, 1};
  button->center = {0.95f, 0.91f};
  button->size = {0.06f, 0.1f};
  button->order = 902;
  auto* cross = x->addComponent<TextLabel>();
  cross->text = "\xc3\x97";
  cross->color = {0.95f, 0.94f, 0.90f, 1};
  cross->center = {0.95f, 0.91f};
  cross->fontSize = 0.07f;
  cross->order = 903;
  close_ = x;
}

void AdsService::updatePictures() {
  const bool banner = bannerOnScreen(), card = cardFor_ != 0;
  // Nothing is built until a banner or card first has to show; once built, later calls go on so
  // they can also hide.
  if (!banner && !card && !root_.get()) return;
  ensurePictures();
  if (GameObject* b = banner_.get(); b && b->activeSelf() != banner) b->setActive(banner);
  if (GameObject* c = card_.get(); c && c->activeSelf() != card) c->setActive(card);
}

// ---- platform/ads.h ----

namespace Ads {
void initialize(std::string_view appId) {
  if (AdsService* a = service()) a->initialize(appId);
}
// Size and position are ignored, as the strip has one fixed place. Without a service the handle is
// 0.
AdHandle createBanner(std::string_view unitId, AdSize, AdPosition, AdEventHandler handler) {
  AdsService* a = service();
  return a ? a->createBanner(unitId, std::move(handler)) : 0;
}
void loadBanner(AdHandle b, const AdRequest& r) {
  if (AdsService* a = service()) a->loadBanner(b, r);
}
void showBanner(AdHandle b) {
  if (AdsService* a = service()) a->showBanner(b, true);
}
void hideBanner(AdHandle b) {
  if (AdsService* a = service()) a->showBanner(b, false);
}
void destroyBanner(AdHandle b) {
  if (AdsService* a = service()) a->destroyBanner(b);
}
AdHandle createInterstitial(std::string_view unitId, AdEventHandler handler) {
  AdsService* a = service();
  return a ? a->createInterstitial(unitId, std::move(handler)) : 0;
}
void loadInterstitial(AdHandle i, const AdRequest& r) {
  if (AdsService* a = service()) a->loadInterstitial(i, r);
}
bool isInterstitialLoaded(AdHandle i) {
  AdsService* a = service();
  return a && a->interstitialLoaded(i);
}
void showInterstitial(AdHandle i) {
  if (AdsService* a = service()) a->showInterstitial(i);
}
void destroyInterstitial(AdHandle i) {
  if (AdsService* a = service()) a->destroyInterstitial(i);
}
void setRewardedVideoHandler(AdEventHandler handler) {
  if (AdsService* a = service()) a->setVideoHandler(std::move(handler));
}
void loadRewardedVideo(const AdRequest& r, std::string_view unitId) {
  if (AdsService* a = service()) a->loadVideo(r, unitId);
}
bool isRewardedVideoLoaded() {
  AdsService* a = service();
  return a && a->videoLoaded();
}
}  // namespace Ads

}  // namespace vetla
