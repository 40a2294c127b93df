// A test host for the effect plugins: engine memory, the plugin lists with
// the built-ins registered, instances made by effect name and run period by
// period in place, as a bus runs them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "mixer/zoscplugin.h"
#include "object/zosceffectholder.h"

class ZoscFxHostTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kHostRate = 48000;
  static constexpr uint32_t kHostPeriod = 64;

  void SetUp() override {
    block_.resize(size_t{2} << 20);
    ASSERT_EQ(zoscMemoryStart(block_.data(), static_cast<uint32_t>(block_.size() * 8), nullptr), kZoscOk);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    Restart(kHostRate, kHostPeriod);
  }
  void TearDown() override {
    DestroyAll();
    zoscStopPluginLists();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
  }
  void DestroyAll() {
    for (zoscEffectInstance* i : made_) zoscDestroyEffectInstance(i);
    made_.clear();
  }
  void Restart(uint32_t rate, uint32_t period) {
    DestroyAll();
    zoscStopPluginLists();
    period_ = period;
    ASSERT_EQ(zoscStartPluginLists(rate, period), kZoscOk);
    const uint8_t* key = nullptr;
    ASSERT_EQ(zoscRegisterBuiltinPlugins(&key), kZoscOk);
  }
  zoscEffectInstance* Make(const char* name, uint32_t channels) {
    zoscEffectInstance* instance = nullptr;
    EXPECT_EQ(zoscCreateEffectInstance(zoscEffectIdFromName(name), &instance, channels), kZoscOk) << name;
    if (instance != nullptr) made_.push_back(instance);
    return instance;
  }
  template <typename Block>
  zoscEffectInstance* Make(const char* name, uint32_t channels, const Block& block) {
    zoscEffectInstance* instance = Make(name, channels);
    if (instance != nullptr) Set(instance, block);
    return instance;
  }
  template <typename Block>
  void Set(zoscEffectInstance* instance, const Block& block) {
    EXPECT_EQ(zoscEffectInstanceSetParams(instance, &block, sizeof(block), nullptr), kZoscOk);
  }
  template <typename Block>
  Block Get(zoscEffectInstance* instance) {
    Block b{};
    EXPECT_EQ(zoscEffectInstanceGetParams(instance, &b, nullptr, nullptr), kZoscOk);
    return b;
  }
  template <typename State>
  static State* StateOf(zoscEffectInstance* instance) {
    return static_cast<State*>(instance->State());
  }
  // Whole periods in place (a shorter last one as it is).
  std::vector<float> Run(zoscEffectInstance* instance, std::vector<float> io, uint32_t channels,
                         zoscResult expect = kZoscOk) {
    const uint32_t frames = static_cast<uint32_t>(io.size() / channels);
    for (uint32_t start = 0; start < frames; start += period_) {
      const uint32_t n = std::min(period_, frames - start);
      float* p = io.data() + size_t{start} * channels;
      EXPECT_EQ(zoscEffectInstanceProcess(instance, n, p, p, nullptr, scratch_.data(),
                                          static_cast<uint32_t>(scratch_.size() * 4)),
                expect);
    }
    return io;
  }

  uint32_t period_ = kHostPeriod;
  std::vector<float> scratch_ = std::vector<float>(size_t{1} << 16);
  std::vector<uint64_t> block_;
  std::vector<zoscEffectInstance*> made_;
};

// Deterministic white noise in -amplitude..amplitude.
inline std::vector<float> ZoscFxNoise(uint32_t frames, uint32_t channels, float amplitude = 0.5f,
                                      uint32_t seed = 12345) {
  std::vector<float> v(size_t{frames} * channels);
  for (float& x : v) {
    seed = seed * 1664525u + 1013904223u;
    x = amplitude * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
  }
  return v;
}

// A sine of `hz` on the given channel (the others silent).
inline std::vector<float> ZoscFxSine(uint32_t frames, uint32_t channels, uint32_t channel, double hz, double amplitude,
                                     double rate = 48000.0) {
  std::vector<float> v(size_t{frames} * channels, 0.0f);
  for (uint32_t f = 0; f < frames; ++f) {
    v[size_t{f} * channels + channel] = static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * hz * f / rate));
  }
  return v;
}

// The peak of a channel over frames [from, to).
inline double ZoscFxPeak(const std::vector<float>& v, uint32_t channels, uint32_t channel, size_t from, size_t to) {
  double peak = 0;
  for (size_t f = from; f < to; ++f) peak = std::max(peak, std::fabs(double{v[f * channels + channel]}));
  return peak;
}

// Every sample of a channel against a reference, within `tolerance` plus a
// relative part.
inline void ZoscFxExpectChannel(const std::vector<float>& got, const std::vector<double>& want, uint32_t channels,
                                uint32_t channel, double tolerance) {
  const size_t frames = got.size() / channels;
  ASSERT_EQ(want.size(), frames);
  size_t bad = 0;
  for (size_t f = 0; f < frames; ++f) {
    const double g = got[f * channels + channel], w = want[f];
    if (std::fabs(g - w) > tolerance + 1e-4 * std::fabs(w)) {
      if (bad++ < 3) ADD_FAILURE() << "channel " << channel << " frame " << f << ": " << g << " vs " << w;
    }
  }
  EXPECT_EQ(bad, 0u) << "channel " << channel;
}

inline std::vector<double> ZoscFxChannel(const std::vector<float>& v, uint32_t channels, uint32_t channel) {
  std::vector<double> r(v.size() / channels);
  for (size_t f = 0; f < r.size(); ++f) r[f] = v[f * channels + channel];
  return r;
}
