// The item puzzles on small scenes: the screw plates (screws go 0.8 s after their tap, the plate
// 1 s after the last, once), the plank place (with the plank, without it, the once-only hint),
// the plank's hit spot, the well (the look ray's table, the fixed angle a frame, the rope by
// frame time, the button, the creak, the end stop), the shotgun table in every order and the
// picture frame one piece a frame.
#include <string>

#include "daycycle/startNewDay.h"
#include "engine/audio/audio_service.h"
#include "engine/input/input_service.h"
#include "interaction/pickUp.h"
#include "mechanisms/DeliverShotgunParts.h"
#include "mechanisms/placePlanka.h"
#include "mechanisms/playerVevar.h"
#include "mechanisms/skruvplatta.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// The tests write the mechanisms' public flags and call their trigger methods directly, then run
// frames and look at the scene. A delay is therefore counted from the call itself, not from the
// moment some body happens to arrive.
class PuzzleTest : public EngineTest {
 protected:
  // The base set-up comes first because `dir` belongs to the base fixture. The clips have to be on
  // disk before a test loads a scene that names them: creak in the well, thud and click at the
  // table.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* clip : {"thud", "creak", "click"})
      test::writeFile(dir + "/content/sounds/" + clip + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 300\n  gain 0.3\n");
  }
  // The service also fills in a second answer; it lands in `actual` and is dropped, as the tests
  // need just the yes or no.
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // Counts in frames of 1/60 s. The added half rounds to the nearest frame, so a float product
  // that ends just under a whole number does not lose one: 0.7 s gives 42 frames and 0.15 s gives
  // 9.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // The trigger methods take a collider by reference. The path must name an object of the loaded
  // scene that has one, because the pointer is dereferenced here.
  Collider& body(const char* path) { return *get<Collider>(path); }
  // Looked up again on each call, so it stays right after a test loads another scene. It needs an
  // object called Hand, which plankRoom() and table() provide.
  pickUp* hand() { return get<pickUp>("Hand"); }
};

// The visitors handed to the trigger methods: the player, a stone that should be ignored and the
// rope's stop. They stand at x 20 to 30, well away from the mechanisms near the origin, so contact
// comes from the tests' calls. The fragment has no comma at its end and must be the last entry of
// an object list.
const char* kBodies = R"(
  {"name": "PlayerBody", "tag": "Player", "position": [20, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Stone", "position": [28, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Stop", "tag": "stoprope", "position": [30, 0, 0], "components": [{"type": "BoxCollider"}]})";

// ---- screw plates ----

std::string plates() {
  // Each entry ends in a comma because In1 always follows it in the list.
  std::string screws;
  for (int i = 1; i <= 4; ++i)
    screws += R"({"name": "Out)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
              R"(, 0, 0], "components": [{"type": "BoxCollider"}]},)";
  // Both plates share one scene, the inside one with two screws and the outside one with four, so
  // a test can release one and see that the other still hangs. They start kinematic, which keeps
  // gravity from moving them until they are released.
  return R"({"objects": [)" + screws + R"(
    {"name": "In1", "components": [{"type": "BoxCollider"}]},
    {"name": "In2", "components": [{"type": "BoxCollider"}]},
    {"name": "Inside", "position": [0, 5, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider"}, {"type": "skruvplatta", "Screw1": "In1", "Screw2": "In2"}]},
    {"name": "Outside", "position": [5, 5, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider"}, {"type": "skruvplattaOutside", "Screw1": "Out1", "Screw2": "Out2",
      "Screw3": "Out3", "Screw4": "Out4"}]}]})";
}

// Starts the removal of one screw by hand and looks on both sides of the 0.8 s delay: after 42
// frames (0.7 s) the screw is still there, after 54 (0.9 s) it is gone.
TEST_F(PuzzleTest, AScrewGoesWhenItsClipHasPlayed) {
  loadScene(plates());
  frames(1);
  auto* in = get<skruvplatta>("Inside");
  // The flag and the sequence are separate steps: the flag is what the plate counts, the sequence
  // is what removes the screw object. Both are needed to act out a tap.
  in->skruv1 = true;
  in->startSequence(in->Screw1Bort());
  seconds(0.7f);
  EXPECT_TRUE(find("In1"));
  seconds(0.2f);
  EXPECT_FALSE(find("In1"));
  EXPECT_TRUE(find("In2"));
  // One screw out of two: the plate stays.
  seconds(2);
  // skruv2 was never set, so the plate must not count itself free, however long it waits.
  EXPECT_FALSE(in->skruvBorta);
  EXPECT_TRUE(get<Rigidbody>("Inside")->isKinematic);
}

