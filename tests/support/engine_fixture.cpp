/*
 * Gives each test an engine whose content and data folders lie under one temporary directory.
 * SetUp() must run before the helpers, which write scenes and prefabs into that directory and step
 * the engine.
 */
#include "support/engine_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace vetla::test {

std::string makeTempDir() {
  char tmpl[] = "/tmp/vetla-test-XXXXXX";
  char* d = mkdtemp(tmpl);
  return d ? std::string(d) : std::string("/tmp");
}

void removeTree(const std::string& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void writeFile(const std::string& path, const std::string& text) {
  // An output stream does not create missing folders, so without this the first file in a new
  // folder would not be written.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void EngineTest::SetUp() {
  dir = makeTempDir();
  EngineOptions o;
  o.contentDir = dir + "/content";
  o.dataDir = dir + "/data";
  o.seeded = true;
  o.echoLog = false;
  engine = std::make_unique<Engine>(o);
}

void EngineTest::TearDown() {
  // The engine goes first, so it is gone before its folders are.
  engine.reset();
  removeTree(dir);
}

void EngineTest::loadScene(const std::string& json, const std::string& fileName) {
  std::string path = dir + "/content/scenes/" + fileName;
  writeFile(path, json);
  engine->loadSceneNow(path);
}

void EngineTest::writePrefab(const std::string& name, const std::string& json) {
  writeFile(dir + "/content/prefabs/" + name + ".json", json);
}

void EngineTest::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine->frame(dt);
}

}  // namespace vetla::test
