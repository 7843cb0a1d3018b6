// The workshop and the cage on small scenes: the sliding tiles as a table of layouts and taps
// (moves only into the free neighbour, the order of the directions, a tile boxed in, a move
// back, the frame's edge, the solved test), the pressure plate with the player, an item and
// nothing, and the cage door's states in order (the camera's close, locked, her opening once,
// the bolts, the fall).
#include <string>
#include <vector>

#include "enemies/EnemyAIVetla.h"
#include "enemies/prison_camera.h"
#include "interaction/doorSlide.h"
#include "interaction/haveObjects.h"
#include "mechanisms/plattaflyttas.h"
#include "mechanisms/prisonDoorOpenClose.h"
#include "mechanisms/tryckplatta.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// Shared base for the tile, plate and cage tests. The tests call taps and trigger callbacks by
// hand and then run frames, so each checks the reaction to one known event.
class WorkshopTest : public EngineTest {
 protected:
  // The four names are those the scenes below refer to: hum and click in the plate scene, open and
  // shut in the cage scene. A scene given another clip name needs its file written here too.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* clip : {"hum", "click", "open", "shut"})
      test::writeFile(dir + "/content/sounds/" + clip + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 300\n  gain 0.3\n");
  }
  // Counts 60 frames to the second; the added half rounds to the nearest frame instead of cutting
  // off, so 2.05 s gives 123 frames and 0.75 s gives 45.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Dereferences the lookup at once, so the path must name an object that carries a collider.
  Collider& body(const char* path) { return *get<Collider>(path); }
};

// A layout row by row from the frame's -z, -x corner: the tile numbers, 0 the gap.
using Layout = std::vector<int>;

// Cells run 0 to 8, three to a row, 0.5 apart and centred on the frame's origin. Cell 5 is column
// 2, row 1, so it lies at (0.5, 0, 0); cell 4 is the origin itself.
Vec3 cellAt(int cell) { return {(cell % 3) * 0.5f - 0.5f, 0, (cell / 3) * 0.5f - 0.5f}; }

// Tiles 1..8 laid out in a frame, each with its box, its body and its four probes, with the
// flags a designer sets for that layout (free where the gap is next to it), and the tap reader
// that knows the solved picture 1 2 3 / 4 5 6 / 7 8 _.
std::string tiles(const Layout& layout) {
  // The layout must hold nine entries. Cell 0 counts as the gap if no entry is 0.
  int gap = 0;
  for (int c = 0; c < 9; ++c)
    if (layout[c] == 0) gap = c;
  auto b = [](bool v) { return v ? "true" : "false"; };
  std::string s = R"({"objects": [{"name": "Frame", "children": [)";
  std::string list, solved;
  for (int c = 0; c < 9; ++c) {
    int n = layout[c];
    if (!n) continue;
    // The tiles are children of the frame, so this is a local position. A box 0.46 wide on a 0.5
    // pitch leaves 0.04 between neighbours. Each probe sits one pitch away and covers 0.38 to
    // 0.62, which is inside the neighbouring tile's 0.27 to 0.73 and clear of its own tile's edge
    // at 0.23.
    Vec3 p = cellAt(c);
    int col = c % 3, row = c / 3;
    // The column test keeps the row ends apart: cell 3 minus 1 is cell 2, which is the end of the
    // row above and no neighbour. With the gap at 4, the tile in cell 5 gets only left and the
    // tile in cell 7 only up.
    bool up = row > 0 && gap == c - 3, left = col > 0 && gap == c - 1;
    bool down = row < 2 && gap == c + 3, right = col < 2 && gap == c + 1;
    std::string name = "T" + std::to_string(n);
    s += R"({"name": ")" + name + R"(", "tag": "platta", "position": [)" + std::to_string(p.x) + ", 0, " +
         std::to_string(p.z) + R"(], "components": [{"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider", "size": [0.46, 0.04, 0.46]},
      {"type": "plattaflyttas", "Upp": )" +
         b(up) + R"(, "H": )" + b(left) + R"(, "Ner": )" + b(down) + R"(, "V": )" + b(right) + R"(}],
      "children": [
        {"name": "U", "position": [0, 0, -0.5], "components": [{"type": "BoxCollider", "isTrigger": true,
          "size": [0.24, 0.02, 0.24]}, {"type": "TriggerU", "plattaU": "Frame/)" +
         name + R"("}]},
        {"name": "H", "position": [-0.5, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true,
          "size": [0.24, 0.02, 0.24]}, {"type": "TriggerH", "plattaH": "Frame/)" +
         name + R"("}]},
        {"name": "N", "position": [0, 0, 0.5], "components": [{"type": "BoxCollider", "isTrigger": true,
          "size": [0.24, 0.02, 0.24]}, {"type": "TriggerN", "plattaN": "Frame/)" +
         name + R"("}]},
        {"name": "V", "position": [0.5, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true,
          "size": [0.24, 0.02, 0.24]}, {"type": "TriggerV", "plattaV": "Frame/)" +
         name + R"("}]}]},)";
  }
  // Goes by tile number and not by the layout, so both lists share one order: entry n - 1 holds
  // tile n and its home, cell n - 1. Tile 4 is paired with cell 3 at (-0.5, 0, 0).
  for (int n = 1; n <= 8; ++n) {
    Vec3 p = cellAt(n - 1);
    list += std::string(n > 1 ? ", " : "") + "\"Frame/T" + std::to_string(n) + "\"";
    solved +=
        std::string(n > 1 ? ", " : "") + "[" + std::to_string(p.x) + ", 0, " + std::to_string(p.z) + "]";
  }
  // Drops the comma after the last tile, which would break the JSON. It relies on at least one
  // tile having been written.
  s.pop_back();
  s += R"(]}, {"name": "Reader", "components": [{"type": "movePlatta", "tiles": [)" + list +
       R"(], "solvedPositions": [)" + solved + "]}]}]}";
  return s;
}

