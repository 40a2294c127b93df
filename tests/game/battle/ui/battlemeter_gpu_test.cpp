// A fighter meter drawn on llvmpipe from layouts generated from its part
// table: the meter bar of character id 99 at half its gauge on both sides
// of a mirror match, drawn in one frame as the game draws the HUD, side 1's
// the mirror of side 0's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "fightermetergpufixture.h"

namespace {

using namespace testsupport;

constexpr int32_t kId = 99;
constexpr const char* kCode = "2quj01";

struct BarSpan {
  int32_t first = -1, last = -1, count = 0;
};

class BattleMeterGpu : public FighterMeterGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FighterMeterGpuFixture::SetUp());
    for (kxPlayer_A_AAA& fighter : players_) fighter.uvGauge.SetClamped(50.0f);
    // Both sides play the fighter: both meters come from its one layout file.
    ASSERT_NO_FATAL_FAILURE(InstallSides({&players_[0], kId, kCode}, {&players_[1], kId, kCode}));
  }
  // The run of bar-coloured pixels along the bar's row of a side, from its
  // full end.
  static BarSpan MeasureBar(const std::vector<uint32_t>& px, int32_t side) {
    const float left = MeterNodeX();
    const auto row = static_cast<uint32_t>(MeterNodeY() + kBattleMeterBarHeight / 2);
    BarSpan span;
    for (uint32_t i = 0; i < static_cast<uint32_t>(kBattleMeterBarWidth) + 20; ++i) {
      // Side 0 from its left end rightwards, side 1 from the mirrored end
      // leftwards.
      const float x = side == 0 ? left - 10.0f + static_cast<float>(i) : kWidth - left + 10.0f - static_cast<float>(i);
      if (!PixelNear(At(px, static_cast<uint32_t>(x), row), kBattleMeterBarColour, 24)) continue;
      const int32_t along = static_cast<int32_t>(i) - 10;
      if (span.first < 0) span.first = along;
      span.last = along;
      ++span.count;
    }
    return span;
  }

  kxPlayer_A_AAA players_[2];
};

TEST_F(BattleMeterGpu, HalfAGaugeCoversHalfTheBarAndSideOneMirrorsIt) {
  StartHud(3);
  const std::vector<uint32_t> px = DrawHud();
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const BarSpan span = MeasureBar(px, side);
    EXPECT_NEAR(span.first, 0, 2);
    EXPECT_NEAR(span.last, kBattleMeterBarWidth / 2, 2);
    EXPECT_NEAR(span.count, kBattleMeterBarWidth / 2, 3);
  }
}

// The UV gauge a round starts with, 25 of 100: a quarter of side 0's bar.
TEST_F(BattleMeterGpu, TheRoundStartGaugeCoversAQuarterOfTheBar) {
  players_[0].uvGauge.SetClamped(kxPlayer_A_AAA::kRoundStartUvGauge);
  StartHud(3);
  const std::vector<uint32_t> px = DrawHud();
  const BarSpan span = MeasureBar(px, 0);
  EXPECT_NEAR(span.first, 0, 2);
  EXPECT_NEAR(span.last, kBattleMeterBarWidth / 4, 2);
  EXPECT_NEAR(span.count, kBattleMeterBarWidth / 4, 3);
}

}  // namespace
