/*
 * Owns the game objects and keeps the name and tag indexes and the behaviour lists in step with
 * them. Destruction has two stages: destroy() runs the hooks, releases handles and takes objects
 * out of the indexes, but memory is freed only in freeDestroyed(), so raw pointers held by a loop
 * in progress stay valid until then. Objects and index lists stay in creation order, so a lookup
 * by name or tag gives the oldest match. unloadScene() destroys through the same path, and
 * cloneTree() builds copies with create() and addComponent().
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/field_values.h"
#include "engine/core/scheduler.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace vetla {

// ---- NameIndex ----

void NameIndex::add(std::string_view key, GameObject* o) {
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), std::vector<GameObject*>{}).first;
  auto& v = it->second;
  // Keep creation order: new objects append; a renamed old one slots into place.
  auto pos = std::upper_bound(v.begin(), v.end(), o, [](const GameObject* a, const GameObject* b) {
    // With ids 3 and 9 listed, a renamed object with id 5 goes between them.
    return a->creationId() < b->creationId();
  });
  v.insert(pos, o);
}

void NameIndex::remove(std::string_view key, GameObject* o) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), o), v.end());
}

// The list may exist and be empty, since remove() keeps the key, so callers have to allow for
// both.
const std::vector<GameObject*>* NameIndex::list(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}

// ---- World ----

World::~World() {
  // Everything goes, kept objects too, through the same hooks as any destroy.
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_)
    if (!o->parent_ && !o->destroyed_) roots.push_back(o);
  for (GameObject* r : roots) destroy(r);
  freeDestroyed();
}

GameObject* World::create(std::string_view name, GameObject* parent) {
  auto* o = new GameObject(std::string(name), false);
  // The id must be set before the index calls below, which sort by it.
  o->creationId_ = nextId_++;
  objects_.push_back(o);
  names_.add(o->name_, o);
  tags_.add(o->tag_, o);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return o;
}

void World::addComponent(GameObject*, Component* c) {
  ++componentChanges_;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    // One bit for each hook the type has: Update and GUI alone give 1 | 4 = 5.
    if (const TypeInfo* t = b->typeInfo())
      b->hooks_ = static_cast<uint8_t>((t->hasUpdate ? 1 : 0) | (t->hasFixedUpdate ? 2 : 0) |
                                       (t->hasGUI ? 4 : 0) | (t->hasTriggerStay ? 8 : 0));
    behaviours_.push_back(b);
    pendingStart_.push_back(b);
  }
}

void World::createComponents(GameObject* root) {
  for (Component* c : root->components_) {
    if (c->created_ || root->destroyed_) continue;
    // Set before the hook, so a nested call does not run it twice. The test above also skips the
    // remaining components once a hook has destroyed this object, whose memory is still there.
    c->created_ = true;
    c->onCreated();
  }
  // By index, since a hook may add children and move the array.
  for (size_t i = 0; i < root->children_.size(); ++i) createComponents(root->children_[i]);
}

GameObject* World::find(std::string_view name) const {
  if (auto* v = names_.list(name))
    for (GameObject* o : *v)
      if (o->activeInHierarchy_) return o;
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  if (auto* v = tags_.list(tag))
    for (GameObject* o : *v)
      if (o->activeInHierarchy_) return o;
  return nullptr;
}

void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  out.clear();
  if (auto* v = tags_.list(tag))
    for (GameObject* o : *v)
      if (o->activeInHierarchy_) out.push_back(o);
}

GameObject* World::firstNamed(std::string_view name) const {
  auto* v = names_.list(name);
  return v && !v->empty() ? v->front() : nullptr;
}

// "A/B/C" takes the first object named A, active or not, and hands "B/C" to findChild(). Only that
// one A is tried.
GameObject* World::findPath(std::string_view path) const {
  size_t slash = path.find('/');
  GameObject* root = firstNamed(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->findChild(path.substr(slash + 1));
}

size_t World::countNamed(std::string_view name) const {
  size_t n = 0;
  if (auto* v = names_.list(name))
    for (GameObject* o : *v) n += o->activeInHierarchy_;
  return n;
}

size_t World::countTagged(std::string_view tag) const {
  size_t n = 0;
  if (auto* v = tags_.list(tag))
    for (GameObject* o : *v) n += o->activeInHierarchy_;
  return n;
}

void World::renamed(GameObject* o, std::string_view oldName) {
  names_.remove(oldName, o);
  names_.add(o->name_, o);
}

void World::retagged(GameObject* o, std::string_view oldTag) {
  tags_.remove(oldTag, o);
  tags_.add(o->tag_, o);
}

// Sets the hierarchy flag over a subtree (children that are off themselves stay off) and
// collects the components whose state changed.
void World::collectChange(GameObject* o, bool now, std::vector<Component*>& changed) {
  o->activeInHierarchy_ = now;
  for (Component* c : o->components()) changed.push_back(c);
  for (GameObject* ch : o->children())
    if (ch->activeSelf_ && !ch->destroyed_) collectChange(ch, now, changed);
}

void World::activeChanged(GameObject* o, bool) {
  // An object is active only if it and its parent are. Switching a child under an inactive parent
  // leaves this result false, so no hook runs.
  bool now = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
  if (now == o->activeInHierarchy_) return;
  // A hook may destroy components further down this list; they stay allocated until
  // freeDestroyed(), so alive() can still be asked of them.
  std::vector<Component*> changed;
  collectChange(o, now, changed);
  // Hooks run once every flag is set, so they see a consistent tree.
  for (Component* c : changed)
    if (c->created_ && c->alive()) c->onActiveChanged(now);
}

void World::markDestroyed(Component* c) {
  if (!c->alive()) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (sweepLater_) {
      sweepDue_ = true;  // one pass over the lists when the whole unload is done
    } else {
      // Nulled rather than erased, so positions do not shift under a loop in progress;
      // freeDestroyed() closes the gaps.
      for (auto& slot : behaviours_)
        if (slot == b) slot = nullptr;
      pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), b), pendingStart_.end());
    }
    behavioursDirty_ = true;
  }
  if (c->created_) c->onDestroyed();
  c->releaseHandle();
}

void World::markDestroyed(GameObject* o) {
  if (o->destroyed_) return;
  // Set before the hooks run, so a destroy() of this object from one of them does nothing. The
  // index entries go first too, so hooks cannot find the object by name or tag.
  o->destroyed_ = true;
  names_.remove(o->name_, o);
  tags_.remove(o->tag_, o);
  for (Component* c : o->components_) markDestroyed(c);
  for (GameObject* ch : o->children_) markDestroyed(ch);
  o->releaseHandle();
}

void World::destroy(GameObject* o) {
  if (!o || o->destroyed_ || o->isTemplate_) return;
  markDestroyed(o);
  // Only the top of the subtree is recorded; its descendants are known by their destroyed flag.
  doomedObjects_.push_back(o);
}

void World::destroy(Component* c) {
  if (!c || !c->alive() || c->owner_->isTemplate_) return;
  markDestroyed(c);
  doomedComponents_.push_back(c);
}

// Held by handle: a target destroyed earlier resolves to null, and its entry is simply dropped
// when due.
void World::destroyLater(Handle target, double dueTime) { delayed_.push_back({target, dueTime}); }

void World::destroyDue(double now) {
  if (delayed_.empty()) return;
  for (size_t i = 0; i < delayed_.size();) {
    if (delayed_[i].due > now) {
      ++i;
      continue;
    }
    Object* target = detail::resolve(delayed_[i].target);
    // The last entry fills the gap, so i stays put. With due times 2, 5, 1 at time 3, the first
    // goes, 1 moves to the front and goes, and 5 stays. The entry is removed before destroy(),
    // whose hooks may add to delayed_.
    delayed_[i] = delayed_.back();
    delayed_.pop_back();
    if (auto* g = dynamic_cast<GameObject*>(target))
      destroy(g);
    else if (auto* c = dynamic_cast<Component*>(target))
      destroy(c);
  }
}

void World::freeDestroyed() {
  if (behavioursDirty_) {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    behavioursDirty_ = false;
  }
  if (!doomedComponents_.empty()) {
    ++componentChanges_;
    for (Component* c : doomedComponents_) {
      GameObject* o = c->owner_;
      if (o->destroyed_) continue;  // freed with its object below
      auto& v = o->components_;
      v.erase(std::remove(v.begin(), v.end(), c), v.end());
      delete c;
    }
    doomedComponents_.clear();
  }
  if (doomedObjects_.empty()) return;
  for (GameObject* o : doomedObjects_) {
    // Only a surviving parent needs its child list mended; a destroyed parent is freed in the same
    // pass.
    if (o->parent_ && !o->parent_->destroyed_) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
      o->parent_ = nullptr;
      o->transform_.markStale();
    }
  }
  doomedObjects_.clear();
  // Every destroyed object is in objects_; free them all in one pass.
  auto keep =
      std::stable_partition(objects_.begin(), objects_.end(), [](GameObject* g) { return !g->destroyed_; });
  // Child lists are cleared before each delete, as destroyed children are deleted by this loop in
  // their own right.
  for (auto it = keep; it != objects_.end(); ++it) {
    (*it)->children_.clear();
    delete *it;
  }
  objects_.erase(keep, objects_.end());
}

void World::keepOnLoad(GameObject* o) {
  if (!o) return;
  // unloadScene() looks at the flag on parentless objects only, so a child is detached first.
  if (o->parent_) o->setParent(nullptr, true);
  o->keepOnLoad_ = true;
}

void World::unloadScene(uint64_t spareFrom) {
  // Objects numbered from spareFrom on survive: with spareFrom at 500, root 499 goes and 500
  // stays.
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_)
    if (!o->parent_ && !o->keepOnLoad_ && !o->destroyed_ && o->creationId_ < spareFrom) roots.push_back(o);
  // A scene's worth of behaviours leaves the lists in one pass, not one search each: the new
  // scene is already built beside it, so the lists are long. Nothing is freed before the pass.
  sweepLater_ = true;
  for (GameObject* r : roots) destroy(r);
  sweepLater_ = false;
  if (sweepDue_) {
    sweepDue_ = false;
    auto gone = [](Behaviour* b) { return b && !b->alive(); };
    std::replace_if(behaviours_.begin(), behaviours_.end(), gone, nullptr);
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                        pendingStart_.end());
  }
  freeDestroyed();
  // Pending delayed destroys are dropped, those for surviving objects too.
  delayed_.clear();
}

}  // namespace vetla

namespace vetla {

void World::adopt(GameObject* o) {
  o->creationId_ = nextId_++;
  objects_.push_back(o);
  names_.add(o->name_, o);
  tags_.add(o->tag_, o);
}

GameObject* World::cloneTree(const GameObject& src, GameObject* parent) {
  std::vector<std::pair<Handle, Handle>> map;  // source handle -> copy handle
  std::vector<std::pair<const Component*, Component*>> comps;
  // First the objects and empty components, so references inside the tree can be mapped.
  auto build = [&](auto& self, const GameObject& s, GameObject* p) -> GameObject* {
    GameObject* o = create(s.name_, p);
    o->tag_ = s.tag_;
    // create() has indexed the copy under the default tag, so it has to be moved to its own.
    if (s.tag_ != "Untagged") retagged(o, "Untagged");
    o->layer_ = s.layer_;
    // The flags are written directly, so no activation hooks run. Cloning does not call
    // onCreated() either; createComponents() does that.
    o->activeSelf_ = s.activeSelf_;
    o->activeInHierarchy_ = s.activeSelf_ && (!p || p->activeInHierarchy_);
    o->transform_.setLocalPosition(s.transform_.localPosition());
    o->transform_.setLocalRotation(s.transform_.localRotation());
    o->transform_.setLocalScale(s.transform_.localScale());
    map.emplace_back(s.handle(), o->handle());
    for (const Component* sc : s.components_) {
      const TypeInfo* t = sc->typeInfo();
      if (!t) continue;
      Component* c = t->create();
      c->owner_ = o;
      o->components_.push_back(c);
      addComponent(o, c);
      if (auto* sb = dynamic_cast<const Behaviour*>(sc)) static_cast<Behaviour*>(c)->enabled_ = sb->enabled_;
      map.emplace_back(sc->handle(), c->handle());
      comps.emplace_back(sc, c);
    }
    for (const GameObject* ch : s.children_)
      if (!ch->destroyed_) self(self, *ch, o);
    return o;
  };
  GameObject* root = build(build, src, parent);
  // References into the source tree turn to the matching copy and others stay: a field naming a
  // child of src comes to name the copied child, while one naming an object outside the tree keeps
  // it.
  auto remap = [&map](Handle h) {
    for (auto& [from, to] : map)
      if (from == h) return to;
    return h;
  };
  std::function<Handle(Handle)> remapFn = remap;
  for (auto& [sc, c] : comps)
    for (const FieldInfo& f : sc->typeInfo()->fields) copyField(f, c, sc, remapFn);
  return root;
}

}  // namespace vetla
