#include "mechanisms/skruvplatta.h"

#include "platform/physics.h"
#include "platform/scene.h"

namespace vetla {

Sequence screwPlateBase::screwAway(Ref<GameObject> screw) {
  co_await wait(kScrewSeconds);
  if (screw) destroy(screw.get());
}

Sequence screwPlateBase::plattaFaller() {
  co_await wait(kFallSeconds);
  if (auto* body = gameObject().getComponent<Rigidbody>()) {
    body->setKinematic(false);
    body->wakeUp();
  }
}

void screwPlateBase::releaseWhenFree(bool allOut) {
  if (!allOut || skruvBorta) return;
  skruvBorta = true;
  startSequence(plattaFaller());
}

void skruvplatta::update() { releaseWhenFree(skruv1 && skruv2); }
Sequence skruvplatta::Screw1Bort() { return screwAway(Screw1); }
Sequence skruvplatta::Screw2Bort() { return screwAway(Screw2); }

void skruvplatta::reflect(Fields<skruvplatta>& f) {
  f.field("skruv1", &skruvplatta::skruv1);
  f.field("skruv2", &skruvplatta::skruv2);
  f.field("Screw1", &skruvplatta::Screw1);
  f.field("Screw2", &skruvplatta::Screw2);
  f.field<bool>("skruvBorta", &skruvplatta::skruvBorta);
  f.op("Screw1Bort", &skruvplatta::Screw1Bort);
  f.op("Screw2Bort", &skruvplatta::Screw2Bort);
  f.op("plattaFaller", static_cast<Sequence (skruvplatta::*)()>(&skruvplatta::plattaFaller));
}

void skruvplattaOutside::update() { releaseWhenFree(skruv1 && skruv2 && skruv3 && skruv4); }
Sequence skruvplattaOutside::Screw1Bort() { return screwAway(Screw1); }
Sequence skruvplattaOutside::Screw2Bort() { return screwAway(Screw2); }
Sequence skruvplattaOutside::Screw3Bort() { return screwAway(Screw3); }
Sequence skruvplattaOutside::Screw4Bort() { return screwAway(Screw4); }

void skruvplattaOutside::reflect(Fields<skruvplattaOutside>& f) {
  f.field("skruv1", &skruvplattaOutside::skruv1);
  f.field("skruv2", &skruvplattaOutside::skruv2);
  f.field("skruv3", &skruvplattaOutside::skruv3);
  f.field("skruv4", &skruvplattaOutside::skruv4);
  f.field("Screw1", &skruvplattaOutside::Screw1);
  f.field("Screw2", &skruvplattaOutside::Screw2);
  f.field("Screw3", &skruvplattaOutside::Screw3);
  f.field("Screw4", &skruvplattaOutside::Screw4);
  f.field<bool>("skruvBorta", &skruvplattaOutside::skruvBorta);
  f.op("Screw1Bort", &skruvplattaOutside::Screw1Bort);
  f.op("Screw2Bort", &skruvplattaOutside::Screw2Bort);
  f.op("Screw3Bort", &skruvplattaOutside::Screw3Bort);
  f.op("Screw4Bort", &skruvplattaOutside::Screw4Bort);
  f.op("plattaFaller", static_cast<Sequence (skruvplattaOutside::*)()>(&skruvplattaOutside::plattaFaller));
}

VETLA_REGISTER(skruvplatta);
VETLA_REGISTER(skruvplattaOutside);
}  // namespace vetla
