// The game's icon text drawn on the OpenGL device (llvmpipe) into a
// 1280 x 720 back buffer cleared to mid grey, and read back: an arrow icon
// between two glyphs of the synthetic font (solid white glyphs) shows its
// texels there, and the decide button's tag shows the key cap (the
// picture of the pad's button) the system names as decide.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "glbridge.h"
#include "icontablebuilder.h"
#include "kxframework.h"
#include "kxkeyicon.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxtexturemanager.h"
#include "scriptedinputdevices.h"
#include "system/ui/draw/kxuiicontext.h"
#include "textfixture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "uidisplaycamera.h"
#include "uifilebuilder.h"
#include "zokxsystem.h"
#include "zokxtext.h"
#include "ztp3builder.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720;
constexpr uint32_t kPage = 0x500;
constexpr uint32_t kGrey = 0xFF808080u, kRed = 0xFF0000FFu;
constexpr uint32_t kRightFace = 0x2000, kBottomFace = 0x4000;

// 0xRRGGBBAA to the back buffer's 0xAABBGGRR.
uint32_t Pixel(uint32_t rgba) {
  return 0xFF000000u | (rgba >> 8 & 0xFF) << 16 | (rgba >> 16 & 0xFF) << 8 | (rgba >> 24 & 0xFF);
}

class IconTextDrawGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl_.Start(kWidth, kHeight));
    zorxBridgeFlags = kZorxNativeByteOrder;
    zokxTextureIdManager::Create(16);
    Ztp3Builder page;
    page.bigEndian = false;
    Ztp3Texture t;
    t.width = 128;
    t.height = 96;
    t.pixels = Ztp3SolidChain(t, {0xFF, 0xFF, 0xFF, 0xFF});
    page.textures = {t};
    const std::vector<uint8_t> block = page.Build();
    ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), kPage, 1), 1);
    font_.SetGlyphTexture(kPage);
    zokxTextInitialize();
    if (zokxSystem::Get() == nullptr) ownSystem_ = zokxSystem::Create();
    sys_ = zokxSystem::Get();
    sys_->SetupInput(8, 7);
    for (int p = 0; p < 8; ++p) sys_->SetPlayerDevice(p, p);
    dev_.pads[0].capability = 1u << 24;  // a type-1 pad: decide on the right face is icon 145
    dev_.connected[0] = true;
    sys_->MarkInputChanged();
    sys_->UpdateInput();
    kxSetKeyIconHooks(kxKeyIconHooks());
    manager_.Init();
    kxFramework::Get().uiManager = &manager_;

    // The icon atlas: the arrow's 8 x 8 texels red, the rest green.
    std::vector<uint32_t> atlas(16 * 16, 0x00FF00FFu);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) atlas[y * 16 + x] = 0xFF0000FFu;
    testsupport::UiFileBuilder icons(testsupport::kIconTableFile);
    icons.AddTexture("atlas", 16, 16, atlas);
    icons.AddBinaryChunk(testsupport::kIconTableChunk,
                         testsupport::BuildIconTablePayload(
                             {{"arr_r", testsupport::kIconTableFile, "atlas", 0, 0, 8, 8, 2.0f, 0.0f, 0, 0},
                              {"btn_rr", "", "", 8, 8, 8, 8, 1.0f, 0.0f, 0, 0}}));
    ASSERT_TRUE(files_.Write(testsupport::kIconTableFile, icons.Write()));
    testsupport::UiFileBuilder keys(kxUiIconText::kKeyIconFile);
    for (int n : {145, 146}) {
      char name[24];
      std::snprintf(name, sizeof name, "key_#%03d", n);
      keys.AddTexture(name, testsupport::kKeyCapWidth, testsupport::kKeyCapHeight, testsupport::KeyCapTexels(n));
    }
    ASSERT_TRUE(files_.Write(kxUiIconText::kKeyIconFile, keys.Write()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxIconTablePath, false), nullptr);
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxUiIconText::kKeyIconFile, false), nullptr);
    kxLoadIconTable();
    text_ = std::make_unique<kxUiIconText>();
    text_->SetFont(font_.Get());
    text_->position = zokxVector2(100, 100);
    text_->depth = 0.0f;
    text_->keyPlayer = 0;
    text_->keyDevice = 0;  // the pad
  }
  void TearDown() override {
    text_.reset();
    kxClearIconTable();
    zokxTgbinDocManager::Get().Release(kxUiIconText::kKeyIconFile);
    zokxTgbinDocManager::Get().Release(kxIconTablePath);
    kxFramework::Get().uiManager = nullptr;
    manager_.Terminate();
    if (ownSystem_ != nullptr) zokxSystem::Destroy();
    testsupport::TgbinLoadSystem::ReleaseDocuments();
    zokxTextTerminate();
    zokxTextureIdManager::Destroy();
    gl_.Stop();
  }
  std::vector<uint32_t> DrawText(const char* string) {
    testsupport::BeginUiCameraFrame(kWidth, kHeight, 0.5f);
    text_->SetString(string);
    text_->Draw();
    std::vector<uint32_t> px = gl_.Finish();
    EXPECT_EQ(px.size(), size_t(kWidth) * kHeight);
    return px;
  }
  static bool Close(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8) return false;
    return true;
  }
  // Key cap n's texel at the share (u, v) of its width and height, over the
  // grey back buffer, as a back-buffer pixel.
  static uint32_t CapPixel(int n, float u, float v) {
    const std::vector<uint32_t> texels = testsupport::KeyCapTexels(n);
    const uint32_t t = texels[size_t(v * testsupport::kKeyCapHeight) * testsupport::kKeyCapWidth +
                              size_t(u * testsupport::kKeyCapWidth)];
    const uint32_t a = t & 0xFF;
    uint32_t rgba = 0xFF;
    for (int shift = 8; shift < 32; shift += 8) rgba |= ((((t >> shift) & 0xFF) * a + 0x80 * (255 - a)) / 255) << shift;
    return Pixel(rgba);
  }
  static uint32_t At(const std::vector<uint32_t>& px, float x, float y) {
    const size_t i = size_t(y) * kWidth + size_t(x);
    return i < px.size() ? px[i] : 0;
  }

  testsupport::GlBridge gl_;
  testsupport::TgbinLoadSystem files_;
  testsupport::ScriptedInputDevices dev_;
  testsupport::TextFixtureFont font_;
  zokxSystem* ownSystem_ = nullptr;
  zokxSystem* sys_ = nullptr;
  kxUiManager manager_;
  std::unique_ptr<kxUiIconText> text_;
};

