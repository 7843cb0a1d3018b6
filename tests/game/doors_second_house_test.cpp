// The second enemy's house: old doors (with the blocked one), the two-way door that can be
// smashed, the wardrobe that shuts on the player and the locker.
#include <string>

#include "enemies/AIfollow.h"
#include "interaction/OpenCloseDoors.h"
#include "interaction/garderobDoors.h"
#include "noise/noise_helpers.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "player/fps_controller.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// The scenes here have no door controller. A test starts a clip, or calls a trigger, and the
// script beside it has to notice and set tags, colliders and the flags of the objects it is linked
// to.
class SecondHouseDoorsTest : public EngineTest {
 protected:
  // 60 frames to the second, rounded to the nearest frame: 1.9 s gives 114.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Starts the clip and nothing more. A frame has to pass before the door's script has reacted, so
  // checks come after frames() or seconds().
  void play(const char* path, const char* clip) { obj(path)->getComponent<Animation>()->play(clip); }
  std::string tag(const char* path) { return obj(path)->tag(); }
};

// Both sides run through the same opening and closing, blocked and not. A blocked door keeps its
// doorLockedNoKey tag throughout, so the ray never gets a tag for its open or closed state.
TEST_F(SecondHouseDoorsTest, OldDoorsTakeTwoSecondsAndABlockedOneNeverCloses) {
  struct Case {
    const char* type;
    const char* open;
    const char* close;
    const char* openTag;
    const char* closedTag;
  };
  const Case cases[] = {
      {"OpenCloseOldDoor", "InnerdoorOpen", "InnerdoorClose", "doorOpen", "doorClosed"},
      {"OpenCloseLeftOldDoor", "InnerdoorLeftOpen", "InnerdoorLeftClose", "doorLeftOpen", "doorLeftClosed"}};
  for (const Case& c : cases) {
    for (bool blocked : {false, true}) {
      // Built anew for each combination, so no tag or carve flag is carried over. DoorBlocked is
      // pasted in as a bare true or false, without quotes.
      loadScene(std::string(R"({"objects": [{"name": "Stop", "components": [{"type": "enableDisableCarve"}]},
        {"name": "Door", "tag": ")") +
                c.closedTag + R"(", "components": [{"type": "BoxCollider"},
          {"type": "Animation", "clips": [")" +
                c.open + R"( length 2", ")" + c.close + R"( length 2"]},
          {"type": ")" +
                c.type + R"(", "doorStop": "Stop", "DoorBlocked": )" + (blocked ? "true" : "false") +
                "}]}]}");
      frames(1);
      auto* carve = get<enableDisableCarve>("Stop");
      // The scene gives the closed tag in both cases; a blocked door replaces it within the first
      // frame.
      EXPECT_EQ(tag("Door"), blocked ? "doorLockedNoKey" : c.closedTag);
      play("Door", c.open);
      frames(1);
      // The carve flag lives on the object named by doorStop, not on the door.
      EXPECT_TRUE(carve->doorOpenCarve) << c.type;
      EXPECT_FALSE(get<Collider>("Door")->isEnabled()) << c.type;
      // 1 + 114 = 115 frames, short of the 120 that the 2 s clip takes; the next 12 frames pass
      // it.
      seconds(1.9f);
      EXPECT_EQ(tag("Door"), blocked ? "doorLockedNoKey" : "Untagged") << c.type;
      seconds(0.2f);
      EXPECT_EQ(tag("Door"), blocked ? "doorLockedNoKey" : c.openTag) << c.type;
      EXPECT_TRUE(get<Collider>("Door")->isEnabled()) << c.type;
      // The closing is read twice, after 1.1 s and 2.1 s, because the carve flag drops at a
      // different time for a blocked door.
      play("Door", c.close);
      seconds(1.1f);
      EXPECT_EQ(carve->doorOpenCarve, !blocked) << c.type << blocked;  // blocked: done after 1 s
      seconds(1.0f);
      EXPECT_EQ(tag("Door"), blocked ? "doorLockedNoKey" : c.closedTag) << c.type;
      EXPECT_FALSE(carve->doorOpenCarve) << c.type;
    }
  }
}

// The door opens to an H or a V side and its tags carry that letter, so the closed tag still tells
// which way it last opened.
TEST_F(SecondHouseDoorsTest, TheTwoWayDoorKeepsTheSideItOpenedToAndCanBeSmashed) {
  loadScene(R"({"objects": [{"name": "Stop"},
    {"name": "Door", "tag": "innerdoorHClosed", "components": [{"type": "BoxCollider"},
      {"type": "Animation", "clips": ["InnerDoorHOpen length 1", "InnerDoorHClose length 1", "InnerDoorVOpen length 1",
        "InnerDoorVClose length 1", "InnerDoorVSmash length 1"]},
      {"type": "OpenCloseDoorV", "doorStop": "Stop"}]}]})");
  frames(1);
  // The same door goes through both sides in turn. The V round starts from innerdoorHClosed, so a
  // door shut on one side can open to the other.
  for (bool v : {false, true}) {
    play("Door", v ? "InnerDoorVOpen" : "InnerDoorHOpen");
    frames(1);
    EXPECT_EQ(tag("Door"), "Untagged");
    seconds(1.1f);
    EXPECT_EQ(tag("Door"), v ? "innerdoorVOpen" : "innerdoorHOpen");
    play("Door", v ? "InnerDoorVClose" : "InnerDoorHClose");
    seconds(1.1f);
    EXPECT_EQ(tag("Door"), v ? "innerdoorVClosed" : "innerdoorHClosed");
  }
  auto* door = get<OpenCloseDoorV>("Door");
  // The script checks the health itself: no hit is simulated, and one frame later the door is
  // dead, untagged, without collider and with its stop switched off.
  door->doorHealth = 0;
  frames(1);
  EXPECT_TRUE(door->doorDead);
  EXPECT_EQ(tag("Door"), "Untagged");
  EXPECT_FALSE(get<Collider>("Door")->isEnabled());
  EXPECT_FALSE(obj("Stop")->activeSelf());
  EXPECT_TRUE(obj("Door")->getComponent<Animation>()->isPlaying("InnerDoorVSmash"));
  // The broken door stays for 10 s: with the frame above this is about 9.8 s, and the next step
  // passes 10.1 s. It is looked up by name again because `door` must not be used once the object
  // is gone.
  seconds(9.8f);
  EXPECT_NE(obj("Door"), nullptr);
  seconds(0.3f);
  EXPECT_EQ(obj("Door"), nullptr);
}

