// Runs timed sequences: resumes due waits once a frame and cancels sequences whose owners went.
#pragma once

#include <vector>

#include "platform/coroutine.h"
#include "platform/sequence.h"

namespace vetla {

class Scheduler {
 public:
  enum class Wait { None, Seconds, Frame, Sequence };

  struct Record {
    std::coroutine_handle<Sequence::promise_type> h;
    Handle owner;
    Handle codeOwner;
    uint32_t gen = 1;
    Wait wait = Wait::None;
    double wakeTime = 0;
    long madeInFrame = 0;
    SequenceHandle awaited;
    bool live = false;
    bool cancelled = false;
    bool running = false;
    bool done = false;
  };

  Scheduler();
  ~Scheduler();

  SequenceHandle start(Behaviour& owner, Sequence s);
  // Starts `child` with the owners of the record at `parentSlot`; true if it is still running.
  bool startChild(uint32_t parentSlot, std::coroutine_handle<Sequence::promise_type> child,
                  SequenceHandle& out);
  bool running(SequenceHandle h) const;
  void stop(SequenceHandle h);

  void suspendSeconds(uint32_t slot, float seconds);
  void suspendFrame(uint32_t slot);
  void suspendOn(uint32_t slot, SequenceHandle other);

  // Step 5 of the frame.
  void resumeDue();
  // Owner hidden or destroyed (ownerOnly: hiding, which leaves sequences whose code it is alone).
  void cancelFor(Handle behaviour, bool ownerOnly);
  void cancelAll();

  size_t liveCount() const { return active_.size(); }

 private:
  SequenceHandle enlist(std::coroutine_handle<Sequence::promise_type> h, Handle owner);
  void resume(uint32_t slot);
  void finish(uint32_t slot);
  void wakeWaitersOf(uint32_t slot);
  void compact();
  uint32_t allocate();
  void countFor(const Record& r, int delta);

  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // start order
  bool needsCompaction_ = false;
};

}  // namespace vetla
