/*
 * Switches the player between standing and crouching from a touch button. PlayerHukarSig holds the
 * posture; standPosture and crouch set it together with the capsule height, the head position and
 * the controller's speeds. update then shows the posture on the button and copies it to the
 * controller's playerCrouch, so a change made to the flag elsewhere arrives there too.
 */
#include "player/player_crawl.h"

#include "audio/sound_effects.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "player/fps_controller.h"

namespace vetla {

namespace {
constexpr float kStandHeight = 2.76f, kCrouchHeight = 1.8f;
// Local head positions: crouching lowers the head by 0.77 while the capsule loses 0.96 of its
// height.
constexpr Vec3 kStandHead{0, 0.786f, 0}, kCrouchHead{0, 0.016f, 0};
}  // namespace

void playerCrawl::update() {
  // Unwired, the button is the overlay this behaviour sits on.
  OverlayImage* img = button ? button.get() : gameObject().getComponent<OverlayImage>();
  if (!img) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    // Each touch ending on the button toggles by itself, and the flag changes inside the loop, so
    // two in one frame cancel out.
    if (t.phase != TouchPhase::Ended || !img->hitTest(t.position)) continue;
    if (PlayerHukarSig)
      standUp();
    else
      crouch();
  }
  img->texture = PlayerHukarSig ? crouchTexture : standTexture;
  // The button's state is his posture: a trap that shuts on a crouched player clears it (and
  // puts his head at standing height), so the controller's crouched speeds and head-bob go too.
  if (GameObject* body = player.get())
    if (auto* fps = body->getComponent<FPSControllerNEW>(); fps && fps->playerCrouch != PlayerHukarSig)
      fps->playerCrouch = PlayerHukarSig;
}

void playerCrawl::standUp() {
  standPosture();
  if (GameObject* bank = soundHolder.get())
    if (auto* sfx = bank->getComponent<soundEffects>()) sfx->standUp();
}

// A missing body, component or head skips only its own part; the flag is cleared in any case, so
// the button always follows.
void playerCrawl::standPosture() {
  GameObject* body = player.get();
  if (body)
    if (auto* capsule = body->getComponent<CharacterController>()) capsule->setHeight(kStandHeight);
  if (auto* fps = body ? body->getComponent<FPSControllerNEW>() : nullptr) {
    fps->forwardSpeed = 5;
    fps->backwardSpeed = 4;
    fps->sidestepSpeed = 5;
    fps->playerCrouch = false;
  }
  if (GameObject* head = playerHead.get()) head->transform().setLocalPosition(kStandHead);
  PlayerHukarSig = false;
}

void playerCrawl::crouch() {
  GameObject* body = player.get();
  if (body)
    if (auto* capsule = body->getComponent<CharacterController>()) capsule->setHeight(kCrouchHeight);
  if (auto* fps = body ? body->getComponent<FPSControllerNEW>() : nullptr) {
    // With all three at 1 the controller's factor is just the size of the push: 0.5 on the stick
    // moves him at 0.5.
    fps->forwardSpeed = fps->backwardSpeed = fps->sidestepSpeed = 1;
    fps->playerCrouch = true;
  }
  if (GameObject* head = playerHead.get()) head->transform().setLocalPosition(kCrouchHead);
  PlayerHukarSig = true;
  if (GameObject* bank = soundHolder.get())
    if (auto* sfx = bank->getComponent<soundEffects>()) sfx->hukarSig();
}

void playerCrawl::reflect(Fields<playerCrawl>& f) {
  f.field("player", &playerCrawl::player);
  f.field("playerHead", &playerCrawl::playerHead);
  f.field("soundHolder", &playerCrawl::soundHolder);
  f.field("PlayerHukarSig", &playerCrawl::PlayerHukarSig);
  f.field("standTexture", &playerCrawl::standTexture);
  f.field("crouchTexture", &playerCrawl::crouchTexture);
  f.field("button", &playerCrawl::button);
  f.op("standUp", &playerCrawl::standUp);
  f.op("standPosture", &playerCrawl::standPosture);
  f.op("crouch", &playerCrawl::crouch);
}

VETLA_REGISTER(playerCrawl);

}  // namespace vetla
