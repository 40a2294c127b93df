// Render-target sets on the GL device (llvmpipe): what is drawn into a set
// is what a later sprite samples from it, and a sprite that samples the set it
// draws into goes through the companion copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "glbridge.h"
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

class BridgeRenderTargetGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    // "ROOT:" is the build tree, where the sprite effect and shaders are.
    ASSERT_NO_FATAL_FAILURE(gl.Start(kSize, kSize));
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
  void TearDown() override { gl.Stop(); }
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
    return gl.Finish();
  }
  void ExpectHalves(const std::vector<uint32_t>& px, uint32_t left, uint32_t right) {
    ASSERT_EQ(px.size(), size_t(kSize) * kSize);
    for (uint32_t y : {2u, 31u, 61u})
      for (uint32_t x : {2u, 29u, 34u, 61u})
        EXPECT_EQ(px[y * kSize + x], x < kSize / 2 ? left : right) << x << "," << y;
  }

  testsupport::GlBridge gl;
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