// Sets the flags without running the screws' sequences, which shows that the plate's release
// depends on the flags and not on the screw objects being gone.
TEST_F(PuzzleTest, APlateFallsOneSecondAfterItsLastScrewAndOnlyThen) {
  loadScene(plates());
  frames(1);
  auto* out = get<skruvplattaOutside>("Outside");
  // Pointers to the four flags, so that the loop can set them by index. The order 3, 0, 2 sets
  // skruv4, skruv1 and skruv3 and leaves skruv2 as the last one holding.
  bool* flags[] = {&out->skruv1, &out->skruv2, &out->skruv3, &out->skruv4};
  // Any order; three of four hold it.
  for (int i : {3, 0, 2}) {
    *flags[i] = true;
    // Frames have to run between the flags, since the plate notices a change while updating and
    // not at the assignment.
    frames(2);
    EXPECT_FALSE(out->skruvBorta) << i;
  }
  // Longer than the one second delay, so a countdown wrongly begun at the third screw would have
  // ended by now.
  seconds(2);
  EXPECT_TRUE(get<Rigidbody>("Outside")->isKinematic);
  *flags[1] = true;
  // One frame is enough for the plate to see the fourth flag, and the second is counted from
  // there. The next two waits bracket it: 55 frames after the flag it still hangs, 64 frames after
  // it has been let go.
  frames(1);
  EXPECT_TRUE(out->skruvBorta);
  seconds(0.9f);
  EXPECT_TRUE(get<Rigidbody>("Outside")->isKinematic);
  seconds(0.15f);
  EXPECT_FALSE(get<Rigidbody>("Outside")->isKinematic);
  // Read after the release, so the drop measured below is only what the following half second
  // adds.
  Vec3 at = obj("Outside")->transform().position();
  seconds(0.5f);
  EXPECT_LT(obj("Outside")->transform().position().y, at.y - 0.3f);  // it falls
  // The inside plate is its own: it still hangs.
  EXPECT_TRUE(get<Rigidbody>("Inside")->isKinematic);
}

// Both flags stay true after the release, so the condition for releasing still holds. This test
// makes sure that it does not act again on a plate that has been fixed once more.
TEST_F(PuzzleTest, ThePlateIsReleasedOnce) {
  loadScene(plates());
  frames(1);
  auto* in = get<skruvplatta>("Inside");
  in->skruv1 = in->skruv2 = true;
  frames(1);
  ASSERT_TRUE(in->skruvBorta);
  seconds(1.1f);
  ASSERT_FALSE(get<Rigidbody>("Inside")->isKinematic);
  // Fixed again by hand: the plate does not drop a second time.
  get<Rigidbody>("Inside")->setKinematic(true);
  // More than the one second delay, enough for a second countdown to show itself if one had
  // started.
  seconds(1.5f);
  EXPECT_TRUE(get<Rigidbody>("Inside")->isKinematic);
}

// ---- the plank place ----

std::string plankRoom(bool looseBoard) {
  // The leading std::string makes the pieces join with +, which plain literals cannot do. Without
  // a loose board the list holds nothing tagged plankawalk, which is the case where the hint has
  // nothing to point to.
  return std::string(R"({"objects": [
    {"name": "Hand", "components": [{"type": "pickUp"}]},
    {"name": "Ghost", "active": false},
    {"name": "PlaceButton", "active": false},
    {"name": "Hint", "active": false},)") +
         (looseBoard ? R"({"name": "Board", "tag": "plankawalk", "position": [40, 0, 0]},)" : "") + R"(
    {"name": "Place", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "placePlanka",
      "holdingPlanka": "Hand", "highlightPlanka": "Ghost", "PlaceButton": "PlaceButton", "text": "Hint"}]},
    {"name": "HitSpot", "position": [0, 10, 0], "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "plankaHitSpot"}]},)" +
         kBodies + "]}";
}

