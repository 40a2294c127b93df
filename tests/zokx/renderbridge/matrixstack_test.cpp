#include <gtest/gtest.h>

#include <cmath>

#include "threadmatrixstack.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {

struct Top {
  float m[16];
  Top() { zorxGetMatrix(m); }
};

TEST(MatrixStack, PushPastCapacityLandsOnSpareAndPopsBack) {
  testsupport::ThreadMatrixStackGuard guard;
  alignas(16) float buffer[2 * 16];
  zorxSetMatrixStack(buffer, 2);
  zorxTranslateMatrix(1, 2, 3);
  zorxPushMatrix();  // depth 1: copy of slot 0
  EXPECT_EQ(Top().m[13], 2.0f);
  zorxScaleMatrix(2, 2, 2);
  zorxPushMatrix();  // depth 2: the spare, holding a copy of slot 1
  zorxMatrixStack& s = zorxGetThreadMatrixStack();
  EXPECT_EQ(s.top, s.spare);
  EXPECT_EQ(Top().m[0], 2.0f);
  zorxLoadIdentity();
  zorxPopMatrix();  // back to slot 1, unchanged by the spare
  EXPECT_EQ(s.top, buffer + 16);
  EXPECT_EQ(Top().m[0], 2.0f);
  zorxPopMatrix();
  EXPECT_EQ(Top().m[0], 1.0f);
  EXPECT_EQ(Top().m[12], 1.0f);
  zorxPopMatrix();  // below 0 wraps onto the spare
  EXPECT_EQ(s.top, s.spare);
  zorxResetMatrixStack();
  EXPECT_EQ(s.top, buffer);
  EXPECT_EQ(Top().m[14], 3.0f);
  zorxSetMatrixStack(nullptr, 0);  // the buffer dies with this test
}

TEST(MatrixStack, RowVectorConventionForTranslateAndMultiply) {
  testsupport::ThreadMatrixStackGuard guard;
  alignas(16) float buffer[2 * 16];
  zorxSetMatrixStack(buffer, 2);
  zorxScaleMatrix(2, 3, 4);
  zorxTranslateMatrix(1, 1, 1);  // translation in the scaled space: x·row0 + ...
  Top a;
  EXPECT_EQ(a.m[12], 2.0f);
  EXPECT_EQ(a.m[13], 3.0f);
  EXPECT_EQ(a.m[14], 4.0f);
  EXPECT_EQ(a.m[15], 1.0f);
  zorxLoadIdentity();
  zorxScaleMatrix(2, 2, 2);
  const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  zorxMultMatrix(t);  // T·S: row 3 = t·S
  Top b;
  EXPECT_EQ(b.m[12], 10.0f);
  EXPECT_EQ(b.m[14], 14.0f);
  EXPECT_EQ(b.m[0], 2.0f);
  const float l[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 9, 8, 7, 1};
  zorxLoadMatrix(l);
  EXPECT_EQ(Top().m[4], -1.0f);
  zorxSetMatrixStack(nullptr, 0);
}

TEST(MatrixStack, WithoutBufferEverythingHappensOnTheSpare) {
  testsupport::ThreadMatrixStackGuard guard;
  zorxSetMatrixStack(nullptr, 0);
  zorxPushMatrix();
  zorxLoadIdentity();
  zorxTranslateMatrix(1, 0, 0);
  zorxPopMatrix();
  EXPECT_EQ(Top().m[12], 1.0f);
}

void ExpectMatrixNear(const float* got, const float* want) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "element " << i;
}

