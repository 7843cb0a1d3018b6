// Her return after a knock-out: the limp body fades (RagdollFade), then the game controller's
// timer (vetlaRestart) brings her back at one of four start points after her difficulty's time.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/sequence.h"

namespace vetla {

class vetlaRestart : public Behaviour {
 public:
  Ref<GameObject> Vetla, VetlaBody;
  Ref<GameObject> VetlaStartPos1, VetlaStartPos2, VetlaStartPos3, VetlaStartPos4;
  float timerCount = 0;
  bool startTimer = false;      // set by the limp body once it has faded
  float RandomNR = 0;           // the start point drawn, 1..4
  bool playerFallDead = false;  // the player died falling while she lay knocked out

  // Seconds before she is back, by "DiffData": Normal 30, Easy 90, Hard and Extreme at once.
  static float restartSeconds(int difficulty);

  void start() override;
  void update() override;
  virtual void noArrow();
  static void reflect(Fields<vetlaRestart>& f);
};

// On the limp body: waits, then fades it out and hands over to the restart timer.
class RagdollFade : public Behaviour {
 public:
  Ref<GameObject> gameController;  // found by name when it starts
  bool ragdollFade = false;
  std::string shader1, shader2;  // shader names; shader2 is looked up when it starts
  Ref<MeshRenderer> rend;
  Ref<GameObject> ragdollTexture, leg1Texture, leg2Texture, Hair, Eyes, Tand, Bat;
  float fadeStartTime = 20;
  float timerCount = 3;  // how long the fade lasts

  void start() override;
  void update() override;
  static void reflect(Fields<RagdollFade>& f);

 private:
  Sequence waitThenFade();
};

// Where used: five seconds after it starts, a limp body takes its place.
class spawnRagdoll : public Behaviour {
 public:
  Prefab vetlaRagdoll;
  void start() override;
  static void reflect(Fields<spawnRagdoll>& f);

 private:
  Sequence spawnLater();
};

}  // namespace vetla
