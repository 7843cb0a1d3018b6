/*
 * Turns the animation clips played on doors, lids and drawers into game state: update notices
 * which clip runs, plays the matching sound, flips DoorOpen and starts a timed sequence that sets
 * the tag once the move is over. What differs between objects sits in constant OpenableKind rows
 * returned by kind(). During a move the object is untagged and DoorMoving is set, and starting one
 * move stops the sequence of the opposite one. OpenCloseDoorV tracks its two sides in an update of
 * its own, and OpenableTrigger passes the colliders in its volume to handOff.
 */
#include "interaction/OpenCloseDoors.h"

#include "noise/noise_helpers.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

namespace {
// One shared empty clip lets the four sound getters below return a reference that outlives the
// call. play drops an empty clip, so a kind that supplies no sound is silent.
const AudioClip kNoSound;
// Her door rule and the attic door's self-close both play the inner door's closing clip.
constexpr const char* kSelfCloseClip = "InnerdoorClose";
// Counted from the end of the opening: with an openTime of 1.0 s, the closing clip starts about
// 4.0 s after update noticed the door opening.
constexpr float kSelfCloseDelay = 3.0f;
}  // namespace

const AudioClip& Openable::openSound() const { return kNoSound; }
const AudioClip& Openable::closeSound() const { return kNoSound; }
const AudioClip& Openable::lockedSound() const { return kNoSound; }
const AudioClip& Openable::unlockSound() const { return kNoSound; }

// Finds the Animation component once and keeps it in anim_. While none is found, each call looks
// again and returns null, which callers have to check.
Animation* Openable::anim() const {
  if (Animation* a = anim_.get()) return a;
  Animation* a = gameObject().getComponent<Animation>();
  anim_ = a;
  return a;
}

// The object's own AudioSource plays the clip when it has one; otherwise the clip is played at the
// object's position, so a door without a source can still be heard.
void Openable::play(const AudioClip& clip) {
  if (clip.empty()) return;
  if (auto* src = gameObject().getComponent<AudioSource>())
    src->playOneShot(clip);
  else
    Audio::playClipAtPoint(clip, transform().position());
}

// Carving goes on as the object starts to open and off only when the closing sequence finishes, so
// it stays on through the closing move. A wired Innerdoor wins over an obstacle on the object
// itself, and kinds without cutOut leave the obstacle alone.
void Openable::setCutOut(bool on) {
  if (!kind().cutOut) return;
  NavMeshObstacle* ob = Innerdoor ? Innerdoor.get() : gameObject().getComponent<NavMeshObstacle>();
  if (ob) ob->carving = on;
}

// For colliderOff kinds the collider is off from the start of a move until its sequence ends.
// Cutting a move short stops that sequence, but the one for the new move switches the collider on
// again.
void Openable::setCollider(bool on) {
  if (!kind().colliderOff) return;
  if (auto* c = gameObject().getComponent<Collider>()) c->setEnabled(on);
}

// The playing clip is the only signal used here. DoorOpen flips on the first frame a clip is seen,
// so the branch is closed for the later frames of the same clip, and the sound and the sequence
// start once per move.
void Openable::update() {
  const OpenableKind& k = kind();
  Animation* a = anim();
  // Every reaction below follows a clip that plays; most doors stand still most of the time.
  if (!a || !a->isPlaying()) return;
  GameObject& go = gameObject();
  if (!DoorOpen && a->isPlaying(k.openClip)) {
    // Only she opens a locked door; it sounds like a key turning.
    const bool fromLocked = go.compareTag(tags::innerdoorLocked) && !unlockSound().empty();
    play(fromLocked ? unlockSound() : openSound());
    DoorOpen = DoorMoving = true;
    // Untagging has to come after the locked check above, which reads the old tag. The object gets
    // its open tag from openTimer when the move is over.
    go.setTag(tags::Untagged);
    setCutOut(true);
    setCollider(false);
    // A close cut short by an opening must not set its closed tag later.
    closeSeq_.stop();
    openSeq_ = startSequence(openTimer());
  }
  if (DoorOpen && (a->isPlaying(k.closeClip) || (k.alsoCloseClip && a->isPlaying(k.alsoCloseClip)))) {
    play(closeSound());
    DoorOpen = false;
    DoorMoving = true;
    go.setTag(tags::Untagged);
    setCollider(false);
    // Stopping the opening sequence keeps a late open tag off a door that is already closing, and
    // also cancels a self-close still waiting in it. With an openTime of 1.0 s, a closing seen at
    // 0.6 s means that opening sets no tag at all.
    openSeq_.stop();
    closeSeq_ = startSequence(closeTimer());
  }
  // A rattle on its last pose is the one just heard, not a new one.
  if (!DoorOpen && k.lockedClip && a->isPlaying(k.lockedClip) && !doorLocked &&
      a->time(k.lockedClip) + 1e-3f < a->length(k.lockedClip)) {
    // doorLocked latches the rattle so its sound does not restart on each frame of the clip;
    // rattleTimer clears it, and so does closeTimer. The test above works in seconds: in a clip 1
    // s long, a time of 0.5 counts as a new rattle, while 0.9995 + 0.001 is past the end and is
    // ignored.
    doorLocked = true;
    play(lockedSound());
    startSequence(rattleTimer());
  }
}

