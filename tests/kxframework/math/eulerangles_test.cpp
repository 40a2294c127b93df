#include <gtest/gtest.h>

#include <cmath>

#include "kxframework.h"
#include "math/kxeulerangles.h"

namespace {

TEST(KxEulerAngles, TurnTowardsTakesTheShorterWayAndRoundsHalvesAway) {
  struct Case {
    const char* name;
    int32_t start, target;
    float rate;
    int32_t after;
    float returned;
  };
  const Case cases[] = {
      // 5,536 units the short way across the half turn; half of it is 2,768.
      {"across the half turn", 30000, -30000, 0.5f, 32768, 2768.5f},
      {"back across the half turn", -30000, 30000, 0.5f, -32768, -2768.5f},
      {"rate 1 snaps", 100, -20000, 1.0f, -20000, 1.0f},
      {"rate 0 snaps", 100, 20000, 0.0f, 20000, 1.0f},
      {"negative rate snaps", 100, 20000, -3.0f, 20000, 1.0f},
      {"already there", 1234, 1234, 0.25f, 1234, 1.0f},
      {"target beyond a half turn is wrapped", 0, 65536 + 1000, 0.5f, 500, 500.5f},
      // 0.1 of 3 units is 0.3 units: plus one half gives 0.8, truncated to 0.
      {"a step below one half unit stays", 0, 3, 0.1f, 0, 0.8f},
      {"a step rounds away from zero", 0, -7, 0.5f, -4, -4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t angle = c.start;
    EXPECT_FLOAT_EQ(kxEulerAngles::TurnTowards(c.target, angle, c.rate), c.returned);
    EXPECT_EQ(angle, c.after);
  }
}

TEST(KxEulerAngles, FractionalRatesFollowTheFrameworkTimeScale) {
  kxFramework& fw = kxFramework::Get();
  const float saved = fw.timeScale;
  fw.timeScale = 0.5f;
  int32_t angle = 0;
  // 0.5 x 0.5 of 4,000 units.
  EXPECT_FLOAT_EQ(kxEulerAngles::TurnTowards(4000, angle, 0.5f), 1000.5f);
  EXPECT_EQ(angle, 1000);
  // A snap ignores the scale.
  EXPECT_FLOAT_EQ(kxEulerAngles::TurnTowards(4000, angle, 1.0f), 1.0f);
  EXPECT_EQ(angle, 4000);
  fw.timeScale = saved;
}

TEST(KxEulerAngles, DirectionAndPointTargets) {
  struct DirectionCase {
    const char* name;
    zokxVector2 direction;
    int32_t target;
  };
  const DirectionCase directions[] = {
      {"+y", {0.0f, 1.0f}, 32768},
      {"+x", {1.0f, 0.0f}, 16384},
      {"-x", {-1.0f, 0.0f}, -16384},
      {"-y", {0.0f, -1.0f}, 0},
  };
  for (const DirectionCase& c : directions) {
    SCOPED_TRACE(c.name);
    kxEulerAngles e(7, 8, 100);
    EXPECT_FLOAT_EQ(e.TurnTowardsDirection(c.direction, 1.0f), 1.0f);
    EXPECT_EQ(e.z, c.target);
    EXPECT_EQ(e.x, 7);
    EXPECT_EQ(e.y, 8);
  }

  // A point straight up: atan2(z, y) is a quarter turn, the target a quarter
  // turn less a half turn. The z angle is undone first, so turning the actor
  // does not change the answer for a point on its axis.
  for (int32_t z : {0, 16384, -9000}) {
    SCOPED_TRACE(z);
    kxEulerAngles e(0, 0, z);
    e.TurnTowardsPoint(zokxVector3(0.0f, 0.0f, 5.0f), 1.0f);
    EXPECT_EQ(e.x, 16384 - 32768);
    EXPECT_EQ(e.z, z);
  }
  // With a z angle of a quarter turn, a point on -x in the world lies ahead
  // on +y once the turn is undone: zero pitch, the target a half turn away.
  kxEulerAngles e(0, 0, 16384);
  e.TurnTowardsPoint(zokxVector3(-4.0f, 0.0f, 0.0f), 1.0f);
  EXPECT_EQ(e.x, -32768);
}

TEST(KxEulerAngles, MatricesInBothOrdersAndPointRotation) {
  kxEulerAngles e(16384, 16384, 0);
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(e.GetMatrix(), zokxMatrix44::IdentityMatrix())) << "identity until built";
  // YXZ applies y first, then x: the unit x axis goes to -z, then to +y.
  e.BuildMatrixYXZ();
  zokxVector3 p = e.RotatePoint(zokxVector3(1.0f, 0.0f, 0.0f));
  zokxMatrix44 expected;
  zokxMatrix44 rx, ry;
  zokxMatrix44::RotationX(rx, kxEulerAngles::ToRadians(16384));
  zokxMatrix44::RotationY(ry, kxEulerAngles::ToRadians(16384));
  zokxMatrix44::Multiply(rx, expected, ry);
  zokxVector3 want;
  zokxMatrix44::TransformPoint(expected, want, zokxVector3(1.0f, 0.0f, 0.0f));
  EXPECT_NEAR(p.x, want.x, 1e-5f);
  EXPECT_NEAR(p.y, want.y, 1e-5f);
  EXPECT_NEAR(p.z, want.z, 1e-5f);
  // XZY applies x first, then y: the unit x axis is untouched by x, then
  // goes to -z.
  e.BuildMatrixXZY();
  zokxMatrix44::Multiply(ry, expected, rx);
  p = e.RotatePoint(zokxVector3(1.0f, 0.0f, 0.0f));
  zokxMatrix44::TransformPoint(expected, want, zokxVector3(1.0f, 0.0f, 0.0f));
  EXPECT_NEAR(p.x, want.x, 1e-5f);
  EXPECT_NEAR(p.y, want.y, 1e-5f);
  EXPECT_NEAR(p.z, want.z, 1e-5f);
  EXPECT_GT(std::fabs(want.z), 0.9f) << "the two orders differ for this point";

  const kxEulerAngles a(1, 2, 3), b(10, 20, 30);
  const kxEulerAngles sum = a + b, diff = b - a, neg = -a;
  EXPECT_EQ(sum.z, 33);
  EXPECT_EQ(diff.y, 18);
  EXPECT_EQ(neg.x, -1);
}

}  // namespace
