// Scene objects, transforms, components and the weak handles that point at them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace vetla {

class Object;
class GameObject;
class Component;
class Behaviour;
struct TypeInfo;

// A slot index plus generation; a handle to something that went away no longer matches.
struct Handle {
  uint32_t index = 0;
  uint32_t gen = 0;
  constexpr bool operator==(const Handle&) const = default;
};

namespace detail {
struct Slot {
  Object* ptr;
  uint32_t gen;
};
extern Slot* gSlots;
extern uint32_t gSlotCount;
inline Object* resolve(Handle h) {
  return (h.index != 0 && h.index < gSlotCount && gSlots[h.index].gen == h.gen) ? gSlots[h.index].ptr
                                                                                : nullptr;
}
// Throws: an empty reference was followed. The frame logs it for the behaviour and goes on.
[[noreturn]] void followedEmptyRef();
}  // namespace detail

// Anything a weak handle can point at. Its handle stops resolving the moment it is destroyed.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  bool alive() const { return detail::resolve(handle_) == this; }

 protected:
  // Called by the engine when the object is destroyed (handles stop resolving at once).
  void releaseHandle();

 private:
  Handle handle_;
};

// Weak handle: tests false once its target is destroyed and never dangles. Following an empty
// one (->, *) throws instead of crashing: test it first and skip the step when it is empty.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : h_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return static_cast<T*>(detail::resolve(h_)); }
  T* operator->() const {
    T* p = get();
    if (!p) detail::followedEmptyRef();
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return h_ == o.h_ || (!get() && !o.get()); }
  bool operator==(const T* p) const { return get() == p; }
  Handle handle() const { return h_; }
  void reset() { h_ = {}; }

 private:
  Handle h_;
};
static_assert(sizeof(Ref<Object>) == sizeof(Handle), "loaders write handles into references");

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) {
    localPos_ = p;
    changed();
  }
  void setLocalRotation(Quat q) {
    localRot_ = q.normalized();
    changed();
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
  }
  Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  void translate(Vec3 delta) { setPosition(position() + delta); }
  void translateLocal(Vec3 delta) { setLocalPosition(localPos_ + localRot_ * delta); }
  // Rotates about the object's own axes (degrees).
  void rotate(Vec3 eulerDegrees) { setLocalRotation(localRot_ * Quat::euler(eulerDegrees)); }
  void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

  // Bumped on every write; lets back ends notice script moves cheaply.
  uint32_t version() const { return version_; }
  // Bumped whenever the world pose may have changed: a write here or above, or a new parent.
  // Back ends compare it with the value they saw last to notice moves in constant time.
  uint32_t worldVersion() const {
    clean();
    return worldVersion_;
  }
  GameObject& gameObject() const { return owner_; }
  // The world pose is cached; a write or a new parent marks it and everything below stale.
  void markStale();

 private:
  void changed() {
    ++version_;
    markStale();
  }
  void clean() const {
    if (stale_) recompute();
  }
  void recompute() const;

  GameObject& owner_;
  Vec3 localPos_;
  Quat localRot_;
  Vec3 localScale_ = Vec3::one();
  uint32_t version_ = 0;
  // Invariant: a stale transform has only stale ones below it, a fresh one only fresh above.
  mutable bool stale_ = true;
  uint32_t worldVersion_ = 1;
  mutable Vec3 worldPos_;
  mutable Quat worldRot_;
  mutable Vec3 worldScale_ = Vec3::one();
};

class GameObject final : public Object {
 public:
  GameObject(std::string name, bool isTemplate);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string_view name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string_view tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void setParent(GameObject* parent, bool worldPositionStays = true);
  // Child by path ("Arm/Hand"); sees inactive objects too.
  GameObject* findChild(std::string_view path) const;

  const std::vector<Component*>& components() const { return components_; }
  template <class T>
  T* getComponent() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (T* t = getComponent<T>()) return t;
    for (GameObject* c : children_) {
      if (!includeInactive && !c->activeSelf()) continue;
      if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  Component* getComponent(std::string_view typeName) const;
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(new T()));
  }
  Component* addComponent(std::string_view typeName);
  // Takes ownership; runs creation code at once unless the object is a template.
  Component* addComponent(Component* c);

  bool destroyed() const { return destroyed_; }
  bool isTemplate() const { return isTemplate_; }
  uint64_t creationId() const { return creationId_; }
  // Path from the root by names, as scene files and scenarios write it.
  std::string path() const;

 private:
  friend class World;
  friend class SceneLoader;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool isTemplate_ = false;
  bool keepOnLoad_ = false;
  uint64_t creationId_ = 0;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<Component*> components_;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const TypeInfo* typeInfo() const;
  // This component as a behaviour, or null; cheaper than a cast where events walk components.
  Behaviour* asBehaviour() const { return asBehaviour_; }
  // Behaviours may be switched off; engine components that can be (images, colliders) override.
  virtual bool isEnabled() const { return true; }

 protected:
  friend class World;
  friend class GameObject;
  friend class SceneLoader;
  // Engine-side hooks. Creation runs once fields are loaded (never on templates).
  virtual void onCreated() {}
  virtual void onActiveChanged(bool /*activeInHierarchy*/) {}
  virtual void onDestroyed() {}

  Behaviour* asBehaviour_ = nullptr;  // set by Behaviour's constructor

 private:
  GameObject* owner_ = nullptr;
  bool created_ = false;
};

// Shows or hides a wired object that may be missing.
inline void show(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.get()) g->setActive(shown);
}

// The component of that class on a wired object that may be missing.
template <class T>
T* on(const Ref<GameObject>& o) {
  GameObject* g = o.get();
  return g ? g->getComponent<T>() : nullptr;
}

}  // namespace vetla