// Runs beside the opening clip without looking at it, so the row's openTime has to agree with the
// clip's length; otherwise the open tag and the collider come back before or after the object has
// stopped moving.
Sequence Openable::openTimer() {
  const OpenableKind& k = kind();
  co_await wait(k.openTime);
  gameObject().setTag(k.openTag);
  DoorMoving = false;
  setCollider(true);
  if (!k.selfClose) co_return;
  co_await wait(kSelfCloseDelay);
  // Only the clip is started. update then sees a closing and handles sound, flags and tag as for
  // any other, which works because this clip is the closeClip or the alsoCloseClip of both
  // self-closing kinds.
  if (Animation* a = anim()) a->play(kSelfCloseClip);
}

// The closed tag decides what the object counts as next: OpenCloseDoors ends as innerdoorClosed,
// while the two self-closing kinds end as innerdoorLocked and are therefore locked again after a
// completed close. The cut-out is removed only here, at the end, so an opening that interrupts the
// close leaves it on.
Sequence Openable::closeTimer() {
  const OpenableKind& k = kind();
  co_await wait(k.closeTime);
  gameObject().setTag(k.closedTag);
  setCutOut(false);
  doorLocked = false;
  DoorMoving = false;
  setCollider(true);
}

Sequence Openable::rattleTimer() {
  co_await wait(kind().rattleTime);
  doorLocked = false;
}

// Lets a moving door pass through the player: the pair's collision is ignored while DoorMoving is
// set and restored by a later call, once the door stands still. One call deals only with the state
// of that moment, so it has to be repeated while he is near. The isIgnoringCollision checks avoid
// setting a pair to what it already is.
void Openable::handOff(Collider& other) {
  const OpenableKind& k = kind();
  if (!k.handOff) return;
  auto* own = gameObject().getComponent<Collider>();
  if (!own || own == &other) return;
  const bool isPlayer = other.gameObject().compareTag(tags::Player);
  if (DoorMoving) {
    if (isPlayer && !Physics::isIgnoringCollision(*own, other)) Physics::ignoreCollision(*own, other, true);
  } else if (!k.handOffPlayerOnly || isPlayer) {
    // Without handOffPlayerOnly, an ignored pair is restored for whatever collider is passed in,
    // even if this door did not set it. The small doors have the flag, so they restore the
    // player's pair alone.
    if (Physics::isIgnoringCollision(*own, other)) Physics::ignoreCollision(*own, other, false);
  }
}

// ---- the family ---------------------------------------------------------------------------------