// Entering the wardrobe shuts both doors, slows the player and marks him as hidden. Opening either
// door must undo this and open the other one too, so the test runs once from each side.
TEST_F(SecondHouseDoorsTest, TheWardrobeShutsOnThePlayerAndEitherDoorLetsHimOut) {
  for (const char* opened : {"DoorV", "DoorH"}) {
    // Each door's script is linked to the opposite door, which lets one opening bring the other
    // along. The player controller is disabled, yet its speed fields are still set and read.
    loadScene(R"({"objects": [
      {"name": "Nos", "components": [{"type": "AIfollow"}]},
      {"name": "Player", "tag": "Player", "position": [20, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "FPSControllerNEW", "enabled": false}]},
      {"name": "Button", "active": false},
      {"name": "DoorV", "components": [{"type": "Animation", "clips": ["VgarderobDoorOpen length 1", "VgarderobDoorClose length 1"]},
        {"type": "IfgarderobDoorOpens", "gardeDoorH": "DoorH", "doorV": "DoorV", "doorH": "DoorH", "nos": "Nos",
         "player": "Player", "doorButton": "Button"}]},
      {"name": "DoorH", "components": [{"type": "Animation", "clips": ["HgarderobDoorOpen length 1", "HgarderobDoorClose length 1"]},
        {"type": "IfHgarderobDoorOpens", "gardeDoorV": "DoorV", "doorV": "DoorV", "doorH": "DoorH", "nos": "Nos",
         "player": "Player", "doorButton": "Button"}]},
      {"name": "Inside", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "triggerCloseGarderobdoor", "doorV": "DoorV", "doorH": "DoorH", "nos": "Nos", "player": "Player",
         "doorButton": "Button"}]}]})");
    frames(1);
    // Called by hand, as the player stands 20 units from the wardrobe.
    get<triggerCloseGarderobdoor>("Inside")->onTriggerEnter(*get<Collider>("Player"));
    auto* fps = get<FPSControllerNEW>("Player");
    EXPECT_TRUE(get<triggerCloseGarderobdoor>("Inside")->playerInLocker);
    EXPECT_TRUE(obj("Button")->activeSelf());
    EXPECT_TRUE(get<AIfollow>("Nos")->playerHiding);
    // Both speeds drop to 1 inside; after the opening they are back at 8 forward and 6 sideways.
    EXPECT_FLOAT_EQ(fps->forwardSpeed, 1);
    EXPECT_FLOAT_EQ(fps->sidestepSpeed, 1);
    EXPECT_EQ(tag("DoorV"), "garderobDoorV");
    EXPECT_EQ(tag("DoorH"), "garderobDoorH");
    EXPECT_TRUE(obj("DoorV")->getComponent<Animation>()->isPlaying("VgarderobDoorClose"));
    // Lets the closing clips finish before a door is opened again.
    seconds(1.1f);
    const bool v = std::string(opened) == "DoorV";
    // One door is played here. The clip on the other has to be started by the script of the first.
    play(opened, v ? "VgarderobDoorOpen" : "HgarderobDoorOpen");
    frames(1);
    const char* other = v ? "DoorH" : "DoorV";
    EXPECT_TRUE(
        obj(other)->getComponent<Animation>()->isPlaying(v ? "HgarderobDoorOpen" : "VgarderobDoorOpen"))
        << opened;
    EXPECT_EQ(tag("DoorV"), "Untagged");
    EXPECT_EQ(tag("DoorH"), "Untagged");
    EXPECT_FALSE(get<AIfollow>("Nos")->playerHiding);
    EXPECT_FLOAT_EQ(fps->forwardSpeed, 8);
    EXPECT_FLOAT_EQ(fps->sidestepSpeed, 6);
    EXPECT_FALSE(obj("Button")->activeSelf());
  }
}

// doorOpen follows the start of a clip, not its end: it is true one frame into the opening and
// false one frame into the closing, though that cuts the 1 s opening short.
TEST_F(SecondHouseDoorsTest, TheLockerNotesWhetherItIsOpen) {
  loadScene(R"({"objects": [{"name": "Locker", "tag": "locker", "components": [
    {"type": "Animation", "clips": ["LockerDoorOpen length 1", "LockerDoorClose length 1"]},
    {"type": "lockerdoorscript"}]}]})");
  frames(1);
  play("Locker", "LockerDoorOpen");
  frames(1);
  EXPECT_TRUE(get<lockerdoorscript>("Locker")->doorOpen);
  EXPECT_EQ(tag("Locker"), "Untagged");
  play("Locker", "LockerDoorClose");
  frames(1);
  EXPECT_FALSE(get<lockerdoorscript>("Locker")->doorOpen);
}

}  // namespace
