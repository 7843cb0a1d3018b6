// A frame in which nothing is created or destroyed and no sequence starts must not allocate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/engine_fixture.h"
#include "support/test_behaviours.h"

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

TEST_F(EngineTest, SteadyFramesDoNotAllocate) {
  std::string objects;
  for (int i = 0; i < 200; ++i) {
    if (i) objects += ",";
    objects +=
        R"({"name": "P)" + std::to_string(i) + R"(", "components": [{"type": "probe", "waitSeconds": 0.3}]})";
  }
  loadScene("{\"objects\": [" + objects + "]}");
  frames(2);
  for (int i = 0; i < 200; ++i) {
    auto* p = get<test::probe>("P" + std::to_string(i));
    if (i % 2)
      p->startSequence(p->tickSeconds());
    else
      p->startSequence(p->tickFrames());
  }
  frames(3);  // let first-time growth settle
  for (int i = 0; i < 200; ++i) get<test::probe>("P" + std::to_string(i))->trace.reserve(4096);
  long before = gAllocations.load();
  frames(30);
  EXPECT_EQ(gAllocations.load() - before, 0);
}
