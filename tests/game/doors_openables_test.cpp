// Doors, drawers and lids on small scenes: the door button's ray and press, the openables'
// clip-driven cycle with its tags, sounds, colliders and cut-outs, locked doors, the doors that
// close themselves, the trigger hand-off and the sauna bar.
#include <string>

#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "engine/input/input_service.h"
#include "interaction/OpenCloseDoors.h"
#include "interaction/openDoors.h"
#include "interaction/pickUp.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// The door button sits at (0.9, 0.2) of a 1280 x 720 screen.
const Vec2 kOnButton{1152, 144};

// SetUp writes one .sfx file for each of these names, and the scenes below name their clips from
// this list, so a scene that needs another sound needs its name here too.
const char* kSounds[] = {"doorOpen",         "doorClose", "doorLockedLjud",
                         "doorUnLockedLjud", "snd",       "carKeyNeeded"};

// One openable of type `type` with the clips `open`, `close` (and `locked`), tagged `tag`.
std::string openable(const std::string& name, const std::string& type, const std::string& tag,
                     const std::string& open, const std::string& close, const std::string& locked = "",
                     const std::string& sounds = "", const std::string& pos = "[0, 1, 5]") {
  // Builds the quoted entries of the clips list. Open clip Loda1Open and close clip Loda1Close
  // give "Loda1Open length 1", "Loda1Close length 1". The self-closing test searches for this
  // exact form to insert a clip, so the wording matters to it.
  std::string clips = "\"" + open + " length 1\", \"" + close + " length 1\"";
  // Opening turns the leaf from 0 to 90 degrees about y in one second and closing turns it back,
  // so an opened door really swings out of the player's ray.
  std::string tracks = "\"" + open + " . localEulerAngles 0=0,0,0 1=0,90,0\", \"" + close +
                       " . localEulerAngles 0=0,90,0 1=0,0,0\"";
  // An openable without a locked clip gets neither the clip nor a track for it.
  if (!locked.empty()) {
    clips += ", \"" + locked + " length 1\"";
    // The rattle swings 3 degrees out by the half second and ends at 0, which leaves the leaf
    // where it was and still on the ray.
    tracks += ", \"" + locked + " . localEulerAngles 0=0,0,0 0.5=0,3,0 1=0,0,0\"";
  }
  // The collider's centre is one unit off the origin, so the object turns about its edge like a
  // hinge. At [-1, 0, 2] the closed leaf covers x -1 to 1 and y 0 to 2 with its near face at z
  // 1.9, square in front of a ray at height 1. The text in sounds is joined on right after the
  // type's closing quote, so it has to be empty or begin with a comma.
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + pos + R"(, "components": [
      {"type": "BoxCollider", "center": [1, 1, 0], "size": [2, 2, 0.2]},
      {"type": "Animation", "clips": [)" +
         clips + R"(], "tracks": [)" + tracks + R"(]},
      {"type": "NavMeshObstacle", "size": [2, 2, 0.2]},
      {"type": "AudioSource", "clip": "snd"},
      {"type": ")" +
         type + "\"" + sounds + R"(}],
    "children": [{"name": "Trigger", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
      {"type": "OpenableTrigger"}]}]})";
}

// Begins with a comma because openable() adds it behind the component's type.
const char* kInnerSounds =
    R"(, "doorOpen": "doorOpen", "doorClose": "doorClose", "doorLockedLjud": "doorLockedLjud",
      "doorUnLockedLjud": "doorUnLockedLjud")";

