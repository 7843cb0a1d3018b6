// The hide button of the backyard coffin, the house coffin's twin.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class coffinButtonBackyard : public hidingPlaceButton {
 public:
  static void reflect(Fields<coffinButtonBackyard>& f);

 protected:
  void setEnemyFlags(EnemyAIVetla& her, bool hiding) override;
  void playInSound(soundEffects& bank) override;
  void playOutSound(soundEffects& bank) override;
  Vec3 viewRotationOnEnter() const override { return Vec3{0, -180, 0}; }
  Vec3 playerRotationOnLeave() const override { return Vec3{0, 0, 0}; }
  bool hasLid() const override { return true; }
};

}  // namespace vetla
