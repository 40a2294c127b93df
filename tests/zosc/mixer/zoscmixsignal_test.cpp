// The mix checked on the signal: real "WAV " voices through the renderer,
// the buses and the output, compared with a plain mix computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "mixer/zoscoutput.h"
#include "zosccorefixture.h"

namespace {

struct SignalVoice {
  double hz;
  double amplitude;  // 16-bit scale
  float gain;
  float left;
  float right;
  float pitch;
};

constexpr uint32_t kSignalRate = 48000;
constexpr uint32_t kSignalPeriods = 20;  // 9600 frames

// Magnitude of the frequency `hz` in one channel of interleaved stereo, as
// the amplitude of a sine (a plain DFT bin).
double SignalBin(const std::vector<float>& stereo, uint32_t channel, double hz) {
  const size_t frames = stereo.size() / 2;
  double re = 0, im = 0;
  for (size_t i = 0; i < frames; ++i) {
    const double w = 2.0 * 3.14159265358979 * hz * static_cast<double>(i) / kSignalRate;
    re += stereo[2 * i + channel] * std::cos(w);
    im -= stereo[2 * i + channel] * std::sin(w);
  }
  return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(frames);
}

// The plain reference: linear interpolation at step rate x pitch over the
// mix rate, times gain and the pan pair.
std::vector<float> SignalReference(const std::vector<SignalVoice>& voices,
                                   const std::vector<std::vector<int16_t>>& sources, uint32_t frames) {
  std::vector<float> out(size_t{frames} * 2, 0.0f);
  for (size_t v = 0; v < voices.size(); ++v) {
    const uint64_t step = static_cast<uint64_t>(static_cast<double>(kSignalRate) * voices[v].pitch);
    for (uint32_t i = 0; i < frames; ++i) {
      const uint64_t position = uint64_t{i} * step;
      const uint64_t k = position / kSignalRate;
      const uint64_t p = position % kSignalRate;
      auto at = [&](uint64_t index) -> int64_t { return index < sources[v].size() ? sources[v][index] : 0; };
      const double value =
          static_cast<double>(at(k) * static_cast<int64_t>(kSignalRate - p) + at(k + 1) * static_cast<int64_t>(p)) /
          (32768.0 * kSignalRate);
      out[2 * i] += static_cast<float>(value * voices[v].gain * voices[v].left);
      out[2 * i + 1] += static_cast<float>(value * voices[v].gain * voices[v].right);
    }
  }
  return out;
}

void SignalRun(const std::vector<SignalVoice>& voices, std::vector<float>* played, std::vector<float>* reference) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  std::vector<std::vector<uint8_t>> files;
  std::vector<std::vector<int16_t>> sources;
  std::vector<zoscCoreVoice*> made;
  for (const SignalVoice& v : voices) {
    sources.push_back(ZoscSine(v.hz, v.amplitude, 48000));
    files.push_back(ZoscWavFile(sources.back(), 1));
  }
  for (size_t i = 0; i < voices.size(); ++i) {
    zoscCoreVoice* voice = nullptr;
    ASSERT_EQ(zoscCreateVoiceLinked(files[i].data(), static_cast<uint32_t>(files[i].size()),
                                    static_cast<uint32_t>(files[i].size()), &voice),
              kZoscOk);
    made.push_back(voice);
  }
  core.CommitAndStep();  // links them
  const size_t skip = core.Sink().PlayedFloats().size();
  for (size_t i = 0; i < voices.size(); ++i) {
    zoscCoreVoice* voice = made[i];
    zoscVoiceAddBus(voice, zoscCoreMasterBus());
    zoscVoiceSetVolume(voice, 1.0f);
    zoscVoiceSetChannelGain(voice, 0, voices[i].gain);
    const float row[2] = {voices[i].left, voices[i].right};
    zoscVoiceSetPanRow(voice, 0, row, sizeof(row));
    zoscVoiceSetPitch(voice, voices[i].pitch);
    zoscVoiceStart(voice);
  }
  // The second voice reaches the master bus through two sends of half level
  // and the first one passes a process callback that keeps the signal, so
  // the general paths are checked beside the direct one.
  static std::vector<float> processBuffer(480 * 2);
  if (made.size() >= 2) {
    zoscVoiceAddBus(made[1], zoscCoreMasterBus());
    made[1]->sendLevels[0] = 0.5f;
    made[1]->sendLevels[1] = 0.5f;
    zoscVoiceSetCallback(
        made[0], kZoscVoiceCallbackProcess, [](void*, uint32_t, uint32_t, uint32_t, void*) -> int32_t { return 0; },
        processBuffer.data(), nullptr);
  }
  const uint32_t freeBefore = zoscMemoryFreeBytes();
  for (uint32_t p = 0; p < kSignalPeriods; ++p) core.CommitAndStep();
  // The periods allocated nothing.
  EXPECT_EQ(zoscMemoryFreeBytes(), freeBefore);
  const std::vector<float> all = core.Sink().PlayedFloats();
  played->assign(all.begin() + static_cast<long>(skip), all.end());
  *reference = SignalReference(voices, sources, kSignalPeriods * 480);
  for (zoscCoreVoice* voice : made) {
    zoscCoreListUnlink(&voice->link);
    EXPECT_EQ(zoscDestroyVoice(voice), kZoscOk);
  }
}

