// Timed sequences: coroutines that wait seconds, a frame, or another sequence between steps.
//
//   Sequence EndDay() { ...; co_await wait(2.0f); ...; co_await nextFrame(); ... }
//   startSequence(EndDay());
//
// A sequence belongs to the behaviour it was started on and, for a member coroutine, also to
// the behaviour whose code it runs: it never outlives either.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "platform/coroutine.h"
#include "platform/object.h"

namespace vetla {

class Behaviour;

// Identifies a started sequence; stays valid (reading as ended) after the sequence is gone.
struct SequenceHandle {
  uint32_t index = 0;
  uint32_t gen = 0;
  bool running() const;
  void stop() const;
};

namespace detail {
struct SeqPromiseBase {
  Handle codeOwner;   // behaviour whose member function this is, if any
  uint32_t slot = 0;  // scheduler record, once started
  void* parentAwaiting = nullptr;
};
}  // namespace detail

class [[nodiscard]] Sequence {
 public:
  struct promise_type : detail::SeqPromiseBase {
    promise_type() = default;
    // A member coroutine gets its object as the first argument: remember it as the code owner.
    template <class Self, class... Args>
    requires std::derived_from<std::remove_cvref_t<Self>, Behaviour> promise_type(Self& self, Args&&...) {
      codeOwner = static_cast<const Object&>(self).handle();
    }
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  explicit Sequence(std::coroutine_handle<promise_type> h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  ~Sequence();

  std::coroutine_handle<promise_type> release() {
    auto h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

  // `co_await child()` runs the child on the same owner and resumes when it ends.
  struct ChildAwaiter {
    std::coroutine_handle<promise_type> child;
    SequenceHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release(), {}}; }

 private:
  std::coroutine_handle<promise_type> h_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct WaitSequence {
  SequenceHandle other;
  bool await_ready() const noexcept { return !other.running(); }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Waits game time: stands still while the time scale is 0.
inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
inline WaitFrame nextFrame() { return {}; }
inline WaitSequence waitFor(SequenceHandle h) { return WaitSequence{h}; }

}  // namespace vetla
