#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "threadmatrixstack.h"
#include "math/zokxcolor.h"
#include "math/zokxvector.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

void ExpectVec(const zokxVector3& v, float x, float y, float z, float tol = 0.0f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

TEST(Vector3, NormalizeReturnsLengthAndFallsBackToUnitXAtOrBelowThreshold) {
  ASSERT_EQ(std::sqrt(1e-6f * 1e-6f), 1e-6f);  // the length below is exactly the threshold
  struct Case {
    zokxVector3 in;
    zokxVector3 out;
    float len;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 0.0f},      {{1e-6f, 0, 0}, {1, 0, 0}, 0.0f},  // not strictly above 1e-6
      {{0, -1e-6f, 0}, {1, 0, 0}, 0.0f}, {{0, 0, 2e-6f}, {0, 0, 1}, 2e-6f}, {{3, 0, 4}, {0.6f, 0, 0.8f}, 5.0f},
  };
  for (const auto& c : cases) {
    zokxVector3 v = c.in, copy;
    EXPECT_FLOAT_EQ(v.Normalize(), c.len);
    ExpectVec(v, c.out.x, c.out.y, c.out.z, 1e-6f);
    zokxVector3::Normalized(c.in, copy);
    ExpectVec(copy, c.out.x, c.out.y, c.out.z, 1e-6f);
  }
  // NormalizedOrZero keeps a zero vector unchanged instead.
  zokxVector3 z;
  zokxVector3::NormalizedOrZero(z, zokxVector3(0, 0, 0));
  ExpectVec(z, 0, 0, 0);
  zokxVector3::NormalizedOrZero(z, zokxVector3(0, 3, 4));
  ExpectVec(z, 0, 0.6f, 0.8f, 1e-6f);
}

TEST(Vector3, ThresholdComparisons) {
  // Near-equality is strict at 0.001; near-zero includes 1e-6 itself.
  EXPECT_FALSE(zokxVector3::NearlyEquals({0, 0, 0}, {0.001f, 0, 0}));
  EXPECT_TRUE(zokxVector3::NotNearlyEquals({0, 0, 0}, {0, 0, -0.001f}));
  EXPECT_TRUE(zokxVector3::NearlyEquals({0, 0, 0}, {0.0009f, -0.0009f, 0.0009f}));
  const zokxVector3 exact(0.0006f, 0.0008f, 0);
  ASSERT_EQ(exact.LengthSquared(), 1e-6f);
  EXPECT_TRUE(exact.IsNearlyZero());
  EXPECT_FALSE(zokxVector3(0.0011f, 0, 0).IsNearlyZero());
}

TEST(Vector3, IndexedAccessOutOfRange) {
  zokxVector3 v(1, 2, 3);
  EXPECT_EQ(v.Get(0), 1.0f);
  EXPECT_EQ(v.Get(2), 3.0f);
  EXPECT_EQ(Bits(v.Get(3)), 0x7FC00000u);
  EXPECT_EQ(Bits(v.Get(static_cast<unsigned>(-1))), 0x7FC00000u);
  EXPECT_EQ(&v.At(3), &v.x);
  EXPECT_EQ(&v.At(static_cast<unsigned>(-1)), &v.x);
  v.SetAt(7, 9.0f);
  ExpectVec(v, 9, 2, 3);
  v.SetAt(1, 5.0f);
  ExpectVec(v, 9, 5, 3);
}

TEST(Vector3, DivisionByZeroGivesInfinities) {
  zokxVector3 v(1, 2, 3);
  v.DivideInPlace(0.0f);
  EXPECT_TRUE(std::isinf(v.x) && std::isinf(v.y) && std::isinf(v.z));
  EXPECT_FALSE(v.IsFinite());
  zokxVector3 r;
  zokxVector3::Reciprocal(zokxVector3(0, 2, -4), r);
  EXPECT_TRUE(std::isinf(r.x));
  EXPECT_EQ(r.y, 0.5f);
  EXPECT_EQ(r.z, -0.25f);
}

TEST(Vector3, MinMaxPreferSecondOperandOnTiesAndNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  zokxVector3 lo, hi;
  zokxVector3::Min({1, nan, 5}, lo, {2, 7, 5});
  zokxVector3::Max({1, nan, 5}, hi, {2, 7, 5});
  ExpectVec(lo, 1, 7, 5);
  ExpectVec(hi, 2, 7, 5);
  zokxVector3::Min({1, 3, 0}, lo, {1, nan, -0.0f});
  EXPECT_TRUE(std::isnan(lo.y));
  EXPECT_TRUE(std::signbit(lo.z));  // 0 and -0 compare equal: b's zero
  EXPECT_EQ(zokxVector3(1, 9, 4).MaxComponent(), 9.0f);
  EXPECT_EQ(zokxVector3(nan, 2, 1).MaxComponent(), 2.0f);
  EXPECT_TRUE(zokxVector3(1, 2, 3).IsFinite());
  EXPECT_FALSE(zokxVector3(1, nan, 3).IsFinite());
}

