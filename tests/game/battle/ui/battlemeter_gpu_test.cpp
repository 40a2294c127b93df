// A fighter meter drawn on llvmpipe from layouts generated from its part
// table: the meter bar of character id 99 at half its gauge on both sides
// of a mirror match, drawn in one frame as the game draws the HUD, side 1's
// the mirror of side 0's.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/ui/char/kxuibattlechar.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battlehudbuilder.h"
#include "battlehudsidebuilder.h"
#include "battlemeterbuilder.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "uiscreengpufixture.h"

namespace {

using namespace testsupport;

constexpr int32_t kId = 99;
constexpr const char* kCode = "2quj01";

// Pixels are read back as 0xAABBGGRR; colours are given as 0xRRGGBBAA.
bool BattleMeterGpuNear(uint32_t px, uint32_t rgba, int32_t tolerance = 24) {
  for (int32_t c = 0; c < 3; ++c) {
    const int32_t got = static_cast<int32_t>((px >> (8 * c)) & 0xFF);
    const int32_t want = static_cast<int32_t>((rgba >> (24 - 8 * c)) & 0xFF);
    if (std::abs(got - want) > tolerance) return false;
  }
  return true;
}

struct BarSpan {
  int32_t first = -1, last = -1, count = 0;
};

class BattleMeterGpu : public UiScreenGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiScreenGpuFixture::SetUp());
    std::vector<GameDataFile> files = BuildBattleHudFiles();
    int32_t count = 0;
    const kxUiPartDesc* table = kxGetFighterMeterPartTable(kId, &count);
    for (GameDataFile& f : BuildBattleHudFighterFiles(kCode, table, count)) files.push_back(std::move(f));
    for (const GameDataFile& file : files) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    chars_ = std::make_unique<CharacterDataBuilder>(*sys_);
    chars_->Add({kId, kCode, {}, {}, {}});
    ASSERT_TRUE(chars_->Install());
    for (const char* path : {"data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin",
                             kxUiBattleHhgGauge::kFile130, "data/ui/duel/char/btl_2quj01.tgbin"}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(1);
    duel_.GetDuelParam().GetRule().SetRoundCount(3);
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      fighters_[side].uvGauge.SetClamped(50.0f);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
      duel_.GetSideSlot(side).SetMaxLife(1000.0f);
      duel_.GetSideSlot(side).SetLife(1000.0f);
    }
    fighters_[0].SetEnemy(&fighters_[1]);
    fighters_[1].SetEnemy(&fighters_[0]);
  }
  void ReleaseWidgets() override {
    hud_.reset();
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    kxGame::Get().owned.duelManager = nullptr;
    chars_.reset();
  }
  // The run of bar-coloured pixels along the bar's row of a side, from its
  // full end.
  static BarSpan MeasureBar(const std::vector<uint32_t>& px, int32_t side) {
    // The bar's row on the heart-heat gauge's node below the raised caption.
    const float nodeX = kBattleHudUnderX + kBattleHudHhgBarX;
    const float nodeY = kBattleHudUnderY - kBattleHudCaptionLift + kBattleHudHhgBarY;
    const float left = nodeX + kBattleMeterBarX;
    const auto row = static_cast<uint32_t>(nodeY + kBattleMeterBarY + kBattleMeterBarHeight / 2);
    BarSpan span;
    for (uint32_t i = 0; i < static_cast<uint32_t>(kBattleMeterBarWidth) + 20; ++i) {
      // Side 0 from its left end rightwards, side 1 from the mirrored end
      // leftwards.
      const float x = side == 0 ? left - 10.0f + static_cast<float>(i) : kWidth - left + 10.0f - static_cast<float>(i);
      if (!BattleMeterGpuNear(At(px, static_cast<uint32_t>(x), row), kBattleMeterBarColour)) continue;
      const int32_t along = static_cast<int32_t>(i) - 10;
      if (span.first < 0) span.first = along;
      span.last = along;
      ++span.count;
    }
    return span;
  }

  std::unique_ptr<CharacterDataBuilder> chars_;
  kxDuelManager duel_;
  kxPlayer_A_AAA fighters_[2];
  std::unique_ptr<kxUiBattleManager> hud_;
};

TEST_F(BattleMeterGpu, HalfAGaugeCoversHalfTheBarAndSideOneMirrorsIt) {
  // Both sides play the fighter: both meters come from its one layout file.
  for (kxPlayer_A_AAA& fighter : fighters_) fighter.SetCharaId(kId);
  hud_ = std::make_unique<kxUiBattleManager>();
  hud_->ResetState();
  hud_->Notify(1, 1);
  for (int i = 0; i < 3; ++i) hud_->Ctrl();
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { hud_->Draw(); });
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const BarSpan span = MeasureBar(px, side);
    EXPECT_NEAR(span.first, 0, 2);
    EXPECT_NEAR(span.last, kBattleMeterBarWidth / 2, 2);
    EXPECT_NEAR(span.count, kBattleMeterBarWidth / 2, 3);
  }
  hud_.reset();
}

// The UV gauge a round starts with, 25 of 100: a quarter of side 0's bar.
TEST_F(BattleMeterGpu, TheRoundStartGaugeCoversAQuarterOfTheBar) {
  for (kxPlayer_A_AAA& fighter : fighters_) fighter.SetCharaId(kId);
  fighters_[0].uvGauge.SetClamped(kxPlayer_A_AAA::kRoundStartUvGauge);
  hud_ = std::make_unique<kxUiBattleManager>();
  hud_->ResetState();
  hud_->Notify(1, 1);
  for (int i = 0; i < 3; ++i) hud_->Ctrl();
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { hud_->Draw(); });
  const BarSpan span = MeasureBar(px, 0);
  EXPECT_NEAR(span.first, 0, 2);
  EXPECT_NEAR(span.last, kBattleMeterBarWidth / 4, 2);
  EXPECT_NEAR(span.count, kBattleMeterBarWidth / 4, 3);
  hud_.reset();
}

}  // namespace
