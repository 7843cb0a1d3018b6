// The hide button of bed 3.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

// Only the differences sit here; presses, entering and leaving run in hidingPlaceButton.
class bedButton3 : public hidingPlaceButton {
 public:
  static void reflect(Fields<bedButton3>& f);

 protected:
  void setEnemyFlags(EnemyAIVetla& her, bool hiding) override;
  void playInSound(soundEffects& bank) override;
  void playOutSound(soundEffects& bank) override;
  Vec3 viewRotationOnEnter() const override { return Vec3{0, -90, 0}; }
  // The same yaw as the view on entering, unlike bed 1, which turns him to 90.
  Vec3 playerRotationOnLeave() const override { return Vec3{0, -90, 0}; }
};

}  // namespace vetla
