// The one-item hand: the catalogue, taking, swapping and dropping, the special items (plank,
// melon, teddy, crossbow and dart, shotgun and shell), the hint timer, and every target with the
// right item, a wrong one and none. A small room: the view ray runs from the hand along +z to
// whatever stands 2 units ahead.
#include <string>
#include <vector>

#include "daycycle/startNewDay.h"
#include "enemies/EnemyAIVetla.h"
#include "engine/audio/audio_service.h"
#include "engine/input/input_service.h"
#include "exitdoor/CheckExitDoor.h"
#include "interaction/haveObjects.h"
#include "interaction/pickUp.h"
#include "interaction/sprintScript.h"
#include "mechanisms/giljotinTrigger.h"
#include "mechanisms/playerVevar.h"
#include "mechanisms/prisonDoorOpenClose.h"
#include "mechanisms/skruvplatta.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

using namespace vetla;
using vetla::test::EngineTest;

namespace {

// The catalogue as the designers list it: tag -> flag, hand model, template, name text, sound.
struct Row {
  // The key that ties the table to the game: SetUp puts this tag on the item's template, and
  // pickUp::itemFor looks the item up by it. In the other columns an empty string means the item
  // has none, and the loops test for that with *r.model, *r.tmpl or *r.text before they build a
  // name from it.
  const char* tag;
  const char* flag;
  const char* model;  // "" for the dart and the shell
  const char* tmpl;   // "" for the shell
  const char* text;   // "" for the vases and the message
  const char* sound;
};
// A second, hand-written copy of the catalogue, so a changed row in the game shows up as a failing
// test. It also feeds room() and SetUp, which make the models, texts and templates from it.
// Several rows may share one text, as tb1 to tb4 share tavelbitText, but each tag stands once.
const Row kRows[] = {
    {"avbitare", "haveAvbitare", "avbitare", "newAvbitare", "AvbitarTongText", "plockaUppObject"},
    {"hammer", "haveHammare", "hammare", "newHammare", "hammerText", "plockaUppObject"},
    {"vas", "havevas", "vas", "newvas", "", "plockaUppObject"},
    {"vas2", "havevas2", "vas2", "newvas2", "", "plockaUppObject"},
    {"safekey", "havesafeKey", "safeKey", "newsafeKey", "safeKeyText", "plockaUppNyckel"},
    {"exitkey", "haveexitKey", "exitKey", "newexitKey", "HusnyckelText", "plockaUppNyckel"},
    {"hanglockkey", "havehanglockKey", "hanglockKey", "newhanglockKey", "hangLockKeyText", "plockaUppNyckel"},
    {"dpadlockCode", "havepadlockCode", "padlockCode", "newpadlockCode", "padlockCodeText",
     "plockaUppObject"},
    {"armborst", "havearmborst", "armborst", "newarmborst", "CrossbowText", "plockaUppCrossbow"},
    {"arrow", "haveArrow", "", "newArrow", "TranquilizerDartText", "plockaUppObject"},
    {"weaponkey", "haveweaponKey", "weaponKey", "newweaponKey", "weaponKeyText", "plockaUppObject"},
    {"screwdriver", "havescrewdriver", "screwdriver", "newscrewdriver", "screwdriverText", "plockaUppObject"},
    {"plankawalk", "haveplanka", "planka", "newplanka", "plankText", "plockaUppObject"},
    {"battery", "havebattery", "battery", "newbattery", "batteryText", "plockaUppObject"},
    {"tb1", "havetb1", "tb1", "newtb1", "tavelbitText", "plockaUppObject"},
    {"tb2", "havetb2", "tb2", "newtb2", "tavelbitText", "plockaUppObject"},
    {"tb3", "havetb3", "tb3", "newtb3", "tavelbitText", "plockaUppObject"},
    {"tb4", "havetb4", "tb4", "newtb4", "tavelbitText", "plockaUppObject"},
    {"playhousekey", "haveplayhouseKey", "playhouseKey", "newplayhouseKey", "playhouseKeyText",
     "plockaUppNyckel"},
    {"melon", "havemelon", "melon", "newmelon", "melonText", "plockaUppObject"},
    {"teddy", "haveteddy", "teddy", "newteddy", "teddyText", "pickUpTeddy"},
    {"kugg1", "havekugg1", "kugg1", "newkugg1", "cogwheelText", "plockaUppObject"},
    {"kugg2", "havekugg2", "kugg2", "newkugg2", "cogwheelText", "plockaUppObject"},
    {"message", "havemessage", "message", "newmessage", "", "plockaUppObject"},
    {"brunnsvevpickup", "havebrunnsvev", "brunnsvev", "newbrunnsvev", "winchhandleText", "plockaUppObject"},
    {"shotgun", "haveoldShotgun", "oldShotgun", "newoldShotgun", "ShotgunText", "plockaUppObject"},
    {"ammo", "oldShotgunLoaded", "", "", "AmmoText", "plockaUppObject"},
    {"shotgunp1", "havegunDel1", "gunDel1", "newgunDel1", "PartOfShotgunText", "plockaUppObject"},
    {"shotgunp2", "havegunDel2", "gunDel2", "newgunDel2", "PartOfShotgunText", "plockaUppObject"},
    {"shotgunp3", "havegunDel3", "gunDel3", "newgunDel3", "PartOfShotgunText", "plockaUppObject"},
    {"carkey", "havecarKey", "carKey", "newcarKey", "carKeyText", "plockaUppObject"},
};

// Each name serves twice: room() writes it as a field of the hand and again as an inactive scene
// object of the same name, so the field finds its object. A name added here needs no other change
// to the room.
const char* kNeedTexts[] = {"ShotgunLoadedText",        "NeedShotgunText",      "NeedCrossbowText",
                            "somethingInsideMelonText", "NeedhangLockKeyText",  "NeedpadlockCodeText",
                            "NeedhammerText",           "NeedsafeKeyText",      "NeedAvbitarTongText",
                            "NeedHusnyckelText",        "NeedweaponKeyText",    "NeedscrewdriverText",
                            "NeedbatteryText",          "NeedplayhouseKeyText", "cutThingsHereText",
                            "NeedWinchhandleText",      "NeedFindSwitchText",   "missinTavelbitarText",
                            "NeedcarKeyText",           "CantopenDoorYetText",  "SomethingMissingHereText"};

// One word is the hand's field, the clip name it holds and the .sfx file SetUp writes. A sound
// named in kRows has to be in this list too, or its row would ask for a clip that has no file.
const char* kClips[] = {"klippKabel",      "taBortPlanka",      "doorLocked", "safeDoordoorLocked",
                        "safeDoorOpen",    "vapenDoorOpen",     "hitCam",     "placeBattery",
                        "placebrunnsvev",  "placeMelon",        "drarIspak",  "plockaUppObject",
                        "plockaUppNyckel", "plockaUppCrossbow", "pickUpTeddy"};
// The sound bank's clips the hand asks for.
const char* kBankClips[] = {"crossbowLoad", "shotgunLoad", "shotgunEmpty", "pickUpLoaded"};

// The centre in pixels on a 1280 x 720 screen: 0.9 * 1280 = 1152 and 0.2 * 720 = 144. The two
// buttons are 256 pixels apart and each is 0.1 * 1280 = 128 wide, so one touch cannot press both.
const Vec2 kOnTake{1152, 144};  // the pick-up button at (0.9, 0.2)
const Vec2 kOnDrop{896, 144};   // the drop button at (0.7, 0.2)

// Nothing is escaped, so a name with a quote or a backslash in it would break the scene text.
std::string q(const std::string& s) { return "\"" + s + "\""; }

// An object of the room: name, optional extras (tag, active, components...).
std::string o(const std::string& name, const std::string& rest = "") {
  // The extras are pasted in as they are, without a leading comma, because the comma is added
  // here. With no extras it is left out, since a trailing comma would not be valid JSON.
  return "{\"name\": " + q(name) + (rest.empty() ? "" : ", " + rest) + "}";
}

// Gives every clip a length of 1, so anim({"Load", "OpenEmpty"}) ends in ["Load length 1",
// "OpenEmpty length 1"]. A clip that must loop, like the fan's, is written out by hand in the
// scene.
std::string anim(std::initializer_list<const char*> clips) {
  std::string s = R"({"type": "Animation", "clips": [)";
  bool first = true;
  for (const char* c : clips) {
    // The comma goes before every clip but the first, which keeps the list valid for one clip as
    // well as for several.
    s += std::string(first ? "" : ", ") + "\"" + c + " length 1\"";
    first = false;
  }
  return s + "]}";
}

// The room with the hand, its buttons, models and texts, every target's objects, and a target
// of `tag` 2 units ahead (`comps` adds components to it).
std::string room(const std::string& tag, const std::string& comps = "") {
  // The component is left open on purpose: this text has no closing brace, and the loops below
  // append one field after another, each starting with its own comma. The brace comes with the two
  // weapons' fields at the end, so a new field has to be added before that.
  std::string hand =
      R"({"type": "pickUp", "Vetla": "Vetla", "SeeRay": "Hand/SeeRay", "pickUpButton": "pickUpButton",
      "dropPoint": "Hand/dropPoint", "dropPointPlanka": "Hand/dropPointPlanka",
      "dropObjectButton": "dropObjectButton", "placeObjectButton": "placeObjectButton",
      "soundHolder": "Bank", "mittenRing": "mittenRing", "gameController": "GC",
      "arrowButton": "arrowButton", "arrowArmborst": "Hand/armborst/arrowArmborst",
      "Armborstladdad": "Hand/armborst/Armborstladdad", "ArmborstOladdad": "Hand/armborst/ArmborstOladdad",
      "shootArrowRay": "shootArrowRay", "oldShotgunAnim": "Hand/oldShotgun/oldShotgunAnim",
      "shootButton": "shootButton", "shootRay": "shootRay", "ammo": "Hand/oldShotgun/oldShotgunAnim/ammo",
      "highlightedPlanka": "highlightedPlanka", "highlightedPlankaTrigger": "highlightedPlankaTrigger",
      "plankaHole": "plankaHole")";
  // For these the hand's field and the scene object have the same name, so one list is enough to
  // wire them. An object listed here must also stand in the scene text below.
  const char* targets[] = {"avklipptKabel",
                           "avklipptKabelCellar",
                           "KabelVind",
                           "avklipptKabelVind",
                           "fan",
                           "fanCollider",
                           "LampaDoor1",
                           "LampaDoor2",
                           "Bom",
                           "DdoorLock",
                           "skruvPlatta",
                           "skruvPlattaOutside",
                           "kamera",
                           "kameraBroken",
                           "kameraSeeTrigger",
                           "galler",
                           "gallerColliders",
                           "prisonDoor",
                           "batteryOnPlace",
                           "batterySpak",
                           "playhouseDoor",
                           "giljoCutArea",
                           "melonInPlace",
                           "giljotin",
                           "playHouseLucka",
                           "kugg1inPlace",
                           "kugg2inPlace",
                           "brunnsvevInPlace",
                           "brunnsvevsHolder",
                           "extremeLockOn",
                           "extremeLockOff"};
  for (const char* t : targets) hand += std::string(", ") + q(t) + ": " + q(t);
  for (const char* c : kClips) hand += std::string(", ") + q(c) + ": " + q(c);
  for (const char* t : kNeedTexts) hand += std::string(", ") + q(t) + ": " + q(t);
  std::string models, texts;
  for (const Row& r : kRows) {
    // The crossbow and the shotgun are left out because their models have children of their own
    // (the loaded and unloaded bow, the dart, the animated gun and its shell). They are written by
    // hand in the scene, and their fields are added after the loop.
    if (*r.model && std::string(r.model) != "armborst" && std::string(r.model) != "oldShotgun") {
      hand += std::string(", ") + q(r.model) + ": " + q(std::string("Hand/") + r.model);
      models += ", " + o(r.model, R"("active": false)");
    }
    if (*r.tmpl) hand += std::string(", ") + q(r.tmpl) + ": " + q(r.tmpl);
    // A text shared by several items must be declared only once, so it is added only if it is not
    // in the list yet: tb1 adds tavelbitText, and tb2 to tb4 find it there. The quotes in the
    // search matter, because without them ShotgunText would also be found inside PartOfShotgunText
    // if the rows changed places.
    if (*r.text && texts.find(std::string("\"") + r.text + "\"") == std::string::npos) {
      hand += std::string(", ") + q(r.text) + ": " + q(r.text);
      texts += ", " + o(r.text, R"("active": false)");
    }
  }
  hand += R"(, "armborst": "Hand/armborst", "oldShotgun": "Hand/oldShotgun"})";
  // The look ray starts at (0, 1, 0) and runs along +z, so all other colliders stand aside, at x =
  // 5 or x = -5. The drop point is (0, 0.4, 1) in the world; a dropped box of 0.3 reaches up to
  // 0.55 and so stays below the ray and does not cover the target. The enemy and the day cycle are
  // switched off and serve only for their fields.
  std::string s = R"({"objects": [
    {"name": "Vetla", "components": [{"type": "EnemyAIVetla", "enabled": false}]},
    {"name": "Bank", "components": [{"type": "soundEffects", "crossbowLoad": "crossbowLoad",
      "shotgunLoad": "shotgunLoad", "shotgunEmpty": "shotgunEmpty", "pickUpLoaded": "pickUpLoaded"}]},
    {"name": "GC", "components": [{"type": "CheckExitDoor"}, {"type": "startNewDay", "enabled": false}]},
    {"name": "Hand", "position": [0, 1, 0], "components": [{"type": "AudioSource"}, )" +
                  hand + R"(], "children": [
      {"name": "SeeRay"}, {"name": "dropPoint", "position": [0, -0.6, 1]},
      {"name": "dropPointPlanka", "position": [1, -0.6, 1]},
      {"name": "armborst", "active": false, "children": [{"name": "ArmborstOladdad"},
        {"name": "Armborstladdad", "active": false}, {"name": "arrowArmborst", "active": false}]},
      {"name": "oldShotgun", "active": false, "children": [{"name": "oldShotgunAnim", "components": [)" +
                  anim({"Load", "OpenEmpty"}) + R"(], "children": [{"name": "ammo", "active": false}]}]})" +
                  models + R"(]},
    {"name": "pickUpButton", "active": false, "position": [0.9, 0.2, 0], "scale": [0.1, 0.1, 1],
      "components": [{"type": "OverlayImage"}, {"type": "SeeObjects", "handHolder": "Hand"}]},
    {"name": "dropObjectButton", "active": false, "position": [0.7, 0.2, 0], "scale": [0.1, 0.1, 1],
      "components": [{"type": "OverlayImage"}, {"type": "dropObjects", "handHolder": "Hand"}]},
    {"name": "placeObjectButton", "active": false}, {"name": "mittenRing", "active": false},
    {"name": "arrowButton", "active": false}, {"name": "shootArrowRay", "active": false},
    {"name": "shootButton", "active": false}, {"name": "shootRay", "active": false},
    {"name": "highlightedPlanka"}, {"name": "highlightedPlankaTrigger"},
    {"name": "plankaHole", "active": false},
    {"name": "avklipptKabel", "active": false}, {"name": "avklipptKabelCellar", "active": false},
    {"name": "avklipptKabelVind", "active": false}, {"name": "KabelVind"},
    {"name": "fan", "components": [{"type": "Animation", "clips": ["FanSpinn loop"]}]},
    {"name": "fanCollider", "position": [5, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "LampaDoor1", "components": [{"type": "MeshRenderer", "color": [1, 0, 0, 1]}]},
    {"name": "LampaDoor2", "components": [{"type": "MeshRenderer", "color": [1, 0, 0, 1]}]},
    {"name": "Bom", "position": [5, 5, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
    {"name": "DdoorLock", "components": [)" +
                  anim({"DlockAnim"}) + R"(]},
    {"name": "batterySpak", "components": [)" +
                  anim({"BattSpakOK", "BattSpakNotOK"}) + R"(]},
    {"name": "batteryOnPlace", "active": false},
    {"name": "skruvPlatta", "components": [{"type": "skruvplatta"}]},
    {"name": "skruvPlattaOutside", "components": [{"type": "skruvplattaOutside"}]},
    {"name": "kamera"}, {"name": "kameraBroken", "active": false}, {"name": "kameraSeeTrigger"},
    {"name": "galler", "position": [-5, 0, 0], "components": [{"type": "BoxCollider", "enabled": false}]},
    {"name": "gallerColliders"},
    {"name": "prisonDoor", "components": [{"type": "prisonDoorOpenClose"}]},
    {"name": "playhouseDoor"}, {"name": "giljoCutArea"}, {"name": "melonInPlace", "active": false},
    {"name": "giljotin", "components": [{"type": "giljotinTrigger"}]},
    {"name": "playHouseLucka", "components": [)" +
                  anim({"openToyLock"}) + R"(]},
    {"name": "kugg1inPlace", "active": false}, {"name": "kugg2inPlace", "active": false},
    {"name": "brunnsvevInPlace", "active": false},
    {"name": "brunnsvevsHolder", "components": [{"type": "playerVevar"}]},
    {"name": "extremeLockOn"}, {"name": "extremeLockOff", "active": false})" +
                  texts;
  // The need texts start hidden, so a test that sees one knows the hand has shown it.
  for (const char* t : kNeedTexts) s += ", " + o(t, R"("active": false)");
  // The box is 0.2 deep around z = 2, so the ray meets its face at z = 1.9. The extra components
  // are pasted right after the collider and must therefore begin with a comma. Tests look the
  // target up by the name Target and tell the kinds apart by tag alone.
  s += R"(, {"name": "Target", "tag": ")" + tag +
       R"(", "position": [0, 1, 2], "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]})" + comps +
       "]}";
  return s + "]}";
}

// The using lines make these helpers public. The checks in the target table are plain functions
// that get the fixture as an argument, and from outside the class they could not call protected
// members.
class ItemsTest : public EngineTest {
 public:
  using EngineTest::get;
  using EngineTest::logged;
  using EngineTest::obj;
  // Runs once for each test, while a test may load many rooms; the sound files and templates are
  // written here so that every room of the test finds them.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* c : kBankClips)
      test::writeFile(dir + "/content/sounds/" + c + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 440\n  gain 0.3\n");
    for (const char* c : kClips)
      test::writeFile(dir + "/content/sounds/" + c + ".sfx",
                      "length 0.2\nrate 8000\nvoice sine 440\n  gain 0.3\n");
    // Each template is a small box carrying its item's tag, like the house's copies.
    for (const Row& r : kRows)
      if (*r.tmpl)
        writePrefab(r.tmpl, std::string(R"({"name": "Item_)") + r.tmpl + R"(", "tag": ")" + r.tag +
                                R"(", "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}]})");
  }
  // The single frame lets the hand look once, so a test can check the prompt for the target right
  // after loading. Each call builds the room anew, so flags, texts and pointers from the room
  // before are gone.
  void load(const std::string& tag, const std::string& comps = "") {
    loadScene(room(tag, comps));
    frames(1);
  }
  pickUp* hand() { return get<pickUp>("Hand"); }
  CheckExitDoor* door() { return get<CheckExitDoor>("GC"); }
  // Finds a field of the hand by its name in the type information, which lets the tables hold
  // names instead of member pointers. The name must be that of a bool field, as the address is
  // cast without a check. The reference points into the current hand, so it must not be kept over
  // another load().
  bool& flag(const char* name) {
    pickUp* h = hand();
    return *static_cast<bool*>(h->typeInfo()->field(name)->address(h));
  }
  // Puts an item in the hand without the taking: no sound plays, no copy leaves the world and the
  // drop button stays hidden. A test that goes on to press the drop button has to switch it on
  // first. Without a model name only the flag is set, which is enough for the targets.
  void hold(const char* flagName, const char* model = nullptr) {
    flag(flagName) = true;
    if (model) obj(std::string("Hand/") + model)->setActive(true);
  }
  // False for an object that is hidden and also for one that does not exist. Where a test means
  // that something is gone for good, it compares obj() with null instead.
  bool shown(const std::string& path) { return obj(path) && obj(path)->activeInHierarchy(); }
  bool played(const char* clip) {
    std::string actual;
    return AudioService::of(engine.get())->played(clip, actual);
  }
  // The touch begins and ends on the same point, with one frame between so that each phase is seen
  // in a frame of its own. A press takes three frames in all, or 0.05 s at 60 frames a second,
  // which the tests of timers have to allow for.
  void touch(Vec2 at) {
    auto* in = InputService::of(engine.get());
    in->scriptTouch(1, at, TouchPhase::Began);
    frames(1);
    in->scriptTouch(1, at, TouchPhase::Ended);
    frames(2);  // the button hears the touch after the hand's turn; the hand acts next frame
  }
  void take() { touch(kOnTake); }
  void drop() { touch(kOnDrop); }
  // Sixty frames make a second; adding 0.5 rounds to the nearest frame instead of cutting off. For
  // 3.2 s this gives 192 frames, 12 more than the 180 of the three-second hint timer.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  int clones(const std::string& tmpl) { return static_cast<int>(findAllWithTag(rowFor(tmpl)->tag).size()); }
  const Row* rowFor(const std::string& tmpl) {
    for (const Row& r : kRows)
      if (tmpl == r.tmpl) return &r;
    return nullptr;
  }
  // A copy made from a template is named after it with "(Clone)" at the end, while the item a room
  // starts with is named Target. So this finds only what the hand has put down, and null means
  // that nothing was dropped.
  GameObject* copyOf(const char* tmpl) { return find(std::string("Item_") + tmpl + "(Clone)"); }
  bool playing(const char* path, const char* clip) {
    return obj(path)->getComponent<Animation>()->isPlaying(clip);
  }
};

// ---- the catalogue ------------------------------------------------------------------------------

TEST_F(ItemsTest, TheCatalogueNamesEachItemsFlagModelTemplateTextAndSound) {
  // Any room would do here; it is loaded only because the comparison needs a living hand. The
  // catalogue holds member pointers and the table holds names, so both are turned into addresses
  // inside the same object and compared there.
  load("Untagged");
  pickUp* h = hand();
  const TypeInfo* t = h->typeInfo();
  // An empty name becomes null, which is what the catalogue side gives for an item without a
  // model, template or text. So a row with "" also checks that the game has none there.
  auto at = [&](const char* field) -> const void* { return *field ? t->field(field)->address(h) : nullptr; };
  // The loop only proves that each row is in the catalogue. The equal size adds the other
  // direction: an item added to the game without a row here fails at this line.
  ASSERT_EQ(pickUp::catalogue().size(), std::size(kRows));
  for (const Row& r : kRows) {
    const ItemKind* k = pickUp::itemFor(r.tag);
    ASSERT_NE(k, nullptr) << r.tag;
    EXPECT_EQ(&(h->*k->flag), at(r.flag)) << r.tag;
    EXPECT_EQ(k->model ? &(h->*k->model) : nullptr, at(r.model)) << r.tag;
    EXPECT_EQ(k->prefab ? &(h->*k->prefab) : nullptr, at(r.tmpl)) << r.tag;
    EXPECT_EQ(k->nameText ? &(h->*k->nameText) : nullptr, at(r.text)) << r.tag;
    EXPECT_EQ(&(h->*k->sound), at(r.sound)) << r.tag;
  }
  // A floor and a cable are no items, and the cable is a target. A door is neither, which is why
  // looking at one leaves the prompt as it was.
  EXPECT_EQ(pickUp::itemFor("golv"), nullptr);
  EXPECT_EQ(pickUp::itemFor("bluekabel"), nullptr);
  EXPECT_TRUE(pickUp::isTarget("bluekabel"));
  EXPECT_FALSE(pickUp::isTarget("innerdoorClosed"));
}

// Every plain item: in view it offers the button, ring and its name; taken, its model shows and
// the world copy is gone; dropped, a new copy lies at the drop point (the plank at its own).
TEST_F(ItemsTest, EachItemIsTakenIntoTheHandAndPutDownAsANewCopy) {
  for (const Row& r : kRows) {
    std::string tag = r.tag;
    // The dart and the shell are taken only with their weapon in the hand and have no model to
    // show, so they have tests of their own.
    if (tag == "arrow" || tag == "ammo") continue;
    SCOPED_TRACE(tag);
    load(tag);
    EXPECT_TRUE(shown("pickUpButton"));
    EXPECT_TRUE(shown("mittenRing"));
    // The vases and the message have no name text, and without this test an empty name would be
    // looked up.
    if (*r.text) {
      EXPECT_TRUE(shown(r.text));
    }
    take();
    EXPECT_TRUE(flag(r.flag));
    EXPECT_TRUE(shown(std::string("Hand/") + r.model));
    EXPECT_EQ(obj("Target"), nullptr);
    EXPECT_TRUE(shown("dropObjectButton"));
    if (*r.text) {
      EXPECT_FALSE(shown(r.text));
    }
    EXPECT_TRUE(played(r.sound));
    EXPECT_EQ(hand()->held(), pickUp::itemFor(tag));

    drop();
    EXPECT_FALSE(flag(r.flag));
    EXPECT_FALSE(shown(std::string("Hand/") + r.model));
    EXPECT_FALSE(shown("dropObjectButton"));
    GameObject* copy = copyOf(r.tmpl);
    ASSERT_NE(copy, nullptr);
    // The copy carries the item's own tag, so the hand can find it in the catalogue and take it
    // again.
    EXPECT_EQ(copy->tag(), tag);
    const char* point = tag == "plankawalk" ? "Hand/dropPointPlanka" : "Hand/dropPoint";
    // The templates have a collider but no rigid body, so the copy does not fall in the frames
    // after the drop and can be compared with the point itself.
    EXPECT_LT((copy->transform().position() - obj(point)->transform().position()).length(), 1e-4f);
    EXPECT_EQ(hand()->held(), nullptr);
  }
}

TEST_F(ItemsTest, TakingASecondItemPutsTheFirstDownAtTheDropPointInTheSameFrame) {
  load("screwdriver");
  hold("haveHammare", "hammare");
  // hold() does not show the drop button, though a real taking would have. It is set by hand so
  // that the test can tell whether the swap hides it.
  obj("dropObjectButton")->setActive(true);
  take();
  EXPECT_TRUE(flag("havescrewdriver"));
  EXPECT_FALSE(flag("haveHammare"));
  EXPECT_FALSE(shown("Hand/hammare"));
  GameObject* hammer = copyOf("newHammare");
  ASSERT_NE(hammer, nullptr);
  EXPECT_LT((hammer->transform().position() - obj("Hand/dropPoint")->transform().position()).length(), 1e-4f);
  EXPECT_TRUE(shown("dropObjectButton"));  // the swap leaves the drop button alone
}

TEST_F(ItemsTest, ASwappedPlankGoesToTheDropPointAndItsPlaceButtonGoes) {
  load("screwdriver");
  hold("haveplanka", "planka");
  // A request to place the plank is still waiting when the swap comes. It has to go together with
  // its button, because the hand no longer holds a plank to place. A swapped plank also lands at
  // the common drop point and not at the plank's own, which only a plain drop uses.
  hand()->placeObject = true;
  obj("placeObjectButton")->setActive(true);
  take();
  GameObject* plank = copyOf("newplanka");
  ASSERT_NE(plank, nullptr);
  EXPECT_LT((plank->transform().position() - obj("Hand/dropPoint")->transform().position()).length(), 1e-4f);
  EXPECT_FALSE(hand()->placeObject);
  EXPECT_FALSE(shown("placeObjectButton"));
}

TEST_F(ItemsTest, ASecondPlankLeavesTheHeldOneAtTheDropPointAndTheHandHoldsOne) {
  load("plankawalk");
  hold("haveplanka", "planka");
  take();
  EXPECT_TRUE(flag("haveplanka"));
  EXPECT_TRUE(shown("Hand/planka"));
  EXPECT_EQ(obj("Target"), nullptr);
  ASSERT_NE(copyOf("newplanka"), nullptr);
  // Two planks were in play, one in the hand and one in the world. Exactly one may lie in the
  // world afterwards: the one put down. Two would mean that the taken one was not removed, and
  // none that the held one was lost.
  EXPECT_EQ(findAllWithTag("plankawalk").size(), 1u);
}

// A forced drop with nothing in the hand (a capture under a bed) does not stay pending and
// throw the next item taken straight back down.
TEST_F(ItemsTest, AForcedDropWithAnEmptyHandDoesNotDropTheNextItemTaken) {
  load("hammer");
  hand()->dropObject = true;
  frames(1);
  EXPECT_FALSE(hand()->dropObject);
  take();
  EXPECT_TRUE(flag("haveHammare"));
  EXPECT_EQ(copyOf("newHammare"), nullptr);
}

TEST_F(ItemsTest, WhileTakenNoPromptShowsAndPressesAreDropped) {
  load("hammer");
  EXPECT_TRUE(shown("pickUpButton"));
  hand()->playerTaken = true;
  hand()->PickUp = true;
  frames(1);
  EXPECT_FALSE(shown("pickUpButton"));
  EXPECT_FALSE(shown("mittenRing"));
  EXPECT_FALSE(shown("hammerText"));
  EXPECT_FALSE(hand()->PickUp);
  // The hammer is still in view when she lets go of him. If the press had only been held back,
  // this next frame would take the hammer; that it does not shows the press was thrown away.
  hand()->playerTaken = false;
  frames(1);
  EXPECT_FALSE(flag("haveHammare"));
}

TEST_F(ItemsTest, ACaptureDropsTheHeldItemInTheSameFrame) {
  load("Untagged");
  hold("haveHammare", "hammare");
  // Both are set before the frame, as a capture would do. Being taken stops the prompts and
  // presses, but it must not stop the drop, or the item would stay in the hand.
  hand()->playerTaken = hand()->dropObject = true;
  frames(1);
  EXPECT_FALSE(flag("haveHammare"));
  EXPECT_NE(copyOf("newHammare"), nullptr);
}

TEST_F(ItemsTest, LookingFromAnItemToADoorKeepsThePromptUntilAFloorOrNothing) {
  load("hammer");
  EXPECT_TRUE(shown("hammerText"));
  // Only the tag changes, so the ray keeps hitting the same box and the hand sees another kind of
  // thing in the same place. The three steps are a door, which keeps the prompt and the press, a
  // floor, which hides the prompt, and an empty view, which also discards the press.
  obj("Target")->setTag("innerdoorClosed");
  hand()->PickUp = true;
  frames(2);
  EXPECT_TRUE(shown("pickUpButton"));
  EXPECT_TRUE(shown("hammerText"));
  EXPECT_TRUE(hand()->PickUp);  // the press waits for the next item or target
  obj("Target")->setTag("golv");
  frames(1);
  EXPECT_FALSE(shown("pickUpButton"));
  EXPECT_FALSE(shown("mittenRing"));
  EXPECT_FALSE(shown("hammerText"));
  obj("Target")->setActive(false);
  frames(1);
  EXPECT_FALSE(hand()->PickUp);  // nothing in view discards it
}

// ---- the special items ----------------------------------------------------------------------

TEST_F(ItemsTest, TheMelonHintShowsOnlyAtTheFirstMelonOfTheScene) {
  load("melon");
  take();
  EXPECT_TRUE(shown("somethingInsideMelonText"));
  EXPECT_TRUE(hand()->haveSeenMelonText);
  // The hint timer runs for three seconds, so 3.2 s is just past its end.
  seconds(3.2f);
  EXPECT_FALSE(shown("somethingInsideMelonText"));
  // Put down and taken again: no hint.
  drop();
  GameObject* copy = copyOf("newmelon");
  ASSERT_NE(copy, nullptr);
  // The copy lies below the ray at the drop point, so it is moved to where the first melon stood
  // for the hand to see it.
  copy->transform().setPosition({0, 1, 2});
  frames(2);
  take();
  EXPECT_TRUE(flag("havemelon"));
  EXPECT_FALSE(shown("somethingInsideMelonText"));
}

TEST_F(ItemsTest, TheTeddyInTheHandIsReportedToHerAndNoLongerWhenItLeaves) {
  load("teddy");
  take();
  EXPECT_TRUE(get<EnemyAIVetla>("Vetla")->playerHaveTeddy);
  drop();
  EXPECT_FALSE(get<EnemyAIVetla>("Vetla")->playerHaveTeddy);
  ASSERT_NE(copyOf("newteddy"), nullptr);
}

TEST_F(ItemsTest, ADartNeedsTheCrossbowAndStaysWithoutIt) {
  load("arrow");
  take();
  EXPECT_TRUE(shown("NeedCrossbowText"));
  EXPECT_NE(obj("Target"), nullptr);
  EXPECT_FALSE(hand()->haveArrow);
  seconds(3.2f);
  EXPECT_FALSE(shown("NeedCrossbowText"));
}

TEST_F(ItemsTest, ADartLoadsTheHeldCrossbowAndASecondOneGoesToTheDropPoint) {
  load("arrow");
  // The flag is what lets the dart load. The model must be shown as well, because the dart and the
  // two bow models are its children and would not be active in the scene under a hidden parent.
  hold("havearmborst", "armborst");
  take();
  EXPECT_TRUE(hand()->haveArrow);
  EXPECT_TRUE(hand()->armborstArrowOK);
  EXPECT_EQ(obj("Target"), nullptr);
  EXPECT_TRUE(shown("arrowButton"));
  EXPECT_TRUE(shown("Hand/armborst/Armborstladdad"));
  EXPECT_TRUE(shown("Hand/armborst/arrowArmborst"));
  EXPECT_FALSE(shown("Hand/armborst/ArmborstOladdad"));
  EXPECT_TRUE(played("crossbowLoad"));
  EXPECT_TRUE(flag("havearmborst"));  // no swap
  EXPECT_EQ(copyOf("newArrow"), nullptr);
  // A second dart into the loaded crossbow reappears at the drop point.
  loadScene(room("arrow"));
  frames(1);
  hold("havearmborst", "armborst");
  // This room is new, so the loaded state has to be set again by hand. The last check of the test
  // relies on the list of played sounds starting afresh with the scene, as the first half did play
  // the loading sound.
  hand()->haveArrow = hand()->armborstArrowOK = true;
  take();
  EXPECT_EQ(obj("Target"), nullptr);
  GameObject* dart = copyOf("newArrow");
  ASSERT_NE(dart, nullptr);
  EXPECT_LT((dart->transform().position() - obj("Hand/dropPoint")->transform().position()).length(), 1e-4f);
  EXPECT_FALSE(played("crossbowLoad"));
}

TEST_F(ItemsTest, ALoadedCrossbowPutDownLeavesTwoItemsAndIsTakenAgainUnloaded) {
  load("Untagged");
  hold("havearmborst", "armborst");
  // The two flags go together: one says that there is a dart, the other that it lies on the bow.
  // Putting the bow down has to clear both, since the dart becomes an item of its own in the
  // world.
  hand()->haveArrow = hand()->armborstArrowOK = true;
  obj("arrowButton")->setActive(true);
  obj("dropObjectButton")->setActive(true);
  drop();
  EXPECT_NE(copyOf("newarmborst"), nullptr);
  EXPECT_NE(copyOf("newArrow"), nullptr);
  EXPECT_FALSE(hand()->haveArrow);
  EXPECT_FALSE(hand()->armborstArrowOK);
  EXPECT_FALSE(shown("arrowButton"));
  // Taken again it is unloaded.
  copyOf("newarmborst")->transform().setPosition({0, 1, 2});
  // The wall stands at the very spot the copy was moved to. It is switched off so that the ray
  // meets the crossbow and not the wall.
  obj("Target")->setActive(false);
  frames(2);
  take();
  EXPECT_TRUE(flag("havearmborst"));
  EXPECT_TRUE(shown("Hand/armborst/ArmborstOladdad"));
  EXPECT_FALSE(shown("Hand/armborst/Armborstladdad"));
  EXPECT_FALSE(shown("arrowButton"));
  EXPECT_TRUE(played("plockaUppCrossbow"));
}

TEST_F(ItemsTest, AShellNeedsTheShotgunLoadsItOnceAndStaysWhenItIsLoaded) {
  // Three rooms for the three cases: no gun, an empty gun and a loaded one. Only the empty gun
  // uses the shell up; in the other two the shell stays in the world and a text tells why.
  load("ammo");
  take();
  EXPECT_TRUE(shown("NeedShotgunText"));
  EXPECT_NE(obj("Target"), nullptr);
  EXPECT_FALSE(hand()->oldShotgunLoaded);

  load("ammo");
  hold("haveoldShotgun", "oldShotgun");
  take();
  EXPECT_EQ(obj("Target"), nullptr);
  EXPECT_TRUE(hand()->oldShotgunLoaded);
  EXPECT_TRUE(shown("shootButton"));
  EXPECT_TRUE(shown("Hand/oldShotgun/oldShotgunAnim/ammo"));
  EXPECT_TRUE(playing("Hand/oldShotgun/oldShotgunAnim", "Load"));
  EXPECT_TRUE(played("shotgunLoad"));

  load("ammo");
  hold("haveoldShotgun", "oldShotgun");
  hand()->oldShotgunLoaded = true;
  take();
  EXPECT_NE(obj("Target"), nullptr);  // the gun holds one shell
  EXPECT_TRUE(shown("ShotgunLoadedText"));
  EXPECT_TRUE(hand()->oldShotgunLoaded);
}

TEST_F(ItemsTest, ALoadedShotgunPutDownAndTakenAgainIsStillLoaded) {
  load("Untagged");
  hold("haveoldShotgun", "oldShotgun");
  hand()->oldShotgunLoaded = true;
  obj("shootButton")->setActive(true);
  obj("dropObjectButton")->setActive(true);
  drop();
  EXPECT_FALSE(shown("shootButton"));
  // The loaded state stays with the hand's own flag and not with the copy on the ground, which is
  // only a box with a tag. This is unlike the crossbow, whose dart is put down as a second item.
  EXPECT_TRUE(hand()->oldShotgunLoaded);
  copyOf("newoldShotgun")->transform().setPosition({0, 1, 2});
  obj("Target")->setActive(false);
  frames(2);
  take();
  EXPECT_TRUE(flag("haveoldShotgun"));
  EXPECT_TRUE(shown("shootButton"));
  EXPECT_TRUE(shown("Hand/oldShotgun/oldShotgunAnim/ammo"));
  EXPECT_TRUE(playing("Hand/oldShotgun/oldShotgunAnim", "Load"));
  EXPECT_TRUE(played("pickUpLoaded"));
  // Unloaded it opens empty and offers no fire button.
  load("shotgun");
  take();
  EXPECT_TRUE(playing("Hand/oldShotgun/oldShotgunAnim", "OpenEmpty"));
  EXPECT_FALSE(shown("shootButton"));
  EXPECT_TRUE(played("shotgunEmpty"));
}

TEST_F(ItemsTest, ThePlaceButtonLaysTheHeldPlankOverTheHole) {
  load("Untagged");
  hold("haveplanka", "planka");
  // The plank can be laid only while the place over the hole is highlighted, so both flags are set
  // and one frame is enough. No copy may appear, because the plank now lies over the hole and
  // would otherwise exist twice.
  hand()->plankaHighlighted = true;
  hand()->placeObject = true;
  frames(1);
  EXPECT_FALSE(flag("haveplanka"));
  EXPECT_FALSE(shown("Hand/planka"));
  EXPECT_TRUE(shown("plankaHole"));
  EXPECT_FALSE(shown("highlightedPlanka"));
  EXPECT_FALSE(shown("highlightedPlankaTrigger"));
  EXPECT_FALSE(hand()->placeObject);
  EXPECT_EQ(copyOf("newplanka"), nullptr);
}

// ---- targets ---------------------------------------------------------------------------------

struct TargetCase {
  // Also the tag the target must still have after a press without the right item, which shows that
  // the failed press left it alone.
  const char* tag;
  const char* item;  // the flag that makes it work; "" when no item is needed
  const char* need;  // the need text shown without it; "" for none
  const char* comps;
  // It runs in a fresh room right after one press, so a counter of 1 was added by this press
  // alone. The fixture comes in as an argument, and everything the check reads goes through its
  // public helpers.
  std::function<void(ItemsTest&)> check;  // after a press with the item
  const char* tagAfter;                   // null: the target is gone
};

TEST_F(ItemsTest, EachTargetActsWithItsItemAndShowsItsNeedWithoutIt) {
  // The body starts fixed in place. A check that finds it no longer kinematic shows that the press
  // has let it fall.
  const char* kinematic = R"(, {"type": "Rigidbody", "isKinematic": true})";
  auto D = [](ItemsTest& t) { return t.door(); };
  const TargetCase cases[] = {
      {"bluekabel", "haveAvbitare", "NeedAvbitarTongText", "",
       [&](ItemsTest& t) {
         EXPECT_TRUE(D(t)->lampa1ok);
         EXPECT_EQ(D(t)->counter, 1);
         EXPECT_EQ(t.get<MeshRenderer>("LampaDoor1")->color, (Color{0, 1, 0, 1}));
         EXPECT_TRUE(t.shown("avklipptKabel"));
         EXPECT_TRUE(t.played("klippKabel"));
       },
       nullptr},
      {"bluekabelcellar", "haveAvbitare", "NeedAvbitarTongText", "",
       [&](ItemsTest& t) {
         EXPECT_TRUE(D(t)->lampa2ok);
         EXPECT_EQ(D(t)->counter, 1);
         EXPECT_EQ(t.get<MeshRenderer>("LampaDoor2")->color, (Color{0, 1, 0, 1}));
         EXPECT_TRUE(t.shown("avklipptKabelCellar"));
       },
       nullptr},
      {"bluekabelvind", "haveAvbitare", "NeedAvbitarTongText", "",
       [&](ItemsTest& t) {
         EXPECT_FALSE(t.obj("fan")->getComponent<Animation>()->isPlaying("FanSpinn"));
         EXPECT_FALSE(t.shown("fanCollider"));
         // The cable object of the room and the target looked at are two things here. The hand
         // removes the one in its KabelVind field, so the target stays and keeps its tag.
         EXPECT_EQ(t.obj("KabelVind"), nullptr);
         EXPECT_TRUE(t.shown("avklipptKabelVind"));
         EXPECT_EQ(D(t)->counter, 0);  // the attic cable opens no lock
       },
       "bluekabelvind"},
      {"plankavind", "haveHammare", "NeedhammerText", kinematic,
       [&](ItemsTest& t) {
         // Its new tag is that of the plank in the catalogue, so once knocked loose it can be
         // taken into the hand.
         EXPECT_FALSE(t.get<Rigidbody>("Target")->isKinematic);
         EXPECT_TRUE(t.played("taBortPlanka"));
       },
       "plankawalk"},
      {"hanglock", "havehanglockKey", "NeedhangLockKeyText", kinematic,
       [&](ItemsTest& t) {
         EXPECT_TRUE(D(t)->hangLockBort);
         EXPECT_EQ(D(t)->counter, 1);
         EXPECT_FALSE(t.get<Rigidbody>("Target")->isKinematic);
         EXPECT_FALSE(t.get<Rigidbody>("Bom")->isKinematic);
       },
       "Untagged"},
      {"phpadlock", "haveplayhouseKey", "NeedplayhouseKeyText", kinematic,
       [&](ItemsTest& t) {
         // The door gets a tag that is no target of the hand, so from here on the hand offers
         // nothing for it.
         EXPECT_EQ(t.obj("playhouseDoor")->tag(), "innerdoorClosed");
         EXPECT_FALSE(t.get<Rigidbody>("Target")->isKinematic);
       },
       "Untagged"},
      {"dpadlock", "havepadlockCode", "NeedpadlockCodeText", kinematic,
       [&](ItemsTest& t) {
         EXPECT_TRUE(D(t)->DpadlockBort);
         // This lock sets its flag but does not count, while the two cables and the hanging lock
         // each add 1 to the counter.
         EXPECT_EQ(D(t)->counter, 0);
         EXPECT_TRUE(t.playing("DdoorLock", "DlockAnim"));
       },
       "Untagged"},
      {"batteryholder", "havebattery", "NeedbatteryText",
       R"(, {"type": "Animation", "clips": ["BatteryLockOpen length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(D(t)->batteryLockOk);
         EXPECT_TRUE(t.playing("Target", "BatteryLockOpen"));
         EXPECT_TRUE(t.playing("batterySpak", "BattSpakOK"));
         // The battery is used up, unlike a key or a tool, which stays in the hand after use.
         EXPECT_FALSE(t.flag("havebattery"));
         EXPECT_TRUE(t.shown("batteryOnPlace"));
       },
       "Untagged"},
      {"safedoor", "havesafeKey", "NeedsafeKeyText",
       R"(, {"type": "Animation", "clips": ["safeDoorOpen length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(t.playing("Target", "safeDoorOpen"));
         EXPECT_TRUE(t.played("safeDoorOpen"));
       },
       "Untagged"},
      {"vapenskopdoor", "haveweaponKey", "NeedweaponKeyText",
       R"(, {"type": "Animation", "clips": ["VapenDoorOpen length 1"]})",
       [&](ItemsTest& t) { EXPECT_TRUE(t.playing("Target", "VapenDoorOpen")); }, "Untagged"},
      {"screw2", "havescrewdriver", "NeedscrewdriverText",
       R"(, {"type": "Animation", "clips": ["Screw2Open length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(t.playing("Target", "Screw2Open"));
         // The screws share one item, one need text and one plate, so each case also checks that
         // another screw's flag is still unset. A mix-up between them would show only there.
         EXPECT_TRUE(t.get<skruvplatta>("skruvPlatta")->skruv2);
         EXPECT_FALSE(t.get<skruvplatta>("skruvPlatta")->skruv1);
       },
       "Untagged"},
      {"screw1", "havescrewdriver", "NeedscrewdriverText",
       R"(, {"type": "Animation", "clips": ["Screw1Open length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(t.playing("Target", "Screw1Open"));
         EXPECT_TRUE(t.get<skruvplatta>("skruvPlatta")->skruv1);
         EXPECT_FALSE(t.get<skruvplatta>("skruvPlatta")->skruv2);
       },
       "Untagged"},
      {"screwout1", "havescrewdriver", "NeedscrewdriverText",
       R"(, {"type": "Animation", "clips": ["ELscrew length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(t.get<skruvplattaOutside>("skruvPlattaOutside")->skruv1);
         EXPECT_FALSE(t.get<skruvplattaOutside>("skruvPlattaOutside")->skruv4);
       },
       "Untagged"},
      {"screwout4", "havescrewdriver", "NeedscrewdriverText",
       R"(, {"type": "Animation", "clips": ["ELscrew length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(t.get<skruvplattaOutside>("skruvPlattaOutside")->skruv4);
         EXPECT_FALSE(t.get<skruvplattaOutside>("skruvPlattaOutside")->skruv3);
       },
       "Untagged"},
      {"screwout3", "havescrewdriver", "NeedscrewdriverText",
       R"(, {"type": "Animation", "clips": ["ELscrew length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(t.playing("Target", "ELscrew"));
         EXPECT_TRUE(t.get<skruvplattaOutside>("skruvPlattaOutside")->skruv3);
         EXPECT_FALSE(t.get<skruvplattaOutside>("skruvPlattaOutside")->skruv1);
       },
       "Untagged"},
      {"camera", "haveHammare", "NeedhammerText", "",
       [&](ItemsTest& t) {
         EXPECT_FALSE(t.shown("kamera"));
         EXPECT_TRUE(t.shown("kameraBroken"));
         EXPECT_FALSE(t.shown("kameraSeeTrigger"));
         // The bars' collider starts switched off in the room, so finding it on shows that the
         // blow closed the cage. This happens only while the player is outside; the test with
         // playerInPrison covers the other case.
         EXPECT_TRUE(t.get<BoxCollider>("galler")->enabled);
         EXPECT_FALSE(t.shown("gallerColliders"));
         EXPECT_TRUE(t.played("hitCam"));
       },
       "Untagged"},
      {"giljocutarea", "havemelon", "cutThingsHereText", "",
       [&](ItemsTest& t) {
         EXPECT_FALSE(t.shown("giljoCutArea"));
         EXPECT_TRUE(t.shown("melonInPlace"));
         EXPECT_TRUE(t.get<giljotinTrigger>("giljotin")->meloninPlace);
         EXPECT_FALSE(t.flag("havemelon"));
       },
       "giljocutarea"},
      {"brunn", "havebrunnsvev", "NeedWinchhandleText", "",
       [&](ItemsTest& t) {
         EXPECT_TRUE(t.shown("brunnsvevInPlace"));
         EXPECT_TRUE(t.get<playerVevar>("brunnsvevsHolder")->vevInPlace);
         // The tag stays the same, so it is the switched-off collider that keeps the ray from
         // finding the well again.
         EXPECT_FALSE(t.get<BoxCollider>("Target")->enabled);
         EXPECT_FALSE(t.flag("havebrunnsvev"));
       },
       "brunn"},
      {"spak", "", "", R"(, {"type": "Animation", "clips": ["Spak length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(D(t)->extremeLockOk);
         EXPECT_FALSE(t.shown("extremeLockOn"));
         EXPECT_TRUE(t.shown("extremeLockOff"));
         EXPECT_TRUE(t.played("drarIspak"));
       },
       "Untagged"},
      {"sprint1", "", "", R"(, {"type": "Animation", "clips": ["sprintAnim length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(t.get<prisonDoorOpenClose>("prisonDoor")->sprint1Bort);
         EXPECT_TRUE(t.playing("Target", "sprintAnim"));
       },
       "Untagged"},
      {"sprint2", "", "", R"(, {"type": "Animation", "clips": ["sprintAnim length 1"]})",
       [&](ItemsTest& t) {
         EXPECT_TRUE(t.get<prisonDoorOpenClose>("prisonDoor")->sprint2Bort);
         EXPECT_FALSE(t.get<prisonDoorOpenClose>("prisonDoor")->sprint1Bort);
       },
       "Untagged"},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.tag);
    // A target with an item is tried in three rooms: with an empty hand, with a message that no
    // target here asks for, and with the right item. One without an item goes straight to the
    // last.
    if (*c.item) {
      // None, then a wrong item: the need text only, the world unchanged.
      for (const char* other : {"", "havemessage"}) {
        load(c.tag, c.comps);
        if (*other) hold(other);
        EXPECT_TRUE(shown("pickUpButton"));
        take();
        EXPECT_TRUE(shown(c.need));
        EXPECT_NE(obj("Target"), nullptr);
        EXPECT_EQ(obj("Target")->tag(), c.tag);
        // A failed press must not count as an opened lock.
        EXPECT_EQ(door()->counter, 0);
        seconds(3.2f);
        EXPECT_FALSE(shown(c.need));
      }
    }
    load(c.tag, c.comps);
    if (*c.item) hold(c.item);
    take();
    if (*c.need) {
      EXPECT_FALSE(shown(c.need));
    }
    c.check(*this);
    if (c.tagAfter) {
      // A missing target gives the text "(gone)", so a target removed by mistake is reported as a
      // difference and does not end in a null pointer.
      EXPECT_EQ(obj("Target") ? obj("Target")->tag() : "(gone)", c.tagAfter);
    } else {
      EXPECT_EQ(obj("Target"), nullptr);
    }
  }
}

