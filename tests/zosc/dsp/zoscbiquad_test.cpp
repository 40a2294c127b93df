#include "dsp/zoscbiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr float kBiquadTestRate = 48000.0f;

std::vector<float> CascadeImpulse(int32_t count, const zoscBiquadSection* sections, size_t n = 8192) {
  std::vector<float> w1(64, 0.0f), w2(64, 0.0f), in(n, 0.0f), out(n);
  in[0] = 1;
  zoscRunCascade(w1.data(), w2.data(), count, sections, in.data(), out.data(), static_cast<uint32_t>(n), 1);
  return out;
}

// The response at one frequency from a direct transform of the impulse
// response.
double ResponseDb(const std::vector<float>& h, double hz) {
  std::complex<double> sum = 0;
  const double w = 2 * M_PI * hz / kBiquadTestRate;
  for (size_t i = 0; i < h.size(); ++i) sum += double(h[i]) * std::polar(1.0, -w * double(i));
  return 20 * std::log10(std::abs(sum));
}

double PeakDb(const std::vector<float>& h, double from, double to) {
  double best = -1e9;
  for (double f = from; f <= to; f *= 1.01) best = std::max(best, ResponseDb(h, f));
  return best;
}

zoscBiquadBand Band(int32_t type, int32_t order, float hz, float quality, float gain) {
  return {1, type, order, hz, quality, gain};
}

const zoscDspFormat kBiquadTestFormat = {48000, 2, 256};