// The player's door ray looks along +z from the origin at the door.
std::string playerAnd(const std::string& more, const std::string& doorsFields = "") {
  // Both arguments are spliced into lists that already have entries, so each must be empty or
  // begin with a comma. The Player object carries only the ray. The tagged Body and the Stone
  // stand at x 40 and 44, well away from doors at the origin or at x 30, so the trigger test can
  // hand them to a trigger itself. Her behaviour is disabled so that she takes no part.
  return R"({"objects": [
    {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}]},
    {"name": "Hand", "components": [{"type": "pickUp"}]},
    {"name": "needCarkeyText", "active": false},
    {"name": "Body", "tag": "Player", "position": [40, 0, 0], "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
    {"name": "Stone", "position": [44, 0, 0], "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
    {"name": "Player", "position": [0, 1, 0], "components": [{"type": "openDoors", "doorRay": "Player/doorRay",
      "openDoorButton": "openDoorButton", "vetla": "Vetla", "objectsHolder": "Hand",
      "needCarkeyText": "needCarkeyText", "bakluckaLocked": "carKeyNeeded", "doorLockedLjud": "doorLockedLjud")" +
         doorsFields + R"(}],
      "children": [{"name": "doorRay"}]},
    {"name": "openDoorButton", "active": false, "position": [0.9, 0.2, 0], "scale": [0.1, 0.1, 1], "components": [
      {"type": "OverlayImage"}, {"type": "pressOpenDoor", "doorScriptHolder": "Player"}]})" +
         more + "]}";
}

// Adds to the engine fixture the sound files, a clock at 60 frames a second and a scripted finger
// on the door button. Tests either press the button with tap() or play a clip directly to leave
// the player out of it.
class DoorsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* n : kSounds)
      test::writeFile(dir + "/content/sounds/" + n + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 440\n  gain 0.3\n");
  }
  // The answer depends on when it is asked: the locked door test gets true just after the press
  // and false 1.1 s later for the same clip. Ask soon after the action that should be heard.
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // Adds a half before the cast so that a product just under a whole number does not lose a frame:
  // 1.1 s is 66 frames, not 65.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Puts the finger down and lifts it in separate frames so that both phases are seen. A tap costs
  // three frames, 0.05 s, and this time counts towards any door timer that the press starts.
  void tap() {
    auto* in = InputService::of(engine.get());
    in->scriptTouch(1, kOnButton, TouchPhase::Began);
    frames(1);
    in->scriptTouch(1, kOnButton, TouchPhase::Ended);
    frames(2);  // the press lands on the door controller in the frame after the touch ends
  }
  bool buttonShown() { return obj("openDoorButton")->activeSelf(); }
  std::string tag(const char* path) { return obj(path)->tag(); }
  openDoors* doors() { return get<openDoors>("Player"); }
};

// Covers three outcomes of the ray: an openable's tag shows the button and keeps a pending press,
// other scenery hides it and drops the press, and exitdoor changes neither. That last outcome
// needs two rows, one from each starting state, to tell "left alone" from "shown" or "hidden".
TEST_F(DoorsTest, TheButtonShowsOnlyWhileTheRaySeesAnOpenable) {
  // startsShown is the button's state before the ray runs, shown its state afterwards, and
  // pressKept tells whether openTheDoor is still set one frame after it was raised.
  struct Case {
    const char* tag;
    bool startsShown;
    bool shown;
    bool pressKept;
  };
  const Case cases[] = {
      {"innerdoorClosed", false, true, true},
      {"loda2Closed", false, true, true},
      {"handskfack", false, true, true},
      {"golv", true, false, false},
      {"Untagged", true, false, false},
      {"exitdoor", true, true, true},  // not a door tag: left as it was
      {"exitdoor", false, false, true},
  };
  for (const Case& c : cases) {
    loadScene(playerAnd(
        R"(, {"name": "Thing", "tag": ")" + std::string(c.tag) +
        R"(", "position": [0, 1, 3], "components": [{"type": "BoxCollider", "size": [2, 2, 0.2]}]})"));
    // The state is forced after loading because the scene text always starts the button hidden.
    obj("openDoorButton")->setActive(c.startsShown);
    frames(1);
    // Raised directly instead of by a tap, so a hidden button cannot be the reason a press is
    // missing.
    doors()->openTheDoor = true;
    doors()->playSound = true;  // no "once" action runs
    frames(1);
    EXPECT_EQ(buttonShown(), c.shown) << c.tag;
    EXPECT_EQ(doors()->openTheDoor, c.pressKept) << c.tag;
  }
  // Nothing within 4 units: hidden, press dropped.
  loadScene(playerAnd(R"(, {"name": "Far", "tag": "innerdoorClosed", "position": [0, 1, 4.5],
    "components": [{"type": "BoxCollider", "size": [2, 2, 0.2]}]})"));
  // The box is centred at 4.5 and 0.2 thick, so its near face is at 4.4, beyond the reach of 4,
  // although its tag would otherwise show the button.
  obj("openDoorButton")->setActive(true);
  doors()->openTheDoor = true;
  frames(1);
  EXPECT_FALSE(buttonShown());
  EXPECT_FALSE(doors()->openTheDoor);
}

