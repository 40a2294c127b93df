#include <gtest/gtest.h>

#include <vector>

#include "threadmatrixstack.h"
#include "math/kxshapes.h"
#include "math/zokxdebugdraw.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {

struct Call {
  std::vector<float> vertices;
  int count;
  int mode;
  std::vector<float> matrix;
};

void Record(void* ctx, const float* v, int count, int mode, const float* matrix) {
  static_cast<std::vector<Call>*>(ctx)->push_back(
      {std::vector<float>(v, v + 8 * count), count, mode, std::vector<float>(matrix, matrix + 16)});
}

// Gives the thread a stack with a recognisable top and records the lines.
class ShapeDraw : public ::testing::Test {
 protected:
  testsupport::ThreadMatrixStackGuard matrixStackGuard_;
  void SetUp() override {
    zorxSetMatrixStack(buffer_, 8);
    zorxTranslateMatrix(3, 4, 5);
    zokxSetDebugLineSink(&Record, &calls_);
  }
  void TearDown() override {
    zokxSetDebugLineSink(nullptr, nullptr);
    // The stack ends as it began.
    EXPECT_EQ(zorxGetThreadMatrixStack().depth, 0u);
    alignas(16) float top[16];
    zorxGetMatrix(top);
    EXPECT_EQ(top[12], 3.0f);
    EXPECT_EQ(top[14], 5.0f);
    EXPECT_EQ(top[0], 1.0f);
    zorxSetMatrixStack(nullptr, 0);  // the buffer dies with the fixture
  }
  alignas(16) float buffer_[8 * 16];
  std::vector<Call> calls_;
};

const float kColour[4] = {0.1f, 0.2f, 0.3f, 0.4f};

TEST_F(ShapeDraw, CylinderGivesNinetySixLinesAroundTheSegmentMiddle) {
  kxCylinder c;
  c.Set({0, 0, 0}, {0, 0, 10});
  c.radius = 2;
  EXPECT_EQ(c.length, 10.0f);
  EXPECT_EQ(c.centre.z, 5.0f);
  c.DebugDraw(kColour);
  ASSERT_EQ(calls_.size(), 96u);
  for (const auto& call : calls_) {
    EXPECT_EQ(call.count, 2);
    EXPECT_EQ(call.mode, 0);
    EXPECT_EQ(call.vertices[3], 0.0f);
    EXPECT_EQ(call.vertices[7], 0.4f);
    // Loaded, not multiplied: identity rows, translation row (0, 0, 5, 1).
    const float want[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(call.matrix[i], want[i]);
  }
  // Per k: vertical (top k, bottom k), top ring (top k, top k+1), bottom ring.
  auto top = [&](int k) { return calls_[3 * k].vertices.data(); };
  EXPECT_NEAR(top(8)[0], 0.0f, 1e-6f);
  EXPECT_NEAR(top(8)[1], 2.0f, 1e-6f);
  EXPECT_EQ(top(8)[2], 5.0f);
  EXPECT_NEAR(top(16)[0], -2.0f, 1e-6f);
  EXPECT_NEAR(top(16)[1], 0.0f, 1e-6f);
  EXPECT_EQ(calls_[3 * 8].vertices[8 + 2], -5.0f);      // bottom vertex 8
  EXPECT_EQ(calls_[3 * 31 + 1].vertices[8 + 0], 2.0f);  // ring closes on vertex 0
  EXPECT_EQ(calls_[3 * 31 + 2].vertices[8 + 2], -5.0f);
}

TEST_F(ShapeDraw, CylinderStaysUprightForSlantedAndFlatSegments) {
  kxCylinder c;
  c.Set({2, 0, 1}, {6, 4, 5});  // slanted: height 4, middle (4, 2, 3)
  c.radius = 1;
  c.DebugDraw(kColour);
  ASSERT_EQ(calls_.size(), 96u);
  EXPECT_EQ(calls_[0].vertices[2], 2.0f);
  EXPECT_EQ(calls_[0].vertices[8 + 2], -2.0f);
  EXPECT_EQ(calls_[0].vertices[8 + 0], calls_[0].vertices[0]);  // vertical line
  EXPECT_EQ(calls_[0].matrix[12], 4.0f);
  EXPECT_EQ(calls_[0].matrix[13], 2.0f);
  EXPECT_EQ(calls_[0].matrix[14], 3.0f);

  calls_.clear();
  c.Set({0, 0, 7}, {3, 0, 7});  // flat: both rings coincide
  c.DebugDraw(kColour);
  ASSERT_EQ(calls_.size(), 96u);
  EXPECT_EQ(calls_[0].vertices[2], 0.0f);
  EXPECT_EQ(calls_[0].vertices[8 + 2], 0.0f);
}

TEST_F(ShapeDraw, SphereGivesThreeClosedGreatCircles) {
  kxSphere s;
  s.centre = {1, 2, 3};
  s.radius = 4;
  s.DebugDraw(kColour);
  ASSERT_EQ(calls_.size(), 3u);
  const float want[16] = {4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1};
  for (const auto& call : calls_) {
    EXPECT_EQ(call.count, 33);
    EXPECT_EQ(call.mode, 1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(call.matrix[i], want[i]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(call.vertices[i], call.vertices[32 * 8 + i], 1e-6f);
  }
  // Point 8 (90 degrees) of circles A, B and C.
  const float* a = &calls_[0].vertices[8 * 8];
  const float* b = &calls_[1].vertices[8 * 8];
  const float* c = &calls_[2].vertices[8 * 8];
  EXPECT_NEAR(a[0], 1.0f, 1e-6f);
  EXPECT_NEAR(b[2], 1.0f, 1e-6f);
  EXPECT_NEAR(c[2], 1.0f, 1e-6f);
  EXPECT_NEAR(c[0], 0.0f, 1e-6f);
  EXPECT_NEAR(calls_[0].vertices[1], 1.0f, 0.0f);  // circle A starts at (0, 1, 0)
}

TEST_F(ShapeDraw, BoxesDrawTheirTwelveEdgesInWorldSpace) {
  kxObb obb;
  obb.centre = {10, 0, 0};
  obb.axisX = {0, 1, 0};
  obb.axisY = {-1, 0, 0};
  obb.hx = 2;
  obb.hy = 1;
  obb.hz = 3;
  kxAabb aabb;
  aabb.min = {-1, -2, -3};
  aabb.max = {1, 2, 3};
  struct Row {
    const char* name;
    const kxShape* shape;
    float min[3], max[3];
  };
  const Row rows[] = {{"oriented box", &obb, {9, -2, -3}, {11, 2, 3}},
                      {"axis-aligned box", &aabb, {-1, -2, -3}, {1, 2, 3}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    calls_.clear();
    r.shape->DebugDraw(kColour);
    ASSERT_EQ(calls_.size(), 1u);
    ASSERT_EQ(calls_[0].count, 24);
    EXPECT_EQ(calls_[0].mode, 0);
    EXPECT_EQ(calls_[0].matrix[12], 0.0f);  // identity, not the stack's top
    for (int line = 0; line < 12; ++line) {
      const float* a = &calls_[0].vertices[16 * line];
      const float* b = a + 8;
      int differing = 0;  // an edge joins corners that differ on one axis
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(a[axis] == r.min[axis] || a[axis] == r.max[axis]) << line;
        differing += a[axis] != b[axis] ? 1 : 0;
      }
      EXPECT_EQ(differing, 1) << line;
    }
  }
}

}  // namespace
