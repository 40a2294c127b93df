#include "fx/zoscfxearlyreflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "object/zosceffectholder.h"

namespace {

constexpr uint32_t kReflectTestPeriod = 64;
constexpr uint32_t kReflectTestRate = 8000;

class ZoscFxEarlyReflectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_.resize(size_t{2} << 17);
    ASSERT_EQ(zoscMemoryStart(block_.data(), static_cast<uint32_t>(block_.size() * 8), nullptr), kZoscOk);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    ASSERT_EQ(zoscStartPluginLists(kReflectTestRate, kReflectTestPeriod), kZoscOk);
    const uint8_t* key = nullptr;
    ASSERT_EQ(zoscRegisterBuiltinPlugins(&key), kZoscOk);
  }
  void TearDown() override {
    for (zoscEffectInstance* i : made_) zoscDestroyEffectInstance(i);
    zoscStopPluginLists();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
  }
  zoscEffectInstance* Make(uint32_t channels) {
    zoscEffectInstance* instance = nullptr;
    EXPECT_EQ(zoscCreateEffectInstance(zoscEffectIdFromName("EarlyReflection"), &instance, channels), kZoscOk);
    if (instance != nullptr) made_.push_back(instance);
    return instance;
  }
  zoscResult Set(zoscEffectInstance* fx, const zoscEarlyReflectionParams& p) {
    return fx->ops.setParams(fx->State(), &p, sizeof(p));
  }
  std::vector<float> Run(zoscEffectInstance* instance, std::vector<float> io, uint32_t channels) {
    std::vector<float> scratch(size_t{3} * kReflectTestPeriod * channels);
    const uint32_t frames = static_cast<uint32_t>(io.size() / channels);
    for (uint32_t start = 0; start < frames; start += kReflectTestPeriod) {
      float* p = io.data() + size_t{start} * channels;
      EXPECT_EQ(zoscEffectInstanceProcess(instance, kReflectTestPeriod, p, p, nullptr, scratch.data(),
                                          static_cast<uint32_t>(scratch.size() * 4)),
                kZoscOk);
    }
    return io;
  }
  std::vector<uint64_t> block_;
  std::vector<zoscEffectInstance*> made_;
};

std::vector<float> ReflectTestNoise(uint32_t frames, uint32_t channels) {
  std::vector<float> v(size_t{frames} * channels);
  uint32_t seed = 99;
  for (float& x : v) {
    seed = seed * 1664525u + 1013904223u;
    x = static_cast<float>((seed >> 8) & 0xFFFF) / 32768.0f - 1.0f;
  }
  return v;
}

// One render of a period as the plugin describes it, written out plainly:
// the twelve taps from the history, the low-pass, the high-pass (the input
// less a low-pass) from zero states, the Hann window.
std::vector<double> ReflectTestRender(const std::vector<float>& history, uint32_t channels, size_t from, uint32_t n,
                                      const zoscEarlyReflectionParams& p) {
  std::vector<double> r(size_t{n} * channels, 0.0);
  const zoscEarlyReflectionTap* taps = kZoscReflectionPatterns[p.pattern];
  for (uint32_t t = 0; t < kZoscReflectionCount; ++t) {
    const float ms = p.shortestMs + (p.longestMs - p.shortestMs) * taps[t].position;
    const auto delay = static_cast<size_t>(std::floor(ms * 0.001f * static_cast<float>(kReflectTestRate)));
    for (uint32_t f = 0; f < n; ++f) {
      const size_t at = from + f;
      if (at < delay) continue;  // before the signal: silence
      for (uint32_t c = 0; c < channels; ++c)
        r[f * channels + c] += taps[t].gain * history[(at - delay) * channels + c];
    }
  }
  auto lowPass = [](double hz, std::vector<double>& x, uint32_t channels, uint32_t c, uint32_t n) {
    const double w = 2 * 3.14159265358979 * hz / kReflectTestRate;
    const double d = 1 + 1.25 * w + w * w;
    const double a1 = (2 * w * w - 2) / d, a2 = (1 - 1.25 * w + w * w) / d, b0 = w * w / d, b1 = 2 * w * w / d;
    double s1 = 0, s2 = 0;
    for (uint32_t f = 0; f < n; ++f) {
      const double s = x[f * channels + c] - a1 * s1 - a2 * s2;
      x[f * channels + c] = b0 * s + b1 * s1 + b0 * s2;
      s2 = s1;
      s1 = s;
    }
  };
  for (uint32_t c = 0; c < channels; ++c) {
    lowPass(p.lowPassHz, r, channels, c, n);
    std::vector<double> low = r;
    lowPass(p.highPassHz, low, channels, c, n);
    for (uint32_t f = 0; f < n; ++f) r[f * channels + c] -= low[f * channels + c];
  }
  for (uint32_t f = 0; f < n; ++f) {
    const double w = (1 - std::cos(2 * 3.14159265358979 * f / n)) / 2;
    for (uint32_t c = 0; c < channels; ++c) r[f * channels + c] *= w;
  }
  return r;
}

