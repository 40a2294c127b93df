#include "fx/zoscfxeq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zoscfxhost.h"

namespace {

// One band as written plainly: W = 2 pi f / rate, Q = quality / 1000, the
// analogue section (b0 s^2 + b1 s + b2) / (s^2 + D s + W^2) with
// s = (1 - 1/z) / (1 + 1/z). The four-band form spreads the gain over the
// order / 2 sections and damps with W / Q; the eight-band form gives every
// section the whole gain and damps low-pass, high-pass and notch with W Q.
struct EqTestSection {
  double a1, a2, b0, b1, b2;
};

std::vector<EqTestSection> EqTestDesign(const zoscBiquadBand& band, double rate, bool eightBand) {
  std::vector<EqTestSection> out;
  if (!band.enabled || band.order == 0) return out;
  const int count = band.order / 2;
  const double pi = 3.14159265358979;
  const double w = 2 * pi * band.frequency / rate, q = band.quality / 1000.0;
  const double g = eightBand ? std::pow(10.0, band.gain / 20.0) : std::pow(10.0, band.gain / (20.0 * count));
  const double d = (eightBand && band.type != 2) ? w * q : w / q;
  double n2 = 0, n1 = 0, n0 = 0;  // s^2, s, 1
  switch (band.type) {
    case 0: n0 = g * w * w; break;
    case 1: n2 = g; break;
    case 2: n2 = 1, n1 = g * d, n0 = w * w; break;
    default: n2 = g, n0 = g * w * w; break;
  }
  const double a0 = 1 + d + w * w;
  const EqTestSection s = {(2 * w * w - 2) / a0, (1 - d + w * w) / a0, (n2 + n1 + n0) / a0, (2 * n0 - 2 * n2) / a0,
                           (n2 - n1 + n0) / a0};
  for (int i = 0; i < count; ++i) out.push_back(s);
  return out;
}

std::vector<double> EqTestFilter(const std::vector<EqTestSection>& sections, std::vector<double> x) {
  for (const EqTestSection& s : sections) {
    double w1 = 0, w2 = 0;
    for (double& v : x) {
      const double w = v - s.a1 * w1 - s.a2 * w2;
      v = s.b0 * w + s.b1 * w1 + s.b2 * w2;
      w2 = w1;
      w1 = w;
    }
  }
  return x;
}

double EqTestGainDb(const std::vector<float>& in, const std::vector<float>& out, uint32_t channels, uint32_t channel) {
  const size_t frames = in.size() / channels;
  return 20 * std::log10(ZoscFxPeak(out, channels, channel, frames / 2, frames) /
                         ZoscFxPeak(in, channels, channel, frames / 2, frames));
}

using ZoscFxEqTest = ZoscFxHostTest;

TEST_F(ZoscFxEqTest, TheDefaultsAreAFourthOrderLowPassAt500Hz) {
  for (const char* name : {"EQ", "EQ_8Band"}) {
    SCOPED_TRACE(name);
    const bool eight = std::string(name) == "EQ_8Band";
    zoscEffectInstance* fx = Make(name, 2);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->paramSize, eight ? 224u : 96u);
    EXPECT_EQ(fx->size, (eight ? 5960u : 2944u) + 72);
    const std::vector<float> in = ZoscFxNoise(kHostPeriod * 4, 2);
    const std::vector<float> out = Run(fx, in, 2);
    const std::vector<EqTestSection> ref = EqTestDesign(kZoscDefaultBiquadBand, kHostRate, eight);
    ASSERT_EQ(ref.size(), 2u);
    for (uint32_t c = 0; c < 2; ++c) ZoscFxExpectChannel(out, EqTestFilter(ref, ZoscFxChannel(in, 2, c)), 2, c, 2e-5);
    if (eight) {
      EXPECT_EQ(StateOf<zoscEq8FxState>(fx)->cascade.count, 4);
    } else {
      const auto* s = StateOf<zoscEqFxState>(fx);
      EXPECT_EQ(s->cascade.count, 4);
      EXPECT_EQ(std::memcmp(&s->cascade.sections[0], &s->cascade.sections[1], sizeof(zoscBiquadSection)), 0);
    }
  }
}

