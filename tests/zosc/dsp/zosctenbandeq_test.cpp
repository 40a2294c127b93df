#include "dsp/zosctenbandeq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

constexpr double kEqTestRate = 48000.0;

std::vector<float> EqImpulse(zoscTenBandEq& eq, size_t n = 16384) {
  std::vector<float> h(n);
  for (size_t i = 0; i < n; ++i) h[i] = eq.Process(i == 0 ? 1.0f : 0.0f);
  return h;
}

double EqResponseDb(const std::vector<float>& h, double hz) {
  std::complex<double> sum = 0;
  const double w = 2 * M_PI * hz / kEqTestRate;
  for (size_t i = 0; i < h.size(); ++i) sum += double(h[i]) * std::polar(1.0, -w * double(i));
  return 20 * std::log10(std::abs(sum));
}

zoscTenBandEq PreparedEq() {
  zoscTenBandEq eq;
  eq.Prepare(static_cast<float>(kEqTestRate));
  return eq;
}

TEST(ZoscTenBandEq, FlatGainsPassTheInputExactly) {
  zoscTenBandEq eq = PreparedEq();
  const float flat[10] = {};
  EXPECT_FALSE(eq.SetGains(flat));
  for (int i = 0; i < 1000; ++i) {
    const float x = std::sin(0.37f * static_cast<float>(i)) * 0.9f;
    ASSERT_EQ(eq.Process(x), x);
  }
}

TEST(ZoscTenBandEq, ChangesAreFlaggedPerBand) {
  zoscTenBandEq eq = PreparedEq();
  float gains[10] = {0, 3, 0, 0, 0, -2, 0, 0, 0, 0};
  EXPECT_TRUE(eq.SetGains(gains));
  eq.Update();
  // The same gains, or NaN for a band, change nothing and recompute nothing.
  eq.bands[1].c = 42;
  EXPECT_FALSE(eq.SetGains(gains));
  gains[5] = NAN;
  EXPECT_FALSE(eq.SetGains(gains));
  eq.Update();
  EXPECT_EQ(eq.bands[1].c, 42);
  EXPECT_EQ(eq.bands[5].gain, -2);
  // Only the changed band is recomputed; back at 0 dB it drops its state.
  eq.Process(1.0f);
  gains[5] = 0;
  EXPECT_TRUE(eq.SetGains(gains));
  eq.Update();
  EXPECT_EQ(eq.bands[1].c, 42);
  EXPECT_EQ(eq.bands[5].half, 0);
  EXPECT_EQ(eq.bands[5].x1, 0);
  EXPECT_EQ(eq.bands[5].y1, 0);
}

TEST(ZoscTenBandEq, BandResponses) {
  struct Point {
    double hz;
    double db;
    double tolerance;
  };
  struct Case {
    const char* name;
    int band;
    float gain;
    std::vector<Point> points;
  };
  const double v6 = 20 * std::log10(std::exp(6 * 0.11512925));
  const Case cases[] = {
      {"low shelf boost", 0, 6, {{2, v6, 0.05}, {2000, 0, 0.05}, {24000, 0, 0.01}}},
      {"peak cut at 1.2 kHz", 5, -6, {{1200, -v6, 0.1}, {100, 0, 0.3}, {12000, 0, 0.3}}},
      {"top band cuts below its corner", 9, -6, {{100, -v6, 0.1}, {1000, -v6, 0.1}, {24000, 0, 0.05}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscTenBandEq eq = PreparedEq();
    float gains[10] = {};
    gains[c.band] = c.gain;
    ASSERT_TRUE(eq.SetGains(gains));
    eq.Update();
    const std::vector<float> h = EqImpulse(eq);
    for (const Point& p : c.points) EXPECT_NEAR(EqResponseDb(h, p.hz), p.db, p.tolerance) << p.hz << " Hz";
  }
  // The peak's cut is deepest near its centre.
  zoscTenBandEq eq = PreparedEq();
  const float gains[10] = {0, 0, 0, 0, 0, -6, 0, 0, 0, 0};
  eq.SetGains(gains);
  eq.Update();
  const std::vector<float> h = EqImpulse(eq);
  double deepest = 1e9, at = 0;
  for (double f = 300; f < 5000; f *= 1.01) {
    const double db = EqResponseDb(h, f);
    if (db < deepest) deepest = db, at = f;
  }
  EXPECT_NEAR(at, 1200, 60);
}

}  // namespace
