// Touches from a scripted mouse, scripted fingers, the key axes, the on-screen stick and look
// area, and the back key.
#include "platform/input.h"

#include "engine/input/input_service.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Scripted events wait in the input service until a frame runs, so a test queues them first and
// then calls next() or frames() to see their effect.
class InputTest : public EngineTest {
 protected:
  InputService& in() { return *InputService::of(engine.get()); }
  // The touches the game sees after one more frame.
  std::vector<Touch> next() {
    frames(1);
    std::vector<Touch> out;
    for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::touch(i));
    return out;
  }
};

}  // namespace

TEST_F(InputTest, MouseActsAsAFingerThroughEveryPhase) {
  loadScene(R"({"objects": []})");
  // Each row feeds in at most one event, runs one frame and checks the touch. Motion on release
  // still counts: going from 130 to 140 gives Ended with a delta of {10, 0}.
  struct Step {
    enum { Press, Move, Release, Nothing } what;
    Vec2 at;
    int count;  // touches seen afterwards
    TouchPhase phase;
    Vec2 delta;
  } steps[] = {
      {Step::Press, {100, 50}, 1, TouchPhase::Began, {0, 0}},
      {Step::Nothing, {}, 1, TouchPhase::Stationary, {0, 0}},  // held still
      {Step::Move, {130, 60}, 1, TouchPhase::Moved, {30, 10}},
      {Step::Move, {130, 60}, 1, TouchPhase::Stationary, {0, 0}},  // "moved" to where it is
      {Step::Release, {140, 60}, 1, TouchPhase::Ended, {10, 0}},
      {Step::Nothing, {}, 0, TouchPhase::Ended, {}},  // gone the frame after
  };
  // Rows without an event carry no position, so the finger is expected where the last event left
  // it.
  Vec2 last;
  for (const Step& s : steps) {
    if (s.what == Step::Press) in().mouseButton(true, s.at);
    if (s.what == Step::Move) in().mouseMove(s.at);
    if (s.what == Step::Release) in().mouseButton(false, s.at);
    if (s.what != Step::Nothing) last = s.at;
    auto t = next();
    ASSERT_EQ(static_cast<int>(t.size()), s.count);
    // With no touch left there is no t[0] to read, and the row's phase and delta are just fillers.
    if (!s.count) continue;
    EXPECT_EQ(t[0].phase, s.phase);
    EXPECT_EQ(t[0].position, last);  // pixels from the bottom left, as given
    EXPECT_EQ(t[0].deltaPosition, s.delta);
  }
}

// Three events arrive before one frame, yet the release is held back to the second frame, so game
// code that looks once a frame sees both ends of the click. The small move gets no frame of its
// own; it shows in the final position, x = 12.
TEST_F(InputTest, AClickBetweenTwoFramesStillBeginsAndEnds) {
  loadScene(R"({"objects": []})");
  in().mouseButton(true, {10, 10});
  in().mouseMove({12, 10});
  in().mouseButton(false, {12, 10});
  auto a = next();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].phase, TouchPhase::Began);
  auto b = next();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].phase, TouchPhase::Ended);
  EXPECT_EQ(b[0].position, Vec2(12, 10));
  EXPECT_TRUE(next().empty());
}

TEST_F(InputTest, TheFirstTouchIsTheOneThatBeganFirst) {
  loadScene(R"({"objects": []})");
  in().scriptTouch(5, {300, 300}, TouchPhase::Began);
  // This frame makes finger 5 begin before the mouse does; the returned touches are not needed.
  next();
  in().mouseButton(true, {10, 10});
  auto t = next();
  ASSERT_EQ(t.size(), 2u);
  // The mouse is finger 0, so sorting by id would put it first. The order is by start instead.
  EXPECT_EQ(t[0].fingerId, 5);  // release buttons watch touch 0
  EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(t[1].phase, TouchPhase::Began);
  in().scriptTouch(5, {300, 300}, TouchPhase::Ended);
  t = next();
  // A lifted finger keeps its place for the one frame in which it reads Ended. Only after that
  // does the mouse move up to index 0.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].phase, TouchPhase::Ended);
  t = next();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].fingerId, 0);
}

TEST_F(InputTest, KeysDriveTheAxesAndAHeldAxisOverridesThem) {
  loadScene(R"({"objects": []})");
  in().setKeyAxes(1, -1, 0.5f, 0);
  frames(1);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -1);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.5f);
  // An unknown axis name reads as zero and does not fail.
  EXPECT_FLOAT_EQ(Input::getAxis("Nonsense"), 0);
  engine->input().holdAxis(InputState::axisIndex("Vertical"), 0.25f);
  frames(1);
  EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.25f);
  // The keys are not set again after this, so the return to -1 shows that the key value was kept
  // underneath while the axis was held.
  engine->input().releaseAxis(InputState::axisIndex("Vertical"));
  frames(1);
  EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -1);
}

