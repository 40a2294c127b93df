// The item reward window drawn through the game's UI screen on the OpenGL
// device (llvmpipe) over a white screen, 1280 x 720 so that UI units are
// pixels: once open, its generated panel fills its rectangle in the panel's
// colour and the shade dims everything else to 30 % white. Set
// QEL_TEST_FRAME_OUT to a path to get the captured frame as a PPM picture.
//
// The main mode's gold popup after a battle of rank A: the A rank window
// stands in its colour at the popup's upper right, and once the count-up
// has ended the owned gold's digits are drawn at their node.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "cmnuigpufixture.h"
#include "mainmoderewardbuilder.h"
#include "mode/mainmode/kxuimainmodepointreward.h"
#include "rewardwindowbuilder.h"
#include "system/ui/cmn/kxuiitemreward.h"
#include "system/ui/cmn/kxuipointreward.h"

namespace {

class RewardWindowDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void ReleaseWindow() override { window_.reset(); }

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
  SaveFrame(px);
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

class GoldPopupDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    saved_ = kxUiPointReward::GetBattleSource();
    kxUiPointReward::BattleSource source;
    source.overallGrade = [] { return 1; };
    kxUiPointReward::SetBattleSource(source);
  }
  void TearDown() override {
    CmnUiGpuFixture::TearDown();
    kxUiPointReward::SetBattleSource(saved_);
  }
  void ReleaseWindow() override { popup_.reset(); }

  std::unique_ptr<kxUiMainModePointReward> popup_;
  kxUiPointReward::BattleSource saved_;
};

TEST_F(GoldPopupDrawGpu, RankAWindowAndTheOwnedGoldAfterTheCount) {
  popup_ = std::make_unique<kxUiMainModePointReward>();
  popup_->Start();
  popup_->SetEntries({{0, 100, 50, 99999999, 0, 0}});
  for (int i = 0; i < 400 && popup_->GetPhase() != kxUiMainModePointReward::kWaitConfirm; ++i) popup_->Ctrl();
  ASSERT_EQ(popup_->GetPhase(), kxUiMainModePointReward::kWaitConfirm);
  popup_->Ctrl();
  ASSERT_EQ(popup_->displayed, 150);

  const std::vector<uint32_t> px = DrawFrame(1.0f, [&] { popup_->Draw(); });
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  SaveFrame(px);
  ExpectColour(At(px, 1020, 150), testsupport::kGoldRankAColour, "the A rank window");
  ExpectColour(At(px, 400, 500), testsupport::kGoldPopupColour, "the popup's panel");
  // The digits "150" end at the owned gold's node (1000, 265), centred on
  // its height: black glyph pixels on the light panel left of the node.
  int glyph = 0;
  for (uint32_t y = 250; y < 280; ++y)
    for (uint32_t x = 900; x < 1000; ++x) {
      const uint32_t p = At(px, x, y);
      if ((p & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p >> 16 & 0xFF) < 60) ++glyph;
    }
  EXPECT_GT(glyph, 20);
}

}  // namespace
