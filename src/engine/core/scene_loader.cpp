/*
 * Turns JSON scene and prefab files into trees of GameObjects with their components. object()
 * recurses through the file, creating each object, its components and its children, while
 * references to other objects and prefabs collect in refs_ until the tree exists. For a scene,
 * build() must come first, followed by either finish(), which resolves the references and runs
 * creation code, or discard(), which removes the objects. loadPrefab() uses the same reader with
 * templates_ set, which keeps the tree out of the World and hands it to the asset.
 */
#include "engine/core/scene_loader.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "platform/log.h"

namespace vetla {

std::string SceneLoader::readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file + ": cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void SceneLoader::fail(int line, const std::string& what) const {
  throw LoadError(file_ + ":" + std::to_string(line) + ": " + what);
}

namespace {
// The length is checked before anything is written, so a four-number rotation fails the
// three-number attempt without touching out. Numbers beyond the float range, such as 1e39, are
// refused because converting them would be undefined.
bool readVec(const Json& v, float* out, size_t n) {
  if (!v.isArray() || v.items.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!v.items[i].isNumber() || std::fabs(v.items[i].number) > FLT_MAX) return false;
    out[i] = static_cast<float>(v.items[i].number);
  }
  return true;
}

// Re-raises a field error (which knows only its line) with the file in front.
template <class F>
void withFile(const std::string& file, F&& f) {
  try {
    f();
  } catch (const LoadError& e) {
    std::string w = e.what();
    if (w.rfind("line ", 0) == 0) {
      size_t colon = w.find(':');
      throw LoadError(file + ":" + w.substr(5, colon - 5) + w.substr(colon));
    }
    throw;
  }
}
}  // namespace

GameObject* SceneLoader::object(const Json& j, GameObject* parent) {
  if (!j.isObject()) fail(j.line, std::string("expected an object, found ") + j.typeName());
  static const char* known[] = {"name",  "tag",        "layer",    "active", "position", "rotation",
                                "scale", "components", "children", "prefab", "fields"};
  // Keys are checked before anything is created, so a misspelt key fails here with its own line
  // instead of being ignored.
  for (auto& [key, val] : j.members) {
    bool ok = false;
    for (const char* k : known) ok |= key == k;
    if (!ok) fail(val.line, "unknown object key \"" + key + "\"");
  }
  const Json* prefab = j.get("prefab");
  const Json* name = j.get("name");
  if (name && !name->isString()) fail(name->line, "\"name\" expects a string");
  if (!prefab && !name) fail(j.line, "an object needs a \"name\"");

  GameObject* o = nullptr;
  World& w = engine_.world();
  if (prefab) {
    if (!prefab->isString()) fail(prefab->line, "\"prefab\" expects a prefab name");
    const PrefabAsset* asset = nullptr;
    try {
      asset = engine_.prefab(prefab->string);
    } catch (const LoadError&) {
      throw;
    }
    if (!asset) fail(prefab->line, "no prefab \"" + prefab->string + "\"");
    if (templates_) {
      fail(prefab->line, "prefabs inside prefabs are not supported");
    }
    // "name" is optional for an instance; without it the clone is not renamed.
    o = w.cloneTree(*asset->root, parent);
    if (name) o->setName(name->string);
  } else if (templates_) {
    o = new GameObject(name->string, true);
    if (parent) {
      // Templates are linked by hand because the World's create() is not used for them. The new
      // parent changes what the world values derive from, hence markStale().
      o->parent_ = parent;
      parent->children_.push_back(o);
      o->transform().markStale();
    }
  } else {
    o = w.create(name->string, parent);
  }
  // Recorded before the remaining keys are read, so that if one of them fails the caller can still
  // find the half-built root. Children are reached through their parent.
  if (!parent) built_.push_back(o);

  if (const Json* t = j.get("tag")) {
    if (!t->isString() || t->string.empty()) fail(t->line, "\"tag\" expects a non-empty string");
    o->setTag(t->string);
  }
  if (const Json* l = j.get("layer")) {
    // The range test comes first, so the cast to int cannot overflow; 3.5 then fails because it
    // casts to 3.
    if (!l->isNumber() || l->number < 0 || l->number > 31 || l->number != static_cast<int>(l->number))
      fail(l->line, "\"layer\" expects a whole number from 0 to 31");
    o->layer_ = static_cast<int>(l->number);
  }
  if (const Json* a = j.get("active")) {
    if (!a->isBool()) fail(a->line, "\"active\" expects true or false");
    // Written directly, as setActive() would notify the World of a change while the object is
    // still being built.
    o->activeSelf_ = a->boolean;
  }
  // Parents are handled before their children, so the parent's flag is already settled here. A
  // template keeps the false its constructor gave it.
  if (!templates_) o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
  float v[4];
  if (const Json* p = j.get("position")) {
    if (!readVec(*p, v, 3)) fail(p->line, "\"position\" expects [x, y, z]");
    o->transform().setLocalPosition({v[0], v[1], v[2]});
  }
  if (const Json* r = j.get("rotation")) {
    if (readVec(*r, v, 3))
      o->transform().setLocalRotation(Quat::euler(v[0], v[1], v[2]));
    else if (readVec(*r, v, 4))
      o->transform().setLocalRotation(Quat{v[0], v[1], v[2], v[3]});
    else
      fail(r->line, "\"rotation\" expects Euler angles [x, y, z] in degrees or [x, y, z, w]");
  }
  if (const Json* s = j.get("scale")) {
    if (!readVec(*s, v, 3)) fail(s->line, "\"scale\" expects [x, y, z]");
    o->transform().setLocalScale({v[0], v[1], v[2]});
  }
  if (const Json* c = j.get("components")) components(*c, o);
  if (const Json* ch = j.get("children")) {
    if (!ch->isArray()) fail(ch->line, "\"children\" expects an array of objects");
    for (const Json& cj : ch->items) object(cj, o);
  }
  // Overrides come last, so their paths can also reach children added by this object's own
  // "children".
  if (const Json* f = j.get("fields")) {
    if (!prefab) fail(f->line, "\"fields\" overrides belong to prefab instances");
    overrides(*f, o);
  }
  return o;
}

