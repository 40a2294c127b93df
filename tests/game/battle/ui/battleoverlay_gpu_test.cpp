// The round call and the round timer drawn on llvmpipe from the generated
// layouts: "signal_round" and then "signal_fight" show their words on their
// rectangles,
// and the timer's two digit nodes show the colours of the digits of the
// remaining time; the result window's winner banner shows its words on its
// node; a stage gimmick banner covers its rectangle while it plays and is
// gone once it has played.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuibattleresult.h"
#include "battle/ui/kxuibattleroundbegin.h"
#include "battle/ui/kxuistagegimmickdisplay.h"
#include "battlehudbuilder.h"
#include "battleoverlaybuilder.h"
#include "cmn/kxgame.h"
#include "letteringpixels.h"
#include "stagegimmickbuilder.h"
#include "system/stage/kxstageid.h"
#include "testfighter.h"
#include "uiscreengpufixture.h"

namespace {

using namespace testsupport;
using testsupport::WordKind;

class BattleOverlayDrawGpu : public UiScreenGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiScreenGpuFixture::SetUp());
    for (const GameDataFile& file : BuildBattleHudFiles()) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    for (const GameDataFile& file : BuildBattleResultFiles()) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    for (const char* path : {"data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin",
                             kxUiBattleResult::kFile, kxUiBattleResult::kTextFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    kxGame::Get().owned.duelManager = &duel_;
    kxGame::Get().owned.uiObjectList = &list_;
    duel_.GetDuelParam().SetMode(1);
    duel_.GetDuelParam().GetRule().SetRoundCount(3);
    duel_.GetDuelParam().GetRule().SetTimeLimit(99);
    duel_.SetupJudge();
    duel_.GetJudge().BeginRound();
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
    }
  }
  void ReleaseWidgets() override {
    result_.reset();
    overlay_.reset();
    hud_.reset();
    list_.Clear();
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    kxGame::Get().owned.uiObjectList = nullptr;
    kxGame::Get().owned.duelManager = nullptr;
  }
  // Pixels are read back as 0xAABBGGRR; colours are given as 0xRRGGBBAA.
  static bool Is(uint32_t px, uint32_t rgba) {
    const int32_t r = static_cast<int32_t>(px & 0xFF), g = static_cast<int32_t>((px >> 8) & 0xFF),
                  b = static_cast<int32_t>((px >> 16) & 0xFF);
    const int32_t er = static_cast<int32_t>(rgba >> 24), eg = static_cast<int32_t>((rgba >> 16) & 0xFF),
                  eb = static_cast<int32_t>((rgba >> 8) & 0xFF);
    return std::abs(r - er) < 24 && std::abs(g - eg) < 24 && std::abs(b - eb) < 24;
  }
  // The lettering of a signal's rectangle in its call's colours.
  static testsupport::LetteringPixels Call(const std::vector<uint32_t>& px, const BattleSignalRect& r) {
    return testsupport::CountLettering(
        [&](int x, int y) {
          const uint32_t p = At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
          return std::array<int, 3>{int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)};
        },
        int(r.x0), int(r.y0), int(r.x1), int(r.y1), WordKind::kCall);
  }
  // The share of a signal's rectangle (sampled every 8 pixels, inset by 4)
  // that shows its colour.
  static float Coverage(const std::vector<uint32_t>& px, const BattleSignalRect& r) {
    int32_t hit = 0, all = 0;
    for (float y = r.y0 + 4; y < r.y1 - 4; y += 8)
      for (float x = r.x0 + 4; x < r.x1 - 4; x += 8) {
        ++all;
        hit += Is(At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y)), r.colour) ? 1 : 0;
      }
    return all > 0 ? static_cast<float>(hit) / static_cast<float>(all) : 0.0f;
  }

  kxDuelManager duel_;
  TestFighter fighters_[2];
  kxUiObjectList list_;
  std::unique_ptr<kxUiBattleRoundBegin> overlay_;
  std::unique_ptr<kxUiBattleManager> hud_;
  std::unique_ptr<kxUiBattleResult> result_;
};

TEST_F(BattleOverlayDrawGpu, TheRoundCallThenTheFightCallShowTheirWords) {
  overlay_ = std::make_unique<kxUiBattleRoundBegin>("kxUiBattleRoundBegin::Ctrl", 28, 0xfffdfffd,
                                                    "kxUiBattleRoundBegin::Draw", 115, 0xfffdfffd);
  const BattleSignalRect* round = FindBattleSignalRect("signal_round");
  const BattleSignalRect* number = FindBattleSignalRect("signal_round_1");
  const BattleSignalRect* fight = FindBattleSignalRect("signal_fight");
  ASSERT_TRUE(round && number && fight);
  overlay_->Ctrl();
  // "Round" and its digit are pictures of their words in the calls' colours
  // over their rectangles; "Fight" is not drawn yet.
  std::vector<uint32_t> px = DrawFrame(0.0f, [&] { overlay_->Draw(); });
  EXPECT_TRUE(Call(px, *round).ShowsWords()) << Call(px, *round);
  EXPECT_TRUE(Call(px, *number).ShowsWords()) << Call(px, *number);
  EXPECT_EQ(Call(px, *fight).fill, 0) << Call(px, *fight);
  while (overlay_->GetState() != kxUiBattleRoundBegin::kFight) overlay_->Ctrl();
  overlay_->Ctrl();
  px = DrawFrame(0.0f, [&] { overlay_->Draw(); });
  EXPECT_TRUE(Call(px, *fight).ShowsWords()) << Call(px, *fight);
  EXPECT_EQ(Call(px, *round).fill, 0) << Call(px, *round);
  EXPECT_EQ(Call(px, *number).fill, 0) << Call(px, *number);
}

