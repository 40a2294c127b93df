// A trail draw item rendered by its layer on the GL device (llvmpipe): the
// trail's strip reaches the back buffer through the bridge's polygon
// renderer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxlayer.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxtraildrawitem.h"
#include "polygongpufixture.h"
#include "renderbridge/zorxpolygon.h"

namespace {

using testsupport::PolygonVertex;

class TrailGpu : public testsupport::PolygonGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PolygonGpuFixture::SetUp());
    zokxShaderManager::Create();
  }
  void TearDown() override {
    zokxShaderManager::Destroy();
    PolygonGpuFixture::TearDown();
  }
};

PolygonVertex V(float x, float y) { return PolygonVertex{{x, y, 0.5f, 0.0f}, {1, 0, 0, 1}, {}}; }

TEST_F(TrailGpu, AnItemDrawsItsStripWhenItsLayerRenders) {
  // A red ribbon of two quads over the left three quarters of the screen.
  const PolygonVertex strip[6] = {V(-1, -1), V(-1, 1), V(-0.25f, -1), V(-0.25f, 1), V(0.5f, -1), V(0.5f, 1)};
  zorxPolygonDesc desc;
  desc.kind = 0;
  desc.layout = 2;
  desc.flags = 0x20;  // no culling, opaque
  zokxDrawCommandBuffer buffer(4096);
  zokxTrailDrawItem* item = zokxTrailDrawItem::Create(&buffer, &desc, strip, 6);
  ASSERT_NE(item, nullptr);
  zokxLayer layer("TRAIL", nullptr);
  layer.AddNode(item);
  layer.DrawNodes();
  const std::vector<uint32_t> px = Execute();
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFF0000FFu;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) EXPECT_EQ(px[y * kWidth + x], x < 12 ? kRed : kBlack) << x << "," << y;
}

}  // namespace
