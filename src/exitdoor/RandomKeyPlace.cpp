/*
 * Draws a number from 1 to 3 at the start and activates the matching place, leaving the other two
 * untouched.
 */
#include "exitdoor/RandomKeyPlace.h"

#include "platform/random.h"

namespace vetla {

void RandomKeyPlace::start() {
  number = Random::inclusive(1, 3);
  const Ref<GameObject>* places[] = {&keyPlace1, &keyPlace2, &keyPlace3};
  // A draw of 3 reads index 2; an empty reference activates nothing.
  if (const Ref<GameObject>& p = *places[number - 1]) p->setActive(true);
}

void RandomKeyPlace::reflect(Fields<RandomKeyPlace>& f) {
  f.field("keyPlace1", &RandomKeyPlace::keyPlace1);
  f.field("keyPlace2", &RandomKeyPlace::keyPlace2);
  f.field("keyPlace3", &RandomKeyPlace::keyPlace3);
  f.field("number", &RandomKeyPlace::number);
}

VETLA_REGISTER(RandomKeyPlace);

}  // namespace vetla