// Follows one full cycle. DoorOpen, the sound and the blank tag change when a swing starts; the
// new tag comes, and DoorMoving ends, when the swing is over.
TEST_F(DoorsTest, OnePressOpensAClosedDoorAndTheNextClosesIt) {
  loadScene(playerAnd(", " + openable("Door", "OpenCloseDoors", "innerdoorClosed", "InnerdoorOpen",
                                      "InnerdoorClose", "InnerdoorLocked", kInnerSounds, "[-1, 0, 2]")));
  frames(2);
  EXPECT_TRUE(buttonShown());
  tap();
  auto* door = get<OpenCloseDoors>("Door");
  EXPECT_TRUE(door->DoorOpen);
  EXPECT_TRUE(door->DoorMoving);
  // A moving door carries no door tag, which keeps the ray from offering it until the swing is
  // over.
  EXPECT_EQ(tag("Door"), "Untagged");
  EXPECT_TRUE(played("doorOpen"));
  // The unlocking sound belongs to a door that was tagged locked when its opening began.
  EXPECT_FALSE(played("doorUnLockedLjud"));
  EXPECT_TRUE(get<NavMeshObstacle>("Door")->carving);
  EXPECT_TRUE(get<Collider>("Door")->isEnabled());  // inner doors keep their collider
  // The tag is due one second after the press. With the tap's own frames this check falls at 0.95
  // s at the latest, and the next one falls past 1.1 s.
  seconds(0.9f);
  EXPECT_EQ(tag("Door"), "Untagged");
  seconds(0.2f);
  EXPECT_EQ(tag("Door"), "innerdoorOpen");
  EXPECT_FALSE(door->DoorMoving);
  // The open leaf turned out of the ray's way; put the ray on its new place to offer closing.
  obj("Door")->transform().setLocalEulerAngles({0, 0, 0});
  // With no clip playing, nothing turns the leaf away again from the angle just set.
  obj("Door")->getComponent<Animation>()->stop();
  frames(2);
  EXPECT_TRUE(buttonShown());
  tap();
  // DoorOpen drops as soon as the closing starts, while the obstacle goes on carving until the
  // leaf is shut.
  EXPECT_FALSE(door->DoorOpen);
  EXPECT_EQ(tag("Door"), "Untagged");
  EXPECT_TRUE(played("doorClose"));
  EXPECT_TRUE(get<NavMeshObstacle>("Door")->carving);  // off only once it is shut
  seconds(1.1f);
  EXPECT_EQ(tag("Door"), "innerdoorClosed");
  EXPECT_FALSE(get<NavMeshObstacle>("Door")->carving);
}

TEST_F(DoorsTest, APressOnAMovingDoorDoesNothing) {
  loadScene(playerAnd(", " + openable("Door", "OpenCloseDoors", "innerdoorClosed", "InnerdoorOpen",
                                      "InnerdoorClose", "InnerdoorLocked", kInnerSounds, "[-1, 0, 2]")));
  frames(1);
  tap();
  obj("Door")->transform().setLocalEulerAngles({0, 0, 0});  // the ray still rests on the leaf
  frames(2);
  // The leaf is untagged during the swing, so the ray treats it like any wall: it hides the button
  // and clears the press.
  EXPECT_FALSE(doors()->openTheDoor);
  EXPECT_FALSE(buttonShown());
  tap();  // pressed mid-swing
  EXPECT_FALSE(obj("Door")->getComponent<Animation>()->isPlaying("InnerdoorClose"));
  // Still true from the first press. Had the second one been taken as a closing, this would have
  // dropped at once.
  EXPECT_TRUE(get<OpenCloseDoors>("Door")->DoorOpen);
}

