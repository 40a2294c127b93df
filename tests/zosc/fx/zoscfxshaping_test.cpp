// The distortion, radio, 5.1 downmix and ambisonic decoder plugins against
// their curves and mixes written plainly.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effect/zosclowpass.h"
#include "fx/zoscfxambisonic.h"
#include "fx/zoscfxdistortion.h"
#include "fx/zoscfxdownmix.h"
#include "fx/zoscfxradio.h"
#include "zoscfxhost.h"

namespace {

double ShapingSign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

using ZoscFxShapingTest = ZoscFxHostTest;

TEST_F(ZoscFxShapingTest, DistortionBendsEverySampleThroughItsCurve) {
  struct Case {
    const char* what;
    zoscDistortionParams p;
    double exponent;
  };
  const Case cases[] = {
      {"defaults", zoscDistortionDefaults(), 0.9},
      {"type 0, drive above 0.99", {0, 1.5f, 0, 0}, 0.01},
      {"type 1, drive above 0.99", {1, 0.995f, 0.3f, -3}, 0.01},
      {"type 1", {1, 0.4f, 0.25f, 2}, 0.6},
      {"type 2", {2, 0.2f, 0, 0}, 7},
      {"type 3", {3, 0.5f, 0, -6}, 5.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zoscEffectInstance* fx = Make("Distortion", 2, c.p);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->size, 56u + 72);
    std::vector<float> in = ZoscFxNoise(kHostPeriod * 2, 2, 0.9f);
    in[0] = 0.0f;
    const std::vector<float> out = Run(fx, in, 2);
    EXPECT_NEAR(StateOf<zoscDistortionState>(fx)->exponent, c.exponent, 1e-6);
    const double g = std::pow(10.0, c.p.gain / 20.0), p = c.exponent;
    for (size_t i = 0; i < in.size(); ++i) {
      const double x = in[i];
      double want = 0;
      switch (c.p.type) {
        case 0: want = g * ShapingSign(x) * std::pow(std::fabs(x), p); break;
        case 1: want = g * (ShapingSign(x) * std::pow(std::fabs(x), p) - c.p.linear * x); break;
        case 2: want = g * ShapingSign(x) * (1 - std::pow(1 - std::fabs(x), p)); break;
        default: {
          const double b = p * std::sin((x + 1) * 3.14159265358979);
          want = g * (std::exp(b) - std::exp(-1.2 * b)) / ((std::exp(-b) + std::exp(b)) * p);
        }
      }
      ASSERT_NEAR(out[i], want, 2e-5 + 2e-5 * std::fabs(want)) << i;
    }
    EXPECT_EQ(out[0], 0.0f);  // silence stays silence
  }
  // Type 2 limits its input to the curve's range; an unknown type passes.
  zoscEffectInstance* fx = Make("Distortion", 1, zoscDistortionParams{2, 0.3f, 0, 0});
  const std::vector<float> edges = Run(fx, {1.5f, 1.0f, -1.5f, -1.0f}, 1);
  EXPECT_EQ(edges[0], edges[1]);
  EXPECT_EQ(edges[2], edges[3]);
  fx = Make("Distortion", 1, zoscDistortionParams{7, 0.3f, 0, 6});
  const std::vector<float> in = ZoscFxNoise(kHostPeriod, 1);
  EXPECT_EQ(Run(fx, in, 1), in);
}

// The radio's chain: h = clamp(x), curve 1 - (1 - h)^e or (h + 1)^e - 1,
// the crackle from the unclamped x, the flat equaliser, the low-pass of
// the control run twice, clamp and gain.
std::vector<double> ShapingRadio(const std::vector<double>& in, const zoscRadioParams& p, double rate) {
  zoscLowPassSection lp{};
  lp.sampleRate = static_cast<float>(rate);
  zoscLowPassDesign(&lp, 1.0f, 1);
  const double f = p.control >= 1 ? 24000.0 : 19.953 * std::pow(1000.0, p.control);
  const double w = 2 * f / rate, pi = 3.14159265358979, o2 = pi * pi * w * w, d = 1 / (pi * w + 1 + o2);
  const double a1 = (2 * o2 - 2) * d, a2 = (1 - pi * w + o2) * d, b1 = 2 * o2 * d, b0 = o2 * d;
  double s[4] = {};
  std::vector<double> out;
  for (double v : in) {
    const double x = v, h = std::clamp(x, -1.0, 1.0);
    const double curve = h > 0 ? 1 - std::pow(1 - h, p.exponent) : std::pow(h + 1, p.exponent) - 1;
    const double crackle = std::sin(std::sin(x - 0.9424778) * 200 * x) * std::sin(15 * x + 240.33183) * p.crackle * x;
    double y = curve + crackle;
    for (int k = 0; k < 2; ++k) {
      const double t = y - a1 * s[2 * k] - a2 * s[2 * k + 1];
      y = b0 * t + b1 * s[2 * k] + b0 * s[2 * k + 1];
      s[2 * k + 1] = s[2 * k];
      s[2 * k] = t;
    }
    out.push_back(std::clamp(y, -1.0, 1.0) * std::pow(10.0, p.gain / 20));
  }
  return out;
}

TEST_F(ZoscFxShapingTest, TheRadioClipsCracklesAndBandLimits) {
  struct Case {
    const char* what;
    zoscRadioParams p;
  };
  const Case cases[] = {
      {"defaults", zoscRadioDefaults()},
      {"a bent curve and a crackle, 1 kHz", {2.0f, 0.5f, -3.0f, 0.5f, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zoscEffectInstance* fx = Make("Radio", 10, c.p);
    ASSERT_NE(fx, nullptr);
    std::vector<float> in = ZoscFxNoise(kHostPeriod * 4, 10, 1.6f);
    const std::vector<float> out = Run(fx, in, 10);
    for (uint32_t ch = 0; ch < 8; ++ch) {
      ZoscFxExpectChannel(out, ShapingRadio(ZoscFxChannel(in, 10, ch), c.p, kHostRate), 10, ch, 1e-4);
    }
    for (uint32_t ch = 8; ch < 10; ++ch) ZoscFxExpectChannel(out, ZoscFxChannel(in, 10, ch), 10, ch, 0);
  }
  // A control of 0 silences the channels, for as long as it stays.
  zoscRadioParams p = zoscRadioDefaults();
  p.control = 0.0f;
  zoscEffectInstance* fx = Make("Radio", 2, p);
  const std::vector<float> out = Run(fx, ZoscFxNoise(kHostPeriod * 200, 2), 2);
  for (float v : out) ASSERT_EQ(v, 0.0f);
  // The equaliser's gains shape the band: +12 dB at 600 Hz lifts it.
  p = zoscRadioDefaults();
  p.eq[4] = 12.0f;
  fx = Make("Radio", 1, p);
  const std::vector<float> tone = ZoscFxSine(kHostPeriod * 300, 1, 0, 600, 0.05);
  const std::vector<float> lifted = Run(fx, tone, 1);
  EXPECT_NEAR(20 * std::log10(ZoscFxPeak(lifted, 1, 0, 9600, 19200) / 0.05), 12.0, 0.5);
}

// The downmix written plainly for modes 0 and 3 (no curves).
void ShapingDownMix(const float* x, const zoscDownMixParams& p, double* y) {
  const double g = std::pow(10.0, p.gain / 20), e = std::pow(10.0, p.lfeGain / 20);
  const double m = 1 - 0.95 * p.width, s = 1 + 0.95 * p.width, sur = p.surround;
  const double mf = g * (x[0] + x[1]) * m, sf = g * (x[0] - x[1]) * s;
  const double ms = g * (x[4] + x[5]) * m, ss = g * (x[4] - x[5]) * s;
  if (p.mode == 3) {
    const double six[6] = {(sf + mf) / 2, (mf - sf) / 2, g * x[2], e * x[3], (ss + ms) / 2, (ms - ss) / 2};
    std::copy(six, six + 6, y);
    return;
  }
  const double c = 0.8 * g * x[2], lfe = e * x[3];
  y[0] = (lfe + mf + sf) * 0.5 + (ss * 1.95 + ms * 0.73) * 0.35 * sur + c;
  y[1] = (lfe + mf - sf) * 0.5 + (ms * 0.73 - ss * 1.95) * 0.35 * sur + c;
  for (int k = 2; k < 6; ++k) y[k] = 0;
}

TEST_F(ZoscFxShapingTest, TheDownMixFoldsASixChannelBus) {
  // Other buses are not touched.
  for (uint32_t channels : {2u, 8u}) {
    zoscEffectInstance* fx = Make("DownMix", channels);
    const std::vector<float> in = ZoscFxNoise(kHostPeriod * 2, channels);
    EXPECT_EQ(Run(fx, in, channels), in) << channels;
  }
  // The defaults: L alone and C alone, 5 ms (240 frames) late.
  struct Single {
    uint32_t channel;
    float left, right;
  };
  for (const Single& c : {Single{0, 0.5f, 0.0f}, Single{2, 0.4f, 0.4f}, Single{1, 0.0f, 0.5f}}) {
    SCOPED_TRACE(c.channel);
    zoscEffectInstance* fx = Make("DownMix", 6);
    std::vector<float> in(kHostPeriod * 8 * 6, 0.0f);
    for (size_t f = 0; f < in.size() / 6; ++f) in[f * 6 + c.channel] = 0.5f;
    const std::vector<float> out = Run(fx, in, 6);
    EXPECT_EQ(out[239 * 6], 0.0f);
    EXPECT_FLOAT_EQ(out[240 * 6], c.left);
    EXPECT_FLOAT_EQ(out[240 * 6 + 1], c.right);
    for (uint32_t k = 2; k < 6; ++k) EXPECT_EQ(out[300 * 6 + k], 0.0f);
  }
  // Without the limiter the mix is written at once, unlimited.
  const zoscDownMixParams unlimited[] = {
      {0, 1, 0, 0, 0, 0}, {0, 0.7f, 1, 3, -2, 0}, {3, 1, 0.5f, 0, 4, 0}, {3, 1, -1, -3, 0, 0}};
  for (const zoscDownMixParams& p : unlimited) {
    SCOPED_TRACE(testing::Message() << "mode " << p.mode << " width " << p.width);
    zoscEffectInstance* fx = Make("DownMix", 6, p);
    const std::vector<float> in = ZoscFxNoise(kHostPeriod * 3, 6, 1.2f);
    const std::vector<float> out = Run(fx, in, 6);
    for (size_t f = 0; f < in.size() / 6; ++f) {
      double want[6];
      ShapingDownMix(&in[f * 6], p, want);
      for (int k = 0; k < 6; ++k) ASSERT_NEAR(out[f * 6 + k], want[k], 1e-5) << f << " " << k;
    }
  }
  // Width 1: sides x 1.95, mids x 0.05.
  zoscEffectInstance* fx = Make("DownMix", 6, zoscDownMixParams{0, 1, 1, 0, 0, 0});
  const std::vector<float> wide = Run(fx, {0.5f, 0, 0, 0, 0, 0}, 6);
  EXPECT_FLOAT_EQ(wide[0], (0.5f * 0.05f + 0.5f * 1.95f) * 0.5f);
  EXPECT_FLOAT_EQ(wide[1], (0.5f * 0.05f - 0.5f * 1.95f) * 0.5f);
  // With the limiter every output stays within +-0.995, in all four modes;
  // mode 3 keeps centre and LFE on their own channels.
  for (uint32_t mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    fx = Make("DownMix", 6, zoscDownMixParams{mode, 1, 0, 6, 6, 1});
    const std::vector<float> out = Run(fx, ZoscFxNoise(kHostPeriod * 40, 6, 1.5f), 6);
    for (float v : out) ASSERT_LE(std::fabs(v), 0.995f);
    EXPECT_GT(ZoscFxPeak(out, 6, 0, 300, out.size() / 6), 0.5);
  }
  fx = Make("DownMix", 6, zoscDownMixParams{3, 1, 0, 0, 0, 1});
  std::vector<float> in(kHostPeriod * 8 * 6, 0.0f);
  for (size_t f = 0; f < in.size() / 6; ++f) in[f * 6 + 2] = 0.3f, in[f * 6 + 3] = -0.2f;
  const std::vector<float> out = Run(fx, in, 6);
  // The six-channel limiter rests at its ceiling gain.
  EXPECT_FLOAT_EQ(out[300 * 6 + 2], 0.3f * kZoscLimiterCeiling);
  EXPECT_FLOAT_EQ(out[300 * 6 + 3], -0.2f * kZoscLimiterCeiling);
  for (int k : {0, 1, 4, 5}) EXPECT_EQ(out[300 * 6 + k], 0.0f);
  // Modes 1 and 2 shape the surround difference with their fixed curves: a
  // 600 Hz difference is lifted by EQ-B (+2.5 dB) in mode 1.
  for (uint32_t mode : {1u, 2u}) {
    fx = Make("DownMix", 6, zoscDownMixParams{mode, 1, 0, 0, 0, 0});
    std::vector<float> tone(size_t{kHostPeriod} * 300 * 6, 0.0f);
    const std::vector<float> sine = ZoscFxSine(kHostPeriod * 300, 1, 0, 600, 0.1);
    for (size_t f = 0; f < sine.size(); ++f) tone[f * 6 + 4] = sine[f];
    const std::vector<float> mixed = Run(fx, tone, 6);
    // Ls alone: left = (Ss + Ms) x k, Ms and Ss both from 0.1 x the tone.
    const double plain = mode == 1 ? (0.1 * 1.55 + 0.1 * 0.79) * 0.324 : 0;
    if (mode == 1) {
      EXPECT_GT(ZoscFxPeak(mixed, 6, 0, 9600, 19200), plain * 1.05);
    } else {
      EXPECT_GT(ZoscFxPeak(mixed, 6, 0, 9600, 19200), 0.05);
    }
  }
}

TEST_F(ZoscFxShapingTest, TheAmbisonicDecoderSamplesTheHarmonicsAtEachSpeaker) {
  auto field = [](uint32_t mode, std::initializer_list<std::pair<int, float>> speakers) {
    zoscAmbisonicParams p = zoscAmbisonicDefaults();
    p.mode = mode;
    int k = 0;
    for (const auto& [enabled, azimuth] : speakers) p.speakers[k++] = {static_cast<uint32_t>(enabled), azimuth, 0.0f};
    return p;
  };
  // W = 1 alone on four speakers: 0.5 / 2 each.
  zoscEffectInstance* fx = Make("Ambisonic", 4, field(1, {{1, 0}, {1, 90}, {1, 180}, {1, -90}}));
  ASSERT_NE(fx, nullptr);
  std::vector<float> out = Run(fx, {1, 0, 0, 0}, 4);
  for (float v : out) EXPECT_NEAR(v, 0.25f, 1e-6);
  // A speaker at 90 degrees decodes at -90: (0.5 W - 0.5 Y) / sqrt N.
  fx = Make("Ambisonic", 4, field(1, {{1, 90}, {1, 0}}));
  out = Run(fx, {0.6f, 0.4f, 0.0f, 0.0f}, 4);
  EXPECT_NEAR(out[0], (0.5 * 0.6 - 0.5 * 0.4) / std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(out[1], 0.5 * 0.6 / std::sqrt(2.0), 1e-6);
  EXPECT_EQ(out[2], 0.0f);  // disabled speakers get 0
  // Mode 0 reads (W, X, Y, Z) with W 3 dB down; mode 3 silences.
  fx = Make("Ambisonic", 4, field(0, {{1, 0}}));
  out = Run(fx, {1.0f, 0.5f, 0.0f, 0.0f}, 4);
  EXPECT_NEAR(out[0], 0.70710677 + 0.5 * 0.5, 1e-6);
  fx = Make("Ambisonic", 4, field(3, {{1, 0}, {1, 90}}));
  out = Run(fx, {1.0f, 0.5f, 0.2f, 0.1f}, 4);
  for (float v : out) EXPECT_EQ(v, 0.0f);
  // No speaker: every speaker channel is 0.
  fx = Make("Ambisonic", 4, field(1, {}));
  out = Run(fx, {1.0f, 0.5f, 0.2f, 0.1f}, 4);
  for (float v : out) EXPECT_EQ(v, 0.0f);
  // A translation is stored with the last row and column reset.
  zoscAmbisonicParams p = field(1, {{1, 30}});
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) p.matrix[i][j] = static_cast<float>(i * 4 + j + 1);
  }
  fx = Make("Ambisonic", 2, p);
  const zoscAmbisonicParams got = Get<zoscAmbisonicParams>(fx);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got.matrix[i][3], 0.0f);
    EXPECT_EQ(got.matrix[3][i], 0.0f);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(got.matrix[i][j], p.matrix[i][j]);
  }
  EXPECT_EQ(got.matrix[3][3], 1.0f);
}

