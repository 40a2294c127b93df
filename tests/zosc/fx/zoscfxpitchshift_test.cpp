#include "fx/zoscfxpitchshift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "memory/zoscmemory.h"
#include "mixer/zosccore.h"
#include "object/zosceffectholder.h"

namespace {

constexpr uint32_t kPitchTestPeriod = 64;
constexpr uint32_t kPitchTestRate = 48000;
constexpr double kPitchTestPi = 3.14159265358979323846;

class ZoscFxPitchShiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_.resize(size_t{8} << 17);
    ASSERT_EQ(zoscMemoryStart(block_.data(), static_cast<uint32_t>(block_.size() * 8), nullptr), kZoscOk);
    zoscCoreSetAllocator(zoscAlloc, zoscAllocAligned, zoscFree);
    ASSERT_EQ(zoscStartPluginLists(kPitchTestRate, kPitchTestPeriod), kZoscOk);
    const uint8_t* key = nullptr;
    ASSERT_EQ(zoscRegisterBuiltinPlugins(&key), kZoscOk);
  }
  void TearDown() override {
    for (zoscEffectInstance* i : made_) zoscDestroyEffectInstance(i);
    zoscStopPluginLists();
    zoscCoreSetAllocator(nullptr, nullptr, nullptr);
    zoscMemoryStop();
  }
  zoscEffectInstance* Make(uint32_t channels, float cents, int32_t octave) {
    zoscEffectInstance* instance = nullptr;
    EXPECT_EQ(zoscCreateEffectInstance(zoscEffectIdFromName("PitchShift"), &instance, channels), kZoscOk);
    if (instance == nullptr) return nullptr;
    made_.push_back(instance);
    zoscPitchShiftParams p = zoscPitchShiftDefaults();
    p.cents = cents;
    p.octave = octave;
    EXPECT_EQ(zoscEffectInstanceSetParams(instance, &p, sizeof(p), nullptr), kZoscOk);
    return instance;
  }
  std::vector<float> Run(zoscEffectInstance* instance, std::vector<float> io, uint32_t channels) {
    const uint32_t frames = static_cast<uint32_t>(io.size() / channels);
    for (uint32_t start = 0; start < frames; start += kPitchTestPeriod) {
      float* p = io.data() + size_t{start} * channels;
      EXPECT_EQ(zoscEffectInstanceProcess(instance, kPitchTestPeriod, p, p, nullptr, nullptr, 0), kZoscOk);
    }
    return io;
  }
  std::vector<uint64_t> block_;
  std::vector<zoscEffectInstance*> made_;
};

std::vector<float> PitchTestSine(uint32_t frames, uint32_t channels, double hz) {
  std::vector<float> v(size_t{frames} * channels);
  for (uint32_t f = 0; f < frames; ++f) {
    for (uint32_t c = 0; c < channels; ++c) {
      v[size_t{f} * channels + c] = static_cast<float>(0.5 * std::sin(2 * kPitchTestPi * hz * f / kPitchTestRate + c));
    }
  }
  return v;
}

// The magnitude of one frequency over a stretch of one channel.
double PitchTestLevel(const std::vector<float>& v, uint32_t channels, uint32_t c, size_t from, size_t count,
                      double hz) {
  double re = 0, im = 0;
  for (size_t i = 0; i < count; ++i) {
    const double w = 2 * kPitchTestPi * hz * static_cast<double>(i) / kPitchTestRate;
    re += v[(from + i) * channels + c] * std::cos(w);
    im -= v[(from + i) * channels + c] * std::sin(w);
  }
  return std::sqrt(re * re + im * im);
}

TEST_F(ZoscFxPitchShiftTest, SizesDefaultsAndTheBlend) {
  zoscEffectInstance* fx = Make(2, 0, 1);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->paramSize, 16u);
  const zoscEffectRegistration* r = zoscFindEffectRegistration(zoscFourCC("PTSH"));
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->work, nullptr);
  const zoscPitchShiftWork* work = zoscPitchShiftWork::From(r->work);
  EXPECT_FLOAT_EQ(work->window[0], 0.0f);
  EXPECT_FLOAT_EQ(work->window[4096], 1.0f);
  EXPECT_FLOAT_EQ(work->window[2048], 0.5f);
  const zoscPitchShiftParams& d = zoscPitchShiftDefaults();
  EXPECT_EQ(d.cents, 0.0f);
  EXPECT_EQ(d.octave, 1);
  EXPECT_EQ(d.lowestHz, 60.0f);
  EXPECT_EQ(d.highestHz, 6000.0f);
  // A blend of 0.5 and 0.5 averages the shift and leaves the rest.
  const zoscPitchShiftParams a = {200, 0, 10, 100}, b = {-600, 1, 20, 200};
  const void* blocks[] = {&a, &b};
  const float weights[] = {0.5f, 0.5f};
  zoscPitchShiftParams out = {1, 7, 3, 4};
  ASSERT_EQ(zoscEffectInstanceBlendParams(fx, &out, 2, blocks, weights), kZoscOk);
  EXPECT_FLOAT_EQ(out.cents, -200.0f);
  EXPECT_EQ(out.octave, 7);
  EXPECT_EQ(out.lowestHz, 3.0f);
  EXPECT_EQ(out.highestHz, 4.0f);
}

