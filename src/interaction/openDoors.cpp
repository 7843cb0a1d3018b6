/*
 * While the player is free, casts a ray from doorRay each frame and hands what it hits to act(),
 * which matches the tag first against a table of plain clips and then against the special actions.
 * The tag serves as the object's state, so many actions end by changing it, and that decides what
 * the next look offers. openTheDoor carries the press in and is cleared where it must not pass to
 * another target; playSound limits the once() actions to a single run until it is reset. Two
 * sequences give the sauna bar its tags back a second after it starts to move.
 */
#include "interaction/openDoors.h"

#include <cstring>

#include "enemies/EnemyAIVetla.h"
#include "interaction/destroyCarDoor.h"
#include "interaction/pickUp.h"
#include "mechanisms/playerInBeartrap.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"
#include "platform/time.h"
#include "player/player_crawl.h"

namespace vetla {

namespace {

constexpr float kRayLength = 4.0f;
constexpr float kHintSeconds = 3.0f;

// The openables whose press only starts a clip on the openable itself.
struct PlainAction {
  std::string_view tag;
  const char* clip;
};
constexpr PlainAction kPlain[] = {
    {tags::innerdoorClosed, "InnerdoorOpen"},
    {tags::innerdoorOpen, "InnerdoorClose"},
    {tags::smalldoorClosed, "SmallDoorOpen"},
    {tags::smalldoorOpen, "SmallDoorClose"},
    {tags::vitrindoorRclosed, "VitrindoorHallOpen"},
    {tags::vitrindoorRopen, "VitrindoorHallClose"},
    {tags::vitrindoorLclosed, "VitrindoorHallLOpen"},
    {tags::vitrindoorLopen, "VitrindoorHallLClose"},
    {tags::vitrindoorVRLclosed, "VitrindoorVRLOpen"},
    {tags::vitrindoorVRLopen, "VitrindoorVRLClose"},
    {tags::vitrindoorVRRclosed, "VitrindoorVRROpen"},
    {tags::vitrindoorVRRopen, "VitrindoorVRRClose"},
    {tags::kylClosed, "KylOpen"},
    {tags::kylOpen, "KylClose"},
    {tags::kitchenDoor1Closed, "KitchenDoor1Open"},
    {tags::kitchenDoor1Open, "KitchenDoor1Close"},
    {tags::kitchenDoor2Closed, "KitchenDoor2Open"},
    {tags::kitchenDoor2Open, "KitchenDoor2Close"},
    {tags::loda1Closed, "Loda1Open"},
    {tags::loda1Open, "Loda1Close"},
    {tags::loda2Closed, "Loda2Open"},
    {tags::loda2Open, "Loda2Close"},
    {tags::garde1Closed, "Garde1Open"},
    {tags::garde1Open, "Garde1Close"},
    {tags::bakluckaClosed, "bakluckaOpen"},
    {tags::bakluckaOpen, "bakluckaClose"},
    {tags::motorhuvClosed, "motorhuvOpen"},
    {tags::motorhuvOpen, "motorhuvClose"},
};

// Tags that act only once per press; the rest act on every frame of a press.
constexpr std::string_view kSpecial[] = {
    tags::innerdoorLocked,  tags::bakluckaLocked, tags::garageport,  tags::microdoor,
    tags::prisondoorlocked, tags::fanhurt,        tags::window,      tags::giljotinspak,
    tags::secretdoorbutton, tags::bastuspakOff,   tags::bastuspakOn, tags::bastubomUppe,
    tags::bastubomNere,     tags::brokencardoor,  tags::handskfack,
};

void playOn(GameObject* holder, const char* clip) {
  if (!holder) return;
  if (auto* a = holder->getComponent<Animation>()) a->play(clip);
}

// Calls an operation of a behaviour by its class and operation names (the window controller
// belongs to the hiding work; this keeps the door button free of its header).
void callOp(GameObject* holder, const char* type, const char* op) {
  if (!holder) return;
  Component* c = holder->getComponent(type);
  // A component or operation name that is not found ends the call with no effect, so a misspelt
  // name shows only as a window that does nothing.
  if (!c || !c->typeInfo()) return;
  const OpInfo* info = c->typeInfo()->op(op);
  if (!info) return;
  // An operation is registered either as a plain call, run at once, or as a sequence, which is
  // started on the component itself and so needs it to be a Behaviour.
  if (info->call) {
    info->call(c);
  } else if (info->sequence) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->startSequence(info->sequence(c));
  }
}

}  // namespace

