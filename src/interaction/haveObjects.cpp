/*
 * Places two overlay pictures each frame according to the two held flags, and turns the planked
 * door into an ordinary closed one when both plank flags are set, with plankaDoorTag as the latch.
 */
#include "interaction/haveObjects.h"

namespace vetla {

namespace {
// Overlays sit at their object's world x in screen fractions; only x moves.
void moveX(const Ref<GameObject>& o, float x) {
  if (!o) return;
  Vec3 p = o->transform().position();
  if (p.x != x) o->transform().setPosition({x, p.y, p.z});
}
}  // namespace

void haveObjects::update() {
  bool both = handleOK && ironKlumpOK;
  // With both held the pictures part to 0.44 and 0.56, 0.06 either side of the centre; otherwise
  // both return to 0.5.
  moveX(ironKlumpBild, both ? 0.44f : 0.5f);
  moveX(handleBild, both ? 0.56f : 0.5f);
  if (brakedPlanka1 && brakedPlanka2) doorTag();
}

void haveObjects::doorTag() {
  if (plankaDoorTag) return;
  // Latched even when a reference below is empty, so the work is not tried again.
  plankaDoorTag = true;
  if (plankaDoorHolder) plankaDoorHolder->setTag("doorClosed");
  if (crowbarBild) crowbarBild->setActive(false);
}

void haveObjects::reflect(Fields<haveObjects>& f) {
  f.field("handleOK", &haveObjects::handleOK);
  f.field("ironKlumpOK", &haveObjects::ironKlumpOK);
  f.field("playerStandOnPlatta", &haveObjects::playerStandOnPlatta);
  f.field("handleBild", &haveObjects::handleBild);
  f.field("ironKlumpBild", &haveObjects::ironKlumpBild);
  f.field("brakedPlanka1", &haveObjects::brakedPlanka1);
  f.field("brakedPlanka2", &haveObjects::brakedPlanka2);
  f.field("plankaDoorTag", &haveObjects::plankaDoorTag);
  f.field("plankaDoorHolder", &haveObjects::plankaDoorHolder);
  f.field("crowbarBild", &haveObjects::crowbarBild);
  f.op("doorTag", &haveObjects::doorTag);
}

VETLA_REGISTER(haveObjects);

}  // namespace vetla
