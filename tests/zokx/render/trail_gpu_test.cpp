// Trails on the GL device (llvmpipe): a draw item rendered by its layer
// reaches the back buffer through the bridge's polygon renderer, and a trail
// updated and drawn by the trail draw workers shows its strip in the layer
// of its layer set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxlayer.h"
#include "effects/zokxshadermanager.h"
#include "animation/zokxeffectinterface.h"
#include "effects/zokxtraildrawitem.h"
#include "model/zokxtransformnode.h"
#include "polygongpufixture.h"
#include "render/zokxchunktrail.h"
#include "render/zokxtrailbase.h"
#include "render/zokxtraildrawpool.h"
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

class TrailLayerGpu : public testsupport::PolygonLayerGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PolygonLayerGpuFixture::SetUp());
    zokxShaderManager::Create();
    zokxTrailDrawPool::Get().StartDrawThreads(2);
  }
  void TearDown() override {
    zokxTrailDrawPool::Get().StopDrawThreads();
    zokxShaderManager::Destroy();
    PolygonLayerGpuFixture::TearDown();
  }
};

// An animation whose frame advances by 50 each time it is asked.
class Clock : public zokxEffectInterface {
 public:
  int32_t GetFrame() const override { return frame += 50; }
  void* FindObject(const zokxChunkKey&, const zokxChunkKey&) override { return nullptr; }
  mutable int32_t frame = 0;
};

TEST_F(TrailLayerGpu, ATrailBetweenTwoMovingNodesShowsKeyOneAtItsNewestEnd) {
  zokxTrailParams p = {};
  p.historyLength = 8;
  p.subdivisions = 1;
  p.flags = 0x13;
  p.widthKey1 = p.widthKey2 = p.widthKey3 = 255;
  const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
  std::copy(red, red + 4, p.colorKey1);
  std::copy(green, green + 4, p.colorKey2);
  std::copy(green, green + 4, p.colorKey3);
  p.colorMiddle = 0.5f;

  Clock clock;
  zokxTransformNode edge0, edge1;
  auto* trail = ZOKX_NEW zokxTrailBase();
  trail->SetParams(&p);
  trail->SetOwner(&clock);
  trail->parentCoord = &edge0;
  trail->positionCoord = &edge1;
  ASSERT_EQ(trail->Init(0), 1);
  trail->drawDesc.texture = 1;  // a texture index: the trail records its quads
  // The nodes move right across the screen, half a screen apart
  // vertically: the newest samples are on the right.
  zokxTrailDrawPool& pool = zokxTrailDrawPool::Get();
  for (int f = 0; f < 7; ++f) {
    const float x = -0.9f + 0.3f * float(f);
    edge0.world[edge0.worldIndex].SetTranslation(x, -0.5f, 0.5f);
    edge1.world[edge1.worldIndex].SetTranslation(x, 0.5f, 0.5f);
    trail->RequestUpdate();
    pool.Join();
  }
  trail->RequestDraw();
  pool.Join();
  zokxLayer* layer = ref_->GetSelector(zokxTrailBase::kLayerId)->Select(0.5f);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->GetNodeCount(), 1u);
  layer->DrawNodes();
  const std::vector<uint32_t> px = Execute();
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  auto red8 = [](uint32_t c) { return c & 0xFF; };
  auto green8 = [](uint32_t c) { return (c >> 8) & 0xFF; };
  // The strip spans x from -0.4 to 0.8 and y from -0.5 to 0.5: columns 5 to
  // 13, rows 2 to 5. Red at its newest (right) end, green from the middle
  // on, black around it.
  for (uint32_t y : {3u, 4u}) {
    const uint32_t newest = px[y * kWidth + 13];
    EXPECT_GT(red8(newest), 150u) << y;
    EXPECT_LT(green8(newest), 100u) << y;
    const uint32_t oldest = px[y * kWidth + 6];
    EXPECT_EQ(red8(oldest), 0u) << y;
    EXPECT_EQ(green8(oldest), 255u) << y;
    EXPECT_EQ(px[y * kWidth + 0], 0xFF000000u) << y;
    EXPECT_EQ(px[y * kWidth + 15], 0xFF000000u) << y;
  }
  EXPECT_EQ(px[0 * kWidth + 10], 0xFF000000u);
  EXPECT_EQ(px[7 * kWidth + 10], 0xFF000000u);
  trail->Finish();
  zokxDestroy(trail);
}

}  // namespace
