// The side gauges of the battle HUD drawn on llvmpipe from the generated
// layouts: the heart-heat gauge at one and a half stocks, the guard gauge at
// 35 %, and the digits of a 12-hit combo.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayercombo.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battlehudbuilder.h"
#include "battlehudsidebuilder.h"
#include "cmn/kxgame.h"
#include "testfighter.h"
#include "uiscreengpufixture.h"

namespace {

using namespace testsupport;

class GaugeFighter : public TestFighter {
 public:
  kxPlayerCombo* GetCombo() override { return &combo; }
  const kxPlayerCombo* GetCombo() const override { return &combo; }
  float GetGauge() const override { return gauge; }
  float GetGaugeMax() const override { return 300.0f; }
  float GetGuardPower() const override { return guard; }
  float GetGuardPowerMax() const override { return 100.0f; }
  kxPlayerCombo combo{this};
  float gauge = 0.0f;
  float guard = 100.0f;
};

class BattleHudGaugesGpu : public UiScreenGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiScreenGpuFixture::SetUp());
    for (const GameDataFile& file : BuildBattleHudFiles()) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    for (const char* path :
         {"data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin", kxUiBattleHhgGauge::kFile130}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(1);
    duel_.GetDuelParam().GetRule().SetRoundCount(3);
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
      duel_.GetSideSlot(side).SetMaxLife(1000.0f);
      duel_.GetSideSlot(side).SetLife(1000.0f);
    }
    fighters_[0].SetEnemy(&fighters_[1]);
    fighters_[1].SetEnemy(&fighters_[0]);
  }
  // Made and built as the battle scene makes it, then opened at once.
  void MakeHud() {
    hud_ = std::make_unique<kxUiBattleManager>();
    hud_->ResetState();
    hud_->Notify(1, 1);
  }
  void ReleaseWidgets() override {
    hud_.reset();
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    kxGame::Get().owned.duelManager = nullptr;
  }
  std::vector<uint32_t> Frame(int updates) {
    for (int i = 0; i < updates; ++i) hud_->Ctrl();
    return DrawFrame(0.0f, [&] { hud_->Draw(); });
  }
  // Pixels are read back as 0xAABBGGRR; colours are given as 0xRRGGBBAA.
  static bool Near(uint32_t px, uint32_t rgba, int32_t tolerance = 24) {
    for (int32_t c = 0; c < 3; ++c) {
      const int32_t got = static_cast<int32_t>((px >> (8 * c)) & 0xFF);
      const int32_t want = static_cast<int32_t>((rgba >> (24 - 8 * c)) & 0xFF);
      if (std::abs(got - want) > tolerance) return false;
    }
    return true;
  }
  // The caption node: the HUD root's bottom node, raised while the move
  // names show (the default).
  static float CaptionX() { return kBattleHudUnderX; }
  static float CaptionY() { return kBattleHudUnderY - kBattleHudCaptionLift; }

  kxDuelManager duel_;
  GaugeFighter fighters_[2];
  std::unique_ptr<kxUiBattleManager> hud_;
};

TEST_F(BattleHudGaugesGpu, OneAndAHalfStocksLightTheFirstPipAndFillHalfTheBar) {
  fighters_[0].gauge = 150.0f;
  MakeHud();
  const std::vector<uint32_t> px = Frame(30);
  // The fill's row: side 0 from the bar's left end, half its width.
  const uint32_t row = static_cast<uint32_t>(CaptionY() + kBattleHudHhgBarY + kBattleHudHhgBarHeight / 2);
  const float left = CaptionX() + kBattleHudHhgBarX;
  int32_t count = 0, first = -1, last = -1;
  for (uint32_t x = static_cast<uint32_t>(left) - 10; x < static_cast<uint32_t>(left + kBattleHudHhgBarWidth) + 10;
       ++x) {
    if (!Near(At(px, x, row), kBattleHudHhgFillColour)) continue;
    if (first < 0) first = static_cast<int32_t>(x);
    last = static_cast<int32_t>(x);
    ++count;
  }
  EXPECT_NEAR(first, left, 2);
  EXPECT_NEAR(last, left + kBattleHudHhgBarWidth / 2, 2);
  EXPECT_NEAR(count, kBattleHudHhgBarWidth / 2, 3);
  // Lit pips fill their whole square; an unlit one only its middle.
  const float pipY = CaptionY() + kBattleHudHhgPipY;
  const float edge = kBattleHudHhgPipHalf - 1.5f;
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const float x = CaptionX() + kBattleHudHhgPipX + kBattleHudHhgPipStep * static_cast<float>(i);
    const uint32_t corner = At(px, static_cast<uint32_t>(x + edge), static_cast<uint32_t>(pipY + edge));
    EXPECT_EQ(Near(corner, kBattleHudHhgPipColour), i == 0) << std::hex << corner;
  }
  // Side 1's gauge is mirrored and empty: no fill on its side.
  const float mirrored = kWidth - left;
  EXPECT_FALSE(Near(At(px, static_cast<uint32_t>(mirrored - 5), row), kBattleHudHhgFillColour));
}

