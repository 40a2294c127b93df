// A texture container built by the engine's builder, stored in a texture
// chunk, reaches the GPU through the bridge's texture manager, and a sprite
// bound to that texture chunk's sprite takes its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "device/rxdevice.h"
#include "glbridge.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "render/zokxchunksprite.h"
#include "renderbridge/zokxzotformat.h"
#include "render/zokxsprite.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/rxtexture.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zotbuilder.h"

using namespace testsupport;

namespace {

class EngineTextureGpu : public TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(gl.Start(64, 64));
    gpu = rxDeviceD3D11::Current()->Gpu();
    // Engine containers reach the bridge in native order.
    zorxBridgeFlags = kZorxNativeByteOrder;
    zokxTextureIdManager::Create(16);
  }
  void TearDown() override {
    TgbinParseFixture::TearDown();
    zokxTextureIdManager::Destroy();
    gl.Stop();
  }
  // subresource: face x level count + level.
  std::array<uint8_t, 4> Texel(uint32_t id, uint32_t x, uint32_t y, uint32_t subresource = 0) {
    zorxTextureEntry* e = zorxGetTextureManager()->Find(id);
    const rxTexture* t = e && e->handle ? e->handle->Texture() : nullptr;
    gpu::Image img;
    if (!t || !gpu->readTexture(t->Resource(), subresource, img) || x >= img.width || y >= img.height) return {};
    const uint8_t* p = img.pixels.data() + y * img.rowPitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  testsupport::GlBridge gl;
  gpu::Device* gpu = nullptr;
};

}  // namespace

TEST_F(EngineTextureGpu, TextureChunkFromBuiltContainerReadsBack) {
  ZotTexture red;
  red.width = red.height = 4;
  red.format = 14;
  red.levels = {std::vector<uint8_t>(64)};
  for (size_t i = 0; i < 64; i += 4) {
    red.levels[0][i] = 0x10;
    red.levels[0][i + 1] = 0x20;
    red.levels[0][i + 2] = 0xC0;
    red.levels[0][i + 3] = 0xFF;
  }
  // The file stores the container big-endian, as the engine's loader reads.
  std::vector<uint8_t> file = ZotNative(0, {red});
  ASSERT_TRUE(zokxZotConvertToNative(file.data(), static_cast<uint32_t>(file.size()), false));

  TgbinWriter w;
  const uint32_t tex = w.AddChunk("zokxChunkTexture", "face", TextureChunkPayload(file), 0, "data/ui/s.tgbin");
  SpritePayload sprite;
  sprite.width = 48;
  sprite.height = 16;
  sprite.parts.resize(1);
  sprite.points = {{0, 0}, {48, 16}};
  sprite.textures = {w.LocalIndex(tex)};
  w.AddChunk("zokxChunkSprite", "spr", sprite.Bytes(112), 112, "data/ui/s.tgbin");
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkTexture*>(d->FindChunk(&zokxChunkTypeTexture, "face"));
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(d->GetTextureErrorFlags(), 0);
  const std::array<uint8_t, 4> texel{0x10, 0x20, 0xC0, 0xFF};
  EXPECT_EQ(Texel(chunk->GetId(), 3, 3), texel);

  auto* spriteChunk = static_cast<zokxChunkSprite*>(d->FindChunk(&zokxChunkTypeSprite, "spr"));
  ASSERT_NE(spriteChunk, nullptr);
  ASSERT_EQ(spriteChunk->textureCount, 1);
  EXPECT_EQ(spriteChunk->textureEntries[0]->GetChunk(), chunk);
  auto* s = static_cast<zokxSprite*>(spriteChunk->CreateInstance(nullptr));
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->size[0], 48);
  EXPECT_EQ(s->GetPointCount(), 2u);
  zokxDestroy(s);
}

