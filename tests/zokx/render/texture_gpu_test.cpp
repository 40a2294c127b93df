// A texture container built by the engine's builder, stored in a texture
// chunk, reaches the GPU through the bridge's texture manager, and a sprite
// bound to that texture chunk's sprite takes its size.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <unistd.h>

#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "materialchunkwriter.h"
#include "memory/zokxmemory.h"
#include "render/zokxchunksprite.h"
#include "render/zokxmakezot.h"
#include "render/zokxsprite.h"
#include "render/zokxtexture.h"
#include "render/zokxtextureidmanager.h"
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
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd = cwd;
    ASSERT_EQ(chdir(QEL_BUILD_ROOT), 0);
    rxDestroyFileSystem();
    rxCreateFileSystem();
    zorxSetRenderEngineHooks(nullptr);
    rxSetDeviceBackend(gpu::Backend::GL);
    ASSERT_EQ(zorxInitialize(64, 64, 0, 0x80, 1), 0);
    gpu = rxDeviceD3D11::Current()->Gpu();
    // Engine containers reach the bridge in native order.
    zorxBridgeFlags = kZorxNativeByteOrder;
    zokxTextureIdManager::Create(16);
  }
  void TearDown() override {
    TgbinParseFixture::TearDown();
    zokxTextureIdManager::Destroy();
    zorxTerminate();
    rxDestroyFileSystem();
    zorxBridgeFlags = 0;
    ASSERT_EQ(chdir(oldCwd.c_str()), 0);
  }
  std::array<uint8_t, 4> Texel(uint32_t id, uint32_t x, uint32_t y) {
    zorxTextureEntry* e = zorxGetTextureManager()->Find(id);
    const rxTexture* t = e && e->handle ? e->handle->Texture() : nullptr;
    gpu::Image img;
    if (!t || !gpu->readTexture(t->Resource(), 0, img)) return {};
    const uint8_t* p = img.pixels.data() + y * img.rowPitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  std::string oldCwd;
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

  TgbinWriter w(120);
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
