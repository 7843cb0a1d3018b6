/*
 * Carries the player through the window in either direction. jumpOut() and jumpIn() hide the
 * player, show a camera playing its clip, swap the ambience and start a sequence. That sequence,
 * built by spawnAt(), waits, moves the player to the far side, shows it again and hides the camera
 * and the hole collider.
 */
#include "hiding/PlayerWindowController.h"

#include "audio/background_sound.h"
#include "enemies/EnemyAIVetla.h"
#include "platform/animation.h"

namespace vetla {

namespace {
void show(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.get()) g->setActive(shown);
}
void playClip(const Ref<GameObject>& o, const char* clip) {
  if (GameObject* g = o.get())
    if (auto* a = g->getComponent<Animation>()) a->play(clip);
}
// Only raises flags; the fading itself is left to the backgroundSound components. SoundOut goes
// down on the way out and comes up on the way in.
void fadeAmbience(const Ref<GameObject>& down, const Ref<GameObject>& up) {
  if (GameObject* g = down.get())
    if (auto* s = g->getComponent<backgroundSound>()) s->fadeDown = true;
  if (GameObject* g = up.get())
    if (auto* s = g->getComponent<backgroundSound>()) s->fadeUp = true;
}
}  // namespace

void PlayerWindowController::jumpOut() {
  // Out of the window is out of her sight at once.
  if (GameObject* her = vetla.get())
    if (auto* ai = her->getComponent<EnemyAIVetla>()) ai->sees(false);
  show(player, false);
  show(camIndoor, true);
  show(holeCollider, true);
  playClip(window, "WindowOpenClose");
  playClip(camIndoor, "CamInToOut");
  fadeAmbience(SoundOut, SoundIn);
  startSequence(playerSpawnOutside());
}

void PlayerWindowController::jumpIn() {
  if (GameObject* her = vetla.get())
    if (auto* ai = her->getComponent<EnemyAIVetla>()) ai->sees(false);
  show(player, false);
  show(camOutdoor, true);
  show(holeCollider, true);
  playClip(window, "WindowOpenClose");
  playClip(camOutdoor, "CamOutToIn");
  fadeAmbience(SoundIn, SoundOut);
  startSequence(playerSpawnInside());
}

// The references are taken by value, so the coroutine keeps its own copies across the wait.
Sequence PlayerWindowController::spawnAt(Ref<GameObject> at, float yaw, Ref<GameObject> cam, float after) {
  co_await wait(after);
  // The player is moved while still inactive, so it does not reappear at the take-off spot first.
  // Without a mark the position stays as it was, but the player is still turned and shown.
  if (GameObject* p = player.get()) {
    if (GameObject* mark = at.get()) p->transform().setPosition(mark->transform().position());
    p->transform().setLocalEulerAngles({0, yaw, 0});
  }
  show(player, true);
  show(cam, false);
  // Neither jump hides this button; the landing just makes sure it is on.
  show(crouchButton, true);
  show(holeCollider, false);
}

// The delays are fixed numbers and nothing here reads a clip's length, so a longer camera clip
// needs a longer delay, or the camera is hidden before the clip ends.
Sequence PlayerWindowController::playerSpawnOutside() { return spawnAt(PlayerOutPos, -180, camIndoor, 2.1f); }
Sequence PlayerWindowController::playerSpawnInside() { return spawnAt(PlayerInPos, 0, camOutdoor, 1.75f); }

void PlayerWindowController::reflect(Fields<PlayerWindowController>& f) {
  f.field("player", &PlayerWindowController::player);
  f.field("vetla", &PlayerWindowController::vetla);
  f.field("window", &PlayerWindowController::window);
  f.field("camIndoor", &PlayerWindowController::camIndoor);
  f.field("camOutdoor", &PlayerWindowController::camOutdoor);
  f.field("PlayerOutPos", &PlayerWindowController::PlayerOutPos);
  f.field("PlayerInPos", &PlayerWindowController::PlayerInPos);
  f.field("crouchButton", &PlayerWindowController::crouchButton);
  f.field("holeCollider", &PlayerWindowController::holeCollider);
  f.field("SoundOut", &PlayerWindowController::SoundOut);
  f.field("SoundIn", &PlayerWindowController::SoundIn);
  f.op("jumpOut", &PlayerWindowController::jumpOut);
  f.op("jumpIn", &PlayerWindowController::jumpIn);
  f.op("playerSpawnOutside", &PlayerWindowController::playerSpawnOutside);
  f.op("playerSpawnInside", &PlayerWindowController::playerSpawnInside);
}

VETLA_REGISTER(PlayerWindowController);

}  // namespace vetla
