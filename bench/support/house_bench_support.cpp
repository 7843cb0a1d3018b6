// The replaced operator new pairs malloc with free; inlined into library code GCC cannot see
// that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "support/house_bench_support.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vetla::bench {

std::string houseContentDir() {
  std::string f = __FILE__;
  return f.substr(0, f.rfind("/bench/")) + "/content";
}

long allocations() { return gAllocations.load(); }

}  // namespace vetla::bench
