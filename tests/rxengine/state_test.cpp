#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>

#include "gpu/gpu.h"
#include "os/os.h"
#include "state/rxrenderstatedesc.h"
#include "state/rxstatecache.h"

namespace {

class StateCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gpu::DeviceDesc d;
    d.backend = gpu::Backend::Null;
    device = gpu::Device::create(d);
    ASSERT_TRUE(device);
    rxRenderStatePool::Create();
    rxSamplerStatePool::Create();
    rxRenderStatePool::Get()->SetDevice(device.get());
    rxSamplerStatePool::Get()->SetDevice(device.get());
    rxCreateGlobalRenderState();
    baseline = device->null()->liveObjects();
  }
  void TearDown() override {
    rxDestroyGlobalRenderState();
    rxSamplerStatePool::Destroy();
    rxRenderStatePool::Destroy();
  }
  static rxRenderStateDesc Defaults() {
    rxRenderStateDesc d;
    d.SetDefaults();
    return d;
  }
  uint32_t Live() const { return device->null()->liveObjects() - baseline; }

  std::unique_ptr<gpu::Device> device;
  uint32_t baseline = 0;
};

TEST(RxRenderStateDesc, DefaultsConvertToTheDeviceDefaults) {
  rxRenderStateDesc d;
  d.SetDefaults();
  EXPECT_EQ(d.rasterizer, 5u);
  EXPECT_EQ(d.depthStencil, 0x007FFF87u);
  EXPECT_EQ(d.topology, 4u);
  gpu::DepthStencilDesc ds = rxToDepthStencilDesc(d);
  EXPECT_TRUE(ds.depthEnable && ds.depthWrite && !ds.stencilEnable);
  EXPECT_EQ(ds.depthFunc, gpu::Compare::Less);
  EXPECT_EQ(ds.stencilReadMask, 0xFF);
  EXPECT_EQ(ds.stencilWriteMask, 0xFF);
  EXPECT_EQ(ds.front.func, gpu::Compare::Always);
  gpu::BlendDesc bl = rxToBlendDesc(d);
  EXPECT_TRUE(bl.independent);
  EXPECT_EQ(bl.target[7], gpu::RenderTargetBlend{});
  gpu::RasterizerDesc rs = rxToRasterizerDesc(d);
  EXPECT_EQ(rs.fill, gpu::Fill::Solid);
  EXPECT_EQ(rs.cull, gpu::Cull::Back);
  EXPECT_TRUE(rs.scissor && rs.depthClip && !rs.multisample);

  rxSamplerDesc s;
  s.SetDefaults();
  gpu::SamplerDesc sd = rxToSamplerDesc(s);
  EXPECT_EQ(sd.min, gpu::Filter::Point);
  EXPECT_EQ(sd.u, gpu::Address::Wrap);
  EXPECT_EQ(sd.maxLod, 16.0f);
}

TEST(RxRenderStateDesc, CodesOutOfRangeFallBack) {
  rxRenderStateDesc d;
  d.SetDefaults();
  // cull 3, depth bias -2, multisample; compare 9; stencil fail op 9 and pass 2.
  d.rasterizer = 1 | (3u << 1) | (uint64_t(uint32_t(-2)) << 4) | (uint64_t(1) << 36);
  d.depthStencil = (d.depthStencil & ~0x3Cu) | (9u << 2);
  d.stencilFront = 7 | (9 << 4) | (2 << 12);
  // target 1: blend on, src 13 (blend factor), dst 30 (unknown: one), op 6 (add), write mask 0.
  d.blend[1] = 1 | (13u << 1) | (30u << 6) | (6u << 11);
  gpu::RasterizerDesc rs = rxToRasterizerDesc(d);
  EXPECT_EQ(rs.cull, gpu::Cull::Back);
  EXPECT_EQ(rs.depthBias, -2);
  EXPECT_TRUE(rs.multisample && rs.antialiasedLine);
  EXPECT_TRUE(rs.depthClip);
  // Bit 37 turns depth clipping off (screen-space sprites).
  d.rasterizer |= kRxRasterizerNoDepthClip;
  EXPECT_FALSE(rxToRasterizerDesc(d).depthClip);
  gpu::DepthStencilDesc ds = rxToDepthStencilDesc(d);
  EXPECT_EQ(ds.depthFunc, gpu::Compare::Less);
  EXPECT_EQ(ds.front.fail, gpu::StencilOp::Keep);
  EXPECT_EQ(ds.front.pass, gpu::StencilOp::Replace);
  gpu::RenderTargetBlend t = rxToBlendDesc(d).target[1];
  EXPECT_TRUE(t.enable);
  EXPECT_EQ(t.src, gpu::Blend::Factor);
  EXPECT_EQ(t.dst, gpu::Blend::One);
  EXPECT_EQ(t.op, gpu::BlendOp::Add);
  EXPECT_EQ(t.writeMask, 0);
}

