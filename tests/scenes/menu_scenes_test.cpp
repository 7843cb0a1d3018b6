// The menu and ending scenes as committed: they load cleanly, hold what their manifests list in
// the right start state, and the menu's screens fit together (no text shows through an open
// screen, the back key reaches the open screen's own button, the release buttons rest where
// their behaviours put them, the drop-down lists the levels hardest first).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/ui_service.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/render.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"

using namespace vetla;

namespace {

struct Line {
  int number = 0;
  std::string kind, name, detail;
};

std::vector<Line> readManifest(const std::string& file) {
  std::vector<Line> out;
  std::ifstream in(std::string(VETLA_SCENES_TEST_DIR) + "/" + file);
  std::string text;
  int n = 0;
  while (std::getline(in, text)) {
    ++n;
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    Line l;
    l.number = n;
    words >> l.kind;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if ((l.kind == "source" || l.kind == "clip") && rest.size() >= 2) {
      l.detail = rest.back();
      rest.pop_back();
    }
    for (size_t i = 0; i < rest.size(); ++i) l.name += (i ? " " : "") + rest[i];
    out.push_back(l);
  }
  return out;
}

// One engine per scene, loaded from the repository's content, with the log kept.
class SceneLoad {
 public:
  explicit SceneLoad(const std::string& scene) {
    dir_ = test::makeTempDir();
    EngineOptions o;
    o.contentDir = VETLA_CONTENT_DIR;
    o.dataDir = dir_;
    o.seeded = true;
    o.echoLog = false;
    engine = std::make_unique<Engine>(o);
    engine->loadSceneNow(scene);
  }
  ~SceneLoad() {
    engine.reset();
    test::removeTree(dir_);
  }
  GameObject* named(const std::string& name) const { return engine->world().firstNamed(name); }
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const std::string& l : engine->log().lines())
      if (l.rfind("warning: ", 0) == 0) out.push_back(l);
    return out;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }

  std::unique_ptr<Engine> engine;

 private:
  std::string dir_;
};

bool under(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

bool overlaps(Rect a, Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where a label's text lies, from its line count and longest line. The bundled font advances
// 0.44 to 0.50 of the line height a character on mixed text (measured on screenshots); 0.55 is a
// safe bound for "is it clear of that", 0.47 a fair guess for "does it fit".
Rect labelBox(const TextLabel& l, float w, float h, float advance = 0.55f) {
  size_t lines = 1, longest = 0, run = 0;
  for (char c : l.text) {
    if (c == '\n') {
      ++lines;
      run = 0;
      continue;
    }
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++run);
  }
  float px = l.fontSize * h, width = static_cast<float>(longest) * px * advance;
  float x = l.center.x * w;
  if (l.alignment == TextAlignment::Center) x -= width / 2;
  if (l.alignment == TextAlignment::Right) x -= width;
  float height = static_cast<float>(lines) * px;
  return {x, l.center.y * h - height / 2, width, height};
}

void checkManifest(SceneLoad& s, const std::string& file) {
  std::vector<Line> lines = readManifest(file);
  ASSERT_GT(lines.size(), 5u) << "no manifest " << file;
  for (const Line& l : lines) {
    SCOPED_TRACE(file + ":" + std::to_string(l.number) + ": " + l.kind + " " + l.name);
    GameObject* o = s.named(l.name);
    ASSERT_NE(o, nullptr) << "missing";
    if (l.kind == "shown") {
      EXPECT_TRUE(o->activeInHierarchy()) << "should be shown at load";
    } else if (l.kind == "hidden") {
      EXPECT_FALSE(o->activeInHierarchy()) << "should be hidden at load";
    } else if (l.kind == "source") {
      auto* a = o->getComponent<AudioSource>();
      ASSERT_NE(a, nullptr) << "no audio source";
      EXPECT_EQ(a->clip, l.detail);
    } else if (l.kind == "clip") {
      auto* a = o->getComponent<Animation>();
      ASSERT_NE(a, nullptr) << "no animation";
      EXPECT_TRUE(a->hasClip(l.detail)) << "no clip " << l.detail;
    } else if (l.kind == "style") {
      EXPECT_NE(o->getComponent<GUIStyle>(), nullptr) << "no GUI style";
    } else {
      ADD_FAILURE() << "unknown kind";
    }
  }
}

}  // namespace