TEST_F(ZoscFxEqTest, BandsShapeTheResponseAsDesigned) {
  struct Case {
    const char* what;
    const char* name;
    zoscBiquadBand band;
    double expectDb;  // at the band's frequency as the bilinear map places it
  };
  const Case cases[] = {
      {"order 0 adds nothing", "EQ", {1, 2, 0, 1000, 1100, 6}, 0.0},
      {"order 0 adds nothing", "EQ_8Band", {1, 2, 0, 1000, 1100, 6}, 0.0},
      {"4th-order +6 dB peak", "EQ", {1, 2, 4, 1000, 1100, 6}, 6.0},
      {"4th-order +6 dB peak", "EQ_8Band", {1, 2, 4, 1000, 1100, 6}, 12.0},
      {"a disabled band", "EQ", {0, 0, 4, 100, 1100, 0}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.what);
    const bool eight = std::string(c.name) == "EQ_8Band";
    zoscEffectInstance* fx = Make(c.name, 2);
    if (eight) {
      zoscEq8FxParams p{};
      p.bands[0] = c.band;
      Set(fx, p);
    } else {
      zoscEqFxParams p{};
      p.bands[0] = c.band;
      Set(fx, p);
    }
    // s = (1 - 1/z) / (1 + 1/z) without the 2 / T factor maps the analogue
    // W to the digital 2 atan(W): a band sits near twice its frequency.
    const double mapped = kHostRate / 3.14159265358979 * std::atan(2 * 3.14159265358979 * 1000 / kHostRate);
    const std::vector<float> in = ZoscFxSine(kHostPeriod * 300, 2, 1, mapped, 0.1);
    const std::vector<float> out = Run(fx, in, 2);
    EXPECT_NEAR(EqTestGainDb(in, out, 2, 1), c.expectDb, 0.05);
    // Sample by sample against the plain design.
    ZoscFxExpectChannel(out, EqTestFilter(EqTestDesign(c.band, kHostRate, eight), ZoscFxChannel(in, 2, 1)), 2, 1, 1e-5);
  }
}

TEST_F(ZoscFxEqTest, BlendingAveragesValuesAndKeepsTheFirstBlocksKinds) {
  for (const char* name : {"EQ", "EQ_8Band", "MPEQ"}) {
    SCOPED_TRACE(name);
    zoscEffectInstance* fx = Make(name, 2);
    std::vector<uint8_t> a(fx->paramSize), b(fx->paramSize), out(fx->paramSize, 0xAB);
    const uint32_t bands = fx->paramSize == 224 ? 8 : fx->paramSize / 24;
    for (uint32_t i = 0; i < bands; ++i) {
      const zoscBiquadBand first = {1, 2, 4, 100.0f + i, 1000, 6};
      const zoscBiquadBand second = {0, 1, 2, 300.0f + i, 3000, -2};
      std::memcpy(a.data() + 24 * i, &first, 24);
      std::memcpy(b.data() + 24 * i, &second, 24);
    }
    const void* blocks[] = {a.data(), b.data()};
    const float weights[] = {0.5f, 0.5f};
    ASSERT_EQ(zoscEffectInstanceBlendParams(fx, out.data(), 2, blocks, weights), kZoscOk);
    for (uint32_t i = 0; i < bands; ++i) {
      zoscBiquadBand r;
      std::memcpy(&r, out.data() + 24 * i, 24);
      EXPECT_EQ(r.enabled, 1);
      EXPECT_EQ(r.type, 2);
      EXPECT_EQ(r.order, 4);
      EXPECT_FLOAT_EQ(r.frequency, 200.0f + i);
      EXPECT_FLOAT_EQ(r.quality, 2000.0f);
      EXPECT_FLOAT_EQ(r.gain, 2.0f);
    }
    // The eight-band limiter is not written.
    for (uint32_t i = 24 * bands; i < fx->paramSize; ++i) EXPECT_EQ(out[i], 0xAB);
  }
}

