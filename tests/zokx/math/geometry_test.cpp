#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "threadmatrixstack.h"
#include "math/zokxcolor.h"
#include "math/zokxdebugdraw.h"
#include "math/zokxmathutil.h"
#include "math/zokxmatrix.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kStep = 6.2831855f / 1048576.0f;

void ExpectVecNear(const zokxVector3& v, float x, float y, float z, float tol = 1e-6f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

TEST(Interpolation, ScalarLerps) {
  EXPECT_EQ(zokxLerp(2, 10, 0.25f), 4.0f);
  EXPECT_EQ(zokxLerpWeighted(2, 10, 0.25f), 8.0f);
}

TEST(WrapAngle, WrapsIntoHalfOpenRangeOnGrid) {
  struct Case {
    float in, out, tol;
  } cases[] = {
      {kPi, -kPi, 0.0f},
      {-kPi, -kPi, 0.0f},
      {0.0f, 0.0f, kStep},
      {3 * kPi, -kPi, kStep},
      {1.0f, 1.0f, kStep},
      {-1.0f, -1.0f, kStep},
      {2 * kPi + 0.5f, 0.5f, 2 * kStep},
      {kPi - 0.001f, kPi - 0.001f, kStep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const float r = zokxWrapAngle(c.in);
    EXPECT_NEAR(r, c.out, c.tol);
    EXPECT_GE(r, -kPi);
    EXPECT_LT(r, kPi);
  }
  // Direction angle from +y: +y is 0, -x is a quarter turn.
  EXPECT_NEAR(zokxVector2::Angle({0, 1}), 0.0f, kStep);
  EXPECT_NEAR(zokxVector2::Angle({-1, 0}), kPi / 2, kStep);
  EXPECT_NEAR(zokxVector2::Angle({1, 0}), -kPi / 2, kStep);
}

TEST(Box, CentreAndCorners) {
  const zokxBox box({0, 0, 0}, {1, 2, 3});
  ExpectVecNear(box.Center(), 0.5f, 1, 1.5f, 0);
  struct Case {
    int k;
    zokxVector3 want;
  } cases[] = {
      {0, {0, 0, 0}}, {1, {0, 0, 3}}, {2, {0, 2, 0}}, {4, {1, 0, 0}},
      {5, {1, 0, 3}}, {7, {1, 2, 3}}, {8, {0, 0, 0}}, {-1, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    ExpectVecNear(box.Corner(c.k), c.want.x, c.want.y, c.want.z, 0);
  }
}

TEST(Plane, FromPoints) {
  zokxPlane pl;
  zokxPlane::FromPoints(pl, {0, 0, 2}, {1, 0, 2}, {0, 1, 2});
  ExpectVecNear(pl.normal, 0, 0, 1);
  EXPECT_FLOAT_EQ(pl.distance, -2.0f);
  zokxPlane::FromPoints(pl, {1, 1, 1}, {1, 0, 1}, {1, 1, 0});  // (p1 - p0) x (p2 - p0) = +x
  ExpectVecNear(pl.normal, 1, 0, 0);
  EXPECT_FLOAT_EQ(pl.distance, -1.0f);
  ExpectVecNear(pl.origin, 1, 1, 1, 0);
  // Collinear points fall back to +z.
  zokxPlane::FromPoints(pl, {1, 2, 7}, {2, 3, 8}, {3, 4, 9});
  ExpectVecNear(pl.normal, 0, 0, 1, 0);
  EXPECT_EQ(pl.distance, -7.0f);
}

TEST(FromTwoFrames, CarriesOneFrameOntoAnother) {
  zokxMatrix44 m;
  zokxMatrix44::FromTwoFrames(m, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0});
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(m.m[i][j], i == j ? 1.0f : 0.0f, 1e-6f);
  zokxMatrix44::FromTwoFrames(m, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0});
  zokxMatrix44 ry;
  zokxMatrix44::RotationY(ry, kPi / 2);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(m.m[i][j], ry.m[i][j], 1e-6f);
  // A general pair of frames.
  const zokxVector3 p(0.6f, 0.8f, 0), r(0, 0, 1), q(0, 0.6f, -0.8f), s(1, 0, 0);
  zokxMatrix44::FromTwoFrames(m, p, q, r, s);
  zokxVector3 v;
  ExpectVecNear(zokxMatrix44::TransformVector(m, v, p), q.x, q.y, q.z);
  ExpectVecNear(zokxMatrix44::TransformVector(m, v, r), s.x, s.y, s.z);
}

TEST(BasisFromDirection, FirstRowIsNegatedDirection) {
  struct Case {
    zokxVector3 dir;
  } cases[] = {{{0, 3, 0}}, {{1, -2, 0.5f}}, {{0, 0, -4}}};
  for (const auto& c : cases) {
    zokxMatrix44 m;
    zokxMatrix44::BasisFromDirection(m, c.dir);
    zokxVector3 f = c.dir;
    f.Normalize();
    ExpectVecNear(zokxVector3(m.m[0][0], m.m[0][1], m.m[0][2]), -f.x, -f.y, -f.z);
    zokxMatrix33 r;
    m.GetRotation(r);
    zokxMatrix33 rt = r;
    rt.Transpose();
    zokxMatrix33 p;
    zokxMatrix33::Concat(rt, p, r);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(p.m[i][j], i == j ? 1.0f : 0.0f, 1e-6f);
    EXPECT_NEAR(m.m[3][3], 1.0f, 0);
  }
  zokxMatrix44 z(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2);
  zokxMatrix44::BasisFromDirection(z, {0, 0, 0});
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(z, zokxMatrix44()));
}

