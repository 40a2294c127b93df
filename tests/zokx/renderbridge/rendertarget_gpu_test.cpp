// Render-target sets on the GL device (llvmpipe): what is drawn into a set
// is what a later sprite samples from it, and a sprite that samples the set it
// draws into goes through the companion copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/rxtexture.h"
#include "ztp3builder.h"

namespace {

constexpr uint32_t kSize = 64;
constexpr uint32_t kRed = 0xFF0000FFu, kBlue = 0xFFFF0000u;
constexpr int32_t kTarget = 1;
constexpr uint32_t kBlueTexture = 100;

struct Capture {
  std::mutex m;
  std::vector<uint32_t> pixels;
  uint32_t width = 0;
};

// The back buffer at the end of the frame, on the render thread
// (r | g << 8 | b << 16 | a << 24, rows top first).
void CaptureBackBuffer(rxDevice* device, gpu::Device*, void* argument) {
  Capture& c = *static_cast<Capture*>(argument);
  rxImage img;
  if (!device || !device->CaptureBackBuffer(img)) return;
  std::lock_guard<std::mutex> l(c.m);
  c.width = img.width;
  c.pixels.assign(size_t(img.width) * img.height, 0);
  for (uint32_t y = 0; y < img.height; ++y)
    for (uint32_t x = 0; x < img.width; ++x) {
      const uint8_t* p = &img.pixels[size_t(y) * img.rowPitch + size_t(x) * 4];
      c.pixels[size_t(y) * img.width + x] =
          uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

class BridgeRenderTargetGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd = cwd;
    // "ROOT:" is the build tree, where the sprite effect and shaders are.
    ASSERT_EQ(chdir(QEL_BUILD_ROOT), 0);
    rxDestroyFileSystem();
    rxCreateFileSystem();
    zorxSetRenderEngineHooks(nullptr);
    rxSetDeviceBackend(gpu::Backend::GL);
    ASSERT_EQ(zorxInitialize(kSize, kSize, 0, 0x80, 1), 0);
    ASSERT_NE(zorxGetSpriteRenderer(), nullptr);
    ASSERT_NE(zorxGetRenderTargetManager(), nullptr);
    zorxBridgeFlags = kZorxNativeByteOrder;
    zorxSetTextureIdBase(0);
    // A 4 x 4 blue texture (bytes blue, green, red, alpha).
    Ztp3Builder b;
    b.bigEndian = false;
    Ztp3Texture t;
    t.pixels = Ztp3SolidChain(t, {0xFF, 0x00, 0x00, 0xFF});
    b.textures.push_back(t);
    const std::vector<uint8_t> block = b.Build();
    ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), kBlueTexture, 1), 1);
    zorxLoadIdentity();
    // A right-handed projection as the game's cameras set: sprites at depth 0
    // and the copies (placed at the projection's near side) both lie inside
    // the depth range.
    zorxSetOrthoProjection(-1, 1, -1, 1, -1, 1);

    // The set, cleared red, with the blue texture over its left half.
    ASSERT_EQ(zorxCreateRenderTarget(kTarget, kSize, kSize, 1, 0, 0, 0), 1);
    zorxNextSequence();
    ASSERT_EQ(zorxSetRenderTarget(kTarget), 1);
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zorxSetClearColor(1, 0, 0, 1);
    zorxClear(7);
    ASSERT_EQ(zorxDrawSprite(&Sprite(kBlueTexture, 4, 4, 0, 8, 16)), 1);
  }
  void TearDown() override {
    zorxTerminate();
    rxDestroyFileSystem();
    zorxBridgeFlags = 0;
    ASSERT_EQ(chdir(oldCwd.c_str()), 0);
  }
  // A sprite of the source rectangle (0, 0, w, h) of a texture, its top left
  // corner at (x, 0), scaled.
  static const zorxSpriteDesc& Sprite(uint32_t texture, float w, float h, float x, float scaleX, float scaleY) {
    static zorxSpriteDesc d;
    d = zorxSpriteDesc{};
    d.x = x;
    d.width = w;
    d.height = h;
    d.scaleX = scaleX;
    d.scaleY = scaleY;
    d.texture = texture;
    return d;
  }
  // Draws the set over the whole back buffer, ends the frame, waits until the
  // render thread has run it and returns the back buffer.
  std::vector<uint32_t> ShowSet() {
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
    EXPECT_EQ(zorxDrawSprite(&Sprite(kTarget, kSize, kSize, 0, 1, 1)), 1);
    zorxEnqueueFunctionStage4(&CaptureBackBuffer, &capture);
    zorxFlip();
    zorxFlip();  // returns once the first frame has been executed
    std::lock_guard<std::mutex> l(capture.m);
    EXPECT_EQ(capture.width, kSize);
    return capture.pixels;
  }
  void ExpectHalves(const std::vector<uint32_t>& px, uint32_t left, uint32_t right) {
    ASSERT_EQ(px.size(), size_t(kSize) * kSize);
    for (uint32_t y : {2u, 31u, 61u})
      for (uint32_t x : {2u, 29u, 34u, 61u})
        EXPECT_EQ(px[y * kSize + x], x < kSize / 2 ? left : right) << x << "," << y;
  }

  std::string oldCwd;
  Capture capture;
};

TEST_F(BridgeRenderTargetGpu, WhatIsDrawnIntoTheSetIsSampledFromIt) { ExpectHalves(ShowSet(), kBlue, kRed); }

TEST_F(BridgeRenderTargetGpu, SamplingTheBoundSetCopiesItsLeftHalfOntoItsRightHalf) {
  // Still bound: the sprite reads the set's left half and writes its right half.
  ASSERT_EQ(zorxDrawSprite(&Sprite(kTarget, kSize / 2, kSize, kSize / 2, 1, 1)), 1);
  EXPECT_EQ(zorxGetRenderTargetManager()->BoundSet(), zorxGetRenderTargetManager()->FindSet(kTarget));
  ExpectHalves(ShowSet(), kBlue, kBlue);
}

TEST_F(BridgeRenderTargetGpu, SampleSettingRecreatesTheSetsTexturesAtTheFrameSwap) {
  ASSERT_EQ(zorxCreateRenderTarget(2, 16, 16, 1 | (6u << 16), 0, 0, 0), 1);
  zorxRenderTargetSet* set = zorxGetRenderTargetManager()->FindSet(2);
  ASSERT_NE(set, nullptr);
  ASSERT_NE(set->depthStencil, nullptr);
  const rxTexture* colour = zorxGetTextureManager()->Find(2)->handle->Texture();
  zorxSetRenderTargetMsaa(2, 0x104);  // the low 8 bits
  zorxSetRenderTargetMsaa(77, 4);     // no set: nothing happens
  zorxFlip();
  zorxFlip();
  EXPECT_EQ(colour->SampleCount(), 4u);
  EXPECT_EQ(set->depthStencil->Texture()->SampleCount(), 4u);
  // Other sets and the companion keep theirs.
  EXPECT_EQ(zorxGetTextureManager()->Find(kTarget)->handle->Texture()->SampleCount(), 1u);
  EXPECT_EQ(zorxGetTextureManager()->Find(2 ^ kZorxCompanionIdMask)->handle->Texture()->SampleCount(), 1u);
}

}  // namespace
