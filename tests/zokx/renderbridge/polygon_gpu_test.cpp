// Immediate polygons drawn through the bridge on the GL device (llvmpipe),
// with the bridge's own line shader compiled at build time.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "polygongpufixture.h"
#include "renderbridge/zorxpolygon.h"

namespace {

using BridgePolygonGpu = testsupport::PolygonGpuFixture;
using Vertex = testsupport::PolygonVertex;

constexpr uint32_t kBlackPx = 0xFF000000u, kRedPx = 0xFF0000FFu, kGreenPx = 0xFF00FF00u;

Vertex V(float x, float y, float r, float g) { return Vertex{{x, y, 0.5f, 0.0f}, {r, g, 0, 1}, {}}; }

TEST_F(BridgePolygonGpu, StripAndListDrawTheirHalves) {
  // A red strip over the left half, a green list of two triangles over the
  // right half; no culling (cull code 2), opaque.
  const Vertex strip[4] = {V(-1, -1, 1, 0), V(-1, 1, 1, 0), V(0, -1, 1, 0), V(0, 1, 1, 0)};
  const Vertex triangles[6] = {V(0, -1, 0, 1), V(0, 1, 0, 1), V(1, -1, 0, 1),
                               V(1, -1, 0, 1), V(0, 1, 0, 1), V(1, 1, 0, 1)};
  zorxPolygonDesc d;
  d.layout = 2;
  d.flags = 0x20;
  d.kind = 0;
  ASSERT_EQ(zorxDrawPolygon(&d, strip, 4), 1);
  d.kind = 1;
  ASSERT_EQ(zorxDrawPolygon(&d, triangles, 6), 1);
  const std::vector<uint32_t> px = Execute();
  ASSERT_EQ(px.size(), 16u * 8u);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 16; ++x) EXPECT_EQ(px[y * 16 + x], x < 8 ? kRedPx : kGreenPx) << x << "," << y;
}

TEST_F(BridgePolygonGpu, IndexedListAndTheSecondQuarterStaysClear) {
  // Four vertices of the left quarter, drawn as an indexed list.
  const Vertex quad[4] = {V(-1, -1, 0, 1), V(-1, 1, 0, 1), V(-0.5f, -1, 0, 1), V(-0.5f, 1, 0, 1)};
  const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  zorxPolygonDesc d;
  d.kind = 1;
  d.layout = 2;
  d.flags = 0x20;
  ASSERT_EQ(zorxDrawIndexedPolygon(&d, quad, 4, indices, 6), 1);
  const std::vector<uint32_t> px = Execute();
  ASSERT_EQ(px.size(), 16u * 8u);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 16; ++x) EXPECT_EQ(px[y * 16 + x], x < 4 ? kGreenPx : kBlackPx) << x << "," << y;
}

}  // namespace
