#include "platform/math.h"

#include <gtest/gtest.h>

using namespace vetla;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerAppliesZThenXThenY) {
  // Rotating forward by yaw 90 points right; pitch 90 points down; roll leaves forward alone.
  expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
  expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
  expectNear(Quat::euler(0, 0, 90) * Vec3::forward(), Vec3::forward());
  // z first: roll 90 turns right into up, then yaw 90 leaves up alone.
  expectNear(Quat::euler(0, 90, 90) * Vec3::right(), Vec3::up());
  // Had y been applied first, right would go to back and then stay there under roll.
}

TEST(Math, EulerReadsBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}}, {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -45}, {0, 0, 315}},   {{0, 370, 0}, {0, 10, 0}},  {{45, 180, 0}, {45, 180, 0}},
  };
  for (auto& c : cases) expectNear(Quat::euler(c.in).eulerAngles(), c.out);
}

TEST(Math, LookRotationFacesTheDirection) {
  Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}};
  for (Vec3 d : dirs) {
    Quat q = Quat::lookRotation(d);
    expectNear(q * Vec3::forward(), d.normalized());
    EXPECT_GT((q * Vec3::up()).y, 0);  // stays upright
  }
  // Straight up has no horizontal direction; it must still face it.
  expectNear(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up());
}

TEST(Math, RotateTowardsCapsTheTurnAndKeepsLength) {
  Vec3 cur{0, 0, 2};
  Vec3 r = rotateTowards(cur, {1, 0, 0}, 0.1f);
  EXPECT_NEAR(r.length(), 2.0f, 1e-4f);
  EXPECT_NEAR(angleBetween(cur, r), 0.1f * kRad2Deg, 1e-2f);
  // Within the cap it lands on the target direction, still at its own length.
  expectNear(rotateTowards(cur, {5, 0, 0}, 10.0f), {2, 0, 0});
  // Opposite directions still turn.
  EXPECT_GT(angleBetween(rotateTowards(cur, {0, 0, -1}, 0.5f), cur), 20.0f);
}

TEST(Math, SlerpAndRotateTowardsOnRotations) {
  Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
  expectNear(slerp(a, b, 0.5f) * Vec3::forward(), Quat::euler(0, 45, 0) * Vec3::forward());
  expectNear(slerp(a, b, 2.0f) * Vec3::forward(), Vec3::right());  // t is clamped
  EXPECT_NEAR(angleBetween(rotateTowards(a, b, 30), a), 30, 1e-2f);
  EXPECT_NEAR(angleBetween(rotateTowards(a, b, 200), b), 0, 1e-2f);
}

TEST(Math, ScalarHelpers) {
  EXPECT_FLOAT_EQ(pingPong(0.5f, 1), 0.5f);
  EXPECT_FLOAT_EQ(pingPong(1.5f, 1), 0.5f);
  EXPECT_FLOAT_EQ(pingPong(2.25f, 1), 0.25f);
  EXPECT_FLOAT_EQ(clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(clamp(-3, 0, 9), 0);
  EXPECT_FLOAT_EQ(clamp01(-2.0f), 0.0f);
  EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Math, WritingOneComponentRenormalises) {
  Quat q = Quat::euler(0, 90, 0);
  q.setComponent(0, 0.5f);
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  EXPECT_NEAR(len, 1.0f, 1e-5f);
}
