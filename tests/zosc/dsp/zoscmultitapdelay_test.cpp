#include "dsp/zoscmultitapdelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kDelayTestCapacity = 48000 * 4;  // one second a tap

zoscDelayTapParams DelayTap(float time, float cutoff, float mix, int inCh = 0, int outCh = 0) {
  zoscDelayTapParams p = {};
  p.enabled = 1;
  p.time = time;
  p.inputGain = 0.8f;
  p.feedback = 0.6f;
  p.cutoff = cutoff;
  p.mix = mix;
  p.inputWeights[inCh] = 1;
  p.outputWeights[outCh] = 1;
  return p;
}

struct DelayRig {
  DelayRig(uint32_t channels, uint32_t frames)
      : lines(6 * kDelayTestCapacity / 4, 9.0f), scratch(zoscMultiTapDelay::ScratchFloats(frames, channels), 5.0f) {
    std::memset(&delay, 0, sizeof(delay));
    delay.tapCount = 6;
    delay.frames = frames;
    delay.channels = channels;
    delay.lines = lines.data();
  }
  // Runs `total` frames of channel 0 through the delay (an impulse at 0
  // unless given) and returns output channel `channel`.
  std::vector<float> Run(uint32_t total, const std::vector<float>& input, uint32_t channel = 0) {
    const uint32_t f = delay.frames, c = delay.channels;
    std::vector<float> in(f * c), out(f * c), result;
    for (uint32_t start = 0; start < total; start += f) {
      std::fill(in.begin(), in.end(), 0.0f);
      for (uint32_t i = 0; i < f; ++i) {
        if (start + i < input.size()) in[i * c] = input[start + i];
      }
      std::fill(out.begin(), out.end(), 3.0f);
      delay.Process(in.data(), out.data(), scratch.data());
      for (uint32_t i = 0; i < f; ++i) result.push_back(out[i * c + channel]);
    }
    return result;
  }
  std::vector<float> lines, scratch;
  zoscMultiTapDelay delay;
};

TEST(ZoscMultiTapDelay, LineLayout) {
  struct Case {
    const char* name;
    float time;
    uint32_t bytes;
  };
  const Case cases[] = {{"half a second", 0.5f, 96000},
                        {"rounded up to 16 bytes", 1001.0f / 48000.0f, 1004 * 4},
                        {"cut to the capacity", 3.0f, kDelayTestCapacity},
                        {"no time", 0.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DelayRig rig(2, 480);
    zoscDelayTapParams params[6] = {};
    params[1] = DelayTap(c.time, 0, 1);
    params[3] = DelayTap(0.25f, 500, 1);
    rig.delay.Configure(params, 48000, kDelayTestCapacity);
    EXPECT_EQ(rig.delay.activeTaps, 2u);
    EXPECT_EQ(rig.delay.taps[0].lengthBytes, c.bytes);
    EXPECT_EQ(rig.delay.taps[0].line, rig.lines.data());
    EXPECT_EQ(rig.delay.taps[1].line, rig.lines.data() + c.bytes / 4);
    EXPECT_EQ(rig.delay.taps[1].lengthBytes, 48000u);
    EXPECT_EQ(rig.delay.taps[0].filterActive, 0u);
    EXPECT_EQ(rig.delay.taps[1].filterActive, 1u);
    for (uint32_t i = 0; i < (c.bytes + 48000) / 4; ++i) ASSERT_EQ(rig.lines[i], 0.0f);
  }
  // Taps beyond the instance's count are not used.
  DelayRig rig(2, 480);
  rig.delay.tapCount = 2;
  zoscDelayTapParams params[6] = {DelayTap(0.1f, 0, 1), {}, DelayTap(0.1f, 0, 1), DelayTap(0.1f, 0, 1), {}, {}};
  rig.delay.Configure(params, 48000, kDelayTestCapacity);
  EXPECT_EQ(rig.delay.activeTaps, 1u);
}

TEST(ZoscMultiTapDelay, EchoesComeBackScaledPerPass) {
  const std::vector<float> impulse = {1.0f};
  DelayRig plain(2, 1000);
  zoscDelayTapParams params[6] = {DelayTap(0.5f, 0, 1)};
  plain.delay.Configure(params, 48000, kDelayTestCapacity);
  const std::vector<float> echoes = plain.Run(80000, impulse);
  for (uint32_t i = 0; i < echoes.size(); ++i) {
    const float expected = i == 24000 ? 0.8f : i == 48000 ? 0.8f * 0.6f : i == 72000 ? 0.8f * 0.6f * 0.6f : 0.0f;
    ASSERT_FLOAT_EQ(echoes[i], expected) << i;
  }

  // Low-passed at 800 Hz on every pass: same energy at DC, spread out in
  // time and duller each pass.
  DelayRig filtered(2, 1000);
  params[0].cutoff = 800;
  filtered.delay.Configure(params, 48000, kDelayTestCapacity);
  const std::vector<float> dull = filtered.Run(80000, impulse);
  for (uint32_t i = 0; i < 24000; ++i) ASSERT_EQ(dull[i], 0.0f) << i;
  double previousPeak = 1;
  for (uint32_t pass = 1; pass <= 3; ++pass) {
    double sum = 0, peak = 0;
    for (uint32_t i = 24000 * pass; i < 24000 * (pass + 1) && i < dull.size(); ++i) {
      sum += dull[i];
      peak = std::max(peak, std::fabs(double(dull[i])));
    }
    SCOPED_TRACE(pass);
    EXPECT_NEAR(sum, 0.8 * std::pow(0.6, double(pass) - 1), 1e-3);
    EXPECT_LT(peak, 0.5 * 0.8 * std::pow(0.6, double(pass) - 1));
    EXPECT_LT(peak, previousPeak);
    previousPeak = peak;
  }
  EXPECT_NE(dull[24000], 0.0f);
}

TEST(ZoscMultiTapDelay, DryMixAndSilence) {
  std::vector<float> input(2000);
  for (size_t i = 0; i < input.size(); ++i) input[i] = std::sin(0.01f * static_cast<float>(i));
  // The dry part comes once per tap: two half-dry taps give it whole.
  DelayRig two(2, 500);
  zoscDelayTapParams params[6] = {DelayTap(0.5f, 800, 0.5f, 0, 0), DelayTap(0.25f, 0, 0.5f, 0, 0)};
  two.delay.Configure(params, 48000, kDelayTestCapacity);
  const std::vector<float> out = two.Run(2000, input);
  for (size_t i = 0; i < input.size(); ++i) ASSERT_FLOAT_EQ(out[i], input[i]) << i;

  // No tap, or channels past the sixth: silence.
  DelayRig none(8, 500);
  const zoscDelayTapParams off[6] = {};
  none.delay.Configure(off, 48000, kDelayTestCapacity);
  for (float v : none.Run(1000, input)) ASSERT_EQ(v, 0.0f);
  DelayRig wide(8, 500);
  zoscDelayTapParams all[6] = {DelayTap(0, 0, 0.5f, 0, 0)};
  for (float& w : all[0].outputWeights) w = 1;
  wide.delay.Configure(all, 48000, kDelayTestCapacity);
  for (float v : wide.Run(1000, input, 7)) ASSERT_EQ(v, 0.0f);
  // A tap without time passes its mono mix: dry and wet are both the input.
  DelayRig direct(8, 500);
  direct.delay.Configure(all, 48000, kDelayTestCapacity);
  const std::vector<float> through = direct.Run(1000, input, 5);
  for (size_t i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(through[i], 0.5f * input[i]) << i;
}

}  // namespace
