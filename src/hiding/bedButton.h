// The hide button of a bed. `bed` says which of the house's three beds it belongs to; the old
// scene types "bedButton2" and "bedButton3" load as this class with bed 2 and 3.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class bedButton : public hidingPlaceButton {
 public:
  int bed = 1;  // 1..3

  void awake() override;
  // Bed 1's button also starts every game with the player out and its picture reset.
  void start() override;
  static void reflect(Fields<bedButton>& f);

 protected:
  void setEnemyFlags(EnemyAIVetla& her, bool hiding) override;
  void playInSound(soundEffects& bank) override;
  void playOutSound(soundEffects& bank) override;
  Vec3 viewRotationOnEnter() const override { return Vec3{0, -90, 0}; }
  Vec3 playerRotationOnLeave() const override;
};

}  // namespace vetla
