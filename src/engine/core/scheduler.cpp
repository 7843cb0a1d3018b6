/*
 * Runs coroutine sequences from a table of records addressed by slot and generation. start()
 * enters a sequence and runs it to its first wait; the awaiters write into its record what it
 * waits for, and resumeDue() resumes those whose wait is over. An ended sequence loses its
 * coroutine first but keeps its slot in active_ until compact() raises the generation and frees
 * the slot. So loops that walk active_ by index can start or end sequences on the way.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "platform/behaviour.h"
#include "platform/log.h"

namespace vetla {

namespace {
Scheduler* current() {
  Engine* e = Engine::current();
  return e ? &e->scheduler() : nullptr;
}
const Clock& clock() { return Engine::current()->clock(); }
}  // namespace

// ---- Sequence plumbing used by the awaiters ----

void Sequence::promise_type::unhandled_exception() {
  std::string why;
  try {
    // Throwing the current exception again is how its type and message are reached. It is caught
    // here, so the coroutine goes on to its final suspend point and resume() sees it as done.
    throw;
  } catch (const std::exception& e) {
    why = e.what();
  } catch (...) {
    why = "an error that is not a std::exception";
  }
  // Named after the behaviour whose code it is, when there is one; the sequence ends here.
  if (auto* b = dynamic_cast<Behaviour*>(detail::resolve(codeOwner)))
    logBehaviourFailure(*b, "a sequence", why);
  else
    logWarning("a sequence stopped on an error: " + why);
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (h_) h_.destroy();
}

bool Sequence::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  Scheduler* s = current();
  if (!s || !child) return false;
  return s->startChild(parent.promise().slot, child, started);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  current()->suspendSeconds(h.promise().slot, seconds);
}
void WaitFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  current()->suspendFrame(h.promise().slot);
}
void WaitSequence::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  current()->suspendOn(h.promise().slot, other);
}

bool SequenceHandle::running() const {
  Scheduler* s = current();
  return s && s->running(*this);
}
void SequenceHandle::stop() const {
  if (Scheduler* s = current()) s->stop(*this);
}

// ---- Scheduler ----

Scheduler::Scheduler() { records_.emplace_back(); }  // slot 0 means "none"

Scheduler::~Scheduler() { cancelAll(); }

uint32_t Scheduler::allocate() {
  if (!free_.empty()) {
    uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  records_.emplace_back();
  return static_cast<uint32_t>(records_.size() - 1);
}

void Scheduler::countFor(const Record& r, int delta) {
  if (auto* b = dynamic_cast<Behaviour*>(detail::resolve(r.owner))) b->liveSequences_ += delta;
  // A behaviour that runs its own code is counted once; when the two handles differ, both
  // behaviours get the change.
  if (!(r.codeOwner == r.owner))
    if (auto* b = dynamic_cast<Behaviour*>(detail::resolve(r.codeOwner))) b->liveSequences_ += delta;
}

SequenceHandle Scheduler::enlist(std::coroutine_handle<Sequence::promise_type> h, Handle owner) {
  uint32_t slot = allocate();
  Record& r = records_[slot];
  // The generation must survive the reset: Record{} would put it back to 1 and let handles from
  // the slot's earlier use match again.
  uint32_t gen = r.gen;
  r = Record{};
  r.gen = gen;
  r.h = h;
  r.owner = owner;
  r.codeOwner = h.promise().codeOwner;
  r.live = true;
  h.promise().slot = slot;
  countFor(r, +1);
  active_.push_back(slot);
  return {slot, gen};
}

SequenceHandle Scheduler::start(Behaviour& owner, Sequence s) {
  auto h = s.release();
  if (!h) return {};
  SequenceHandle out = enlist(h, owner.handle());
  resume(out.index);
  return out;
}

bool Scheduler::startChild(uint32_t parentSlot, std::coroutine_handle<Sequence::promise_type> child,
                           SequenceHandle& out) {
  out = enlist(child, records_[parentSlot].owner);
  // The wait is recorded before the child runs. If the child ends inside resume(), wakeWaitersOf()
  // skips the parent because it is still marked running, and the wait is cleared here instead.
  suspendOn(parentSlot, out);
  resume(out.index);
  if (running(out)) return true;
  records_[parentSlot].wait = Wait::None;
  return false;  // the child ended at once: the parent goes straight on
}

bool Scheduler::running(SequenceHandle h) const {
  if (h.index == 0 || h.index >= records_.size()) return false;
  const Record& r = records_[h.index];
  return r.gen == h.gen && r.live && !r.done;
}

void Scheduler::stop(SequenceHandle h) {
  if (!running(h)) return;
  Record& r = records_[h.index];
  r.cancelled = true;
  // A sequence that stops itself is still executing, so its frame cannot be destroyed yet; it is
  // only marked, and resume() finishes it at its next suspension.
  if (!r.running) finish(h.index);
}

void Scheduler::suspendSeconds(uint32_t slot, float seconds) {
  Record& r = records_[slot];
  r.wait = Wait::Seconds;
  r.wakeTime = clock().time + seconds;
  r.madeInFrame = clock().frame;
}

void Scheduler::suspendFrame(uint32_t slot) {
  Record& r = records_[slot];
  r.wait = Wait::Frame;
  r.madeInFrame = clock().frame;
}

void Scheduler::suspendOn(uint32_t slot, SequenceHandle other) {
  Record& r = records_[slot];
  r.wait = Wait::Sequence;
  r.awaited = other;
  r.madeInFrame = clock().frame;
}

void Scheduler::resume(uint32_t slot) {
  {
    Record& r = records_[slot];
    if (!r.live || r.done || r.running) return;
    r.running = true;
    // Cleared before the coroutine runs, because its next awaiter writes the new wait during
    // h.resume().
    r.wait = Wait::None;
  }
  auto h = records_[slot].h;
  h.resume();
  Record& r = records_[slot];  // the table may have grown meanwhile
  r.running = false;
  if (h.done() || r.cancelled) finish(slot);
}

void Scheduler::finish(uint32_t slot) {
  Record& r = records_[slot];
  if (!r.live) return;
  // Set first, so a nested finish() on this slot returns at the test above. The coroutine is
  // destroyed before the waiters wake, so they run after its locals are gone.
  r.live = false;
  r.done = true;
  countFor(r, -1);
  auto h = r.h;
  r.h = {};
  if (h) h.destroy();
  needsCompaction_ = true;
  wakeWaitersOf(slot);
}

// Waiters go on within this call, not in the next frame, and one that ends wakes its own waiters
// in turn. The loop goes by index because resume() may append to active_.
void Scheduler::wakeWaitersOf(uint32_t slot) {
  SequenceHandle me{slot, records_[slot].gen};
  for (size_t i = 0; i < active_.size(); ++i) {
    uint32_t s = active_[i];
    const Record& w = records_[s];
    if (w.live && !w.running && w.wait == Wait::Sequence && w.awaited.index == me.index &&
        w.awaited.gen == me.gen) {
      if (w.cancelled)
        finish(s);
      else
        resume(s);
    }
  }
}

void Scheduler::resumeDue() {
  const double now = clock().time + 1e-6;
  const long frame = clock().frame;
  for (size_t i = 0; i < active_.size(); ++i) {
    uint32_t slot = active_[i];
    const Record& r = records_[slot];
    if (!r.live || r.running) continue;
    if (r.cancelled) {
      finish(slot);
      continue;
    }
    bool due = false;
    switch (r.wait) {
      case Wait::Seconds:
        // A wait does not end in the frame that made it: zero seconds asked for in frame 10 end in
        // frame 11 at the earliest.
        due = frame > r.madeInFrame && now >= r.wakeTime;
        break;
      case Wait::Frame:
        due = frame > r.madeInFrame;
        break;
      case Wait::Sequence:
        // Covers a wait on a sequence that had already ended, for which no later finish() would
        // wake the waiter.
        due = !running(r.awaited);
        break;
      case Wait::None:
        due = false;
        break;
    }
    if (due) resume(slot);
  }
  compact();
}

// Keeps start order while dropping ended slots: active_ {1, 2, 3} with 2 ended becomes {1, 3},
// slot 2 goes to free_, and its raised generation makes old handles to it read as not running.
void Scheduler::compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  size_t out = 0;
  for (uint32_t slot : active_) {
    Record& r = records_[slot];
    if (r.live) {
      active_[out++] = slot;
    } else {
      ++r.gen;
      free_.push_back(slot);
    }
  }
  active_.resize(out);
}

void Scheduler::cancelFor(Handle behaviour, bool ownerOnly) {
  for (size_t i = 0; i < active_.size(); ++i) {
    uint32_t slot = active_[i];
    Record& r = records_[slot];
    if (!r.live) continue;
    if (r.owner == behaviour || (!ownerOnly && r.codeOwner == behaviour)) {
      r.cancelled = true;
      if (!r.running) finish(slot);
    }
  }
}

// Destroys the coroutines without waking waiters or adjusting the behaviours' counts.
void Scheduler::cancelAll() {
  for (uint32_t slot : active_) {
    Record& r = records_[slot];
    if (r.live && r.h) {
      r.live = false;
      r.h.destroy();
      r.h = {};
    }
  }
  active_.clear();
  free_.clear();
  records_.resize(1);
}

}  // namespace vetla
