// The scrolling single-line text of preset 2 in the generated common font
// drawn on the OpenGL device (llvmpipe) into a 1280 x 720 back buffer
// cleared to black: once a long white text has scrolled into the left fade
// band, the glyphs inside the band light their pixels dimmer than those in
// the middle of the area.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "glbridge.h"
#include "kxframework.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinloadsystem.h"
#include "truetypefontbuilder.h"
#include "ui/kxuiresourcemanager.h"
#include "uidisplaycamera.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720;

class ScrollFontAppDrawGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl_.Start(kWidth, kHeight));
    zorxBridgeFlags = kZorxNativeByteOrder;
    zokxTextureIdManager::Create(16);
    zokxTextInitialize();
    if (zokxSystem::Get() == nullptr) ownSystem_ = zokxSystem::Create();
    zokxSystem::Get()->SelectLanguage(1);
    zokxSystem::Get()->SetFrameRate(60);
    bool written = false;
    // The generated common font under the name the element asks for (no
    // path tokens are replaced here).
    for (const testsupport::GameDataFile& file : testsupport::BuildGameFontFiles())
      if (!written && file.path.find("/tggame_cmn_cmn.") != std::string::npos)
        written = files_.Write(kxCommonFontPath, file.bytes);
    ASSERT_TRUE(written);
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    resources_.RequestLoad(kxCommonFontPath, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxCommonFontPath), 2u);
    kxInstallFontAppMaker();
  }
  void TearDown() override {
    scroller_.reset();
    kxFramework::Get().uiResources = nullptr;
    if (ownSystem_ != nullptr) zokxSystem::Destroy();
    testsupport::TgbinLoadSystem::ReleaseDocuments();
    zokxTextTerminate();
    zokxTextureIdManager::Destroy();
    gl_.Stop();
  }
  // The mean green level of the lit pixels in the columns x0 .. x1 - 1 of
  // the text's row band, and how many there are.
  static float MeanLit(const std::vector<uint32_t>& px, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1,
                       int* count) {
    double sum = 0;
    *count = 0;
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x) {
        const uint32_t g = px[size_t(y) * kWidth + x] >> 8 & 0xFF;
        if (g < 24) continue;
        sum += g;
        ++*count;
      }
    return *count > 0 ? static_cast<float>(sum / *count) : 0.0f;
  }

  testsupport::GlBridge gl_;
  testsupport::TgbinLoadSystem files_;
  kxUiResourceManager resources_;
  zokxSystem* ownSystem_ = nullptr;
  std::unique_ptr<kxUiScrollFontApp> scroller_;
};

TEST_F(ScrollFontAppDrawGpu, GlyphsInTheLeftFadeBandAreDimmer) {
  scroller_ = std::make_unique<kxUiScrollFontApp>();
  scroller_->Create(2, 1, 5);
  kxUiFontApp* text = scroller_->GetText();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->GetTextObject(), nullptr);
  text->SetColorBytes(0xFFFFFF00u, 0);
  std::string body;
  while (body.size() < 160) body += "HELLO WORLD ";
  scroller_->SetText(body.c_str());
  ASSERT_GT(scroller_->textWidth, scroller_->areaWidth);
  // Open (10 frames), the delay of 3500 units (70 frames), then 60 frames
  // of 1.75 pixels: the text has run well into the band.
  for (int frame = 0; frame < 140; ++frame) {
    text->AfterCtrl();
    scroller_->Ctrl();
  }
  ASSERT_GT(scroller_->elapsed, scroller_->delay);
  ASSERT_GE(text->GetQueueLength(), 1u);

  testsupport::BeginUiCameraFrame(kWidth, kHeight, 0);
  text->Draw();
  const std::vector<uint32_t> px = gl_.Finish();
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);

  // The area runs from x 140, 335 wide, with bands of 32 at both ends; the
  // text's row starts at y 575.
  const float left = scroller_->position.x, band = scroller_->fadeWidth;
  const uint32_t y0 = 560, y1 = 620;
  int inBand = 0, inMiddle = 0;
  const float bandLevel = MeanLit(px, uint32_t(left + 2), uint32_t(left + band - 4), y0, y1, &inBand);
  const float middleLevel = MeanLit(px, uint32_t(left + 110), uint32_t(left + 230), y0, y1, &inMiddle);
  ASSERT_GT(inBand, 10);
  ASSERT_GT(inMiddle, 50);
  EXPECT_LT(bandLevel, middleLevel * 0.8f) << "band " << bandLevel << ", middle " << middleLevel;
  // Nothing is drawn left of the area.
  int outside = 0;
  MeanLit(px, 0, uint32_t(left) - 12, y0, y1, &outside);
  EXPECT_EQ(outside, 0);
}

}  // namespace