// Taps are tile numbers, not cells, and are made in order. End is the full layout expected after
// the last tap, and solved is the reader's answer for that layout.
struct TileCase {
  const char* what;
  Layout start;
  std::vector<int> taps;
  Layout end;
  bool solved;
};

TEST_F(WorkshopTest, TilesMoveOnlyIntoTheFreeNeighbour) {
  // The gap is in the middle and tiles 5 and 6 are out of place. Tapping 5 moves it left from cell
  // 5 to 4, then 6 moves up from cell 8 to 5, which gives the whole picture.
  const Layout houseStart = {1, 2, 3, 4, 0, 5, 7, 8, 6};
  const Layout whole = {1, 2, 3, 4, 5, 6, 7, 8, 0};
  // In the last case the gap goes from cell 0 to 1, 4, 5 and 2 as tiles 1, 4, 5 and 2 step into
  // it. In the one before, tile 6 goes down to cell 8, back up and down again, so three taps leave
  // it one step from home.
  const TileCase cases[] = {
      {"boxed in: a corner tile far from the gap", houseStart, {1}, houseStart, false},
      {"an edge tile beside another tile", houseStart, {3}, houseStart, false},
      {"the house's two moves", houseStart, {5, 6}, whole, true},
      {"a move and straight back", houseStart, {5, 5}, houseStart, false},
      {"from the middle to the frame's edge and back", whole, {8, 8}, whole, true},
      {"out to the corner, not past the frame", whole, {6, 6, 6}, {1, 2, 3, 4, 5, 0, 7, 8, 6}, false},
      {"the gap walked round", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 4, 5, 2}, {1, 4, 0, 3, 5, 2, 6, 7, 8}, false},
  };
  for (const TileCase& c : cases) {
    loadScene(tiles(c.start));
    frames(2);
    for (int t : c.taps) {
      // The scene's flags hold only for the starting layout. A second tap on the same tile depends
      // on the probes having refreshed them, hence the frames run after each tap.
      get<plattaflyttas>("Frame/T" + std::to_string(t))->MovePlatta();
      frames(4);  // two physics steps: the probes have heard the move
    }
    // Checks all eight tiles and not just the tapped ones, so a neighbour that moved by mistake
    // shows up as well.
    for (int cell = 0; cell < 9; ++cell) {
      int n = c.end[cell];
      if (!n) continue;
      Vec3 p = obj("Frame/T" + std::to_string(n))->transform().localPosition();
      Vec3 want = cellAt(cell);
      EXPECT_NEAR(p.x, want.x, 1e-4f) << c.what << ": tile " << n;
      EXPECT_NEAR(p.z, want.z, 1e-4f) << c.what << ": tile " << n;
    }
    EXPECT_EQ(get<movePlatta>("Reader")->isSolved(), c.solved) << c.what;
  }
}