// The field lists the layers to ignore: 256 is bit 8 alone, and inverting it leaves all the other
// bits set. A second run would undo the first.
void openDoors::start() { layerMask = ~layerMask; }

// Claims the press for a single action: true the first time, false while playSound stays set.
// Asking has a side effect, so callers ask only when they are ready to act.
bool openDoors::once() {
  if (playSound) return false;
  playSound = true;
  return true;
}

void openDoors::showButton(bool on) { show(openDoorButton, on); }

void openDoors::play(const AudioClip& clip) {
  if (clip.empty()) return;
  if (auto* src = gameObject().getComponent<AudioSource>())
    src->playOneShot(clip);
  else
    Audio::playClipAtPoint(clip, transform().position());
}

void openDoors::update() {
  if (playerTaken) {
    showButton(false);
  } else if (doorRay) {
    const Transform& t = doorRay->transform();
    RaycastHit hit;
    // Looking at nothing drops the press; otherwise it would fire on the next openable the ray
    // meets.
    if (!Physics::raycast(t.position(), t.forward(), hit, kRayLength, layerMask) || !hit.gameObject()) {
      showButton(false);
      openTheDoor = false;
    } else if (!act(*hit.gameObject())) {
      // act() did not know the tag. Only floor and untagged things cancel the button and the
      // press; another tag, such as a pick-up item's, leaves both as they were.
      const std::string& tag = hit.gameObject()->tag();
      if (tag == tags::golv || tag == tags::Untagged) {
        showButton(false);
        openTheDoor = false;
      }
    }
  }
  if (textTimerOnOff) {
    textTimer += Time::deltaTime();
    if (textTimer > kHintSeconds) {
      show(needCarkeyText, false);
      textTimerOnOff = false;
      textTimer = 0;
    }
  }
}

