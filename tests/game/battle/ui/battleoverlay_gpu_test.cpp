// The round call and the round timer drawn on llvmpipe from the generated
// layouts: "signal_round" and then "signal_fight" show their words on their
// rectangles,
// and the timer's two digit nodes show the digits of the remaining time,
// white and from ten seconds down red, or the infinity sign for a round
// without a limit; the result window's winner banner shows its words on its
// node; a stage gimmick banner covers its rectangle while it plays and is
// gone once it has played.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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
  // The digit a timer digit's box about (cx, cy) shows: the one whose
  // picture's letters (drawn white, times `tint`) cover the texels of the
  // frame that show them best; -1 when none covers half of them.
  static int ReadTimerDigit(const std::vector<uint32_t>& px, float cx, float cy, uint32_t tint) {
    const int w = int(2 * kBattleTimerDigitHalfWidth), h = int(2 * kBattleTimerDigitHalfHeight);
    const int x0 = int(cx - kBattleTimerDigitHalfWidth), y0 = int(cy - kBattleTimerDigitHalfHeight);
    const testsupport::WordColours plate = testsupport::WordColoursOf(WordKind::kPlate);
    const auto times = [](uint32_t c, uint32_t t) {
      uint32_t out = 0xFF;
      for (int shift = 8; shift < 32; shift += 8) out |= (((c >> shift) & 0xFF) * ((t >> shift) & 0xFF) / 255) << shift;
      return out;
    };
    const uint32_t top = times(plate.fillTop, tint), bottom = times(plate.fillBottom, tint);
    std::vector<bool> shown(size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t p = At(px, uint32_t(x0 + x), uint32_t(y0 + y));
        shown[size_t(y) * w + x] =
            testsupport::NearGradient({int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)}, top, bottom, 60);
      }
    int best = -1;
    float bestShare = 0.5f;
    for (int d = 0; d < 10; ++d) {
      testsupport::WordPicture picture;
      std::string error;
      if (!testsupport::PaintWordPicture({std::to_string(d), WordKind::kPlate, testsupport::WordFont::kLatin,
                                          testsupport::WordAlign::kCentre, float(w), float(h)},
                                         &picture, &error))
        return -1;
      int both = 0, either = 0;
      for (int y = 0; y < h && y < picture.height; ++y)
        for (int x = 0; x < w && x < picture.width; ++x) {
          const uint32_t t = picture.texels[size_t(y) * picture.width + x];
          const bool letter = (t & 0xFF) >= 128 &&
                              testsupport::NearGradient({int(t >> 24), int((t >> 16) & 0xFF), int((t >> 8) & 0xFF)},
                                                        plate.fillTop, plate.fillBottom, 60);
          both += letter && shown[size_t(y) * w + x];
          either += letter || shown[size_t(y) * w + x];
        }
      const float share = either > 0 ? float(both) / float(either) : 0.0f;
      if (share > bestShare) best = d, bestShare = share;
    }
    return best;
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

TEST_F(BattleOverlayDrawGpu, TheTimersDigitNodesReadTheSecondsLeftWhiteAndRedFromTenDown) {
  struct Case {
    int32_t seconds;
    int tens, ones;
    uint32_t tint;
  } const cases[] = {{45, 4, 5, 0xFFFFFFFFu}, {11, 1, 1, 0xFFFFFFFFu}, {9, 0, 9, kBattleTimerRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    duel_.GetJudge().SetRemainingSeconds(c.seconds);
    hud_ = std::make_unique<kxUiBattleManager>();
    hud_->ResetState();
    hud_->Notify(1, 1);
    // The red digits pop in and settle within six frames.
    for (int i = 0; i < 10; ++i) hud_->Ctrl();
    const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { hud_->Draw(); });
    const float y = kBattleHudTopY + kBattleTimerDigitY;
    EXPECT_EQ(ReadTimerDigit(px, kBattleHudTopX + kBattleTimerTensX, y, c.tint), c.tens);
    EXPECT_EQ(ReadTimerDigit(px, kBattleHudTopX + kBattleTimerOnesX, y, c.tint), c.ones);
    hud_.reset();
    list_.Clear();
  }
}

