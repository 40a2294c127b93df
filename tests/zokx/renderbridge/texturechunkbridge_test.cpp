// Texture chunks of a loaded document create their textures through the
// bridge's texture manager.
#include <gtest/gtest.h>

#include "device/rxdevice.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/rxtexture.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zotbuilder.h"

using namespace testsupport;

namespace {

class TextureChunkBridgeTest : public TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    rxSetDeviceBackend(gpu::Backend::Null);
    rxWindowParams p;
    p.width = 16;
    p.height = 16;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    zorxBridgeFlags = 7;  // the engine hands the bridge containers in the machine's order
    zorxCreateTextureManager();
    zokxTextureIdManager::Create(16);
  }
  void TearDown() override {
    TgbinParseFixture::TearDown();
    zokxTextureIdManager::Destroy();
    zorxDestroyTextureManager();
    zorxBridgeFlags = 0;
  }
  rxDeviceD3D11 dev;
};

ZotTexture Tex(uint8_t format, uint32_t id) {
  ZotTexture t;
  t.width = t.height = 4;
  t.format = format;
  t.id = id;
  t.levels = ZotLevels(0, format == 3 ? 14 : format, 4, 4, false, 1, 0x5A);
  return t;
}

// A container whose second texture has no format: the load stops there with
// a failure, the document is flagged, the first texture stays registered and
// neither the failed texture nor the one after it is registered.
TEST_F(TextureChunkBridgeTest, TextureThatIsNotCreatedFlagsTheDocument) {
  TgbinWriter w;
  w.AddChunk("zokxChunkTexture", "good", TextureChunkPayload(ZotBigEndian(0, {Tex(14, 0x10000100)})), 0,
             "data/chr/t.tgbin");
  w.AddChunk("zokxChunkTexture", "bad",
             TextureChunkPayload(ZotBigEndian(0, {Tex(14, 0x10000200), Tex(3, 0x10000201), Tex(14, 0x10000202)})), 0,
             "data/chr/t.tgbin");
  zokxTgbinDocument* doc = Parse(w.Write());
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(doc->GetTextureErrorFlags() & 1, 0);
  zorxTextureManager* m = zorxGetTextureManager();
  ASSERT_NE(m->Find(0x10000100), nullptr);
  ASSERT_NE(m->Find(0x10000100)->handle->Texture(), nullptr);
  EXPECT_NE(m->Find(0x10000200), nullptr);
  EXPECT_EQ(m->Find(0x10000201), nullptr);
  EXPECT_EQ(m->Find(0x10000202), nullptr);

  TgbinWriter fine;
  fine.AddChunk("zokxChunkTexture", "fine", TextureChunkPayload(ZotBigEndian(0, {Tex(14, 0x10000300)})), 0,
                "data/chr/u.tgbin");
  zokxTgbinDocument* ok = Parse(fine.Write());
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->GetTextureErrorFlags() & 1, 0);
  EXPECT_NE(m->Find(0x10000300), nullptr);
}

}  // namespace
