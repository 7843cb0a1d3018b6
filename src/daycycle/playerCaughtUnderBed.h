// On the game controller: the end of a day when she finds the player under a bed. Unlike the
// capture it leaves his speeds, the view's zoom, the prison and the loops alone.
#pragma once

#include "daycycle/endDay.h"

namespace vetla {

class playerCaughtUnderBed : public dayEndBase {
 public:
  float fadeBlackSpeed2 = 0.5f;
  Ref<GameObject> allBedButtons;
  Ref<GameObject> bedCam1Holder, bedCam2Holder, bedCam3Holder;
  Ref<GameObject> bedCam1, bedCam2, bedCam3;  // carry bedEyes, bedEyes2, bedEyes3
  Ref<GameObject> dropButton;

  // Started on her object by her cycle; no guard against a second start.
  virtual Sequence EndDayUnderBed();
  virtual Sequence Fade2(float start, float end);
  // The under-bed views back to their rest and the bed buttons emptied.
  virtual void bedReset();

  static void reflect(Fields<playerCaughtUnderBed>& f);
};

}  // namespace vetla