TEST_F(ZoscFxPitchShiftTest, TheSpectrumShiftReadsBinITimesTheRatio) {
  // Magnitude j and phase j / 1000 at input bin j.
  std::vector<float> mag(kZoscPitchFrame), phase(kZoscPitchFrame);
  for (uint32_t j = 0; j < kZoscPitchFrame; ++j) {
    mag[j] = static_cast<float>(j);
    phase[j] = static_cast<float>(j) / 1000.0f;
  }
  std::vector<float> xRe(kZoscPitchFrame), xIm(kZoscPitchFrame);
  for (uint32_t j = 0; j < kZoscPitchFrame; ++j) {
    xRe[j] = mag[j] * std::cos(phase[j]);
    xIm[j] = mag[j] * std::sin(phase[j]);
  }
  std::vector<float> re(kZoscPitchFrame), im(kZoscPitchFrame);
  const float rate = kPitchTestRate;
  const float bin = rate / kZoscPitchFrame;  // 5.86 Hz
  // +1,200 cents: ratio 0.5.
  zoscPitchShiftSpectrum(xRe.data(), xIm.data(), mag.data(), phase.data(), 0.5f, rate, 60, 6000, re.data(), im.data());
  for (uint32_t i = 0; i < kZoscPitchFrame; ++i) {
    SCOPED_TRACE(i);
    const float hz = static_cast<float>(i) * bin;
    float m = 0, a = 0;
    if (i > 4096) {
      m = 0;
    } else if (hz < 60 || hz > 6000) {
      m = mag[i];
      a = phase[i];
    } else {
      m = static_cast<float>(i) / 2;  // interpolated between bins i/2 and i/2 + 1
      a = m / 1000.0f;
    }
    ASSERT_NEAR(re[i], m * std::cos(a), 1e-3f * (1 + m));
    ASSERT_NEAR(im[i], m * std::sin(a), 1e-3f * (1 + m));
  }
  // Ratio 2: a source bin past half the frame gives nothing.
  zoscPitchShiftSpectrum(xRe.data(), xIm.data(), mag.data(), phase.data(), 2.0f, rate, 0, 30000, re.data(), im.data());
  EXPECT_NEAR(re[2048], 4096 * std::cos(4.096f), 1e-2f);
  EXPECT_EQ(re[2049], 0.0f);
  EXPECT_EQ(im[3000], 0.0f);
  // The polar form is needed up to the highest bin the band reads.
  EXPECT_EQ(zoscPitchShiftHighestRead(0.5f, rate, 6000), 512u + 1);
  EXPECT_EQ(zoscPitchShiftHighestRead(4.0f, rate, 6000), 4097u);
  EXPECT_EQ(zoscPitchShiftHighestRead(NAN, rate, 6000), 4097u);
}

TEST_F(ZoscFxPitchShiftTest, ShiftZeroWithoutTheOctaveDelaysByAFrame) {
  // 750 Hz: a whole number of cycles in every frame, so the bins hold no
  // constant part for the dropped half to change.
  constexpr uint32_t kCh = 8;
  zoscEffectInstance* fx = Make(kCh, 0, 0);
  const uint32_t frames = 8192 + 4096 * 4;
  const std::vector<float> in = PitchTestSine(frames, kCh, 750.0);
  const std::vector<float> out = Run(fx, in, kCh);
  for (uint32_t c = 0; c < 6; ++c) {
    SCOPED_TRACE(c);
    for (uint32_t f = 0; f < 8192; ++f) ASSERT_EQ(out[size_t{f} * kCh + c], 0.0f) << f;
    // After the first half frame (the window's rise) the input comes back.
    for (uint32_t f = 8192 + 4096; f < frames; ++f) {
      ASSERT_NEAR(out[size_t{f} * kCh + c], in[size_t{f - 8192} * kCh + c], 2e-3f) << f;
    }
  }
  // Channels 6 and 7 pass.
  for (uint32_t f = 0; f < frames; ++f) {
    ASSERT_EQ(out[size_t{f} * kCh + 6], in[size_t{f} * kCh + 6]);
    ASSERT_EQ(out[size_t{f} * kCh + 7], in[size_t{f} * kCh + 7]);
  }
}

TEST_F(ZoscFxPitchShiftTest, AnOctaveUpMovesAThousandHertzToTwo) {
  zoscEffectInstance* fx = Make(1, 1200, 0);
  const uint32_t frames = 8192 + 4096 * 5;
  const std::vector<float> out = Run(fx, PitchTestSine(frames, 1, 1000.0), 1);
  const size_t from = 8192 + 4096 * 2;
  double best = 0, bestHz = 0;
  for (double hz = 250; hz <= 5000; hz += 25) {
    const double level = PitchTestLevel(out, 1, 0, from, 8192, hz);
    if (level > best) {
      best = level;
      bestHz = hz;
    }
  }
  EXPECT_NEAR(bestHz, 2000.0, 25.0);
  EXPECT_GT(best, 10 * PitchTestLevel(out, 1, 0, from, 8192, 1000.0));
  // The octave layer adds the tone a further octave away: an octave down
  // from no shift (ratio 2), the unshifted tone beside the octave up.
  struct Layer {
    float cents;
    double first, second, between;
  };
  for (const Layer& layer : {Layer{0, 1000, 500, 750}, Layer{1200, 2000, 1000, 1500}}) {
    SCOPED_TRACE(layer.cents);
    zoscEffectInstance* both = Make(1, layer.cents, 1);
    const std::vector<float> o = Run(both, PitchTestSine(frames, 1, 1000.0), 1);
    const double a = PitchTestLevel(o, 1, 0, from, 8192, layer.first);
    const double b = PitchTestLevel(o, 1, 0, from, 8192, layer.second);
    const double gap = PitchTestLevel(o, 1, 0, from, 8192, layer.between);
    EXPECT_GT(a, 10 * gap);
    EXPECT_GT(b, 10 * gap);
  }
}

}  // namespace
