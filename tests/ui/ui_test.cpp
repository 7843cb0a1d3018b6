// Overlays, interface images, the GUI slider and the drop-down, driven by scripted touches.
#include "engine/input/input_service.h"
#include "engine/ui/ui_service.h"
#include "platform/app.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

using namespace vetla;
using vetla::test::EngineTest;
using vetla::test::probe;

namespace {

// The sensitivity slider's own layout: W2 = W / 2 and H2 = H / 2 by integer division.
class SliderProbe : public Behaviour {
 public:
  float value = 150;
  Ref<GUIStyle> track, thumb;
  void onGUI() override {
    const int W2 = App::screenWidth() / 2, H2 = App::screenHeight() / 2;
    if (GUIStyle* t = thumb.get()) t->fixedWidth = 0.06f * W2;
    Rect r{0.69f * W2, static_cast<float>(H2), 0.60732985f * W2, 0.10240964f * H2};
    value = GUI::horizontalSlider(r, value, 10, 600, track.get(), thumb.get());
  }
  static void reflect(Fields<SliderProbe>& f) {
    f.field("value", &SliderProbe::value);
    f.field("track", &SliderProbe::track);
    f.field("thumb", &SliderProbe::thumb);
  }
};
VETLA_REGISTER(SliderProbe);

class UiTest : public EngineTest {
 protected:
  InputService& in() { return *InputService::of(engine.get()); }
  // One frame with a scripted finger in the given phase at a point (pixels from the bottom left).
  void touch(Vec2 p, TouchPhase phase, int finger = 0) {
    in().scriptTouch(finger, p, phase);
    frames(1);
  }
  void tap(Vec2 p) {
    touch(p, TouchPhase::Began);
    touch(p, TouchPhase::Ended);
  }
};

}  // namespace

TEST_F(UiTest, OverlayRectangleFollowsTransformAndInsetInScreenFractions) {
  loadScene(R"({"objects": [
    {"name": "Full", "position": [0.5, 0.5, 0], "components": [{"type": "OverlayImage"}]},
    {"name": "Button", "position": [0.25, 0.75, 1], "scale": [0, 0, 1],
     "components": [{"type": "OverlayImage", "pixelInsetPosition": [-50, -20], "pixelInsetSize": [100, 40]}]},
    {"name": "Holder", "position": [0.1, 0, 0], "children": [
      {"name": "Child", "position": [0.1, 0.5, 0], "scale": [0.2, 0.1, 1], "components": [{"type": "OverlayImage"}]}]}
  ]})");
  EXPECT_EQ(get<OverlayImage>("Full")->screenRect(), Rect(0, 0, 1280, 720));
  EXPECT_EQ(get<OverlayImage>("Button")->screenRect(), Rect(270, 520, 100, 40));
  // A parent's move moves its overlays (the menu buttons move by their local x).
  Rect child = get<OverlayImage>("Holder/Child")->screenRect();
  EXPECT_NEAR(child.x, 0.1f * 1280, 1e-3);
  EXPECT_NEAR(child.y, 0.45f * 720, 1e-3);
  EXPECT_NEAR(child.width, 256, 1e-3);
  // Fractions keep the layout on another screen shape.
  engine->screenWidth = 720;
  engine->screenHeight = 1280;
  EXPECT_EQ(get<OverlayImage>("Button")->screenRect(), Rect(130, 940, 100, 40));
}