// A band that cannot be designed keeps the filter that was running: an odd
// order, a frequency of 0, a type above 3, more sections than the set has.
TEST_F(ZoscFxEqTest, AnInvalidBandKeepsThePreviousFilter) {
  const zoscBiquadBand bad[] = {
      {1, 0, 3, 500, 1100, 0}, {1, 0, 4, 0, 1100, 0}, {1, 4, 4, 500, 1100, 0}, {1, 0, 66, 500, 1100, 0}};
  for (const zoscBiquadBand& b : bad) {
    SCOPED_TRACE(b.order);
    zoscEffectInstance* fx = Make("EQ", 1);
    zoscEqFxParams p{};
    p.bands[0] = {1, 2, 4, 1000, 1100, 6};
    Set(fx, p);
    const std::vector<float> in = ZoscFxNoise(kHostPeriod * 4, 1);
    std::vector<float> out = Run(fx, std::vector<float>(in.begin(), in.begin() + kHostPeriod * 2), 1);
    p.bands[1] = b;
    Set(fx, p);
    const std::vector<float> rest = Run(fx, std::vector<float>(in.begin() + kHostPeriod * 2, in.end()), 1);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(StateOf<zoscEqFxState>(fx)->cascade.count, 4);
    ZoscFxExpectChannel(out, EqTestFilter(EqTestDesign(p.bands[0], kHostRate, false), ZoscFxChannel(in, 1, 0)), 1, 0,
                        2e-5);
  }
  // Sixty-four sections fill the eight-band set; one more is refused.
  zoscEffectInstance* fx = Make("EQ_8Band", 1);
  zoscEq8FxParams p = zoscEq8FxDefaults();
  p.bands[0] = {1, 2, 128, 1000, 1100, 0};
  Set(fx, p);
  Run(fx, ZoscFxNoise(kHostPeriod, 1), 1);
  EXPECT_EQ(StateOf<zoscEq8FxState>(fx)->cascade.count, 128);
  p.bands[1] = {1, 2, 2, 1000, 1100, 0};
  Set(fx, p);
  Run(fx, ZoscFxNoise(kHostPeriod, 1), 1);
  EXPECT_EQ(StateOf<zoscEq8FxState>(fx)->cascade.count, 128);
}

// The limiter written plainly: the divisor moves toward
// peak / ((peak - T) / ratio + T) and every limited sample is scaled by
// the output gain over it.
std::vector<float> EqTestLimit(const std::vector<float>& in, uint32_t channels, const zoscEq8LimiterParams& l,
                               double rate) {
  std::vector<float> out = in;
  const double t = std::pow(10.0, l.threshold / 20.0);
  const double attack = l.attack > 0 ? rate * l.attack * 0.001 : 1,
               release = l.release > 0 ? rate * l.release * 0.001 : 1;
  double divisor = 1, target = 1, slope = 0;
  bool over = false;
  for (size_t f = 0; f < in.size() / channels; ++f) {
    double peak = 0;
    for (uint32_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(double{in[f * channels + c]}));
    if (peak >= t) {
      over = true;
      target = peak / ((peak - t) / l.ratio + t);
      slope = divisor < target ? (l.ratio - 1) / attack : (target - divisor) / release;
    } else if (over) {
      over = false;
      target = 1;
      slope = (1 - divisor) / release;
    }
    divisor += slope;
    if ((slope > 0 && divisor > target) || (slope < 0 && divisor < target)) divisor = target;
    for (uint32_t c = 0; c < channels; ++c) {
      if ((c == 2 && !l.limitChannel2) || (c == 3 && !l.limitChannel3)) continue;
      out[f * channels + c] = static_cast<float>(in[f * channels + c] * std::pow(10.0, l.gain / 20.0) / divisor);
    }
  }
  return out;
}

