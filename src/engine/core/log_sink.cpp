/*
 * Sends each log line to the current engine's sink, or straight to standard error while no engine
 * exists. The sink keeps a bounded window of lines, and their sequence numbers survive trimming.
 */
#include "engine/core/log_sink.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "platform/log.h"

namespace vetla {

void LogSink::write(std::string_view line, bool warning) {
  if (echo)
    std::fprintf(stderr, "%s%.*s\n", warning ? "warning: " : "", static_cast<int>(line.size()), line.data());
  // Kept with its mark, so readers can tell warnings from the game's own lines.
  lines_.emplace_back(warning ? "warning: " + std::string(line) : std::string(line));
  if (lines_.size() > kKeep) {
    // firstSeq_ rises with each dropped line, so a kept line's number stays firstSeq_ plus its
    // index.
    lines_.pop_front();
    ++firstSeq_;
  }
}

bool LogSink::containsSince(std::string_view text, uint64_t fromSeq) const {
  // With firstSeq_ at 100, a fromSeq of 103 starts at index 3, and an already trimmed 40 starts at
  // 0.
  uint64_t start = fromSeq > firstSeq_ ? fromSeq - firstSeq_ : 0;
  for (uint64_t i = start; i < lines_.size(); ++i)
    if (lines_[i].find(text) != std::string::npos) return true;
  return false;
}

void logLine(std::string_view line) {
  if (Engine* e = Engine::current())
    e->log().write(line);
  else
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logWarning(std::string_view line) {
  if (Engine* e = Engine::current())
    e->log().write(line, true);
  else
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace vetla
