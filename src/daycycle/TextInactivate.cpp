/*
 * Drives short-lived texts in two ways. The sinking text is stepped by update(): start() arms it
 * through travelDown, timer counts down, and the object then switches itself off, rewound for
 * another run. The other two run once, as sequences launched from start().
 */
#include "daycycle/TextInactivate.h"

#include "platform/gui.h"
#include "platform/overlay.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace vetla {

void TextInactivate::setHeight(float y) {
  Vec3 p = transform().localPosition();
  p.y = y;
  transform().setLocalPosition(p);
}

void TextInactivate::start() {
  setHeight(startHeight());
  travelDown = true;
}

// The text sinks a little each frame while it runs (labels are placed on the screen by their
// own centre, so only the object's height moves).
void TextInactivate::update() {
  if (!travelDown) return;
  timer -= Time::deltaTime();
  // The step is per frame, not per second: 180 frames lower the text by 0.18.
  setHeight(transform().localPosition().y - 0.001f);
  if (timer < 0) {
    // Rewound before the object goes off, so a later showing needs only travelDown and an active
    // object.
    travelDown = false;
    timer = 3;
    setHeight(startHeight());
    gameObject().setActive(false);
  }
}

void TextInactivate::reflect(Fields<TextInactivate>& f) {
  f.field("travelDown", &TextInactivate::travelDown);
  f.field("timer", &TextInactivate::timer);
}

void TextInactive2::reflect(Fields<TextInactive2>& f) {
  // Pointers to inherited members carry the base's type, hence the casts to this class.
  f.field("travelDown", static_cast<bool TextInactive2::*>(&TextInactivate::travelDown));
  f.field("timer", static_cast<float TextInactive2::*>(&TextInactivate::timer));
}

void DestroyText::start() { startSequence(destroyLater()); }

Sequence DestroyText::destroyLater() {
  co_await wait(3.0f);
  destroy(&gameObject());
}

void fadeText1::start() { startSequence(fadeOut()); }

Sequence fadeText1::fadeOut() {
  co_await wait(2.0f);
  // The fade lasts 1 / fadeTextSpeed seconds: speed 2 takes half a second.
  for (float t = 0; t < 1; t += Time::deltaTime() * fadeTextSpeed) {
    const float a = 1.0f - clamp01(t);
    if (GameObject* g = text.get()) {
      if (auto* image = g->getComponent<OverlayImage>())
        image->setAlpha(a);
      else if (auto* label = g->getComponent<TextLabel>())
        label->color.a = a;
    }
    co_await nextFrame();
  }
}

void fadeText1::reflect(Fields<fadeText1>& f) {
  f.field("text", &fadeText1::text);
  f.field("fadeTextSpeed", &fadeText1::fadeTextSpeed);
}

VETLA_REGISTER(TextInactivate);
VETLA_REGISTER(TextInactive2);
VETLA_REGISTER(DestroyText);
VETLA_REGISTER(fadeText1);

}  // namespace vetla
