/*
 * Folds the state of the world into one 64-bit number. stateHash() walks the objects and their
 * reflected fields and feeds the values to a Hasher, which chains them into h, so the result
 * depends on their order as well as on the values. scalar() turns a field into words by its kind,
 * and reference() replaces handles by creation numbers and type names, which do not vary with slot
 * reuse.
 */
#include "engine/core/state_hash.h"

#include <cstring>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/random_state.h"
#include "platform/reflect.h"

namespace vetla {

namespace {

struct Hasher {
  uint64_t h = 0x6A09E667F3BCC909ull;

  static uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }
  void word(uint64_t v) { h = mix(h ^ mix(v + 0x9E3779B97F4A7C15ull)); }
  // Works on the bit pattern, so 0.0 and -0.0 hash differently although they compare equal.
  void bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    word(u);
  }
  // Each string adds two words, a byte hash and its length, so the boundaries between strings
  // count too.
  void text(std::string_view s) {
    uint64_t f = 1469598103934665603ull;
    for (unsigned char c : s) f = (f ^ c) * 1099511628211ull;
    word(f);
    word(s.size());
  }
  void vec(Vec3 v) { bits(v.x), bits(v.y), bits(v.z); }
  void quat(Quat q) { bits(q.x), bits(q.y), bits(q.z), bits(q.w); }
};

// A reference counts by what it names, not by its slot, so two runs that reuse slots in
// another order still agree.
void reference(Hasher& h, Handle handle) {
  Object* o = detail::resolve(handle);
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    h.word(g->creationId());
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    h.word(c->gameObject().creationId());
    if (const TypeInfo* t = c->typeInfo()) h.text(t->name);
  } else {
    h.word(0);
  }
}

void scalar(Hasher& h, FieldKind k, const void* p) {
  switch (k) {
    case FieldKind::Bool:
      h.word(*static_cast<const bool*>(p) ? 1 : 0);
      return;
    case FieldKind::Int:
    case FieldKind::Enum:  // an enum field is stored as its int
      // Widened with its sign: -1 becomes a word of 64 one bits.
      h.word(static_cast<uint64_t>(static_cast<int64_t>(*static_cast<const int*>(p))));
      return;
    case FieldKind::Float:
      h.bits(*static_cast<const float*>(p));
      return;
    case FieldKind::String:
      h.text(*static_cast<const std::string*>(p));
      return;
    case FieldKind::Vec2: {
      auto v = *static_cast<const Vec2*>(p);
      h.bits(v.x), h.bits(v.y);
      return;
    }
    case FieldKind::Vec3:
      h.vec(*static_cast<const Vec3*>(p));
      return;
    case FieldKind::Quat:
      h.quat(*static_cast<const Quat*>(p));
      return;
    case FieldKind::Color: {
      auto c = *static_cast<const Color*>(p);
      h.bits(c.r), h.bits(c.g), h.bits(c.b), h.bits(c.a);
      return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      reference(h, *static_cast<const Handle*>(p));
      return;
    case FieldKind::PrefabRef:
      h.text(static_cast<const Prefab*>(p)->name());
      return;
    // stateHash() walks arrays itself; an array inside an array adds nothing.
    case FieldKind::Array:
      return;
  }
}

}  // namespace

uint64_t stateHash(Engine& engine) {
  Hasher h;
  for (const GameObject* o : engine.world().objects()) {
    // Destroyed objects stay in the list until World::freeDestroyed() and must not count.
    if (o->destroyed()) continue;
    h.word(o->creationId());
    h.text(o->name());
    h.word(o->activeSelf() ? 1 : 0);
    const Transform& t = o->transform();
    h.vec(t.localPosition());
    h.quat(t.localRotation());
    h.vec(t.localScale());
    for (const Component* c : o->components()) {
      const TypeInfo* type = c->typeInfo();
      if (!type) continue;
      h.text(type->name);
      h.word(c->isEnabled() ? 1 : 0);
      for (const FieldInfo& f : type->fields) {
        const void* p = f.address(c);
        if (f.kind != FieldKind::Array) {
          scalar(h, f.kind, p);
          continue;
        }
        size_t n = f.array->size(p);
        // The length goes first, so {1}, {2, 3} and {1, 2}, {3} in neighbouring fields give
        // different word streams.
        h.word(n);
        for (size_t i = 0; i < n; ++i) scalar(h, f.elem, f.array->at(const_cast<void*>(p), i));
      }
    }
  }
  uint64_t s[4];
  // A run that drew one number more differs here even while its objects still match.
  Random::state(s);
  for (uint64_t w : s) h.word(w);
  return h.h;
}

}  // namespace vetla