// A locked door answers a press with its rattle and sound alone. doorLocked is true only while the
// rattle runs, so the lasting sign of a locked door is its tag, which must come through unchanged.
TEST_F(DoorsTest, ALockedDoorRattlesOncePerPressAndStaysLocked) {
  loadScene(playerAnd(", " + openable("Door", "OpenCloseDoors", "innerdoorLocked", "InnerdoorOpen",
                                      "InnerdoorClose", "InnerdoorLocked", kInnerSounds, "[-1, 0, 2]")));
  frames(1);
  EXPECT_TRUE(buttonShown());
  tap();
  auto* anim = obj("Door")->getComponent<Animation>();
  auto* door = get<OpenCloseDoors>("Door");
  EXPECT_TRUE(anim->isPlaying("InnerdoorLocked"));
  EXPECT_TRUE(door->doorLocked);
  EXPECT_TRUE(played("doorLockedLjud"));
  seconds(1.1f);  // the rattle is over; the press is still held while the ray rests on it
  EXPECT_FALSE(played("doorLockedLjud"));  // heard once
  // The locked tag is still a door tag, so the ray does not clear the press. The checks around
  // this one show that a press merely held starts no second rattle; that takes a new tap.
  EXPECT_TRUE(doors()->openTheDoor);
  EXPECT_FALSE(anim->isPlaying("InnerdoorLocked"));
  EXPECT_FALSE(door->doorLocked);
  EXPECT_EQ(tag("Door"), "innerdoorLocked");
  EXPECT_FALSE(door->DoorOpen);
  tap();  // a second press rattles again
  EXPECT_TRUE(anim->isPlaying("InnerdoorLocked"));
}

// The back door is locked with the inner doors' tag but rattles by its own clip: a press played
// the inner doors' clip, which it has not (a warning a press, no rattle, no sound).
TEST_F(DoorsTest, TheLockedBackDoorRattlesByItsOwnClip) {
  loadScene(playerAnd(", " + openable("Door", "OpenCloseBackdoor", "innerdoorLocked", "BackDoorOpen",
                                      "BackDoorClose", "BackDoorLocked", kInnerSounds, "[-1, 0, 2]")));
  frames(1);
  EXPECT_TRUE(buttonShown());
  // Counts the log lines that begin with "warning: ". Searching backwards from position 0 can
  // match only at the start of a line, so the same words further in do not count.
  auto warnings = [&] {
    size_t n = 0;
    for (const std::string& line : engine->log().lines()) n += line.rfind("warning: ", 0) == 0;
    return n;
  };
  // Taken after loading, so that warnings from the scene itself do not matter and only the press
  // is judged.
  const size_t warned = warnings();
  tap();
  auto* anim = obj("Door")->getComponent<Animation>();
  EXPECT_TRUE(anim->isPlaying("BackDoorLocked"));
  EXPECT_TRUE(played("doorLockedLjud"));
  EXPECT_EQ(warnings(), warned);
  EXPECT_EQ(tag("Door"), "innerdoorLocked");
}

// Anyone who plays the opening clip opens the door: she does so at a locked door.
TEST_F(DoorsTest, SheOpensALockedDoorByItsClipAndItEndsClosed) {
  // At x 30 the door is out of the player's ray, so the clip alone drives everything that follows.
  loadScene(playerAnd(", " + openable("Door", "OpenCloseDoors", "innerdoorLocked", "InnerdoorOpen",
                                      "InnerdoorClose", "InnerdoorLocked", kInnerSounds, "[30, 0, 0]")));
  frames(1);
  obj("Door")->getComponent<Animation>()->play("InnerdoorOpen");
  frames(1);
  // The door was tagged locked when its opening began, so the unlocking sound takes the place of
  // the ordinary one.
  EXPECT_TRUE(played("doorUnLockedLjud"));
  EXPECT_FALSE(played("doorOpen"));
  EXPECT_EQ(tag("Door"), "Untagged");
  seconds(1.1f);
  EXPECT_EQ(tag("Door"), "innerdoorOpen");
  obj("Door")->getComponent<Animation>()->play("InnerdoorClose");
  seconds(1.1f);
  // Opening it by the clip also unlocked it: this kind of door closes to innerdoorClosed, not back
  // to the locked tag it began with.
  EXPECT_EQ(tag("Door"), "innerdoorClosed");
}

