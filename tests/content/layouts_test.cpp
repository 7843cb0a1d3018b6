// The item layout variants of the committed house: hidden at load, each one complete (every item
// the game needs, once), and every item resting where it lies once its variant is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "daycycle/startNewDay.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "support/engine_fixture.h"

using namespace vetla;

namespace {

// The tags of the items a variant must hold once each (the rest have places of their own).
const char* const kRequired[] = {"hammer",    "avbitare",     "hanglockkey", "screwdriver", "melon",
                                 "weaponkey", "armborst",     "arrow",       "shotgunp1",   "shotgunp2",
                                 "shotgunp3", "playhousekey", "kugg1",       "kugg2",       "brunnsvevpickup",
                                 "carkey",    "message",      "tb1",         "tb2",         "tb3",
                                 "vas",       "vas2"};

class Layouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* data = std::getenv("VETLA_DATA_DIR");
    tempDir_ = data && *data ? std::string() : test::makeTempDir();
    EngineOptions o;
    o.contentDir = VETLA_CONTENT_DIR;
    o.dataDir = tempDir_.empty() ? std::string(data) + "/content" : tempDir_;
    o.seeded = true;
    engine_ = std::make_unique<Engine>(o);
    engine_->loadSceneNow("Scene");
    // The content alone: no day opening showing a variant, no patrol knocking things over.
    for (Behaviour* bh : std::vector<Behaviour*>(engine_->world().behaviours())) bh->setEnabled(false);
    GameObject* gc = engine_->world().firstNamed("GameController");
    day_ = gc ? gc->getComponent<startNewDay>() : nullptr;
  }
  static void TearDownTestSuite() {
    engine_.reset();
    if (!tempDir_.empty()) test::removeTree(tempDir_);
  }

  // The groups the opening shows for variant v, through its own references.
  static std::vector<GameObject*> variant(int v) {
    const startNewDay& d = *day_;
    std::vector<const Ref<GameObject>*> refs;
    switch (v) {
      case 1:
        refs = {&d.OP1, &d.OP1_2, &d.OP1_5, &d.OP1_6, &d.OP1_7};
        break;
      case 2:
        refs = {&d.OP2, &d.OP2_3, &d.OP2_4};
        break;
      case 3:
        refs = {&d.OP3, &d.OP3_2, &d.OP3_3, &d.OP3_4, &d.OP3_5};
        break;
      case 4:
        refs = {&d.OP4, &d.OP4_2, &d.OP4_3, &d.OP4_4, &d.OP4_5};
        break;
      default:
        refs = {&d.OP5, &d.OP5_2, &d.OP5_3, &d.OP5_4};
        break;
    }
    std::vector<GameObject*> out;
    for (const Ref<GameObject>* r : refs) out.push_back(r->get());
    return out;
  }
  static std::vector<GameObject*> piecePlaces() {
    return {day_->tavelBitPlace1.get(), day_->tavelBitPlace2.get(), day_->tavelBitPlace3.get()};
  }
  static void show(const std::vector<GameObject*>& groups, bool on) {
    for (GameObject* g : groups) g->setActive(on);
  }
  static size_t shownTagged(const char* tag) { return engine_->world().countTagged(tag); }

  // Shows the groups, lets the physics run two seconds and reports every item that moved or
  // went away (fell through, rolled off, was thrown out of furniture it was inside).
  static void expectRestingWhileShown(const std::vector<GameObject*>& groups, const std::string& what) {
    // Where the layout puts them, read while hidden: an item thrown out of a collider in the
    // very first step counts as moved too.
    struct Item {
      GameObject* o;
      Vec3 start;
    };
    std::vector<Item> items;
    for (GameObject* g : groups)
      for (GameObject* c : g->children()) items.push_back({c, c->transform().position()});
    show(groups, true);
    for (int i = 0; i < 100; ++i) engine_->frame(0.02f);
    for (const Item& it : items) {
      Vec3 p = it.o->transform().position();
      EXPECT_LT(distance(p, it.start), 0.2f)
          << what << ": " << it.o->name() << " moved from " << it.start.x << " " << it.start.y << " "
          << it.start.z << " to " << p.x << " " << p.y << " " << p.z;
    }
    show(groups, false);
  }

  static std::unique_ptr<Engine> engine_;
  static std::string tempDir_;
  static startNewDay* day_;
};
std::unique_ptr<Engine> Layouts::engine_;
std::string Layouts::tempDir_;
startNewDay* Layouts::day_ = nullptr;

}  // namespace

