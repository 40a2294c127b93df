#include "fx/zoscfxdelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "object/zosceffectholder.h"

namespace {

constexpr uint32_t kDelayTestPeriod = 64;
constexpr uint32_t kDelayTestRate = 8000;

class ZoscFxDelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_.resize(size_t{8} << 17);
    ASSERT_EQ(zoscMemoryStart(block_.data(), static_cast<uint32_t>(block_.size() * 8), nullptr), kZoscOk);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    Restart(kDelayTestRate);
  }
  void TearDown() override {
    for (zoscEffectInstance* i : made_) zoscDestroyEffectInstance(i);
    made_.clear();
    zoscStopPluginLists();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
  }
  void Restart(uint32_t rate) {
    for (zoscEffectInstance* i : made_) zoscDestroyEffectInstance(i);
    made_.clear();
    zoscStopPluginLists();
    ASSERT_EQ(zoscStartPluginLists(rate, kDelayTestPeriod), kZoscOk);
    const uint8_t* key = nullptr;
    ASSERT_EQ(zoscRegisterBuiltinPlugins(&key), kZoscOk);
  }
  zoscEffectInstance* Make(uint32_t channels, const zoscDelayFxParams* params = nullptr) {
    zoscEffectInstance* instance = nullptr;
    EXPECT_EQ(zoscCreateEffectInstance(zoscEffectIdFromName("Delay"), &instance, channels), kZoscOk);
    if (instance == nullptr) return nullptr;
    made_.push_back(instance);
    if (params != nullptr) {
      EXPECT_EQ(zoscEffectInstanceSetParams(instance, params, sizeof(*params), nullptr), kZoscOk);
    }
    return instance;
  }
  std::vector<float> Run(zoscEffectInstance* instance, std::vector<float> io, uint32_t channels) {
    std::vector<float> scratch(size_t{kDelayTestPeriod} * (7 + channels));
    const uint32_t frames = static_cast<uint32_t>(io.size() / channels);
    for (uint32_t start = 0; start < frames; start += kDelayTestPeriod) {
      float* p = io.data() + size_t{start} * channels;
      EXPECT_EQ(zoscEffectInstanceProcess(instance, kDelayTestPeriod, p, p, nullptr, scratch.data(),
                                          static_cast<uint32_t>(scratch.size() * 4)),
                kZoscOk);
    }
    return io;
  }
  std::vector<uint64_t> block_;
  std::vector<zoscEffectInstance*> made_;
};

std::vector<float> DelayTestNoise(uint32_t frames, uint32_t channels, uint32_t burst) {
  std::vector<float> v(size_t{frames} * channels);
  uint32_t seed = 777;
  for (uint32_t f = 0; f < std::min(frames, burst); ++f) {
    for (uint32_t c = 0; c < channels; ++c) {
      seed = seed * 1103515245u + 12345u;
      v[size_t{f} * channels + c] = static_cast<float>((seed >> 9) & 0xFFFF) / 32768.0f - 1.0f;
    }
  }
  return v;
}

// One tap as the plugin describes it: a line of ceil(rate x delay) samples
// rounded up to four (at most one second), the feedback loop through the low-pass
//   w = pi 2 fc / rate, d = 1 + 1.25 w + w^2,
//   a1 = (2 w^2 - 2) / d, a2 = (1 - 1.25 w + w^2) / d, b0 = b2 = w^2 / d, b1 = 2 w^2 / d,
// and out = (1 - mix) dry + mix delayed, times each output weight.
struct DelayTestTap {
  int enabled = 0;
  float time = 0, gain = 0, feedback = 0, cutoff = 0, mix = 0;
  float in[6] = {}, out[6] = {};
};

