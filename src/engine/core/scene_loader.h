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
  // Puts the objects of a scene file into the world and runs their creation code.
  // Throws LoadError("file:line: what was expected") on a malformed file.
  static SceneInfo loadScene(Engine& engine, const std::string& file);
  // Builds a template tree that lives outside the scene.
  static void loadPrefab(Engine& engine, PrefabAsset& asset);
  static std::string readFile(const std::string& file);

 private:
  SceneLoader(Engine& e, std::string file, bool templates)
      : engine_(e), file_(std::move(file)), templates_(templates) {}
  GameObject* object(const Json& j, GameObject* parent);
  void components(const Json& list, GameObject* o);
  void overrides(const Json& fields, GameObject* o);
  void resolve(const std::vector<GameObject*>& roots);
  [[noreturn]] void fail(int line, const std::string& what) const;
  GameObject* lookup(const std::vector<GameObject*>& roots, const std::string& path) const;

  Engine& engine_;
  std::string file_;
  bool templates_;
  std::vector<PendingRef> refs_;
  std::vector<GameObject*> built_;  // roots made so far, to undo a failed load
};

}  // namespace vetla
