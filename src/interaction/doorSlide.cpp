/*
 * Moves the door along x by frame time, towards the end that `plattaTryck` selects, from a start
 * at the open end. The latches `maxH` and `maxV` halt it at an end, where its sound is stopped
 * once.
 */
#include "interaction/doorSlide.h"

#include "platform/audio.h"
#include "platform/time.h"

namespace vetla {

void doorSlide::onCreated() {
  Behaviour::onCreated();
  Vec3 p = transform().position();
  p.x = kOpenX;
  transform().setPosition(p);
}

void doorSlide::update() {
  Vec3 p = transform().position();
  const float x = p.x;
  if (plattaTryck && !maxH)
    p.x -= kSpeed * Time::deltaTime();
  else if (!plattaTryck && !maxV)
    p.x += kSpeed * Time::deltaTime();
  // A door at rest is not written: its collider and the volumes near it need not look again.
  if (p.x != x) transform().setPosition(p);
  // Ends are not clamped: at 3 units a second a 0.02 s frame moves 0.06, so the door can rest that
  // far past an end.
  if (p.x <= kShutX) {
    maxH = true;
    StopSound();
  } else if (p.x >= kOpenX) {
    maxV = true;
    StopSound();
  } else {
    // Between the ends every latch is released, so the next arrival can halt the door and stop the
    // sound again.
    maxH = maxV = stopsound = false;
  }
}

void doorSlide::StartSound() {
  if (auto* src = gameObject().getComponent<AudioSource>()) src->play();
  startsound = true;
}

void doorSlide::StopSound() {
  if (stopsound) return;
  stopsound = true;
  if (auto* src = gameObject().getComponent<AudioSource>()) src->stop();
}

void doorSlide::reflect(Fields<doorSlide>& f) {
  f.field("plattaTryck", &doorSlide::plattaTryck);
  f.field("maxH", &doorSlide::maxH);
  f.field("maxV", &doorSlide::maxV);
  f.field("startsound", &doorSlide::startsound);
  f.field("stopsound", &doorSlide::stopsound);
  f.op("StartSound", &doorSlide::StartSound);
  f.op("StopSound", &doorSlide::StopSound);
}

VETLA_REGISTER(doorSlide);

}  // namespace vetla