TEST_F(Layouts, NothingOfAnyVariantOrPiecePlaceIsShownAtLoad) {
  ASSERT_NE(day_, nullptr);
  for (int v = 1; v <= 5; ++v)
    for (GameObject* g : variant(v)) {
      ASSERT_NE(g, nullptr) << "variant " << v;
      EXPECT_FALSE(g->activeInHierarchy()) << g->name();
    }
  for (GameObject* p : piecePlaces()) {
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->activeInHierarchy()) << p->name();
  }
  // Nothing with a variant item's tag, nor the fourth piece, lies anywhere else in the house.
  for (const char* tag : kRequired) EXPECT_EQ(shownTagged(tag), 0u) << tag;
  EXPECT_EQ(shownTagged("tb4"), 0u);
}

TEST_F(Layouts, EachVariantHoldsEveryRequiredItemExactlyOnce) {
  ASSERT_NE(day_, nullptr);
  for (int v = 1; v <= 5; ++v) {
    std::vector<GameObject*> groups = variant(v);
    show(groups, true);
    for (const char* tag : kRequired) EXPECT_EQ(shownTagged(tag), 1u) << "variant " << v << ": " << tag;
    // Every group of a variant holds something, and only items (a group shown alone is part of
    // the layout, not an empty placeholder).
    for (GameObject* g : groups) {
      EXPECT_FALSE(g->children().empty()) << g->name();
      for (GameObject* c : g->children()) EXPECT_NE(c->tag(), "Untagged") << g->name() << "/" << c->name();
    }
    show(groups, false);
  }
}

TEST_F(Layouts, EachPiecePlaceHoldsTheFourthPiece) {
  ASSERT_NE(day_, nullptr);
  for (GameObject* p : piecePlaces()) {
    p->setActive(true);
    EXPECT_EQ(shownTagged("tb4"), 1u) << p->name();
    p->setActive(false);
  }
}

TEST_F(Layouts, EveryItemRestsWhereItLiesWhenItsVariantIsShown) {
  ASSERT_NE(day_, nullptr);
  for (int v = 1; v <= 5; ++v) expectRestingWhileShown(variant(v), "variant " + std::to_string(v));
  for (GameObject* p : piecePlaces()) expectRestingWhileShown({p}, p->name());
}

TEST_F(Layouts, NoVariantLocksAnItemBehindItsOwnMeans) {
  // The attic's west half opens with the hammer (the nailed planks) or the cutting pliers (the
  // fan's cable); the playhouse with its padlock's key. Boxes: x, y, z ranges.
  struct Region {
    const char* what;
    float x0, x1, y0, y1, z0, z1;
  };
  const Region atticWest{"the attic's west half", -15, -1.5f, 8.7f, 15, -8, 8};
  const Region playhouse{"the playhouse", -22.5f, -17.5f, -0.1f, 3, 21.5f, 26.5f};
  const struct Case {
    const char* tag;
    Region region;
  } cases[] = {{"hammer", atticWest}, {"avbitare", atticWest}, {"playhousekey", playhouse}};
  ASSERT_NE(day_, nullptr);
  for (int v = 1; v <= 5; ++v)
    for (GameObject* g : variant(v))
      for (GameObject* c : g->children())
        for (const Case& k : cases) {
          if (c->tag() != k.tag) continue;
          Vec3 p = c->transform().position();
          const Region& r = k.region;
          bool in = p.x > r.x0 && p.x < r.x1 && p.y > r.y0 && p.y < r.y1 && p.z > r.z0 && p.z < r.z1;
          EXPECT_FALSE(in) << "variant " << v << " puts the " << k.tag << " in " << r.what;
        }
}

TEST_F(Layouts, TheOpeningsBoardsAndTheCageCameraAreOneObjectEach) {
  // The opening shows and hides the creaking boards by reference: each set is one object, the
  // one with the boards under it. The cage room has one camera, the hammer's target, with the
  // senses' lamp beside it and no second camera of their own.
  ASSERT_NE(day_, nullptr);
  struct Set {
    const char* name;
    const Ref<GameObject>* ref;
  } sets[] = {{"KnarrandeGolv", &day_->KnarrandeGolv}, {"KnarrandeGolvExtreme", &day_->KnarrandeGolvExtreme}};
  for (const Set& s : sets) {
    GameObject* o = s.ref->get();
    ASSERT_NE(o, nullptr) << s.name;
    EXPECT_FALSE(o->children().empty()) << s.name << " is an empty placeholder";
    bool was = o->activeSelf();
    o->setActive(true);
    EXPECT_EQ(engine_->world().countNamed(s.name), 1u) << s.name;
    o->setActive(was);
  }
  EXPECT_EQ(engine_->world().countTagged("camera"), 1u);
  EXPECT_EQ(engine_->world().firstNamed("prisonCamera"), nullptr);
  GameObject* cam = engine_->world().findWithTag("camera");
  GameObject* lamp = engine_->world().firstNamed("Kameralampa");
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(cam->name(), "kamera");
  EXPECT_LT(distance(cam->transform().position(), lamp->transform().position()), 0.6f);
}
