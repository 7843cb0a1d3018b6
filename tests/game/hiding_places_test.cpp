// The hiding places on small scenes: the six hide buttons (getting in and out, the flags she
// reads, the view switch, the lid), their touches and pictures, the volume that offers a button,
// the hiding volumes, the under-bed eyes and the bed's capture sound.
#include <cmath>

#include "audio/sound_effects.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "engine/input/input_service.h"
#include "hiding/bedButton.h"
#include "hiding/bedEyes.h"
#include "hiding/bedTrigger.h"
#include "hiding/hideTrigger.h"
#include "hiding/hidingPlaceButton.h"
#include "hiding/soundEffectsBeds.h"
#include "platform/overlay.h"
#include "platform/scene.h"
#include "player/look_controller.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// The button sits at (0.9, 0.2) of a 1280 x 720 screen, 128 x 72 pixels.
const Vec2 kOnButton{1152, 144};
const Vec2 kOffButton{400, 500};

const char* kControls[] = {
    "joystick",     "crouchButton",   "dropButtonHolder", "shootButtonHolder", "shootGunButtonHolder",
    "pickupButton", "openDoorButton", "mittenRing"};

// A body that walks into volumes when the test moves it; starts far away.
std::string walker(const char* name, const char* tag) {
  return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag +
         R"(", "position": [50, 0, 50], "components": [{"type": "BoxCollider", "size": [0.6, 1.8, 0.6]},
           {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]})";
}

// The player's own kind of body, a character capsule, standing off far away.
std::string capsule(const char* name) {
  return std::string(R"({"name": ")") + name + R"(", "tag": "Player", "position": [50, 0, 50], "components": [
           {"type": "CharacterController", "height": 1.8, "radius": 0.3}]})";
}

// One place: its button behaviour, the view it shows and the sounds and flags that go with it.
std::string placeScene(const std::string& type, const std::string& viewField, const std::string& extra = "",
                       const std::string& buttonFields = "") {
  std::string controls;
  std::string controlFields;
  // Only the coffins have a lid.
  const std::string lidFields =
      type.rfind("coffin", 0) == 0 ? R"(, "coffinLock": "Lid", "lockRotXNer": -150, "lockRotXUpp": -80)" : "";
  for (const char* c : kControls) {
    controls += std::string(R"(, {"name": ")") + c + R"("})";
    controlFields += std::string(R"(, ")") + c + R"(": ")" + c + R"(")";
  }
  return std::string(R"({"objects": [
    {"name": "Vetla", "position": [0, 0, 6], "components": [{"type": "EnemyAIVetla", "enabled": false}]},
    {"name": "SoundHolder", "components": [{"type": "AudioSource"}, {"type": "soundEffects", "bedNer": "bedNer",
      "bedUpp": "bedUpp", "inCoffin": "inCoffin", "OutCoffin": "OutCoffin", "inCar": "inCar", "outCar": "outCar"}]},
    {"name": "View", "active": false, "children": [{"name": "Cam", "rotation": [0, 33, 0]}]},
    {"name": "Lid", "rotation": [12, 0, 0]})") +
         R"(, {"name": "Player", "tag": "Player", "position": [1, 0, 2], "rotation": [0, 45, 0]})" +
         controls +
         R"(, {"name": "Button", "position": [0.9, 0.2, 0], "scale": [0.1, 0.1, 1], "components": [
      {"type": "OverlayImage", "texture": "start"},
      {"type": ")" +
         type + R"(", "player": "Player", "vetla": "Vetla", ")" + viewField +
         R"(": "View", "underBedCam": "View/Cam", "soundHolder": "SoundHolder", "hideTexture": "hide",
       "UnhideTexture": "unhide")" +
         lidFields + controlFields + buttonFields + "}]}" + extra + "]}";
}

class HidingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* n : {"bedNer", "bedUpp", "inCoffin", "OutCoffin", "inCar", "outCar", "sting"})
      test::writeFile(dir + "/content/sounds/" + n + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 440\n  gain 0.3\n");
  }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("Vetla"); }
  hidingPlaceButton* button() { return get<hidingPlaceButton>("Button"); }
  bool active(const char* path) { return obj(path)->activeInHierarchy(); }
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  InputService* input() { return InputService::of(engine.get()); }
  void touch(int finger, Vec2 p, TouchPhase phase) { input()->scriptTouch(finger, p, phase); }
  // A finger comes down on one point and lifts on another in the next frame.
  void swipe(Vec2 from, Vec2 to) {
    touch(1, from, TouchPhase::Began);
    frames(1);
    touch(1, to, TouchPhase::Ended);
    frames(1);
  }
  void tap() { swipe(kOnButton, kOnButton); }
  float yaw(const char* path) { return obj(path)->transform().localEulerAngles().y; }
};