// Unlike the ordinary inner door, both of these shut without being told to and take the locked tag
// again each time.
TEST_F(DoorsTest, TheAtticAndBackDoorsCloseThemselvesAndLock) {
  struct Case {
    const char* type;
    const char* open;
    const char* close;
    const char* locked;
  };
  const Case cases[] = {{"OpenCloseDoorVind", "InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"},
                        {"OpenCloseBackdoor", "BackDoorOpen", "BackDoorClose", "BackDoorLocked"}};
  for (const Case& c : cases) {
    // The door is kept as text first because the back door needs one more clip inserted before the
    // scene is loaded.
    std::string door =
        openable("Door", c.type, "innerdoorLocked", c.open, c.close, c.locked, kInnerSounds, "[30, 0, 0]");
    if (std::string(c.type) == "OpenCloseBackdoor")  // its self-close plays the inner door's clip
      door.replace(door.find("\"BackDoorLocked length"), 0, "\"InnerdoorClose length 1\", ");
    loadScene(playerAnd(", " + door));
    frames(1);
    auto* anim = obj("Door")->getComponent<Animation>();
    anim->play(c.open);
    // The tag turns to open about 1 s after the clip starts and the self-closing follows 3 s
    // later, near 4 s. The checks fall at 1.1, 3.9 and 4.2 s, and the closed leaf is looked at
    // near 5.3 s.
    seconds(1.1f);
    EXPECT_EQ(tag("Door"), "innerdoorOpen") << c.type;
    seconds(2.8f);
    EXPECT_EQ(tag("Door"), "innerdoorOpen") << c.type;
    seconds(0.3f);  // 3 s after it was open
    EXPECT_TRUE(anim->isPlaying("InnerdoorClose")) << c.type;
    EXPECT_EQ(tag("Door"), "Untagged") << c.type;
    seconds(1.1f);
    EXPECT_EQ(tag("Door"), "innerdoorLocked") << c.type;
    EXPECT_FALSE(get<Openable>("Door")->DoorOpen) << c.type;
    // The rattle lasts 1.3 s.
    anim->play(c.locked);
    frames(1);
    EXPECT_TRUE(get<Openable>("Door")->doorLocked);
    // One frame and 1.2 s make about 1.22 s, still inside the 1.3 s; the next 0.2 s goes past it.
    // The clip itself is only 1 s long, so doorLocked runs on its own timer and outlasts it.
    seconds(1.2f);
    EXPECT_TRUE(get<Openable>("Door")->doorLocked) << c.type;
    seconds(0.2f);
    EXPECT_FALSE(get<Openable>("Door")->doorLocked) << c.type;
  }
}