TEST_F(BattleOverlayDrawGpu, At45SecondsTheDigitNodesShowTheFourAndTheFive) {
  duel_.GetJudge().SetRemainingSeconds(45);
  hud_ = std::make_unique<kxUiBattleManager>();
  hud_->ResetState();
  hud_->Notify(1, 1);
  for (int i = 0; i < 3; ++i) hud_->Ctrl();
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { hud_->Draw(); });
  const uint32_t y = static_cast<uint32_t>(kBattleHudTopY + kBattleTimerDigitY);
  const uint32_t tens = static_cast<uint32_t>(kBattleHudTopX + kBattleTimerTensX);
  const uint32_t ones = static_cast<uint32_t>(kBattleHudTopX + kBattleTimerOnesX);
  EXPECT_TRUE(Is(At(px, tens, y), kBattleTimerDigitColours[4])) << std::hex << At(px, tens, y);
  EXPECT_TRUE(Is(At(px, ones, y), kBattleTimerDigitColours[5])) << std::hex << At(px, ones, y);
}

TEST_F(BattleOverlayDrawGpu, TheResultBannerShowsTheWinnersWordsOnItsNode) {
  result_ = std::make_unique<kxUiBattleResult>();
  result_->ResetState();
  for (int i = 0; i < 3; ++i) result_->Ctrl();
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { result_->Draw(); });
  const auto rgb = [&](int x, int y) {
    const uint32_t p = At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    return std::array<int, 3>{int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)};
  };
  // The banner is a picture of "P1 Wins" in the titles' gold: letters with
  // the black background between them across its node's box, most of them
  // in its middle half.
  const int x0 = int(kResultBannerX0), y0 = int(kResultBannerY0), x1 = int(kResultBannerX1), y1 = int(kResultBannerY1);
  const testsupport::LetteringPixels banner = testsupport::CountLettering(rgb, x0, y0, x1, y1, WordKind::kTitle);
  EXPECT_TRUE(banner.ShowsWords()) << banner;
  EXPECT_GT(banner.outline, 0) << banner;
  const int quarter = (x1 - x0) / 4;
  EXPECT_GT(testsupport::CountLettering(rgb, x0 + quarter, y0, x1 - quarter, y1, WordKind::kTitle).fill,
            banner.fill / 2);
  // Nothing of it outside the box: the rows above and below, the columns
  // beside it.
  EXPECT_EQ(testsupport::CountLettering(rgb, x0 - 40, y0 - 30, x1 + 40, y0 - 4, WordKind::kTitle).fill, 0);
  EXPECT_EQ(testsupport::CountLettering(rgb, x0 - 40, y1 + 4, x1 + 40, y1 + 30, WordKind::kTitle).fill, 0);
  EXPECT_EQ(testsupport::CountLettering(rgb, x0 - 40, y0, x0 - 4, y1, WordKind::kTitle).fill, 0);
  EXPECT_EQ(testsupport::CountLettering(rgb, x1 + 4, y0, x1 + 40, y1, WordKind::kTitle).fill, 0);
}

TEST_F(BattleOverlayDrawGpu, AGimmickBannerCoversItsRectangleWhileItPlaysThenIsHidden) {
  const GameDataFile banners = BuildGimmickBannerFile(0);
  ASSERT_TRUE(sys_->Write(banners.path, banners.bytes));
  resources_.RequestLoad(banners.path.c_str(), nullptr);
  ASSERT_EQ(TgbinLoadSystem::WaitDone(banners.path.c_str()), 2u);
  duel_.GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageIdOfIndex(0)), 1);
  hud_ = std::make_unique<kxUiBattleManager>();
  hud_->ResetState();
  hud_->Notify(1, 1);
  kxUiBattleObject* display = hud_->GetChild(kxUiBattleManager::kStageGimmickDisplay);
  ASSERT_NE(display, nullptr);
  const GimmickBannerRect& r = kGimmickBannerRects[0];
  const BattleSignalRect banner{"banner 0", r.x0, r.y0, r.x1, r.y1, r.colour, 0};
  hud_->Ctrl();
  EXPECT_LT(Coverage(DrawFrame(0.0f, [&] { hud_->Draw(); }), banner), 0.05f) << "hidden before it plays";
  ASSERT_NE(display->ShowPart(0, 0), nullptr);
  for (int i = 0; i < 3; ++i) hud_->Ctrl();
  EXPECT_GT(Coverage(DrawFrame(0.0f, [&] { hud_->Draw(); }), banner), 0.95f);
  for (int i = 0; i < 400 && display->GetActiveMask() != 0; ++i) hud_->Ctrl();
  EXPECT_EQ(display->GetActiveMask(), 0u);
  EXPECT_LT(Coverage(DrawFrame(0.0f, [&] { hud_->Draw(); }), banner), 0.05f);
}

}  // namespace