void SceneLoader::components(const Json& list, GameObject* o) {
  if (!list.isArray()) fail(list.line, "\"components\" expects an array");
  for (const Json& cj : list.items) {
    if (!cj.isObject()) fail(cj.line, "a component is an object with a \"type\"");
    const Json* type = cj.get("type");
    if (!type || !type->isString()) fail(cj.line, "a component needs a \"type\" string");
    const TypeInfo* t = findType(type->string);
    if (!t) fail(type->line, "unknown component type \"" + type->string + "\"");
    Component* c = t->create();
    c->owner_ = o;
    // Attached before its fields are read, so a component whose field fails already belongs to the
    // object and is deleted with it.
    o->components_.push_back(c);
    if (!templates_) engine_.world().addComponent(o, c);
    for (auto& [key, val] : cj.members) {
      if (key == "type") continue;
      // For a type that is not a behaviour, "enabled" gets no special treatment and is looked up
      // as an ordinary field.
      if (key == "enabled" && t->isBehaviour) {
        if (!val.isBool()) fail(val.line, "\"enabled\" expects true or false");
        static_cast<Behaviour*>(c)->setEnabled(val.boolean);
        continue;
      }
      const FieldInfo* f = t->field(key);
      if (!f) fail(val.line, "component \"" + t->name + "\" has no field \"" + key + "\"");
      withFile(file_, [&, &v = val] { setFieldFromJson(*f, c, v, refs_); });
    }
  }
}

