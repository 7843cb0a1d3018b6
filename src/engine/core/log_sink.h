// Where log lines go: standard error (unless quiet) and a window of recent lines that
// scenarios and tests read back.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace vetla {

class LogSink {
 public:
  void write(std::string_view line, bool warning = false);
  bool echo = true;

  // Lines have increasing sequence numbers; a reader keeps the number it has seen up to.
  uint64_t nextSeq() const { return firstSeq_ + lines_.size(); }
  // True if a line containing `text` was written at or after `fromSeq`.
  bool containsSince(std::string_view text, uint64_t fromSeq) const;
  const std::deque<std::string>& lines() const { return lines_; }

 private:
  static constexpr size_t kKeep = 20000;
  std::deque<std::string> lines_;
  uint64_t firstSeq_ = 0;
};

}  // namespace vetla