TEST(TreeNode, AppendChildInsertsAfterFirstChild) {
  zokxTreeNode root, a, b, c;
  zokxTreeNode::AppendChild(root, a);
  EXPECT_EQ(root.child, &a);
  EXPECT_EQ(a.parent, &root);
  EXPECT_EQ(a.next, &a);
  zokxTreeNode::AppendChild(root, b);
  EXPECT_EQ(a.next, &b);
  EXPECT_EQ(b.next, &a);
  EXPECT_EQ(a.prev, &b);
  EXPECT_EQ(b.prev, &a);
  EXPECT_EQ(b.parent, &root);
  zokxTreeNode::AppendChild(root, c);  // a -> c -> b -> a
  EXPECT_EQ(a.next, &c);
  EXPECT_EQ(c.next, &b);
  EXPECT_EQ(b.next, &a);
  EXPECT_EQ(a.prev, &b);
  EXPECT_EQ(b.prev, &c);
  EXPECT_EQ(c.prev, &a);
}

struct Recorded {
  std::vector<float> vertices;
  std::vector<std::vector<float>> matrices;
  int calls = 0;
};

void Record(void* ctx, const float* v, int count, int mode, const float* matrix) {
  auto* r = static_cast<Recorded*>(ctx);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(count, 2);
  r->vertices.insert(r->vertices.end(), v, v + 8 * count);
  r->matrices.emplace_back(matrix, matrix + 16);
  ++r->calls;
}

TEST(DebugDraw, LinesUseIdentityAndLeaveTheMatrixStackAsItWas) {
  testsupport::ThreadMatrixStackGuard guard;
  alignas(16) float buffer[4 * 16];
  zorxSetMatrixStack(buffer, 4);
  zorxTranslateMatrix(5, 6, 7);
  Recorded rec;
  zokxSetDebugLineSink(&Record, &rec);

  zokxMatrix44 m;
  zokxMatrix44::RotationZ(m, kPi / 2);
  zokxDebugDrawAxes(m, {10, 0, 0}, 2);
  zokxDebugDrawLine({1, 2, 3}, {4, 5, 6}, zokxColor(1, 0.5f, 0, 1), zokxColor(0, 0, 1, 0.5f));
  zokxDebugDrawLineIndexed({0, 0, 0}, {1, 1, 1}, 16, 9);
  zokxSetDebugLineSink(nullptr, nullptr);

  ASSERT_EQ(rec.calls, 5);
  for (const auto& mat : rec.matrices)
    for (int i = 0; i < 16; ++i) EXPECT_EQ(mat[i], (i % 5 == 0) ? 1.0f : 0.0f);
  auto vertex = [&](int line, int end) { return &rec.vertices[(line * 2 + end) * 8]; };
  // X axis: origin + m·(2, 0, 0) = (10, 2, 0), red.
  EXPECT_NEAR(vertex(0, 1)[0], 10.0f, 1e-5f);
  EXPECT_NEAR(vertex(0, 1)[1], 2.0f, 1e-5f);
  EXPECT_EQ(vertex(0, 1)[4], 1.0f);
  // Y axis turns to -x; green. Z axis stays; blue.
  EXPECT_NEAR(vertex(1, 1)[0], 8.0f, 1e-5f);
  EXPECT_EQ(vertex(1, 0)[5], 1.0f);
  EXPECT_NEAR(vertex(2, 1)[2], 2.0f, 1e-6f);
  EXPECT_EQ(vertex(2, 1)[6], 1.0f);
  EXPECT_EQ(vertex(3, 1)[7], 0.5f);
  EXPECT_EQ(vertex(4, 0)[5], 0.65f);  // palette 16, orange
  EXPECT_EQ(vertex(4, 1)[6], 0.5f);   // palette 9, half blue
  EXPECT_EQ(vertex(3, 0)[3], 0.0f);

  zorxMatrixStack& s = zorxGetThreadMatrixStack();
  EXPECT_EQ(s.depth, 0u);
  float top[16];
  zorxGetMatrix(top);
  EXPECT_EQ(top[12], 5.0f);
  EXPECT_EQ(top[14], 7.0f);
  zorxSetMatrixStack(nullptr, 0);  // the buffer dies with this test
}

TEST(DebugDraw, PaletteFollowsIndexBits) {
  for (int i = 0; i < 8; ++i) {
    const zokxColor& c = zokxDebugPaletteColor(i);
    EXPECT_EQ(c.b, (i & 1) ? 1.0f : 0.0f);
    EXPECT_EQ(c.r, (i & 2) ? 1.0f : 0.0f);
    EXPECT_EQ(c.g, (i & 4) ? 1.0f : 0.0f);
    if (i == 0) continue;
    const zokxColor& h = zokxDebugPaletteColor(i + 8);
    if (i == 7) continue;  // entry 15 is half grey, entry 8 dark grey
    EXPECT_EQ(h.b * 2, c.b);
    EXPECT_EQ(h.r * 2, c.r);
    EXPECT_EQ(h.g * 2, c.g);
  }
  EXPECT_EQ(zokxDebugPaletteColor(8).r, 0.25f);
  EXPECT_EQ(zokxDebugPaletteColor(15).g, 0.5f);
  EXPECT_EQ(zokxDebugPaletteColor(17).g, 0.325f);
  EXPECT_EQ(zokxDebugPaletteColor(40).a, 1.0f);  // out of range: entry 0
}

}  // namespace