// "fields": {"Type.field": value, "Child/Path:Type.field": value} on a prefab instance.
void SceneLoader::overrides(const Json& fields, GameObject* o) {
  if (!fields.isObject()) fail(fields.line, "\"fields\" expects an object");
  for (auto& [key, val] : fields.members) {
    GameObject* target = o;
    std::string selector = key;
    // "Turret/Barrel:Gun.rate" splits at the first colon into the child path "Turret/Barrel" and
    // "Gun.rate", then at the first dot into component "Gun" and field "rate". Without a colon the
    // instance root is the target.
    if (size_t colon = selector.find(':'); colon != std::string::npos) {
      target = o->findChild(selector.substr(0, colon));
      if (!target) fail(val.line, "no child \"" + selector.substr(0, colon) + "\"");
      selector = selector.substr(colon + 1);
    }
    size_t dot = selector.find('.');
    if (dot == std::string::npos) fail(val.line, "expected \"Type.field\", found \"" + key + "\"");
    Component* c = target->getComponent(selector.substr(0, dot));
    if (!c) fail(val.line, "no component \"" + selector.substr(0, dot) + "\" on \"" + target->name() + "\"");
    // The field is looked up in the component's own type, since getComponent() may have matched an
    // alias instead of the type's real name.
    const FieldInfo* f = c->typeInfo()->field(selector.substr(dot + 1));
    if (!f)
      fail(val.line,
           "component \"" + c->typeInfo()->name + "\" has no field \"" + selector.substr(dot + 1) + "\"");
    withFile(file_, [&, &v = val] { setFieldFromJson(*f, c, v, refs_); });
  }
}

GameObject* SceneLoader::lookup(const std::vector<GameObject*>& roots, const std::string& path) const {
  if (templates_) {
    // Inside a template, paths start at its root: "" or "." is the root itself.
    GameObject* root = roots.empty() ? nullptr : roots.front();
    if (!root || path.empty() || path == ".") return root;
    if (GameObject* c = root->findChild(path)) return c;
    // In a template whose root is "Car", "Car/Door" is first tried as a child path below the root,
    // then as "Door" with the root's name removed.
    if (path.rfind(root->name() + "/", 0) == 0) return root->findChild(path.substr(root->name().size() + 1));
    return path == root->name() ? root : nullptr;
  }
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  // This file's roots come before the rest of the world, so a new object wins over a kept one of
  // the same name. The first root that matches decides the result, even when the rest of the path
  // finds nothing and gives null.
  for (GameObject* r : roots)
    if (r->name() == first && !r->destroyed())
      return slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
  return engine_.world().findPath(path);  // objects kept from an earlier scene
}

// Templates load here, in the build, because a broken template fails the whole file.
void SceneLoader::resolvePrefabs() {
  for (const PendingRef& r : refs_) {
    if (r.kind != FieldKind::PrefabRef) continue;
    const PrefabAsset* a = engine_.prefab(r.path);
    if (!a) {
      // A missing prefab is only a warning, held back until the build has succeeded. A LoadError
      // thrown by prefab() still ends the build.
      warnings_.push_back(file_ + ":" + std::to_string(r.line) + ": no prefab \"" + r.path +
                          "\"; left empty");
      continue;
    }
    static_cast<Prefab*>(r.address)->asset = a;
  }
}

void SceneLoader::resolveObjects(const std::vector<GameObject*>& roots) {
  for (const PendingRef& r : refs_) {
    if (r.kind == FieldKind::PrefabRef) continue;
    GameObject* o = lookup(roots, r.path);
    Handle h{};
    if (o && r.kind == FieldKind::ObjectRef) {
      h = o->handle();
    } else if (o) {
      // A reference to a component takes the first one on the object that isRefType accepts.
      for (Component* c : o->components())
        if (r.isRefType && r.isRefType(c)) {
          h = c->handle();
          break;
        }
    }
    // Slot 0 is never given to an object, so index 0 means that nothing was found. The message
    // tells a missing object from one that lacks the component.
    if (h.index == 0) {
      logWarning(file_ + ":" + std::to_string(r.line) + ": no " +
                 (o ? std::string("matching component on ") : std::string("object ")) + "\"" + r.path +
                 "\"; the reference is left empty");
      continue;
    }
    *static_cast<Handle*>(r.address) = h;
  }
  refs_.clear();
}

