// Game code includes platform headers side by side; they must build together.
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/difficulty.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/object.h"
#include "platform/overlay.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/sequence.h"
#include "platform/settings.h"
#include "platform/tags.h"
#include "platform/text.h"
#include "platform/time.h"

// The point is the origin plus the direction times the distance: from (0, 1, 0) along +z, a
// distance of 2 gives z = 0 + 1 * 2 = 2. Two headers that each defined vetla::Ray would already
// have stopped the build.
TEST(PlatformHeaders, OneRayServesCamerasAndCasts) {
  vetla::Ray r{{0, 1, 0}, {0, 0, 1}};
  EXPECT_FLOAT_EQ(r.getPoint(2).z, 2);
}
