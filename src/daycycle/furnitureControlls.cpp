/*
 * Registers the house reset component and exposes its cleanUp sequence through reflection.
 */
#include "daycycle/furnitureControlls.h"

namespace vetla {

void furnitureControlls::reflect(Fields<furnitureControlls>& f) {
  f.op("cleanUp", &furnitureControlls::cleanUp);
}

VETLA_REGISTER(furnitureControlls);

}  // namespace vetla