TEST_F(IconTextDrawGpu, ArrowTexelsBetweenTheGlyphs) {
  const std::vector<uint32_t> px = DrawText("A<icon arr_r>B");
  ASSERT_NE(text_->sprite, nullptr);
  const kxUiSprite& icon = *text_->sprite;
  // The glyph advance is 10: the icon starts where A's advance ends, and
  // its 8 texels at scale 2 fill 16 pixels before B.
  EXPECT_FLOAT_EQ(icon.position.x, 110.0f);
  const float cx = icon.position.x + 8.0f, cy = icon.position.y + 8.0f;
  EXPECT_TRUE(Close(At(px, cx, cy), kRed)) << std::hex << At(px, cx, cy);
  EXPECT_TRUE(Close(At(px, icon.position.x + 2, icon.position.y + 2), kRed));
  EXPECT_TRUE(Close(At(px, icon.position.x + 14, icon.position.y + 14), kRed));
  // Between the end of A's quad (108) and the icon nothing is drawn.
  EXPECT_TRUE(Close(At(px, icon.position.x - 1, cy), kGrey)) << std::hex << At(px, icon.position.x - 1, cy);
  // B's quad starts right after the icon and is white.
  EXPECT_TRUE(Close(At(px, 130, icon.position.y + 14), 0xFFFFFFFFu)) << std::hex << At(px, 130, icon.position.y + 14);
}

TEST_F(IconTextDrawGpu, DecideTagShowsTheDecideButtonsKeyCap) {
  struct Case {
    uint32_t confirm;
    int keyCap;
  };
  for (const Case& c : {Case{kRightFace, 145}, Case{kBottomFace, 146}}) {
    sys_->confirmMask = c.confirm;
    const std::vector<uint32_t> px = DrawText("<icon btn_ok>");
    ASSERT_NE(text_->sprite, nullptr);
    const kxUiSprite& cap = *text_->sprite;
    // 30 pixels square at the text's scale of 1: a point of its button's
    // face, left of its letter, shows the cap's own texel there over the
    // grey, and so does one as far in from its right edge; past the cap
    // the grey.
    const float y = cap.position.y + 15.0f;
    for (const float inside : {6.0f, 24.0f}) {
      const float x = cap.position.x + inside;
      EXPECT_TRUE(Close(At(px, x, y), CapPixel(c.keyCap, inside / 30.0f, 0.5f)))
          << c.keyCap << std::hex << " " << At(px, x, y) << " for " << CapPixel(c.keyCap, inside / 30.0f, 0.5f);
    }
    EXPECT_TRUE(Close(At(px, cap.position.x + 32.0f, y), kGrey));
  }
}

}  // namespace