// Every enemy flag a hiding place can set, to check that a place touches its own two only.
using Flag = bool EnemyAIVetla::*;
const Flag kAllFlags[] = {&EnemyAIVetla::playerHidingUnderBed,
                          &EnemyAIVetla::hidingUnderBed1,
                          &EnemyAIVetla::hidingUnderBed2,
                          &EnemyAIVetla::hidingUnderBed3,
                          &EnemyAIVetla::playerHidingInCoffin,
                          &EnemyAIVetla::hidingInCoffin4,
                          &EnemyAIVetla::playerHidingInCoffinBackyard,
                          &EnemyAIVetla::hidingInCoffinBY,
                          &EnemyAIVetla::playerHidingInCar,
                          &EnemyAIVetla::hidingInCar};

struct Place {
  const char* type;
  const char* viewField;
  Flag general, own;
  float viewYaw, leaveYaw;  // local yaw read back in 0..360
  bool lid;
  const char *inSound, *outSound;
};
const Place kPlaces[] = {
    {"bedButton", "underBed", &EnemyAIVetla::playerHidingUnderBed, &EnemyAIVetla::hidingUnderBed1, 270, 90,
     false, "bedNer", "bedUpp"},
    {"bedButton2", "underBed", &EnemyAIVetla::playerHidingUnderBed, &EnemyAIVetla::hidingUnderBed2, 270, 0,
     false, "bedNer", "bedUpp"},
    {"bedButton3", "underBed", &EnemyAIVetla::playerHidingUnderBed, &EnemyAIVetla::hidingUnderBed3, 270, 270,
     false, "bedNer", "bedUpp"},
    {"coffinButton", "inCoffin", &EnemyAIVetla::playerHidingInCoffin, &EnemyAIVetla::hidingInCoffin4, 180, 0,
     true, "inCoffin", "OutCoffin"},
    {"coffinButtonBackyard", "inCoffin", &EnemyAIVetla::playerHidingInCoffinBackyard,
     &EnemyAIVetla::hidingInCoffinBY, 180, 0, true, "inCoffin", "OutCoffin"},
    {"insideCarButton", "inCoffin", &EnemyAIVetla::playerHidingInCar, &EnemyAIVetla::hidingInCar, 0, 0, false,
     "inCar", "outCar"},
};

float angleNear(float a, float b) {  // difference of two angles in degrees, folded to 0..180
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

}  // namespace

TEST_F(HidingTest, EachPlaceTakesThePlayerInAndOutWithItsOwnFlagsViewsAndSounds) {
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.type);
    loadScene(placeScene(p.type, p.viewField));
    frames(1);
    her()->playerNearVetla = true;

    tap();
    EXPECT_TRUE(button()->PlayerHiding);
    EXPECT_FALSE(active("Player"));
    EXPECT_TRUE(active("View"));
    EXPECT_LT(angleNear(yaw("View/Cam"), p.viewYaw), 1e-3);
    for (Flag f : kAllFlags) EXPECT_EQ(her()->*f, f == p.general || f == p.own);
    EXPECT_FALSE(her()->playerNearVetla);
    for (const char* c : kControls) EXPECT_FALSE(active(c)) << c;
    EXPECT_TRUE(played(p.inSound));
    EXPECT_FALSE(played(p.outSound));
    // A place without a lid leaves the lid alone.
    const float lidAngle = p.lid ? -150.0f : 12.0f;
    EXPECT_NEAR(angleBetween(obj("Lid")->transform().localRotation(), Quat::euler({lidAngle, 0, 0})), 0,
                1e-2);
    frames(2);
    EXPECT_EQ(get<OverlayImage>("Button")->texture, "unhide");

    tap();
    EXPECT_FALSE(button()->PlayerHiding);
    EXPECT_TRUE(active("Player"));
    EXPECT_FALSE(active("View"));
    EXPECT_LT(angleNear(yaw("Player"), p.leaveYaw), 1e-3);
    for (Flag f : kAllFlags) EXPECT_FALSE(her()->*f);
    for (const char* c :
         {"joystick", "crouchButton", "dropButtonHolder", "shootButtonHolder", "shootGunButtonHolder"})
      EXPECT_TRUE(active(c)) << c;
    // The pick-up and door buttons and the ring are left to their own controllers.
    for (const char* c : {"pickupButton", "openDoorButton", "mittenRing"}) EXPECT_FALSE(active(c)) << c;
    EXPECT_TRUE(played(p.outSound));
    if (p.lid) {
      EXPECT_NEAR(angleBetween(obj("Lid")->transform().localRotation(), Quat::euler({-80, 0, 0})), 0, 1e-2);
    }
    frames(2);
    EXPECT_EQ(get<OverlayImage>("Button")->texture, "hide");
  }
}