// Follows one visit through enter, stay and exit. The ghost and the hand's plankaHighlighted flag
// go together, while the button keeps showing until the player leaves.
TEST_F(PuzzleTest, WithThePlankInHandThePlaceOffersItself) {
  loadScene(plankRoom(true));
  frames(1);
  auto* place = get<placePlanka>("Place");
  // Set before the enter call, because what the place offers depends on what the hand holds at
  // that moment.
  hand()->haveplanka = true;
  place->onTriggerEnter(body("Stone"));  // only the player counts
  EXPECT_FALSE(obj("Ghost")->activeSelf());
  place->onTriggerEnter(body("PlayerBody"));
  EXPECT_TRUE(obj("Ghost")->activeSelf());
  EXPECT_TRUE(obj("PlaceButton")->activeSelf());
  EXPECT_TRUE(hand()->plankaHighlighted);
  // Put down while standing there: the next stay takes the ghost away, the button stays.
  hand()->haveplanka = false;
  place->onTriggerStay(body("PlayerBody"));
  EXPECT_FALSE(obj("Ghost")->activeSelf());
  EXPECT_FALSE(hand()->plankaHighlighted);
  EXPECT_TRUE(obj("PlaceButton")->activeSelf());
  // Leaving hides everything, plank or not.
  hand()->haveplanka = true;
  place->onTriggerStay(body("PlayerBody"));
  place->onTriggerExit(body("PlayerBody"));
  EXPECT_FALSE(obj("Ghost")->activeSelf());
  EXPECT_FALSE(obj("PlaceButton")->activeSelf());
  EXPECT_FALSE(hand()->plankaHighlighted);
}

// Takes away one condition at a time: the first row has both the open hole and the loose board,
// the other two lack one each, and the hint must stay hidden there.
TEST_F(PuzzleTest, TheHintNeedsTheHoleAndALoosePlankAndComesOnce) {
  struct Case {
    bool holeOpen, looseBoard, shown;
  };
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    loadScene(plankRoom(c.looseBoard));
    frames(1);
    auto* place = get<placePlanka>("Place");
    // Written before the player enters, as the visit is what sets the hint going.
    place->holeOpen = c.holeOpen;
    place->onTriggerEnter(body("PlayerBody"));
    // The hint is due 3 s after the enter: at 174 frames (2.9 s) it is hidden, at 186 (3.1 s) it
    // shows. A further 3 s later it must be hidden again.
    seconds(2.9f);
    EXPECT_FALSE(obj("Hint")->activeSelf());
    seconds(0.2f);
    EXPECT_EQ(obj("Hint")->activeSelf(), c.shown) << c.holeOpen << c.looseBoard;
    seconds(3);
    EXPECT_FALSE(obj("Hint")->activeSelf());
    if (!c.shown) continue;
    // Once a game: the next visit shows nothing, and a stay never starts it.
    place->onTriggerExit(body("PlayerBody"));
    place->onTriggerEnter(body("PlayerBody"));
    // Half a second beyond the 3 s wait, so a second hint would be visible here.
    seconds(3.5f);
    EXPECT_FALSE(obj("Hint")->activeSelf());
  }
}

// The spot's effect is seen through the physics pair setting: entering turns collision with the
// player off and collision with other bodies back on.
TEST_F(PuzzleTest, TheHitSpotLetsOnlyThePlayerThrough) {
  loadScene(plankRoom(false));
  frames(1);
  auto& spot = body("HitSpot");
  get<plankaHitSpot>("HitSpot")->onTriggerEnter(body("PlayerBody"));
  EXPECT_TRUE(Physics::isIgnoringCollision(spot, body("PlayerBody")));
  // The pair is ignored by hand first. Without this the last check would pass even if the enter
  // call did nothing, since the stone collides by default.
  Physics::ignoreCollision(spot, body("Stone"));
  get<plankaHitSpot>("HitSpot")->onTriggerEnter(body("Stone"));
  EXPECT_FALSE(Physics::isIgnoringCollision(spot, body("Stone")));
}

// ---- the well ----

