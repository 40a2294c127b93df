#include "fx/zoscfxdynamics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "zoscfxhost.h"

namespace {

// The compressor written plainly: a windowed peak level, the computed gain
// 10^(-(L dB - T dB)(1 - 1/ratio) / 20) above the threshold, followed by
// the gain with the rise or the fall coefficient 1 - exp(-2.2 / samples).
std::vector<float> DynamicsTestCompress(const std::vector<float>& in, uint32_t channels, const zoscCompressorParams& p,
                                        double rate) {
  auto coefficient = [&](double ms) { return ms > 0 ? 1 - std::exp(-2.2 / (ms * rate / 1000)) : 1.0; };
  const double rise = coefficient(p.rise), fall = coefficient(p.fall);
  const double window = p.window * 0.001 * rate, threshold = std::pow(10.0, p.threshold / 20.0);
  const double makeUp = std::pow(10.0, p.makeUp / 20.0);
  double level = 0, last = 0, gain = 0;
  std::vector<float> out = in;
  for (size_t f = 0; f < in.size() / channels; ++f) {
    double peak = 0;
    for (uint32_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(double{in[f * channels + c]}));
    level = window - 1 >= 1 ? ((window - 1) * level + peak) / window : peak;
    const double computed =
        level <= threshold ? 1.0 : std::pow(10.0, -(20 * std::log10(level) - p.threshold) * (1 - 1 / p.ratio) / 20);
    gain += (computed - gain) * (computed > last ? rise : fall);
    last = computed;
    for (uint32_t c = 0; c < channels; ++c) {
      if ((c == 2 && !p.controlChannel2) || (c == 3 && !p.controlChannel3)) continue;
      out[f * channels + c] = static_cast<float>(in[f * channels + c] * gain * makeUp);
    }
  }
  return out;
}

using ZoscFxDynamicsTest = ZoscFxHostTest;

TEST_F(ZoscFxDynamicsTest, TheCompressorFollowsItsLevelDetectorAndTimeConstants) {
  struct Case {
    const char* what;
    zoscCompressorParams p;
    float amplitude;
  };
  const Case cases[] = {
      {"defaults, loud", zoscCompressorDefaults(), 0.9f},
      {"below the threshold, +3 dB make-up", {-6, 2, 3, 5, 120, 5.3f, 0, 0}, 0.1f},
      {"a window under two samples", {-20, 4, 0, 1, 50, 0.02f, 1, 0}, 0.8f},
      {"no times, both flags", {-12, 3, -2, 0, 0, 1, 1, 1}, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zoscEffectInstance* fx = Make("Compressor", 6, c.p);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->size, 176u + 72);
    const std::vector<float> in = ZoscFxNoise(kHostPeriod * 20, 6, c.amplitude);
    const std::vector<float> out = Run(fx, in, 6);
    const std::vector<float> want = DynamicsTestCompress(in, 6, c.p, kHostRate);
    for (uint32_t ch = 0; ch < 6; ++ch) ZoscFxExpectChannel(out, ZoscFxChannel(want, 6, ch), 6, ch, 1e-6);
  }
  // Below the threshold the gain rises from its restart at 0 to unity, so
  // the output settles at the make-up gain.
  zoscEffectInstance* fx = Make("Compressor", 2, cases[1].p);
  const std::vector<float> in = ZoscFxNoise(48000, 2, 0.1f);
  const std::vector<float> out = Run(fx, in, 2);
  EXPECT_LT(std::fabs(out[1] / in[1]), 0.2f);  // the first frame is near the restart
  for (size_t i = in.size() - 200; i < in.size(); ++i) EXPECT_NEAR(out[i] / in[i], std::pow(10.0f, 0.15f), 1e-3);
}

// The curve limiter's static gain: curve(level) - level with the curve
// through (-90, -90), (T, low + T (low + 90) / 90) and (0, output).
TEST_F(ZoscFxDynamicsTest, TheCurveLimiterGivesItsCurvesGainAndHoldsAPeak) {
  struct Case {
    float levelDb;
    double gainDb;
  };
  // The default curve: (-90, -90), (-12, -6.8), (0, 3).
  auto onCurve = [](double level) {
    return level <= -12 ? -90 + (level + 90) * (-6.8 + 90) / 78 : -6.8 + (level + 12) * (3 + 6.8) / 12;
  };
  const Case cases[] = {{-12, 5.2}, {0, 3}, {-6, onCurve(-6) + 6}, {-30, onCurve(-30) + 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelDb);
    zoscEffectInstance* fx = Make("DC1", 6);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->size, 640u + 72);
    const float a = std::pow(10.0f, c.levelDb / 20.0f);
    const std::vector<float> out = Run(fx, std::vector<float>(kHostPeriod * 40 * 6, a), 6);
    const size_t last = out.size() - 6;
    EXPECT_NEAR(20 * std::log10(out[last] / a), c.gainDb, 0.01);
    EXPECT_EQ(out[last + 2], a);  // centre and LFE at unity
    EXPECT_EQ(out[last + 3], a);
  }
  // A click at frame 0 sets the target for 512 frames.
  zoscEffectInstance* fx = Make("DC1", 6);
  std::vector<float> in(kHostPeriod * 16 * 6, 0.01f);
  for (uint32_t c = 0; c < 6; ++c) in[c] = 0.9f;
  const auto* s = StateOf<zoscCurveLimiterState>(fx);
  float clickTarget = 0;
  for (uint32_t period = 0; period < 16; ++period) {
    std::vector<float> part(in.begin() + period * kHostPeriod * 6, in.begin() + (period + 1) * kHostPeriod * 6);
    Run(fx, part, 6);
    if (period == 0) clickTarget = s->targetDb;
    if (period < 8) {
      EXPECT_EQ(s->targetDb, clickTarget) << period;
    } else {
      EXPECT_NEAR(s->targetDb, zoscCurveLimiterCurve(*s, -40.0f) + 40.0f, 1e-3) << period;
    }
  }
  EXPECT_NEAR(clickTarget, zoscCurveLimiterCurve(*s, 20 * std::log10(0.9f)) - 20 * std::log10(0.9f), 1e-4);
}