TEST_F(ItemsTest, TheFrontDoorPlankCountsOnlyOnItsSecondBlow) {
  // The box is 1 wide, so the hinge anchor at x = -0.5 sits on its edge and the plank can swing
  // from there once its body is freed.
  load(
      "planka",
      R"(, {"type": "Rigidbody", "isKinematic": true}, {"type": "HingeJoint", "anchor": [-0.5, 0, 0], "axis": [0, 0, 1]})");
  take();
  EXPECT_TRUE(shown("NeedhammerText"));
  hold("haveHammare");
  // The first blow frees the body but leaves the hinge and the tag. The tag has to stay, because
  // it is what makes the swinging plank a target for the second blow, and only that one removes
  // the hinge and adds 1 to the counter.
  take();
  EXPECT_TRUE(door()->planka1Bort);
  EXPECT_FALSE(door()->planka2Bort);
  EXPECT_EQ(door()->counter, 0);
  EXPECT_FALSE(get<Rigidbody>("Target")->isKinematic);
  EXPECT_NE(get<HingeJoint>("Target"), nullptr);
  EXPECT_EQ(obj("Target")->tag(), "planka");
  // Swinging, it is still in view: the second blow.
  take();
  EXPECT_TRUE(door()->planka2Bort);
  EXPECT_EQ(door()->counter, 1);
  EXPECT_EQ(get<HingeJoint>("Target"), nullptr);
  EXPECT_EQ(obj("Target")->tag(), "Untagged");
}