std::vector<float> DelayTestReference(const std::vector<DelayTestTap>& taps, const std::vector<float>& input,
                                      uint32_t channels, uint32_t rate) {
  const size_t frames = input.size() / channels;
  const uint32_t used = std::min<uint32_t>(channels, 6);
  std::vector<float> out(input.size(), 0.0f);
  for (const DelayTestTap& t : taps) {
    if (!t.enabled) continue;
    size_t length = 0;
    if (t.time > 0) {
      // Whole f32 samples, the line's bytes padded to 16.
      const auto samples = static_cast<size_t>(std::ceil(static_cast<float>(rate) * t.time));
      length = std::min<size_t>((samples + 3) / 4 * 4, (size_t{rate} + 3) / 4 * 4);
    }
    std::vector<double> line(length, 0.0);
    size_t pos = 0;
    const double w = 3.14159265358979 * 2 * t.cutoff / rate;
    const double d = 1 + 1.25 * w + w * w;
    const double a1 = (2 * w * w - 2) / d, a2 = (1 - 1.25 * w + w * w) / d;
    const double b0 = w * w / d, b1 = 2 * w * w / d, b2 = b0;
    double s1 = 0, s2 = 0;
    for (size_t f = 0; f < frames; ++f) {
      double x = 0;
      for (uint32_t c = 0; c < used; ++c) x += input[f * channels + c] * t.in[c];
      double y = x;
      if (length > 0) {
        y = line[pos];
        double v = y * t.feedback + x * t.gain;
        if (t.cutoff > 0) {
          const double s = v - a1 * s1 - a2 * s2;
          v = b0 * s + b1 * s1 + b2 * s2;
          s2 = s1;
          s1 = s;
        }
        line[pos] = v;
        pos = (pos + 1) % length;
      }
      for (uint32_t c = 0; c < used; ++c) {
        out[f * channels + c] += static_cast<float>(((1 - t.mix) * input[f * channels + c] + t.mix * y) * t.out[c]);
      }
    }
  }
  return out;
}

zoscDelayTapParams DelayTestToParams(const DelayTestTap& t) {
  zoscDelayTapParams p{};
  p.enabled = t.enabled;
  p.time = t.time;
  p.inputGain = t.gain;
  p.feedback = t.feedback;
  p.cutoff = t.cutoff;
  p.mix = t.mix;
  std::memcpy(p.inputWeights, t.in, sizeof(t.in));
  std::memcpy(p.outputWeights, t.out, sizeof(t.out));
  return p;
}

void DelayTestExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_NEAR(got[i], want[i], 1e-4f + 1e-4f * std::fabs(want[i])) << "sample " << i;
  }
}

TEST_F(ZoscFxDelayTest, DefaultsEchoEveryHalfSecondOnTheirChannels) {
  constexpr uint32_t kCh = 4;
  zoscEffectInstance* fx = Make(kCh);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->paramSize, 436u);
  zoscDelayFxParams got{};
  ASSERT_EQ(zoscEffectInstanceGetParams(fx, &got, nullptr, nullptr), kZoscOk);
  EXPECT_EQ(std::memcmp(&got, &zoscDelayFxDefaults(), sizeof(got)), 0);
  EXPECT_EQ(got.unused, 1.0f);
  // An impulse on each channel: the echoes come every 0.5 s, the first at
  // 0.8 of the input, and the other channels fall silent.
  const uint32_t frames = kDelayTestRate * 2;
  std::vector<float> in(size_t{frames} * kCh, 0.0f);
  for (uint32_t c = 0; c < kCh; ++c) in[c] = 1.0f;
  const std::vector<float> out = Run(fx, in, kCh);
  std::vector<DelayTestTap> taps(2);
  for (int t = 0; t < 2; ++t) {
    taps[t] = {1, 0.5f, 0.8f, 0.6f, 800.0f, 0.5f, {}, {}};
    taps[t].in[t] = 1;
    taps[t].out[t] = 1;
  }
  DelayTestExpectNear(out, DelayTestReference(taps, in, kCh, kDelayTestRate));
  EXPECT_FLOAT_EQ(out[0], 0.5f);  // the dry half
  for (size_t f = 0; f < frames; ++f) {
    ASSERT_EQ(out[f * kCh + 2], 0.0f);
    ASSERT_EQ(out[f * kCh + 3], 0.0f);
  }
  // Each echo carries about 0.6 of the one before (the low-pass spreads it).
  auto echo = [&](uint32_t k) {
    double sum = 0;
    for (uint32_t f = k * kDelayTestRate / 2; f < (k + 1) * kDelayTestRate / 2; ++f) sum += out[size_t{f} * kCh];
    return sum;
  };
  EXPECT_NEAR(echo(1), 0.5 * 0.8, 0.01);
  EXPECT_NEAR(echo(2) / echo(1), 0.6, 0.01);
  EXPECT_NEAR(echo(3) / echo(2), 0.6, 0.01);
}

