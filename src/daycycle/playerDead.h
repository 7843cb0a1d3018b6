// On the game controller: the two game-over sequences played in the house when a capture on the
// last day leaves no day to wake to. The day start picks one, alternating from game to game; both
// end at the main menu.
#pragma once

#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class playerDead : public Behaviour {
 public:
  Ref<OverlayImage> blackScreen;
  Ref<GameObject> blackScreenTexture;
  float fadeBlackSpeed = 0.5f;  // the sequences overwrite it step by step

  Ref<GameObject> cam1, cam2;  // the two views of the first sequence
  Ref<GameObject> endScene2;   // the set of the second
  Ref<GameObject> player, vetla;
  Ref<GameObject> vetlaOverPlayer, vetlaOverPlayerAnim;  // clip "VetlaEnd"
  Ref<GameObject> VetlaEndPos;
  Ref<GameObject> cellarDoor;
  Ref<GameObject> gameController;  // playerInBeartrap (the red flash) and the way to the menu
  Ref<GameObject> bloodscreenEnd;
  Ref<GameObject> gameOverText;
  // The game-over text is a label, fully shown at alpha 1: its fade writes twice the overlay
  // level the sequences name (0.5 fully shown), so both read alike.
  Ref<TextLabel> gameOverTexture;
  Ref<GameObject> soundHolder;  // endSound
  Ref<GameObject> musicHolder, BGnoiceHolder;
  Ref<GameObject> playerInBed;
  bool endSceneRunning = false;
  bool endSceneRunning2 = false;
  Ref<GameObject> giljoAnimHolder;  // clip "giljotinOn"
  Ref<GameObject> giljoSoundHolder;
  Ref<GameObject> vetlaAnimHolder;  // clips "VetlaLooking", "VetlaPullGiljotin"

  virtual Sequence startEndScene();
  virtual Sequence startEndScene2();
  // Fades of the black screen and of the game-over text, at `fadeBlackSpeed` (read each frame).
  virtual Sequence Fade(float start, float end);
  virtual Sequence FadeGO(float start, float end);
  // The shared way back to the menu (the game controller's, or the day cycle's own).
  virtual void toMainMenu();

  static void reflect(Fields<playerDead>& f);

 private:
  void setGameOverAlpha(float overlayLevel);
  Sequence gameOverTextAndLeave();
};

}  // namespace vetla
