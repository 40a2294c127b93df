// The game's dialog drawn through the game's UI screen on the OpenGL device
// (llvmpipe) over a white screen, 1280 x 720 so that UI units are pixels:
// once open, its generated frame fills the centred window rectangle with
// the frame's centre colour, and the backdrop dims everything else to 30 % white. Set QEL_TEST_FRAME_OUT to a path to
// get the captured frame as a PPM picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cmn/kxgame.h"
#include "cmnuibuilder.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "uiscreengpufixture.h"

namespace {

class UiDialogDrawGpu : public testsupport::UiScreenGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiScreenGpuFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildCommonUiFiles()) {
      if (file.path == testsupport::kCmnUiFile) {
        ASSERT_TRUE(sys_->Write(file.path, file.bytes));
      }
    }
    resources_.RequestLoad(testsupport::kCmnUiFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kCmnUiFile), 2u);
    kxGame::Get().owned.uiObjectList = &defaultList_;
    savedMaker_ = kxUiObjectHelper::GetFontAppMaker();
    kxInstallFontAppMaker();
  }
  void ReleaseWidgets() override {
    dialog_.reset();
    defaultList_.Clear();
    kxGame::Get().owned.uiObjectList = nullptr;
    kxUiObjectHelper::SetFontAppMaker(savedMaker_);
  }
  static void Save(const std::vector<uint32_t>& px) {
    const char* out = std::getenv("QEL_TEST_FRAME_OUT");
    if (out == nullptr) return;
    if (FILE* f = std::fopen(out, "wb")) {
      std::fprintf(f, "P6\n%u %u\n255\n", kWidth, kHeight);
      for (uint32_t p : px) {
        const unsigned char rgb[3] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)};
        std::fwrite(rgb, 1, 3, f);
      }
      std::fclose(f);
    }
  }
  static void ExpectColour(uint32_t pixel, int r, int g, int b, const char* where) {
    EXPECT_NEAR(int(pixel & 0xFF), r, 6) << where;
    EXPECT_NEAR(int(pixel >> 8 & 0xFF), g, 6) << where;
    EXPECT_NEAR(int(pixel >> 16 & 0xFF), b, 6) << where;
  }

  kxUiObjectList defaultList_;
  kxUiObjectHelper::FontAppMaker savedMaker_ = nullptr;
  std::unique_ptr<kxUiDialogApp> dialog_;
};

TEST_F(UiDialogDrawGpu, OpenDialogShowsItsFrameOverTheDimmedScreen) {
  dialog_ = std::make_unique<kxUiDialogApp>();
  dialog_->CreateDefault();
  dialog_->SetButtonKindQuiet(kxUiDialogApp::kNoKeys);
  dialog_->Open("MSG_OK", 1);
  for (int i = 0; i < 12; ++i) dialog_->Ctrl();
  ASSERT_EQ(dialog_->GetPhase(), kxUiTransition::kOpened);
  // The short message leaves the smallest width, centred on the screen.
  ASSERT_FLOAT_EQ(dialog_->GetRequestedSize().x, 300.0f);
  zokxVector2 origin;
  dialog_->GetOrigin(&origin, 1);
  const zokxVector2 size = dialog_->GetCurrentSize();

  const std::vector<uint32_t> px = DrawFrame(1.0f, [&] { dialog_->Draw(); });
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  Save(px);
  const uint32_t centre = testsupport::kMenuWindowCentreColour;
  const int r = int(centre >> 24), g = int(centre >> 16 & 0xFF), b = int(centre >> 8 & 0xFF);
  // Inside the window, away from the message in its middle.
  const auto inside = [&](float dx, float dy) {
    return At(px, static_cast<uint32_t>(origin.x + dx), static_cast<uint32_t>(origin.y + dy));
  };
  ExpectColour(inside(30, 10), r, g, b, "inside, upper left");
  ExpectColour(inside(size.x - 30, size.y - 10), r, g, b, "inside, lower right");
  // Outside: white under the 0.7 black backdrop, 30 % white.
  for (const auto& [x, y] :
       {std::pair{100u, 100u}, std::pair{640u, 600u}, std::pair{480u, 360u}, std::pair{1270u, 710u}})
    ExpectColour(At(px, x, y), 77, 77, 77, "outside the window");
}

}  // namespace
