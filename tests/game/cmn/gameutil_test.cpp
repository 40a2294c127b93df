#include <gtest/gtest.h>

#include "cmn/kxgameutil.h"
#include "std/zokxstring.h"
#include "zokxhash.h"

namespace {

TEST(GameUtilStick, MagnitudeAndAngle) {
  struct Case {
    const char* name;
    int16_t values[4];
    int32_t stick;
    float deadZone;
    float magnitude;
    int32_t angle;
  };
  const Case cases[] = {
      {"FirstFull", {32767, 0, 0, 0}, 0, 0.0f, 1.0f, 16384},
      {"SecondNegates", {0, 32767, 0, 0}, 0, 0.0f, 1.0f, -16384},
      {"FourthFull", {0, 0, 0, 32767}, 0, 0.0f, 1.0f, 0},
      {"ThirdNegates", {0, 0, 32767, 0}, 0, 0.0f, 1.0f, 32768},
      {"DiagonalCapped", {32767, 0, 0, 32767}, 0, 0.0f, 1.0f, 8192},
      {"BelowDeadZone", {3276, 0, 0, 0}, 0, 0.2f, 0.0f, 16384},
      {"AboveDeadZoneRescaled", {16384, 0, 0, 0}, 0, 0.2f, (16384.0f / 32767.0f - 0.2f) / 0.8f, 16384},
      {"OtherStick", {32767, 0, 0, 0}, 1, 0.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    float m = -1;
    int32_t a = -1;
    ReadStick(&m, &a, c.values, c.stick, c.deadZone);
    EXPECT_NEAR(m, c.magnitude, 1e-5f) << c.name;
    EXPECT_EQ(a, c.angle) << c.name;
  }
}

TEST(GameUtil, UpperCaseHash) {
  zokxString text("btn_a");
  uint32_t hash = 0;
  EXPECT_TRUE(UpperCaseNameHash(&text, &hash));
  EXPECT_EQ(text, zokxString("BTN_A"));
  EXPECT_EQ(hash, NameCrc32String("BTN_A"));
  zokxString empty;
  EXPECT_FALSE(UpperCaseNameHash(&empty, &hash));
}

TEST(GameUtil, BoxAndPlane) {
  const zokxVector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  EXPECT_TRUE(PointInOrientedBox({1, 2, 3}, {0, 0, 0}, axes, {1, 2, 3}));  // on the faces
  EXPECT_FALSE(PointInOrientedBox({1.01f, 0, 0}, {0, 0, 0}, axes, {1, 2, 3}));
  EXPECT_FALSE(PointInOrientedBox({-5, 0, 0}, {-2, 0, 0}, axes, {1, 2, 3}));
  zokxVector3 n;
  float d = 0;
  PlaneFromPoints({0, 0, 2}, {1, 0, 2}, {0, 1, 2}, &n, &d);
  EXPECT_FLOAT_EQ(n.z, 1.0f);
  EXPECT_FLOAT_EQ(d, 2.0f);
}

bool g_duelEven = false;
bool DuelEven() { return g_duelEven; }

TEST(GameUtil, MovingSpheres) {
  // Two unit spheres 4 apart closing at 1 each: touch at t = 1 (gap 2).
  const kxMovingSphere a{{0, 0, 0}, {1, 0, 0}, 1};
  const kxMovingSphere b{{4, 0, 0}, {-1, 0, 0}, 1};
  float t = -1;
  ASSERT_TRUE(MovingSphereContact(a, b, &t));
  EXPECT_FLOAT_EQ(t, 1.0f);
  const kxMovingSphere far{{10, 0, 0}, {-1, 0, 0}, 1};
  EXPECT_FALSE(MovingSphereContact(a, far, &t));  // earlier root beyond the step
  const kxMovingSphere left{{0, 0, 0}, {-1, 0, 0}, 1};
  const kxMovingSphere right{{4, 0, 0}, {1, 0, 0}, 1};
  EXPECT_FALSE(MovingSphereContact(left, right, &t));  // parting: both roots negative
  // The duel-time query halves the time only at 60 frames per second, which
  // needs a system object; without one the default rate of 60 is assumed.
  SetSphereContactTimeQuery(&DuelEven);
  g_duelEven = true;
  ASSERT_TRUE(MovingSphereContact(a, b, &t));
  EXPECT_FLOAT_EQ(t, 0.5f);
  SetSphereContactTimeQuery(nullptr);
}

TEST(GameUtil, MovingSphereAgainstPlane) {
  const zokxVector3 up(0, 0, 1);
  float t = -1;
  zokxVector3 p;
  ASSERT_TRUE(MovingSphereVsPlane({{0, 0, 5}, {0, 0, -8}, 1}, up, 0, &t, &p));
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  ASSERT_TRUE(MovingSphereVsPlane({{3, 0, 0.5f}, {0, 0, 1}, 1}, up, 0, &t, &p));  // already touching
  EXPECT_EQ(t, 0.0f);
  EXPECT_FLOAT_EQ(p.x, 3.0f);
  EXPECT_FALSE(MovingSphereVsPlane({{0, 0, 5}, {0, 0, 1}, 1}, up, 0, &t, &p));  // away
  EXPECT_FALSE(MovingSphereVsPlane({{0, 0, 5}, {1, 0, 0}, 1}, up, 0, &t, &p));  // parallel
}

TEST(GameUtil, KeyedListFind) {
  int v1 = 1, v2 = 2, v3 = 3;
  kxKeyedListNode head{}, n1{}, n2{}, n3{};
  head.next = &n1; n1.next = &n2; n2.next = &n3; n3.next = &head;
  n1.key = 7; n1.value = &v1;
  n2.key = 9; n2.value = &v2;
  n3.key = 9; n3.value = &v3;
  EXPECT_EQ(KeyedListFind(&head, 9), &v2);  // the first match
  EXPECT_EQ(KeyedListFind(&head, 8), nullptr);
  EXPECT_EQ(KeyedListFind(nullptr, 7), nullptr);
  const kxInitPair pair;
  EXPECT_EQ(pair.first, 1);
  EXPECT_EQ(pair.second, -1);
}

}  // namespace
