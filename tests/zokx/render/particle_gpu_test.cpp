// A particle effect drawn through the particle draw workers on the GL
// device (llvmpipe): billboard particles of a red texture, posted in
// deferred mode during one frame, reach the image of the next frame at
// their screen positions.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxparticledrawpool.h"
#include "effects/zokxparticlerootmanager.h"
#include "glbridge.h"
#include "particlefixture.h"
#include "renderbridge/zokxzotformat.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxviewstate.h"
#include "render/zokxparticleroot.h"

using testsupport::ParticlePayload;

namespace {

constexpr uint32_t kSize = 64;
constexpr uint32_t kRed = 0xFF0000FFu;

class ParticleGpu : public testsupport::ParticleFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl.Start(kSize, kSize));
    ASSERT_NE(zorxGetSpriteRenderer(), nullptr);
    zorxBridgeFlags = kZorxNativeByteOrder;
    ParticleFixture::SetUp();
    zokxParticleRootManager::SetBillboardDrawer(nullptr);  // the bridge's batches
    Manager()->SetDeferred(1);
    zokxParticleDrawPool::Get().SetEnabled(1);
    zokxParticleDrawPool::Get().StartDrawThreads(4, 128, 0);
    // Pixels as world units, y down, over a black frame.
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    zorxSetViewMatrix(identity);
    zorxSetOrthoProjection(0, kSize, kSize, 0, -10, 10);
    zorxNextSequence();
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
    zorxLoadIdentity();
  }
  void TearDown() override {
    zokxParticleDrawPool::Get().Shutdown();
    ParticleFixture::TearDown();
    gl.Stop();
  }
  // A 4 x 4 red texture (format 14: bytes blue, green, red, alpha).
  uint32_t AddTexture(testsupport::TgbinWriter& w) override {
    testsupport::ZotTexture red;
    red.width = red.height = 4;
    red.format = 14;
    red.levels = {std::vector<uint8_t>(64)};
    for (uint32_t i = 0; i < 16; ++i) {
      red.levels[0][i * 4 + 2] = 0xFF;
      red.levels[0][i * 4 + 3] = 0xFF;
    }
    std::vector<uint8_t> file = testsupport::ZotNative(0, {red});
    EXPECT_TRUE(zokxZotConvertToNative(file.data(), static_cast<uint32_t>(file.size()), false));
    return w.AddChunk("zokxChunkTexture", "red", testsupport::TextureChunkPayload(file, 0, 4, 4), 0, "data/fx/r.tgbin");
  }
  static bool RedNear(const std::vector<uint32_t>& px, int32_t cx, int32_t cy, int32_t reach) {
    for (int32_t y = cy - reach; y <= cy + reach; ++y)
      for (int32_t x = cx - reach; x <= cx + reach; ++x)
        if (x >= 0 && y >= 0 && x < int32_t(kSize) && y < int32_t(kSize) && px[size_t(y) * kSize + x] == kRed)
          return true;
    return false;
  }

  testsupport::GlBridge gl;
};

TEST_F(ParticleGpu, DeferredBillboardsShowInTheNextFrame) {
  // A burst of 8 still particles at (16, 32), 4 x 4 texels drawn twice as
  // large, from a red texture.
  Place(locator, 16.0f, 32.0f, 0.0f);
  ParticlePayload p;
  p.emitters.push_back(testsupport::EmittingEmitter(8.0f, 1000));
  p.emitters[0].params.U8(0, 1);
  p.emitters[0].params.F32(76, 2.0f).F32(80, 2.0f).F32(84, 2.0f);  // scale key 1
  p.timingTables = {{testsupport::ParticleSwitchStart(0)}};
  const int32_t id = MakeRoot(p);
  ASSERT_GT(id, 0);
  Frame(id);
  ASSERT_EQ(Manager()->FindRoot(id)->Count(), 8u);

  // This frame's draw only posts the jobs; the workers draw them after the
  // next frame's start, and the screen's end waits for them.
  Manager()->DrawRoot(id);
  Manager()->Draw();
  const std::vector<uint32_t> first = gl.Finish();
  ASSERT_EQ(first.size(), size_t(kSize) * kSize);
  EXPECT_FALSE(RedNear(first, 16, 32, 8));

  zokxParticleDrawPool::Get().StartDeferredFrame();
  zokxParticleDrawPool::Get().EndScreen();
  const std::vector<uint32_t> next = gl.Finish();
  ASSERT_EQ(next.size(), size_t(kSize) * kSize);
  EXPECT_TRUE(RedNear(next, 16, 32, 4));
  EXPECT_FALSE(RedNear(next, 48, 32, 8));
}

}  // namespace
