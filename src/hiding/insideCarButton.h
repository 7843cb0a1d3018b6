// The hide button of the car; its inside view is wired as "inCoffin" like the coffins'.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class insideCarButton : public hidingPlaceButton {
 public:
  static void reflect(Fields<insideCarButton>& f);

 protected:
  void setEnemyFlags(EnemyAIVetla& her, bool hiding) override;
  void playInSound(soundEffects& bank) override;
  void playOutSound(soundEffects& bank) override;
  Vec3 viewRotationOnEnter() const override { return Vec3{0, 0, 0}; }
  Vec3 playerRotationOnLeave() const override { return Vec3{0, 0, 0}; }
};

}  // namespace vetla
