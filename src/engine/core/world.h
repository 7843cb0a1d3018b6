// The objects of the running scene: ownership, name and tag indices, the behaviour list and
// deferred destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace vetla {

class Scheduler;

// Objects by one string key (name or tag), each list in creation order.
class NameIndex {
 public:
  void add(std::string_view key, GameObject* o);
  void remove(std::string_view key, GameObject* o);
  const std::vector<GameObject*>* list(std::string_view key) const;
  void clear() { map_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, Hash, Eq> map_;
};

class World {
 public:
  explicit World(Scheduler& scheduler) : scheduler_(scheduler) {}
  ~World();

  GameObject* create(std::string_view name, GameObject* parent);
  // Runs creation code for every component of the tree not yet created, in creation order.
  void createComponents(GameObject* root);
  void addComponent(GameObject* o, Component* c);

  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  // Earliest created of that name, active or not.
  GameObject* firstNamed(std::string_view name) const;
  GameObject* findPath(std::string_view path) const;
  size_t countNamed(std::string_view name) const;
  size_t countTagged(std::string_view tag) const;

  void renamed(GameObject* o, std::string_view oldName);
  void retagged(GameObject* o, std::string_view oldTag);
  void activeChanged(GameObject* o, bool nowActive);

  void destroy(GameObject* o);
  void destroy(Component* c);
  void destroyLater(Handle target, double dueTime);
  void destroyDue(double now);
  // Frees what was destroyed this frame.
  void freeDestroyed();
  // Destroys every object not kept across scene loads, at once; objects made at or after
  // `spareFrom` (a scene built to replace this one) stay.
  void unloadScene(uint64_t spareFrom = UINT64_MAX);
  uint64_t nextCreationId() const { return nextId_; }

  void keepOnLoad(GameObject* o);

  // Copies a tree (a template or a live object) into the scene; components are not created yet.
  GameObject* cloneTree(const GameObject& src, GameObject* parent);
  uint64_t takeId() { return nextId_++; }
  void adopt(GameObject* o);  // puts an object built elsewhere into the scene's lists

  std::vector<Behaviour*>& behaviours() { return behaviours_; }
  // Bumped whenever a component is added anywhere or a destroyed one leaves its object; back
  // ends remember what an object carries until it moves.
  uint64_t componentChanges() const { return componentChanges_; }
  std::vector<Behaviour*>& pendingStart() { return pendingStart_; }
  const std::vector<GameObject*>& objects() const { return objects_; }
  Scheduler& scheduler() { return scheduler_; }

 private:
  static void collectChange(GameObject* o, bool now, std::vector<Component*>& changed);
  void markDestroyed(GameObject* o);
  void markDestroyed(Component* c);

  Scheduler& scheduler_;
  uint64_t nextId_ = 1;
  uint64_t componentChanges_ = 0;
  std::vector<GameObject*> objects_;  // owned; creation order
  NameIndex names_;                   // every live object
  NameIndex tags_;
  std::vector<Behaviour*> behaviours_;  // creation order; nulls until compaction
  std::vector<Behaviour*> pendingStart_;
  std::vector<GameObject*> doomedObjects_;
  std::vector<Component*> doomedComponents_;
  struct Delayed {
    Handle target;
    double due;
  };
  std::vector<Delayed> delayed_;
  bool behavioursDirty_ = false;
  bool sweepLater_ = false;  // during an unload: destroyed behaviours leave the lists at its end
  bool sweepDue_ = false;
};

}  // namespace vetla
