// The door button's special targets (levers, the garage door, the microwave, the fan, the
// window, the loose car door) and the single mechanisms: the sliding door, the secret door's
// volume, the tunnel bolt, the hit button's ray.
#include <string>

#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "engine/input/input_service.h"
#include "interaction/SeeDooropener.h"
#include "interaction/closePrisonDoorSimple.h"
#include "interaction/destroyCarDoor.h"
#include "interaction/doorSlide.h"
#include "interaction/moveTunnellock.h"
#include "interaction/openDoors.h"
#include "interaction/openSecretDoorTrigger.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "player/player_crawl.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// The button's middle in pixels: its scene position of 0.9 and 0.2 on a 1280 by 720 screen gives
// 1152 and 144. If the button moves in scene(), this has to move with it.
const Vec2 kOnButton{1152, 144};

// The names are used for the sound files and, apart from "snd", also as openDoors fields. "snd" is
// only the clip on the player's and the bolt's audio sources, so scene() leaves it out of the
// fields.
const char* kSounds[] = {"microDoor",       "fingerFan",     "giljotinLjud", "secretDoorButton",
                         "garagePortSound", "brokenCarDoor", "switchOnOff",  "snd"};

// The player's door ray looks along +z at a target 2 units ahead; `extra` adds objects.
std::string scene(const std::string& targetTag, const std::string& targetComps,
                  const std::string& extra = "") {
  // The component is put together first and pasted into the Player object further down. Its
  // bastuSpak field points at Target, so the steam lever under test is the same object the ray
  // hits.
  std::string doors =
      R"({"type": "openDoors", "doorRay": "Player/doorRay", "openDoorButton": "openDoorButton",
      "vetla": "Vetla", "footstepScriptHolder": "Head", "bloodScreenHolder": "Blood", "microSparks": "microSparks",
      "garageportAnimHolder": "GaragePort", "giljotin": "Giljotin", "secretDoor": "SecretDoor",
      "secretDoorTrigger": "SecretTrigger", "bastuSpak": "Target", "bastuSteam": "Steam",
      "checkPcrouch": "Crouch")";
  // Each sound field gets a clip of its own name, such as "microDoor": "microDoor", so a test can
  // ask for a sound by the field it belongs to.
  for (const char* s : kSounds)
    if (std::string(s) != "snd") doors += std::string(", \"") + s + "\": \"" + s + "\"";
  doors += "}";
  // The player and the target share the height 1, and the target's box is 0.2 deep at z 2, so the
  // ray meets it at 1.9. The button starts inactive; seeing it active means the ray has found
  // something to offer.
  return R"({"objects": [
    {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}]},
    {"name": "Head", "components": [{"type": "Animation", "clips": ["playerHurt length 0.6"]}]},
    {"name": "Blood", "components": [{"type": "playerInBeartrap"}]},
    {"name": "microSparks", "active": false},
    {"name": "SecretTrigger", "active": false},
    {"name": "Steam", "components": [{"type": "ParticleEmitter", "emit": false}]},
    {"name": "Crouch", "components": [{"type": "OverlayImage"}, {"type": "playerCrawl"}]},
    {"name": "GaragePort", "components": [{"type": "Animation", "clips": ["garageportOpen length 2"]}]},
    {"name": "Giljotin", "components": [{"type": "Animation", "clips": ["giljotinOn length 1"]}]},
    {"name": "SecretDoor", "components": [{"type": "Animation", "clips": ["SecretDoorOpenLittle length 1"]}]},
    {"name": "Player", "position": [0, 1, 0], "components": [{"type": "AudioSource", "clip": "snd"}, )" +
         doors + R"(], "children": [{"name": "doorRay"}]},
    {"name": "openDoorButton", "active": false, "position": [0.9, 0.2, 0], "scale": [0.1, 0.1, 1], "components": [
      {"type": "OverlayImage"}, {"type": "pressOpenDoor", "doorScriptHolder": "Player"}]},
    {"name": "Target", "tag": ")" +
         targetTag +
         R"(", "position": [0, 1, 2], "components": [{"type": "BoxCollider", "size": [2, 2, 0.2]})" +
         targetComps + "]}" + extra + "]}";
}

class DoorMechanismsTest : public EngineTest {
 protected:
  // The base set-up must run first, as it provides the directory. Every name in the list gets a
  // short tone, so any clip the scene mentions can be found.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* n : kSounds)
      test::writeFile(dir + "/content/sounds/" + n + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 440\n  gain 0.3\n");
  }
  // Asking also clears the record, so a second call is true only if the clip has started again
  // since the first. Several tests rely on this to rule out a repeat.
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // The press and the release need a frame between them to be seen as two steps. The two frames
  // after the release give the door script time to act, so one tap takes three frames.
  void tap() {
    auto* in = InputService::of(engine.get());
    in->scriptTouch(1, kOnButton, TouchPhase::Began);
    frames(1);
    in->scriptTouch(1, kOnButton, TouchPhase::Ended);
    frames(2);
  }
  // Turns seconds into frames at 60 per second. Adding 0.5 rounds to the nearest frame, so a
  // product that comes out just under 1188 for 19.8 s still gives 1188.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  bool shown(const char* path) { return obj(path)->activeSelf(); }
  // The path must name an object that still exists, because the result of the lookup is used
  // without a check.
  bool playing(const char* path, const char* clip) {
    return obj(path)->getComponent<Animation>()->isPlaying(clip);
  }
  openDoors* doors() { return get<openDoors>("Player"); }
};

// Goes through the special targets with one press each and checks the sound, the clip, the tag
// left behind and the button. A press must act once, even when the button is still on offer
// afterwards.
TEST_F(DoorMechanismsTest, SpecialTargetsActOncePerPress) {
  struct Case {
    const char* tag;
    // This text is appended after the target's collider, so it has to begin with a comma unless it
    // is empty.
    const char* comps;
    const char* sound;
    const char* tagAfter;  // null: the target is removed
    const char* holder;    // whose clip plays
    const char* clip;
    bool buttonAfter;
  };
  // Most targets lose their tag and so cannot be used again. The garage target is removed, the
  // steam lever changes to its other tag and stays on offer, and the fan keeps its tag but is
  // still no longer offered.
  const Case cases[] = {
      {"microdoor", R"(, {"type": "Animation", "clips": ["MicroDoorOpen length 1"]})", "microDoor",
       "Untagged", "Target", "MicroDoorOpen", false},
      {"giljotinspak", "", "giljotinLjud", "Untagged", "Giljotin", "giljotinOn", false},
      {"secretdoorbutton", "", "secretDoorButton", "Untagged", "SecretDoor", "SecretDoorOpenLittle", false},
      {"handskfack", R"(, {"type": "Animation", "clips": ["handskfackOpen length 0.5"]})", "secretDoorButton",
       "Untagged", "Target", "handskfackOpen", false},
      {"garageport", "", "garagePortSound", nullptr, "GaragePort", "garageportOpen", false},
      {"fanhurt", "", "fingerFan", "fanhurt", "Head", "playerHurt", false},
      {"bastuspakOff",
       R"(, {"type": "Animation", "clips": ["BastuSpakOn length 0.5", "BastuSpakOff length 0.5"]})",
       "switchOnOff", "bastuspakOn", "Target", "BastuSpakOn", true},
      {"brokencardoor", R"(, {"type": "Rigidbody", "isKinematic": true}, {"type": "destroyCarDoor"})",
       "brokenCarDoor", "Untagged", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    loadScene(scene(c.tag, c.comps));
    // The button is inactive in the scene, so one frame must pass for the ray to find the target
    // and show it.
    frames(1);
    EXPECT_TRUE(shown("openDoorButton")) << c.tag;
    tap();
    EXPECT_TRUE(played(c.sound)) << c.tag;
    // The loose car door has no clip, so its row leaves the holder null and this check is passed
    // over.
    if (c.holder) {
      EXPECT_TRUE(playing(c.holder, c.clip)) << c.tag;
    }
    if (c.tagAfter) {
      EXPECT_EQ(obj("Target")->tag(), c.tagAfter) << c.tag;
    } else {
      EXPECT_EQ(obj("Target"), nullptr) << c.tag;
    }
    frames(1);  // a target left untagged or removed hides the button on the next look
    EXPECT_EQ(shown("openDoorButton"), c.buttonAfter) << c.tag;
    // Resting on it, the same press does not act again.
    frames(3);
    // The earlier check emptied the record, so a true answer here would mean that the same press
    // had acted a second time.
    EXPECT_FALSE(played(c.sound)) << c.tag;
  }
}

// The fan keeps its tag, so it is the playerFanHurt flag that the first tap must leave set. The
// second tap lands on the same spot and must give no sound, no button and no door request.
TEST_F(DoorMechanismsTest, TheFanHurtsOnlyOnceAndThenOffersNothing) {
  loadScene(scene("fanhurt", ""));
  frames(1);
  tap();
  EXPECT_TRUE(doors()->playerFanHurt);
  EXPECT_TRUE(played("fingerFan"));
  tap();
  EXPECT_FALSE(played("fingerFan"));
  EXPECT_FALSE(shown("openDoorButton"));
  EXPECT_FALSE(doors()->openTheDoor);
}

// The first tap turns the steam on and the second turns it off again. Both must change the lever's
// tag, her flag and the emitter together, or the lever and the room would disagree.
TEST_F(DoorMechanismsTest, TheSteamLeverSwitchesBothWaysAndTellsHer) {
  loadScene(
      scene("bastuspakOff",
            R"(, {"type": "Animation", "clips": ["BastuSpakOn length 0.5", "BastuSpakOff length 0.5"]})"));
  frames(1);
  tap();
  auto* her = get<EnemyAIVetla>("Vetla");
  EXPECT_TRUE(her->bastuswitchOn);
  EXPECT_TRUE(get<ParticleEmitter>("Steam")->emissionEnabled());
  // Set to 3 by hand so that the 20 expected after switching off can only come from that second
  // tap.
  her->bastuTimer = 3;
  tap();
  EXPECT_EQ(obj("Target")->tag(), "bastuspakOff");
  EXPECT_FALSE(her->bastuswitchOn);
  EXPECT_FLOAT_EQ(her->bastuTimer, 20);
  EXPECT_FALSE(get<ParticleEmitter>("Steam")->emissionEnabled());
}

// The two jump flags say which side of the window offers a jump. The rows show that a jump uses up
// one flag only, and that a crouching player keeps both as they were.
TEST_F(DoorMechanismsTest, TheWindowIsRefusedWhileCrouchedOrWhenNoVolumeOffersIt) {
  struct Case {
    bool crouched, out, in;
    bool shown;
    bool outAfter, inAfter;
  };
  const Case cases[] = {
      {false, true, false, false, false, false},  // jumps out: button and crouch button gone
      {false, false, true, false, false, false},  // jumps in
      {false, true, true, false, false, true},    // out comes first
      {true, true, false, false, true, false},    // crouched: nothing happens
      {false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    loadScene(scene("window", ""));
    get<playerCrawl>("Crouch")->PlayerHukarSig = c.crouched;
    doors()->canJumpOut = c.out;
    doors()->canJumpIn = c.in;
    frames(1);
    tap();
    // The button ends up hidden in all five rows, so this check alone does not tell a jump from a
    // refusal; the flags and the crouch button do.
    EXPECT_EQ(shown("openDoorButton"), c.shown);
    EXPECT_EQ(doors()->canJumpOut, c.outAfter) << c.crouched << c.out << c.in;
    EXPECT_EQ(doors()->canJumpIn, c.inAfter) << c.crouched << c.out << c.in;
    // The crouch button goes away only when a jump takes place, so it stays for a crouched player
    // and when neither flag is set.
    EXPECT_EQ(shown("Crouch"), c.crouched || (!c.out && !c.in)) << c.crouched << c.out << c.in;
  }
}

// Turning isKinematic off hands the door to the physics so it can fall. The two waits enclose the
// 20 s limit: it is still there after 19.8 s and gone after 20.1 s.
TEST_F(DoorMechanismsTest, TheLooseCarDoorFallsAndGoesTwentySecondsLater) {
  loadScene(
      scene("brokencardoor", R"(, {"type": "Rigidbody", "isKinematic": true}, {"type": "destroyCarDoor"})"));
  frames(1);
  tap();
  EXPECT_FALSE(get<Rigidbody>("Target")->isKinematic);
  EXPECT_TRUE(get<destroyCarDoor>("Target")->destroyBrokenCardorr);
  seconds(19.8f);
  EXPECT_NE(obj("Target"), nullptr);
  seconds(0.3f);
  EXPECT_EQ(obj("Target"), nullptr);
}

// The door moves 3 units a second, so a frame covers 0.05. It stops on the first frame at or past
// an end, which is why the checks allow an overshoot of just under 0.06.
TEST_F(DoorMechanismsTest, TheSlidingDoorStopsAtBothEndsAndReverses) {
  loadScene(
      R"({"objects": [{"name": "Slide", "position": [0, 0, 3], "components": [{"type": "doorSlide"}]}]})");
  auto* d = get<doorSlide>("Slide");
  auto x = [&] { return obj("Slide")->transform().position().x; };
  // The scene puts the object at x 0, yet it is already at the open end before any frame has run,
  // so loading the component must have moved it there.
  EXPECT_FLOAT_EQ(x(), doorSlide::kOpenX);
  frames(1);
  EXPECT_TRUE(d->maxV);
  d->plattaTryck = true;
  seconds(1.0f);
  EXPECT_NEAR(x(), doorSlide::kOpenX - 3.0f, 0.06f);
  EXPECT_FALSE(d->maxV);
  seconds(1.0f);           // pressed again while closing would not change anything; it goes on to the end
  d->plattaTryck = false;  // the plate let go halfway: it turns back
  frames(1);
  // The position is taken one frame after the plate is let go, when the door has begun to turn, so
  // any larger x later shows that it is opening.
  const float turned = x();
  seconds(0.5f);
  EXPECT_GT(x(), turned);
  d->plattaTryck = true;
  seconds(3.0f);
  EXPECT_TRUE(d->maxH);
  EXPECT_LE(x(), doorSlide::kShutX);
  EXPECT_GT(x(), doorSlide::kShutX - 0.06f);
  seconds(1.0f);
  EXPECT_LE(x(), doorSlide::kShutX);
  EXPECT_GT(x(), doorSlide::kShutX - 0.06f);  // stays stopped
  d->plattaTryck = false;
  seconds(2.0f);
  EXPECT_GE(x(), doorSlide::kOpenX);  // back open
  EXPECT_TRUE(d->maxV);
}

// The trigger is called directly, and both visitors stand 20 or more units away, so the physics
// step cannot set it off by itself. The untagged stone goes first to show that it neither opens
// the door nor uses up the volume.
TEST_F(DoorMechanismsTest, TheSecretRoomsVolumeOpensTheDoorOnceForThePlayer) {
  loadScene(R"({"objects": [
    {"name": "Door", "components": [{"type": "Animation", "clips": ["SecretDoorOpen length 1.5"]}]},
    {"name": "Sound", "active": false},
    {"name": "Player", "tag": "Player", "position": [20, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Stone", "position": [24, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "openSecretDoorTrigger", "door": "Door", "doorljud": "Sound"}]}]})");
  frames(1);
  auto* v = get<openSecretDoorTrigger>("Volume");
  v->onTriggerEnter(*get<Collider>("Stone"));
  EXPECT_FALSE(playing("Door", "SecretDoorOpen"));
  v->onTriggerEnter(*get<Collider>("Player"));
  EXPECT_TRUE(playing("Door", "SecretDoorOpen"));
  EXPECT_TRUE(shown("Sound"));
  // The volume is looked for only after a further frame, which gives its removal time to take
  // effect.
  frames(1);
  EXPECT_EQ(obj("Volume"), nullptr);
}

// Only the first visit may move the bolt. From then on the pair of colliders must ignore each
// other, so the player can walk through the bolt's solid box.
TEST_F(DoorMechanismsTest, TheTunnelBoltMovesTheFirstTimeThePlayerComes) {
  loadScene(R"({"objects": [
    {"name": "Player", "tag": "Player", "position": [20, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Bolt", "components": [{"type": "BoxCollider"}, {"type": "Animation", "clips": ["TunnelLock length 0.8"]},
      {"type": "AudioSource", "clip": "snd"}, {"type": "moveTunnellock", "ObjectLjud": "snd"}]}]})");
  frames(1);
  auto* lock = get<moveTunnellock>("Bolt");
  Collider& player = *get<Collider>("Player");
  lock->onTriggerEnter(player);
  EXPECT_TRUE(lock->LockMoved);
  EXPECT_TRUE(playing("Bolt", "TunnelLock"));
  EXPECT_TRUE(played("snd"));
  EXPECT_TRUE(Physics::isIgnoringCollision(*get<Collider>("Bolt"), player));
  // The clip lasts 0.8 s, so after 1 s it has ended, and a clip found playing below could only
  // have been started by the second visit.
  seconds(1.0f);
  lock->onTriggerEnter(player);
  EXPECT_FALSE(playing("Bolt", "TunnelLock"));
  EXPECT_FALSE(played("snd"));
}

// A dooropener in view shows the button and an untagged object hides it, but a closed inner door
// leaves it as it was. That is why the door's tag appears twice, once with each starting state.
TEST_F(DoorMechanismsTest, TheHitButtonFollowsDooropenersInView) {
  struct Case {
    const char* tag;
    bool before, after;
  };
  const Case cases[] = {{"dooropener", false, true},
                        {"Untagged", true, false},
                        {"innerdoorClosed", true, true},
                        {"innerdoorClosed", false, false}};
  for (const Case& c : cases) {
    loadScene(std::string(R"({"objects": [{"name": "Hit", "active": false},
      {"name": "Eye", "components": [{"type": "SeeDooropener", "yellowRay1": "Eye", "hitDoorButton": "Hit"}]},
      {"name": "Thing", "tag": ")") +
              c.tag + R"(", "position": [0, 0, 3], "components": [{"type": "BoxCollider"}]}]})");
    obj("Hit")->setActive(c.before);
    frames(1);
    EXPECT_EQ(shown("Hit"), c.after) << c.tag << c.before;
  }
  // With nothing in front of the ray at all, a button that starts active must be hidden as well.
  loadScene(R"({"objects": [{"name": "Hit"}, {"name": "Eye", "components": [{"type": "SeeDooropener",
    "yellowRay1": "Eye", "hitDoorButton": "Hit"}]}]})");
  frames(1);
  EXPECT_FALSE(shown("Hit"));
}

// Entering sets her playerHiding flag and leaving clears it, but only for the collider tagged
// Player.
TEST_F(DoorMechanismsTest, TheCageVolumeHidesOnlyThePlayerWhileHeIsInIt) {
  loadScene(R"({"objects": [{"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}]},
    {"name": "Player", "tag": "Player", "position": [20, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Stone", "position": [24, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "closePrisonDoorSimple", "vetla": "Vetla"}]}]})");
  frames(1);
  auto* v = get<closePrisonDoorSimple>("Volume");
  auto* her = get<EnemyAIVetla>("Vetla");
  v->onTriggerEnter(*get<Collider>("Stone"));
  EXPECT_FALSE(her->playerHiding);
  v->onTriggerEnter(*get<Collider>("Player"));
  EXPECT_TRUE(her->playerHiding);
  // The stone leaves while the player is still inside; if any exit cleared the flag, he would stop
  // counting as hidden here.
  v->onTriggerExit(*get<Collider>("Stone"));
  EXPECT_TRUE(her->playerHiding);
  v->onTriggerExit(*get<Collider>("Player"));
  EXPECT_FALSE(her->playerHiding);
}

}  // namespace
