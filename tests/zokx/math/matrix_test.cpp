#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "math/zokxmatrix.h"
#include "math/zokxquaternion.h"

namespace {

constexpr float kDeg = 3.1415927f / 180.0f;

void ExpectMatNear(const zokxMatrix44& a, const zokxMatrix44& b, float tol) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << "element " << i << "," << j;
}

void ExpectVecNear(const zokxVector3& v, float x, float y, float z, float tol = 1e-6f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

zokxMatrix44 Rx(float a) {
  zokxMatrix44 m;
  return zokxMatrix44::RotationX(m, a);
}
zokxMatrix44 Ry(float a) {
  zokxMatrix44 m;
  return zokxMatrix44::RotationY(m, a);
}
zokxMatrix44 Rz(float a) {
  zokxMatrix44 m;
  return zokxMatrix44::RotationZ(m, a);
}
zokxMatrix44 Mul(const zokxMatrix44& a, const zokxMatrix44& b) {
  zokxMatrix44 m;
  return zokxMatrix44::Multiply(a, m, b);
}
zokxMatrix44 Translation(float x, float y, float z) {
  zokxMatrix44 m;
  return zokxMatrix44::Translation(m, zokxVector3(x, y, z));
}

// A general affine matrix with rotation, scale and translation.
zokxMatrix44 Sample() {
  zokxMatrix44 m = Mul(Translation(1, -2, 3), Mul(Rz(0.3f), Mul(Ry(-0.7f), Rx(1.1f))));
  zokxMatrix44::ScaleLocal(m, zokxVector3(2, 0.5f, 1.5f), m);
  return m;
}

TEST(Matrix44, StorageIsRowMajorWithTranslationInTheFourthColumn) {
  const zokxMatrix44 t = Translation(4, 5, 6);
  const float* f = &t.m[0][0];
  EXPECT_EQ(f[3], 4.0f);
  EXPECT_EQ(f[7], 5.0f);
  EXPECT_EQ(f[11], 6.0f);
  float plain[16];
  zokxMatrix44::Transposed(t, plain);
  EXPECT_EQ(plain[12], 4.0f);
  EXPECT_EQ(plain[14], 6.0f);
  zokxMatrix44 back;
  zokxMatrix44::Transposed(plain, back);
  ExpectMatNear(back, t, 0.0f);
  // Positive rotation about X turns +Y toward +Z.
  zokxVector3 v;
  ExpectVecNear(zokxMatrix44::TransformPoint(Rx(90 * kDeg), v, {0, 1, 0}), 0, 0, 1);
  ExpectVecNear(zokxMatrix44::TransformPoint(Ry(90 * kDeg), v, {0, 0, 1}), 1, 0, 0);
  ExpectVecNear(zokxMatrix44::TransformPoint(Rz(90 * kDeg), v, {1, 0, 0}), 0, 1, 0);
}

TEST(Matrix44, MultiplyAndConcatOrder) {
  const zokxMatrix44 t = Translation(1, 0, 0), r = Rz(90 * kDeg);
  zokxMatrix44 m;
  zokxVector3 p;
  zokxMatrix44::Multiply(t, m, r);  // rotate, then translate
  ExpectVecNear(zokxMatrix44::TransformPoint(m, p, {1, 0, 0}), 1, 1, 0);
  zokxMatrix44::Concat(t, m, r);  // translate, then rotate
  ExpectVecNear(zokxMatrix44::TransformPoint(m, p, {1, 0, 0}), 0, 2, 0);

  // Products against a reference sum, with the output aliasing either input.
  const zokxMatrix44 a = Sample(), b = Mul(Translation(-3, 2, 1), Rx(0.4f));
  zokxMatrix44 ref;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += double(a.m[i][k]) * b.m[k][j];
      ref.m[i][j] = float(s);
    }
  zokxMatrix44 x = a;
  zokxMatrix44::Multiply(x, x, b);
  ExpectMatNear(x, ref, 1e-5f);
  zokxMatrix44 y = a;
  zokxMatrix44::Concat(b, y, y);  // y·b with y aliased
  ExpectMatNear(y, ref, 1e-5f);
}

