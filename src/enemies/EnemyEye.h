// Her eye: a sight line from a camera on her head to the player's eye, inside the camera's
// picture and within a range that shrinks while the player crouches or hides.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/render.h"

namespace vetla {

class EnemyAIVetla;
class playerCrawl;
class vetlaSeePlayerTrigger;

class EnemyEye : public Behaviour {
 public:
  int layerMask = 1024;  // inverted at start: every layer but 10
  Ref<GameObject> myTransform;
  Ref<GameObject> target;  // the player's eye point
  Ref<Camera> cam;         // looked up at start on the eye's own object
  Ref<GameObject> vetla;
  float seeRange = 0;  // a squared distance
  Ref<GameObject> playerCrouch;

  // The squared sight range for the player's posture and the difficulty ("DiffData").
  static float rangeFor(bool crouching, bool hiding, int diffData);
  // The sight test of one frame; update() runs it.
  void see();

  void start() override;
  void update() override;
  static void reflect(Fields<EnemyEye>& f);

 private:
  EnemyAIVetla* her();
  playerCrawl* crouch();
  Ref<EnemyAIVetla> her_;
  Ref<vetlaSeePlayerTrigger> close_;  // her close-sight volume, found under her with her
  Ref<playerCrawl> crouch_;
};

}  // namespace vetla