// Every member of the family in one table; a field left out is no clip, no time or off.
namespace {
// C++20 designated initialisers must keep the order in which OpenableKind declares its members, so
// a field added to a row has to go in at its place in that order.
constexpr OpenableKind kOpenCloseDoors{.openClip = "InnerdoorOpen",
                                       .closeClip = "InnerdoorClose",
                                       .lockedClip = "InnerdoorLocked",
                                       .openTag = tags::innerdoorOpen,
                                       .closedTag = tags::innerdoorClosed,
                                       .openTime = 1.0f,
                                       .closeTime = 1.0f,
                                       .rattleTime = 1.0f,
                                       .cutOut = true,
                                       .handOff = true};
// A completed close tags this door innerdoorLocked, not innerdoorClosed. Left alone it takes 1 s
// to open, stays open 3 s and takes 1 s to close, so it is locked again about 5 s after the
// opening was noticed.
constexpr OpenableKind kOpenCloseDoorVind{.openClip = "InnerdoorOpen",
                                          .closeClip = "InnerdoorClose",
                                          .lockedClip = "InnerdoorLocked",
                                          .openTag = tags::innerdoorOpen,
                                          .closedTag = tags::innerdoorLocked,
                                          .openTime = 1.0f,
                                          .closeTime = 1.0f,
                                          .rattleTime = 1.3f,
                                          .cutOut = true,
                                          .handOff = true,
                                          .selfClose = true};
// Its self-close plays the inner door's clip, so that clip closes it as well as its own.
constexpr OpenableKind kOpenCloseBackdoor{.openClip = "BackDoorOpen",
                                          .closeClip = "BackDoorClose",
                                          .lockedClip = "BackDoorLocked",
                                          .alsoCloseClip = kSelfCloseClip,
                                          .openTag = tags::innerdoorOpen,
                                          .closedTag = tags::innerdoorLocked,
                                          .openTime = 1.0f,
                                          .closeTime = 1.0f,
                                          .rattleTime = 1.3f,
                                          .cutOut = true,
                                          .handOff = true,
                                          .selfClose = true};
// With no lockedClip in the row, update's rattle branch is skipped and rattleTime does not matter.
constexpr OpenableKind kOpenCloseSmallDoors{.openClip = "SmallDoorOpen",
                                            .closeClip = "SmallDoorClose",
                                            .openTag = tags::smalldoorOpen,
                                            .closedTag = tags::smalldoorClosed,
                                            .openTime = 1.0f,
                                            .closeTime = 1.0f,
                                            .cutOut = true,
                                            .handOff = true,
                                            .handOffPlayerOnly = true};
// Neither this row nor the next sets cutOut, so setCutOut returns at once and opening or closing
// leaves the navigation obstacle as it was.
constexpr OpenableKind kopenCloseBaklucka{.openClip = "bakluckaOpen",
                                          .closeClip = "bakluckaClose",
                                          .openTag = tags::bakluckaOpen,
                                          .closedTag = tags::bakluckaClosed,
                                          .openTime = 1.0f,
                                          .closeTime = 1.0f,
                                          .handOff = true};
constexpr OpenableKind kopenCloseMotorhuv{.openClip = "motorhuvOpen",
                                          .closeClip = "motorhuvClose",
                                          .openTag = tags::motorhuvOpen,
                                          .closedTag = tags::motorhuvClosed,
                                          .openTime = 1.0f,
                                          .closeTime = 1.0f,
                                          .handOff = true};
// colliderOff takes the place of handOff here: the object's collider is off for the half second of
// the move, for everybody and not just for the player, and handOff returns without doing anything.
constexpr OpenableKind kOpenCloseGarde1{.openClip = "Garde1Open",
                                        .closeClip = "Garde1Close",
                                        .openTag = tags::garde1Open,
                                        .closedTag = tags::garde1Closed,
                                        .openTime = 0.5f,
                                        .closeTime = 0.5f,
                                        .colliderOff = true,
                                        .cutOut = true};
constexpr OpenableKind kOpenCloseKitchenDoor1{.openClip = "KitchenDoor1Open",
                                              .closeClip = "KitchenDoor1Close",
                                              .openTag = tags::kitchenDoor1Open,
                                              .closedTag = tags::kitchenDoor1Closed,
                                              .openTime = 0.5f,
                                              .closeTime = 0.5f,
                                              .colliderOff = true,
                                              .cutOut = true};
// Like the first kitchen door but without cutOut, so opening this one switches no carving.
constexpr OpenableKind kOpenCloseKitchenDoor2{.openClip = "KitchenDoor2Open",
                                              .closeClip = "KitchenDoor2Close",
                                              .openTag = tags::kitchenDoor2Open,
                                              .closedTag = tags::kitchenDoor2Closed,
                                              .openTime = 0.5f,
                                              .closeTime = 0.5f,
                                              .colliderOff = true};
constexpr OpenableKind kOpenCloseKyl{.openClip = "KylOpen",
                                     .closeClip = "KylClose",
                                     .openTag = tags::kylOpen,
                                     .closedTag = tags::kylClosed,
                                     .openTime = 0.5f,
                                     .closeTime = 0.5f,
                                     .colliderOff = true,
                                     .cutOut = true};
constexpr OpenableKind kopenCloseVitrindoorL{.openClip = "VitrindoorHallLOpen",
                                             .closeClip = "VitrindoorHallLClose",
                                             .openTag = tags::vitrindoorLopen,
                                             .closedTag = tags::vitrindoorLclosed,
                                             .openTime = 1.0f,
                                             .closeTime = 1.0f,
                                             .colliderOff = true,
                                             .cutOut = true};
// The clip names of this R door carry no R, while those of the L door carry an L. They are matched
// as written, and a name that fits no clip would leave the move unnoticed.
constexpr OpenableKind kopenCloseVitrindoorR{.openClip = "VitrindoorHallOpen",
                                             .closeClip = "VitrindoorHallClose",
                                             .openTag = tags::vitrindoorRopen,
                                             .closedTag = tags::vitrindoorRclosed,
                                             .openTime = 1.0f,
                                             .closeTime = 1.0f,
                                             .colliderOff = true,
                                             .cutOut = true};
constexpr OpenableKind kopenCloseVitrindoorVRL{.openClip = "VitrindoorVRLOpen",
                                               .closeClip = "VitrindoorVRLClose",
                                               .openTag = tags::vitrindoorVRLopen,
                                               .closedTag = tags::vitrindoorVRLclosed,
                                               .openTime = 1.0f,
                                               .closeTime = 1.0f,
                                               .colliderOff = true,
                                               .cutOut = true};
constexpr OpenableKind kopenCloseVitrindoorVRR{.openClip = "VitrindoorVRROpen",
                                               .closeClip = "VitrindoorVRRClose",
                                               .openTag = tags::vitrindoorVRRopen,
                                               .closedTag = tags::vitrindoorVRRclosed,
                                               .openTime = 1.0f,
                                               .closeTime = 1.0f,
                                               .colliderOff = true,
                                               .cutOut = true};
// The drawers change only tag, flags and sound. With colliderOff, cutOut and handOff all off,
// their collider stays on during the 0.5 s move.
constexpr OpenableKind kOpenCloseLoda1{.openClip = "Loda1Open",
                                       .closeClip = "Loda1Close",
                                       .openTag = tags::loda1Open,
                                       .closedTag = tags::loda1Closed,
                                       .openTime = 0.5f,
                                       .closeTime = 0.5f};
constexpr OpenableKind kOpenCloseLoda2{.openClip = "Loda2Open",
                                       .closeClip = "Loda2Close",
                                       .openTag = tags::loda2Open,
                                       .closedTag = tags::loda2Closed,
                                       .openTime = 0.5f,
                                       .closeTime = 0.5f};
// Old doors: 2 s both ways, no sounds, collider off, cut-out through the door stop.
constexpr OpenableKind kOpenCloseOldDoor{.openClip = "InnerdoorOpen",
                                         .closeClip = "InnerdoorClose",
                                         .openTag = tags::doorOpen,
                                         .closedTag = tags::doorClosed,
                                         .openTime = 2.0f,
                                         .closeTime = 2.0f,
                                         .colliderOff = true,
                                         .cutOut = true};
// Shares its times and switches with the old door above; only the clips and tags differ, so a
// change of timing usually belongs in both rows.
constexpr OpenableKind kOpenCloseLeftOldDoor{.openClip = "InnerdoorLeftOpen",
                                             .closeClip = "InnerdoorLeftClose",
                                             .openTag = tags::doorLeftOpen,
                                             .closedTag = tags::doorLeftClosed,
                                             .openTime = 2.0f,
                                             .closeTime = 2.0f,
                                             .colliderOff = true,
                                             .cutOut = true};
// The two-way door's "H" side; the "V" side is told apart in its update.
constexpr OpenableKind kOpenCloseDoorV{.openClip = "InnerDoorHOpen",
                                       .closeClip = "InnerDoorHClose",
                                       .openTag = tags::innerdoorHOpen,
                                       .closedTag = tags::innerdoorHClosed,
                                       .openTime = 1.0f,
                                       .closeTime = 1.0f};
}  // namespace
// The rows have static storage, so the reference returned by kind() stays valid across the waits
// in openTimer and closeTimer, which hold on to it.
const OpenableKind& OpenCloseDoors::kind() const { return kOpenCloseDoors; }