// The curve limiter written plainly: every fourth frame the frame's peak
// enters a ring of 128, the target is curve(L) - L of the ring's loudest,
// and the gain in dB moves 2 / (attack or release samples) of the way.
TEST_F(ZoscFxDynamicsTest, TheCurveLimiterFollowsItsRingAndSmoothing) {
  const zoscCurveLimiterParams p = {-20, 2, 4, 0.5f, 2, 1, 1, 0};
  zoscEffectInstance* fx = Make("DC1", 6, p);
  std::vector<float> in = ZoscFxNoise(kHostPeriod * 12, 6, 0.9f);
  for (size_t i = in.size() / 3; i < in.size() / 2; ++i) in[i] *= 0.05f;
  const std::vector<float> out = Run(fx, in, 6);
  const double x[3] = {-90, p.threshold, 0};
  const double y[3] = {-90, p.lowGain + p.threshold * (p.lowGain + 90) / 90, p.output};
  const double attack = 48000 * 0.5 * 0.001, release = 48000 * 2 * 0.001;
  std::vector<double> ring(128, 0.0);
  size_t index = 0;
  double gain = 0, target = 0;
  for (size_t f = 0; f < in.size() / 6; ++f) {
    if (f % 4 == 0) {  // the periods are multiples of four frames
      double peak = 0;
      for (int c = 0; c < 6; ++c) peak = std::max(peak, std::fabs(double{in[f * 6 + c]}));
      ring[index] = peak;
      index = (index + 1) % 128;
      const double loudest = *std::max_element(ring.begin(), ring.end());
      const double level = loudest > 0 ? 20 * std::log10(loudest) : -90;
      const int k = level <= x[1] ? 0 : 1;
      target = (level > 0 ? y[2] : y[k] + (level - x[k]) * (y[k + 1] - y[k]) / (x[k + 1] - x[k])) - level;
    }
    gain += (target - gain) * 2 / (target < gain ? attack : release);
    for (int c = 0; c < 6; ++c) {
      const double want = c == 3 ? in[f * 6 + c] : in[f * 6 + c] * std::pow(10.0, gain / 20);
      ASSERT_NEAR(out[f * 6 + c], want, 2e-5 + 1e-4 * std::fabs(want)) << f << " " << c;
    }
  }
}

TEST_F(ZoscFxDynamicsTest, TheCurveLimiterWorksOnTheChannelsTheBusHas) {
  // A peak above 0 dB is held at the curve's 0 dB output; a stereo bus is
  // read and written two channels a frame (the sanitizer checks the ends).
  for (uint32_t channels : {1u, 2u, 8u}) {
    SCOPED_TRACE(channels);
    zoscEffectInstance* fx = Make("DC1", channels);
    const std::vector<float> in(size_t{kHostPeriod} * 40 * channels, 2.0f);
    std::vector<float> out = in;
    const uint32_t frames = kHostPeriod * 40;
    for (uint32_t start = 0; start < frames; start += kHostPeriod) {
      std::vector<float> period(out.begin() + size_t{start} * channels,
                                out.begin() + size_t{start + kHostPeriod} * channels);
      ASSERT_EQ(zoscEffectInstanceProcess(fx, kHostPeriod, period.data(), period.data(), nullptr, nullptr, 0), kZoscOk);
      std::copy(period.begin(), period.end(), out.begin() + size_t{start} * channels);
    }
    const size_t last = out.size() - channels;
    EXPECT_NEAR(20 * std::log10(out[last]), 3.0, 0.01);
    for (uint32_t c = 6; c < channels; ++c) EXPECT_EQ(out[last + c], 2.0f);
  }
}

