// Voices following moving sources, the listener and the loopback mix must not allocate per frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/audio_service.h"
#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

using namespace vetla;
using vetla::test::EngineTest;

TEST_F(EngineTest, SoundFramesDoNotAllocate) {
  for (bool mix : {false, true}) {
    if (mix) {
      std::string why;
      if (!AudioService::of(engine.get())->useLoopback(22050, why)) GTEST_SKIP() << why;
    }
    test::writeFile(dir + "/content/sounds/hum.sfx", "length 0.3\nvoice saw 100\n");
    std::string objects = R"({"name": "Camera", "components": [{"type": "AudioListener"}]})";
    for (int i = 0; i < 16; ++i)
      objects +=
          R"(, {"name": "S)" + std::to_string(i) +
          R"(", "components": [{"type": "AudioSource", "clip": "hum", "loop": true, "spatial": true}]})";
    loadScene("{\"objects\": [" + objects + "]}");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 16; ++i) sources.push_back(get<AudioSource>("S" + std::to_string(i)));
    for (AudioSource* s : sources) s->play();
    sources[0]->playOneShot("hum");  // the first play renders the clip
    frames(3);
    long before = gAllocations.load();
    for (int f = 0; f < 60; ++f) {
      for (AudioSource* s : sources) s->transform().translate({0.1f, 0, 0});
      if (f % 10 == 0) sources[1]->playOneShot("hum");  // plays of a loaded clip, ending as they go
      frames(1);
    }
    EXPECT_EQ(gAllocations.load() - before, 0) << (mix ? "mixing" : "recording");
  }
}