const OpenableKind& OpenCloseDoorVind::kind() const { return kOpenCloseDoorVind; }

const OpenableKind& OpenCloseBackdoor::kind() const { return kOpenCloseBackdoor; }

const OpenableKind& OpenCloseSmallDoors::kind() const { return kOpenCloseSmallDoors; }

const OpenableKind& openCloseBaklucka::kind() const { return kopenCloseBaklucka; }

const OpenableKind& openCloseMotorhuv::kind() const { return kopenCloseMotorhuv; }

const OpenableKind& OpenCloseGarde1::kind() const { return kOpenCloseGarde1; }

const OpenableKind& OpenCloseKitchenDoor1::kind() const { return kOpenCloseKitchenDoor1; }

const OpenableKind& OpenCloseKitchenDoor2::kind() const { return kOpenCloseKitchenDoor2; }

const OpenableKind& OpenCloseKyl::kind() const { return kOpenCloseKyl; }

const OpenableKind& openCloseVitrindoorL::kind() const { return kopenCloseVitrindoorL; }

const OpenableKind& openCloseVitrindoorR::kind() const { return kopenCloseVitrindoorR; }

const OpenableKind& openCloseVitrindoorVRL::kind() const { return kopenCloseVitrindoorVRL; }

const OpenableKind& openCloseVitrindoorVRR::kind() const { return kopenCloseVitrindoorVRR; }