TEST_F(ZoscFxDynamicsTest, ThePeakCompressorsDivisorMovesAtItsRates) {
  // Peaks below -10 dBFS pass unchanged with the defaults.
  zoscEffectInstance* fx = Make("ZOCompressor", 2);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->size, 112u + 72);
  const std::vector<float> quiet = ZoscFxNoise(kHostPeriod * 4, 2, 0.3f);
  EXPECT_EQ(Run(fx, quiet, 2), quiet);
  // A steady 0 dBFS peak reaches 1 / ((1 - T) / 2 + T) in one frame.
  const std::vector<float> full(kHostPeriod * 6, 1.0f);
  std::vector<float> out = Run(fx, full, 2);
  const double t = std::pow(10.0, -0.5);
  EXPECT_NEAR(StateOf<zoscPeakCompressorState>(fx)->divisor, 1 / ((1 - t) / 2 + t), 1e-5);
  EXPECT_NEAR(out[0], (1 - t) / 2 + t, 1e-5);
  // Attack at (ratio - 1) / attack frames, release over the release time;
  // centre and LFE bit-exact without their flags.
  zoscPeakCompressorParams p = {-20, 4, 2, 1, 10, 0, 0};
  fx = Make("ZOCompressor", 6, p);
  std::vector<float> in = ZoscFxNoise(kHostPeriod * 30, 6, 0.9f);
  for (size_t i = in.size() / 2; i < in.size(); ++i) in[i] *= 0.01f;
  out = Run(fx, in, 6);
  const double thr = std::pow(10.0, -1.0), makeUp = std::pow(10.0, 0.1);
  const double attack = 48, release = 480;
  double divisor = 1, target = 1, step = 0;
  bool over = false;
  for (size_t f = 0; f < in.size() / 6; ++f) {
    double peak = 0;
    for (uint32_t c = 0; c < 6; ++c) peak = std::max(peak, std::fabs(double{in[f * 6 + c]}));
    if (peak >= thr) {
      over = true;
      target = peak / ((peak - thr) / 4 + thr);
      step = divisor < target ? 3 / attack : (target - divisor) / release;
    } else if (over) {
      over = false;
      target = 1;
      step = (1 - divisor) / release;
    }
    divisor += step;
    if ((step > 0 && divisor > target) || (step < 0 && divisor < target)) divisor = target;
    for (uint32_t c = 0; c < 6; ++c) {
      const double want = (c == 2 || c == 3) ? in[f * 6 + c] : in[f * 6 + c] * makeUp / divisor;
      if (c == 2 || c == 3) {
        ASSERT_EQ(out[f * 6 + c], in[f * 6 + c]);
      } else {
        ASSERT_NEAR(out[f * 6 + c], want, 1e-5 + 1e-4 * std::fabs(want)) << f << " " << c;
      }
    }
  }
}

TEST_F(ZoscFxDynamicsTest, BlendingWeighsTheValuesAndTakesTheFlagsFromTheFirst) {
  struct Case {
    const char* name;
    uint32_t floats, flags;
  };
  for (const Case& c : {Case{"Compressor", 6, 2}, Case{"DC1", 6, 2}, Case{"ZOCompressor", 5, 2}}) {
    SCOPED_TRACE(c.name);
    zoscEffectInstance* fx = Make(c.name, 2);
    std::vector<uint32_t> a(c.floats + c.flags), b(a.size()), out(a.size(), 77);
    for (uint32_t i = 0; i < c.floats; ++i) {
      const float x = 2.0f * i + 1, y = 4.0f * i - 3;
      std::memcpy(&a[i], &x, 4);
      std::memcpy(&b[i], &y, 4);
    }
    a[c.floats] = 1, b[c.floats + 1] = 1;
    const void* blocks[] = {a.data(), b.data(), nullptr};
    const float weights[] = {0.25f, 0.75f, 9.0f};
    ASSERT_EQ(zoscEffectInstanceBlendParams(fx, out.data(), 3, blocks, weights), kZoscOk);
    for (uint32_t i = 0; i < c.floats; ++i) {
      float v;
      std::memcpy(&v, &out[i], 4);
      EXPECT_FLOAT_EQ(v, 0.25f * (2.0f * i + 1) + 0.75f * (4.0f * i - 3)) << i;
    }
    EXPECT_EQ(out[c.floats], 1u);
    EXPECT_EQ(out[c.floats + 1], 0u);
  }
}

}  // namespace