class EachScene : public ::testing::TestWithParam<const char*> {};

TEST_P(EachScene, LoadsAndRunsWithoutWarnings) {
  SceneLoad s(GetParam());
  s.frames(90);  // a second and a half: clips that start when shown, sounds, the drop-down
  EXPECT_EQ(s.engine->sceneName(), GetParam());
  std::vector<std::string> w = s.warnings();
  EXPECT_TRUE(w.empty()) << w.front();
}

TEST_P(EachScene, EverySoundHasARecipe) {
  SceneLoad s(GetParam());
  int sources = 0;
  for (GameObject* o : s.engine->world().objects())
    for (Component* c : o->components())
      if (auto* a = dynamic_cast<AudioSource*>(c)) {
        ++sources;
        EXPECT_TRUE(std::filesystem::exists(std::string(VETLA_CONTENT_DIR) + "/sounds/" + a->clip + ".sfx"))
            << o->path() << " plays \"" << a->clip << "\"";
      }
  EXPECT_GT(sources, 0);
}

TEST_P(EachScene, EveryTextureIsBuiltInOrHasAPattern) {
  // A missing texture only shows when drawn (white, and a warning), so headless loads miss it.
  SceneLoad s(GetParam());
  auto known = [](const std::string& t) {
    if (t.empty() || t == "white" || t == "black" || t == "checker" || t == "particle") return true;
    std::string base = std::string(VETLA_CONTENT_DIR) + "/textures/" + t;
    return std::filesystem::exists(base + ".tex") || std::filesystem::exists(base + ".png");
  };
  for (GameObject* o : s.engine->world().objects()) {
    std::vector<std::string> used;
    if (auto* m = o->getComponent<MeshRenderer>()) used.push_back(m->texture);
    if (auto* im = o->getComponent<OverlayImage>()) used.push_back(im->texture);
    if (auto* ui = o->getComponent<UIImage>()) used.push_back(ui->texture);
    if (auto* st = o->getComponent<GUIStyle>()) used.push_back(st->texture);
    for (const std::string& t : used) EXPECT_TRUE(known(t)) << o->path() << ": " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EachScene, ::testing::Values("Menu", "EndScene"));

TEST(MenuScene, HoldsEverythingItsManifestLists) {
  SceneLoad s("Menu");
  checkManifest(s, "menu_manifest.txt");
  EXPECT_EQ(Engine::buildIndexOf("Menu"), 0);
}

TEST(EndScene, HoldsEverythingItsManifestLists) {
  SceneLoad s("EndScene");
  checkManifest(s, "endscene_manifest.txt");
}

TEST(MenuScene, TheDropDownListsTheLevelsHardestFirstAndStartsOnNormal) {
  SceneLoad s("Menu");
  GameObject* o = s.named("dropDownOptions");
  ASSERT_NE(o, nullptr);
  auto* d = o->getComponent<Dropdown>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->options, (std::vector<std::string>{"Extreme", "Hard", "Normal", "Easy"}));
  EXPECT_EQ(d->value(), 2);  // an unset difficulty is Normal
  EXPECT_EQ(d->onValueChanged, "diffOptions");
  // Of the four level texts only Normal's is shown, matching the selection.
  for (const char* t : {"diffExtremeText", "diffHardText", "diffNormalText", "diffEasyText"}) {
    GameObject* text = s.named(t);
    ASSERT_NE(text, nullptr) << t;
    EXPECT_EQ(text->activeSelf(), std::string(t) == "diffNormalText") << t;
  }
}

