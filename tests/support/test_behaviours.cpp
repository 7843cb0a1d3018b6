/*
 * Callbacks raise counters, and some also append a letter to one shared trace that keeps their
 * order. The sequences raise ticks between waits, so its value tells how far they have run. A
 * second behaviour does its lookups during awake and keeps the results for later checks. The
 * reflect functions bind names to members, so scene data can set fields and call operations such
 * as bump.
 */
#include "support/test_behaviours.h"

#include <stdexcept>

#include "platform/scene.h"
#include "platform/time.h"

namespace vetla::test {

void probe::awake() {
  ++awakeCount;
  trace += 'a';
}
void probe::start() {
  ++startCount;
  startFrame = Time::frameCount();
  trace += 's';
}
void probe::update() {
  // -1 means not yet called, so later updates keep the first frame number.
  if (firstUpdateFrame < 0) firstUpdateFrame = Time::frameCount();
  ++updateCount;
  trace += 'u';
}
void probe::fixedUpdate() {
  if (firstFixedFrame < 0) firstFixedFrame = Time::frameCount();
  ++fixedCount;
  trace += 'f';
}
void probe::onGUI() { ++guiCount; }
void probe::onEnable() {
  ++enableCount;
  trace += 'e';
}
void probe::onDisable() {
  ++disableCount;
  trace += 'd';
}
void probe::onDestroy() { ++destroyCount; }

Sequence probe::tickSeconds() {
  ++ticks;
  co_await wait(waitSeconds);
  ++ticks;
  co_await wait(waitSeconds);
  ++ticks;
}

Sequence probe::tickFrames() {
  for (;;) {
    ++ticks;
    // Without this wait the endless loop would never hand control back.
    co_await nextFrame();
  }
}

Sequence probe::hideThenTick() {
  ++ticks;
  gameObject().setActive(false);
  // Starting from 0, ticks reaches 2 here and stays there.
  ++ticks;  // runs on to the next wait after being hidden
  co_await nextFrame();
  ++ticks;  // never reached
}

void probe::reflect(Fields<probe>& f) {
  f.field("awakeCount", &probe::awakeCount);
  f.field("startCount", &probe::startCount);
  f.field("updateCount", &probe::updateCount);
  f.field("fixedCount", &probe::fixedCount);
  f.field("guiCount", &probe::guiCount);
  f.field("ticks", &probe::ticks);
  f.field("waitSeconds", &probe::waitSeconds);
  f.field("trace", &probe::trace);
  f.field("other", &probe::other);
  f.field("otherProbe", &probe::otherProbe);
  f.field("spawn", &probe::spawn);
  f.field("numbers", &probe::numbers);
  f.field("targets", &probe::targets);
  f.field("offset", &probe::offset);
  f.field("tint", &probe::tint);
  f.op("bump", &probe::bump);
  f.op("tickSeconds", &probe::tickSeconds);
  f.op("tickFrames", &probe::tickFrames);
  f.op("hideThenTick", &probe::hideThenTick);
}

VETLA_REGISTER(probe);

void awakeFinder::awake() {
  // Throwing before the lookups leaves found unset and taggedAtAwake at -1.
  if (throwInAwake) throw std::runtime_error("thrown on purpose");
  if (!lookFor.empty()) found = find(lookFor);
  // An empty countTag also leaves -1, distinct from 0 for a tag without matches.
  if (!countTag.empty()) taggedAtAwake = static_cast<int>(findAllWithTag(countTag).size());
}

void awakeFinder::reflect(Fields<awakeFinder>& f) {
  f.field("lookFor", &awakeFinder::lookFor);
  f.field("countTag", &awakeFinder::countTag);
  f.field("found", &awakeFinder::found);
  f.field("taggedAtAwake", &awakeFinder::taggedAtAwake);
  f.field("wired", &awakeFinder::wired);
  f.field("throwInAwake", &awakeFinder::throwInAwake);
}

VETLA_REGISTER(awakeFinder);

}  // namespace vetla::test