TEST_F(ItemsTest, TheFrontDoorWithItsKeyStartsTheOpeningAndWithoutItRattles) {
  load("exitdoor");
  take();
  EXPECT_TRUE(shown("NeedHusnyckelText"));
  EXPECT_TRUE(played("doorLocked"));
  hold("haveexitKey");
  take();
  // Normal with the padlock fitted at the first frame and nothing removed: still locked.
  EXPECT_TRUE(logged("Front door: still locked"));
}

TEST_F(ItemsTest, SmashingTheCameraWhileCagedChangesOnlyTheCamera) {
  load("camera");
  hold("haveHammare");
  // The only difference from the camera case in the table. There the same blow hides the trigger
  // and the colliders and switches the bars on; here those three must stay as the room set them,
  // so that breaking the camera from inside changes nothing about the cage.
  hand()->playerInPrison = true;
  take();
  EXPECT_FALSE(shown("kamera"));
  EXPECT_TRUE(shown("kameraBroken"));
  EXPECT_TRUE(shown("kameraSeeTrigger"));
  EXPECT_FALSE(get<BoxCollider>("galler")->enabled);
  EXPECT_TRUE(shown("gallerColliders"));
  EXPECT_EQ(obj("Target")->tag(), "Untagged");
}

TEST_F(ItemsTest, TheSecondCogwheelOpensThePlayhouseHatch) {
  load("stortkugg");
  take();
  EXPECT_TRUE(shown("SomethingMissingHereText"));
  // The wheels go in with the second one first, to show that the order does not matter. After one
  // wheel the hatch is still shut and the tag stays, so the place can be used again; only with
  // both does it open and lose its tag.
  hold("havekugg2", "kugg2");
  take();
  EXPECT_TRUE(hand()->kugg2OK);
  EXPECT_TRUE(shown("kugg2inPlace"));
  EXPECT_FALSE(flag("havekugg2"));
  EXPECT_FALSE(shown("Hand/kugg2"));
  EXPECT_FALSE(playing("playHouseLucka", "openToyLock"));
  EXPECT_EQ(obj("Target")->tag(), "stortkugg");
  hold("havekugg1", "kugg1");
  take();
  EXPECT_TRUE(hand()->kugg1OK);
  EXPECT_TRUE(shown("kugg1inPlace"));
  EXPECT_TRUE(playing("playHouseLucka", "openToyLock"));
  EXPECT_EQ(obj("Target")->tag(), "Untagged");
}