TEST(ZoscBiquad, DesignResults) {
  struct Case {
    const char* name;
    bool designerB;
    zoscBiquadBand band;
    zoscResult result;
  };
  const float unitOmega = kBiquadTestRate / (2 * 3.14159265f);
  const Case cases[] = {
      {"A refuses an odd order", false, Band(0, 3, 500, 1100, 0), kZoscDspInvalidParameter},
      {"B takes an odd order", true, Band(0, 3, 500, 1100, 0), kZoscOk},
      {"a negative order", false, Band(0, -2, 500, 1100, 0), kZoscDspInvalidParameter},
      {"B: a negative order", true, Band(0, -2, 500, 1100, 0), kZoscDspInvalidParameter},
      {"an unknown type", true, Band(4, 2, 500, 1100, 0), kZoscDspInvalidParameter},
      {"A: frequency 0", false, Band(2, 2, 0, 1100, 0), kZoscDspInvalidParameter},
      {"B: frequency 0", true, Band(2, 2, 0, 1100, 0), kZoscDspInvalidParameter},
      {"B: quality 0", true, Band(0, 2, 500, 0, 0), kZoscDspInvalidParameter},
      {"B: NaN frequency", true, Band(0, 2, NAN, 1100, 0), kZoscDspInvalidParameter},
      {"A: low-pass at omega 1", false, Band(0, 2, unitOmega, 707, 0), kZoscDspDegenerate},
      {"B: low-pass at omega 1", true, Band(0, 2, unitOmega, 707, 0), kZoscDspDegenerate},
      {"an overflowing gain", false, Band(1, 2, 500, 707, 1000), kZoscDspDegenerate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscBiquadSection sections[4];
    const zoscResult r = c.designerB ? zoscDesignBandB(c.band, kBiquadTestRate, sections, 4)
                                     : zoscDesignBand(c.band, kBiquadTestRate, sections, 4);
    EXPECT_EQ(r, c.result);
  }
}

TEST(ZoscBiquad, DefaultBandDamping) {
  const float w = 2 * 3.14159265f * 500 / kBiquadTestRate;
  struct Case {
    const char* name;
    bool designerB;
    float damping;
  };
  const Case cases[] = {{"A divides by Q", false, w / 1.1f}, {"B multiplies by Q", true, w * 1.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscBiquadSection s[2];
    const zoscResult r = c.designerB ? zoscDesignBandB(kZoscDefaultBiquadBand, kBiquadTestRate, s, 2)
                                     : zoscDesignBand(kZoscDefaultBiquadBand, kBiquadTestRate, s, 2);
    ASSERT_EQ(r, kZoscOk);
    EXPECT_EQ(std::memcmp(&s[0], &s[1], sizeof(s[0])), 0);
    const float n = 1 + c.damping + w * w;
    EXPECT_EQ(s[0].a0, 1.0f);
    EXPECT_NEAR(s[0].a2, (1 - c.damping + w * w) / n, 1e-6);
    EXPECT_NEAR(s[0].a1, (2 * w * w - 2) / n, 1e-6);
    EXPECT_NEAR(s[0].b0, w * w / n, 1e-6);
  }
}

TEST(ZoscBiquad, PeakingGains) {
  struct Case {
    const char* name;
    int32_t order;
    bool designerB;
    double peakDb;
  };
  const Case cases[] = {{"A, order 2", 2, false, 6},
                        {"B, order 2", 2, true, 6},
                        {"A, order 4 spreads the gain", 4, false, 6},
                        {"B, order 4 doubles it", 4, true, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscBiquadBand bands[8] = {};
    bands[0] = Band(2, c.order, 1000, 2000, 6);
    zoscBiquadCascade4 a = {};
    zoscBiquadCascade8 b = {};
    std::vector<float> h;
    if (c.designerB) {
      ASSERT_EQ(zoscDesignBands8(bands, kBiquadTestFormat, &b), kZoscOk);
      EXPECT_EQ(b.count, c.order);
      h = CascadeImpulse(b.count, b.sections);
    } else {
      ASSERT_EQ(zoscDesignBands4(bands, kBiquadTestFormat, &a), kZoscOk);
      EXPECT_EQ(a.count, c.order);
      h = CascadeImpulse(a.count, a.sections);
    }
    EXPECT_NEAR(PeakDb(h, 500, 2000), c.peakDb, 0.2);
    EXPECT_NEAR(ResponseDb(h, 50), 0.0, 0.3);
  }
}

TEST(ZoscBiquad, FailedDesignKeepsTheRunningFilter) {
  zoscBiquadBand bands[8] = {};
  bands[0] = Band(0, 4, 2000, 707, 0);
  bands[1] = Band(1, 2, 100, 707, 0);
  zoscBiquadCascade8 cascade = {};
  ASSERT_EQ(zoscDesignBands8(bands, kBiquadTestFormat, &cascade), kZoscOk);
  ASSERT_EQ(cascade.count, 6);
  const std::vector<float> before = CascadeImpulse(cascade.count, cascade.sections);
  zoscBiquadCascade8 saved = cascade;

  bands[0].frequency = 8000;
  bands[1].frequency = 0;
  EXPECT_EQ(zoscDesignBands8(bands, kBiquadTestFormat, &cascade), kZoscDspInvalidParameter);
  EXPECT_EQ(std::memcmp(&saved, &cascade, sizeof(cascade)), 0);
  const std::vector<float> after = CascadeImpulse(cascade.count, cascade.sections);
  EXPECT_EQ(after, before);
  for (float v : after) ASSERT_TRUE(std::isfinite(v));

  // Odd orders give order / 2 sections each, and the count says so.
  zoscBiquadBand odd[8] = {};
  odd[0] = Band(0, 3, 2000, 707, 0);
  odd[1] = Band(0, 3, 4000, 707, 0);
  ASSERT_EQ(zoscDesignBands8(odd, kBiquadTestFormat, &cascade), kZoscOk);
  EXPECT_EQ(cascade.count, 4);
}

TEST(ZoscBiquad, SetsRefuseMoreSectionsThanTheyHold) {
  zoscBiquadBand bands[4] = {Band(0, 64, 500, 707, 0), Band(1, 2, 50, 707, 0), {}, {}};
  zoscBiquadCascade4 cascade = {};
  cascade.count = 2;
  EXPECT_EQ(zoscDesignBands4(bands, kBiquadTestFormat, &cascade), kZoscDspInvalidParameter);
  EXPECT_EQ(cascade.count, 2);
  bands[1].enabled = 0;
  EXPECT_EQ(zoscDesignBands4(bands, kBiquadTestFormat, &cascade), kZoscOk);
  EXPECT_EQ(cascade.count, 64);
}

TEST(ZoscBiquad, ChannelCascadesPassTheNinthChannelThrough) {
  const uint32_t channels = 10, frames = 64;
  const zoscDspFormat format = {48000, channels, frames};
  auto set = std::make_unique<zoscBiquadChannelSet4>();
  std::memset(set.get(), 0, sizeof(*set));
  zoscBiquadBand bands[4] = {Band(0, 2, 1000, 707, 0), {}, {}, {}};
  for (auto& c : set->cascades) ASSERT_EQ(zoscDesignBands4(bands, format, &c), kZoscOk);
  std::vector<float> in(frames * channels, 0.0f), out(in.size(), -1.0f);
  for (uint32_t c = 0; c < channels; ++c) in[c] = 1;
  for (uint32_t c = 0; c < channels; ++c) zoscRunChannelCascade(format, set.get(), in.data(), out.data(), c);
  const std::vector<float> h = CascadeImpulse(set->cascades[0].count, set->cascades[0].sections, frames);
  for (uint32_t f = 0; f < frames; ++f) {
    for (uint32_t c = 0; c < channels; ++c) {
      ASSERT_EQ(out[f * channels + c], c < 8 ? h[f] : in[f * channels + c]) << f << " " << c;
    }
  }
}

}  // namespace