// A stock lights the fire left of the bar: a flame, its tallest tongue in
// the middle and the ground showing above the lower ones at its sides (it
// was a flat block, a red wedge at the screen's edge on side 1).
TEST_F(BattleHudGaugesGpu, AStockLightsAFlameLeftOfTheBar) {
  fighters_[0].gauge = 150.0f;
  MakeHud();
  const std::vector<uint32_t> px = Frame(60);
  // The fire's node: 10 left of the bar's left end on its row; the fire
  // stands 16 wide left of it on its foot 12 below, one stock 20 high.
  const float right = CaptionX() + kBattleHudHhgBarX - 10.0f;
  const float foot = CaptionY() + kBattleHudHhgBarY + 12.0f;
  const auto lit = [&](float x, float y) {
    const uint32_t p = At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    const int32_t r = static_cast<int32_t>(p & 0xFF), b = static_cast<int32_t>((p >> 16) & 0xFF);
    return r > 180 && b < 120;  // red to yellow
  };
  EXPECT_TRUE(lit(right - 6.5f, foot - 2.0f)) << "the fire's foot";
  EXPECT_TRUE(lit(right - 6.5f, foot - 13.0f)) << "the middle tongue, however it flickers";
  EXPECT_FALSE(lit(right - 15.0f, foot - 16.0f)) << "above the outer tongue";
  EXPECT_FALSE(lit(right - 1.5f, foot - 16.0f)) << "above the inner tongue";
  // Side 1 has no stock: no fire at its mirrored place.
  EXPECT_FALSE(lit(kWidth - (right - 6.5f), foot - 2.0f)) << "side 1's fire";
}

TEST_F(BattleHudGaugesGpu, GuardGaugeAt35PercentCoversItsShareOfTheGauge) {
  fighters_[0].guard = 35.0f;
  MakeHud();
  const std::vector<uint32_t> px = Frame(3);
  const float left = kBattleHudTopX + kBattleHudGuardX;
  const uint32_t y = static_cast<uint32_t>(kBattleHudTopY + kBattleHudGuardY + kBattleHudGuardHeight / 2);
  int32_t count = 0, last = -1;
  for (uint32_t x = static_cast<uint32_t>(left); x < static_cast<uint32_t>(left + kBattleHudGuardWidth) + 10; ++x) {
    if (!Near(At(px, x, y), 0xFFFFFFFFu, 40)) continue;
    last = static_cast<int32_t>(x);
    ++count;
  }
  EXPECT_NEAR(count, 0.35f * kBattleHudGuardWidth, 3);
  EXPECT_NEAR(last, left + 0.35f * kBattleHudGuardWidth, 2);
  // Side 1 at full guard covers its whole gauge, mirrored.
  EXPECT_TRUE(Near(At(px, static_cast<uint32_t>(kWidth - left - kBattleHudGuardWidth + 5), y), 0xFFFFFFFFu, 40));
}

TEST_F(BattleHudGaugesGpu, TwelveHitComboShowsItsDigitsAtTheComboNodes) {
  MakeHud();
  fighters_[0].combo.AddHits(12);
  const std::vector<uint32_t> px = Frame(3);
  const float x = kBattleHudComboX[0] + kBattleHudComboOnesX;
  // A digit's box: its texels in rows, and how many of them are lit.
  const float h = kBattleHudDigitSize / 2;
  const auto texels = [&](float cx) {
    std::vector<uint32_t> out;
    for (int y = int(kBattleHudComboY - h); y < int(kBattleHudComboY + h); ++y)
      for (int px0 = int(cx - h); px0 < int(cx + h); ++px0)
        out.push_back(At(px, static_cast<uint32_t>(px0), static_cast<uint32_t>(y)) & 0xFFFFFFu);
    return out;
  };
  const auto lit = [&](float cx) {
    int32_t n = 0;
    for (uint32_t p : texels(cx)) n += ((p & 0xFF) > 0x60 || ((p >> 8) & 0xFF) > 0x60 || (p >> 16) > 0x60) ? 1 : 0;
    return n;
  };
  // The ones and tens digits are lettered: lit strokes over part of their
  // box (a box of one colour lights all of it), and two digits, not one
  // twice.
  const int32_t area = static_cast<int32_t>(kBattleHudDigitSize * kBattleHudDigitSize);
  for (const float cx : {x, x + kBattleHudDigitStep}) {
    EXPECT_GE(lit(cx), 8) << "the digit at " << cx;
    EXPECT_LE(lit(cx) * 2, area) << "the digit at " << cx;
  }
  EXPECT_NE(texels(x), texels(x + kBattleHudDigitStep)) << "the ones and tens digits alike";
  // No hundreds digit.
  EXPECT_EQ(lit(x + 2 * kBattleHudDigitStep), 0) << "a hundreds digit";
}

}  // namespace