const OpenableKind& OpenCloseLoda1::kind() const { return kOpenCloseLoda1; }

const OpenableKind& OpenCloseLoda2::kind() const { return kOpenCloseLoda2; }

const OpenableKind& OpenCloseOldDoor::kind() const { return kOpenCloseOldDoor; }

const OpenableKind& OpenCloseLeftOldDoor::kind() const { return kOpenCloseLeftOldDoor; }

void OpenCloseOldDoor::update() {
  // Written again on each update while the door is blocked, so a tag set by a sequence lasts no
  // longer than the next update. The base update still reacts to clips afterwards and untags the
  // door for the frame in which a move begins.
  if (DoorBlocked) gameObject().setTag(tags::doorLockedNoKey);
  Openable::update();
}

// Old doors switch carving through the enableDisableCarve component on their door stop, not
// through a NavMeshObstacle. With no door stop wired, or none of that component on it, nothing
// happens.
void OpenCloseOldDoor::setCutOut(bool on) {
  if (auto* carve = doorStop ? doorStop->getComponent<enableDisableCarve>() : nullptr)
    carve->doorOpenCarve = on;
}

// DoorBlocked is read once, as the sequence starts. An unblocked door takes the base path, 2 s and
// then the doorClosed tag; a blocked one settles after 1 s and sets no tag, since update keeps
// doorLockedNoKey on it.
Sequence OpenCloseOldDoor::closeTimer() {
  if (!DoorBlocked) {
    // The explicit Openable:: is needed to reach the base version; a plain closeTimer() here would
    // call this function again.
    co_await Openable::closeTimer();
    co_return;
  }
  co_await wait(1.0f);
  setCutOut(false);
  DoorMoving = false;
  setCollider(true);
}

// This door's own update and side timers use literal clip names and 1 s waits and do not read this
// row, so a change of clip or timing has to be made in them.
const OpenableKind& OpenCloseDoorV::kind() const { return kOpenCloseDoorV; }

// The smash is checked first and is final: doorDead latches, so it runs once, and later updates
// return before looking at the clips. A doorHealth of 0 already counts as dead, 1 does not.
void OpenCloseDoorV::update() {
  GameObject& go = gameObject();
  if (doorHealth <= 0 && !doorDead) {
    doorDead = true;
    if (Animation* a = anim()) a->play("InnerDoorVSmash");
    go.setTag(tags::Untagged);
    if (auto* c = go.getComponent<Collider>()) c->setEnabled(false);
    if (doorStop) doorStop->setActive(false);
    if (!doorDeadLjud.empty()) Audio::playClipAtPoint(doorDeadLjud, transform().position());
    // The object is removed only after 10 s, which leaves the smash clip time to be seen; its
    // collider and door stop have been switched off already.
    destroy(&go, 10.0f);
    return;
  }
  if (doorDead) return;
  Animation* a = anim();
  if (!a) return;
  const bool h = a->isPlaying("InnerDoorHOpen"), v = a->isPlaying("InnerDoorVOpen");
  if (!DoorOpen && (h || v)) {
    DoorOpen = DoorMoving = true;
    // The V side is chosen only when its clip plays alone. With both playing, v && !h is false and
    // the door counts as opened on the H side.
    sideV_ = v && !h;
    go.setTag(tags::Untagged);  // moving, like the rest of the family
    closeSeq_.stop();
    openSeq_ = startSequence(sideOpenTimer(sideV_));
  }
  const bool hc = a->isPlaying("InnerDoorHClose"), vc = a->isPlaying("InnerDoorVClose");
  if (DoorOpen && (hc || vc)) {
    DoorOpen = false;
    DoorMoving = true;
    go.setTag(tags::Untagged);
    openSeq_.stop();
    // The side for the closed tag comes from the closing clip and not from sideV_, with the same
    // preference for H when both clips play.
    closeSeq_ = startSequence(sideCloseTimer(vc && !hc));
  }
}

