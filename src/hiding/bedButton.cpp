#include "hiding/bedButton.h"

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"
#include "platform/log.h"

namespace vetla {

namespace {
// What sets the beds apart: the place she is told of, and which way the player faces on leaving.
struct BedPlace {
  HidingPlace place;
  float leaveYaw;
};
constexpr BedPlace kBeds[] = {
    {HidingPlace::Bed1, 90},
    {HidingPlace::Bed2, 0},
    {HidingPlace::Bed3, -90},
};
constexpr int kBedCount = static_cast<int>(sizeof kBeds / sizeof kBeds[0]);

const BedPlace* placeOf(int bed) { return bed >= 1 && bed <= kBedCount ? &kBeds[bed - 1] : nullptr; }
}  // namespace

void bedButton::awake() {
  if (!placeOf(bed))
    logWarning("bedButton on \"" + gameObject().path() + "\": bed " + std::to_string(bed) +
               " is none of the house's beds (1 to 3)");
}

void bedButton::start() {
  if (bed != 1) return;
  if (OverlayImage* img = image()) img->texture = hideTexture;
  PlayerHiding = false;
}

void bedButton::setEnemyFlags(EnemyAIVetla& her, bool hiding) {
  if (const BedPlace* p = placeOf(bed)) hiding ? her.playerHid(p->place) : her.playerLeft(p->place);
}
void bedButton::playInSound(soundEffects& bank) { bank.underBed(); }
void bedButton::playOutSound(soundEffects& bank) { bank.fromBed(); }

Vec3 bedButton::playerRotationOnLeave() const {
  const BedPlace* p = placeOf(bed);
  return Vec3{0, p ? p->leaveYaw : 0.0f, 0};
}

void bedButton::reflect(Fields<bedButton>& f) {
  reflectBase(f, "underBed");
  f.field("bed", &bedButton::bed);
}

VETLA_REGISTER(bedButton);
VETLA_REGISTER_ALIAS(bedButton, bedButton2, bed, 2);
VETLA_REGISTER_ALIAS(bedButton, bedButton3, bed, 3);

}  // namespace vetla
