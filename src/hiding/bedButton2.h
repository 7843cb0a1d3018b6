// The hide button of bed 2.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

// Only the differences sit here; presses, entering and leaving run in hidingPlaceButton.
class bedButton2 : public hidingPlaceButton {
 public:
  static void reflect(Fields<bedButton2>& f);

 protected:
  void setEnemyFlags(EnemyAIVetla& her, bool hiding) override;
  void playInSound(soundEffects& bank) override;
  void playOutSound(soundEffects& bank) override;
  Vec3 viewRotationOnEnter() const override { return Vec3{0, -90, 0}; }
  // He gets out at yaw 0, where bed 1 uses 90 and bed 3 uses -90.
  Vec3 playerRotationOnLeave() const override { return Vec3{0, 0, 0}; }
};

}  // namespace vetla