// The side is passed by value, so the coroutine keeps its own copy across the wait, whatever
// sideV_ becomes in the meantime.
Sequence OpenCloseDoorV::sideOpenTimer(bool v) {
  co_await wait(1.0f);
  gameObject().setTag(v ? tags::innerdoorVOpen : tags::innerdoorHOpen);
  DoorMoving = false;
}

Sequence OpenCloseDoorV::sideCloseTimer(bool v) {
  co_await wait(1.0f);
  gameObject().setTag(v ? tags::innerdoorVClosed : tags::innerdoorHClosed);
  DoorMoving = false;
}

// ---- reflection ---------------------------------------------------------------------------------

void OpenCloseDoors::reflect(Fields<OpenCloseDoors>& f) {
  reflectState(f);
  f.field("doorOpen", &OpenCloseDoors::doorOpen);
  f.field("doorClose", &OpenCloseDoors::doorClose);
  f.field("doorLockedLjud", &OpenCloseDoors::doorLockedLjud);
  f.field("doorUnLockedLjud", &OpenCloseDoors::doorUnLockedLjud);
}

template <class C>
static void reflectInnerSounds(Fields<C>& f) {
  // doorOpen and doorClose are AudioClips; the state flag is DoorOpen, with a capital D. The
  // template keyword is required because the type of f depends on C.
  f.template field<AudioClip>("doorOpen", &C::doorOpen);
  f.template field<AudioClip>("doorClose", &C::doorClose);
  f.template field<AudioClip>("doorLockedLjud", &C::doorLockedLjud);
  f.template field<AudioClip>("doorUnLockedLjud", &C::doorUnLockedLjud);
}

void OpenCloseDoorVind::reflect(Fields<OpenCloseDoorVind>& f) {
  reflectState(f);
  reflectInnerSounds(f);
}

void OpenCloseBackdoor::reflect(Fields<OpenCloseBackdoor>& f) {
  reflectState(f);
  reflectInnerSounds(f);
}

template <class C>
static void reflectTwoSounds(Fields<C>& f) {
  f.template field<AudioClip>("doorOpen", &C::doorOpen);
  f.template field<AudioClip>("doorClose", &C::doorClose);
}

void OpenCloseSmallDoors::reflect(Fields<OpenCloseSmallDoors>& f) {
  reflectState(f);
  reflectTwoSounds(f);
}
void openCloseBaklucka::reflect(Fields<openCloseBaklucka>& f) {
  reflectState(f);
  reflectTwoSounds(f);
}
void openCloseMotorhuv::reflect(Fields<openCloseMotorhuv>& f) {
  reflectState(f);
  reflectTwoSounds(f);
}

void OpenCloseGarde1::reflect(Fields<OpenCloseGarde1>& f) {
  reflectState(f);
  f.field("doorLjud", &OpenCloseGarde1::doorLjud);
  f.field("doorLjud2", &OpenCloseGarde1::doorLjud2);
}

// Each use expands to a complete function definition, so the lines below take no semicolon. The
// class named must have an AudioClip member called doorLjud.
#define VETLA_ONE_SOUND_REFLECT(Name)                         \
  void Name::reflect(Fields<Name>& f) {                       \
    reflectState(f);                                          \
    f.template field<AudioClip>("doorLjud", &Name::doorLjud); \
  }