TEST(MenuScene, ReleaseButtonsRestWhereTheirBehavioursPutThem) {
  // These buttons move themselves to local x -0.28 at rest and -0.25 pressed, keeping y and z;
  // the scene must start them at rest under an unscaled parent at x 0.5.
  SceneLoad s("Menu");
  struct Case {
    const char* name;
    float y;
  } cases[] = {
      {"playButton", 0.15f}, {"optionButton", -0.04f}, {"quitButton", 0}, {"moreGamesButton", -0.17f}};
  for (const Case& c : cases) {
    GameObject* o = s.named(c.name);
    ASSERT_NE(o, nullptr) << c.name;
    ASSERT_NE(o->getComponent<OverlayImage>(), nullptr) << c.name;
    Vec3 p = o->transform().localPosition();
    EXPECT_NEAR(p.x, -0.28f, 1e-4f) << c.name;
    EXPECT_NEAR(p.y, c.y, 1e-4f) << c.name;
    EXPECT_NEAR(p.z, 2, 1e-4f) << c.name;
    ASSERT_NE(o->parent(), nullptr);
    EXPECT_NEAR(o->parent()->transform().position().x, 0.5f, 1e-4f) << c.name;
    Vec3 ps = o->parent()->transform().lossyScale();
    EXPECT_NEAR(ps.x, 1, 1e-4f) << c.name;
    EXPECT_NEAR(ps.y, 1, 1e-4f) << c.name;
  }
}

// The menu in each state its behaviours make, as the changes they apply.
struct ScreenState {
  const char* name;
  const char* screen;  // the screen opened (nullptr: the main buttons after the play fade)
  std::vector<std::pair<const char*, bool>> changes;
  const char* backKey;  // the button the back key must tap
};

const ScreenState kStates[] = {
    {"main", nullptr, {{"helpButton", true}, {"quitButton", true}, {"moreGamesButton", true}}, "quitButton"},
    {"options",
     "OptionsMenu",
     {{"helpButton", true},
      {"quitButton", true},
      {"moreGamesButton", true},
      {"OptionsMenu", true},
      {"Menu", false}},
     "closeOptionsButton"},
    {"help",
     "HelpMenu",
     {{"moreGamesButton", true},
      {"HelpMenu", true},
      {"playButton", false},
      {"quitButton", false},
      {"helpButton", false}},
     "helpBackButton"},
    {"difficulty", "difficultyMenu", {{"difficultyMenu", true}, {"Menu", false}}, "backButton"},
    {"consent", "GDPRmenu", {{"GDPRmenu", true}, {"Menu", false}, {"optionMenu", false}}, nullptr},
    {"fog greyed",
     "OptionsMenu",
     {{"OptionsMenu", true},
      {"Menu", false},
      {"originalBock", false},
      {"grayedBock", true},
      {"originalTwoLocksBock", false},
      {"grayedtwoExtraLocks", true}},
     "closeOptionsButton"},
};

void PrintTo(const ScreenState& s, std::ostream* os) { *os << s.name; }

class MenuStates : public ::testing::TestWithParam<ScreenState> {
 protected:
  void SetUp() override {
    s = std::make_unique<SceneLoad>("Menu");
    for (auto& [name, on] : GetParam().changes) {
      GameObject* o = s->named(name);
      ASSERT_NE(o, nullptr) << name;
      o->setActive(on);
    }
    w = static_cast<float>(s->engine->screenWidth);
    h = static_cast<float>(s->engine->screenHeight);
  }
  std::unique_ptr<SceneLoad> s;
  float w = 0, h = 0;
};

TEST_P(MenuStates, NoTextOrPictureShowsThroughTheOpenScreen) {
  const ScreenState& st = GetParam();
  if (!st.screen) return;  // the main buttons: nothing opened over them
  GameObject* screen = s->named(st.screen);
  GameObject* panelObj = s->named(std::string(st.screen) + "Frame");
  ASSERT_TRUE(screen && panelObj);
  auto* panel = panelObj->getComponent<OverlayImage>();
  ASSERT_NE(panel, nullptr);
  Rect area = panel->screenRect();
  float panelZ = panelObj->transform().position().z;
  for (GameObject* o : s->engine->world().objects()) {
    if (!o->activeInHierarchy() || under(o, screen)) continue;
    if (auto* l = o->getComponent<TextLabel>(); l && l->shown()) {
      EXPECT_FALSE(overlaps(labelBox(*l, w, h), area)) << o->path() << " shows through " << st.screen;
    }
    if (auto* im = o->getComponent<OverlayImage>(); im && im->shown() && overlaps(im->screenRect(), area)) {
      EXPECT_LT(o->transform().position().z, panelZ) << o->path() << " draws over " << st.screen;
    }
  }
}

