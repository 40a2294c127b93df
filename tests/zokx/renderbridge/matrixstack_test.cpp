#include <gtest/gtest.h>

#include "renderbridge/zorxmatrixstack.h"

namespace {

struct Top {
  float m[16];
  Top() { zorxGetMatrix(m); }
};

TEST(MatrixStack, PushPastCapacityLandsOnSpareAndPopsBack) {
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
}

TEST(MatrixStack, RowVectorConventionForTranslateAndMultiply) {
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
}

TEST(MatrixStack, WithoutBufferEverythingHappensOnTheSpare) {
  zorxSetMatrixStack(nullptr, 0);
  zorxPushMatrix();
  zorxLoadIdentity();
  zorxTranslateMatrix(1, 0, 0);
  zorxPopMatrix();
  EXPECT_EQ(Top().m[12], 1.0f);
}

}  // namespace
