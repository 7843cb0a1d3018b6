// Scenes and the objects in them: finds, copies, destroys and scene changes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace vetla {

// Active objects only; with several of one name the earliest created wins.
GameObject* find(std::string_view name);
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findAllWithTag(std::string_view tag);
// A path from the root ("Player/CameraShakeAnim/Main Camera"); the first name may be inactive.
GameObject* findPath(std::string_view path);

// A new empty object in the current scene.
GameObject* createObject(std::string_view name, GameObject* parent = nullptr);
// Copies are named "<name>(Clone)", start in the original's active state, have no parent unless
// one is given, and run their creation code at once.
GameObject* instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);
Prefab loadPrefab(std::string_view name);

// Gone from finds at once, freed at the end of the frame; with a delay, after that much game time.
void destroy(GameObject* object, float delaySeconds = 0);
void destroy(Component* component, float delaySeconds = 0);
void keepOnSceneLoad(GameObject* object);

// The change happens at the end of the frame that asked for it.
void loadScene(std::string_view name);
void loadScene(int buildIndex);
int activeSceneIndex();
const std::string& activeSceneName();
int sceneBuildIndex(std::string_view name);  // -1 when it is not one of the game's scenes

// Listeners hear the build index of each scene that has loaded; returns an id for removal.
int addSceneLoadedListener(std::function<void(int buildIndex)> listener);
void removeSceneLoadedListener(int id);

}  // namespace vetla
