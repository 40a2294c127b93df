#include "fx/zoscfxgraphiceq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zoscfxhost.h"

namespace {

// The ten bands written plainly, with the 48 kHz constants:
// t = tan(pi f / 48000), w = -cos(2 pi F / 48000), V = 10^(gain / 20),
// k = (V - 1) / 2; c = (t - 1) / (t + 1) when boosting, else (t - V) / (t + V)
// ((V t - 1) / (V t + 1) for the high shelf); e = (1 - c) w.
struct GeqTestBands {
  double k[10] = {}, c[10] = {}, e[10] = {};
  double s[10][4] = {};

  void Design(const float gains[10]) {
    const double pi = 3.14159265358979;
    for (int b = 0; b < 10; ++b) {
      const double f = b == 0 ? 37.5 : b == 9 ? 19200.0 : 50.0 * (1 << (b - 1));
      const double t = std::tan(pi * f / 48000.0);
      const double v = std::pow(10.0, gains[b] / 20.0);
      k[b] = (v - 1) / 2;
      if (v > 1) {
        c[b] = (t - 1) / (t + 1);
      } else if (b == 9) {
        c[b] = (v * t - 1) / (v * t + 1);
      } else {
        c[b] = (t - v) / (t + v);
      }
      if (b >= 1 && b <= 8) e[b] = (1 - c[b]) * -std::cos(2 * pi * 75.0 * (1 << (b - 1)) / 48000.0);
    }
  }
  double Run(double x) {
    for (int b = 0; b < 10; ++b) {
      if (k[b] == 0) continue;
      if (b == 0 || b == 9) {
        const double h = x - c[b] * s[b][0];
        const double a = c[b] * h + s[b][0];
        s[b][0] = h;
        x = b == 0 ? x + k[b] * (x + a) : x + k[b] * (x - a);
      } else {
        const double a = -c[b] * x + e[b] * s[b][0] + s[b][1] - e[b] * s[b][2] + c[b] * s[b][3];
        s[b][1] = s[b][0];
        s[b][0] = x;
        s[b][3] = s[b][2];
        s[b][2] = a;
        x = x + k[b] * (x - a);
      }
    }
    return x;
  }
};

zoscGraphicEqParams GeqTestGains(std::initializer_list<std::pair<int, float>> set) {
  zoscGraphicEqParams p{};
  for (const auto& [band, gain] : set) p.gains[band] = gain;
  return p;
}

double GeqTestGainAt(zoscEffectInstance* fx, double hz) {
  const std::vector<float> in = ZoscFxSine(48000 / 2, 1, 0, hz, 0.1);
  std::vector<float> out = in;
  for (uint32_t start = 0; start < out.size(); start += 64) {
    zoscEffectInstanceProcess(fx, 64, out.data() + start, out.data() + start, nullptr, nullptr, 0);
  }
  return 20 * std::log10(ZoscFxPeak(out, 1, 0, 12000, 24000) / ZoscFxPeak(in, 1, 0, 12000, 24000));
}

using ZoscFxGraphicEqTest = ZoscFxHostTest;

TEST_F(ZoscFxGraphicEqTest, FlatGainsReturnTheInputExactly) {
  zoscEffectInstance* fx = Make("GEQ", 12);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->paramSize, 40u);
  EXPECT_EQ(fx->size, 1784u + 72);
  const std::vector<float> in = ZoscFxNoise(kHostPeriod * 4, 12);
  EXPECT_EQ(Run(fx, in, 12), in);
  Set(fx, zoscGraphicEqParams{});
  EXPECT_EQ(Run(fx, in, 12), in);
}

TEST_F(ZoscFxGraphicEqTest, BandsLiftTheirPartOfTheSpectrum) {
  struct Case {
    int band;
    double hz, expectDb, tolerance;
  };
  const Case cases[] = {
      {4, 600, 6.0, 0.3},   {4, 75, 0.0, 0.3},   {4, 9600, 0.0, 0.3}, {0, 20, 5.0, 1.0},   {0, 2000, 0.0, 0.1},
      {9, 23000, 5.5, 0.5}, {9, 1000, 0.0, 0.1}, {1, 75, 6.0, 0.4},   {8, 9600, 6.0, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "band " << c.band << " at " << c.hz << " Hz");
    zoscEffectInstance* fx = Make("GEQ", 1, GeqTestGains({{c.band, 6.0f}}));
    EXPECT_NEAR(GeqTestGainAt(fx, c.hz), c.expectDb, c.tolerance);
  }
  // A cut is the mirror of the boost at the band's centre.
  zoscEffectInstance* fx = Make("GEQ", 1, GeqTestGains({{4, -6.0f}}));
  EXPECT_NEAR(GeqTestGainAt(fx, 600), -6.0, 0.3);
}

TEST_F(ZoscFxGraphicEqTest, EveryChannelFollowsThePlainFilters) {
  const zoscGraphicEqParams p = GeqTestGains({{0, 3}, {2, -4}, {5, 6}, {7, -9}, {9, 2}});
  zoscEffectInstance* fx = Make("GEQ", 2, p);
  const std::vector<float> in = ZoscFxNoise(kHostPeriod * 6, 2);
  const std::vector<float> out = Run(fx, in, 2);
  for (uint32_t c = 0; c < 2; ++c) {
    GeqTestBands ref;
    ref.Design(p.gains);
    std::vector<double> want = ZoscFxChannel(in, 2, c);
    for (double& v : want) v = ref.Run(v);
    ZoscFxExpectChannel(out, want, 2, c, 1e-5);
  }
}

// After a change the next block runs the old and the new filters and fades
// from the old to the new over the block; a one-frame block is the old
// set's sample.
TEST_F(ZoscFxGraphicEqTest, AChangeFadesFromTheOldResponseOverOneBlock) {
  for (uint32_t n : {64u, 1u}) {
    SCOPED_TRACE(n);
    const zoscGraphicEqParams a = GeqTestGains({{3, 6}, {6, -3}});
    const zoscGraphicEqParams b = GeqTestGains({{3, -6}, {6, 4}, {8, 2}});
    zoscEffectInstance* fx = Make("GEQ", 1, a);
    const std::vector<float> in = ZoscFxNoise(kHostPeriod * 3 + n, 1);
    std::vector<float> out = in;
    GeqTestBands ref;
    ref.Design(a.gains);
    std::vector<double> want(in.size());
    for (size_t i = 0; i < kHostPeriod * 3; ++i) want[i] = ref.Run(in[i]);
    zoscEffectInstanceProcess(fx, kHostPeriod * 3, out.data(), out.data(), nullptr, scratch_.data(), 1720);
    Set(fx, b);
    GeqTestBands old = ref;
    ref.Design(b.gains);
    for (size_t i = 0; i < n; ++i) {
      const double u = n > 1 ? 1.0 - static_cast<double>(i) / (n - 1) : 1.0;
      const double x = in[kHostPeriod * 3 + i];
      const double o = old.Run(x);
      want[kHostPeriod * 3 + i] = o * u + ref.Run(x) * (1 - u);
    }
    zoscEffectInstanceProcess(fx, n, out.data() + kHostPeriod * 3, out.data() + kHostPeriod * 3, nullptr,
                              scratch_.data(), 1720);
    ZoscFxExpectChannel(out, want, 1, 0, 1e-5);
  }
}

}  // namespace