TEST(ZoscMixSignal, ThreeTonesWithGainsAndPans) {
  const std::vector<SignalVoice> voices = {
      {1000, 8000, 1.0f, 1.0f, 0.0f, 1.0f},
      {2000, 8000, 0.5f, 0.5f, 0.5f, 1.0f},
      {3000, 16000, 0.5f, 0.0f, 1.0f, 1.0f},
  };
  std::vector<float> played, reference;
  SignalRun(voices, &played, &reference);
  ASSERT_EQ(played.size(), reference.size());
  for (size_t i = 0; i < played.size(); ++i) ASSERT_NEAR(played[i], reference[i], 1e-5f) << i;
  struct Peak {
    double hz;
    double left;
    double right;
  };
  const double unit = 8000.0 / 32768.0;
  for (const Peak& p : {Peak{1000, unit, 0}, Peak{2000, unit * 0.25, unit * 0.25}, Peak{3000, 0, unit}}) {
    EXPECT_NEAR(SignalBin(played, 0, p.hz), p.left, 2e-3) << p.hz;
    EXPECT_NEAR(SignalBin(played, 1, p.hz), p.right, 2e-3) << p.hz;
  }
  // Away from the tones there is nothing.
  for (double hz : {500.0, 1500.0, 2500.0, 4000.0}) {
    EXPECT_LT(SignalBin(played, 0, hz), 1e-3) << hz;
    EXPECT_LT(SignalBin(played, 1, hz), 1e-3) << hz;
  }
}

TEST(ZoscMixSignal, PitchTwoDoublesTheFrequency) {
  const std::vector<SignalVoice> voices = {{1000, 10000, 1.0f, 1.0f, 1.0f, 2.0f}, {1500, 6000, 1.0f, 1.0f, 0.0f, 1.5f}};
  std::vector<float> played, reference;
  SignalRun(voices, &played, &reference);
  ASSERT_EQ(played.size(), reference.size());
  for (size_t i = 0; i < played.size(); ++i) ASSERT_NEAR(played[i], reference[i], 1e-5f) << i;
  EXPECT_NEAR(SignalBin(played, 1, 2000), 10000.0 / 32768.0, 3e-3);
  EXPECT_LT(SignalBin(played, 1, 1000), 1e-3);
  EXPECT_NEAR(SignalBin(played, 0, 2250), 6000.0 / 32768.0, 3e-3);
  EXPECT_LT(SignalBin(played, 1, 2250), 1e-3);
}

}  // namespace