bool openDoors::act(GameObject& hit) {
  const std::string& tag = hit.tag();
  // The first matching row wins. A closed small door gets SmallDoorOpen; its tag must then change
  // to the open form before a press can shut it again.
  for (const PlainAction& p : kPlain) {
    if (tag != p.tag) continue;
    showButton(true);
    // True means the tag was recognised, not that something happened, so update() leaves the
    // button showing and waits for a press.
    if (!openTheDoor) return true;
    // The second drawer kind leaves the press behind before it shuts.
    if (tag == tags::loda2Open) openTheDoor = false;
    playOn(&hit, p.clip);
    return true;
  }
  bool special = false;
  for (std::string_view s : kSpecial) special = special || tag == s;
  if (!special) return false;

  // A few targets decide for themselves whether the button shows.
  if (tag == tags::window) {
    window();
    return true;
  }
  // Once the fan has hurt the player it offers nothing more. This also drops the press that caused
  // the injury, if the ray is still on the fan in the next frame.
  if (tag == tags::fanhurt && playerFanHurt) {
    showButton(false);
    openTheDoor = false;
    return true;
  }
  if (tag == tags::bastubomUppe && !(bastuDoor && bastuDoor->compareTag(tags::innerdoorClosed))) {
    // The bar cannot come down on an open or moving door; a press now must not be kept for later.
    showButton(false);
    openTheDoor = false;
    return true;
  }
  showButton(true);
  if (!openTheDoor) return true;

  EnemyAIVetla* her = on<EnemyAIVetla>(vetla);
  if (tag == tags::innerdoorLocked) {
    // The back door carries the inner doors' tag but rattles by its own clip.
    const Animation* a = hit.getComponent<Animation>();
    // Both tests are needed: an object that has the InnerdoorLocked clip is treated as an inner
    // door even if it also has BackDoorLocked.
    const bool back = a && !a->hasClip("InnerdoorLocked") && a->hasClip("BackDoorLocked");
    if (once()) playOn(&hit, back ? "BackDoorLocked" : "InnerdoorLocked");
  } else if (tag == tags::bakluckaLocked) {
    if (!once()) return true;
    pickUp* hand = on<pickUp>(objectsHolder);
    if (hand && hand->havecarKey) {
      playOn(&hit, "bakluckaOpen");
    } else {
      textTimer = 0;
      show(needCarkeyText, true);
      textTimerOnOff = true;
      play(bakluckaLocked);
    }
  } else if (tag == tags::garageport) {
    playOn(garageportAnimHolder.get(), "garageportOpen");
    play(garagePortSound);
    // No once() is needed here: the target itself goes, so the ray cannot find it again later.
    destroy(&hit);
  } else if (tag == tags::microdoor) {
    playOn(&hit, "MicroDoorOpen");
    // Untagged takes the door out of both tables, and the next look at it hides the button and
    // clears the press.
    hit.setTag(tags::Untagged);
    play(microDoor);
    show(microSparks, true);
  } else if (tag == tags::prisondoorlocked) {
    if (!once()) return true;
    playOn(&hit, "prisondoorLocked");
    play(doorLockedLjud);
  } else if (tag == tags::fanhurt) {
    if (!once()) return true;
    playOn(footstepScriptHolder.get(), "playerHurt");
    if (auto* blood = on<playerInBeartrap>(bloodScreenHolder)) blood->playerHit();
    playerFanHurt = true;
    showButton(false);
    play(fingerFan);
  } else if (tag == tags::giljotinspak) {
    if (!once()) return true;
    playOn(giljotin.get(), "giljotinOn");
    play(giljotinLjud);
    showButton(false);
    hit.setTag(tags::Untagged);
  } else if (tag == tags::secretdoorbutton) {
    if (!once()) return true;
    playOn(secretDoor.get(), "SecretDoorOpenLittle");
    play(secretDoorButton);
    show(secretDoorTrigger, true);
    showButton(false);
    hit.setTag(tags::Untagged);
  } else if (tag == tags::bastuspakOff || tag == tags::bastuspakOn) {
    if (!once()) return true;
    // Read before the lever is retagged, as the lines below still need the old state. once()
    // matters here: a press kept over several frames would otherwise flip the heater back and
    // forth.
    const bool on = tag == tags::bastuspakOff;
    playOn(bastuSpak.get(), on ? "BastuSpakOn" : "BastuSpakOff");
    play(switchOnOff);
    hit.setTag(on ? tags::bastuspakOn : tags::bastuspakOff);
    if (bastuSteam) bastuSteam->setEmission(on);
    if (her) her->saunaHeater(on);
  } else if (tag == tags::bastubomUppe) {
    if (!once()) return true;
    playOn(bastuBom.get(), "BastuBomNer");
    play(bastuBomNer);
    // With no tag the bar cannot be used while it moves; bastuBomDown brings the lowered tag after
    // a second.
    hit.setTag(tags::Untagged);
    // The locked tag stands in neither table, so the door button no longer offers this door.
    if (bastuDoor) bastuDoor->setTag(tags::bastudoorLocked);
    // Only with her inside does the barred door carve the navigation mesh and the noise object
    // come on.
    if (her && her->vetlaInBastu) {
      if (bastuDoorCarv) bastuDoorCarv->carving = true;
      show(noiceObjectBastu, true);
    }
    startSequence(bastuBomDown());
    if (her) her->saunaBar(true);
    showButton(false);
    openTheDoor = false;
  } else if (tag == tags::bastubomNere) {
    if (!once()) return true;
    playOn(bastuBom.get(), "BastuBomUpp");
    hit.setTag(tags::Untagged);
    // Carving stops at once, but bastuDoor stays locked until bastuBomUp has waited out its
    // second.
    if (bastuDoorCarv) bastuDoorCarv->carving = false;
    startSequence(bastuBomUp());
    if (her) her->saunaBar(false);
    showButton(false);
    openTheDoor = false;
  } else if (tag == tags::brokencardoor) {
    if (!once()) return true;
    play(brokenCarDoor);
    if (Rigidbody* body = hit.getComponent<Rigidbody>()) body->setKinematic(false);
    hit.setTag(tags::Untagged);
    showButton(false);
    openTheDoor = false;
    if (auto* d = hit.getComponent<destroyCarDoor>()) d->destroyBrokenCardorr = true;
  } else if (tag == tags::handskfack) {
    if (!once()) return true;
    playOn(&hit, "handskfackOpen");
    play(secretDoorButton);
    hit.setTag(tags::Untagged);
    showButton(false);
    openTheDoor = false;
  }
  return true;
}

void openDoors::window() {
  playerCrawl* crawl = on<playerCrawl>(checkPcrouch);
  if (crawl && crawl->PlayerHukarSig) {
    // Refused silently while crouched: no button, and the press is not kept for later.
    showButton(false);
    openTheDoor = false;
    return;
  }
  if (!canJumpOut && !canJumpIn) {
    showButton(false);
    return;
  }
  showButton(true);
  // once() is asked only after a press is seen, so merely looking at the window does not use it
  // up.
  if (!openTheDoor || !once()) return;
  // Jumping out wins if both flags are set, and only the flag that was used is cleared below.
  callOp(winController.get(), "PlayerWindowController", canJumpOut ? "jumpOut" : "jumpIn");
  showButton(false);
  if (canJumpOut)
    canJumpOut = false;
  else
    canJumpIn = false;
  show(checkPcrouch, false);
}