TEST_F(ZoscFxEarlyReflectionTest, SetParamsCorrectsPatternAndDelays) {
  zoscEffectInstance* fx = Make(2);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->paramSize, 32u);
  struct Case {
    const char* name;
    zoscEarlyReflectionParams in;
    zoscResult answer;
    zoscEarlyReflectionParams kept;
  };
  const Case cases[] = {
      {"the defaults", zoscEarlyReflectionDefaults(), 0, zoscEarlyReflectionDefaults()},
      {"pattern 3 is pattern 1",
       {3, -3, 40, 10, 0.4f, 2000, 50, 0},
       kZoscReflectionCorrected,
       {1, -3, 40, 10, 0.4f, 2000, 50, 0}},
      {"a longest delay past 200 ms",
       {0, -3, 250, 10, 0.4f, 2000, 50, 0},
       kZoscReflectionCorrected,
       {0, -3, 200, 10, 0.4f, 2000, 50, 0}},
      {"a shortest delay above the longest",
       {0, -3, 40, 60, 0.4f, 2000, 50, 0},
       kZoscReflectionCorrected,
       {0, -3, 40, 40, 0.4f, 2000, 50, 0}},
      {"a negative shortest delay",
       {0, -3, 40, -5, 0.4f, 2000, 50, 0},
       kZoscReflectionCorrected,
       {0, -3, 40, 0, 0.4f, 2000, 50, 0}},
      {"mix and cutoffs are held without an answer",
       {0, -3, 40, 10, 1.5f, -20, -1, 0},
       0,
       {0, -3, 40, 10, 1.0f, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Set(fx, c.in), c.answer);
    zoscEarlyReflectionParams got{};
    ASSERT_EQ(zoscEffectInstanceGetParams(fx, &got, nullptr, nullptr), kZoscOk);
    EXPECT_EQ(std::memcmp(&got, &c.kept, sizeof(got)), 0);
  }
}

TEST_F(ZoscFxEarlyReflectionTest, MixZeroIsTheDryTwoPeriodsLate) {
  constexpr uint32_t kCh = 2;
  zoscEffectInstance* fx = Make(kCh);
  zoscEarlyReflectionParams p = zoscEarlyReflectionDefaults();
  p.mix = 0;
  ASSERT_EQ(Set(fx, p), 0u);
  const std::vector<float> in = ReflectTestNoise(kReflectTestPeriod * 10, kCh);
  const std::vector<float> out = Run(fx, in, kCh);
  const float gain = std::pow(10.0f, -3.0f / 20.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t late = 2 * kReflectTestPeriod * kCh;
    const float want = i < late ? 0.0f : in[i - late] * gain;
    ASSERT_NEAR(out[i], want, 1e-6f) << i;
  }
}

TEST_F(ZoscFxEarlyReflectionTest, RendersJoinHalfAPeriodApartAndAChangeGlides) {
  constexpr uint32_t kCh = 2;
  constexpr uint32_t kN = kReflectTestPeriod;
  zoscEffectInstance* fx = Make(kCh);
  zoscEarlyReflectionParams first = zoscEarlyReflectionDefaults();
  first.mix = 1;  // reflections only
  first.gainDb = 0;
  first.pattern = 1;
  ASSERT_EQ(Set(fx, first), 0u);
  const uint32_t periods = 24;
  const std::vector<float> in = ReflectTestNoise(kN * periods, kCh);
  // A change before period 12: its first render takes the new block, the
  // second the mean (with the old pattern), and period 13 the new block.
  zoscEarlyReflectionParams next = first;
  next.pattern = 0;
  next.longestMs = 30;
  next.shortestMs = 4;
  next.lowPassHz = 1500;
  next.highPassHz = 100;
  std::vector<float> out = in;
  std::vector<float> scratch(size_t{3} * kN * kCh);
  for (uint32_t k = 0; k < periods; ++k) {
    if (k == 12) {
      ASSERT_EQ(Set(fx, next), 0u);
    }
    float* io = out.data() + size_t{k} * kN * kCh;
    ASSERT_EQ(
        zoscEffectInstanceProcess(fx, kN, io, io, nullptr, scratch.data(), static_cast<uint32_t>(scratch.size() * 4)),
        kZoscOk);
  }
  zoscEarlyReflectionParams mean = next;
  mean.pattern = first.pattern;
  mean.longestMs = (next.longestMs + first.longestMs) / 2;
  mean.shortestMs = (next.shortestMs + first.shortestMs) / 2;
  mean.lowPassHz = (next.lowPassHz + first.lowPassHz) / 2;
  mean.highPassHz = (next.highPassHz + first.highPassHz) / 2;
  // Period k renders twice: R0 over the input of period k with the block
  // of its first half, R1 from half a period earlier with the second's.
  // Output frame f of period k is R0(k - 1)[f] / 2 + R1(k)[f - N/2] / 2
  // for f >= N/2 and R0(k - 1)[f] / 2 + R1(k - 1)[f + N/2] / 2 before.
  auto setOf = [&](uint32_t k, int render) -> const zoscEarlyReflectionParams& {
    if (k < 12) return first;
    if (k == 12) return render == 0 ? next : mean;
    return next;
  };
  double energy = 0;
  for (size_t i = size_t{6} * kN * kCh; i < out.size(); ++i) energy += double(out[i]) * out[i];
  EXPECT_GT(energy, 1.0);
  for (uint32_t k = 2; k < periods; ++k) {
    SCOPED_TRACE(k);
    const std::vector<double> r0Before = ReflectTestRender(in, kCh, size_t{k - 1} * kN, kN, setOf(k - 1, 0));
    const std::vector<double> r1Before = ReflectTestRender(in, kCh, size_t{k - 1} * kN - kN / 2, kN, setOf(k - 1, 1));
    const std::vector<double> r1 = ReflectTestRender(in, kCh, size_t{k} * kN - kN / 2, kN, setOf(k, 1));
    for (uint32_t f = 0; f < kN; ++f) {
      for (uint32_t c = 0; c < kCh; ++c) {
        const double tail = f < kN / 2 ? r1Before[(f + kN / 2) * kCh + c] : r1[(f - kN / 2) * kCh + c];
        const double want = 0.5 * r0Before[f * kCh + c] + 0.5 * tail;
        ASSERT_NEAR(out[(size_t{k} * kN + f) * kCh + c], want, 2e-4) << "frame " << f << " channel " << c;
      }
    }
  }
}

}  // namespace
