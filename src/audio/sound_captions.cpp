#include "audio/sound_captions.h"

#include <cmath>

#include "platform/audio.h"
#include "platform/settings.h"
#include "platform/time.h"

namespace vetla {

namespace {

struct CaptionRow {
  std::string_view prefix;  // a clip whose name starts so ("footstepVetla" takes all four)
  std::string_view caption;
};

// One table: the clips that carry the game and what a caption says of them.
constexpr CaptionRow kCaptions[] = {
    {"footstepVetla", "Her steps"},
    {"footstepGrusVetla", "Her steps on the gravel"},
    {"Glaugh", "She giggles"},
    {"skratt", "She laughs"},
    {"vetlaScream", "She screams"},
    {"vetlaBreath", "Her breathing, close"},
    {"fallGlass", "Something breaks"},
    {"fallWood", "Something falls"},
    {"fallMetal", "Metal falls"},
    {"fallPlate", "A plate falls"},
    {"fallTavla", "A picture falls"},
    {"thud", "Something heavy falls"},
    {"fallFloor", "The floor gives way"},
    {"PlayerLjud", "A board creaks"},
    {"bearTrap", "A trap snaps shut"},
    {"BeartrapOnFloor", "A trap is laid"},
    {"doorUnLockedLjud", "A locked door is forced"},
    {"doorLockedLjud", "A locked door rattles"},
    {"doorOpen", "A door opens"},
    {"doorClose", "A door closes"},
};

}  // namespace

std::string_view soundCaptions::captionFor(std::string_view clip) {
  // The longest matching prefix wins ("doorLockedLjudCage" is not a plain "doorLockedLjud").
  const CaptionRow* best = nullptr;
  for (const CaptionRow& r : kCaptions)
    if (clip.substr(0, r.prefix.size()) == r.prefix && (!best || r.prefix.size() > best->prefix.size()))
      best = &r;
  if (!best) return {};
  // A different clip that only starts like a row ("doorOpenPrison") is not that row, unless
  // the rest is a number (the numbered variations).
  std::string_view rest = clip.substr(best->prefix.size());
  for (char c : rest)
    if (c < '0' || c > '9') return {};
  return best->caption;
}

std::string_view soundCaptions::where(Vec3 from, Vec3 forward, Vec3 at) {
  Vec3 d = at - from;
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (d.y > 2.5f && d.y > flat * 0.5f) return "above";
  if (d.y < -2.5f && -d.y > flat * 0.5f) return "below";
  float yaw = std::atan2(d.x, d.z) - std::atan2(forward.x, forward.z);
  while (yaw > kPi) yaw -= 2 * kPi;
  while (yaw < -kPi) yaw += 2 * kPi;
  float a = std::fabs(yaw);
  if (a < kPi / 4) return "ahead";
  if (a > 3 * kPi / 4) return "behind";
  return yaw > 0 ? "to the right" : "to the left";  // y up, z forward: x is to the right
}

void soundCaptions::start() {
  captionsOn = Settings::getInt(keys::captionsOnOff) == 1;
  seen_ = Audio::playCount();
  if (TextLabel* l = gameObject().getComponent<TextLabel>()) l->setEnabled(false);
}

void soundCaptions::update() {
  TextLabel* label = gameObject().getComponent<TextLabel>();
  if (!label) return;
  const uint64_t last = Audio::playCount();
  if (!captionsOn) {
    seen_ = last;
    label->setEnabled(false);
    return;
  }
  GameObject* view = listener.get();
  for (uint64_t n = seen_ + 1; n <= last; ++n) {
    Audio::HeardSound s;
    if (!Audio::heard(n, s)) continue;
    std::string_view caption = captionFor(s.clip);
    if (caption.empty()) continue;
    line_.assign(caption);
    if (view && s.spatial) {
      const Transform& t = view->transform();
      if (distance(t.position(), s.position) > hearDistance) continue;
      line_ += ", ";
      line_ += where(t.position(), t.forward(), s.position);
    }
    label->text = "[" + line_ + "]";
    shownFor_ = 0;
  }
  seen_ = last;
  shownFor_ += Time::deltaTime();
  label->setEnabled(!label->text.empty() && shownFor_ < showSeconds);
}

void soundCaptions::reflect(Fields<soundCaptions>& f) {
  f.field("listener", &soundCaptions::listener);
  f.field("showSeconds", &soundCaptions::showSeconds);
  f.field("hearDistance", &soundCaptions::hearDistance);
  f.field("captionsOn", &soundCaptions::captionsOn);
}

VETLA_REGISTER(soundCaptions);

}  // namespace vetla