TEST_F(HidingTest, LeavingAPlaceClearsOnlyItsOwnFlagsAndLeavesHerSightAlone) {
  loadScene(placeScene("bedButton2", "underBed"));
  frames(1);
  her()->seePlayer = true;
  her()->playerHiding = true;  // a hiding volume's flag belongs to the volumes
  her()->hidingInCar = true;
  tap();
  tap();
  EXPECT_TRUE(her()->seePlayer);
  EXPECT_TRUE(her()->playerHiding);
  EXPECT_TRUE(her()->hidingInCar);
}

TEST_F(HidingTest, OnlyATouchEndingOnTheButtonPressesIt) {
  loadScene(placeScene("bedButton3", "underBed"));
  frames(1);
  swipe(kOnButton, kOffButton);  // started on it, lifted elsewhere
  EXPECT_FALSE(button()->PlayerHiding);
  touch(1, kOnButton, TouchPhase::Began);  // resting on it is no press either
  frames(1);
  touch(1, kOnButton, TouchPhase::Stationary);
  frames(3);
  EXPECT_FALSE(button()->PlayerHiding);
  touch(1, kOnButton, TouchPhase::Canceled);
  frames(1);
  EXPECT_FALSE(button()->PlayerHiding);
  swipe(kOffButton, kOnButton);  // started elsewhere, lifted on it
  EXPECT_TRUE(button()->PlayerHiding);
}

TEST_F(HidingTest, TwoFingersLiftingOnTheButtonTogetherCountOnce) {
  loadScene(placeScene("coffinButton", "inCoffin"));
  frames(1);
  touch(1, kOnButton, TouchPhase::Began);
  touch(2, kOnButton + Vec2{10, 5}, TouchPhase::Began);
  frames(1);
  touch(1, kOnButton, TouchPhase::Ended);
  touch(2, kOnButton + Vec2{10, 5}, TouchPhase::Ended);
  frames(1);
  EXPECT_TRUE(button()->PlayerHiding);
  EXPECT_TRUE(her()->hidingInCoffin4);
}

TEST_F(HidingTest, OneTouchOverTwoOverlappingButtonsPressesBoth) {
  const std::string second = R"(, {"name": "Button2", "position": [0.9, 0.2, 1], "scale": [0.1, 0.1, 1],
    "components": [{"type": "OverlayImage"}, {"type": "insideCarButton", "vetla": "Vetla"}]})";
  loadScene(placeScene("bedButton", "underBed", second));
  frames(1);
  tap();
  EXPECT_TRUE(button()->PlayerHiding);
  EXPECT_TRUE(get<hidingPlaceButton>("Button2")->PlayerHiding);
  EXPECT_TRUE(her()->hidingUnderBed1);
  EXPECT_TRUE(her()->hidingInCar);
}

TEST_F(HidingTest, ThePictureFollowsThePlaceOnlyWhileNoFingerIsDown) {
  loadScene(placeScene("bedButton2", "underBed"));
  frames(1);
  EXPECT_EQ(get<OverlayImage>("Button")->texture, "hide");
  touch(1, kOffButton, TouchPhase::Began);
  frames(1);
  button()->PlayerHiding = true;  // as the day cycle might leave it
  touch(1, kOffButton, TouchPhase::Stationary);
  frames(1);
  EXPECT_EQ(get<OverlayImage>("Button")->texture, "hide");
  touch(1, kOffButton, TouchPhase::Ended);
  frames(2);
  EXPECT_EQ(get<OverlayImage>("Button")->texture, "unhide");
}

