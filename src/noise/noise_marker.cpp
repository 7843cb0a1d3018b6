#include "noise/noise_marker.h"

#include "enemies/EnemyAIVetla.h"
#include "platform/scene.h"

namespace vetla::noise {

Noise noiseAt(const Behaviour& owner, GameObject* vetla, const Prefab& spawnObject, Variant variant) {
  Noise n;
  n.vetla = vetla;
  n.spawnObject = spawnObject;
  n.position = owner.transform().position();
  n.rotation = owner.transform().rotation();
  n.variant = variant;
  return n;
}

EnemyAIVetla* enemyOf(GameObject* vetla) {
  if (!vetla) return nullptr;
  if (auto* ai = vetla->getComponentInChildren<EnemyAIVetla>(true)) return ai;
  // A part of her (her body, her eye) names her too.
  for (GameObject* p = vetla->parent(); p; p = p->parent())
    if (auto* ai = p->getComponent<EnemyAIVetla>()) return ai;
  return nullptr;
}

void alertEnemy(GameObject* vetla, bool resetSearchTimer) {
  EnemyAIVetla* ai = enemyOf(vetla);
  if (!ai) return;
  ai->heardNoise(resetSearchTimer);
}

namespace {
void spawnMarker(const Noise& n) {
  if (n.spawnObject) instantiate(n.spawnObject, n.position, n.rotation);
}
void playSound(const Noise& n) {
  if (n.sound.empty()) return;
  if (n.source)
    n.source->playOneShot(n.sound);
  else
    Audio::playClipAtPoint(n.sound, n.position);
}
}  // namespace

Sequence makeNoise(Behaviour& owner, Noise n, Branch* branch) {
  (void)owner;  // the sequence belongs to the source: it ends if the source goes away
  alertEnemy(n.vetla, n.resetSearchTimer);

  if (GameObject* live = find(kMarkerName)) {
    live->setName(kOldMarkerName);
    // Keep the very object renamed here: another source may rename a later marker meanwhile.
    Ref<GameObject> old(live);
    spawnMarker(n);
    playSound(n);
    if (branch) *branch = Branch::Replaced;
    co_await wait(kOldMarkerLife);
    if (old && old->name() == kOldMarkerName) destroy(old.get());
    co_return;
  }
  if (GameObject* stale = find(kOldMarkerName)) {
    destroy(stale);
    if (branch) *branch = Branch::StaleOldRemoved;
    // A stopping source only clears the stale marker: no new marker, no sound.
    if (n.variant == Variant::Stopping) co_return;
    spawnMarker(n);
    playSound(n);
    co_return;
  }
  if (branch) *branch = Branch::Fresh;
  spawnMarker(n);
  playSound(n);
}

}  // namespace vetla::noise
