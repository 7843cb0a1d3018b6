// Reflection tables: each component class lists its fields and operations, one line each.
// The scene loader, copies of templates and the scenario runner all work through them.
//
//   class pickUp : public Behaviour {
//    public:
//     bool PickUp = false;
//     Ref<GameObject> hand;
//     void dropItem();
//     static void reflect(Fields<pickUp>& f) {
//       f.field("PickUp", &pickUp::PickUp);
//       f.field("hand", &pickUp::hand);
//       f.op("dropItem", &pickUp::dropItem);
//     }
//   };
//   VETLA_REGISTER(pickUp);   // in the .cpp
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace vetla {

struct PrefabAsset;

// A template to make copies from; a field of this type names a prefab by its file name.
struct Prefab {
  const PrefabAsset* asset = nullptr;
  explicit operator bool() const { return asset != nullptr; }
  std::string_view name() const;
  GameObject* root() const;  // the template itself (never active in a scene)
};

// An enum field is written by its names in scene files and scenarios. The enum (with int as
// its underlying type) lists them in a function found by argument lookup:
//   enum class LightType : int { Point, Spot, Directional };
//   constexpr EnumNames enumNames(LightType) { return namesOf(kLightTypeNames); }
struct EnumName {
  const char* name;
  int value;
};
struct EnumNames {
  const EnumName* names = nullptr;
  size_t count = 0;
  const char* nameOf(int value) const {
    for (size_t i = 0; i < count; ++i)
      if (names[i].value == value) return names[i].name;
    return "?";
  }
};
template <size_t N>
constexpr EnumNames namesOf(const EnumName (&names)[N]) {
  return {names, N};
}

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Quat,
  Color,
  ObjectRef,
  ComponentRef,
  PrefabRef,
  Array,
  Enum,
};

struct ArrayOps {
  size_t (*size)(const void* vec);
  void (*resize)(void* vec, size_t n);
  void* (*at)(void* vec, size_t i);
};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  FieldKind elem = FieldKind::Int;                // for arrays
  std::ptrdiff_t offset = 0;                      // from the Component base
  bool (*isRefType)(const Component*) = nullptr;  // component references
  const char* refTypeName = "";
  const ArrayOps* array = nullptr;
  EnumNames enumNames;  // enum fields (and arrays of them)

  void* address(Component* c) const { return reinterpret_cast<char*>(c) + offset; }
  const void* address(const Component* c) const { return reinterpret_cast<const char*>(c) + offset; }
};

struct OpInfo {
  std::string name;
  std::function<void(Component*)> call;          // plain operation
  std::function<Sequence(Component*)> sequence;  // timed sequence, started on the behaviour
};

struct TypeInfo {
  std::string name;
  bool isBehaviour = false;
  // An old name kept loadable: it makes its class with a preset (a place number, say) and names
  // only the components that preset describes. Null on a class's own entry.
  const TypeInfo* aliasOf = nullptr;
  std::function<bool(const Component*)> aliasMatches;
  // Which frame calls the class overrides, so the loop can skip the rest.
  bool hasUpdate = true, hasFixedUpdate = true, hasGUI = true, hasTriggerStay = true;
  std::function<Component*()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Elem = T;
};

template <class T>
constexpr FieldKind scalarKind() {
  if constexpr (std::is_same_v<T, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<T, int>)
    return FieldKind::Int;
  else if constexpr (std::is_same_v<T, float>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<T, std::string>)
    return FieldKind::String;
  else if constexpr (std::is_same_v<T, Vec2>)
    return FieldKind::Vec2;
  else if constexpr (std::is_same_v<T, Vec3>)
    return FieldKind::Vec3;
  else if constexpr (std::is_same_v<T, Quat>)
    return FieldKind::Quat;
  else if constexpr (std::is_same_v<T, Color>)
    return FieldKind::Color;
  else if constexpr (std::is_same_v<T, Prefab>)
    return FieldKind::PrefabRef;
  else if constexpr (std::is_enum_v<T>) {
    static_assert(sizeof(T) == sizeof(int), "enum fields are stored as int");
    return FieldKind::Enum;
  } else if constexpr (std::is_same_v<T, Ref<GameObject>>)
    return FieldKind::ObjectRef;
  else if constexpr (IsRef<T>::value) {
    static_assert(std::is_base_of_v<Component, typename IsRef<T>::Target>,
                  "references name objects or components");
    return FieldKind::ComponentRef;
  } else {
    static_assert(sizeof(T) == 0, "this field type has no scene-file form");
    return FieldKind::Int;
  }
}

template <class V>
const ArrayOps* arrayOps() {
  static const ArrayOps ops{[](const void* v) { return static_cast<const V*>(v)->size(); },
                            [](void* v, size_t n) { static_cast<V*>(v)->resize(n); },
                            [](void* v, size_t i) -> void* { return &(*static_cast<V*>(v))[i]; }};
  return &ops;
}

