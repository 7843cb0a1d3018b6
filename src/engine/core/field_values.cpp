/*
 * Keeps the table of reflected component types and moves field values between component memory and
 * JSON, text, plain numbers or another component. Registration fills one registry shared by the
 * whole process, which the lookups by name or by class then read. The conversions share one
 * pattern: `f.address(c)` gives an untyped pointer and a switch over the field's kind casts it, so
 * kind and stored type must agree. The public functions for JSON, printing and copying unwrap
 * arrays and pass each element to a scalar helper. References in JSON are queued for later, while
 * references in text are looked up at once and so need a current engine.
 */
#include "engine/core/field_values.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/number_text.h"

namespace vetla {

// ---- type registry ----

namespace {
// `types` owns the entries and the two maps only point at them. Each entry sits in its own heap
// block, so the pointers stay good while the vector grows; nothing here removes an entry.
struct Registry {
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::unordered_map<std::string, TypeInfo*> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on the first call, so registrations made from static initialisers find it ready whatever
// order those run in.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

// The returned reference lasts as long as the registry, so fields and operations can be added
// through it afterwards. A name or class registered again points the maps at the newer entry; the
// older one stays owned.
TypeInfo& detail::registerType(const char* name, bool isBehaviour, std::function<Component*()> create,
                               const std::type_info& type) {
  Registry& r = registry();
  auto t = std::make_unique<TypeInfo>();
  t->name = name;
  t->isBehaviour = isBehaviour;
  t->create = std::move(create);
  // Taken before the move below leaves `t` empty.
  TypeInfo* raw = t.get();
  r.types.push_back(std::move(t));
  r.byName[name] = raw;
  r.byType[std::type_index(type)] = raw;
  return *raw;
}

// Gives a registered class a second name with its own starting values. The class must come first,
// because its entry is the source of the copy, and the name must be unused; otherwise this throws.
void detail::registerAlias(const char* alias, const std::type_info& type,
                           std::function<void(Component*)> preset,
                           std::function<bool(const Component*)> matches) {
  Registry& r = registry();
  auto base = r.byType.find(std::type_index(type));
  if (base == r.byType.end() || r.byName.count(alias))
    throw std::logic_error(std::string("alias \"") + alias +
                           "\" needs its class registered first, under another name");
  const TypeInfo& of = *base->second;
  // Copies the class's entry as it stands now: fields or operations added to the class after this
  // call do not reach the alias.
  auto t = std::make_unique<TypeInfo>(of);
  t->name = alias;
  t->aliasOf = &of;
  t->aliasMatches = std::move(matches);
  // Holds its own copy of the class's maker and runs the preset on each new component before
  // handing it out.
  t->create = [make = of.create, preset = std::move(preset)]() {
    Component* c = make();
    preset(c);
    return c;
  };
  TypeInfo* raw = t.get();
  r.types.push_back(std::move(t));
  r.byName[alias] = raw;  // never in byType: a component's own type is its class's entry
}

// Finds classes and aliases alike; null for an unknown name. The map is keyed by std::string,
// hence the copy of the view.
const TypeInfo* findType(std::string_view name) {
  auto& m = registry().byName;
  auto it = m.find(std::string(name));
  return it == m.end() ? nullptr : it->second;
}

// `typeid(*this)` gives the class the object was made as, not the static type. A component made
// through an alias therefore gets its class's entry, and an unregistered class gets null.
const TypeInfo* Component::typeInfo() const {
  auto& m = registry().byType;
  auto it = m.find(std::type_index(typeid(*this)));
  return it == m.end() ? nullptr : it->second;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// A Prefab without an asset is a valid null reference: it has an empty name and no root.
std::string_view Prefab::name() const { return asset ? std::string_view(asset->name) : ""; }
GameObject* Prefab::root() const { return asset ? asset->root.get() : nullptr; }

// ---- values ----

const char* kindName(FieldKind k) {
  // These phrases complete "expects ..." in the messages that `bad` builds.
  switch (k) {
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::Int:
      return "a whole number";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vec2:
      return "[x, y]";
    case FieldKind::Vec3:
      return "[x, y, z]";
    case FieldKind::Quat:
      return "[x, y, z] in degrees or [x, y, z, w]";
    case FieldKind::Color:
      return "[r, g, b] or [r, g, b, a]";
    case FieldKind::ObjectRef:
      return "an object path or null";
    case FieldKind::ComponentRef:
      return "an object path or null";
    case FieldKind::PrefabRef:
      return "a prefab name or null";
    case FieldKind::Array:
      return "an array";
    case FieldKind::Enum:
      return "one of its names";
  }
  return "?";
}

namespace {

// "\"point\", \"spot\" or \"directional\"".
std::string nameList(const EnumNames& e) {
  std::string out;
  for (size_t i = 0; i < e.count; ++i)
    out += (i == 0 ? "" : i + 1 == e.count ? " or " : ", ") + std::string("\"") + e.names[i].name + "\"";
  return out;
}

// Writes `out` only on a match. Callers pass the field's own memory, so an unknown name leaves the
// old value in place.
bool enumValue(const EnumNames& e, std::string_view name, int& out) {
  for (size_t i = 0; i < e.count; ++i)
    if (name == e.names[i].name) return out = e.names[i].value, true;
  return false;
}

// A number is shown by its value, since its type alone would not explain the refusal: 1.5 given to
// an Int field reads "expects a whole number, found 1.5".
[[noreturn]] void bad(const Json& v, const std::string& field, FieldKind k) {
  std::string found = v.typeName();
  if (v.isNumber()) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", v.number);
    found = buf;
  }
  throw LoadError("line " + std::to_string(v.line) + ": field \"" + field + "\" expects " + kindName(k) +
                  ", found " + found);
}

// A number a float can hold (a double beyond it would turn into an infinity).
bool fitsFloat(const Json& v) { return v.isNumber() && std::fabs(v.number) <= FLT_MAX; }

// `out` needs room for `hi` floats. A bad item stops the loop after earlier ones were written,
// which is why callers pass a local array and touch the field only on success.
bool numbers(const Json& v, size_t lo, size_t hi, float* out) {
  if (!v.isArray() || v.items.size() < lo || v.items.size() > hi) return false;
  for (size_t i = 0; i < v.items.size(); ++i) {
    if (!fitsFloat(v.items[i])) return false;
    out[i] = static_cast<float>(v.items[i].number);
  }
  return true;
}

// `k` comes apart from `f` because for an array element `f.kind` is Array and `k` is the element's
// kind. `name` likewise carries the index, as in "points[2]", so that an error names the exact
// element.
void setScalarJson(const std::string& name, FieldKind k, void* p, const FieldInfo& f, const Json& v,
                   std::vector<PendingRef>& refs) {
  switch (k) {
    case FieldKind::Bool:
      if (!v.isBool()) bad(v, name, k);
      *static_cast<bool*>(p) = v.boolean;
      return;
    case FieldKind::Int:
      // The range is tested while the value is still a double, because casting one outside int's
      // range is undefined. Comparing with `trunc` lets 2.0 through and stops 2.5.
      if (!v.isNumber() || v.number < INT_MIN || v.number > INT_MAX || v.number != std::trunc(v.number))
        bad(v, name, k);
      *static_cast<int*>(p) = static_cast<int>(v.number);
      return;
    case FieldKind::Float:
      if (!fitsFloat(v)) bad(v, name, k);
      *static_cast<float*>(p) = static_cast<float>(v.number);
      return;
    case FieldKind::String:
      if (!v.isString()) bad(v, name, k);
      *static_cast<std::string*>(p) = v.string;
      return;
    case FieldKind::Vec2: {
      float a[2];
      if (!numbers(v, 2, 2, a)) bad(v, name, k);
      *static_cast<Vec2*>(p) = {a[0], a[1]};
      return;
    }
    case FieldKind::Vec3: {
      float a[3];
      if (!numbers(v, 3, 3, a)) bad(v, name, k);
      *static_cast<Vec3*>(p) = {a[0], a[1], a[2]};
      return;
    }
    case FieldKind::Quat: {
      float a[4];
      // The item count picks the meaning: three are Euler angles, four are the quaternion itself.
      // The four are normalised, so [0, 0, 0, 2] is stored as [0, 0, 0, 1].
      if (!numbers(v, 3, 4, a)) bad(v, name, k);
      *static_cast<Quat*>(p) =
          v.items.size() == 3 ? Quat::euler(a[0], a[1], a[2]) : Quat{a[0], a[1], a[2], a[3]}.normalized();
      return;
    }
    case FieldKind::Color: {
      // Alpha starts at 1 and `numbers` overwrites only what is given: [0.5, 0, 0] becomes 0.5, 0,
      // 0, 1.
      float a[4] = {1, 1, 1, 1};
      if (!numbers(v, 3, 4, a)) bad(v, name, k);
      *static_cast<Color*>(p) = {a[0], a[1], a[2], a[3]};
      return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::PrefabRef:
      // Null queues nothing and leaves the field with the value it already had.
      if (v.isNull()) return;
      if (!v.isString()) bad(v, name, k);
      // Queues the field's address, not a copy, so the component must stay alive and an array must
      // keep its size until the reference is resolved.
      refs.push_back({p, k, f.isRefType, f.refTypeName, v.string, v.line});
      return;
    case FieldKind::Enum:
      if (!v.isString() || !enumValue(f.enumNames, v.string, *static_cast<int*>(p)))
        throw LoadError("line " + std::to_string(v.line) + ": field \"" + name + "\" expects " +
                        nameList(f.enumNames) + ", found " +
                        (v.isString() ? "\"" + v.string + "\"" : v.typeName()));
      return;
    case FieldKind::Array:
      break;
  }
}

}  // namespace

void setFieldFromJson(const FieldInfo& f, Component* c, const Json& v, std::vector<PendingRef>& refs) {
  void* p = f.address(c);
  if (f.kind != FieldKind::Array) {
    setScalarJson(f.name, f.kind, p, f, v, refs);
    return;
  }
  if (!v.isArray()) bad(v, f.name, FieldKind::Array);
  // Sized once, before any element is set: queued references hold element addresses, which a later
  // resize could invalidate. Old elements beyond the new length are dropped.
  f.array->resize(p, v.items.size());
  for (size_t i = 0; i < v.items.size(); ++i)
    setScalarJson(f.name + "[" + std::to_string(i) + "]", f.elem, f.array->at(p, i), f, v.items[i], refs);
}

namespace {

// Reads exactly `want` numbers parted by commas, with spaces allowed around each. For `want` 3,
// "1, 2,3" passes; "1,2" leaves the loop with `n` at 2 and fails; "1,2,3,4" fails at the comma
// after the third. A trailing comma fails too. `out` may be partly written on failure.
bool parseFloats(std::string_view text, float* out, size_t want) {
  size_t n = 0;
  while (n < want) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    auto [end, ec] = numberFromChars(part.data(), part.data() + part.size(), out[n]);
    // The number must use up the whole part, so "1.5m" is refused, and so are infinities and NaN.
    if (ec != std::errc() || end != part.data() + part.size() || part.empty() || !std::isfinite(out[n]))
      return false;
    ++n;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (n == want) return false;  // too many parts
  }
  return n == want;
}

// `return err = "...", false` is the comma operator: it stores the reason, then returns false. As
// in the JSON path, `k` is passed apart from `f`, but no caller here goes through an array's
// elements.
bool setScalarText(FieldKind k, void* p, const FieldInfo& f, std::string_view t, std::string& err) {
  switch (k) {
    case FieldKind::Bool:
      if (t == "true" || t == "1")
        *static_cast<bool*>(p) = true;
      else if (t == "false" || t == "0")
        *static_cast<bool*>(p) = false;
      else
        return err = "expected true or false", false;
      return true;
    case FieldKind::Int: {
      int v;
      // `from_chars` reports a value beyond int's range as an error and takes no leading space or
      // '+'. The test on `end` refuses leftovers such as "12abc".
      auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
      if (ec != std::errc() || end != t.data() + t.size()) return err = "expected a whole number", false;
      *static_cast<int*>(p) = v;
      return true;
    }
    case FieldKind::Float: {
      float v;
      if (!parseFloats(t, &v, 1)) return err = "expected a number", false;
      *static_cast<float*>(p) = v;
      return true;
    }
    case FieldKind::String:
      *static_cast<std::string*>(p) = std::string(t);
      return true;
    case FieldKind::Vec2: {
      float a[2];
      if (!parseFloats(t, a, 2)) return err = "expected x,y", false;
      *static_cast<Vec2*>(p) = {a[0], a[1]};
      return true;
    }
    case FieldKind::Vec3: {
      float a[3];
      if (!parseFloats(t, a, 3)) return err = "expected x,y,z", false;
      *static_cast<Vec3*>(p) = {a[0], a[1], a[2]};
      return true;
    }
    case FieldKind::Quat: {
      float a[3];
      if (!parseFloats(t, a, 3)) return err = "expected Euler angles x,y,z", false;
      *static_cast<Quat*>(p) = Quat::euler(a[0], a[1], a[2]);
      return true;
    }
    case FieldKind::Color: {
      float a[4] = {1, 1, 1, 1};
      // Three parts fail the first attempt but pass the second, and `a[3]` keeps its 1 because the
      // first never reached it. Four parts with a bad last one fail both, since the second finds
      // too many.
      if (!parseFloats(t, a, 4) && !parseFloats(t, a, 3)) return err = "expected r,g,b[,a]", false;
      *static_cast<Color*>(p) = {a[0], a[1], a[2], a[3]};
      return true;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      // Works because a `Ref<T>` has the same layout as a Handle.
      Handle* h = static_cast<Handle*>(p);
      // The word is tested before any lookup, so an object with the path "null" cannot be named
      // here.
      if (t == "null") {
        *h = {};
        return true;
      }
      GameObject* o = Engine::current()->world().findPath(t);
      if (!o) return err = "no object \"" + std::string(t) + "\"", false;
      if (k == FieldKind::ObjectRef) {
        *h = o->handle();
        return true;
      }
      // Takes the first component that passes the field's type test; where an object has several
      // that fit, the later ones cannot be chosen by text.
      for (Component* comp : o->components())
        if (f.isRefType && f.isRefType(comp)) {
          *h = comp->handle();
          return true;
        }
      return err = "\"" + std::string(t) + "\" has no component of the field's type", false;
    }
    case FieldKind::PrefabRef: {
      Prefab* pf = static_cast<Prefab*>(p);
      if (t == "null") {
        pf->asset = nullptr;
        return true;
      }
      try {
        // If the lookup throws, the assignment does not happen: the old asset stays and the
        // exception's message becomes the error.
        pf->asset = Engine::current()->prefab(t);
      } catch (const std::exception& e) {
        return err = e.what(), false;
      }
      if (!pf->asset) return err = "no prefab \"" + std::string(t) + "\"", false;
      return true;
    }
    case FieldKind::Enum:
      if (!enumValue(f.enumNames, t, *static_cast<int*>(p)))
        return err = "expected " + nameList(f.enumNames), false;
      return true;
    // Leaves the switch for the refusal below it.
    case FieldKind::Array:
      break;
  }
  return err = "arrays cannot be set from text", false;
}

// "%g" keeps six significant digits, so the text is rounded: 0.1234567 prints as 0.123457, and
// reading it back need not give the same float.
void fmtFloat(std::string& out, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  out += buf;
}

// Vectors and colours come out as comma-parted numbers without spaces, and rotations as Euler
// angles, the forms that `setScalarText` reads.
std::string formatScalar(FieldKind k, const void* p, const FieldInfo& f) {
  std::string out;
  switch (k) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(p) ? "true" : "false";
    case FieldKind::Int:
      return std::to_string(*static_cast<const int*>(p));
    case FieldKind::Float:
      fmtFloat(out, *static_cast<const float*>(p));
      return out;
    case FieldKind::String:
      return *static_cast<const std::string*>(p);
    case FieldKind::Vec2: {
      auto v = *static_cast<const Vec2*>(p);
      fmtFloat(out, v.x), out += ',', fmtFloat(out, v.y);
      return out;
    }
    case FieldKind::Vec3: {
      auto v = *static_cast<const Vec3*>(p);
      fmtFloat(out, v.x), out += ',', fmtFloat(out, v.y), out += ',', fmtFloat(out, v.z);
      return out;
    }
    case FieldKind::Quat: {
      auto v = static_cast<const Quat*>(p)->eulerAngles();
      fmtFloat(out, v.x), out += ',', fmtFloat(out, v.y), out += ',', fmtFloat(out, v.z);
      return out;
    }
    case FieldKind::Color: {
      auto v = *static_cast<const Color*>(p);
      fmtFloat(out, v.r), out += ',', fmtFloat(out, v.g), out += ',', fmtFloat(out, v.b);
      out += ',', fmtFloat(out, v.a);
      return out;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      // Both casts give null for a handle that resolves to nothing, so it prints as "null". A
      // component is shown by its object's path alone, without saying which component of that
      // object it is.
      Object* o = detail::resolve(*static_cast<const Handle*>(p));
      if (auto* g = dynamic_cast<GameObject*>(o)) return g->path();
      if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().path();
      return "null";
    }
    case FieldKind::PrefabRef: {
      auto* pf = static_cast<const Prefab*>(p);
      return pf->asset ? std::string(pf->name()) : "null";
    }
    case FieldKind::Enum:
      return f.enumNames.nameOf(*static_cast<const int*>(p));
    case FieldKind::Array:
      break;
  }
  return out;
}

}  // namespace

// An array field ends in the "arrays cannot be set from text" error, because its kind is passed on
// without unwrapping.
bool setFieldFromText(const FieldInfo& f, Component* c, std::string_view text, std::string& error) {
  return setScalarText(f.kind, f.address(c), f, text, error);
}

// Elements are parted by "; " because an element may itself hold commas: two Vec2 values print as
// "[1,2; 3,4]". An empty array prints as "[]".
std::string formatField(const FieldInfo& f, const Component* c) {
  const void* p = f.address(c);
  if (f.kind != FieldKind::Array) return formatScalar(f.kind, p, f);
  std::string out = "[";
  size_t n = f.array->size(p);
  for (size_t i = 0; i < n; ++i) {
    if (i) out += "; ";
    // `at` wants a non-const pointer; the element is only read.
    out += formatScalar(f.elem, f.array->at(const_cast<void*>(p), i), f);
  }
  return out + "]";
}

// `out` is cleared first, so it is empty whenever the result is false. Enum fields count as not
// numeric, although they are stored as ints.
bool numericField(const FieldInfo& f, const Component* c, std::vector<double>& out) {
  const void* p = f.address(c);
  out.clear();
  switch (f.kind) {
    case FieldKind::Bool:
      out.push_back(*static_cast<const bool*>(p) ? 1 : 0);
      return true;
    case FieldKind::Int:
      out.push_back(*static_cast<const int*>(p));
      return true;
    case FieldKind::Float:
      out.push_back(*static_cast<const float*>(p));
      return true;
    case FieldKind::Vec2: {
      auto v = *static_cast<const Vec2*>(p);
      out = {v.x, v.y};
      return true;
    }
    case FieldKind::Vec3: {
      auto v = *static_cast<const Vec3*>(p);
      out = {v.x, v.y, v.z};
      return true;
    }
    // Gives three numbers, not four, so the result lines up with the Euler angles that
    // `formatField` prints.
    case FieldKind::Quat: {
      auto v = static_cast<const Quat*>(p)->eulerAngles();
      out = {v.x, v.y, v.z};
      return true;
    }
    case FieldKind::Color: {
      auto v = *static_cast<const Color*>(p);
      out = {v.r, v.g, v.b, v.a};
      return true;
    }
    default:
      return false;
  }
}

namespace {
// Plain values are copied as they are. Only object and component references go through `remap`,
// which decides the handle that the copy gets.
void copyScalar(FieldKind k, void* d, const void* s, const std::function<Handle(Handle)>& remap) {
  switch (k) {
    case FieldKind::Bool:
      *static_cast<bool*>(d) = *static_cast<const bool*>(s);
      return;
    case FieldKind::Int:
    case FieldKind::Enum:
      *static_cast<int*>(d) = *static_cast<const int*>(s);
      return;
    case FieldKind::Float:
      *static_cast<float*>(d) = *static_cast<const float*>(s);
      return;
    case FieldKind::String:
      *static_cast<std::string*>(d) = *static_cast<const std::string*>(s);
      return;
    case FieldKind::Vec2:
      *static_cast<Vec2*>(d) = *static_cast<const Vec2*>(s);
      return;
    case FieldKind::Vec3:
      *static_cast<Vec3*>(d) = *static_cast<const Vec3*>(s);
      return;
    case FieldKind::Quat:
      *static_cast<Quat*>(d) = *static_cast<const Quat*>(s);
      return;
    case FieldKind::Color:
      *static_cast<Color*>(d) = *static_cast<const Color*>(s);
      return;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      *static_cast<Handle*>(d) = remap(*static_cast<const Handle*>(s));
      return;
    // Source and copy share one asset; `remap` is not asked, since a prefab is not part of the
    // copied tree.
    case FieldKind::PrefabRef:
      *static_cast<Prefab*>(d) = *static_cast<const Prefab*>(s);
      return;
    case FieldKind::Array:
      return;
  }
}
}  // namespace

// Both components must be of the class that `f` describes, because the same accessor is used on
// each.
void copyField(const FieldInfo& f, Component* dst, const Component* src,
               const std::function<Handle(Handle)>& remap) {
  void* d = f.address(dst);
  const void* s = f.address(src);
  if (f.kind != FieldKind::Array) {
    copyScalar(f.kind, d, s, remap);
    return;
  }
  size_t n = f.array->size(s);
  // Gives the destination the source's length first, so that every index below exists on both
  // sides. An empty source empties the destination.
  f.array->resize(d, n);
  for (size_t i = 0; i < n; ++i)
    copyScalar(f.elem, f.array->at(d, i), f.array->at(const_cast<void*>(s), i), remap);
}

}  // namespace vetla