// One run of the same open and close cycle for each type, so that the values in which they differ
// stand side by side in the table.
TEST_F(DoorsTest, EveryFamilyMemberKeepsItsTagsTimersColliderAndCutOut) {
  // timer is the time from the start of a clip to the new tag. colliderOff says whether the
  // collider is off during a swing, cutOut whether the obstacle carves while open. sounds holds
  // the type's own field names, with the opening sound mapped to doorOpen in each row.
  struct Case {
    const char* type;
    const char* open;
    const char* close;
    const char* openTag;
    const char* closedTag;
    float timer;
    bool colliderOff, cutOut;
    const char* sounds;
  };
  const Case cases[] = {
      {"OpenCloseSmallDoors", "SmallDoorOpen", "SmallDoorClose", "smalldoorOpen", "smalldoorClosed", 1, false,
       true, R"(, "doorOpen": "doorOpen", "doorClose": "doorClose")"},
      {"openCloseBaklucka", "bakluckaOpen", "bakluckaClose", "bakluckaOpen", "bakluckaClosed", 1, false,
       false, R"(, "doorOpen": "doorOpen", "doorClose": "doorClose")"},
      {"openCloseMotorhuv", "motorhuvOpen", "motorhuvClose", "motorhuvOpen", "motorhuvClosed", 1, false,
       false, R"(, "doorOpen": "doorOpen", "doorClose": "doorClose")"},
      {"OpenCloseGarde1", "Garde1Open", "Garde1Close", "garde1Open", "garde1Closed", 0.5f, true, true,
       R"(, "doorLjud": "doorOpen", "doorLjud2": "doorClose")"},
      {"OpenCloseKitchenDoor1", "KitchenDoor1Open", "KitchenDoor1Close", "kitchenDoor1Open",
       "kitchenDoor1Closed", 0.5f, true, true, R"(, "doorLjud": "doorOpen")"},
      {"OpenCloseKitchenDoor2", "KitchenDoor2Open", "KitchenDoor2Close", "kitchenDoor2Open",
       "kitchenDoor2Closed", 0.5f, true, false, R"(, "doorLjud": "doorOpen")"},
      {"OpenCloseKyl", "KylOpen", "KylClose", "kylOpen", "kylClosed", 0.5f, true, true,
       R"(, "doorLjud": "doorOpen")"},
      {"openCloseVitrindoorL", "VitrindoorHallLOpen", "VitrindoorHallLClose", "vitrindoorLopen",
       "vitrindoorLclosed", 1, true, true, R"(, "doorLjud": "doorOpen")"},
      {"openCloseVitrindoorR", "VitrindoorHallOpen", "VitrindoorHallClose", "vitrindoorRopen",
       "vitrindoorRclosed", 1, true, true, R"(, "doorLjud": "doorOpen")"},
      {"openCloseVitrindoorVRL", "VitrindoorVRLOpen", "VitrindoorVRLClose", "vitrindoorVRLopen",
       "vitrindoorVRLclosed", 1, true, true, R"(, "doorLjud": "doorOpen")"},
      {"openCloseVitrindoorVRR", "VitrindoorVRROpen", "VitrindoorVRRClose", "vitrindoorVRRopen",
       "vitrindoorVRRclosed", 1, true, true, R"(, "doorLjud": "doorOpen")"},
      {"OpenCloseLoda1", "Loda1Open", "Loda1Close", "loda1Open", "loda1Closed", 0.5f, false, false,
       R"(, "LodaUt": "doorOpen", "LodaIn": "doorClose")"},
      {"OpenCloseLoda2", "Loda2Open", "Loda2Close", "loda2Open", "loda2Closed", 0.5f, false, false,
       R"(, "LodaUt": "doorOpen", "LodaIn": "doorClose")"},
  };
  for (const Case& c : cases) {
    loadScene(
        playerAnd(", " + openable("O", c.type, c.closedTag, c.open, c.close, "", c.sounds, "[30, 0, 0]")));
    frames(1);
    auto* anim = obj("O")->getComponent<Animation>();
    auto* col = get<Collider>("O");
    auto* ob = get<NavMeshObstacle>("O");
    anim->play(c.open);
    frames(1);
    EXPECT_EQ(tag("O"), "Untagged") << c.type;
    EXPECT_TRUE(played("doorOpen")) << c.type;
    EXPECT_EQ(col->isEnabled(), !c.colliderOff) << c.type;
    EXPECT_EQ(ob->carving, c.cutOut) << c.type;
    // For a timer of 0.5 this is one frame plus 0.4 s, about 0.42 s, and the tag must still be
    // blank. The next 0.15 s leads to about 0.57 s, just past the change.
    seconds(c.timer - 0.1f);
    EXPECT_EQ(tag("O"), "Untagged") << c.type;
    seconds(0.15f);
    EXPECT_EQ(tag("O"), c.openTag) << c.type;
    EXPECT_TRUE(col->isEnabled()) << c.type;
    // Lets the one second clip run out for the rows whose tag is already back after half a second.
    seconds(1.0f);
    anim->play(c.close);
    frames(1);
    EXPECT_EQ(tag("O"), "Untagged") << c.type;
    EXPECT_EQ(col->isEnabled(), !c.colliderOff) << c.type;
    EXPECT_EQ(ob->carving, c.cutOut) << c.type;  // still open while it swings shut
    seconds(c.timer + 0.05f);
    EXPECT_EQ(tag("O"), c.closedTag) << c.type;
    EXPECT_TRUE(col->isEnabled()) << c.type;
    EXPECT_FALSE(ob->carving) << c.type;
  }
}

