#include "dsp/zoscpeaklimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct LimiterRig {
  explicit LimiterRig(uint32_t rate) : memory(zoscPeakLimiterBytes(rate) / 4 + 1, 7.0f) {
    limiter.Init(rate, memory.data());
  }
  std::vector<float> memory;
  zoscPeakLimiter limiter;
};

TEST(ZoscPeakLimiter, LengthsFromTheRate) {
  struct Case {
    uint32_t rate, l, h, t;
  };
  const Case cases[] = {{48000, 240, 4800, 72000}, {44100, 220, 4410, 66150}, {32000, 160, 3200, 48000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    LimiterRig rig(c.rate);
    EXPECT_EQ(rig.limiter.lookAhead, c.l);
    EXPECT_EQ(rig.limiter.holdLength, c.h);
    EXPECT_EQ(rig.limiter.releaseLength, c.t);
    EXPECT_EQ(zoscPeakLimiterFrames(c.rate), c.l);
    EXPECT_EQ(zoscPeakLimiterBytes(c.rate), c.l * 32);
    for (uint32_t i = 0; i < c.l * 8; ++i) ASSERT_EQ(rig.memory[i], 0.0f);
    EXPECT_EQ(rig.memory[c.l * 8], 7.0f);
    EXPECT_EQ(rig.limiter.main.gain, 0.995f);
  }
}

TEST(ZoscPeakLimiter, FullScaleImpulseLeavesAtTheCeiling) {
  LimiterRig rig(48000);
  for (uint32_t f = 0; f <= 240; ++f) {
    float l, r;
    const int32_t phase = rig.limiter.ProcessStereo(&l, &r, f == 0 ? 1.0f : 0.0f, f == 0 ? -1.0f : 0.0f);
    EXPECT_EQ(phase, 0);
    if (f < 240) {
      ASSERT_EQ(l, 0.0f) << f;
    } else {
      EXPECT_EQ(l, 0.995f);
      EXPECT_EQ(r, -0.995f);
    }
  }
}

// A peak of 2 needs the gain 0.4975: reached within L frames, held for H,
// then released back to 0.995 over T.
TEST(ZoscPeakLimiter, AttackHoldAndRelease) {
  LimiterRig rig(48000);
  zoscPeakLimiter& lim = rig.limiter;
  std::vector<int32_t> phases;
  std::vector<float> gains, outs;
  for (uint32_t f = 0; f < 240 + 4800 + 72000 + 100; ++f) {
    float l, r;
    phases.push_back(lim.ProcessStereo(&l, &r, f == 0 ? 2.0f : 0.0f, 0.0f));
    gains.push_back(lim.main.gain);
    outs.push_back(l);
  }
  EXPECT_EQ(phases[0], 1);
  uint32_t held = 0;
  while (phases[held] == 1) ++held;
  EXPECT_LE(held, 240u);
  EXPECT_GE(held, 239u);
  EXPECT_NEAR(gains[held], 0.4975f, 1e-6);
  EXPECT_LE(std::fabs(outs[240]), 0.995f);
  EXPECT_NEAR(outs[240], 0.995f, 1e-5);
  uint32_t release = held;
  while (phases[release] == 2) ++release;
  EXPECT_EQ(release - held, 4800u);
  ASSERT_EQ(phases[release], 3);
  EXPECT_NEAR(gains[release], 0.4975f, 1e-6);
  uint32_t idle = release;
  while (phases[idle] == 3) {
    ASSERT_GE(gains[idle + 1], gains[idle]);
    ++idle;
  }
  EXPECT_NEAR(static_cast<double>(idle - release), 72000.0, 200.0);
  EXPECT_EQ(phases[idle], 0);
  EXPECT_EQ(gains[idle], 0.995f);
  // Halfway through the release the gain is halfway in decibels.
  const double midDb = 20 * std::log10(gains[release + 36000]);
  EXPECT_NEAR(midDb, (20 * std::log10(0.4975) - 0.0435) / 2, 0.05);
}

TEST(ZoscPeakLimiter, LouderPeakDuringReleaseRestartsTheAttack) {
  LimiterRig rig(48000);
  zoscPeakLimiter& lim = rig.limiter;
  float l, r;
  lim.ProcessStereo(&l, &r, 2.0f, 0.0f);
  while (lim.main.phase != 3) lim.ProcessStereo(&l, &r, 0.0f, 0.0f);
  for (int i = 0; i < 20000; ++i) lim.ProcessStereo(&l, &r, 0.0f, 0.0f);
  const float h = lim.main.gain;
  ASSERT_GT(h, 0.4975f);
  EXPECT_EQ(lim.ProcessStereo(&l, &r, 0.0f, 4.0f), 1);
  const float target = 0.995f / 4.0f;
  EXPECT_EQ(lim.main.target, target);
  EXPECT_FLOAT_EQ(lim.main.step, (h - target) / 240.0f);
  EXPECT_FLOAT_EQ(lim.main.gain, h - (h - target) / 240.0f);

  // A peak that needs no lower gain during release returns to hold.
  LimiterRig other(48000);
  other.limiter.ProcessStereo(&l, &r, 2.0f, 0.0f);
  while (other.limiter.main.phase != 3) other.limiter.ProcessStereo(&l, &r, 0.0f, 0.0f);
  EXPECT_EQ(other.limiter.ProcessStereo(&l, &r, 1.5f, 0.0f), 2);
}

TEST(ZoscPeakLimiter, QuietInputInBothForms) {
  LimiterRig stereo(48000), surround(48000);
  for (uint32_t f = 0; f < 1000; ++f) {
    float l, r;
    stereo.limiter.ProcessStereo(&l, &r, 0.5f, -0.5f);
    const float in[6] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    float out[6];
    surround.limiter.Process51(out, in);
    if (f >= 240) {
      ASSERT_EQ(l, 0.5f);
      ASSERT_EQ(r, -0.5f);
      for (float v : out) ASSERT_EQ(v, 0.5f * 0.995f);
    }
  }
}

TEST(ZoscPeakLimiter, LowFrequencyChannelHasItsOwnGain) {
  LimiterRig rig(48000);
  zoscPeakLimiter& lim = rig.limiter;
  float in[6] = {0.5f, 0.5f, 0.5f, 2.0f, 0.5f, 0.5f};
  float out[6];
  lim.Process51(out, in);
  EXPECT_EQ(lim.main.phase, 0);
  EXPECT_EQ(lim.lowFrequency.phase, 1);
  in[3] = 0.5f;
  for (int f = 1; f <= 240; ++f) lim.Process51(out, in);
  EXPECT_EQ(out[0], 0.5f * 0.995f);
  EXPECT_NEAR(out[3], 2.0f * 0.4975f, 1e-5);
  EXPECT_LE(out[3], 0.995f);
  // And the shared gain follows channels 0, 1, 2, 4 and 5 only.
  float loud[6] = {0, 0, 0, 0, 0, 3.0f};
  lim.Process51(out, loud);
  EXPECT_EQ(lim.main.phase, 1);
  EXPECT_EQ(lim.main.target, 0.995f / 3.0f);
}

}  // namespace