TEST(MatrixStack, RotateZQuarterTurnAndInverse) {
  testsupport::ThreadMatrixStackGuard guard;
  zorxSetMatrixStack(nullptr, 0);
  zorxRotateMatrixZ(16384);
  const float quarter[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ExpectMatrixNear(Top().m, quarter);
  // The rotation goes in front of the existing upper 3x3 and leaves row 3.
  zorxLoadIdentity();
  zorxScaleMatrix(2, 3, 1);
  zorxTranslateMatrix(1, 1, 1);
  zorxRotateMatrixZ(16384);
  const float rotatedScale[16] = {0, 3, 0, 0, -2, 0, 0, 0, 0, 0, 1, 0, 2, 3, 1, 1};
  ExpectMatrixNear(Top().m, rotatedScale);
  zorxInvertMatrix();
  zorxMultMatrix(rotatedScale);  // M·M^-1
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ExpectMatrixNear(Top().m, identity);
}

TEST(MatrixStack, InvertingASingularMatrixGivesNonFiniteValues) {
  testsupport::ThreadMatrixStackGuard guard;
  zorxSetMatrixStack(nullptr, 0);
  zorxScaleMatrix(0, 1, 1);
  zorxInvertMatrix();
  EXPECT_FALSE(std::isfinite(Top().m[5]));
  zorxLoadIdentity();
}

// Every operation that changes the stack or the top marks both caches dirty;
// reading the top does not.
TEST(MatrixStack, ChangesMarkTheMatrixCachesDirty) {
  testsupport::ThreadMatrixStackGuard guard;
  zorxSetMatrixStack(nullptr, 0);
  const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  struct Case {
    const char* name;
    void (*op)(const float*);
    bool dirties;
  } cases[] = {
      {"push", [](const float*) { zorxPushMatrix(); }, true},
      {"pop", [](const float*) { zorxPopMatrix(); }, true},
      {"reset", [](const float*) { zorxResetMatrixStack(); }, true},
      {"load", [](const float* x) { zorxLoadMatrix(x); }, true},
      {"identity", [](const float*) { zorxLoadIdentity(); }, true},
      {"mult", [](const float* x) { zorxMultMatrix(x); }, true},
      {"translate", [](const float*) { zorxTranslateMatrix(1, 2, 3); }, true},
      {"scale", [](const float*) { zorxScaleMatrix(1, 2, 3); }, true},
      {"rotate", [](const float*) { zorxRotateMatrixZ(100); }, true},
      {"invert", [](const float*) { zorxInvertMatrix(); }, true},
      {"get", [](const float*) { Top(); }, false},
  };
  for (const Case& c : cases) {
    zorxGetWorldViewMatrix();
    zorxGetWorldViewProjectionMatrix();
    bool wv = true, wvp = true;
    ASSERT_FALSE(zorxMatrixCachesDirty(&wv, &wvp));
    c.op(m);
    zorxMatrixCachesDirty(&wv, &wvp);
    EXPECT_EQ(wv, c.dirties) << c.name;
    EXPECT_EQ(wvp, c.dirties) << c.name;
  }
  zorxSetMatrixStack(nullptr, 0);
}

TEST(MatrixMath, MinorsCompletionAndVectors) {
  const float m[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1};
  EXPECT_FLOAT_EQ(zorxMatrix44Minor(m, 0, 0), 12.0f);
  EXPECT_FLOAT_EQ(zorxMatrix44Minor(m, 3, 3), 24.0f);
  const float v[4] = {1, 1, 1, 1};
  float out[4];
  zorxTransformVector4(m, out, v);
  EXPECT_FLOAT_EQ(out[0], 3.0f);
  EXPECT_FLOAT_EQ(out[1], 5.0f);
  EXPECT_FLOAT_EQ(out[2], 7.0f);
  EXPECT_FLOAT_EQ(out[3], 1.0f);

  float c[16];
  for (float& x : c) x = 9;
  zorxMatrix44Complete(c, 2, 3);
  const float want[16] = {9, 9, 9, 0, 9, 9, 9, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ExpectMatrixNear(c, want);
  float full[4] = {5, 6, 7, 8};
  zorxMatrix22Complete(full, 2, 2);
  EXPECT_EQ(full[3], 8.0f);

  // 3x3 in rows of four: the inverse of diag(2, 4, 8).
  const float d[12] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0};
  float inv[12];
  zorxMatrix33Inverse(inv, d);
  EXPECT_FLOAT_EQ(inv[0], 0.5f);
  EXPECT_FLOAT_EQ(inv[5], 0.25f);
  EXPECT_FLOAT_EQ(inv[10], 0.125f);
}

}  // namespace
