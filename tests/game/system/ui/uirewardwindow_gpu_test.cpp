// The item reward window drawn through the game's UI screen on the OpenGL
// device (llvmpipe) over a white screen, 1280 x 720 so that UI units are
// pixels: once open, its generated panel fills its rectangle in the panel's
// colour and the shade dims everything else to 30 % white. Set
// QEL_TEST_FRAME_OUT to a path to get the captured frame as a PPM picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "cmn/kxgame.h"
#include "cmnuibuilder.h"
#include "rewardwindowbuilder.h"
#include "system/ui/cmn/kxuiitemreward.h"
#include "system/ui/draw/kxuifontapp.h"
#include "uiscreengpufixture.h"

namespace {

class RewardWindowDrawGpu : public testsupport::UiScreenGpuFixture {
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
    window_.reset();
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
  static void ExpectColour(uint32_t pixel, uint32_t rgba, const char* where) {
    EXPECT_NEAR(int(pixel & 0xFF), int(rgba >> 24), 6) << where;
    EXPECT_NEAR(int(pixel >> 8 & 0xFF), int(rgba >> 16 & 0xFF), 6) << where;
    EXPECT_NEAR(int(pixel >> 16 & 0xFF), int(rgba >> 8 & 0xFF), 6) << where;
  }

  kxUiObjectList defaultList_;
  kxUiObjectHelper::FontAppMaker savedMaker_ = nullptr;
  std::unique_ptr<kxUiItemReward> window_;
};

TEST_F(RewardWindowDrawGpu, OpenItemWindowShowsItsPanelOverTheShade) {
  window_ = std::make_unique<kxUiItemReward>();
  const int32_t kind = 0;
  window_->SetKind(&kind);
  for (int i = 0; i < 60 && window_->GetPhase() != kxUiItemReward::kShown; ++i) window_->Ctrl();
  ASSERT_EQ(window_->GetPhase(), kxUiItemReward::kShown);
  window_->Ctrl();

  const std::vector<uint32_t> px = DrawFrame(1.0f, [&] { window_->Draw(); });
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  Save(px);
  const float cx = testsupport::kRewardWindowCentreX, cy = testsupport::kRewardWindowCentreY;
  const float hw = testsupport::kItemWindowHalfWidth, hh = testsupport::kItemWindowHalfHeight;
  // Inside the panel, near its corners (away from the texts, the icon and
  // the name band).
  for (const auto& [x, y] : {std::pair{cx - hw + 12, cy - hh + 12}, std::pair{cx + hw - 12, cy - hh + 12},
                             std::pair{cx - hw + 12, cy + hh - 12}, std::pair{cx + hw - 60, cy + hh - 12}})
    ExpectColour(At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y)), testsupport::kRewardWindowColour,
                 "inside the panel");
  // The name band across the middle.
  ExpectColour(At(px, static_cast<uint32_t>(cx - 300), static_cast<uint32_t>(cy + 30)),
               testsupport::kRewardNameBandColour, "the name band");
  // Outside: white under the 0.7 black shade, 30 % white.
  for (const auto& [x, y] : {std::pair{100u, 100u}, std::pair{640u, 600u}, std::pair{640u, 150u},
                             std::pair{1270u, 710u}, std::pair{static_cast<uint32_t>(cx + hw + 8), 360u}})
    ExpectColour(At(px, x, y), 0x4D4D4DFFu, "outside the window");
}

}  // namespace
