#include "fx/zoscfxgate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zoscfxhost.h"

namespace {

// The gate written plainly (fixed thresholds): every 240 frames the
// loudest channel's root mean square over the window sets the target,
// 0 dB at or above `open`, -90 dB below `close`; the gain in dB glides a
// 1 / samples part of the way each frame without passing the target.
std::vector<double> GateTestGains(const std::vector<float>& in, uint32_t channels, float open, float close,
                                  double attack, double release) {
  const size_t frames = in.size() / channels;
  std::vector<double> gains(frames);
  double current = -90, target = -90;
  std::vector<double> sums(channels, 0.0);
  for (size_t f = 0; f < frames; ++f) {
    for (uint32_t c = 0; c < channels; ++c) sums[c] += double{in[f * channels + c]} * in[f * channels + c];
    if ((f + 1) % 240 == 0) {
      double loudest = 0;
      for (double& s : sums) {
        loudest = std::max(loudest, std::sqrt(s / 240));
        s = 0;
      }
      const double level = 20 * std::log10(loudest);
      if (level >= open) {
        target = 0;
      } else if (level < close) {
        target = -90;
      }
    }
    current = target > current ? std::min(target, current + (target - current) / attack)
                               : std::max(target, current + (target - current) / release);
    gains[f] = current;
  }
  return gains;
}

std::vector<float> GateTestLevels(std::initializer_list<std::pair<double, uint32_t>> parts, uint32_t channels) {
  std::vector<float> v;
  for (const auto& [db, frames] : parts) {
    const std::vector<float> noise = ZoscFxNoise(frames, channels, 1.0f, static_cast<uint32_t>(v.size() + 7));
    // Noise scaled to the level's root mean square (uniform noise: a / sqrt 3).
    const float a = static_cast<float>(std::pow(10.0, db / 20.0) * std::sqrt(3.0));
    for (float x : noise) v.push_back(x * a);
  }
  return v;
}

zoscGateParams GateTestFixed() {
  zoscGateParams p = zoscGateDefaults();
  p.adaptive = 0;
  return p;
}

using ZoscFxGateTest = ZoscFxHostTest;

TEST_F(ZoscFxGateTest, FixedThresholdsOpenWithTheAttackAndCloseWithTheRelease) {
  zoscEffectInstance* fx = Make("Gate", 2, GateTestFixed());
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->size, 7136u + 2 * 48000 * 20 / 1000 + 72);
  EXPECT_EQ(fx->paramSize, 124u);
  // -20 dB opens, -33 dB keeps it open, -40 dB closes, -33 dB keeps it closed.
  const std::vector<float> in = GateTestLevels({{-20, 4800}, {-33, 4800}, {-40, 14400}, {-33, 4800}}, 2);
  const std::vector<float> out = Run(fx, in, 2);
  const std::vector<double> gains = GateTestGains(in, 2, -30, -36, 240, 9600);
  std::vector<double> want(in.size() / 2);
  for (uint32_t c = 0; c < 2; ++c) {
    for (size_t f = 0; f < want.size(); ++f) want[f] = in[f * 2 + c] * std::pow(10.0, gains[f] / 20);
    ZoscFxExpectChannel(out, want, 2, c, 1e-6);
  }
  // Open after the first window and the attack; half-way closed 200 ms on.
  EXPECT_NEAR(gains[4799], 0.0, 1e-3);
  EXPECT_NEAR(gains[9599], 0.0, 1e-3);
  EXPECT_LT(gains[9600 + 240 + 9600], -50.0);
  EXPECT_LT(gains.back(), -75.0);
  EXPECT_EQ(StateOf<zoscGateState>(fx)->targetDb, -90.0f);
}

TEST_F(ZoscFxGateTest, AdaptiveThresholdsFollowTheNoiseFloor) {
  struct Case {
    const char* what;
    float entry;
    float floorDb;
  };
  const Case cases[] = {{"empty history", 0.0f, 0.0f}, {"-50 dB windows", -50.0f, -50.0f}, {"silence", -70.0f, -60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> history(kZoscGateHistory, c.entry);
    EXPECT_FLOAT_EQ(zoscGateNoiseFloor(history.data()), c.floorDb);
  }
  // The smallest group mean that is not below -60 dB.
  std::vector<float> history(kZoscGateHistory, -20.0f);
  history[8] = history[9] = history[10] = history[11] = -55.0f;
  history[100] = -90.0f;  // its group's mean is -37.5
  history[500] = history[501] = history[502] = history[503] = -61.0f;
  EXPECT_FLOAT_EQ(zoscGateNoiseFloor(history.data()), -55.0f);

  // Through the plugin: 1,000 windows at -50 dB give close -50 and open -40,
  // so -45 dB keeps the gate closed and -38 dB opens it.
  zoscEffectInstance* fx = Make("Gate", 1);
  Run(fx, GateTestLevels({{-50, 240 * 1000}}, 1), 1);
  const auto* s = StateOf<zoscGateState>(fx);
  EXPECT_NEAR(s->floorDb, -50.0f, 1.0f);  // the quietest group of noise windows
  Run(fx, GateTestLevels({{-45, 240 * 4}}, 1), 1);
  EXPECT_EQ(s->targetDb, -90.0f);
  Run(fx, GateTestLevels({{-38, 240}}, 1), 1);
  EXPECT_EQ(s->targetDb, 0.0f);
}

TEST_F(ZoscFxGateTest, TheEqualiserStageFiltersWhatIsMeasuredAndGated) {
  // A 4 kHz tone at -20 dB under a 500 Hz low-pass stays below the open
  // threshold; without the stage it opens the gate.
  for (uint32_t stage : {0u, 1u}) {
    SCOPED_TRACE(stage);
    zoscGateParams p = GateTestFixed();
    p.equaliser = stage;
    zoscEffectInstance* fx = Make("Gate", 1, p);
    Run(fx, ZoscFxSine(9600, 1, 0, 4000, 0.1414), 1);
    EXPECT_EQ(StateOf<zoscGateState>(fx)->targetDb, stage != 0 ? -90.0f : 0.0f);
  }
}

TEST_F(ZoscFxGateTest, BlendingAveragesOnlyTheThresholds) {
  zoscEffectInstance* fx = Make("Gate", 1);
  zoscGateParams a = zoscGateDefaults(), b = zoscGateDefaults();
  a.open = -10, a.close = -20;
  b.open = -30, b.close = -60, b.attack = 99;
  std::vector<uint8_t> out(sizeof(zoscGateParams), 0x5A);
  const void* blocks[] = {&a, &b};
  const float weights[] = {0.5f, 0.5f};
  ASSERT_EQ(zoscEffectInstanceBlendParams(fx, out.data(), 2, blocks, weights), kZoscOk);
  zoscGateParams r;
  std::memcpy(&r, out.data(), sizeof(r));
  EXPECT_FLOAT_EQ(r.open, -20.0f);
  EXPECT_FLOAT_EQ(r.close, -40.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    if (i < offsetof(zoscGateParams, open) || i >= offsetof(zoscGateParams, attack)) {
      EXPECT_EQ(out[i], 0x5A) << i;
    }
  }
}

}  // namespace