TEST_F(HidingTest, OnlyTheFirstBedsButtonResetsItselfAtStart) {
  for (const char* type : {"bedButton", "bedButton2"}) {
    SCOPED_TRACE(type);
    loadScene(placeScene(type, "underBed", "", R"(, "PlayerHiding": true)"));
    // Hold a finger down so the per-frame picture rule stays out of it.
    touch(1, kOffButton, TouchPhase::Began);
    frames(1);
    const bool first = std::string(type) == "bedButton";
    EXPECT_EQ(button()->PlayerHiding, !first);
    EXPECT_EQ(get<OverlayImage>("Button")->texture, first ? "hide" : "start");
    touch(1, kOffButton, TouchPhase::Ended);
    frames(1);
  }
}

TEST_F(HidingTest, AButtonWithNothingWiredStillTogglesItsPlace) {
  loadScene(R"({"objects": [{"name": "Button", "position": [0.9, 0.2, 0], "scale": [0.1, 0.1, 1],
    "components": [{"type": "OverlayImage"}, {"type": "coffinButtonBackyard"}]}]})");
  frames(1);
  tap();
  EXPECT_TRUE(button()->PlayerHiding);
  tap();
  EXPECT_FALSE(button()->PlayerHiding);
}

// ---- the volume that offers a place's button ----

TEST_F(HidingTest, TheButtonIsOfferedOnlyWhileThePlayerStandsBesideThePlace) {
  const std::string scene = R"({"objects": [
    {"name": "Button", "active": false},
    {"name": "BesideBed", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2],
      "isTrigger": true}, {"type": "bedTrigger", "button": "Button"}]}, )" +
                            capsule("Player") + "," + walker("Cat", "Untagged") + "]}";
  loadScene(scene);
  auto moveTo = [&](const char* name, Vec3 p) {
    obj(name)->transform().setPosition(p);
    frames(2, 0.02f);
  };
  moveTo("Cat", {0, 0, 0});
  EXPECT_FALSE(active("Button"));
  moveTo("Player", {0.3f, 0, 0});
  EXPECT_TRUE(active("Button"));
  // Getting in hides the body without a leave, so the button stays to get out again.
  obj("Player")->setActive(false);
  frames(3, 0.02f);
  EXPECT_TRUE(active("Button"));
  obj("Player")->setActive(true);
  frames(2, 0.02f);
  EXPECT_TRUE(active("Button"));
  moveTo("Player", {10, 0, 0});
  EXPECT_FALSE(active("Button"));
  moveTo("Cat", {20, 0, 0});
  EXPECT_FALSE(active("Button"));
}

// ---- hiding volumes ----

TEST_F(HidingTest, HidingVolumesMarkThePlayerHiddenWhileHeIsInside) {
  struct Case {
    const char* type;
    bool inHole;  // a crawl-like spot also keeps her from catching him
  };
  for (Case c : {Case{"hideTrigger", true}, Case{"gardeTrigger", false}}) {
    SCOPED_TRACE(c.type);
    const std::string scene = std::string(R"({"objects": [
      {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}]},
      {"name": "Spot", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
        {"type": ")") + c.type +
                              R"(", "vetla": "Vetla"}]}, )" + capsule("Player") + "," +
                              walker("Box", "golv") + "]}";
    loadScene(scene);
    auto moveTo = [&](const char* name, Vec3 p) {
      obj(name)->transform().setPosition(p);
      frames(2, 0.02f);
    };
    moveTo("Box", {0, 0, 0});
    EXPECT_FALSE(her()->playerHiding);
    EXPECT_FALSE(her()->playerInHole);
    moveTo("Player", {0, 0, 0});
    EXPECT_TRUE(her()->playerHiding);
    EXPECT_EQ(her()->playerInHole, c.inHole);
    moveTo("Box", {30, 0, 0});  // another body leaving changes nothing
    EXPECT_TRUE(her()->playerHiding);
    moveTo("Player", {10, 0, 0});
    EXPECT_FALSE(her()->playerHiding);
    EXPECT_FALSE(her()->playerInHole);
  }
}

// ---- under-bed eyes ----

