#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kxcmnutil.h"
#include "math/zokxcolor.h"

namespace {

TEST(CmnUtil, AnglesInSixteenBitUnits) {
  struct Case {
    zokxVector3 v;
    uint32_t yaw;
  };
  const Case cases[] = {
      {{1, 0, 0}, 0}, {{0, 1, 0}, 16384}, {{-1, 0, 0}, 32768}, {{0, -1, 0}, 49152}, {{1, 1, 0}, 8192}};
  for (const Case& c : cases) EXPECT_EQ(Yaw16(c.v), c.yaw) << c.v.x << "," << c.v.y;

  zokxVector3 d;
  DirectionFromAngles16(d, 16384, 0, 0);
  EXPECT_NEAR(d.x, 0.0f, 1e-5f);
  EXPECT_NEAR(d.y, 1.0f, 1e-5f);

  // Turning the shorter way, limited per call, result in (-32768, 32768].
  EXPECT_EQ(StepAngle16(0, 1000, 0.5f, 10000), 500);
  EXPECT_EQ(StepAngle16(0, 1000, 1.0f, 100), 100);
  EXPECT_EQ(StepAngle16(30000, -30000, 1.0f, 100000), -30000);  // across the half turn
  EXPECT_EQ(StepAngle16(32000, 32768, 1.0f, 100000), 32768);
  EXPECT_EQ(StepAngle16(0, 1000, 5.0f, 100000), 1000);  // rate clamped to 1
}

TEST(CmnUtil, RotationsAndQuaternions) {
  zokxQuaternion q;
  EXPECT_FALSE(ShortestArc(q, zokxVector3(0, 1, 0), zokxVector3(1, 0, 0)));
  zokxMatrix44 m;
  MatrixFromQuaternion(m, q);
  zokxVector3 r;
  zokxMatrix44::TransformPoint(m, r, zokxVector3(1, 0, 0));
  EXPECT_NEAR(r.y, 1.0f, 1e-5f);
  // Opposite vectors: a half turn about a perpendicular axis.
  EXPECT_TRUE(ShortestArc(q, zokxVector3(-1, 0, 0), zokxVector3(1, 0, 0)));
  MatrixFromQuaternion(m, q);
  zokxMatrix44::TransformPoint(m, r, zokxVector3(1, 0, 0));
  EXPECT_NEAR(r.x, -1.0f, 1e-5f);

  RotationFromZ(m, zokxVector3(0, 0, 1.0005f));
  EXPECT_EQ(m.m[0][2], 0.0f);
  RotationFromZ(m, zokxVector3(1, 0, 0));
  zokxMatrix44::TransformPoint(m, r, zokxVector3(0, 0, 1));
  EXPECT_NEAR(r.x, 1.0f, 1e-5f);

  MatrixFromQuaternion(m, zokxQuaternion(0, 0, 0, 0));
  EXPECT_EQ(m.m[0][0], 1.0f);
  QuaternionFromAxisAngle(q, zokxVector3(0, 0, 2), 3.1415927f);
  EXPECT_NEAR(q.z, 2.0f, 1e-5f);  // the axis is not normalised
  EXPECT_NEAR(q.w, 0.0f, 1e-5f);
}

TEST(CmnUtil, ProjectionsAndIntersections) {
  zokxVector3 out;
  ProjectOnto(out, zokxVector3(0, 0, 0), zokxVector3(1, 0, 0));
  EXPECT_EQ(out.LengthSquared(), 0.0f);
  ProjectOnto(out, zokxVector3(1, 1, 0), zokxVector3(0, 0, 0));
  EXPECT_EQ(out.LengthSquared(), 0.0f);
  RejectFrom(out, zokxVector3(3, 4, 0), zokxVector3(3, 4, 0));
  EXPECT_NEAR(out.Length(), 0.0f, 1e-5f);
  ProjectOnto(out, zokxVector3(3, 4, 0), zokxVector3(2, 0, 0));
  EXPECT_NEAR(out.x, 3.0f, 1e-5f);
  // ClipAlong removes only a component along +n.
  ClipAlong(out, zokxVector3(1, 0, 2), zokxVector3(0, 0, 1));
  EXPECT_NEAR(out.z, 0.0f, 1e-5f);
  ClipAlong(out, zokxVector3(1, 0, -2), zokxVector3(0, 0, 1));
  EXPECT_EQ(out.z, -2.0f);

  EXPECT_NEAR(ClosestPointOnLine(out, zokxVector3(5, 3, 0), zokxVector3(0, 0, 0), zokxVector3(1, 0, 0)), 3.0f, 1e-5f);
  EXPECT_NEAR(out.x, 5.0f, 1e-5f);
  EXPECT_EQ(ClosestPointOnRay(out, zokxVector3(1, 1, 1), zokxVector3(0, 0, 0), zokxVector3(0, 0, 0)), -1.0f);

  const float t = ProjectToSegmentParam(out, zokxVector3(0, 0, 0), zokxVector3(2, 0, 0), zokxVector3(5, 1, 0));
  EXPECT_NEAR(t, 2.5f, 1e-6f);
  EXPECT_NEAR(out.x, 5.0f, 1e-5f);
  EXPECT_EQ(ProjectToSegmentParam(out, zokxVector3(1, 1, 1), zokxVector3(1, 1, 1), zokxVector3(5, 1, 0)), 1.0f);

  EXPECT_NEAR(ProjectOntoPlane(out, zokxVector3(1, 2, 7), zokxVector3(0, 0, 1), zokxVector3(0, 0, 3)), 4.0f, 1e-5f);
  EXPECT_NEAR(out.z, 3.0f, 1e-5f);

  ASSERT_TRUE(
      IntersectLines(out, zokxVector3(0, 0, 0), zokxVector3(1, 0, 0), zokxVector3(2, -1, 0), zokxVector3(0, 1, 0)));
  EXPECT_NEAR(out.x, 2.0f, 1e-5f);
  // Lines in the x = 0 plane: the first pair is singular, (y, z) solves.
  ASSERT_TRUE(
      IntersectLines(out, zokxVector3(0, 0, 0), zokxVector3(0, 1, 0), zokxVector3(0, 3, -2), zokxVector3(0, 0, 1)));
  EXPECT_NEAR(out.y, 3.0f, 1e-5f);
  EXPECT_FALSE(
      IntersectLines(out, zokxVector3(0, 0, 0), zokxVector3(1, 0, 0), zokxVector3(0, 1, 0), zokxVector3(2, 0, 0)));
  EXPECT_TRUE(SameLengthSquared(zokxVector3(3, 4, 0), zokxVector3(0, 0, 5), 0.0f));
}

TEST(CmnUtil, StepsSnapToTarget) {
  zokxVector3 out;
  EXPECT_FALSE(MoveToward(out, zokxVector3(0, 0, 0), zokxVector3(10, 0, 0), 0.5f, 2.0f));
  EXPECT_NEAR(out.x, 2.0f, 1e-5f);
  EXPECT_TRUE(MoveToward(out, zokxVector3(9.9f, 0, 0), zokxVector3(10, 0, 0), 0.5f, 2.0f));
  EXPECT_EQ(out.x, 10.0f);
  float f;
  EXPECT_FALSE(MoveTowardScalar(f, 0.0f, -10.0f, 1.0f, 3.0f));
  EXPECT_EQ(f, -3.0f);
  EXPECT_TRUE(MoveTowardScalar(f, 9.8f, 10.0f, 0.1f, 3.0f));
  EXPECT_EQ(f, 10.0f);
  float x = 2.0f;
  LerpInPlace(x, 4.0f, 0.25f);
  EXPECT_EQ(x, 2.5f);
}

TEST(CmnUtil, TextAndTime) {
  struct TimeCase {
    uint32_t seconds, maxHours;
    const char* text;
  };
  const TimeCase times[] = {{3725, 0, "1:02:05"}, {36000, 9, "9:59:59"}, {36000, 10, "10:00:00"}, {59, 0, "0:00:59"}};
  for (const TimeCase& c : times) EXPECT_STREQ(FormatTime(c.seconds, c.maxHours), c.text);
  uint32_t h, m, s;
  SplitTime(&h, &m, &s, 36000, 9);
  EXPECT_EQ(h * 10000 + m * 100 + s, 95959u);

  char out[32];
  GetBaseName("data/chara/pl00.tex.tgbin", out, sizeof(out));
  EXPECT_STREQ(out, "pl00.tex");
  GetBaseName("pl00.tgbin", out, sizeof(out));
  EXPECT_STREQ(out, "pl00.tgbin");
  GetFileName(out, sizeof(out), "a/b/c.txt");
  EXPECT_STREQ(out, "c.txt");
  EXPECT_EQ(RemoveChar(out, 6, "a-b-c-d-e", '-'), 5u);
  EXPECT_STREQ(out, "abcde");
  EXPECT_EQ(RemoveChar(out, 3, "a-b-c", '-'), 2u);  // capacity - 1 characters
  EXPECT_TRUE(StrIsEmpty(nullptr));
  EXPECT_TRUE(StrIsEmpty(""));
  EXPECT_FALSE(StrIsEmpty("x"));

  zokxColor c;
  ColourFromRGBA32(c, 0xFF800033u);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(c.b, 0.0f);
  EXPECT_NEAR(c.a, 51.0f / 255.0f, 1e-6f);
  EXPECT_EQ(GetDebugSwitch("MAINMENU_ID_ANMCAMERA_DONT_INHERIT"), 0);
  EXPECT_EQ(GetDebugSwitchByHash(0x1234u), 0);
}

}  // namespace