VETLA_ONE_SOUND_REFLECT(OpenCloseKitchenDoor1)
VETLA_ONE_SOUND_REFLECT(OpenCloseKitchenDoor2)
VETLA_ONE_SOUND_REFLECT(OpenCloseKyl)
VETLA_ONE_SOUND_REFLECT(openCloseVitrindoorL)
VETLA_ONE_SOUND_REFLECT(openCloseVitrindoorR)
VETLA_ONE_SOUND_REFLECT(openCloseVitrindoorVRL)
VETLA_ONE_SOUND_REFLECT(openCloseVitrindoorVRR)
#undef VETLA_ONE_SOUND_REFLECT

template <class C>
static void reflectDrawer(Fields<C>& f) {
  f.template field<AudioClip>("LodaUt", &C::LodaUt);
  f.template field<AudioClip>("LodaIn", &C::LodaIn);
}
void OpenCloseLoda1::reflect(Fields<OpenCloseLoda1>& f) {
  reflectState(f);
  reflectDrawer(f);
}
void OpenCloseLoda2::reflect(Fields<OpenCloseLoda2>& f) {
  reflectState(f);
  reflectDrawer(f);
}

// An unwired door falls back to the trigger's parent, and with neither the trigger does nothing.
// The cached component is used only while it sits on the current holder, so rewiring door or
// moving the trigger under another parent leads to a fresh lookup and not to the old door.
Openable* OpenableTrigger::openable() const {
  GameObject* holder = door ? door.get() : gameObject().parent();
  if (!holder) return nullptr;
  if (Openable* o = openable_.get(); o && &o->gameObject() == holder) return o;
  Openable* o = holder->getComponent<Openable>();
  openable_ = o;
  return o;
}

void OpenableTrigger::onTriggerEnter(Collider& other) {
  if (Openable* o = openable()) o->handOff(other);
}

// Stay is needed as well as enter: a player already in the volume when the door starts to move
// causes no new enter, and restoring the collision after the move takes another call too.
void OpenableTrigger::onTriggerStay(Collider& other) {
  if (Openable* o = openable()) o->handOff(other);
}

void OpenCloseOldDoor::reflect(Fields<OpenCloseOldDoor>& f) { reflectOld(f); }
void OpenCloseLeftOldDoor::reflect(Fields<OpenCloseLeftOldDoor>& f) { reflectOld(f); }

void OpenCloseDoorV::reflect(Fields<OpenCloseDoorV>& f) {
  reflectState(f);
  // A doorHealth of 0 or less sets off the smash at the next update. If doorDead is already set,
  // the smash is skipped and the door stops reacting to its clips.
  f.field("doorHealth", &OpenCloseDoorV::doorHealth);
  f.field("doorDead", &OpenCloseDoorV::doorDead);
  f.field("doorStop", &OpenCloseDoorV::doorStop);
  f.field("doorDeadLjud", &OpenCloseDoorV::doorDeadLjud);
}

void OpenableTrigger::reflect(Fields<OpenableTrigger>& f) { f.field("door", &OpenableTrigger::door); }

// Each type is registered separately, yet OpenableTrigger can work with the whole door family,
// since it asks its holder for the Openable base and not for a particular class.
VETLA_REGISTER(OpenCloseDoors);
VETLA_REGISTER(OpenCloseDoorVind);
VETLA_REGISTER(OpenCloseBackdoor);
VETLA_REGISTER(OpenCloseSmallDoors);
VETLA_REGISTER(openCloseBaklucka);
VETLA_REGISTER(openCloseMotorhuv);
VETLA_REGISTER(OpenCloseGarde1);
VETLA_REGISTER(OpenCloseKitchenDoor1);
VETLA_REGISTER(OpenCloseKitchenDoor2);
VETLA_REGISTER(OpenCloseKyl);
VETLA_REGISTER(openCloseVitrindoorL);
VETLA_REGISTER(openCloseVitrindoorR);
VETLA_REGISTER(openCloseVitrindoorVRL);
VETLA_REGISTER(openCloseVitrindoorVRR);
VETLA_REGISTER(OpenCloseLoda1);
VETLA_REGISTER(OpenCloseLoda2);
VETLA_REGISTER(OpenCloseOldDoor);
VETLA_REGISTER(OpenCloseLeftOldDoor);
VETLA_REGISTER(OpenCloseDoorV);
VETLA_REGISTER(OpenableTrigger);

}  // namespace vetla