// More than one free side cannot arise on a board with one gap, so the flags are set by hand on a
// lone tile without probes. The order is up, left, down, right, and the first free side wins.
TEST_F(WorkshopTest, ATileWithSeveralFreeSidesTakesThemInOrder) {
  struct Case {
    bool up, left, down, right;
    Vec3 move;
  };
  const Case cases[] = {
      {true, true, true, true, {0, 0, -0.5f}},  {false, true, true, true, {-0.5f, 0, 0}},
      {false, false, true, true, {0, 0, 0.5f}}, {false, false, false, true, {0.5f, 0, 0}},
      {false, false, false, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    loadScene(R"({"objects": [{"name": "T", "components": [{"type": "plattaflyttas"}]}]})");
    auto* t = get<plattaflyttas>("T");
    // No frame runs between setting the flags and the tap, so the tile reads exactly these values.
    t->Upp = c.up, t->H = c.left, t->Ner = c.down, t->V = c.right;
    // The return value tells whether the tile moved: true if at least one side was free, false for
    // the last case, where it stays put.
    EXPECT_EQ(t->MovePlatta(), c.up || c.left || c.down || c.right);
    Vec3 p = obj("T")->transform().localPosition();
    EXPECT_NEAR(p.x, c.move.x, 1e-5f);
    EXPECT_NEAR(p.z, c.move.z, 1e-5f);
  }
}

TEST_F(WorkshopTest, TheSolvedTestWantsEveryTileHome) {
  loadScene(tiles({1, 2, 3, 4, 5, 6, 7, 8, 0}));
  auto* reader = get<movePlatta>("Reader");
  EXPECT_TRUE(reader->isSolved());
  // Tile 4 belongs at (-0.5, 0, 0). Being 0.02 off counts as out of place while 0.005 off still
  // counts as home, so the reader's tolerance must stay between the two.
  obj("Frame/T4")->transform().setLocalPosition({-0.5f, 0, 0.02f});
  EXPECT_FALSE(reader->isSolved());
  obj("Frame/T4")->transform().setLocalPosition({-0.5f, 0, 0.005f});
  EXPECT_TRUE(reader->isSolved());
  // Leaves seven positions for eight tiles, though every tile is still in place.
  reader->solvedPositions.pop_back();
  EXPECT_FALSE(reader->isSolved());  // the lists disagree: never solved
}

// ---- the pressure plate ----

const char* kPlate = R"({"objects": [
  {"name": "Door", "position": [20.6, 1, 0], "components": [{"type": "AudioSource", "clip": "hum"}, {"type": "doorSlide"}]},
  {"name": "Pictures", "components": [{"type": "haveObjects"}]},
  {"name": "Plate", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "tryckplatta",
    "slideDoor": "Door", "standOnPlatta": "Pictures", "tryckplattaLjud": "click", "soundHolder": "Door"}]},
  {"name": "PlayerBody", "tag": "Player", "position": [30, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Hammer", "tag": "hammer", "position": [32, 0, 0], "components": [{"type": "BoxCollider"}]}]})";

// The plate's callbacks are called directly. The player and the hammer stand 30 and 32 units away
// from it, so physics adds no contacts of its own.
TEST_F(WorkshopTest, ThePlateHoldsTheDoorOpenWhileThePlayerStandsOnIt) {
  loadScene(kPlate);
  frames(1);
  auto* plate = get<tryckplatta>("Plate");
  auto* door = get<doorSlide>("Door");
  auto* pictures = get<haveObjects>("Pictures");
  // Nothing on it, and an item on it: the door stays at rest.
  seconds(0.5f);
  // The hammer's collider is a valid one but lacks the Player tag, so the plate must ignore it.
  plate->onTriggerEnter(body("Hammer"));
  seconds(0.5f);
  EXPECT_FALSE(door->plattaTryck);
  EXPECT_FALSE(get<AudioSource>("Door")->isPlaying());
  // The player steps on: the door slides and hums.
  plate->onTriggerEnter(body("PlayerBody"));
  EXPECT_TRUE(door->plattaTryck);
  EXPECT_TRUE(pictures->playerStandOnPlatta);
  EXPECT_TRUE(get<AudioSource>("Door")->isPlaying());
  // Long enough for the door to reach the end of its slide, where it sets maxH; the way back ends
  // with maxV.
  seconds(1.6f);
  EXPECT_TRUE(door->maxH);
  // The item taken off changes nothing; the player stepping off lets it close.
  plate->onTriggerExit(body("Hammer"));
  // The player is still on the plate here, so an item's exit must not release the door.
  EXPECT_TRUE(door->plattaTryck);
  plate->onTriggerExit(body("PlayerBody"));
  EXPECT_FALSE(door->plattaTryck);
  EXPECT_FALSE(pictures->playerStandOnPlatta);
  seconds(1.6f);
  EXPECT_TRUE(door->maxV);
}

TEST_F(WorkshopTest, TheIronWeightHoldsThePlateForGood) {
  loadScene(kPlate);
  frames(1);
  auto* plate = get<tryckplatta>("Plate");
  auto* door = get<doorSlide>("Door");
  // Set by hand in place of putting the weight down. The plate picks it up during a frame, so one
  // has to run before the door is checked.
  plate->ironKlumpOnPlace = true;
  frames(1);
  EXPECT_TRUE(door->plattaTryck);
  plate->onTriggerEnter(body("PlayerBody"));
  // Without the weight this exit would release the door, as the test above shows.
  plate->onTriggerExit(body("PlayerBody"));
  frames(1);
  EXPECT_TRUE(door->plattaTryck);
  EXPECT_FALSE(get<haveObjects>("Pictures")->playerStandOnPlatta);  // the player is ignored
}

// ---- the cage door ----

const char* kCage = R"({"objects": [
  {"name": "Vetla", "tag": "vetla", "components": [{"type": "BoxCollider"}, {"type": "EnemyAIVetla"}]},
  {"name": "Kameralampa", "components": [{"type": "camLampBlink"}]},
  {"name": "Sprint1", "components": [{"type": "BoxCollider"}]},
  {"name": "Sprint2", "components": [{"type": "BoxCollider"}]},
  {"name": "Sparkle1", "active": false}, {"name": "Sparkle2", "active": false},
  {"name": "Bars", "components": [{"type": "BoxCollider", "enabled": false}]},
  {"name": "Posts"}, {"name": "CellVolume", "active": false}, {"name": "CamSee"},
  {"name": "PlayerBody", "tag": "Player", "position": [30, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Door", "components": [{"type": "BoxCollider"},
    {"type": "Animation", "clips": ["prisondoorOpen length 1", "prisondoorClose length 1", "prisondoorLocked length 1"]},
    {"type": "AudioSource"},
    {"type": "prisonDoorOpenClose", "doorOpen": "open", "doorClose": "shut", "sprint1": "Sprint1",
     "sprint2": "Sprint2", "sparcle1": "Sparkle1", "sparcle2": "Sparkle2", "galler": "Bars",
     "gallerColliders": "Posts", "doorTrigger": "CellVolume", "camSeeTrigger": "CamSee",
     "camSound": "Kameralampa", "vetla": "Vetla"}],
    "children": [{"name": "DoorVolume", "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "prisonDoorTrigger"}]}]}]})";

// Builds on the workshop fixture for its sounds, its clock and its collider lookup. The tests
// drive the door through its clips and public flags.
class CageTest : public WorkshopTest {
 protected:
  prisonDoorOpenClose* door() { return get<prisonDoorOpenClose>("Door"); }
  EnemyAIVetla* her() { return get<EnemyAIVetla>("Vetla"); }
  void play(const char* clip) { get<Animation>("Door")->play(clip); }
  // The camera's close and the second it takes.
  void slam() {
    // The door learns of the close from the playing clip together with this flag, and it reacts in
    // the frame that follows. The clip lasts 1 s, so tests wait 1.1 s before they expect a locked
    // door.
    play("prisondoorClose");
    door()->doorLocked = true;
    frames(1);
  }
};

TEST_F(CageTest, TheCamerasCloseLocksTheDoorAndArmsTheBolts) {
  loadScene(kCage);
  // Her own behaviour is switched off so that she cannot move or change the flags the test sets;
  // the component can still be read.
  her()->setEnabled(false);
  frames(1);
  EXPECT_TRUE(door()->DoorOpen);
  slam();
  EXPECT_FALSE(door()->DoorOpen);
  EXPECT_TRUE(door()->DoorMoving);
  EXPECT_EQ(obj("Door")->tag(), "Untagged");
  seconds(0.5f);
  EXPECT_TRUE(door()->DoorMoving);  // still swinging
  EXPECT_EQ(obj("Sprint1")->tag(), "Untagged");
  // Together with the half second before, this passes the end of the 1 s clip. Only then do the
  // door and bolts get their tags and the cell volume wake.
  seconds(0.6f);
  EXPECT_EQ(obj("Door")->tag(), "prisondoorlocked");
  EXPECT_TRUE(obj("CellVolume")->activeSelf());
  EXPECT_EQ(obj("Sprint1")->tag(), "sprint1");
  EXPECT_EQ(obj("Sprint2")->tag(), "sprint2");
  // The flag set for the close is cleared once the door has shut. It comes back only when the
  // locked clip plays, so it does not tell by itself whether the door is shut.
  EXPECT_FALSE(door()->doorLocked);
  EXPECT_FALSE(door()->DoorMoving);
  // Tried: the rattle marks it locked.
  play("prisondoorLocked");
  frames(1);
  EXPECT_TRUE(door()->doorLocked);
  // Half a minute on, still locked: the bolts glint (only one is left).
  destroy(obj("Sprint2"));
  // From the close on, 1 + 30 + 36 + 1 + 1758 = 1826 frames have run, or 30.43 s, of which the
  // clip took the first second. The next 45 frames bring it to 31.18 s, so the half minute after
  // the clip ends between the two checks.
  seconds(29.3f);  // 30.4 s since the lock
  EXPECT_FALSE(obj("Sparkle1")->activeSelf());
  seconds(0.75f);
  EXPECT_TRUE(obj("Sparkle1")->activeSelf());
  // The second bolt was destroyed before the glint was due, so its sparkle must stay off while the
  // first still lights.
  EXPECT_FALSE(obj("Sparkle2")->activeSelf());
}

TEST_F(CageTest, SheOpensItOnceWhenSheIsAfterHim) {
  // Any one of the three flags is enough for her to open the door; with none set, her touching the
  // volume does nothing.
  struct Case {
    bool see, follow, hear, opens;
  };
  const Case cases[] = {{true, false, false, true},
                        {false, true, false, true},
                        {false, false, true, true},
                        {false, false, false, false}};
  for (const Case& c : cases) {
    // A fresh scene for each case, because her single opening is used up within a scene.
    loadScene(kCage);
    her()->setEnabled(false);
    frames(1);
    slam();
    seconds(1.1f);
    // Set by hand so that the opening can be seen to clear it.
    her()->playerInPrison = true;
    her()->seePlayer = c.see, her()->vetlaIsFollow = c.follow, her()->vetlaHearObject = c.hear;
    get<prisonDoorTrigger>("Door/DoorVolume")->onTriggerEnter(body("PlayerBody"));  // not her
    get<prisonDoorTrigger>("Door/DoorVolume")->onTriggerEnter(body("Vetla"));
    frames(1);
    EXPECT_EQ(door()->DoorOpen, c.opens);
    EXPECT_EQ(door()->doorOpenAgain, c.opens);
    // Opening undoes the lock: the cell volume and the camera's trigger go off and the prisoner
    // flag falls. In the last case all three stay as they were.
    EXPECT_EQ(obj("CellVolume")->activeSelf(), !c.opens);
    EXPECT_EQ(obj("CamSee")->activeSelf(), !c.opens);
    EXPECT_EQ(her()->playerInPrison, !c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(obj("Door")->tag(), "Untagged");
    seconds(1.1f);
    EXPECT_EQ(obj("Sprint1")->tag(), "Untagged");  // open: the bolts are not to be tapped
    // Shut again by the camera, she never opens it a second time.
    slam();
    seconds(1.1f);
    // doorOpenAgain is still set from the first opening, and that is what holds her back now.
    get<prisonDoorTrigger>("Door/DoorVolume")->onTriggerEnter(body("Vetla"));
    frames(1);
    EXPECT_FALSE(door()->DoorOpen);
  }
}

TEST_F(CageTest, BothBoltsOutTheDoorFallsAndGoes) {
  loadScene(kCage);
  her()->setEnabled(false);
  frames(1);
  slam();
  seconds(1.1f);
  her()->playerInPrison = true;
  // The bolts are taken out by flag, one at a time, to show that the door needs both gone.
  door()->sprint1Bort = true;
  frames(2);
  EXPECT_FALSE(door()->doorFree);  // one bolt holds it
  door()->sprint2Bort = true;
  frames(1);
  EXPECT_TRUE(door()->doorFree);
  // The fall has two stages. At once the bars' collider comes on and the posts and camera trigger
  // go off; the door gets its rigid body only about two seconds later.
  EXPECT_TRUE(get<BoxCollider>("Bars")->enabled);
  EXPECT_FALSE(obj("Posts")->activeSelf());
  EXPECT_FALSE(obj("CamSee")->activeSelf());
  EXPECT_FALSE(get<Rigidbody>("Door"));
  seconds(2.05f);
  // An assert, since the next line goes through the pointer.
  ASSERT_TRUE(get<Rigidbody>("Door"));
  EXPECT_FALSE(get<Rigidbody>("Door")->isKinematic);
  EXPECT_FALSE(obj("CellVolume")->activeSelf());
  EXPECT_FALSE(her()->playerInPrison);
  EXPECT_EQ(obj("Door")->tag(), "Untagged");
  EXPECT_TRUE(get<camLampBlink>("Kameralampa")->soundOff);
  // She comes now: the door no longer reacts to her.
  her()->seePlayer = true;
  get<prisonDoorTrigger>("Door/DoorVolume")->onTriggerEnter(body("Vetla"));
  EXPECT_FALSE(door()->doorOpenAgain);
  // Counted from the frame that freed the door, 1 + 123 + 894 = 1018 frames make 16.97 s and the
  // door is still there. Twelve more make 17.17 s and it is gone, which fits 2 s to the fall plus
  // 15 s lying.
  seconds(14.9f);
  EXPECT_TRUE(obj("Door"));
  seconds(0.2f);
  EXPECT_FALSE(find("Door"));
}

TEST_F(CageTest, TheSwingingDoorPassesThroughThePlayerOnly) {
  loadScene(kCage);
  her()->setEnabled(false);
  frames(1);
  slam();
  auto& own = body("Door");
  // Entered while the close clip is still running. The pair is ignored so that the moving door
  // does not push the player; other bodies, such as the bolt, keep colliding.
  get<prisonDoorTrigger>("Door/DoorVolume")->onTriggerEnter(body("PlayerBody"));
  EXPECT_TRUE(Physics::isIgnoringCollision(own, body("PlayerBody")));
  get<prisonDoorTrigger>("Door/DoorVolume")->onTriggerEnter(body("Sprint1"));
  EXPECT_FALSE(Physics::isIgnoringCollision(own, body("Sprint1")));
  seconds(1.1f);
  // The clip is over by now, so entering again must leave the door solid to the player. Otherwise
  // he could walk through a shut door.
  get<prisonDoorTrigger>("Door/DoorVolume")->onTriggerEnter(body("PlayerBody"));
  EXPECT_FALSE(Physics::isIgnoringCollision(own, body("PlayerBody")));
}

}  // namespace
