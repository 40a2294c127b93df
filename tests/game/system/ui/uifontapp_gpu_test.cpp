// The game's text element in the generated common font (DejaVu Sans baked
// by the content builder, or its stand-in) drawn on the OpenGL device
// (llvmpipe) into a 1280 x 720 back buffer cleared to black, and read back:
// "QEL" in white, anchor 4 at (640, 360), lights pixels only inside the box
// the element measures for it, in white; with its outline on, the white
// main pass lies over the black outline; shrunk some 5 : 1, a row of thin
// letters keeps every stroke, each about as bright as the others. Set
// QEL_TEST_FRAME_OUT to a path to get the drawn frame as a PPM picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "glbridge.h"
#include "kxframework.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuiicontext.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinloadsystem.h"
#include "truetypefontbuilder.h"
#include "ui/kxuiresourcemanager.h"
#include "uidisplaycamera.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720;
constexpr const char* kFontFile = "data/ui/font/_SPEC/tggame_cmn_cmn.tgbin";

class FontAppDrawGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl_.Start(kWidth, kHeight));
    zorxBridgeFlags = kZorxNativeByteOrder;
    zokxTextureIdManager::Create(16);
    zokxTextInitialize();
    if (zokxSystem::Get() == nullptr) ownSystem_ = zokxSystem::Create();
    zokxSystem::Get()->SelectLanguage(1);
    bool written = false;
    // The generated common font of the "cmn" code, under the name the
    // element asks for (no path tokens are replaced here).
    for (const testsupport::GameDataFile& file : testsupport::BuildGameFontFiles())
      if (!written && file.path.find("/tggame_cmn_cmn.") != std::string::npos)
        written = files_.Write(kFontFile, file.bytes);
    ASSERT_TRUE(written);
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    resources_.RequestLoad(kFontFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kFontFile), 2u);
    kxInstallFontAppMaker();
  }
  void TearDown() override {
    element_.reset();
    kxFramework::Get().uiResources = nullptr;
    if (ownSystem_ != nullptr) zokxSystem::Destroy();
    testsupport::TgbinLoadSystem::ReleaseDocuments();
    zokxTextTerminate();
    zokxTextureIdManager::Destroy();
    gl_.Stop();
  }

  // One frame cleared to the grey level (0 black, 1 white) with the element
  // drawn at (640, 360) under the UI screen's display camera.
  std::vector<uint32_t> DrawAtCentre(float clear) {
    testsupport::BeginUiCameraFrame(kWidth, kHeight, clear);
    element_->SetTextPosition(640, 360, -0.5f);
    element_->Draw();
    return gl_.Finish();
  }

  // The frame as a PPM picture at QEL_TEST_FRAME_OUT with `suffix` added,
  // when it is set.
  static void WriteFrame(const std::vector<uint32_t>& px, const std::string& suffix) {
    const char* out = std::getenv("QEL_TEST_FRAME_OUT");
    if (out == nullptr) return;
    FILE* f = std::fopen((out + suffix).c_str(), "wb");
    if (f == nullptr) return;
    std::fprintf(f, "P6 %u %u 255\n", kWidth, kHeight);
    for (uint32_t v : px) {
      uint8_t b[3] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)};
      std::fwrite(b, 1, 3, f);
    }
    std::fclose(f);
  }

  testsupport::GlBridge gl_;
  testsupport::TgbinLoadSystem files_;
  kxUiResourceManager resources_;
  zokxSystem* ownSystem_ = nullptr;
  std::unique_ptr<kxUiFontApp> element_;
};

TEST_F(FontAppDrawGpu, QelLightsOnlyItsMeasuredBox) {
  element_.reset(kxUiFontApp::CreateText(0, 5, 2));  // the "cmn" common font
  ASSERT_NE(element_, nullptr);
  ASSERT_NE(element_->GetTextObject(), nullptr);
  element_->SetColorBytes(0xFFFFFFFFu);
  element_->SetAnchor(4);
  element_->SetText("QEL");
  const float w = element_->GetTextWidth();
  zokxVector2 size;
  element_->GetTextObject()->GetTextSize(&size);
  ASSERT_GT(w, 10.0f);
  ASSERT_GT(size.y, 10.0f);

  const std::vector<uint32_t> px = DrawAtCentre(0.0f);
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  WriteFrame(px, "");

  // A pixel counts as lit when its green channel is above a quarter.
  const float left = 640 - w / 2 - 1, right = 640 + w / 2 + 1;
  const float top = 360 - size.y / 2 - 1, bottom = 360 + size.y / 2 + 1;
  // White text: a lit pixel's blue follows its green (a texture read in
  // the wrong byte order shows yellow cells).
  int inside = 0, outside = 0, notWhite = 0;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      const uint32_t green = px[size_t(y) * kWidth + x] >> 8 & 0xFF, blue = px[size_t(y) * kWidth + x] >> 16 & 0xFF;
      if (green < 64) continue;
      if (blue + 16 < green) ++notWhite;
      if (x >= left && x <= right && y >= top && y <= bottom)
        ++inside;
      else
        ++outside;
    }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(notWhite, 0);
  EXPECT_EQ(outside, 0) << "box " << left << "," << top << " - " << right << "," << bottom;
}

