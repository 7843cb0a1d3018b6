// Workload W (see bench/support/workload_w.h), 6,000 frames headless, as fast as it runs.
// Goal: at most 0.10 ms a frame (median) on two pinned cores: `taskset -c 0,1 build/bench/workload_w`.
// `--frames N` runs fewer or more frames; `--runs N` repeats the run and prints each; a last run
// with the frame profile attached prints where the time goes.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/house_bench_support.h"
#include "support/workload_w_run.h"

int main(int argc, char** argv) {
  vetla::workload::RunOptions o;
  int runs = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0)
      o.frames = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--runs") == 0)
      runs = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: workload_w [--frames N] [--runs N]\n");
      return 2;
    }
  }
  for (int k = 0; k < runs; ++k) {
    vetla::workload::RunResult r = vetla::workload::run(o, &vetla::bench::allocations);
    std::fputs(vetla::workload::report(r, o).c_str(), stdout);
    std::fflush(stdout);
  }
  // Once more with the frame profile attached, for where the time goes.
  vetla::workload::RunOptions p = o;
  p.profile = true;
  vetla::workload::RunResult r = vetla::workload::run(p, nullptr);
  std::fputs(vetla::workload::profileReport(r).c_str(), stdout);
  return 0;
}