// A close started while the door is still opening wins: the opening's tag never comes later.
TEST_F(DoorsTest, AClosingThatCutsAnOpeningShortEndsClosed) {
  loadScene(playerAnd(", " + openable("Door", "OpenCloseDoors", "innerdoorClosed", "InnerdoorOpen",
                                      "InnerdoorClose", "InnerdoorLocked", kInnerSounds, "[30, 0, 0]")));
  frames(1);
  auto* anim = obj("Door")->getComponent<Animation>();
  anim->play("InnerdoorOpen");
  seconds(0.5f);
  anim->play("InnerdoorClose");  // the day reset shuts every door at once
  // Now 1.1 s after the opening began, when its tag would have been due at 1 s, but only 0.6 s
  // into the closing. Still blank means the opening's timer was dropped.
  seconds(0.6f);
  EXPECT_EQ(tag("Door"), "Untagged");
  seconds(0.5f);
  EXPECT_EQ(tag("Door"), "innerdoorClosed");
  // Another second in case a late timer would still change the tag.
  seconds(1.0f);
  EXPECT_EQ(tag("Door"), "innerdoorClosed");
}

// Calls the trigger by hand with the player's body and with a stone, first at a still door, then
// at a moving one, then at a still one again.
TEST_F(DoorsTest, TheTriggerLetsThePlayerThroughOnlyWhileTheDoorMoves) {
  struct Case {
    const char* type;
    const char* open;
    const char* close;
    const char* closedTag;
    bool stoneRestored;  // does a still door give collisions back to a body that is not the player?
  };
  const Case cases[] = {
      {"OpenCloseDoors", "InnerdoorOpen", "InnerdoorClose", "innerdoorClosed", true},
      {"OpenCloseSmallDoors", "SmallDoorOpen", "SmallDoorClose", "smalldoorClosed", false},
  };
  for (const Case& c : cases) {
    loadScene(playerAnd(", " + openable("Door", c.type, c.closedTag, c.open, c.close, "", "", "[30, 0, 0]")));
    frames(1);
    auto* trig = get<OpenableTrigger>("Door/Trigger");
    Collider& door = *get<Collider>("Door");
    Collider& body = *get<Collider>("Body");
    Collider& stone = *get<Collider>("Stone");
    trig->onTriggerEnter(body);  // still: nothing to give back
    EXPECT_FALSE(Physics::isIgnoringCollision(door, body));
    obj("Door")->getComponent<Animation>()->play(c.open);
    frames(1);
    trig->onTriggerEnter(body);
    trig->onTriggerEnter(stone);  // only the player passes through a moving door
    EXPECT_TRUE(Physics::isIgnoringCollision(door, body)) << c.type;
    EXPECT_FALSE(Physics::isIgnoringCollision(door, stone)) << c.type;
    // Switched off by hand because the trigger does not do it for the stone. Only then can the
    // still door show whether it gives the collision back.
    Physics::ignoreCollision(door, stone, true);
    seconds(1.1f);
    trig->onTriggerEnter(body);
    trig->onTriggerEnter(stone);
    EXPECT_FALSE(Physics::isIgnoringCollision(door, body)) << c.type;
    EXPECT_EQ(Physics::isIgnoringCollision(door, stone), !c.stoneRestored) << c.type;
  }
}