// A round without a time limit shows the infinity sign where the digits
// stand: its white figure eight over the timer's dark plate, which shows
// through inside its two loops and above and below its crossing.
TEST_F(BattleOverlayDrawGpu, AnUnlimitedRoundsTimerShowsTheInfinitySign) {
  duel_.GetDuelParam().GetRule().SetTimeLimit(-1);
  duel_.SetupJudge();
  duel_.GetJudge().BeginRound();
  hud_ = std::make_unique<kxUiBattleManager>();
  hud_->ResetState();
  hud_->Notify(1, 1);
  for (int i = 0; i < 10; ++i) hud_->Ctrl();
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { hud_->Draw(); });
  const int w = kBattleTimerInfinityWidth, h = kBattleTimerInfinityHeight;
  const int x0 = int(kBattleHudTopX) - w / 2, y0 = int(kBattleHudTopY + kBattleTimerDigitY) - h / 2;
  const uint32_t white = kBattleTimerInfinityColour;
  // The sign's stroke is drawn where the picture has it, and little else of
  // the mark's box is white.
  const std::vector<uint32_t> sign = BattleTimerInfinityTexels();
  int both = 0, either = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool stroke = sign[size_t(y) * w + x] == white;
      const bool shown = Is(At(px, uint32_t(x0 + x), uint32_t(y0 + y)), white);
      both += stroke && shown;
      either += stroke || shown;
    }
  EXPECT_GT(both * 10, either * 8) << both << " of " << either << " texels agree";
  // The plate inside each loop and above and below the crossing.
  const int cx = x0 + w / 2, cy = y0 + h / 2, loop = w / 4;
  for (const auto& [x, y] : {std::pair<int, int>{cx - loop, cy}, {cx + loop, cy}, {cx, y0 + 2}, {cx, y0 + h - 3}})
    EXPECT_FALSE(Is(At(px, uint32_t(x), uint32_t(y)), white)) << "white at " << x << ", " << y;
  hud_.reset();
  list_.Clear();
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

TEST_F(BattleOverlayDrawGpu, AGimmickBannerCallsItsWordsInItsRectangleWhileItPlaysThenIsHidden) {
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
  // The banner is a call (letters in the calls' colours with the frame's
  // black between them), not a bar of one colour over the fighters.
  const GimmickBannerRect& r = kGimmickBannerRects[0];
  const BattleSignalRect banner{"banner 0", r.x0, r.y0, r.x1, r.y1, 0, 0};
  hud_->Ctrl();
  EXPECT_EQ(Call(DrawFrame(0.0f, [&] { hud_->Draw(); }), banner).fill, 0) << "hidden before it plays";
  ASSERT_NE(display->ShowPart(0, 0), nullptr);
  for (int i = 0; i < 3; ++i) hud_->Ctrl();
  const std::vector<uint32_t> playing = DrawFrame(0.0f, [&] { hud_->Draw(); });
  const testsupport::LetteringPixels call = Call(playing, banner);
  EXPECT_TRUE(call.ShowsWords()) << call;
  EXPECT_GT(call.outline, 0) << call;
  int32_t dark = 0, all = 0;
  for (float y = r.y0 + 4; y < r.y1 - 4; y += 8)
    for (float x = r.x0 + 4; x < r.x1 - 4; x += 8, ++all)
      dark += Is(At(playing, static_cast<uint32_t>(x), static_cast<uint32_t>(y)), 0x000000FFu) ? 1 : 0;
  EXPECT_GT(dark, all / 4) << "the frame shows between the letters";
  for (int i = 0; i < 400 && display->GetActiveMask() != 0; ++i) hud_->Ctrl();
  EXPECT_EQ(display->GetActiveMask(), 0u);
  EXPECT_EQ(Call(DrawFrame(0.0f, [&] { hud_->Draw(); }), banner).fill, 0);
}

}  // namespace