TEST(Vector3, ArgumentOrderAndAliasing) {
  zokxVector3 a(1, 2, 3);
  const zokxVector3 b(10, 20, 30);
  zokxVector3::Sub(a, a, b);  // a - b written into a
  ExpectVec(a, -9, -18, -27);
  zokxVector3 c(1, 0, 0);
  zokxVector3::Cross(c, c, zokxVector3(0, 1, 0));
  ExpectVec(c, 0, 0, 1);
  zokxVector3 l;
  zokxVector3::Lerp(zokxVector3(0, 0, 0), l, zokxVector3(10, 20, 40), 0.25f);
  ExpectVec(l, 2.5f, 5, 10);
  ExpectVec(zokxVector3(zokxVector3(0, 0, 0), zokxVector3(10, 20, 40), 0.25f), 2.5f, 5, 10);
  zokxVector3::LerpWeighted(l, zokxVector3(0, 0, 0), zokxVector3(10, 20, 40), 0.25f);
  ExpectVec(l, 7.5f, 15, 30);
  zokxVector4 l4;
  zokxVector4::Lerp(l4, zokxVector4(0, 0, 0, 0), zokxVector4(4, 8, 12, 16), 0.25f);
  EXPECT_EQ(l4.w, 4.0f);
  zokxVector4::LerpWeighted(l4, zokxVector4(0, 0, 0, 0), zokxVector4(4, 8, 12, 16), 0.25f);
  EXPECT_EQ(l4.w, 12.0f);
  zokxVector3 f;
  zokxVector3::FromVector2(f, zokxVector2(1, 2), 3);
  ExpectVec(f, 1, 2, 3);
}

TEST(Vector3, OrthonormalizeBuildsOrthonormalBasisAndRepairsDegenerateVectors) {
  zokxVector3 a(2, 0, 0), b(1, 3, 0), c(1, 1, 5);
  zokxVector3::Orthonormalize(a, b, c);
  ExpectVec(a, 1, 0, 0, 1e-6f);
  ExpectVec(b, 0, 1, 0, 1e-6f);
  ExpectVec(c, 0, 0, 1, 1e-6f);
  zokxVector3 d(0, 0, 0), e(0, 0, 0), f(0, 0, 0);
  zokxVector3::Orthonormalize(d, e, f);
  ExpectVec(d, 1, 0, 0);
  ExpectVec(e, 1, 0, 0);  // b minus its projection is zero, so it falls back too
}

TEST(Vector3, TransformByCurrentRenderMatrixUsesRowVectors) {
  testsupport::ThreadMatrixStackGuard guard;
  alignas(16) float buffer[2 * 16];
  zorxSetMatrixStack(buffer, 2);
  // Quarter turn about z in the row-vector layout, then translation (10, 20, 30).
  const float m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  zorxLoadMatrix(m);
  zokxVector3 out;
  zokxVector3::TransformPointByCurrentMatrix(out, zokxVector3(1, 0, 2));
  ExpectVec(out, 10, 21, 32);
  zokxVector3::TransformDirectionByCurrentMatrix(out, zokxVector3(1, 0, 2));
  ExpectVec(out, 0, 1, 2);
  zorxSetMatrixStack(nullptr, 0);  // the buffer dies with this test
}

TEST(Vector4, Normalize3KeepsWAndUsesFourLaneEpsilon) {
  struct Case {
    zokxVector4 in, out;
  } cases[] = {
      {{0, 0, 0, 5}, {1, 0, 0, 5}},
      {{0, 3, 4, 7}, {0, 0.6f, 0.8f, 7}},
      {{0, 0.9e-4f, 0, 2}, {1, 0, 0, 2}},
      {{0, 0, 2e-4f, -1}, {0, 0, 1, -1}},
  };
  for (const auto& c : cases) {
    zokxVector4 v = c.in;
    v.Normalize3();
    EXPECT_NEAR(v.x, c.out.x, 1e-6f);
    EXPECT_NEAR(v.y, c.out.y, 1e-6f);
    EXPECT_NEAR(v.z, c.out.z, 1e-6f);
    EXPECT_EQ(v.w, c.out.w);
  }
  zokxVector4 d(1, 2, 3, 4);
  d.Copy(nullptr);
  EXPECT_EQ(d.w, 4.0f);
  zokxVector4 x;
  zokxVector4::Cross3(zokxVector4(1, 0, 0, 9), x, zokxVector4(0, 1, 0, 9));
  EXPECT_EQ(x.z, 1.0f);
  EXPECT_EQ(x.w, 0.0f);
  EXPECT_EQ(zokxVector4::Dot3({1, 2, 3, 4}, {1, 1, 1, 100}), 6.0f);
  EXPECT_EQ(zokxVector4::Dot4({1, 2, 3, 4}, {1, 1, 1, 100}), 406.0f);
}

