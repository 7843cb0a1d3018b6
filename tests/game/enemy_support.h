// A small stage for her: a floor with the walkable mesh, her rig facing +z at the origin, the
// sixteen patrol points behind her, the player's body and eye, and the objects she reaches into.
#pragma once

#include <string>

#include "enemies/EnemyAIVetla.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace vetla::test {

inline std::string vetlaStage(const std::string& vetlaFields = "", const std::string& extra = "",
                              Vec3 playerAt = {0, 0, 30}) {
  std::string navs;
  for (int k = 1; k <= 16; ++k)
    navs += std::string(k > 1 ? "," : "") + R"({"name": "Nav)" + std::to_string(k) + R"(", "position": [)" +
            std::to_string(-15 + 2 * k) + R"(, 0, -20]})";
  auto num = [](float v) { return std::to_string(v); };
  return std::string(R"({"objects": [
    {"name": "NavSettings", "components": [{"type": "NavMeshSettings", "agentRadius": 0.4, "useCache": false}]},
    {"name": "Golv", "tag": "golv", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [80, 1, 80], "navStatic": true}]},
    {"name": "NavPoints", "children": [)") +
         navs + R"(]},
    {"name": "Player", "tag": "Player", "position": [)" +
         num(playerAt.x) + "," + num(playerAt.y) + "," + num(playerAt.z) + R"(],
     "children": [{"name": "Main Camera", "position": [0, 1.5, 0]}]},
    {"name": "CrouchGroup", "children": [{"name": "CrouchButton", "components": [{"type": "playerCrawl"}]}]},
    {"name": "OptionButton"}, {"name": "AllBedButtons"},
    {"name": "GameController"},
    {"name": "TeddyMusic", "components": [{"type": "fadeUpDownTeddyMusic"}]},
    {"name": "BedCam1", "components": [{"type": "bedEyes"}]},
    {"name": "BedCam2", "components": [{"type": "bedEyes2"}]},
    {"name": "BedCam3", "components": [{"type": "bedEyes3"}]},
    {"name": "Vetla", "tag": "vetla", "components": [
      {"type": "NavMeshAgent", "speed": 1.2, "acceleration": 8, "angularSpeed": 240, "radius": 0.5, "height": 2.8},
      {"type": "EnemyAIVetla", "speed": 2.0, "attackDistance": 4.0, "vetlaEye": "Vetla/vetlaEye",
       "animationHolder": "Vetla/animationHolder", "doorRay": "Vetla/doorRay", "checkGround": "Vetla/checkGround",
       "gameController": "GameController", "playerHukaKnapp": "CrouchGroup/CrouchButton",
       "playerHukaKnappParent": "CrouchGroup", "optionButton": "OptionButton", "allBedButtons": "AllBedButtons",
       "vetlaEyeColor": "Vetla/EyeColor", "teddyMusicHolder": "TeddyMusic", "bearTrapSP": "Vetla/bearTrapSP",
       "bedCam1": "BedCam1", "bedCam2": "BedCam2", "bedCam3": "BedCam3", "Player": "Player",
       "vetlaDisaper": "Vetla/animationHolder")" +
         vetlaFields + R"(}],
     "children": [
      {"name": "animationHolder", "components": [{"type": "Animation", "clips": ["Walk loop length 1",
        "idle loop length 1", "Look loop length 1", "lookBed length 1", "arrowHit length 3", "Hit length 1"]}]},
      {"name": "vetlaEye", "position": [0, 2.4, 0.2]},
      {"name": "EyeColor", "position": [0, 2.4, 0.2], "components": [{"type": "MeshRenderer", "mesh": "sphere",
        "color": [0.588, 0.588, 0.588, 1]}]},
      {"name": "doorRay", "position": [0, 1.6, 0.3]},
      {"name": "checkGround", "position": [0, 0.3, 0]},
      {"name": "bearTrapSP", "position": [0, 0.1, 1]}]})" +
         extra + "]}";
}

class EnemyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Random::seed(7);
  }
  // Loads the stage and runs the first frame (her start).
  void stage(const std::string& fields = "", const std::string& extra = "", Vec3 playerAt = {0, 0, 30}) {
    loadScene(vetlaStage(fields, extra, playerAt));
    frames(1, 0.02f);
    v = get<EnemyAIVetla>("Vetla");
    agent = get<NavMeshAgent>("Vetla");
    anim = get<Animation>("Vetla/animationHolder");
    ASSERT_NE(v, nullptr);
  }
  // One physics step per frame.
  void steps(int n) { frames(n, 0.02f); }
  void seconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }
  // A point she can never walk to (no mesh near it): she stands where she is.
  GameObject* unreachable(const char* name = "Far") {
    GameObject* o = createObject(name);
    o->transform().setPosition({0, 60, 0});
    if (agent) agent->resetPath();  // drop the way to her first point too
    return o;
  }

  // Steps until `done` holds (at most `limit` seconds); returns the seconds it took.
  template <class F>
  float stepUntil(F done, float limit) {
    int n = 0;
    while (!done() && n * 0.02f < limit) {
      steps(1);
      ++n;
    }
    return n * 0.02f;
  }

  EnemyAIVetla* v = nullptr;
  NavMeshAgent* agent = nullptr;
  Animation* anim = nullptr;
};

}  // namespace vetla::test
