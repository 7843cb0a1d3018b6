/*
 * Holds the state of two screw plates, one flag per screw, and exposes the flags and the screw-out
 * sequences by name. The two classes are independent and share no state.
 */
#include "mechanisms/skruvplatta.h"

namespace vetla {

// The bare co_return makes this a coroutine; with an empty body it would be an ordinary function
// that returns no Sequence.
Sequence skruvplatta::Screw1Bort() { co_return; }
Sequence skruvplatta::Screw2Bort() { co_return; }

void skruvplatta::reflect(Fields<skruvplatta>& f) {
  f.field("skruv1", &skruvplatta::skruv1);
  f.field("skruv2", &skruvplatta::skruv2);
  // The pointer is to a virtual member, so a call through it reaches a derived class's override.
  f.op("Screw1Bort", &skruvplatta::Screw1Bort);
  f.op("Screw2Bort", &skruvplatta::Screw2Bort);
}

Sequence skruvplattaOutside::Screw1Bort() { co_return; }
Sequence skruvplattaOutside::Screw2Bort() { co_return; }
Sequence skruvplattaOutside::Screw3Bort() { co_return; }
Sequence skruvplattaOutside::Screw4Bort() { co_return; }

void skruvplattaOutside::reflect(Fields<skruvplattaOutside>& f) {
  f.field("skruv1", &skruvplattaOutside::skruv1);
  f.field("skruv2", &skruvplattaOutside::skruv2);
  f.field("skruv3", &skruvplattaOutside::skruv3);
  f.field("skruv4", &skruvplattaOutside::skruv4);
  f.op("Screw1Bort", &skruvplattaOutside::Screw1Bort);
  f.op("Screw2Bort", &skruvplattaOutside::Screw2Bort);
  f.op("Screw3Bort", &skruvplattaOutside::Screw3Bort);
  f.op("Screw4Bort", &skruvplattaOutside::Screw4Bort);
}

VETLA_REGISTER(skruvplatta);
VETLA_REGISTER(skruvplattaOutside);

}  // namespace vetla
