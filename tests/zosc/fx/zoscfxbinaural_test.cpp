// The binaural renderer and the speaker emulator against direct
// time-domain convolutions with the same responses.
#include "fx/zoscfxbinaural.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zoscfxhost.h"

namespace {

struct BinauralTestPair {
  std::vector<float> left = std::vector<float>(kZoscBinauralTaps), right = std::vector<float>(kZoscBinauralTaps);
  explicit BinauralTestPair(uint32_t pair) { zoscBinauralResponse(pair, left.data(), right.data()); }
};

// y[n] = sum h[k] x[n - k].
std::vector<double> BinauralTestConvolve(const std::vector<double>& x, const std::vector<float>& h) {
  std::vector<double> y(x.size(), 0.0);
  for (size_t n = 0; n < x.size(); ++n) {
    for (size_t k = 0; k < h.size() && k <= n; ++k) y[n] += h[k] * x[n - k];
  }
  return y;
}

std::vector<double> BinauralTestMono(const std::vector<float>& in, uint32_t channels) {
  std::vector<double> m(in.size() / channels);
  for (size_t f = 0; f < m.size(); ++f) {
    double sum = 0;
    const uint32_t used = channels >= 6 ? 6 : std::min<uint32_t>(channels, 2);
    for (uint32_t c = 0; c < used; ++c) sum += in[f * channels + c];
    m[f] = sum * 0.70710677;
  }
  return m;
}

zoscBinauralParams BinauralTestAt(float azimuth, float elevation) {
  zoscBinauralParams p = zoscBinauralDefaults();
  p.enabled = 1;
  p.azimuth = azimuth;
  p.elevation = elevation;
  return p;
}

using ZoscFxBinauralTest = ZoscFxHostTest;

TEST_F(ZoscFxBinauralTest, DirectionsSelectTheirRingAndPolarPosition) {
  struct Case {
    float azimuth, elevation;
    uint32_t ring, position;
  };
  const Case cases[] = {
      {0, 0, 12, 16},  {180, 0, 12, 48},  {90, 0, 24, 16},  {-90, 0, 0, 16},
      {0, 90, 12, 32}, {-180, 0, 12, 48}, {540, 0, 12, 48}, {30, 0, 18, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.azimuth << ", " << c.elevation);
    const uint32_t pair = zoscBinauralSelect(c.azimuth, c.elevation);
    EXPECT_EQ(pair / kZoscBinauralPolar, c.ring);
    EXPECT_EQ(pair % kZoscBinauralPolar, c.position);
  }
}

TEST_F(ZoscFxBinauralTest, PeriodsConvolveInPiecesAsADirectConvolution) {
  for (uint32_t period : {256u, 300u, 64u}) {
    SCOPED_TRACE(period);
    Restart(kHostRate, period);
    for (uint32_t channels : {2u, 6u}) {
      zoscEffectInstance* fx = Make("Binaural", channels, BinauralTestAt(-40, 10));
      ASSERT_NE(fx, nullptr);
      EXPECT_EQ(StateOf<zoscBinauralState>(fx)->blocks, (period + 255) / 256);
      const std::vector<float> in = ZoscFxNoise(period * 4, channels);
      const std::vector<float> out = Run(fx, in, channels);
      const BinauralTestPair pair(zoscBinauralSelect(-40, 10));
      const std::vector<double> mono = BinauralTestMono(in, channels);
      ZoscFxExpectChannel(out, BinauralTestConvolve(mono, pair.left), channels, 0, 2e-5);
      ZoscFxExpectChannel(out, BinauralTestConvolve(mono, pair.right), channels, 1, 2e-5);
      for (uint32_t c = 2; c < channels; ++c) EXPECT_EQ(ZoscFxPeak(out, channels, c, 0, out.size() / channels), 0.0);
    }
  }
}

TEST_F(ZoscFxBinauralTest, AChangeOfPairCrossFadesWithinThePeriod) {
  Restart(kHostRate, 256);
  // Two directions of one pair: no fade, the one convolution goes on.
  zoscEffectInstance* fx = Make("Binaural", 2, BinauralTestAt(1, 0));
  ASSERT_EQ(zoscBinauralSelect(1, 0), zoscBinauralSelect(2, 0));
  const std::vector<float> in = ZoscFxNoise(256 * 4, 2);
  std::vector<float> out(in.begin(), in.begin() + 1024);
  out = Run(fx, out, 2);
  Set(fx, BinauralTestAt(2, 0));
  std::vector<float> rest = Run(fx, std::vector<float>(in.begin() + 1024, in.end()), 2);
  out.insert(out.end(), rest.begin(), rest.end());
  const BinauralTestPair same(zoscBinauralSelect(1, 0));
  const std::vector<double> mono = BinauralTestMono(in, 2);
  ZoscFxExpectChannel(out, BinauralTestConvolve(mono, same.left), 2, 0, 2e-5);
  // To another pair: the block rendered both ways from the same tail, the
  // new one's weight rising from 0 at frame 200 by 1 / 56 a frame.
  fx = Make("Binaural", 2, BinauralTestAt(-60, 0));
  out.assign(in.begin(), in.begin() + 1024);
  out = Run(fx, out, 2);
  Set(fx, BinauralTestAt(120, 20));
  rest = Run(fx, std::vector<float>(in.begin() + 1024, in.end()), 2);
  out.insert(out.end(), rest.begin(), rest.end());
  const BinauralTestPair before(zoscBinauralSelect(-60, 0)), after(zoscBinauralSelect(120, 20));
  for (int ear = 0; ear < 2; ++ear) {
    SCOPED_TRACE(ear);
    const std::vector<float>& a = ear == 0 ? before.left : before.right;
    const std::vector<float>& b = ear == 0 ? after.left : after.right;
    // Old pair up to frame 512; the new pair over the samples from 512 on.
    std::vector<double> head(mono.begin(), mono.begin() + 512), tail(mono.size(), 0.0);
    head.resize(mono.size(), 0.0);
    std::copy(mono.begin() + 512, mono.end(), tail.begin() + 512);
    const std::vector<double> oldPart = BinauralTestConvolve(head, a);
    const std::vector<double> oldAll = BinauralTestConvolve(mono, a);
    const std::vector<double> newPart = BinauralTestConvolve(tail, b);
    std::vector<double> want(mono.size());
    for (size_t n = 0; n < mono.size(); ++n) {
      if (n < 512) {
        want[n] = oldAll[n];
      } else if (n < 768) {
        const size_t f = n - 512;
        const double w = f < 200 ? 0.0 : (f - 200) / 56.0;
        want[n] = oldAll[n] * (1 - w) + (oldPart[n] + newPart[n]) * w;
      } else {
        want[n] = oldPart[n] + newPart[n];
      }
    }
    ZoscFxExpectChannel(out, want, 2, ear, 2e-5);
  }
}

TEST_F(ZoscFxBinauralTest, ASourceAtTheRightIsLouderAndEarlierOnTheRight) {
  zoscEffectInstance* fx = Make("Binaural", 2, BinauralTestAt(90, 0));
  std::vector<float> in(kHostPeriod * 16 * 2, 0.0f);
  const std::vector<float> noise = ZoscFxNoise(kHostPeriod * 16, 1);
  for (size_t f = 0; f < noise.size(); ++f) in[f * 2] = noise[f];
  const std::vector<float> out = Run(fx, in, 2);
  double left = 0, right = 0;
  for (size_t f = 0; f < out.size() / 2; ++f) {
    left += double{out[f * 2]} * out[f * 2];
    right += double{out[f * 2 + 1]} * out[f * 2 + 1];
  }
  EXPECT_GT(right, 2 * left);
  // The left ear's signal is the right one's, later: the correlation peaks
  // at a positive lag of some 0.6 ms.
  int best = 0;
  double bestValue = -1e30;
  for (int lag = -40; lag <= 40; ++lag) {
    double sum = 0;
    for (size_t f = 64; f + 64 < out.size() / 2; ++f) sum += double{out[f * 2 + 1]} * out[(f + lag) * 2];
    if (sum > bestValue) bestValue = sum, best = lag;
  }
  EXPECT_GE(best, 20);
  EXPECT_LE(best, 40);
}

TEST_F(ZoscFxBinauralTest, DisabledShortScratchAndNearField) {
  // Disabled: the bus as it is.
  zoscEffectInstance* fx = Make("Binaural", 2);
  const std::vector<float> in = ZoscFxNoise(kHostPeriod * 3, 2);
  EXPECT_EQ(Run(fx, in, 2), in);
  EXPECT_EQ(zoscEffectInstanceExtension(fx, 1, nullptr, nullptr), kZoscOk);
  // A scratch one float short: 0x80000004 and the output untouched.
  Set(fx, BinauralTestAt(30, 0));
  std::vector<float> io = in;
  const uint32_t need = zoscBinauralScratchFloats(kHostPeriod);
  EXPECT_EQ(need, kHostPeriod + 2048);
  EXPECT_EQ(zoscEffectInstanceProcess(fx, kHostPeriod, io.data(), io.data(), nullptr, scratch_.data(), (need - 1) * 4),
            static_cast<zoscResult>(0x80000004));
  EXPECT_EQ(io, in);
  EXPECT_EQ(zoscEffectInstanceProcess(fx, kHostPeriod, io.data(), io.data(), nullptr, scratch_.data(), need * 4),
            kZoscOk);
  // The near-field model with the amount 0 changes nothing; with an amount
  // the near ear gains presence and the far ear loses its top.
  zoscBinauralParams near = BinauralTestAt(70, 0);
  zoscEffectInstance* plain = Make("Binaural", 2, near);
  near.nearField = 1;
  zoscEffectInstance* zero = Make("Binaural", 2, near);
  near.amount = 1.0f;
  near.distance = 12.0f;
  zoscEffectInstance* close = Make("Binaural", 2, near);
  const std::vector<float> a = Run(plain, in, 2), b = Run(zero, in, 2), c = Run(close, in, 2);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_LT(ZoscFxPeak(c, 2, 0, 64, c.size() / 2), ZoscFxPeak(a, 2, 0, 64, a.size() / 2));
}

TEST_F(ZoscFxBinauralTest, TheSpeakerEmulatorRendersAFiveOneBusForHeadphones) {
  const float azimuths[6] = {-30, 30, 0, 0, -110, 110};
  for (uint32_t disabled : {9u, 0u}) {
    SCOPED_TRACE(disabled);
    zoscSpeakerEmulatorParams p = zoscSpeakerEmulatorDefaults();
    if (disabled < 8) p.speakers[disabled].enabled = 0;
    zoscEffectInstance* fx = Make("SpeakerEmulator", 6, p);
    ASSERT_NE(fx, nullptr);
    const std::vector<float> in = ZoscFxNoise(kHostPeriod * 6, 6);
    const std::vector<float> out = Run(fx, in, 6);
    std::vector<double> left(in.size() / 6, 0.0), right(in.size() / 6, 0.0);
    for (uint32_t k = 0; k < 6; ++k) {
      if (k == 3 || k == disabled) continue;
      std::vector<double> x = ZoscFxChannel(in, 6, k);
      for (double& v : x) v *= 0.70710677;
      const BinauralTestPair pair(zoscBinauralSelect(azimuths[k], 0));
      const std::vector<double> l = BinauralTestConvolve(x, pair.left), r = BinauralTestConvolve(x, pair.right);
      for (size_t f = 0; f < left.size(); ++f) left[f] += l[f], right[f] += r[f];
    }
    if (disabled == 0) {
      for (size_t f = 0; f < left.size(); ++f) left[f] += in[f * 6];
    }
    ZoscFxExpectChannel(out, left, 6, 0, 5e-5);
    ZoscFxExpectChannel(out, right, 6, 1, 5e-5);
    for (uint32_t k : {2u, 4u, 5u}) EXPECT_EQ(ZoscFxPeak(out, 6, k, 0, out.size() / 6), 0.0) << k;
    ZoscFxExpectChannel(out, ZoscFxChannel(in, 6, 3), 6, 3, 0);
  }
  // A stereo bus makes two instances and renders its pair at -30 and +30.
  {
    zoscEffectInstance* stereo = Make("SpeakerEmulator", 2);
    EXPECT_EQ(StateOf<zoscSpeakerEmulatorState>(stereo)->speakers, 2u);
    const std::vector<float> in = ZoscFxNoise(kHostPeriod * 4, 2);
    const std::vector<float> out = Run(stereo, in, 2);
    std::vector<double> left(in.size() / 2, 0.0), right(in.size() / 2, 0.0);
    for (uint32_t k = 0; k < 2; ++k) {
      std::vector<double> x = ZoscFxChannel(in, 2, k);
      for (double& v : x) v *= 0.70710677;
      const BinauralTestPair pair(zoscBinauralSelect(k == 0 ? -30.0f : 30.0f, 0));
      const std::vector<double> l = BinauralTestConvolve(x, pair.left), r = BinauralTestConvolve(x, pair.right);
      for (size_t f = 0; f < left.size(); ++f) left[f] += l[f], right[f] += r[f];
    }
    ZoscFxExpectChannel(out, left, 2, 0, 5e-5);
    ZoscFxExpectChannel(out, right, 2, 1, 5e-5);
  }
  // A rest under 2n bytes behind the three stereo buffers: 0x80000004 and
  // the output untouched.
  zoscEffectInstance* fx = Make("SpeakerEmulator", 6);
  const std::vector<float> in = ZoscFxNoise(kHostPeriod, 6);
  std::vector<float> io = in;
  const uint32_t buffers = kHostPeriod * 6 * 4;
  EXPECT_EQ(zoscEffectInstanceProcess(fx, kHostPeriod, io.data(), io.data(), nullptr, scratch_.data(),
                                      buffers + 2 * kHostPeriod - 4),
            static_cast<zoscResult>(0x80000004));
  EXPECT_EQ(io, in);
  // A rest that passes the test but is short for a binaural instance adds
  // nothing of that speaker: the ears carry nothing.
  ASSERT_EQ(zoscEffectInstanceProcess(fx, kHostPeriod, io.data(), io.data(), nullptr, scratch_.data(),
                                      buffers + 2 * kHostPeriod),
            kZoscOk);
  EXPECT_EQ(ZoscFxPeak(io, 6, 0, 0, kHostPeriod), 0.0);
}

}  // namespace