// The eye looks along +z at whatever stands 2 units ahead (the crank unless `ahead` says else).
std::string well(const std::string& aheadTag) {
  // The tag goes on the object named Crank whatever it is, so the same box plays the crank or an
  // obstacle. The eye serves as its own ray origin, at the same height as the box. The crank
  // counts as fitted from the start.
  return R"({"objects": [
    {"name": "Eye", "position": [0, 1, 0], "components": [{"type": "playerVevar", "brunnsVevButton": "Button",
      "doorRay": "Eye", "rope": "Rope", "winch": "Winch", "brunnsLjud": "Creak", "vevInPlace": true}]},
    {"name": "Crank", "tag": ")" +
         aheadTag + R"(", "position": [0, 1, 2], "components": [{"type": "BoxCollider"}]},
    {"name": "Winch", "position": [0, 3, 5]},
    {"name": "Rope", "position": [0, 0, 5], "rotation": [90, 0, 0]},
    {"name": "Button", "active": false, "components": [{"type": "OverlayImage"}]},
    {"name": "Creak", "components": [{"type": "AudioSource", "clip": "creak", "loop": true},
      {"type": "vevarBrunnLjud", "vevLjud": "creak"}]},
    {"name": "End", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "stopRopeTrigger",
      "vevaHolder": "Eye", "vev": "Crank", "vevButton": "Button", "brunnsLjud": "Creak"}]},)" +
         kBodies + "]}";
}

// Tells turning by frame apart from moving by time by running two frame lengths in one hold.
TEST_F(PuzzleTest, HeldWhileLookingAtTheCrankItTurnsAFixedAngleEachFrame) {
  loadScene(well("brunnsvev"));
  frames(1);
  auto* crank = get<playerVevar>("Eye");
  // 256 is bit 8 alone, so its complement has the other bits set and the ray passes over layer 8.
  EXPECT_EQ(crank->layerMask, ~256);
  EXPECT_TRUE(obj("Button")->activeSelf());
  EXPECT_FALSE(get<vevarBrunnLjud>("Creak")->PlayerVevar);  // looking only
  // Holding is set directly. The rope's height is read after the first frame, so that frame does
  // not count in the distance.
  crank->playerHoldButton = true;
  Vec3 rope0 = obj("Rope")->transform().position();
  frames(10, 1.0f / 60.0f);
  frames(10, 1.0f / 30.0f);
  // Twenty frames: 50 degrees whatever their length; the rope by time (0.5 a second, upward).
  EXPECT_NEAR(obj("Crank")->transform().localEulerAngles().z, 50.0f, 0.05f);
  // The winch has to keep step with the crank: 20 frames at 2.5 degrees give 50 for both.
  EXPECT_NEAR(obj("Winch")->transform().localEulerAngles().z, 50.0f, 0.05f);
  Vec3 rope1 = obj("Rope")->transform().position();
  // Ten frames of each length last a sixth and a third of a second, half a second together, so the
  // rope rises 0.25.
  EXPECT_NEAR(rope1.y - rope0.y, 0.5f * (10 / 60.0f + 10 / 30.0f), 1e-3f);
  EXPECT_TRUE(get<vevarBrunnLjud>("Creak")->PlayerVevar);
  EXPECT_TRUE(get<AudioSource>("Creak")->isPlaying());
  // Let go: nothing turns and the creak stops.
  crank->playerHoldButton = false;
  // The creak keeps its own flag, so the test clears it as well as the hold. The source stops once
  // frames have run.
  get<vevarBrunnLjud>("Creak")->PlayerVevar = false;
  frames(2);
  EXPECT_FALSE(get<AudioSource>("Creak")->isPlaying());
  EXPECT_NEAR(obj("Rope")->transform().position().y, rope1.y, 1e-5f);
}

// Each row states what the button and the hold must be after two frames, given the tag ahead and
// whether the player is taken.
TEST_F(PuzzleTest, TheLookRaysTable) {
  struct Case {
    const char* ahead;  // the tag of what the ray meets ("" moves it out of the way)
    bool taken;
    bool buttonAfter, holdAfter;
  };
  const Case cases[] = {
      {"brunnsvev", false, true, true},  {"grus", false, false, false}, {"Untagged", false, false, false},
      {"", false, false, false},         {"door", false, true, true},  // anything else: no change
      {"brunnsvev", true, false, false},                               // taken: never turns
  };
  for (const Case& c : cases) {
    loadScene(well(*c.ahead ? c.ahead : "brunnsvev"));
    if (!*c.ahead) obj("Crank")->transform().setPosition({0, 50, 2});
    // Button and hold are both switched on first, so a false afterwards was written by the crank's
    // update. For the door row, true means that both were left as they were.
    obj("Button")->setActive(true);
    auto* crank = get<playerVevar>("Eye");
    crank->playerHoldButton = true;
    crank->playerTaken = c.taken;
    frames(2);
    EXPECT_EQ(obj("Button")->activeSelf(), c.buttonAfter) << c.ahead << c.taken;
    EXPECT_EQ(crank->playerHoldButton, c.holdAfter) << c.ahead << c.taken;
  }
}