TEST(Matrix44, EulerOrdersMatchProductsOfSingleAxisRotations) {
  const float ax = 0.37f, ay = -1.2f, az = 2.05f;
  zokxMatrix44 m;
  struct Case {
    const char* name;
    zokxMatrix44 got;
    zokxMatrix44 want;
  } cases[] = {
      {"XYZ", zokxMatrix44::RotationXYZ(m, ax, ay, az), Mul(Rz(az), Mul(Ry(ay), Rx(ax)))},
      {"XZY", zokxMatrix44::RotationXZY(m, ax, az, ay), Mul(Ry(ay), Mul(Rz(az), Rx(ax)))},
      {"YXZ", zokxMatrix44::RotationYXZ(m, ay, ax, az), Mul(Rz(az), Mul(Rx(ax), Ry(ay)))},
      {"YZX", zokxMatrix44::RotationYZX(m, ay, az, ax), Mul(Rx(ax), Mul(Rz(az), Ry(ay)))},
      {"ZXY", zokxMatrix44::RotationZXY(m, az, ax, ay), Mul(Ry(ay), Mul(Rx(ax), Rz(az)))},
      {"ZYX", zokxMatrix44::RotationZYX(m, az, ay, ax), Mul(Rx(ax), Mul(Ry(ay), Rz(az)))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectMatNear(c.got, c.want, 1e-6f);
  }
  // The function replaces the whole matrix, translation included.
  zokxMatrix44 t = Translation(5, 5, 5);
  zokxMatrix44::RotationZYX(t, 90 * kDeg, 0, 0);
  ExpectMatNear(t, Rz(90 * kDeg), 0.0f);

  zokxVector3 p;
  zokxMatrix44::RotationXYZ(m, 90 * kDeg, 90 * kDeg, 0);
  ExpectMatNear(m, Mul(Ry(90 * kDeg), Rx(90 * kDeg)), 1e-6f);
  ExpectVecNear(zokxMatrix44::TransformPoint(m, p, {0, 1, 0}), 1, 0, 0);
}

TEST(Matrix44, InvertReportsSignedDeterminantAboveThreshold) {
  struct Case {
    const char* name;
    zokxMatrix44 m;
    bool ok;
  } cases[] = {
      {"mirror", zokxMatrix44(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), false},
      {"rotation and translation", Mul(Translation(3, -4, 5), Mul(Rz(0.5f), Rx(-1.0f))), true},
      {"scaled affine", Sample(), true},
      {"det 1e-6", zokxMatrix44(0.01f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 1), false},
      {"det 8e-6", zokxMatrix44(0.02f, 0, 0, 0, 0, 0.02f, 0, 0, 0, 0, 0.02f, 0, 0, 0, 0, 1), false},
      {"det 2.7e-5", zokxMatrix44(0.03f, 0, 0, 0, 0, 0.03f, 0, 0, 0, 0, 0.03f, 0, 0, 0, 0, 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zokxMatrix44 inv = c.m;
    EXPECT_EQ(inv.InvertInPlace(), c.ok);
    // Inverted correctly whatever the flag says.
    ExpectMatNear(Mul(inv, c.m), zokxMatrix44(), 1e-5f);
  }
  zokxMatrix44 mirror(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  mirror.InvertInPlace();
  ExpectMatNear(mirror, zokxMatrix44(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 0.0f);

  zokxMatrix44 zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(zero.InvertInPlace());
  EXPECT_FALSE(std::isfinite(zero.m[0][0]));

  const zokxMatrix44 rt = Mul(Translation(3, -4, 5), Rz(0.5f));
  zokxMatrix44 out;
  zokxMatrix44::Invert(rt, out);
  ExpectMatNear(Mul(rt, out), zokxMatrix44(), 1e-6f);
}

TEST(Matrix33, InvertPivotToleranceAndFailureLeavesMatrixUnchanged) {
  struct Case {
    const char* name;
    zokxMatrix33 m;
    bool ok;
  } cases[] = {
      {"pivot exactly at tolerance", zokxMatrix33(0.001f, 0, 0, 0, 1, 0, 0, 0, 1), true},
      {"pivot below tolerance", zokxMatrix33(0.0009f, 0, 0, 0, 1, 0, 0, 0, 1), false},
      {"needs row swap", zokxMatrix33(0, 2, 0, 1, 0, 0, 0, 0, 4), true},
      {"zero column", zokxMatrix33(1, 0, 2, 3, 0, 4, 5, 0, 6), false},
      {"small pivot after elimination", zokxMatrix33(1, 1, 0, 1, 1.0005f, 0, 0, 0, 1), false},
      {"general", zokxMatrix33(2, -1, 0.5f, 0.3f, 1, 4, -2, 0.1f, 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zokxMatrix33 inv = c.m;
    ASSERT_EQ(inv.Invert(), c.ok);
    if (!c.ok) {
      EXPECT_EQ(std::memcmp(&inv, &c.m, sizeof inv), 0);
      continue;
    }
    zokxMatrix33 prod;
    zokxMatrix33::Concat(inv, prod, c.m);  // c.m · inv
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(prod.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
  }
  // InverseTranspose transposes even when the inversion fails.
  zokxMatrix33 z(1, 0, 2, 3, 0, 4, 5, 0, 6);
  EXPECT_FALSE(z.InverseTranspose());
  zokxMatrix33 zt(1, 3, 5, 0, 0, 0, 2, 4, 6);
  EXPECT_EQ(std::memcmp(&z, &zt, sizeof z), 0);
}

TEST(Matrix44, TranslateScaleAndAxisHelpers) {
  const zokxMatrix44 base = Mul(Translation(1, 2, 3), Rz(90 * kDeg));
  zokxMatrix44 m;
  zokxVector3 p;
  zokxMatrix44::Translate(m, base, {1, 0, 0});  // world space
  ExpectVecNear(m.GetTranslation(), 2, 2, 3);
  zokxMatrix44::TranslateLocal(m, {1, 0, 0}, base);  // along base's own x axis (world +y)
  ExpectVecNear(m.GetTranslation(), 1, 3, 3);

  zokxMatrix44::Scale(m, base, {2, 3, 4});  // the translation scales too
  ExpectVecNear(m.GetTranslation(), 2, 6, 12);
  zokxMatrix44::ScaleLocal(m, {2, 3, 4}, base);
  ExpectVecNear(m.GetTranslation(), 1, 2, 3);
  ExpectVecNear(m.GetScale(), 2, 3, 4);
  ExpectVecNear(zokxMatrix44::TransformVector(m, p, {1, 0, 0}), 0, 2, 0);
  zokxMatrix44 s = base;
  zokxMatrix44::ScaleInPlace(s, {2, 3, 4});
  ExpectVecNear(s.GetTranslation(), 1, 2, 3);
  ExpectVecNear(s.GetAxisX(), 0, 3, 0);  // rows scaled: diag·R

  m.NormalizeAxes();
  ExpectVecNear(m.GetScale(), 1, 1, 1);
  zokxMatrix44 d;
  zokxMatrix44::SetDiagonal(d, {0, 0, 0});
  d.NormalizeAxes();  // degenerate axes become (1, 0, 0)
  ExpectVecNear(d.GetAxisY(), 1, 0, 0);

  zokxMatrix44::SetColumn(m, 4, {9, 9, 9});
  zokxMatrix44::SetColumn(m, -1, {9, 9, 9});
  ExpectVecNear(m.GetTranslation(), 1, 2, 3);
  zokxMatrix44::SetColumn(m, 3, {7, 8, 9});
  ExpectVecNear(m.GetTranslation(), 7, 8, 9);

  zokxVector4 v4;
  zokxMatrix44::TransformVector4(Translation(1, 2, 3), v4, zokxVector4(1, 1, 1, 0));
  EXPECT_EQ(v4.x, 1.0f);
  zokxMatrix44::TransformVector4(Translation(1, 2, 3), v4, zokxVector4(1, 1, 1, 2));
  EXPECT_EQ(v4.z, 7.0f);
  EXPECT_EQ(v4.w, 2.0f);

  // Normal matrix of a non-uniform scale: inverse transpose of the 3x3, no translation.
  zokxMatrix44 scaled;
  zokxMatrix44::Scaling({2, 4, 0.5f}, scaled);
  scaled.SetTranslation(5, 5, 5);
  zokxMatrix44 n;
  zokxMatrix44::NormalMatrix(scaled, n);
  ExpectMatNear(n, zokxMatrix44(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1), 1e-6f);
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(n, n));
  zokxMatrix44 off = n;
  off.m[3][2] += 0.001f;
  EXPECT_FALSE(zokxMatrix44::NearlyEquals(n, off));
}

zokxQuaternion AxisAngle(zokxVector3 axis, float angle) {
  zokxQuaternion q;
  return zokxQuaternion::FromAxisAngle(q, axis, angle);
}

void ExpectQuatNear(const zokxQuaternion& q, float x, float y, float z, float w, float tol = 1e-6f) {
  EXPECT_NEAR(q.x, x, tol);
  EXPECT_NEAR(q.y, y, tol);
  EXPECT_NEAR(q.z, z, tol);
  EXPECT_NEAR(q.w, w, tol);
}

TEST(Quaternion, ProductsMatchMatrixProducts) {
  const zokxQuaternion a = AxisAngle({1, 0, 0}, 90 * kDeg), b = AxisAngle({0, 1, 0}, 90 * kDeg);
  zokxQuaternion ab;
  zokxQuaternion::Multiply(a, ab, b);
  zokxVector3 v;
  ExpectVecNear(zokxQuaternion::RotateVector(ab, v, {0, 0, 1}), 1, 0, 0);

  const zokxQuaternion c = AxisAngle(zokxVector3(0.36f, -0.48f, 0.8f), 1.3f);
  const zokxQuaternion d = AxisAngle(zokxVector3(0.6f, 0.0f, -0.8f), -2.2f);
  zokxQuaternion cd, dc;
  zokxQuaternion::Multiply(c, cd, d);
  zokxQuaternion::Concat(d, dc, c);  // c⊗d as well
  ExpectQuatNear(cd, dc.x, dc.y, dc.z, dc.w, 0.0f);
  zokxMatrix44 mc, md, mcd;
  zokxQuaternion::ToMatrix44(c, mc);
  zokxQuaternion::ToMatrix44(d, md);
  zokxQuaternion::ToMatrix44(cd, mcd);
  ExpectMatNear(mcd, Mul(mc, md), 1e-6f);

  // Matrix forms agree with the axis-angle rotation.
  zokxMatrix44 ra;
  zokxMatrix44::RotationAxis(ra, zokxVector3(0.6f, 0.0f, -0.8f), -2.2f);
  ExpectMatNear(md, ra, 1e-6f);
  zokxMatrix33 r3;
  zokxMatrix33::RotationAxis(r3, zokxVector3(0.6f, 0.0f, -0.8f), -2.2f);
  zokxMatrix33 conj;
  zokxMatrix33::FromConjugateQuaternion(conj, d);
  zokxMatrix33 prod;
  zokxMatrix33::Concat(r3, prod, conj);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(prod.m[i][j], i == j ? 1.0f : 0.0f, 1e-6f);
  zokxMatrix33 rz;
  zokxMatrix33::RotationZ(rz, 0.4f);
  zokxMatrix33 rx;
  zokxMatrix33::RotationX(rx, 0.4f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(rz.m[i][j], Rz(0.4f).m[i][j], 0.0f);
      EXPECT_NEAR(rx.m[i][j], Rx(0.4f).m[i][j], 0.0f);
    }

  // A scaled quaternion gives the same rotation through the unnormalised form.
  zokxMatrix44 un;
  zokxQuaternion big(c.x * 3, c.y * 3, c.z * 3, c.w * 3);
  zokxMatrix44::FromQuaternionUnnormalized(un, big);
  ExpectMatNear(un, mc, 1e-6f);
  zokxMatrix44::FromQuaternionUnnormalized(un, zokxQuaternion::ZeroConstant());
  ExpectMatNear(un, zokxMatrix44(), 0.0f);
}

TEST(Quaternion, FromEulerAppliesZThenXThenY) {
  const float y = 0.8f, x = -0.45f, z = 2.6f;
  zokxQuaternion q;
  zokxQuaternion::FromEuler(q, y, x, z);
  zokxMatrix44 fromQ, euler;
  zokxQuaternion::ToMatrix44(q, fromQ);
  zokxMatrix44::RotationZXY(euler, z, x, y);
  ExpectMatNear(fromQ, euler, 1e-6f);
  ExpectMatNear(fromQ, Mul(Ry(y), Mul(Rx(x), Rz(z))), 1e-6f);
  EXPECT_TRUE(q.IsNormalized());
}

TEST(Quaternion, FromMatrixInEveryBranch) {
  struct Case {
    const char* name;
    zokxQuaternion q;
  } cases[] = {
      {"trace positive", AxisAngle(zokxVector3(0.48f, 0.6f, 0.64f), 0.9f)},
      {"x largest", AxisAngle(zokxVector3(0.96f, 0.28f, 0.0f), 170 * kDeg)},
      {"y largest", AxisAngle(zokxVector3(0.0f, 0.8f, -0.6f), 175 * kDeg)},
      {"z largest", AxisAngle(zokxVector3(-0.36f, 0.48f, 0.8f), 160 * kDeg)},
      {"half turn about x", zokxQuaternion(1, 0, 0, 0)},
      {"half turn about y", zokxQuaternion(0, 1, 0, 0)},
      {"half turn about z", zokxQuaternion(0, 0, 1, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zokxMatrix33 m3;
    zokxQuaternion::ToMatrix33(c.q, m3);
    zokxQuaternion back, back44, back33;
    zokxQuaternion::FromMatrix33(back, m3);
    zokxQuaternion::FromMatrix(back44, zokxMatrix44::FromMatrix33(m3));
    zokxMatrix33::ToQuaternion(m3, back33);
    const float s = zokxVector4::Dot4(back, c.q) < 0 ? -1.0f : 1.0f;
    ExpectQuatNear(back, s * c.q.x, s * c.q.y, s * c.q.z, s * c.q.w, 2e-6f);
    ExpectQuatNear(back44, back.x, back.y, back.z, back.w, 0.0f);
    ExpectQuatNear(back33, back.x, back.y, back.z, back.w, 0.0f);
  }
  zokxQuaternion q;
  zokxQuaternion::FromMatrix(q, zokxMatrix44(-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
  ExpectQuatNear(q, 0, 0, 1, 0, 0.0f);
}

TEST(Quaternion, NormalizeAndConjugate) {
  zokxQuaternion z(0, 0, 0, 0);
  zokxQuaternion n;
  zokxQuaternion::Normalized(z, n);
  ExpectQuatNear(n, 1, 0, 0, 0, 0.0f);
  z.NormalizeSafe();
  ExpectQuatNear(z, 0, 0, 0, 0, 0.0f);
  zokxQuaternion small(0, 0, 0.9e-4f, 0);
  small.Normalize();
  ExpectQuatNear(small, 1, 0, 0, 0, 0.0f);
  zokxQuaternion q(0, 3, 0, 4);
  q.Normalize();
  ExpectQuatNear(q, 0, 0.6f, 0, 0.8f);
  EXPECT_TRUE(q.IsNormalized());
  EXPECT_FALSE(zokxQuaternion(0, 0, 0, 1.001f).IsNormalized());
  const zokxQuaternion c = zokxQuaternion(1, -2, 0, 4).Conjugated();
  ExpectQuatNear(c, -1, 2, 0, 4, 0.0f);
  EXPECT_TRUE(std::signbit(c.z));  // sign bits flipped, zero included
  ExpectQuatNear(zokxQuaternion::IdentityConstant(), 0, 0, 0, 1, 0.0f);
  ExpectQuatNear(zokxQuaternion::XConstant(), 1, 0, 0, 0, 0.0f);
}

TEST(Quaternion, SlerpTakesShortArcAndBlendsLinearlyAboveThreshold) {
  const zokxQuaternion id(0, 0, 0, 1);
  zokxQuaternion out;
  for (float t : {0.0f, 0.3f, 1.0f}) {
    zokxQuaternion::Slerp(id, out, zokxQuaternion(0, 0, 0, -1), t);
    ExpectQuatNear(out, 0, 0, 0, -1, 0.0f);
  }
  zokxQuaternion rz;
  zokxQuaternion::RotationZ(rz, 90 * kDeg);
  zokxQuaternion::Slerp(id, out, rz, 0.5f);
  ExpectQuatNear(out, 0, 0, std::sin(22.5 * M_PI / 180), std::cos(22.5 * M_PI / 180));
  zokxQuaternion::Slerp(id, out, rz, 0.0f);
  ExpectQuatNear(out, 0, 0, 0, 1);
  zokxQuaternion::Slerp(id, out, rz, 1.0f);
  ExpectQuatNear(out, rz.x, rz.y, rz.z, rz.w);

  // Half-angle omega between a and b (dot = cos omega). At t = 0.25 the
  // spherical result has angle omega/4, the normalised linear blend
  // atan2(t sin omega, (1 - t) + t cos omega); they differ by about 1e-4.
  struct Case {
    double dot;
    bool linear;
  } cases[] = {{0.98, true}, {0.96, false}, {-0.98, true}, {-0.96, false}};
  const double t = 0.25;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dot);
    const double omega = std::acos(std::fabs(c.dot));
    const zokxQuaternion b(0, 0, float(std::sin(std::acos(c.dot))), float(c.dot));
    zokxQuaternion::Slerp(id, out, b, float(t));
    const double slerpAngle = t * omega;
    const double linearAngle = std::atan2(t * std::sin(omega), (1 - t) + t * std::cos(omega));
    const double want = c.linear ? linearAngle : slerpAngle;
    const double sign = c.dot < 0 ? -1.0 : 1.0;  // a is flipped onto b's side
    EXPECT_NEAR(out.z, std::sin(want), 2e-6);
    EXPECT_NEAR(out.w, sign * std::cos(want), 2e-6);
    EXPECT_GT(std::fabs(slerpAngle - linearAngle), 5e-5);
  }
}

}  // namespace