TEST_F(ItemsTest, TheLockMotorAlwaysAsksForTheSwitch) {
  load("lockmotor");
  // Both tries use the same room, so the text of the first has to be gone before the second, or
  // the second check would pass on the old text.
  for (const char* item : {"", "haveHammare"}) {
    if (*item) hold(item);
    take();
    EXPECT_TRUE(shown("NeedFindSwitchText")) << item;
    seconds(3.2f);
    EXPECT_FALSE(shown("NeedFindSwitchText")) << item;
  }
  EXPECT_EQ(obj("Target")->tag(), "lockmotor");
}

TEST_F(ItemsTest, ThePictureFrameShowsWhatIsMissingAndNothingOnceComplete) {
  load("tavelbitar");
  EXPECT_TRUE(shown("pickUpButton"));
  take();
  EXPECT_TRUE(shown("missinTavelbitarText"));
  // The day cycle is switched off in the room and its flag is set by hand. The frame keeps its
  // tag, so the prompt goes because the hand reads this flag, not because the target has changed.
  get<startNewDay>("GC")->allaTavelbitarOnPlace = true;
  frames(1);
  EXPECT_FALSE(shown("pickUpButton"));
  EXPECT_FALSE(shown("mittenRing"));
}

TEST_F(ItemsTest, TheCageDoorOffersNoButtonAndDropsAPress) {
  load("prisondoorlocked");
  // The press is set directly, since the button that would send it is not shown. It must be
  // cleared here, or it would wait and act on the next item in view.
  hand()->PickUp = true;
  frames(1);
  EXPECT_FALSE(shown("pickUpButton"));
  EXPECT_FALSE(shown("mittenRing"));
  EXPECT_FALSE(hand()->PickUp);
}

