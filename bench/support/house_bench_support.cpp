// The replaced operator new pairs malloc with free; inlined into library code GCC cannot see
// that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "support/house_bench_support.h"

#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because any thread may allocate. It is initialised at compile time, so allocations made
// by static initialisers are counted too.
std::atomic<long> gAllocations{0};
}  // namespace

// Replaces the allocator for the whole program. malloc(0) may return null, which would look like
// exhausted memory here, so an empty request asks for one byte.
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array counts once.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vetla::bench {

EngineOptions houseOptions(const std::string& dataDir) {
  EngineOptions o;
  o.contentDir = houseContentDir();
  o.dataDir = dataDir;
  o.echoLog = false;
  o.seeded = true;
  o.headless = true;
  return o;
}

std::unique_ptr<Engine> loadHouse(const std::string& dataDir) {
  auto engine = std::make_unique<Engine>(houseOptions(dataDir));
  engine->loadSceneNow("Scene");
  return engine;
}

std::string houseContentDir() {
  std::string f = __FILE__;
  // The last "/bench/" is the cut: /home/bench/game/bench/support/x.cpp gives
  // /home/bench/game/content.
  return f.substr(0, f.rfind("/bench/")) + "/content";
}

long allocations() { return gAllocations.load(); }

// Adds user and system time; the microsecond parts are scaled to seconds.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

}  // namespace vetla::bench