// White text with its black outline over a grey screen: the outline's four
// passes stand behind the main pass, so the glyphs' cores stay white and
// the outline shows around them.
TEST_F(FontAppDrawGpu, OutlinedWhiteTextShowsWhiteOverItsOutline) {
  element_.reset(kxUiFontApp::CreateText(0, 5, 2));
  ASSERT_NE(element_, nullptr);
  element_->SetColorBytes(0xFFFFFFFFu);
  element_->SetOutline(1);
  element_->SetScale(3.0f, 3.0f, 1.0f);  // strokes wider than the outline
  element_->SetAnchor(4);
  element_->SetText("QEL");
  const std::vector<uint32_t> px = DrawAtCentre(0.5f);
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  int white = 0, black = 0;  // the main pass's cores, the outline's darkest
  for (uint32_t v : px) {
    const int r = int(v & 0xFF), g = int(v >> 8 & 0xFF), b = int(v >> 16 & 0xFF);
    if (r > 230 && g > 230 && b > 230) ++white;
    if (r < 64 && g < 64 && b < 64) ++black;
  }
  // About 320 white and 100 dark pixels; with the outline in front of the
  // main pass none is white.
  EXPECT_GT(white, 150);
  EXPECT_GT(black, 50);
}

// A row of "l"s drawn at 0.6 of the element's size (the page shrunk some
// 5 : 1, as a small line of the 1280 layout on a 640 x 360 screen): each
// stroke is some 0.6 pixels wide, and the strokes stand at every phase of
// the pixel grid. Every stroke shows, the faintest with at least half the
// ink of the heaviest: a page read at its full size alone drops the
// strokes that fall between its samples.
TEST_F(FontAppDrawGpu, ShrunkTextKeepsEveryStroke) {
  element_.reset(kxUiFontApp::CreateText(0, 5, 2));
  ASSERT_NE(element_, nullptr);
  element_->SetColorBytes(0xFFFFFFFFu);
  element_->SetScale(1.0f, 1.0f, 1.0f);
  element_->SetAnchor(4);
  constexpr int kStrokes = 12;
  element_->SetText(std::string(kStrokes, 'l').c_str());
  const float w = element_->GetTextWidth();
  zokxVector2 size;
  element_->GetTextObject()->GetTextSize(&size);
  ASSERT_GT(w, float(kStrokes));
  const std::vector<uint32_t> px = DrawAtCentre(0.0f);
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  WriteFrame(px, ".shrunk");
  // Each letter's ink: the green of the text's box summed over the
  // letter's advance (a stroke across two columns gives each a part).
  const int left = int(640 - w / 2) - 1, top = int(360 - size.y / 2) - 2, bottom = int(360 + size.y / 2) + 2;
  std::vector<int> ink(kStrokes, 0);
  for (int x = left; x <= int(640 + w / 2) + 1; ++x) {
    const int letter = std::clamp(int((float(x) + 0.5f - (640 - w / 2)) / (w / kStrokes)), 0, kStrokes - 1);
    for (int y = top; y <= bottom; ++y) ink[size_t(letter)] += int(px[size_t(y) * kWidth + size_t(x)] >> 8 & 0xFF);
  }
  const auto [faintest, brightest] = std::minmax_element(ink.begin(), ink.end());
  std::string inks;
  for (int v : ink) inks += " " + std::to_string(v);
  EXPECT_GT(*faintest, 0) << "a stroke lost:" << inks;
  EXPECT_GE(*faintest * 2, *brightest) << "strokes of uneven weight:" << inks;
}

}  // namespace