// Covers the crank's two dead states, before fitting and after the rope's end, with the hold
// forced on in both.
TEST_F(PuzzleTest, TheCrankDoesNothingBeforeItIsFittedOrAfterTheEnd) {
  loadScene(well("brunnsvev"));
  auto* crank = get<playerVevar>("Eye");
  // Cleared before the first frame runs. The scene has the crank fitted, and one frame would
  // already show the button.
  crank->vevInPlace = false;
  crank->playerHoldButton = true;
  frames(5);
  EXPECT_FALSE(obj("Button")->activeSelf());
  EXPECT_NEAR(obj("Crank")->transform().localEulerAngles().z, 0.0f, 1e-3f);
  crank->vevInPlace = true;
  frames(1);
  EXPECT_TRUE(obj("Button")->activeSelf());
  // The end stop: only the rope's stop counts.
  get<stopRopeTrigger>("End")->onTriggerEnter(body("Stone"));
  EXPECT_FALSE(crank->noMoreVev);
  get<stopRopeTrigger>("End")->onTriggerEnter(body("Stop"));
  EXPECT_TRUE(crank->noMoreVev);
  EXPECT_FALSE(crank->playerHoldButton);
  EXPECT_EQ(obj("Crank")->tag(), "Untagged");
  EXPECT_FALSE(obj("Button")->activeSelf());
  EXPECT_FALSE(get<vevarBrunnLjud>("Creak")->PlayerVevar);
  // The crank may have turned in the frame after it was fitted, so the later angle is compared
  // with this reading and not with zero.
  float z = obj("Crank")->transform().localEulerAngles().z;
  // The end stop cleared the hold. Setting it again shows that a new press cannot restart the
  // crank.
  crank->playerHoldButton = true;
  frames(5);
  EXPECT_NEAR(obj("Crank")->transform().localEulerAngles().z, z, 1e-3f);
  EXPECT_FALSE(obj("Button")->activeSelf());
}

// No frame runs between the calls and the checks: vevar() and vevarInte() change both the flag and
// the source at once.
TEST_F(PuzzleTest, TheCreakStartsAndStopsByCall) {
  loadScene(well("brunnsvev"));
  frames(1);
  auto* creak = get<vevarBrunnLjud>("Creak");
  creak->vevar();
  EXPECT_TRUE(creak->PlayerVevar);
  EXPECT_TRUE(get<AudioSource>("Creak")->isPlaying());
  creak->vevarInte();
  EXPECT_FALSE(creak->PlayerVevar);
  EXPECT_FALSE(get<AudioSource>("Creak")->isPlaying());
}

// ---- the shotgun table and the picture frame ----

std::string table() {
  // One scene for the table and the picture frame, which share the hand and the drop button.
  // Pieces in the hand start active and their placed twins inactive, so a delivery shows as a
  // swap.
  std::string s = R"({"objects": [
    {"name": "Hand", "components": [{"type": "pickUp"}]},
    {"name": "Drop"}, {"name": "Ring"}, {"name": "Gun", "active": false}, {"name": "Shell", "active": false},
    {"name": "Day", "components": [{"type": "startNewDay"}]},
    {"name": "Bank", "components": [{"type": "soundEffects", "placeTavelbit": "click"}]},)";
  for (int i = 1; i <= 4; ++i) {
    std::string n = std::to_string(i);
    s += R"({"name": "OnTable)" + n + R"(", "active": false}, {"name": "InHand)" + n + R"("},)";
    s += R"({"name": "InFrame)" + n + R"(", "active": false}, {"name": "PieceHand)" + n + R"("},)";
  }
  s += R"(
    {"name": "Table", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "AudioSource"},
      {"type": "DeliverShotgunParts", "Player": "Hand", "shotgunPart1Table": "OnTable1",
      "shotgunPart2Table": "OnTable2", "shotgunPart3Table": "OnTable3", "shotgunPart1Hand": "InHand1",
      "shotgunPart2Hand": "InHand2", "shotgunPart3Hand": "InHand3", "dropObjectButton": "Drop",
      "Shotgun": "Gun", "moreAmmo": "Shell", "placeObjectSound": "thud"}]},
    {"name": "Frame", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "tavelbitTrigger",
      "checkTavelbitar": "Hand", "checkTavla": "Day", "tb1Ram": "InFrame1", "tb2Ram": "InFrame2",
      "tb3Ram": "InFrame3", "tb4Ram": "InFrame4", "tb1Hand": "PieceHand1", "tb2Hand": "PieceHand2",
      "tb3Hand": "PieceHand3", "tb4Hand": "PieceHand4", "dropObjectButton": "Drop", "mittenRing": "Ring",
      "soundHolder": "Bank"}]},)";
  return s + kBodies + "]}";
}

