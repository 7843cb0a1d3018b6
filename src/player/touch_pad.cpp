/*
 * Follows one finger from the moment it lands on the pad and reports its offset from the centre as
 * -1 to 1 per axis. The finger is kept by id, so it may slide off the image and still steer. While
 * it is held, walk() is called every frame; on release, stopwalk() is called once.
 */
#include "player/touch_pad.h"

#include "platform/input.h"
#include "player/footsteps.h"

namespace vetla {

void TouchPad::update() {
  OverlayImage* img = image ? image.get() : gameObject().getComponent<OverlayImage>();
  bool wasDown = isFingerDown();
  const Touch* held = nullptr;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (finger_ < 0 && t.phase == TouchPhase::Began && img && img->hitTest(t.position)) {
      finger_ = t.fingerId;
      tapCount_ = t.tapCount;
    }
    if (t.fingerId == finger_) held = &t;
  }
  // A lifted or cancelled touch counts as gone at once, which clears the tap count and centres the
  // position.
  if (held && (held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled)) held = nullptr;
  if (!held) {
    finger_ = -1;
    tapCount_ = 0;
    position_ = {};
  } else if (img) {
    Rect r = img->screenRect();
    Vec2 c = r.center();
    // A pad of zero size divides by 1 instead of 0. On a pad 200 wide, 50 right of centre gives
    // 0.5.
    float hw = r.width > 0 ? r.width * 0.5f : 1.0f, hh = r.height > 0 ? r.height * 0.5f : 1.0f;
    position_ = {clamp((held->position.x - c.x) / hw, -1.0f, 1.0f),
                 clamp((held->position.y - c.y) / hh, -1.0f, 1.0f)};
  }
  if (GameObject* h = footstepScriptHolder.get())
    if (auto* steps = h->getComponent<Footsteps>()) {
      if (isFingerDown())
        steps->walk();
      else if (wasDown)
        steps->stopwalk();
    }
}

void TouchPad::reflect(Fields<TouchPad>& f) {
  f.field("image", &TouchPad::image);
  f.field("footstepScriptHolder", &TouchPad::footstepScriptHolder);
}

VETLA_REGISTER(TouchPad);

}  // namespace vetla
