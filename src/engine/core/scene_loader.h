// Builds scenes and templates from their JSON files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_values.h"
#include "engine/core/json.h"

namespace vetla {

class Engine;
struct PrefabAsset;

class SceneLoader {
 public:
  struct SceneInfo {
    std::string name;  // the file's "name", else its stem
    std::vector<GameObject*> roots;
  };
  // Puts the objects of a scene file into the world and runs their creation code (both phases
  // below at once). Throws LoadError("file:line: what was expected") on a malformed file.
  static SceneInfo loadScene(Engine& engine, const std::string& file);
  // Phase one of a scene change: builds the file's objects into the world but keeps them
  // inert (inactive in the hierarchy, no creation code, object references unresolved), so
  // the running scene is untouched. Throws LoadError; a failed build leaves nothing behind.
  static std::unique_ptr<SceneLoader> build(Engine& engine, const std::string& file);
  // Phase two, once the old scene has gone: resolves references, lets the objects be active
  // and runs their creation code. Never throws a load error.
  SceneInfo finish();
  // Removes a built scene that will not go live.
  void discard();
  // Builds a template tree that lives outside the scene.
  static void loadPrefab(Engine& engine, PrefabAsset& asset);
  static std::string readFile(const std::string& file);

 private:
  SceneLoader(Engine& e, std::string file, bool templates)
      : engine_(e), file_(std::move(file)), templates_(templates) {}
  GameObject* object(const Json& j, GameObject* parent);
  void components(const Json& list, GameObject* o);
  void overrides(const Json& fields, GameObject* o);
  static void setStaged(GameObject* o, bool live);
  void resolvePrefabs();
  void resolveObjects(const std::vector<GameObject*>& roots);
  [[noreturn]] void fail(int line, const std::string& what) const;
  GameObject* lookup(const std::vector<GameObject*>& roots, const std::string& path) const;

  Engine& engine_;
  std::string file_;
  bool templates_;
  std::vector<PendingRef> refs_;
  std::vector<GameObject*> built_;     // roots made so far, to undo a failed load
  std::vector<std::string> warnings_;  // said once the scene goes live
  SceneInfo info_;
};

}  // namespace vetla
