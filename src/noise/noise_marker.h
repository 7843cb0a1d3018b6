// The noise marker: every noise in the house moves her to the newest spot through this one
// protocol. A live marker is named "TempNavObjects(Clone)"; a replaced one is renamed
// "TempNavObjects(Clone)Old" and lives at most 0.5 s longer.
#pragma once

#include <string_view>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class EnemyAIVetla;
class AudioSource;

namespace noise {

constexpr std::string_view kMarkerName = "TempNavObjects(Clone)";
constexpr std::string_view kOldMarkerName = "TempNavObjects(Clone)Old";
constexpr float kOldMarkerLife = 0.5f;

enum class Variant {
  Marker,    // a new marker always takes her to this noise
  Stopping,  // with only a stale old marker about, it is removed and no new one is made
};

// Which way the protocol went; the fall family times its settle by it.
enum class Branch { Replaced, StaleOldRemoved, Fresh };

struct Noise {
  GameObject* vetla = nullptr;  // her root (or the object carrying EnemyAIVetla)
  Prefab spawnObject;           // the marker template
  Vec3 position;
  Quat rotation;
  AudioClip sound;                // empty: silent
  AudioSource* source = nullptr;  // plays the sound; none: a one-shot at the position
  Variant variant = Variant::Marker;
  bool resetSearchTimer = true;  // the hearing volumes keep her search timer
};

// A noise where the owner's object stands, heard by her, marked by copies of that template.
Noise noiseAt(const Behaviour& owner, GameObject* vetla, const Prefab& spawnObject,
              Variant variant = Variant::Marker);

// Her behaviour on an object that carries it, has it below (inactive too) or sits under it.
EnemyAIVetla* enemyOf(GameObject* vetla);

// Step 1: tell her a noise is pending and cancel any search.
void alertEnemy(GameObject* vetla, bool resetSearchTimer = true);

// Steps 1 to 4. Everything up to the 0.5-s wait happens at once; the returned sequence (run it
// on the source, or co_await it) ends after that wait, or at once in the other branches.
// `branch`, when given, is written before the first wait.
Sequence makeNoise(Behaviour& owner, Noise noise, Branch* branch = nullptr);

}  // namespace noise
}  // namespace vetla