namespace {
// A stick of 200 x 200 pixels centred at (200, 200); full deflection 0.1 x 720 = 72 pixels.
const char* kControls = R"({"objects": [
  {"name": "joystick", "position": [0, 0, 1], "scale": [0, 0, 1], "components": [
    {"type": "OverlayImage", "pixelInsetPosition": [100, 100], "pixelInsetSize": [200, 200]}]},
  {"name": "knob", "position": [0.15625, 0.27778, 2], "scale": [0, 0, 1], "components": [{"type": "OverlayImage"}]},
  {"name": "swipe"},
  {"name": "Controls", "components": [{"type": "TouchControls", "stick": "joystick", "knob": "knob",
    "stickRadius": 0.1, "lookArea": "swipe", "lookMin": [0.5, 0], "lookMax": [1, 1], "lookScale": 1}]}
]})";
}  // namespace

// The stick belongs to a finger that began on it, so the Began gets a frame of its own before any
// move. Deflection is the distance from the centre over 72 pixels, so 236 - 200 = 36 gives 0.5.
TEST_F(InputTest, TheStickGivesMovementAxesFromAFingerThatBeganOnIt) {
  loadScene(kControls);
  in().scriptTouch(0, {200, 200}, TouchPhase::Began);
  frames(1);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0);
  in().scriptTouch(0, {236, 200}, TouchPhase::Moved);
  frames(1);
  EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-4);
  EXPECT_NEAR(Input::getAxis("Vertical"), 0, 1e-4);
  // The knob follows the finger.
  EXPECT_NEAR(obj("knob")->transform().position().x * 1280, 236, 1e-2);
  // 300 pixels over 72 would be about 4.2, but the axis is capped at 1.
  in().scriptTouch(0, {200, 500}, TouchPhase::Moved);  // far off: full deflection, upwards
  frames(1);
  EXPECT_NEAR(Input::getAxis("Vertical"), 1, 1e-4);
  EXPECT_NEAR(Input::getAxis("Horizontal"), 0, 1e-4);
  in().scriptTouch(0, {200, 500}, TouchPhase::Ended);
  frames(1);
  EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0);
  EXPECT_NEAR(obj("knob")->transform().position().x, 0.15625f, 1e-5);  // back at rest

  // Hidden stick (the game freezes the player this way): no movement.
  obj("joystick")->setActive(false);
  in().scriptTouch(0, {200, 200}, TouchPhase::Began);
  frames(1);
  // On a visible stick these 60 pixels would give about 0.83, so the zero below comes from hiding
  // it.
  in().scriptTouch(0, {260, 200}, TouchPhase::Moved);
  frames(1);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0);
}

TEST_F(InputTest, MovementComesFromKeysOnlyWhileNoStickIsPushedAndNoAxisIsHeld) {
  loadScene(kControls);
  frames(1);
  EXPECT_FALSE(Input::movementFromKeys());  // nothing pressed
  in().setKeyAxes(1, 1, 0, 0);
  frames(1);
  EXPECT_TRUE(Input::movementFromKeys());
  in().setKeyAxes(0, 0, 1, 0);  // a look key alone moves nothing
  frames(1);
  EXPECT_FALSE(Input::movementFromKeys());
  in().setKeyAxes(1, 1, 0, 0);
  in().scriptTouch(0, {200, 200}, TouchPhase::Began);
  frames(1);
  EXPECT_TRUE(Input::movementFromKeys());  // a finger resting on the stick's centre pushes nothing
  in().scriptTouch(0, {236, 200}, TouchPhase::Moved);
  frames(1);
  EXPECT_FALSE(Input::movementFromKeys());  // keys and stick add up: the stick's rule
  EXPECT_NEAR(Input::getAxis("Horizontal"), 1.5f, 1e-4);
  in().scriptTouch(0, {236, 200}, TouchPhase::Ended);
  frames(1);
  EXPECT_TRUE(Input::movementFromKeys());
  engine->input().holdAxis(InputState::axisIndex("Vertical"), 0.5f);
  frames(1);
  EXPECT_FALSE(Input::movementFromKeys());  // a scripted axis is not a key
}