TEST_F(StateCacheTest, ComposeTakesOnlyTheMaskedGroupsFromTheGlobalState) {
  rxRenderStateDesc* g = rxGlobalRenderState();
  g->depthStencil = 0x40 | (0x0F << 7) | (0xF0u << 15);  // stencil on, masks 0x0F/0xF0, depth off
  g->stencilFront = 0x2223;
  g->stencilBack = 0x1115;
  g->stencilRef = 9;
  g->blend[3] = 1 | (5u << 1) | (uint64_t(0x3) << 27);
  g->blendFactor[0] = 0.5f;
  g->topology = 2;

  rxRenderStateDesc d = Defaults();
  rxRenderStateDesc same = d.Compose(0);
  EXPECT_EQ(same.depthStencil, d.depthStencil);
  EXPECT_EQ(same.blend[3], d.blend[3]);
  EXPECT_EQ(same.topology, 4u);

  rxRenderStateDesc s = d.Compose(kRxOverrideStencil);
  EXPECT_EQ(s.depthStencil & 0x7F, 0x07u);  // depth test, write and compare kept, stencil enable kept
  EXPECT_EQ((s.depthStencil >> 7) & 0xFF, 0x0Fu);
  EXPECT_EQ((s.depthStencil >> 15) & 0xFF, 0xF0u);
  EXPECT_EQ(s.stencilFront, 0x2223);
  EXPECT_EQ(s.stencilBack, 0x1115);
  EXPECT_EQ(s.stencilRef, 9);
  EXPECT_EQ(s.topology, 4u);

  rxRenderStateDesc b = d.Compose(kRxOverrideWriteMask | kRxOverrideTopology | kRxOverrideBlendFactor);
  EXPECT_EQ(b.blend[3], (0x78004002u & ~(uint64_t(0xFF) << 27)) | (uint64_t(0x3) << 27));
  EXPECT_EQ(b.topology, 2u);
  EXPECT_EQ(b.blendFactor[0], 0.5f);
  EXPECT_EQ(b.depthStencil, d.depthStencil);
  // Bits outside every group change nothing.
  EXPECT_EQ(d.Compose(0x00040000).blend[3], d.blend[3]);
}

TEST_F(StateCacheTest, SeventeenKeysLeaveSixteenCachedAndDestroyTheFirst) {
  rxRenderStateDesc d = Defaults();
  ASSERT_EQ(d.Apply(0), kRxOk);
  EXPECT_EQ(Live(), 3u);  // one depth-stencil, blend and rasterizer object
  rxRenderStatePool* pool = rxRenderStatePool::Get();
  for (uint32_t ref = 1; ref <= 16; ++ref) {
    d.depthStencil = (0x007FFF87u & ~(0xFFu << 7)) | (ref << 7);  // a different read mask each time
    ASSERT_EQ(d.Apply(0), kRxOk);
  }
  EXPECT_EQ(d.block->depthStencilCache.Size(), 16u);
  EXPECT_EQ(pool->DepthStencilCount(), 16u);
  EXPECT_EQ(Live(), 16u + 2u);  // the first depth-stencil object was destroyed

  // A hit takes the cached object and creates nothing.
  rxDepthStencilState* current = d.block->depthStencil;
  d.depthStencil = (0x007FFF87u & ~(0xFFu << 7)) | (5u << 7);
  ASSERT_EQ(d.Apply(0), kRxOk);
  EXPECT_NE(d.block->depthStencil, current);
  EXPECT_EQ(Live(), 18u);
}

TEST_F(StateCacheTest, AnEnlargedBlockKeepsItsCapacity) {
  rxRenderStateDesc d = Defaults();
  d.SetCacheCapacity(128);
  for (uint32_t ref = 0; ref < 130; ++ref) {
    d.depthStencil = (0x007FFF87u & ~(0xFFu << 7)) | (ref << 7);
    ASSERT_EQ(d.Apply(0), kRxOk);
  }
  EXPECT_EQ(d.block->depthStencilCache.Size(), 128u);
  EXPECT_EQ(Live(), 128u + 2u);  // the two oldest depth-stencil objects were destroyed
}