TEST(Vector, SharedConstants) {
  ExpectVec(zokxVector3::UnitX(), 1, 0, 0);
  ExpectVec(zokxVector3::UnitY(), 0, 1, 0);
  ExpectVec(zokxVector3::UnitZ(), 0, 0, 1);
  ExpectVec(zokxVector3::OneVector(), 1, 1, 1);
  ExpectVec(zokxVector3::ZeroVector(), 0, 0, 0);
  EXPECT_EQ(zokxVector2::OneVector().y, 1.0f);
  EXPECT_EQ(&zokxVector3::UnitZ(), &zokxVector3::UnitZ());
  EXPECT_EQ(zokxVecEpsilon.lane[2], Bits(1e-4f));
  EXPECT_EQ(zokxVecOne.lane[3], Bits(1.0f));
  EXPECT_EQ(zokxVecMaskXyz.lane[3], 0u);
  EXPECT_EQ(zokxVecSignXyz.lane[3], 0u);
  EXPECT_EQ(zokxVecSignXyzw.lane[3], 0x80000000u);
}

TEST(Color, ClampsEveryWrite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  zokxColor c(2, -3, 0.5f, 1);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, -1.0f);
  EXPECT_EQ(c.b, 0.5f);
  c.SetAlpha(7).SetBlue(-0.25f);
  EXPECT_EQ(c.a, 1.0f);
  EXPECT_EQ(c.b, -0.25f);
  EXPECT_TRUE(std::isnan(zokxColor::Clamp(nan)));

  zokxColor s(0.5f, 0.25f, 0, 1);
  s.Scale(4);
  EXPECT_EQ(s.r, 1.0f);
  EXPECT_EQ(s.g, 1.0f);
  EXPECT_EQ(s.b, 0.0f);
  EXPECT_EQ(s.a, 1.0f);
  zokxColor scaled(zokxColor(0.5f, -0.5f, 0.1f, 0.2f), 3.0f);
  EXPECT_EQ(scaled.r, 1.0f);
  EXPECT_EQ(scaled.g, -1.0f);

  // Output first: Sub(out, a, b) = a - b.
  zokxColor out;
  zokxColor::Sub(out, zokxColor(0.5f, 0, 0, 0), zokxColor(0.25f, 1, 0, 0));
  EXPECT_EQ(out.r, 0.25f);
  EXPECT_EQ(out.g, -1.0f);
  zokxColor::Add(out, zokxColor(0.75f, 0, 0, 0), zokxColor(0.75f, 0, 0, 0));
  EXPECT_EQ(out.r, 1.0f);
  out.AddInPlace(zokxColor(-1, -1, 0, 0));
  EXPECT_EQ(out.r, 0.0f);
}

TEST(Color, PackingTruncatesAndKeepsLowByte) {
  struct Case {
    zokxColor c;
    uint32_t packed;
    int alpha8;
  } cases[] = {
      {{1, 0.5f, 0, 1}, 0xFF7F00FFu, 255},  // 127.5 truncates to 127
      {{-1, 0, 0, 0}, 0x01000000u, 0},      // low 8 bits of -255
      {{0.999f, 0.004f, -0.5f, 0.25f}, 0xFE01813Fu, 63},
      {{0, 0, 0, -0.5f}, 0x00000081u, -127},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.c.ToRGBA8(), c.packed);
    EXPECT_EQ(c.c.GetAlpha8(), c.alpha8);
  }
  zokxColor u(0x80FF0040u);
  EXPECT_FLOAT_EQ(u.r, 128.0f / 255.0f);
  EXPECT_EQ(u.g, 1.0f);
  EXPECT_EQ(u.b, 0.0f);
  EXPECT_FLOAT_EQ(u.a, 64.0f / 255.0f);
  zokxColor f;
  zokxColor::FromRgba8(f, 0x80FF0040u);
  EXPECT_EQ(std::memcmp(&f, &u, sizeof f), 0);
  const zokxColor raw = zokxColor::FromPackedUnclamped(0x80FF0040u);
  EXPECT_EQ(std::memcmp(&raw, &u, sizeof raw), 0);
}

}  // namespace
