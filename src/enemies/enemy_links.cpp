/*
 * Reaches fields and operations of other behaviours by name through their type information. The
 * free functions repeat the lookup on each call and quietly do nothing when a step of it fails.
 * BoolLink instead remembers the component and the field's byte offset, so bind() comes before
 * set().
 */
#include "enemies/enemy_links.h"

#include "platform/reflect.h"

namespace vetla::enemy_links {

Component* component(GameObject* o, std::string_view type) { return o ? o->getComponent(type) : nullptr; }

bool* boolField(Component* c, std::string_view field) {
  if (!c || !c->typeInfo()) return nullptr;
  const FieldInfo* f = c->typeInfo()->field(field);
  // The kind check makes the cast below valid; a field of another type counts as missing.
  if (!f || f->kind != FieldKind::Bool) return nullptr;
  return static_cast<bool*>(f->address(c));
}

void setBool(GameObject* o, std::string_view type, std::string_view field, bool value) {
  if (bool* b = boolField(component(o, type), field)) *b = value;
}

bool getBool(GameObject* o, std::string_view type, std::string_view field) {
  bool* b = boolField(component(o, type), field);
  return b && *b;
}

void call(GameObject* o, std::string_view type, std::string_view op) {
  Component* c = component(o, type);
  if (!c || !c->typeInfo()) return;
  if (const OpInfo* i = c->typeInfo()->op(op); i && i->call) i->call(c);
}

void startOn(Behaviour& runner, GameObject* o, std::string_view type, std::string_view op) {
  Component* c = component(o, type);
  if (!c || !c->typeInfo()) return;
  const OpInfo* i = c->typeInfo()->op(op);
  if (!i) return;
  // A timed sequence takes precedence; an operation without one runs at once as a plain call.
  if (i->sequence)
    runner.startSequence(i->sequence(c));
  else if (i->call)
    i->call(c);
}

// The names are kept as views, so their characters must outlive the link, as string literals do.
void BoolLink::bind(GameObject* o, std::string_view type, std::string_view field) {
  obj_ = o;
  type_ = type;
  field_ = field;
  comp_.reset();
  tried_ = true;
  Component* c = component(o, type);
  if (bool* b = boolField(c, field)) {
    comp_ = c;
    offset_ = reinterpret_cast<char*>(b) - reinterpret_cast<char*>(c);
  }
}

void BoolLink::set(bool value) {
  // last_ starts false, so after a failed bind repeated set(false) calls search for nothing; the
  // first set(true) tries again.
  if (!comp_ && tried_ && value != last_) bind(obj_.get(), type_, field_);
  last_ = value;
  if (Component* c = comp_.get()) *reinterpret_cast<bool*>(reinterpret_cast<char*>(c) + offset_) = value;
}

}  // namespace vetla::enemy_links
