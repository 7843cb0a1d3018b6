// The hide button of a coffin: the lid closes over the player and opens when he leaves. The
// house has two, the one indoors and its twin in the backyard (`backyard`); the old scene type
// "coffinButtonBackyard" loads as this class with backyard set.
#pragma once

#include "hiding/hidingPlaceButton.h"

namespace vetla {

class coffinButton : public hidingPlaceButton {
 public:
  bool backyard = false;

  static void reflect(Fields<coffinButton>& f);

 protected:
  void setEnemyFlags(EnemyAIVetla& her, bool hiding) override;
  void playInSound(soundEffects& bank) override;
  void playOutSound(soundEffects& bank) override;
  Vec3 viewRotationOnEnter() const override { return Vec3{0, -180, 0}; }
  Vec3 playerRotationOnLeave() const override { return Vec3{0, 0, 0}; }
  bool hasLid() const override { return true; }
};

}  // namespace vetla
