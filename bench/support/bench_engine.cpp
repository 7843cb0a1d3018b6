/*
 * Gives a benchmark a quiet, seeded engine in a fresh folder, and destroys the engine before
 * deleting the folder it works in.
 */
#include "support/bench_engine.h"

#include <stdlib.h>

#include <filesystem>

namespace vetla::bench {

BenchEngine::BenchEngine() {
  char tmpl[] = "/tmp/vetla-bench-XXXXXX";
  const char* made = mkdtemp(tmpl);
  dir = made ? made : "/tmp";
  EngineOptions o;
  o.contentDir = dir;
  o.dataDir = dir;
  o.echoLog = false;
  o.seeded = true;
  engine = std::make_unique<Engine>(o);
}

BenchEngine::~BenchEngine() {
  engine.reset();
  std::error_code ec;
  // The fallback /tmp belongs to other programs too, so it stays.
  if (dir != "/tmp") std::filesystem::remove_all(dir, ec);
}

}  // namespace vetla::bench