TEST_P(MenuStates, ShownControlsStayOnScreenApartAndOutOfTheBanner) {
  const ScreenState& st = GetParam();
  GameObject* banner = s->named("BannerPlace");
  ASSERT_NE(banner, nullptr);
  Rect bannerRect = banner->getComponent<OverlayImage>()->screenRect();
  // Tap targets: every shown overlay that carries a caption.
  std::vector<GameObject*> targets;
  for (GameObject* o : s->engine->world().objects())
    if (auto* im = o->getComponent<OverlayImage>(); im && im->shown() && o->getComponent<TextLabel>())
      targets.push_back(o);
  ASSERT_GE(targets.size(), 2u);
  for (size_t i = 0; i < targets.size(); ++i) {
    Rect a = targets[i]->getComponent<OverlayImage>()->screenRect();
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= w && a.y + a.height <= h) << targets[i]->path();
    EXPECT_FALSE(overlaps(a, bannerRect)) << targets[i]->path() << " lies under the banner";
    for (size_t j = i + 1; j < targets.size(); ++j) {
      // Rows of a screen may hold a smaller control; only look at ones that are not nested.
      if (under(targets[j], targets[i]) || under(targets[i], targets[j])) continue;
      EXPECT_FALSE(overlaps(a, targets[j]->getComponent<OverlayImage>()->screenRect()))
          << targets[i]->path() << " and " << targets[j]->path() << " in " << st.name;
    }
  }
}

TEST_P(MenuStates, TheBackKeyTapsTheOpenScreensOwnButton) {
  const ScreenState& st = GetParam();
  UiService* ui = UiService::of(s->engine.get());
  ASSERT_NE(ui, nullptr);
  const OverlayImage* first = nullptr;
  for (const OverlayImage* o : ui->overlays)
    if (o->backKey && o->shown()) {
      first = o;
      break;
    }
  if (!st.backKey) {
    EXPECT_EQ(first, nullptr) << "the dialog must be answered, yet " << first->gameObject().path()
                              << " takes the key";
    return;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), st.backKey);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuStates, ::testing::ValuesIn(kStates), [](const auto& state) {
  std::string n = state.param.name;
  std::replace(n.begin(), n.end(), ' ', '_');
  return n;
});

TEST(MenuScene, TheSensitivitySliderHasItsPlaceToItself) {
  // The slider's behaviour draws at x 0.69 W/2, y H/2 from the top, 0.6073 W/2 by 0.1024 H/2.
  SceneLoad s("Menu");
  s.named("OptionsMenu")->setActive(true);
  s.named("Menu")->setActive(false);
  const float w = static_cast<float>(s.engine->screenWidth), h = static_cast<float>(s.engine->screenHeight);
  const float w2 = std::floor(w / 2), h2 = std::floor(h / 2);
  Rect slider{0.69f * w2, h - h2 - 0.10240964f * h2, 0.60732985f * w2, 0.10240964f * h2};
  GameObject* options = s.named("OptionsMenu");
  GameObject* panel = s.named("OptionsMenuPanel");
  ASSERT_NE(panel, nullptr);
  Rect area = panel->getComponent<OverlayImage>()->screenRect();
  EXPECT_TRUE(area.contains({slider.x, slider.y}) &&
              area.contains({slider.x + slider.width, slider.y + slider.height}))
      << "the slider must sit on the options panel";
  for (GameObject* o : s.engine->world().objects()) {
    if (!o->activeInHierarchy() || !under(o, options)) continue;
    if (auto* im = o->getComponent<OverlayImage>(); im && o->getComponent<TextLabel>()) {
      EXPECT_FALSE(overlaps(im->screenRect(), slider)) << o->path();
    }
    if (auto* l = o->getComponent<TextLabel>()) {
      EXPECT_FALSE(overlaps(labelBox(*l, w, h), slider)) << o->path();
    }
  }
}

