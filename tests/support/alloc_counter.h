// Counts heap allocations in a test program that links alloc_counter.cpp (which replaces the
// global operator new), so a test can show that a steady frame or step allocates nothing.
#pragma once

namespace vetla::test {

long allocations();
// For allocators of other libraries that the test routes through the same count.
void countAllocation();

}  // namespace vetla::test