namespace {

// B8G8R8A8 texel of one face and level.
std::array<uint8_t, 4> FaceLevelColour(uint32_t face, uint32_t level) {
  return {uint8_t(0x20 + 0x20 * face), uint8_t(0x08 + 0x30 * level), uint8_t(0xF0 - 0x10 * face), 0xFF};
}

// A format-14 texture whose every face and level is one colour, as the
// engine's builder takes it: level i holds all faces, face after face.
ZotTexture FaceLevelTexture(uint16_t width, uint16_t height, uint8_t levels, bool cube) {
  ZotTexture t;
  t.width = width;
  t.height = height;
  t.format = 14;
  t.cube = cube;
  t.mips = levels;
  for (uint32_t m = 0; m < levels; ++m) {
    std::vector<uint8_t> level;
    const uint32_t texels = std::max(1u, uint32_t{width} >> m) * std::max(1u, uint32_t{height} >> m);
    for (uint32_t f = 0; f < (cube ? 6u : 1u); ++f)
      for (uint32_t i = 0; i < texels; ++i) {
        const std::array<uint8_t, 4> c = FaceLevelColour(f, m);
        level.insert(level.end(), c.begin(), c.end());
      }
    t.levels.push_back(level);
  }
  return t;
}

}  // namespace

// A 3-level texture (its middle level smaller than 16 bytes) and a 2-level cube
// map made by the engine's builder reach the GPU with every level and face
// in place, through a texture chunk (file order, converted by the loader)
// and handed to the bridge's texture manager directly (native order).
TEST_F(EngineTextureGpu, LevelsAndFacesOfBuiltContainersReadBack) {
  const ZotTexture flat = FaceLevelTexture(4, 2, 3, false);  // levels of 32, 8 and 4 bytes
  const ZotTexture cube = FaceLevelTexture(2, 2, 2, true);
  const std::vector<uint8_t> native = ZotNative(0, {flat, cube});

  std::vector<uint8_t> file = native;
  ASSERT_TRUE(zokxZotConvertToNative(file.data(), static_cast<uint32_t>(file.size()), false));
  TgbinWriter w;
  w.AddChunk("zokxChunkTexture", "pair", TextureChunkPayload(file), 0, "data/ui/p.tgbin");
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkTexture*>(d->FindChunk(&zokxChunkTypeTexture, "pair"));
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(d->GetTextureErrorFlags(), 0);
  ASSERT_EQ(chunk->GetTextureCount(), 2);

  const uint32_t direct = 0x20000000;
  ASSERT_EQ(zorxLoadTextures(native.data(), native.size(), direct, 1), 2);

  struct Path {
    const char* name;
    uint32_t firstId;
  } paths[] = {{"texture chunk", chunk->GetBaseId()}, {"texture manager", direct}};
  struct Tex {
    const char* name;
    const ZotTexture* texture;
  } textures[] = {{"3 levels", &flat}, {"cube, 2 levels", &cube}};
  for (const Path& p : paths)
    for (uint32_t i = 0; i < 2; ++i) {
      const ZotTexture& t = *textures[i].texture;
      const uint32_t id = p.firstId + i;
      zorxTextureEntry* e = zorxGetTextureManager()->Find(id);
      ASSERT_TRUE(e && e->handle && e->handle->Texture()) << p.name << ", " << textures[i].name;
      EXPECT_EQ(e->handle->Texture()->MipLevels(), t.mips) << p.name << ", " << textures[i].name;
      for (uint32_t f = 0; f < (t.cube ? 6u : 1u); ++f)
        for (uint32_t m = 0; m < t.mips; ++m) {
          const uint32_t right = std::max(1u, uint32_t{t.width} >> m) - 1;
          const uint32_t bottom = std::max(1u, uint32_t{t.height} >> m) - 1;
          const uint32_t sub = f * t.mips + m;
          EXPECT_EQ(Texel(id, 0, 0, sub), FaceLevelColour(f, m))
              << p.name << ", " << textures[i].name << ", face " << f << ", level " << m;
          EXPECT_EQ(Texel(id, right, bottom, sub), FaceLevelColour(f, m))
              << p.name << ", " << textures[i].name << ", face " << f << ", level " << m;
        }
    }
}