TEST(MenuScene, TheTwoHelpPagesFitSideBySideEvenInA4By3Window) {
  SceneLoad s("Menu");
  s.engine->screenWidth = 960;  // the narrowest window the layout is made for
  s.engine->screenHeight = 720;
  const float w = 960, h = 720;
  auto label = [&](const char* name) {
    return labelBox(*s.named(name)->getComponent<TextLabel>(), w, h, 0.47f);
  };
  auto image = [&](const char* name) { return s.named(name)->getComponent<OverlayImage>()->screenRect(); };
  Rect left = label("helpPageControls"), right = label("helpPageSurvival");
  Rect divider = image("helpPageDivider"), panel = image("HelpMenuPanel"), back = image("helpBackButton");
  EXPECT_LT(left.x + left.width, divider.x) << "the controls page runs into the other page";
  EXPECT_GT(right.x, divider.x + divider.width);
  EXPECT_LT(right.x + right.width, panel.x + panel.width) << "the second page runs off the panel";
  EXPECT_GT(left.x, panel.x);
  for (Rect page : {left, right}) {
    EXPECT_GT(page.y, back.y + back.height) << "a page runs into the back button";
    EXPECT_LT(page.y + page.height, label("HelpMenuTitle").y);
  }
}

TEST(EndScene, StartsAsThePlainEndingBehindTheBlackScreen) {
  SceneLoad s("EndScene");
  auto shownCameras = [&] {
    std::vector<std::string> out;
    for (GameObject* o : s.engine->world().objects())
      if (auto* c = o->getComponent<Camera>(); c && c->shown()) out.push_back(o->name());
    return out;
  };
  EXPECT_EQ(shownCameras(), std::vector<std::string>{"cam1"});
  auto* black = s.named("blackScreen")->getComponent<OverlayImage>();
  ASSERT_NE(black, nullptr);
  EXPECT_FLOAT_EQ(black->alpha(), 0.5f);  // fully shown: the ending fades it out
  Rect r = black->screenRect();
  EXPECT_TRUE(r.x <= 0 && r.y <= 0 && r.width >= s.engine->screenWidth && r.height >= s.engine->screenHeight);
  // The fog closes in from a positive distance.
  EXPECT_TRUE(Rendering::fog());
  EXPECT_GT(Rendering::fogEndDistance(), 0);
  // The teddy ending swaps the poses and cameras; the ghost fades through a transparent shader.
  s.named("vetla1")->setActive(false);
  s.named("cam1")->setActive(false);
  s.named("vetla2")->setActive(true);
  s.named("cam2")->setActive(true);
  EXPECT_EQ(shownCameras(), std::vector<std::string>{"cam2"});
  GameObject* ghost = s.named("lumiraTexture");
  ASSERT_TRUE(ghost && ghost->activeInHierarchy());
  auto* rend = ghost->getComponent<MeshRenderer>();
  ASSERT_NE(rend, nullptr);
  EXPECT_EQ(rend->shader, "Legacy Shaders/Transparent/VertexLit");
  EXPECT_GT(rend->color.a, 0.3f);
  // The plain ending's sound starts when its object is shown.
  auto* sound = s.named("soundEffects")->getComponent<AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->playWhenShown);
  // Her walk out of the door starts the end music through an event.
  auto* anim = s.named("vetla1Anim")->getComponent<Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_NE(std::find(anim->events.begin(), anim->events.end(), "VetlaMoveCamera 0.5 play"),
            anim->events.end());
}

// The menu's music follows the stored switch from its first frame, and the click source is the
// one the buttons sound through.
TEST(MenuScene, MusicStartsOnlyWhenTheStoredSwitchIsOn) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    std::string dir = test::makeTempDir();
    {
      EngineOptions o;
      o.contentDir = VETLA_CONTENT_DIR;
      o.dataDir = dir;
      o.seeded = true;
      o.echoLog = false;
      Engine engine(o);
      Settings::setInt(keys::musikOnOff, stored);
      engine.loadSceneNow("Menu");
      for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60.0f);
      auto* music = engine.world().firstNamed("MenuMusic")->getComponent<AudioSource>();
      ASSERT_NE(music, nullptr);
      EXPECT_EQ(music->isPlaying(), stored == 0);
      auto* screen = engine.world().firstNamed("ScreenSound")->getComponent<AudioSource>();
      EXPECT_TRUE(screen->isPlaying());
    }
    test::removeTree(dir);
  }
}
