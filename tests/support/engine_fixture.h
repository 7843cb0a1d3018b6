// A fresh engine per test, with its own settings folder and scene files written on the fly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace vetla::test {

std::string makeTempDir();
void removeTree(const std::string& dir);
void writeFile(const std::string& path, const std::string& text);

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes `json` as a scene file and loads it at once.
  void loadScene(const std::string& json, const std::string& fileName = "fixture.json");
  void writePrefab(const std::string& name, const std::string& json);
  void frames(int n, float dt = 1.0f / 60.0f);
  GameObject* obj(const std::string& path) { return engine->world().findPath(path); }
  template <class T>
  T* get(const std::string& path) {
    GameObject* o = obj(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  bool logged(const std::string& text) const { return engine->log().containsSince(text, 0); }

  std::string dir;
  std::unique_ptr<Engine> engine;
};

}  // namespace vetla::test