TEST_F(ItemsTest, ANewNeedTextReplacesTheOldAndAllGoThreeSecondsLater) {
  load("hanglock");
  take();
  EXPECT_TRUE(shown("NeedhangLockKeyText"));
  // Two seconds before the second text and two after it make more than four since the first. A
  // timer that was not restarted would have ended at three and hidden the second text too early.
  seconds(2);
  obj("Target")->setTag("safedoor");
  frames(1);
  take();
  EXPECT_TRUE(shown("NeedsafeKeyText"));
  EXPECT_FALSE(shown("NeedhangLockKeyText"));
  seconds(2);  // 2 s after the second: the restarted timer keeps it
  EXPECT_TRUE(shown("NeedsafeKeyText"));
  seconds(1.2f);
  EXPECT_FALSE(shown("NeedsafeKeyText"));
  // With the texts gone the timer is off and back at zero, so the next hint gets its full three
  // seconds.
  EXPECT_FALSE(hand()->textTimerOnOff);
  EXPECT_EQ(hand()->textTimer, 0);
}

// ---- the cage bolts and the inventory pictures -------------------------------------------------

TEST_F(ItemsTest, APulledBoltFallsASecondLaterAndIsGoneFiveAfterThat) {
  loadScene(R"({"objects": [{"name": "Sparkle", "components": []},
    {"name": "Bolt", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true},
      {"type": "Animation", "clips": ["sprintAnim length 1"]}, {"type": "sprintScript", "sparcle1": "Sparkle"}]}]})");
  frames(2);
  EXPECT_FALSE(get<sprintScript>("Bolt")->sprintGone);
  // The bolt is not told that it was pulled; its script notices by itself that the animation is
  // playing, one frame later.
  get<Animation>("Bolt")->play("sprintAnim");
  frames(1);
  EXPECT_TRUE(get<sprintScript>("Bolt")->sprintGone);
  // With the frame before, this is 55 frames or about 0.92 s, just short of the second after which
  // the bolt falls. The next 0.2 s brings it to about 1.12 s. The last two steps stand in the same
  // way on both sides of six seconds, at about 5.92 s and 6.32 s.
  seconds(0.9f);
  EXPECT_TRUE(get<Rigidbody>("Bolt")->isKinematic);
  seconds(0.2f);
  EXPECT_FALSE(get<Rigidbody>("Bolt")->isKinematic);
  EXPECT_FALSE(shown("Sparkle"));
  seconds(4.8f);
  EXPECT_NE(obj("Bolt"), nullptr);
  seconds(0.4f);
  EXPECT_EQ(obj("Bolt"), nullptr);
}

