/*
 * Keeps handles, transforms, the object tree and component lists in step with one another. An
 * Object takes a slot in a shared table when constructed and gives it back in releaseHandle, where
 * a generation number tells later holders of the slot apart. Transforms cache world values: a
 * write marks the subtree stale, and recompute works from the parent's values. Changes to name,
 * tag, activity and components go on to the current engine's World, except for templates and
 * destroyed objects.
 */
#include "platform/object.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/engine.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

namespace detail {
void followedEmptyRef() {
  throw std::runtime_error("followed a reference to an object that is gone or was never set");
}

// The slot table's address and size, refreshed by the Object constructor whenever the table grows,
// since growth can move the storage. Null and zero until the first Object is made.
Slot* gSlots = nullptr;
uint32_t gSlotCount = 0;
}  // namespace detail

namespace {
struct SlotTable {
  std::vector<detail::Slot> slots{detail::Slot{nullptr, 0}};  // slot 0 is never used
  std::vector<uint32_t> free;
};
// Built on first use, so an Object constructed during static initialisation still finds it.
SlotTable& slotTable() {
  static SlotTable t;
  return t;
}

World* worldOf(const GameObject& o) {
  if (o.isTemplate()) return nullptr;
  Engine* e = Engine::current();
  return e ? &e->world() : nullptr;
}
}  // namespace

Object::Object() {
  SlotTable& t = slotTable();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({nullptr, 0});
    detail::gSlots = t.slots.data();
    detail::gSlotCount = static_cast<uint32_t>(t.slots.size());
  }
  t.slots[index].ptr = this;
  handle_ = {index, t.slots[index].gen};
}

void Object::releaseHandle() {
  SlotTable& t = slotTable();
  if (handle_.index == 0) return;
  detail::Slot& s = t.slots[handle_.index];
  // Raising the generation makes old handles stop matching: after slot 5 at generation 2 is
  // released, its next holder gets {5, 3}. Clearing handle_ below turns a second call, such as the
  // destructor's, into a no-op.
  if (s.ptr == this && s.gen == handle_.gen) {
    s.ptr = nullptr;
    ++s.gen;
    t.free.push_back(handle_.index);
  }
  handle_ = {};
}

Object::~Object() { releaseHandle(); }

// ---- Transform ----

void Transform::markStale() {
  if (stale_) {
    ++worldVersion_;  // already stale below (the invariant); only this one's own write is new
    return;
  }
  // Recomputing cleans the parent first, so a stale transform has no clean descendants. That is
  // what lets the early return above skip the subtree.
  stale_ = true;
  ++worldVersion_;
  for (GameObject* c : owner_.children()) c->transform().markStale();
}

void Transform::recompute() const {
  if (const GameObject* p = owner_.parent()) {
    const Transform& t = p->transform();
    t.clean();
    // With an unrotated parent at (10, 0, 0) and scale 2, local (1, 0, 0) lands at (12, 0, 0).
    worldPos_ = t.worldPos_ + t.worldRot_ * scale(t.worldScale_, localPos_);
    worldRot_ = (t.worldRot_ * localRot_).normalized();
    worldScale_ = scale(t.worldScale_, localScale_);
  } else {
    worldPos_ = localPos_;
    worldRot_ = localRot_;
    worldScale_ = localScale_;
  }
  stale_ = false;
}

Vec3 Transform::position() const {
  clean();
  return worldPos_;
}

Quat Transform::rotation() const {
  clean();
  return worldRot_;
}

Vec3 Transform::lossyScale() const {
  clean();
  return worldScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  clean();
  return worldPos_ + worldRot_ * scale(worldScale_, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 d = rotation().inverse() * (world - position());
  // Undoes transformPoint in reverse order: position, rotation, then scale. An axis scaled to 0
  // cannot be divided back, so it gives 0.
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::setPosition(Vec3 p) {
  const GameObject* parent = owner_.parent();
  setLocalPosition(parent ? parent->transform().inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  const GameObject* parent = owner_.parent();
  setLocalRotation(parent ? parent->transform().rotation().inverse() * q : q);
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  // A target within about 1e-6 of the position gives no usable direction, so the rotation stays as
  // it was.
  if (d.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(d, up));
}

// ---- GameObject ----

GameObject::GameObject(std::string name, bool isTemplate)
    : name_(std::move(name)), isTemplate_(isTemplate), transform_(*this) {
  if (isTemplate_) activeInHierarchy_ = false;
}

GameObject::~GameObject() {
  for (Component* c : components_) delete c;
}

void GameObject::setName(std::string_view name) {
  if (name_ == name) return;
  std::string old = std::move(name_);
  name_ = std::string(name);
  if (World* w = worldOf(*this); w && !destroyed_) w->renamed(this, old);
}

void GameObject::setTag(std::string_view tag) {
  if (tag_ == tag) return;
  std::string old = std::move(tag_);
  tag_ = std::string(tag);
  if (World* w = worldOf(*this); w && !destroyed_) w->retagged(this, old);
}

void GameObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (World* w = worldOf(*this); w && !destroyed_) w->activeChanged(this, active);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // The world pose must be read before the relinking below, as setPosition and setRotation then
  // convert it to the new parent's space. The local scale is kept either way, so the world scale
  // may change.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.markStale();
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
  }
  bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (nowActive != activeInHierarchy_)
    if (World* w = worldOf(*this); w && !destroyed_) w->activeChanged(this, nowActive);
}

GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    // For "Arm/Hand", seg is "Arm" and path becomes "Hand" for the next round. An empty path
    // returns this object; among children of the same name the first not destroyed wins.
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (GameObject* c : cur->children_)
      if (!c->destroyed_ && c->name_ == seg) {
        next = c;
        break;
      }
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

Component* GameObject::getComponent(std::string_view typeName) const {
  const TypeInfo* alias = nullptr;
  bool lookedUp = false;
  // Components are tried in order, each by exact name and then by alias, so an earlier alias match
  // beats a later exact one. The alias is looked up at most once, and not at all if the first
  // component matches by name.
  for (Component* c : components_) {
    const TypeInfo* t = c->typeInfo();
    if (t && t->name == typeName) return c;
    // An old name finds the component of its class that it describes (bedButton2: bed 2).
    if (!lookedUp) alias = findType(typeName), lookedUp = true;
    if (alias && alias->aliasOf && alias->aliasOf == t && alias->aliasMatches(c)) return c;
  }
  return nullptr;
}

Component* GameObject::addComponent(std::string_view typeName) {
  const TypeInfo* t = findType(typeName);
  return t ? addComponent(t->create()) : nullptr;
}

Component* GameObject::addComponent(Component* c) {
  // The owner and the list entry are set before the world is told, because createComponents runs
  // straight away. On a template the component is only attached.
  c->owner_ = this;
  components_.push_back(c);
  if (World* w = worldOf(*this); w && !destroyed_) {
    w->addComponent(this, c);
    w->createComponents(this);
  }
  return c;
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

Component::~Component() = default;

}  // namespace vetla
