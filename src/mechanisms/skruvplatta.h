// The two screw plates: the one over the back corridor's niche (two screws) and the one over the
// lever lock outside the front door (four). Declared with the flags and the screw-out sequences
// the hand starts; how a plate comes off comes with the puzzles work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class skruvplatta : public Behaviour {
 public:
  bool skruv1 = false, skruv2 = false;  // the screw is out
  virtual Sequence Screw1Bort();
  virtual Sequence Screw2Bort();
  static void reflect(Fields<skruvplatta>& f);
};

class skruvplattaOutside : public Behaviour {
 public:
  bool skruv1 = false, skruv2 = false, skruv3 = false, skruv4 = false;
  virtual Sequence Screw1Bort();
  virtual Sequence Screw2Bort();
  virtual Sequence Screw3Bort();
  virtual Sequence Screw4Bort();
  static void reflect(Fields<skruvplattaOutside>& f);
};

}  // namespace vetla