// The same boot is tried twice, without and with the key. The first try shows a text for 3 s and
// leaves the lid locked; the second opens it and leaves havecarKey set.
TEST_F(DoorsTest, TheCarBootNeedsTheKeyButDoesNotUseItUp) {
  const std::string lid = openable("Boot", "openCloseBaklucka", "bakluckaLocked", "bakluckaOpen",
                                   "bakluckaClose", "", "", "[-1, 0, 2]");
  loadScene(playerAnd(", " + lid));
  frames(1);
  tap();
  EXPECT_TRUE(obj("needCarkeyText")->activeSelf());
  // openDoors plays this one, from its own bakluckaLocked field; the lid in this scene has no
  // opening or closing sounds.
  EXPECT_TRUE(played("carKeyNeeded"));
  EXPECT_EQ(tag("Boot"), "bakluckaLocked");
  seconds(2.9f);
  EXPECT_TRUE(obj("needCarkeyText")->activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(obj("needCarkeyText")->activeSelf());

  loadScene(playerAnd(", " + lid));
  // Set before the tap, since the press is judged against the key held at that moment.
  get<pickUp>("Hand")->havecarKey = true;
  frames(1);
  tap();
  EXPECT_TRUE(obj("Boot")->getComponent<Animation>()->isPlaying("bakluckaOpen"));
  seconds(1.1f);
  EXPECT_EQ(tag("Boot"), "bakluckaOpen");
  EXPECT_TRUE(get<pickUp>("Hand")->havecarKey);
  EXPECT_FALSE(obj("needCarkeyText")->activeSelf());
}

TEST_F(DoorsTest, NoDoorRayWhileThePlayerIsTaken) {
  loadScene(playerAnd(", " + openable("Door", "OpenCloseDoors", "innerdoorClosed", "InnerdoorOpen",
                                      "InnerdoorClose", "InnerdoorLocked", kInnerSounds, "[-1, 0, 2]")));
  frames(1);
  EXPECT_TRUE(buttonShown());
  doors()->playerTaken = true;
  frames(1);
  EXPECT_FALSE(buttonShown());
  // Raises the press without the button, to show that a taken player opens nothing even with a
  // press pending.
  doors()->openTheDoor = true;
  frames(2);
  EXPECT_EQ(tag("Door"), "innerdoorClosed");
}

// The bar and the door work through tags. The bar offers itself only while the door is tagged
// closed; lowering it locks the door at once, and raising it frees the door only when the bar is
// fully up.
TEST_F(DoorsTest, TheSaunaBarOnlyComesDownOnAClosedDoorAndGoingUpFreesIt) {
  // The sauna door has no door behaviour here, just a tag that the test changes by hand, and its
  // obstacle is a separate object.
  const std::string scene = playerAnd(
      R"(, {"name": "bastuBom", "tag": "bastubomUppe", "position": [0, 1, 2], "components": [
          {"type": "BoxCollider", "size": [2, 2, 0.2]}, {"type": "Animation", "clips": ["BastuBomNer length 1", "BastuBomUpp length 1"]}]},
        {"name": "bastuDoor", "tag": "innerdoorOpen", "position": [30, 0, 0]},
        {"name": "bastuDoorCarv", "position": [30, 0, 0], "components": [{"type": "NavMeshObstacle"}]})",
      R"(, "bastuBom": "bastuBom", "bastuDoor": "bastuDoor", "bastuDoorCarv": "bastuDoorCarv")");
  loadScene(scene);
  frames(1);
  EXPECT_FALSE(buttonShown());  // the door is open: the bar offers nothing
  tap();
  EXPECT_EQ(tag("bastuBom"), "bastubomUppe");
  EXPECT_FALSE(doors()->openTheDoor);  // nor is the press kept for when the door shuts
  obj("bastuDoor")->setTag("innerdoorClosed");
  // A frame with the door now shut and no new tap: a press kept from before would lower the bar
  // here.
  frames(1);
  EXPECT_EQ(tag("bastuBom"), "bastubomUppe");
  EXPECT_TRUE(buttonShown());
  // Set before the bar comes down; the checks then follow bastuBomNere through the lowering and
  // the raising.
  get<EnemyAIVetla>("Vetla")->vetlaInBastu = true;
  tap();
  EXPECT_EQ(tag("bastuDoor"), "bastudoorLocked");
  EXPECT_EQ(tag("bastuBom"), "Untagged");
  EXPECT_TRUE(get<EnemyAIVetla>("Vetla")->bastuBomNere);
  EXPECT_TRUE(get<NavMeshObstacle>("bastuDoorCarv")->carving);
  seconds(1.1f);
  EXPECT_EQ(tag("bastuBom"), "bastubomNere");
  tap();
  EXPECT_EQ(tag("bastuBom"), "Untagged");
  EXPECT_FALSE(get<EnemyAIVetla>("Vetla")->bastuBomNere);
  EXPECT_FALSE(get<NavMeshObstacle>("bastuDoorCarv")->carving);
  // Her flag and the carving are cleared as soon as the bar starts up, but the door keeps its
  // locked tag for the second the bar needs.
  EXPECT_EQ(tag("bastuDoor"), "bastudoorLocked");
  seconds(1.1f);
  EXPECT_EQ(tag("bastuDoor"), "innerdoorClosed");
  EXPECT_EQ(tag("bastuBom"), "bastubomUppe");
}

}  // namespace