TEST_F(PuzzleTest, TheThirdPartInAnyOrderCompletesTheShotgun) {
  // The orders are rotations, so each part is the last one once: 3, then 2, then 1.
  const int orders[][3] = {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}};
  for (const auto& order : orders) {
    loadScene(table());
    frames(1);
    // Pointers to the hand's flags, with an empty first slot so that part numbers 1 to 3 index it
    // directly.
    bool pickUp::*held[] = {nullptr, &pickUp::havegunDel1, &pickUp::havegunDel2, &pickUp::havegunDel3};
    auto* t = get<DeliverShotgunParts>("Table");
    for (int k = 0; k < 3; ++k) {
      int part = order[k];
      // Standing there with nothing: nothing happens.
      t->onTriggerStay(body("PlayerBody"));
      hand()->*held[part] = true;
      // Switched on again for each part, because the delivery before has hidden it.
      obj("Drop")->setActive(true);
      t->onTriggerStay(body("Stone"));  // only the player delivers
      EXPECT_TRUE(hand()->*held[part]);
      t->onTriggerStay(body("PlayerBody"));
      EXPECT_FALSE(hand()->*held[part]);
      EXPECT_FALSE(obj("InHand" + std::to_string(part))->activeSelf());
      EXPECT_FALSE(obj("Drop")->activeSelf());
      // The third delivery does not leave its part on the table: the loose parts give way to the
      // whole gun and the shell.
      bool done = k == 2;
      EXPECT_EQ(obj("OnTable" + std::to_string(part))->activeSelf(), !done) << part;
      EXPECT_EQ(obj("Gun")->activeSelf(), done) << part;
      EXPECT_EQ(obj("Shell")->activeSelf(), done) << part;
    }
    EXPECT_TRUE(t->shotgunPart1 && t->shotgunPart2 && t->shotgunPart3);
    // The loop above checked just the part being delivered, so this makes sure the first two were
    // hidden as well.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(obj("OnTable" + std::to_string(i))->activeSelf());
  }
  frames(1);
  EXPECT_TRUE(played("thud"));
}

// Two pieces held at once show the order: the first call takes piece 1 and leaves 3 in the hand,
// the second takes 3.
TEST_F(PuzzleTest, ThePictureFrameTakesOnePieceAFrameInOrder) {
  loadScene(table());
  frames(1);
  auto* frame = get<tavelbitTrigger>("Frame");
  auto* day = get<startNewDay>("Day");
  // Only one piece is ever held; the frame still takes them in the order 1 to 4, one a call.
  hand()->havetb3 = hand()->havetb1 = true;
  frame->onTriggerStay(body("PlayerBody"));
  EXPECT_TRUE(day->tavelbit1);
  EXPECT_FALSE(day->tavelbit3);
  EXPECT_TRUE(hand()->havetb3);
  EXPECT_TRUE(obj("InFrame1")->activeSelf());
  EXPECT_FALSE(obj("PieceHand1")->activeSelf());
  EXPECT_FALSE(obj("Ring")->activeSelf());
  frame->onTriggerStay(body("PlayerBody"));
  EXPECT_TRUE(day->tavelbit3);
  // Pieces 1 and 3 are in, so two are still lacking and the painting must not count as whole.
  EXPECT_FALSE(day->allPaintingPieces());
  hand()->havetb2 = true;
  frame->onTriggerStay(body("Stone"));
  EXPECT_FALSE(day->tavelbit2);
  frame->onTriggerStay(body("PlayerBody"));
  hand()->havetb4 = true;
  frame->onTriggerStay(body("PlayerBody"));
  EXPECT_TRUE(day->allPaintingPieces());
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(obj("InFrame" + std::to_string(i))->activeSelf());
  frames(1);
  EXPECT_TRUE(played("click"));
}

}  // namespace
