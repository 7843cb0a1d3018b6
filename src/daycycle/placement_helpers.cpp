/*
 * Gathers small behaviours that act once at start, after a delay or on a trigger. The two
 * random-place behaviours share showRandomPlace and keep the number it drew. The others remove
 * objects, or swap a trigger for the objects it reveals.
 */
#include "daycycle/placement_helpers.h"

#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace vetla {

// Draws are 1-based, so with count 3 a draw of 3 reads places[2]. count must be at least 1 and no
// larger than the array. A missing place shows nothing, yet its number is still returned.
int showRandomPlace(const Ref<GameObject>* const* places, int count) {
  const int n = Random::inclusive(1, count);
  if (GameObject* place = places[n - 1]->get()) place->setActive(true);
  return n;
}

void RandomKofotPlace::start() {
  // The order here fixes what number means: 2 stands for kofotPlace2.
  const Ref<GameObject>* places[] = {&kofotPlace1, &kofotPlace2, &kofotPlace3};
  number = showRandomPlace(places, 3);
}

void RandomKofotPlace::reflect(Fields<RandomKofotPlace>& f) {
  f.field("kofotPlace1", &RandomKofotPlace::kofotPlace1);
  f.field("kofotPlace2", &RandomKofotPlace::kofotPlace2);
  f.field("kofotPlace3", &RandomKofotPlace::kofotPlace3);
  f.field("number", &RandomKofotPlace::number);
}

void RandomDunkPlace::start() {
  const Ref<GameObject>* places[] = {&dunkPlace1, &dunkPlace2, &dunkPlace3, &dunkPlace4};
  number = showRandomPlace(places, 4);
}

void RandomDunkPlace::reflect(Fields<RandomDunkPlace>& f) {
  f.field("dunkPlace1", &RandomDunkPlace::dunkPlace1);
  f.field("dunkPlace2", &RandomDunkPlace::dunkPlace2);
  f.field("dunkPlace3", &RandomDunkPlace::dunkPlace3);
  f.field("dunkPlace4", &RandomDunkPlace::dunkPlace4);
  f.field("number", &RandomDunkPlace::number);
}

void destroyObjects::start() { startSequence(destroyLater()); }

Sequence destroyObjects::destroyLater() {
  co_await wait(timer);
  // Looked up after the wait, so an object already removed by then is skipped.
  if (GameObject* o = object.get()) destroy(o);
}

void destroyObjects::reflect(Fields<destroyObjects>& f) {
  f.field("object", &destroyObjects::object);
  f.field("timer", &destroyObjects::timer);
}

void destroyInSeconds::start() { startSequence(destroyLater()); }

Sequence destroyInSeconds::destroyLater() {
  co_await wait(1.3f);
  // Has to stay the last step, since the object running this sequence goes with it.
  destroy(&gameObject());
}

void DestroyInMainScene::start() {
  if (activeSceneIndex() == 0) destroy(&gameObject());
}

void resetFloorTrigger::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (GameObject* b = bats.get()) b->setActive(true);
  // The trigger fires once only if triggerHolder holds this trigger; left unset, each entry shows
  // `bats` again.
  if (GameObject* t = triggerHolder.get()) destroy(t);
}

void resetFloorTrigger::reflect(Fields<resetFloorTrigger>& f) {
  f.field("bats", &resetFloorTrigger::bats);
  f.field("triggerHolder", &resetFloorTrigger::triggerHolder);
}

VETLA_REGISTER(RandomKofotPlace);
VETLA_REGISTER(RandomDunkPlace);
VETLA_REGISTER(destroyObjects);
VETLA_REGISTER(destroyInSeconds);
VETLA_REGISTER(DestroyInMainScene);
VETLA_REGISTER(resetFloorTrigger);

}  // namespace vetla