TEST_F(UiTest, HitTestNeedsAShownImageAndAPointInside) {
  loadScene(R"({"objects": [
    {"name": "Parent", "children": [
      {"name": "Button", "position": [0.5, 0.5, 0], "scale": [0, 0, 1],
       "components": [{"type": "OverlayImage", "pixelInsetPosition": [-40, -40], "pixelInsetSize": [80, 80]}]}]}
  ]})");
  OverlayImage* b = get<OverlayImage>("Parent/Button");
  struct Case {
    Vec2 p;
    bool hit;
  } cases[] = {{{640, 360}, true},  {{600, 320}, true},  {{680, 400}, true},  // centre and corners
               {{599, 360}, false}, {{640, 401}, false}, {{0, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(b->hitTest(c.p), c.hit) << c.p.x << "," << c.p.y;

  b->setEnabled(false);  // the image alone switched off
  EXPECT_TRUE(b->gameObject().activeInHierarchy());
  EXPECT_FALSE(b->hitTest({640, 360}));
  b->setEnabled(true);
  obj("Parent")->setActive(false);  // hidden through its parent
  EXPECT_FALSE(b->hitTest({640, 360}));
  obj("Parent")->setActive(true);
  EXPECT_TRUE(b->hitTest({640, 360}));
}

TEST_F(UiTest, OverlayAlphaOfHalfIsFullyShown) {
  struct Case {
    float alpha, opacity;
  } cases[] = {{0, 0}, {0.1f, 0.2f}, {0.25f, 0.5f}, {0.5f, 1}, {0.8f, 1}, {-0.2f, 0}};
  OverlayImage img;
  for (const Case& c : cases) {
    img.setAlpha(c.alpha);
    EXPECT_FLOAT_EQ(img.shownOpacity(), c.opacity) << c.alpha;
    EXPECT_FLOAT_EQ(img.shownColor().a, c.opacity) << c.alpha;
  }
  img.color = {0.5f, 0.25f, 1, 0.5f};
  EXPECT_EQ(img.shownColor(), Color(1, 0.5f, 1, 1));  // colour channels follow the same rule
}

TEST_F(UiTest, FillAmountStaysWithinZeroAndOneSoAFullBarEqualsOne) {
  loadScene(R"({"objects": [
    {"name": "Bar", "components": [{"type": "UIImage", "fillAmount": 2.5}]},
    {"name": "Low", "components": [{"type": "UIImage", "fillAmount": -1}]}
  ]})");
  UIImage* bar = get<UIImage>("Bar");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);  // scene data out of range reads clamped
  EXPECT_FLOAT_EQ(get<UIImage>("Low")->fillAmount(), 0);
  bar->setFillAmount(0);
  // The trap-removal bar: 0.5 per second, then "equals 1 exactly" ends the hold.
  int frames = 0;
  while (bar->fillAmount() != 1.0f && frames < 1000) {
    bar->setFillAmount(bar->fillAmount() + 0.5f * (1.0f / 60));
    ++frames;
  }
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_NEAR(frames, 120, 1);
  bar->setFillAmount(bar->fillAmount() - 5);
  EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(UiTest, SliderFollowsAFingerThatBeganOnItAndOnlyThatOne) {
  loadScene(R"({"objects": [
    {"name": "Styles", "components": [{"type": "GUIStyle", "texture": "white"}]},
    {"name": "Thumb", "components": [{"type": "GUIStyle"}]},
    {"name": "Options", "components": [{"type": "SliderProbe", "track": "Styles", "thumb": "Thumb"}]}
  ]})");
  frames(1);
  auto* s = get<SliderProbe>("Options");
  EXPECT_FLOAT_EQ(s->value, 150);
  // GUI rectangle at 1280 x 720: x 441.6, y 360 (from the top), width 388.69, height 36.87;
  // thumb 38.4 wide. Screen y of the track's middle from the bottom: 720 - 378.4 = 341.6.
  const float left = 441.6f, travel = 388.6911f - 38.4f, y = 341.6f;
  auto valueAt = [&](float x) { return 10 + (x - left - 19.2f) / travel * 590; };

  touch({200, y}, TouchPhase::Began);  // begins beside the slider: not a drag
  touch({600, y}, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(s->value, 150);
  touch({600, y}, TouchPhase::Ended);

  touch({600, y}, TouchPhase::Began);
  EXPECT_NEAR(s->value, valueAt(600), 0.05);
  touch({700, y + 200}, TouchPhase::Moved);  // a drag may leave the track's height
  EXPECT_NEAR(s->value, valueAt(700), 0.05);
  touch({5000, y}, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(s->value, 600);  // clamped to the range
  touch({0, y}, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(s->value, 10);
  touch({0, y}, TouchPhase::Ended);
  touch({650, y + 300}, TouchPhase::Began);  // after the end, other touches do not drag it
  touch({700, y}, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(s->value, 10);
  touch({700, y}, TouchPhase::Ended);

  // The GUI pass recorded the track and the thumb in GUI space, thumb at the value.
  const auto& draws = UiService::of(engine.get())->guiDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_NEAR(draws[0].rect.y, 360, 1e-3);
  EXPECT_NEAR(draws[1].rect.x, left, 1e-3);
  EXPECT_NEAR(draws[1].rect.width, 38.4f, 1e-3);
}

namespace {
const char* kDropdown = R"({"objects": [
  {"name": "Listener", "components": [{"type": "probe"}]},
  {"name": "Difficulty", "components": [{"type": "Dropdown", "options": ["Extreme", "Hard", "Normal", "Easy"],
    "value": 2, "center": [0.5, 0.8], "size": [0.3, 0.08], "target": "Listener", "onValueChanged": "bump"}]}
]})";
}

TEST_F(UiTest, DropDownFiresOnlyWhenThePlayerPicksAnotherEntry) {
  loadScene(kDropdown);
  frames(1);
  auto* dd = get<Dropdown>("Difficulty");
  auto* listener = get<probe>("Listener");
  std::vector<int> heard;
  dd->addListener([&](int v) { heard.push_back(v); });

  dd->setValue(0);  // code sets the selection: no event
  frames(1);
  EXPECT_EQ(listener->ticks, 0);

  const Vec2 box = dd->screenRect().center();
  tap(box);
  EXPECT_TRUE(dd->isOpen());
  EXPECT_EQ(listener->ticks, 0);  // opening is not a pick
  tap(dd->entryRect(3).center());
  EXPECT_FALSE(dd->isOpen());
  EXPECT_EQ(dd->value(), 3);
  EXPECT_EQ(listener->ticks, 1);
  EXPECT_EQ(heard, std::vector<int>{3});

  tap(box);
  tap(dd->entryRect(3).center());  // the same entry again: no change, no event
  EXPECT_EQ(listener->ticks, 1);
  tap(box);
  tap({10, 10});  // elsewhere: closes without a pick
  EXPECT_FALSE(dd->isOpen());
  EXPECT_EQ(dd->value(), 3);
  EXPECT_EQ(listener->ticks, 1);

  // A touch that merely begins on an entry does not pick it; the pick is on the end.
  tap(box);
  touch(dd->entryRect(1).center(), TouchPhase::Began);
  EXPECT_EQ(dd->value(), 3);
  touch(dd->entryRect(1).center(), TouchPhase::Ended);
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(listener->ticks, 2);
}

TEST_F(UiTest, HiddenDropDownIgnoresTapsAndEntriesOpenUpwardsAtTheScreenBottom) {
  loadScene(kDropdown);
  auto* dd = get<Dropdown>("Difficulty");
  dd->gameObject().setActive(false);
  tap(dd->screenRect().center());
  EXPECT_FALSE(dd->isOpen());

  dd->gameObject().setActive(true);
  dd->center = {0.5f, 0.1f};
  Rect box = dd->screenRect();
  EXPECT_GT(dd->entryRect(0).y, box.y);  // no room below: the list opens above the box
  EXPECT_NEAR(dd->entryRect(1).y - dd->entryRect(0).y, box.height, 1e-3);
}
