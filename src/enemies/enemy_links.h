// Calls from her code into behaviours that other parts of the game own, by class and member
// name through the reflection tables: a missing object, class or member skips the step, as the
// game does everywhere, and her code does not depend on those headers.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace vetla::enemy_links {

// The behaviour of that class on the object itself.
Component* component(GameObject* o, std::string_view type);
// The named bool field of a component, or nullptr.
bool* boolField(Component* c, std::string_view field);

void setBool(GameObject* o, std::string_view type, std::string_view field, bool value);
bool getBool(GameObject* o, std::string_view type, std::string_view field);
// A plain operation.
void call(GameObject* o, std::string_view type, std::string_view op);
// A timed sequence of that behaviour, started on `runner` (so it is hers to stop).
void startOn(Behaviour& runner, GameObject* o, std::string_view type, std::string_view op);

// A bool written every step: found once, then written through a weak handle; looked up again
// only when the wanted value changes while unbound, so an absent one costs nothing per step.
class BoolLink {
 public:
  void bind(GameObject* o, std::string_view type, std::string_view field);
  void set(bool value);
  bool bound() const { return static_cast<bool>(comp_); }

 private:
  Ref<GameObject> obj_;
  std::string_view type_, field_;
  Ref<Component> comp_;
  std::ptrdiff_t offset_ = 0;
  bool last_ = false;
  bool tried_ = false;
};

}  // namespace vetla::enemy_links