TEST_F(ItemsTest, InventoryPicturesSitApartOnlyWithBothThingsAndTheDoorIsRetaggedOnce) {
  loadScene(
      R"({"objects": [{"name": "Handle", "position": [0.3, 0.1, 0]}, {"name": "Iron", "position": [0.7, 0.1, 0]},
    {"name": "OldDoor", "tag": "doorLockedNoKey"}, {"name": "Crowbar"},
    {"name": "Inv", "components": [{"type": "haveObjects", "handleBild": "Handle", "ironKlumpBild": "Iron",
      "plankaDoorHolder": "OldDoor", "crowbarBild": "Crowbar"}]}]})");
  frames(1);
  // The pictures start at 0.3 and 0.7, so finding both at 0.5 shows that the script moved them to
  // the middle. With both things in hand they go 0.06 to either side, to 0.44 and 0.56, and their
  // height is not touched.
  EXPECT_FLOAT_EQ(obj("Handle")->transform().position().x, 0.5f);
  EXPECT_FLOAT_EQ(obj("Iron")->transform().position().x, 0.5f);
  auto* inv = get<haveObjects>("Inv");
  inv->handleOK = inv->ironKlumpOK = true;
  frames(1);
  EXPECT_FLOAT_EQ(obj("Iron")->transform().position().x, 0.44f);
  EXPECT_FLOAT_EQ(obj("Handle")->transform().position().x, 0.56f);
  EXPECT_FLOAT_EQ(obj("Handle")->transform().position().y, 0.1f);
  inv->brakedPlanka1 = inv->brakedPlanka2 = true;
  frames(1);
  EXPECT_EQ(obj("OldDoor")->tag(), "doorClosed");
  EXPECT_FALSE(shown("Crowbar"));
  // Both planks still count as broken, so a script that set the tag in every frame would turn the
  // opened door back to closed here.
  obj("OldDoor")->setTag("doorOpen");
  frames(1);
  EXPECT_EQ(obj("OldDoor")->tag(), "doorOpen");  // later calls do nothing
}

}  // namespace
