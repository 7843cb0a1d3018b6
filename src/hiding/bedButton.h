// The hide button of bed 1; it also starts every game with the player out and its picture reset.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class bedButton : public hidingPlaceButton {
 public:
  void start() override;
  static void reflect(Fields<bedButton>& f);

 protected:
  void setEnemyFlags(EnemyAIVetla& her, bool hiding) override;
  void playInSound(soundEffects& bank) override;
  void playOutSound(soundEffects& bank) override;
  Vec3 viewRotationOnEnter() const override { return Vec3{0, -90, 0}; }
  Vec3 playerRotationOnLeave() const override { return Vec3{0, 90, 0}; }
};

}  // namespace vetla
