// Voices following moving sources, the listener and the loopback mix must not allocate per frame.
#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "platform/audio.h"
#include "support/alloc_counter.h"
#include "support/engine_fixture.h"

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
    long before = test::allocations();
    for (int f = 0; f < 60; ++f) {
      for (AudioSource* s : sources) s->transform().translate({0.1f, 0, 0});
      if (f % 10 == 0) sources[1]->playOneShot("hum");  // plays of a loaded clip, ending as they go
      frames(1);
    }
    EXPECT_EQ(test::allocations() - before, 0) << (mix ? "mixing" : "recording");
  }
}