// A built scene stays out of finds until it goes live; `live` gives each object its real flag.
void SceneLoader::setStaged(GameObject* o, bool live) {
  // A parent's flag is set before its children's, so with live true an inactive object keeps its
  // whole subtree inactive, and with live false everything is off.
  o->activeInHierarchy_ = live && o->activeSelf() && (!o->parent() || o->parent()->activeInHierarchy());
  for (GameObject* c : o->children()) setStaged(c, live);
}

std::unique_ptr<SceneLoader> SceneLoader::build(Engine& engine, const std::string& file) {
  std::string text = readFile(file);
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const JsonError& e) {
    throw LoadError(file + ":" + std::to_string(e.line) + ": " + e.what());
  }
  std::unique_ptr<SceneLoader> l(new SceneLoader(engine, file, false));
  if (!doc.isObject()) l->fail(doc.line, "expected an object with \"objects\"");
  for (auto& [key, val] : doc.members)
    if (key != "name" && key != "objects") l->fail(val.line, "unknown scene key \"" + key + "\"");
  SceneInfo& info = l->info_;
  if (const Json* n = doc.get("name")) {
    if (!n->isString()) l->fail(n->line, "\"name\" expects a string");
    info.name = n->string;
  } else {
    // With no "name", "scenes/level1.json" gives "level1". A file without a slash is taken from
    // its start, and one without a dot keeps its whole name.
    size_t slash = file.find_last_of('/');
    std::string stem = file.substr(slash == std::string::npos ? 0 : slash + 1);
    info.name = stem.substr(0, stem.rfind('.'));
  }
  const Json* objs = doc.get("objects");
  if (!objs || !objs->isArray()) l->fail(doc.line, "expected \"objects\": [ ... ]");
  try {
    for (const Json& oj : objs->items) info.roots.push_back(l->object(oj, nullptr));
    l->resolvePrefabs();
  } catch (...) {
    // The root that failed is in built_ but not yet in info.roots, so the cleanup works from
    // built_. Any exception is caught, not just LoadError.
    l->discard();
    throw;
  }
  for (GameObject* r : info.roots) setStaged(r, false);
  return l;
}

SceneLoader::SceneInfo SceneLoader::finish() {
  for (const std::string& w : warnings_) logWarning(w);
  warnings_.clear();
  // The order matters: the references of all roots are filled in before the first creation code
  // runs, so that code can follow a reference into another root.
  for (GameObject* r : info_.roots) setStaged(r, true);
  resolveObjects(info_.roots);
  for (GameObject* r : info_.roots) engine_.world().createComponents(r);
  // The objects are live now; emptying built_ keeps a later discard() from destroying them.
  built_.clear();
  return std::move(info_);
}

void SceneLoader::discard() {
  for (GameObject* r : built_) engine_.world().destroy(r);
  engine_.world().freeDestroyed();
  built_.clear();
  info_.roots.clear();
  // Pending references hold addresses inside the components just removed, so they must not be
  // resolved afterwards.
  refs_.clear();
}

SceneLoader::SceneInfo SceneLoader::loadScene(Engine& engine, const std::string& file) {
  // The temporary loader lives until the end of this statement, and the SceneInfo is moved out of
  // it before then.
  return build(engine, file)->finish();
}

void SceneLoader::loadPrefab(Engine& engine, PrefabAsset& asset) {
  std::string text = readFile(asset.file);
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const JsonError& e) {
    throw LoadError(asset.file + ":" + std::to_string(e.line) + ": " + e.what());
  }
  SceneLoader l(engine, asset.file, true);
  try {
    l.object(doc, nullptr);
  } catch (...) {
    // built_ is empty if the failure came before the root was created. Otherwise the asset takes
    // over the partial tree.
    if (!l.built_.empty()) asset.root.reset(l.built_.front());  // freed with the asset
    throw;
  }
  GameObject* root = l.built_.front();
  // The asset owns the tree before resolvePrefabs() runs, so an exception there does not leak it.
  asset.root.reset(root);
  l.resolvePrefabs();
  for (const std::string& w : l.warnings_) logWarning(w);
  l.resolveObjects({root});
}

}  // namespace vetla