template <class E>
void describeEnum(FieldInfo& fi) {
  if constexpr (std::is_enum_v<E>) fi.enumNames = enumNames(E{});
}

template <class R>
void describeRef(FieldInfo& fi) {
  if constexpr (IsRef<R>::value && !std::is_same_v<R, Ref<GameObject>>) {
    using Target = typename IsRef<R>::Target;
    fi.isRefType = [](const Component* c) { return dynamic_cast<const Target*>(c) != nullptr; };
  }
}

TypeInfo& registerType(const char* name, bool isBehaviour, std::function<Component*()> create,
                       const std::type_info& type);
// Registers `alias` for the class registered under `type` (which must be registered already).
void registerAlias(const char* alias, const std::type_info& type, std::function<void(Component*)> preset,
                   std::function<bool(const Component*)> matches);
}  // namespace detail

template <class C>
class Fields {
 public:
  Fields(TypeInfo& info, C* proto) : info_(info), proto_(proto) {}

  template <class T>
  void field(const char* name, T C::*member) {
    FieldInfo fi;
    fi.name = name;
    fi.offset = reinterpret_cast<const char*>(&(proto_->*member)) -
                reinterpret_cast<const char*>(static_cast<Component*>(proto_));
    if constexpr (detail::IsVector<T>::value) {
      using E = typename detail::IsVector<T>::Elem;
      fi.kind = FieldKind::Array;
      fi.elem = detail::scalarKind<E>();
      fi.array = detail::arrayOps<T>();
      detail::describeRef<E>(fi);
      detail::describeEnum<E>(fi);
    } else {
      fi.kind = detail::scalarKind<T>();
      detail::describeRef<T>(fi);
      detail::describeEnum<T>(fi);
    }
    info_.fields.push_back(std::move(fi));
  }

  void op(const char* name, void (C::*fn)()) {
    info_.ops.push_back({name, [fn](Component* c) { (static_cast<C*>(c)->*fn)(); }, nullptr});
  }
  void op(const char* name, Sequence (C::*fn)()) {
    info_.ops.push_back({name, nullptr, [fn](Component* c) { return (static_cast<C*>(c)->*fn)(); }});
  }

 private:
  TypeInfo& info_;
  C* proto_;
};

template <class C>
bool registerComponent(const char* name) {
  TypeInfo& ti = detail::registerType(
      name, std::is_base_of_v<Behaviour, C>, []() -> Component* { return new C(); }, typeid(C));
  if constexpr (std::is_base_of_v<Behaviour, C>) {
    // A class that does not override a call sees the base's member pointer type.
    ti.hasUpdate = !std::is_same_v<decltype(&C::update), void (Behaviour::*)()>;
    ti.hasFixedUpdate = !std::is_same_v<decltype(&C::fixedUpdate), void (Behaviour::*)()>;
    ti.hasGUI = !std::is_same_v<decltype(&C::onGUI), void (Behaviour::*)()>;
    ti.hasTriggerStay = !std::is_same_v<decltype(&C::onTriggerStay), void (Behaviour::*)(Collider&)>;
  }
  C proto;
  Fields<C> f(ti, &proto);
  C::reflect(f);
  return true;
}

// An old scene type name for class C: loading it makes a C whose `member` is `value`, and
// finding a component by that name finds a C whose `member` is `value`.
template <class C, class T, class V>
bool registerAlias(const char* alias, T C::*member, V value) {
  detail::registerAlias(
      alias, typeid(C), [member, value](Component* c) { static_cast<C*>(c)->*member = value; },
      [member, value](const Component* c) {
        auto* t = dynamic_cast<const C*>(c);
        return t && t->*member == value;
      });
  return true;
}
// An old name for the same class with nothing to tell the two apart.
template <class C>
bool registerAlias(const char* alias) {
  detail::registerAlias(
      alias, typeid(C), [](Component*) {},
      [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; });
  return true;
}

// The type registered under `name`, an alias's own entry included.
const TypeInfo* findType(std::string_view name);

}  // namespace vetla

#define VETLA_REGISTER(T) \
  [[maybe_unused]] static const bool vetlaRegistered_##T = ::vetla::registerComponent<T>(#T)

// VETLA_REGISTER_ALIAS(bedButton, bedButton2, bed, 2): the old type "bedButton2" loads as a
// bedButton with bed = 2. Without member and value, the alias is simply another name. Place it
// after the class's own VETLA_REGISTER in the same file.
#define VETLA_REGISTER_ALIAS(T, Alias, ...)               \
  [[maybe_unused]] static const bool vetlaAlias_##Alias = \
      ::vetla::registerAlias<T>(#Alias __VA_OPT__(, &T::__VA_ARGS__))