TEST_F(StateCacheTest, EqualBlocksShareOneObjectUntilTheLastGoes) {
  auto a = std::make_unique<rxRenderStateDesc>(Defaults());
  auto b = std::make_unique<rxRenderStateDesc>(Defaults());
  b->blendFactor[0] = 0.25f;  // not part of any key
  ASSERT_EQ(a->Apply(0), kRxOk);
  ASSERT_EQ(b->Apply(0), kRxOk);
  EXPECT_EQ(a->block->blend, b->block->blend);
  EXPECT_EQ(a->block->depthStencil, b->block->depthStencil);
  EXPECT_EQ(b->block->blendFactor[0], 0.25f);
  EXPECT_EQ(Live(), 3u);
  a.reset();
  EXPECT_EQ(Live(), 3u);
  b.reset();
  EXPECT_EQ(Live(), 0u);
  EXPECT_EQ(rxRenderStatePool::Get()->BlendCount(), 0u);
}

TEST_F(StateCacheTest, AFailedCreationIsNotCachedAndIsReported) {
  rxRenderStateDesc d = Defaults();
  device->null()->failCreations(1);  // the depth-stencil object, created first
  EXPECT_EQ(d.Apply(0), kRxFail);
  EXPECT_EQ(d.block->depthStencil, nullptr);
  EXPECT_EQ(d.block->depthStencilCache.Size(), 0u);
  EXPECT_EQ(rxRenderStatePool::Get()->DepthStencilCount(), 0u);
  EXPECT_NE(d.block->blend, nullptr);
  // The next apply tries again and succeeds.
  EXPECT_EQ(d.Apply(0), kRxOk);
  EXPECT_NE(d.block->depthStencil, nullptr);
  EXPECT_EQ(Live(), 3u);

  rxSamplerDesc s;
  s.SetDefaults();
  device->null()->failCreations(1);
  EXPECT_EQ(s.Apply(), kRxFail);
  EXPECT_EQ(s.holder, nullptr);
  EXPECT_EQ(rxSamplerStatePool::Get()->Count(), 0u);
}

// The render thread holds the device for a whole frame and asks the pool
// for its states in it; a loader thread makes new states at the same time.
// Neither may wait for the other: the pool makes and destroys device
// objects without its lock.
TEST_F(StateCacheTest, AFrameOnTheDeviceAndALoaderMakingStatesNeverWaitForEachOther) {
  constexpr int kRounds = 3000;
  rxRenderStatePool* pool = rxRenderStatePool::Get();
  const rxRenderStateDesc d = Defaults();
  auto keyOf = [](int side, int round) {
    rxBlendKey key{};
    key[0] = static_cast<uint8_t>(side);
    key[1] = static_cast<uint8_t>(round);
    key[2] = static_cast<uint8_t>(round >> 8);
    return key;
  };
  std::atomic<int> running{2};
  os::Event ended(true, false);
  auto finish = [&] {
    if (running.fetch_sub(1) == 1) ended.Set();
  };
  std::thread frame([&] {
    for (int round = 0; round < kRounds; ++round) {
      device->beginBatch();
      rxBlendState* state = pool->AcquireBlend(d, keyOf(0, round));
      pool->ReleaseBlend(state);
      device->endBatch();
    }
    finish();
  });
  std::thread loader([&] {
    for (int round = 0; round < kRounds; ++round) pool->ReleaseBlend(pool->AcquireBlend(d, keyOf(1, round)));
    finish();
  });
  // A deadline far above the few milliseconds the rounds take: only a pair
  // of threads that wait for each other reaches it.
  if (!ended.WaitFor(60000)) {
    std::fprintf(stderr, "the frame and the loader wait for each other\n");
    std::_Exit(1);
  }
  frame.join();
  loader.join();
  EXPECT_EQ(pool->BlendCount(), 0u);
  EXPECT_EQ(Live(), 0u);
}

TEST_F(StateCacheTest, SamplerHolderKeepsEightKeysAndNaNKeysNeverMatch) {
  rxSamplerDesc s;
  s.SetDefaults();
  for (int i = 0; i < 10; ++i) {
    s.mipLodBias = float(i);
    ASSERT_EQ(s.Apply(), kRxOk);
  }
  EXPECT_EQ(s.holder->cache.Size(), 8u);
  EXPECT_EQ(Live(), 8u);

  rxRenderStateDesc d = Defaults();
  d.depthBiasClamp = std::numeric_limits<float>::quiet_NaN();
  ASSERT_EQ(d.Apply(0), kRxOk);
  ASSERT_EQ(d.Apply(0), kRxOk);
  EXPECT_EQ(d.block->rasterizerCache.Size(), 2u);  // a NaN key is created again
  EXPECT_EQ(rxRenderStatePool::Get()->RasterizerCount(), 2u);
}

}  // namespace