TEST_F(ZoscFxDelayTest, TapCasesAgainstThePlainReference) {
  struct Case {
    const char* name;
    uint32_t channels;
    std::vector<DelayTestTap> taps;
  };
  auto tap = [](float time, float cutoff, int inCh, int outCh, float mix, int enabled = 1) {
    DelayTestTap t{enabled, time, 0.7f, 0.5f, cutoff, mix, {}, {}};
    t.in[inCh] = 1;
    t.out[outCh] = 1;
    return t;
  };
  DelayTestTap wide = tap(0.25f, 0, 0, 0, 0.3f);
  wide.in[1] = 0.5f;
  wide.out[2] = 0.25f;
  wide.out[5] = 2.0f;
  const Case cases[] = {
      {"a delay above one second is cut to one second", 2, {tap(1.5f, 0, 0, 0, 1.0f)}},
      {"a disabled tap lets the next ones move up",
       3,
       {tap(0.1f, 800, 0, 0, 0.5f, 0), tap(0.2f, 0, 1, 1, 0.5f), tap(0.3f, 400, 2, 2, 0.5f)}},
      {"two taps into one channel each add their dry share", 2, {tap(0.1f, 0, 0, 0, 0.25f), tap(0.2f, 0, 1, 0, 0.5f)}},
      {"a delay of 0 keeps the input mix", 2, {tap(0.0f, 0, 0, 1, 1.0f)}},
      {"a negative delay counts as 0", 2, {tap(-1.0f, 800, 0, 1, 1.0f)}},
      {"a delay that is not a number counts as 0", 2, {tap(NAN, 800, 0, 1, 1.0f)}},
      {"weights over six channels, eight on the bus", 8, {wide}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscDelayFxParams p{};
    p.unused = 1.0f;
    for (size_t t = 0; t < c.taps.size(); ++t) p.taps[t] = DelayTestToParams(c.taps[t]);
    zoscEffectInstance* fx = Make(c.channels, &p);
    ASSERT_NE(fx, nullptr);
    const std::vector<float> in = DelayTestNoise(kDelayTestRate * 2 + kDelayTestPeriod * 4, c.channels, 500);
    std::vector<DelayTestTap> taps = c.taps;
    for (DelayTestTap& t : taps) {
      if (!(t.time > 0)) t.time = 0;
    }
    DelayTestExpectNear(Run(fx, in, c.channels), DelayTestReference(taps, in, c.channels, kDelayTestRate));
  }
}

TEST_F(ZoscFxDelayTest, InstanceSizeFollowsTheRateAndAChangeEmptiesTheLines) {
  Restart(48000);
  uint32_t size = 0;
  const zoscEffectRegistration* r = zoscFindEffectRegistration(zoscFourCC("ZDLY"));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->ops.getInstanceSize(r->work, 2, 480, 48000, &size), 0u);
  EXPECT_EQ(size, 1153248u);
  ASSERT_EQ(r->ops.getInstanceSize(r->work, 2, 480, 44101, &size), 0u);
  EXPECT_EQ(size, 1248u + 96u * ((4u * 44101u + 15u) / 16u));
  Restart(kDelayTestRate);
  // A burst, then the same block set again: the echo of the burst is gone.
  zoscEffectInstance* fx = Make(2);
  std::vector<float> burst = DelayTestNoise(kDelayTestPeriod * 4, 2, 200);
  Run(fx, burst, 2);
  ASSERT_EQ(zoscEffectInstanceSetParams(fx, &zoscDelayFxDefaults(), sizeof(zoscDelayFxParams), nullptr), kZoscOk);
  for (float v : Run(fx, std::vector<float>(size_t{kDelayTestRate} * 2, 0.0f), 2)) ASSERT_EQ(v, 0.0f);
  // A client holding the lock: the period runs on, the change waits.
  auto* state = static_cast<zoscDelayFxState*>(fx->State());
  ASSERT_EQ(zoscEffectInstanceSetParams(fx, &zoscDelayFxDefaults(), sizeof(zoscDelayFxParams), nullptr), kZoscOk);
  state->lock.lock();
  Run(fx, burst, 2);
  EXPECT_EQ(state->dirty.load(), 1u);
  state->lock.unlock();
  Run(fx, burst, 2);
  EXPECT_EQ(state->dirty.load(), 0u);
}

}  // namespace
