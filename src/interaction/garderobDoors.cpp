/*
 * Runs the wardrobe as a hiding place, and separately tracks a locker door. Entering the
 * wardrobe's trigger plays both closing clips, sets doorsClosed on each door, slows the player and
 * tells AIfollow he is hidden. From then on each door's update watches for its own opening clip,
 * and the first to see it starts the other door and lifts the hiding state and the slowdown.
 */
#include "interaction/garderobDoors.h"

#include "enemies/AIfollow.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/tags.h"
#include "player/fps_controller.h"

namespace vetla {

namespace {

// A missing holder or Animation is skipped, so a wardrobe with one door unset still works.
void playOn(GameObject* holder, const char* clip) {
  if (holder)
    if (auto* a = holder->getComponent<Animation>()) a->play(clip);
}

void setSpeeds(const Ref<GameObject>& player, float side, float forward) {
  if (auto* fps = player ? player->getComponent<FPSControllerNEW>() : nullptr) {
    fps->sidestepSpeed = side;
    fps->forwardSpeed = forward;
  }
}

// Tells the maniac; the wardrobe's V door is the one he would break open.
void setHiding(const Ref<GameObject>& nos, bool on, GameObject* door = nullptr) {
  if (auto* ai = nos ? nos->getComponent<AIfollow>() : nullptr) ai->playerInLocker(door, on);
}

}  // namespace

void garderobDoorBase::update() {
  if (!doorsClosed) return;
  auto* a = gameObject().getComponent<Animation>();
  if (!a || !a->isPlaying(ownOpenClip())) return;
  // The clip plays over many frames; clearing the flag on the first makes the steps below run once
  // per closing.
  doorsClosed = false;
  playOn(otherDoor(), otherOpenClip());
  if (doorV) doorV->setTag(tags::Untagged);
  if (doorH) doorH->setTag(tags::Untagged);
  setHiding(nos, false);
  // These are fixed values, not the speeds the player had before the trigger set both to 1, so a
  // change to his normal speeds must be repeated here.
  setSpeeds(player, 6, 8);
  if (doorButton) doorButton->setActive(false);
  if (playsSound() && !gardeDoorsOpen.empty()) Audio::playClipAtPoint(gardeDoorsOpen, transform().position());
}

void IfgarderobDoorOpens::reflect(Fields<IfgarderobDoorOpens>& f) {
  reflectBase(f);
  f.field("gardeDoorH", &IfgarderobDoorOpens::gardeDoorH);
}

void IfHgarderobDoorOpens::reflect(Fields<IfHgarderobDoorOpens>& f) {
  reflectBase(f);
  f.field("gardeDoorV", &IfHgarderobDoorOpens::gardeDoorV);
}

void triggerCloseGarderobdoor::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(tags::Player)) return;
  playerInLocker = true;
  if (doorButton) doorButton->setActive(true);
  playOn(doorV.get(), "VgarderobDoorClose");
  playOn(doorH.get(), "HgarderobDoorClose");
  // Without this flag the door's update returns at once and its opening clip would free nobody.
  if (doorV)
    if (auto* d = doorV->getComponent<IfgarderobDoorOpens>()) d->doorsClosed = true;
  if (doorH)
    if (auto* d = doorH->getComponent<IfHgarderobDoorOpens>()) d->doorsClosed = true;
  setSpeeds(player, 1, 1);
  setHiding(nos, true, doorV.get());
  // The doors carry these tags only while shut; update sets them back to Untagged on opening.
  if (doorV) doorV->setTag(tags::garderobDoorV);
  if (doorH) doorH->setTag(tags::garderobDoorH);
  if (!gardeDoorsClose.empty()) Audio::playClipAtPoint(gardeDoorsClose, transform().position());
}

void triggerCloseGarderobdoor::reflect(Fields<triggerCloseGarderobdoor>& f) {
  f.field("playerInLocker", &triggerCloseGarderobdoor::playerInLocker);
  f.field("doorButton", &triggerCloseGarderobdoor::doorButton);
  f.field("doorV", &triggerCloseGarderobdoor::doorV);
  f.field("doorH", &triggerCloseGarderobdoor::doorH);
  f.field("nos", &triggerCloseGarderobdoor::nos);
  f.field("player", &triggerCloseGarderobdoor::player);
  f.field("gardeDoorsClose", &triggerCloseGarderobdoor::gardeDoorsClose);
}

void lockerdoorscript::update() {
  auto* a = gameObject().getComponent<Animation>();
  if (!a) return;
  // The doorOpen test limits the tag change to the first frame of the clip.
  if (!doorOpen && a->isPlaying("LockerDoorOpen")) {
    doorOpen = true;
    gameObject().setTag(tags::Untagged);
  }
  // Rearms the check above for the next opening; the tag is not restored here.
  if (a->isPlaying("LockerDoorClose")) doorOpen = false;
}

void lockerdoorscript::reflect(Fields<lockerdoorscript>& f) {
  f.field("doorOpen", &lockerdoorscript::doorOpen);
}

VETLA_REGISTER(IfgarderobDoorOpens);
VETLA_REGISTER(IfHgarderobDoorOpens);
VETLA_REGISTER(triggerCloseGarderobdoor);
VETLA_REGISTER(lockerdoorscript);

}  // namespace vetla