TEST_F(ZoscFxEqTest, TheEightBandLimiterSparesCentreAndLfeUnlessFlagged) {
  const uint32_t flags[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& flag : flags) {
    SCOPED_TRACE(flag[0] * 2 + flag[1]);
    zoscEffectInstance* fx = Make("EQ_8Band", 6);
    zoscEq8FxParams p{};  // no band: the limiter alone
    p.limiter = {1, -12.0f, 4.0f, 1.0f, 2.0f, 5.0f, flag[0], flag[1]};
    Set(fx, p);
    const std::vector<float> in = ZoscFxNoise(kHostPeriod * 8, 6, 0.9f);
    const std::vector<float> out = Run(fx, in, 6);
    const std::vector<float> want = EqTestLimit(in, 6, p.limiter, kHostRate);
    for (uint32_t c = 0; c < 6; ++c) ZoscFxExpectChannel(out, ZoscFxChannel(want, 6, c), 6, c, 1e-5);
    EXPECT_EQ(out[2] == in[2], flag[0] == 0);
    EXPECT_EQ(out[3] == in[3], flag[1] == 0);
  }
}

TEST_F(ZoscFxEqTest, ABlockSwitchingTheLimiterOnAppliesItsThresholdInTheSamePeriod) {
  zoscEffectInstance* fx = Make("EQ_8Band", 2);
  zoscEq8FxParams p{};
  Set(fx, p);
  const std::vector<float> in = ZoscFxNoise(kHostPeriod, 2, 0.9f);
  EXPECT_EQ(Run(fx, in, 2), in);
  p.limiter = {1, -20.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0, 0};
  Set(fx, p);
  const std::vector<float> out = Run(fx, in, 2);
  const std::vector<float> want = EqTestLimit(in, 2, p.limiter, kHostRate);
  for (uint32_t c = 0; c < 2; ++c) ZoscFxExpectChannel(out, ZoscFxChannel(want, 2, c), 2, c, 1e-6);
  EXPECT_LT(ZoscFxPeak(out, 2, 0, 0, kHostPeriod), 0.2);
}

TEST_F(ZoscFxEqTest, PerChannelBandsChangeOnlyTheirChannel) {
  constexpr uint32_t kCh = 10;
  zoscEffectInstance* fx = Make("MPEQ", kCh);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->size, 23360u + 72);
  const std::vector<float> in = ZoscFxNoise(kHostPeriod * 4, kCh);
  std::vector<float> out = Run(fx, in, kCh);
  const std::vector<EqTestSection> lowPass = EqTestDesign(kZoscDefaultBiquadBand, kHostRate, false);
  for (uint32_t c = 0; c < 8; ++c)
    ZoscFxExpectChannel(out, EqTestFilter(lowPass, ZoscFxChannel(in, kCh, c)), kCh, c, 2e-5);
  for (uint32_t c = 8; c < kCh; ++c) ZoscFxExpectChannel(out, ZoscFxChannel(in, kCh, c), kCh, c, 0);
  // A +6 dB peak on channel 1 alone, on a fresh instance.
  zoscMpeqFxParams p = zoscMpeqFxDefaults();
  p.bands[1][0] = {1, 2, 4, 1000, 1100, 6};
  fx = Make("MPEQ", kCh, p);
  out = Run(fx, in, kCh);
  for (uint32_t c = 0; c < 8; ++c) {
    const std::vector<EqTestSection> ref = c == 1 ? EqTestDesign(p.bands[1][0], kHostRate, false) : lowPass;
    ZoscFxExpectChannel(out, EqTestFilter(ref, ZoscFxChannel(in, kCh, c)), kCh, c, 2e-5);
  }
}

}  // namespace
