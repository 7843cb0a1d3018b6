// What a back end keeps for each of its components, found by the component's handle index, so
// the platform's component classes carry nothing of the back ends. Handle indices are dense and
// a component's index is its own from creation until its onDestroyed has run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/object.h"

namespace vetla {

template <class T>
class ComponentTable {
 public:
  T* get(const Object& c) const {
    const uint32_t i = c.handle().index;
    return i < slots_.size() ? slots_[i] : nullptr;
  }
  void set(const Object& c, T* slot) {
    const uint32_t i = c.handle().index;
    if (i == 0) return;  // a released handle names nothing
    if (i >= slots_.size()) slots_.resize(i + 1, nullptr);
    slots_[i] = slot;
  }
  void clear(const Object& c) {
    const uint32_t i = c.handle().index;
    if (i < slots_.size()) slots_[i] = nullptr;
  }

 private:
  std::vector<T*> slots_;
};

}  // namespace vetla