TEST_F(ZoscFxShapingTest, SecondOrderOnANarrowBusReadsOnlyTheFrame) {
  // Four channels carry W, Y, Z, X; the second-order components read as 0.
  // The block is exactly the frames, so a read past it is caught.
  zoscAmbisonicParams p = zoscAmbisonicDefaults();
  p.mode = 2;
  for (int k = 0; k < 4; ++k) p.speakers[k] = {1, 45.0f + 90.0f * k, 10.0f};
  // A quarter turn about the vertical axis moves the speakers, not the field.
  p.matrix[0][0] = p.matrix[2][2] = 0.0f;
  p.matrix[0][2] = 1.0f;
  p.matrix[2][0] = -1.0f;
  zoscEffectInstance* fx = Make("Ambisonic", 4, p);
  const std::vector<float> in = ZoscFxNoise(kHostPeriod * 2, 4);
  std::vector<float> out = in;
  ASSERT_EQ(zoscEffectInstanceProcess(fx, kHostPeriod * 2, out.data(), out.data(), nullptr, nullptr, 0), kZoscOk);
  for (uint32_t k = 0; k < 4; ++k) {
    float e = 0, phi = 0;
    zoscAmbisonicDirection(p.matrix, p.speakers[k].azimuth, p.speakers[k].elevation, &e, &phi);
    const double g = 1.0 / 3.0;
    const double w[4] = {g, g * std::sin(phi) * std::cos(e), g * std::sin(e), g * std::cos(phi) * std::cos(e)};
    for (size_t f = 0; f < in.size() / 4; ++f) {
      double want = 0;
      for (int i = 0; i < 4; ++i) want += w[i] * in[f * 4 + i];
      ASSERT_NEAR(out[f * 4 + k], want / 2, 1e-5) << f << " " << k;
    }
  }
  // The identity gives the speaker's own elevation and the negated azimuth;
  // the quarter turn moves a front speaker to the side.
  float e = 0, phi = 0;
  const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  zoscAmbisonicDirection(identity, 40.0f, 20.0f, &e, &phi);
  EXPECT_NEAR(e, 20.0f * 3.14159265f / 180, 1e-5);
  EXPECT_NEAR(phi, -40.0f * 3.14159265f / 180, 1e-5);
  zoscAmbisonicDirection(p.matrix, 0.0f, 0.0f, &e, &phi);
  EXPECT_NEAR(std::fabs(phi), 3.14159265f / 2, 1e-5);
}

}  // namespace