// Runs alongside update(). The one-second wait keeps the bar unusable while its clip plays, then
// the noise object is switched off, which does no harm if it was never on.
Sequence openDoors::bastuBomDown() {
  co_await wait(1.0f);
  if (bastuBom) bastuBom->setTag(tags::bastubomNere);
  show(noiceObjectBastu, false);
}

// The door becomes an ordinary closed inner door again only now, and act() demands that tag before
// the bar can be lowered a second time.
Sequence openDoors::bastuBomUp() {
  co_await wait(1.0f);
  if (bastuBom) bastuBom->setTag(tags::bastubomUppe);
  if (bastuDoor) bastuDoor->setTag(tags::innerdoorClosed);
}

// Fields and operations are found by these strings, so renaming one breaks whatever refers to the
// old name.
void openDoors::reflect(Fields<openDoors>& f) {
  f.field("layerMask", &openDoors::layerMask);
  f.field("vetla", &openDoors::vetla);
  f.field("openDoorButton", &openDoors::openDoorButton);
  f.field("removeBTButton", &openDoors::removeBTButton);
  f.field("resetBTbutton", &openDoors::resetBTbutton);
  f.field("doorRay", &openDoors::doorRay);
  f.field("openTheDoor", &openDoors::openTheDoor);
  f.field("playerTaken", &openDoors::playerTaken);
  f.field("removeBeartrap", &openDoors::removeBeartrap);
  f.field("footstepScriptHolder", &openDoors::footstepScriptHolder);
  f.field("player", &openDoors::player);
  f.field("joystick", &openDoors::joystick);
  f.field("microSparks", &openDoors::microSparks);
  f.field("doorLocked", &openDoors::doorLocked);
  f.field("microDoor", &openDoors::microDoor);
  f.field("fingerFan", &openDoors::fingerFan);
  f.field("giljotinLjud", &openDoors::giljotinLjud);
  f.field("doorLockedLjud", &openDoors::doorLockedLjud);
  f.field("secretDoorButton", &openDoors::secretDoorButton);
  f.field("garagePortSound", &openDoors::garagePortSound);
  f.field("bakluckaLocked", &openDoors::bakluckaLocked);
  f.field("brokenCarDoor", &openDoors::brokenCarDoor);
  f.field("switchOnOff", &openDoors::switchOnOff);
  f.field("bastuBomNer", &openDoors::bastuBomNer);
  f.field("playSound", &openDoors::playSound);
  f.field("bloodScreenHolder", &openDoors::bloodScreenHolder);
  f.field("playerFanHurt", &openDoors::playerFanHurt);
  f.field("garageportAnimHolder", &openDoors::garageportAnimHolder);
  f.field("objectsHolder", &openDoors::objectsHolder);
  f.field("needCarkeyText", &openDoors::needCarkeyText);
  f.field("textTimerOnOff", &openDoors::textTimerOnOff);
  f.field("textTimer", &openDoors::textTimer);
  f.field("canJumpOut", &openDoors::canJumpOut);
  f.field("canJumpIn", &openDoors::canJumpIn);
  f.field("camOutToIn", &openDoors::camOutToIn);
  f.field("camInToOut", &openDoors::camInToOut);
  f.field("winController", &openDoors::winController);
  f.field("checkPcrouch", &openDoors::checkPcrouch);
  f.field("giljotin", &openDoors::giljotin);
  f.field("secretDoor", &openDoors::secretDoor);
  f.field("secretDoorTrigger", &openDoors::secretDoorTrigger);
  f.field("bastuSpak", &openDoors::bastuSpak);
  f.field("bastuSteam", &openDoors::bastuSteam);
  f.field("bastuBom", &openDoors::bastuBom);
  f.field("bastuDoor", &openDoors::bastuDoor);
  f.field("bastuDoorCarv", &openDoors::bastuDoorCarv);
  f.field("noiceObjectBastu", &openDoors::noiceObjectBastu);
  f.field("droppedNoiceObj", &openDoors::droppedNoiceObj);
  f.op("bastuBomDown", &openDoors::bastuBomDown);
  f.op("bastuBomUp", &openDoors::bastuBomUp);
}

VETLA_REGISTER(openDoors);

}  // namespace vetla
