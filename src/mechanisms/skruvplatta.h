// The two screw plates: the one over the back corridor's niche (two screws) and the one over the
// lever lock outside the front door (four). The hand turns a screw out with the screwdriver and
// starts its screw-out sequence; once every screw of a plate is out the plate drops off its wall.
#pragma once
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"
namespace vetla {

// What both plates share: the screws go 0.8 s after the tap, the plate falls 1 s after the last.
class screwPlateBase : public Behaviour {
 public:
  bool skruvBorta = false;  // the plate has been released (once)
  static constexpr float kScrewSeconds = 0.8f, kFallSeconds = 1.0f;
  virtual Sequence plattaFaller();

 protected:
  // Removes the screw once its turning-out clip has played.
  Sequence screwAway(Ref<GameObject> screw);
  // Releases the plate when every screw is out.
  void releaseWhenFree(bool allOut);
};

class skruvplatta : public screwPlateBase {
 public:
  bool skruv1 = false, skruv2 = false;  // the screw is out
  Ref<GameObject> Screw1, Screw2;
  void update() override;
  virtual Sequence Screw1Bort();
  virtual Sequence Screw2Bort();
  static void reflect(Fields<skruvplatta>& f);
};

class skruvplattaOutside : public screwPlateBase {
 public:
  bool skruv1 = false, skruv2 = false, skruv3 = false, skruv4 = false;
  Ref<GameObject> Screw1, Screw2, Screw3, Screw4;
  void update() override;
  virtual Sequence Screw1Bort();
  virtual Sequence Screw2Bort();
  virtual Sequence Screw3Bort();
  virtual Sequence Screw4Bort();
  static void reflect(Fields<skruvplattaOutside>& f);
};
}  // namespace vetla