// The look area starts at half the width, x = 640 on a screen of 1280 x 720. Both axes are divided
// by the screen height, so equal drags turn equally in either direction.
TEST_F(InputTest, TheLookAreaGivesLookAxesFromDragSpeed) {
  loadScene(kControls);
  in().scriptTouch(3, {900, 300}, TouchPhase::Began);
  frames(1);
  in().scriptTouch(3, {912, 294}, TouchPhase::Moved);
  frames(1);  // 12 px right in 1/60 s = 0.01667 screen heights * 60 = 1.0
  EXPECT_NEAR(Input::getAxis("Mouse X"), 12.0f / 720 * 60, 1e-3);
  // A drag downwards is negative: -6 / 720 * 60 = -0.5.
  EXPECT_NEAR(Input::getAxis("Mouse Y"), -6.0f / 720 * 60, 1e-3);
  frames(1);  // the finger rests: no look
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0);
  // The finger is lifted so that it no longer holds the look area when the next case starts.
  in().scriptTouch(3, {900, 300}, TouchPhase::Ended);
  frames(1);
  // Outside the look part of the screen, or with the look area hidden, a drag turns nothing.
  in().scriptTouch(4, {300, 600}, TouchPhase::Began);
  frames(1);
  // The drag stays left of 640 throughout; inside the area its 40 pixels would give about 3.3.
  in().scriptTouch(4, {340, 600}, TouchPhase::Moved);
  frames(1);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0);
  in().scriptTouch(4, {340, 600}, TouchPhase::Ended);
  frames(1);
  obj("swipe")->setActive(false);
  // This finger starts well inside the area, so only the hidden "swipe" object can stop the look.
  in().scriptTouch(5, {900, 300}, TouchPhase::Began);
  frames(1);
  in().scriptTouch(5, {950, 300}, TouchPhase::Moved);
  frames(1);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0);
}

// Two overlays are decoys: one is shown but not marked, the other marked but inactive. Only
// "Options" is both.
TEST_F(InputTest, BackKeyTapsTheShownOverlayMarkedForIt) {
  loadScene(R"({"objects": [
    {"name": "Unmarked", "position": [0.2, 0.2, 0], "scale": [0.1, 0.1, 1], "components": [{"type": "OverlayImage"}]},
    {"name": "Hidden", "active": false, "position": [0.5, 0.5, 0], "scale": [0.1, 0.1, 1],
     "components": [{"type": "OverlayImage", "backKey": true}]},
    {"name": "Options", "position": [0.9, 0.9, 0], "scale": [0.1, 0.1, 1],
     "components": [{"type": "OverlayImage", "backKey": true}]}
  ]})");
  // One press becomes a whole tap, Began in one frame and Ended in the next, placed on the overlay
  // so that it can be handled like a finger's touch.
  in().pressBack();
  auto t = next();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].phase, TouchPhase::Began);
  EXPECT_TRUE(get<OverlayImage>("Options")->hitTest(t[0].position));
  t = next();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(next().empty());

  // "Unmarked" is still on screen here, so the press must not fall back to an overlay that lacks
  // the mark.
  obj("Options")->setActive(false);
  in().pressBack();  // nothing marked is shown: no touch at all
  EXPECT_TRUE(next().empty());
}

// A synthetic controller: the sticks drive the axes past a dead zone (pushed up walks forward
// and looks up), a button going down taps the first shown overlay bound to it once, a hidden
// one is passed over, Start is the back key, and a pad unplugged leaves nothing pushed.
TEST_F(InputTest, AGamepadWalksLooksAndPressesTheButtonsBoundToIt) {
  loadScene(R"({"objects": [
    {"name": "HiddenTake", "active": false, "position": [0.3, 0.3, 0], "scale": [0.1, 0.1, 1],
     "components": [{"type": "OverlayImage", "padButton": "a"}]},
    {"name": "Take", "position": [0.8, 0.3, 0], "scale": [0.1, 0.1, 1],
     "components": [{"type": "OverlayImage", "padButton": "a"}]},
    {"name": "Pause", "position": [0.05, 0.9, 0], "scale": [0.1, 0.1, 1],
     "components": [{"type": "OverlayImage", "backKey": true}]}
  ]})");
  PadState pad;
  pad.connected = true;
  pad.leftX = 0.1f;   // inside the dead zone
  pad.leftY = -1.0f;  // pushed up
  pad.rightX = 0.6f;
  pad.rightY = -0.6f;
  in().setPadState(pad);
  EXPECT_TRUE(next().empty());
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.5f);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 0.5f);
  EXPECT_FALSE(Input::movementFromKeys());

  pad.down[static_cast<size_t>(PadButton::A)] = true;
  in().setPadState(pad);
  auto t = next();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].phase, TouchPhase::Began);
  EXPECT_TRUE(get<OverlayImage>("Take")->hitTest(t[0].position));
  t = next();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(next().empty()) << "held down, the button taps once";

  pad.down[static_cast<size_t>(PadButton::A)] = false;
  pad.down[static_cast<size_t>(PadButton::Start)] = true;
  in().setPadState(pad);
  t = next();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_TRUE(get<OverlayImage>("Pause")->hitTest(t[0].position));

  in().setPadState(PadState{});  // unplugged
  next();
  EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0);
}

TEST(PadDeadZone, BelowTheZoneIsStillAndAFullPushStaysFull) {
  struct Case {
    float in, out;
  } cases[] = {{0, 0}, {0.2f, 0}, {-0.15f, 0}, {0.6f, 0.5f}, {-0.6f, -0.5f}, {1, 1}, {-1.2f, -1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(padDeadZone(c.in), c.out) << c.in;
}