TEST_F(HidingTest, UnderBedEyesFindTheirCameraAndTurnToHerOnlyWhenSheLooks) {
  struct Case {
    const char* type;
    const char* cam;
  };
  for (Case c : {Case{"bedEyes", "BedCam1"}, Case{"bedEyes2", "BedCam2"}, Case{"bedEyes3", "BedCam3"}}) {
    SCOPED_TRACE(c.type);
    // The eyes sit on the camera object, which carries its own look controller.
    loadScene(std::string(R"({"objects": [
      {"name": "Vetla", "position": [10, 0, 0]},
      {"name": "Holder", "children": [{"name": ")") +
              c.cam + R"(", "rotation": [0, 40, 0], "components": [{"type": "lookController"},
        {"type": ")" +
              c.type + R"(", "vetla": "Vetla", "speed": 1.0}]}]}]})");
    auto* eyes = get<bedEyes>(std::string("Holder/") + c.cam);
    auto* look = get<lookController>(std::string("Holder/") + c.cam);
    frames(1);
    Transform& t = eyes->transform();
    EXPECT_LT(angleNear(t.localEulerAngles().y, 270), 1e-3);
    EXPECT_EQ(eyes->playerStop.get(), obj(std::string("Holder/") + c.cam));
    EXPECT_EQ(eyes->playerStopscript.get(), look);
    frames(10);
    EXPECT_LT(angleNear(t.localEulerAngles().y, 270), 1e-3);  // no turning until she looks
    EXPECT_TRUE(look->enabled());

    eyes->lookAtVetla = true;
    const float before = angleBetween(t.forward(), Vec3{1, 0, 0});  // she stands along +x
    frames(6);  // 0.1 s at 1 radian a second: at most 5.73 degrees
    const float turned = before - angleBetween(t.forward(), Vec3{1, 0, 0});
    EXPECT_NEAR(turned, 5.73f, 0.3f);
    EXPECT_FALSE(look->enabled());
    frames(300);
    EXPECT_LT(angleBetween(t.forward(), Vec3{1, 0, 0}), 0.5f);

    // Once the day end has cleared the flag, the next player under this bed can look again.
    eyes->lookAtVetla = false;
    frames(1);
    EXPECT_TRUE(look->enabled());
  }
}

TEST_F(HidingTest, TheBedsCaptureSoundPlaysOnceAtTheBedInThreeD) {
  loadScene(R"({"objects": [{"name": "soundHolderBed1", "position": [3, 1, -2],
    "components": [{"type": "soundEffectsBeds", "PCaught": "sting"}]}]})");
  frames(1);
  get<soundEffectsBeds>("soundHolderBed1")->playerCaught();
  frames(1);
  std::vector<PlayRecord> plays = AudioService::of(engine.get())->recent();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_NEAR(distance(plays[0].position, {3, 1, -2}), 0, 1e-4);
  EXPECT_TRUE(plays[0].spatial);
  EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
  EXPECT_TRUE(played("sting"));
}

// The bed is a field: the class's own name with a bed number is the same button as the old
// numbered type, and a number that names no bed is reported and sets no bed's flag.
TEST_F(HidingTest, TheBedNumberPicksTheBedAndOneThatNamesNoBedIsReported) {
  struct Case {
    const char* fields;
    bool EnemyAIVetla::*bedFlag;  // null: no bed's own flag
    float leaveYaw;
  } cases[] = {
      {R"(, "bed": 3)", &EnemyAIVetla::hidingUnderBed3, 270},
      {R"(, "bed": 2)", &EnemyAIVetla::hidingUnderBed2, 0},
      {R"(, "bed": 4)", nullptr, 0},
  };
  for (const Case& c : cases) {
    loadScene(placeScene("bedButton", "underBed", "", c.fields));
    EXPECT_EQ(logged("is none of the house's beds (1 to 3)"), c.bedFlag == nullptr) << c.fields;
    get<bedButton>("Button")->enterPlace();
    EnemyAIVetla* her = get<EnemyAIVetla>("Vetla");
    // A button that names no bed of the house tells her nothing.
    EXPECT_EQ(her->playerHidingUnderBed, c.bedFlag != nullptr) << c.fields;
    for (bool EnemyAIVetla::*flag :
         {&EnemyAIVetla::hidingUnderBed1, &EnemyAIVetla::hidingUnderBed2, &EnemyAIVetla::hidingUnderBed3})
      EXPECT_EQ(her->*flag, flag == c.bedFlag) << c.fields;
    get<bedButton>("Button")->leavePlace();
    EXPECT_NEAR(obj("Player")->transform().eulerAngles().y, c.leaveYaw, 1e-3) << c.fields;
    EXPECT_FALSE(her->playerHidingUnderBed);
  }
}
