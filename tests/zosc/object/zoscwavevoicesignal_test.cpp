// Wave voices heard on the fake sink: a fade-in with a pan against a
// reference computed here, a voice ducked by another group's voice, a
// positional voice to the listener's right, and the memory a finished voice
// leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "object/zoscducking.h"
#include "object/zosclistener.h"
#include "object/zoscplayer.h"
#include "zosctestvoice.h"

namespace {

constexpr uint32_t kSignalTestRate = 48000;

// The amplitude of `hz` in one channel of interleaved stereo frames
// [first, first + count) (a plain DFT bin).
double WaveSignalBin(const std::vector<float>& stereo, size_t first, size_t count, uint32_t channel, double hz) {
  double re = 0.0, im = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double w = 2.0 * 3.14159265358979 * hz * static_cast<double>(first + i) / kSignalTestRate;
    const double value = stereo[2 * (first + i) + channel];
    re += value * std::cos(w);
    im -= value * std::sin(w);
  }
  return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(count);
}

double WaveSignalRms(const std::vector<float>& stereo, uint32_t channel) {
  double sum = 0.0;
  for (size_t i = channel; i < stereo.size(); i += 2) sum += double{stereo[i]} * stereo[i];
  return std::sqrt(sum / static_cast<double>(stereo.size() / 2));
}

std::vector<float> WaveSignalSince(ZoscVoiceRig& rig, size_t from) {
  const std::vector<float> all = rig.Played();
  return std::vector<float>(all.begin() + static_cast<long>(from), all.end());
}

TEST(ZoscWaveVoiceSignal, FadeInAndPanMatchTheReference) {
  ZoscVoiceRig rig;
  const std::vector<int16_t> source = ZoscSine(1000.0, 8000.0, kSignalTestRate);
  const std::vector<uint8_t> data = ZoscWavFile(source, 1);
  zoscToneDesc tone = ZoscTestTone();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->SetPan(0.5f);
  voice->KeyOn(20, 1);  // two ticks, linear gain
  const size_t skip = rig.Played().size();
  constexpr int kPeriods = 6;
  rig.Ticks(kPeriods);
  const std::vector<float> played = WaveSignalSince(rig, skip);
  ASSERT_EQ(played.size(), size_t{kPeriods} * ZoscVoiceRig::kFrames * 2);

  // Pan 0.5 of a mono source through the stereo speaker set.
  float gains[8] = {};
  rig.Speakers()->Pan(-1, 0.5f, 0.0f, 0.0f, 1.0f, gains);
  ASSERT_GT(gains[0], 0.0f);
  ASSERT_GT(gains[1], gains[0]) << "half a degree to the right";
  // The fade's gain per tick: 0.5 after the first step, 1 after the second;
  // the mixer ramps each period from the last gain to the new one and the
  // first period starts at its own gain.
  const float targets[kPeriods] = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  float start = targets[0];
  for (int p = 0; p < kPeriods; ++p) {
    for (uint32_t i = 0; i < ZoscVoiceRig::kFrames; ++i) {
      const size_t frame = size_t{static_cast<uint32_t>(p)} * ZoscVoiceRig::kFrames + i;
      const float gain = start + static_cast<float>(i + 1) * (targets[p] - start) / ZoscVoiceRig::kFrames;
      const float value = static_cast<float>(source[frame]) / 32768.0f * gain;
      ASSERT_NEAR(played[2 * frame], value * gains[0], 2e-6f) << frame;
      ASSERT_NEAR(played[2 * frame + 1], value * gains[1], 2e-6f) << frame;
    }
    start = targets[p];
  }
}

TEST(ZoscWaveVoiceSignal, AVoiceDuckedByAnotherGroupsVoice) {
  ZoscVoiceRig rig;
  zoscGroupDesc musicDesc;
  musicDesc.header.name = "MUSIC";
  musicDesc.header.index = 22;
  zoscGroupDesc voiceDesc;
  voiceDesc.header.name = "VOICE";
  voiceDesc.header.index = 21;
  rig.AddGroup(&musicDesc);
  rig.AddGroup(&voiceDesc);
  zoscDuckDesc duck;
  duck.header.name = "MusicUnderVoice";
  duck.watchedGroup = 21;
  duck.targetGroup = 22;
  duck.thresholdDb = -20.0f;
  duck.depthDb = -10.0f;
  duck.attackMs = 50;
  duck.holdMs = 50;
  duck.releaseMs = 100;
  auto* ducking = zoscNew<zoscDucking>();
  ASSERT_EQ(ducking->Bind(&duck), kZoscOk);
  zoscAppendToList(kZoscListDuckings, ducking);

  const std::vector<uint8_t> music = ZoscWavFile(ZoscSine(1000.0, 8000.0, 3 * kSignalTestRate), 1);
  const std::vector<uint8_t> speech = ZoscWavFile(ZoscSine(3000.0, 8000.0, kSignalTestRate / 2), 1);
  const uint32_t musicGroups[] = {22};
  const uint32_t speechGroups[] = {21};
  zoscToneDesc musicTone = ZoscTestTone("Music");
  musicTone.groupCount = 1;
  musicTone.groups = musicGroups;
  zoscToneDesc speechTone = ZoscTestTone("Speech");
  speechTone.groupCount = 1;
  speechTone.groups = speechGroups;
  ZoscTestVoice* musicVoice = rig.Voice(&musicTone, music);
  musicVoice->KeyOn(0, 0);
  const size_t skip = rig.Played().size();
  rig.Ticks(30);
  ZoscTestVoice* speechVoice = rig.Voice(&speechTone, speech);
  speechVoice->KeyOn(0, 0);
  rig.Ticks(150);  // the speech ends after 50 ticks, then hold and release
  const std::vector<float> played = WaveSignalSince(rig, skip);
  const size_t window = 10 * ZoscVoiceRig::kFrames;
  const double before = WaveSignalBin(played, 10 * ZoscVoiceRig::kFrames, window, 0, 1000.0);
  const double during = WaveSignalBin(played, 55 * ZoscVoiceRig::kFrames, window, 0, 1000.0);
  const double after = WaveSignalBin(played, 160 * ZoscVoiceRig::kFrames, window, 0, 1000.0);
  const double speechDuring = WaveSignalBin(played, 55 * ZoscVoiceRig::kFrames, window, 0, 3000.0);
  ASSERT_GT(before, 0.0);
  EXPECT_GT(speechDuring, 0.05) << "the other voice sounds";
  EXPECT_NEAR(20.0 * std::log10(during / before), -10.0, 0.5) << "ducked by the depth";
  EXPECT_NEAR(20.0 * std::log10(after / before), 0.0, 0.5) << "back after the release";
  EXPECT_TRUE(speechVoice->HasEnded());
}

TEST(ZoscWaveVoiceSignal, APositionalVoiceToTheRightIsLouderOnTheRight) {
  ZoscVoiceRig rig;
  auto* listener = zoscNew<zoscListener>();
  zoscAppendToList(kZoscListListener, listener);
  zoscPlayer* player = nullptr;
  ASSERT_EQ(zoscMakePlayer(nullptr, &player), kZoscOk);
  player->SetPosition(5.0f, 0.0f, 0.0f);
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  const std::vector<uint8_t> data = ZoscWavFile(ZoscSine(1000.0, 8000.0, kSignalTestRate), 1);
  zoscToneDesc tone = ZoscTestTone();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->AttachPlayer(player, 0);
  voice->KeyOn(0, 0);
  rig.Ticks(2);
  ASSERT_TRUE(player->Is3DValid() || player->GetDistance() > 0.0f);
  EXPECT_NEAR(player->GetAzimuth(), 90.0f, 1e-3f);
  const size_t skip = rig.Played().size();
  rig.Ticks(10);
  const std::vector<float> played = WaveSignalSince(rig, skip);
  float gains[8] = {};
  rig.Speakers()->Pan(-1, player->GetAzimuth(), 0.0f, 0.0f, 1.0f, gains);
  ASSERT_GT(gains[1], gains[0]);
  const double left = WaveSignalRms(played, 0);
  const double right = WaveSignalRms(played, 1);
  EXPECT_GT(right, left);
  EXPECT_NEAR(right / left, gains[1] / gains[0], 1e-3 * gains[1] / gains[0]);
  EXPECT_NEAR(right, 8000.0 / 32768.0 / std::sqrt(2.0) * gains[1], 1e-3);
}

TEST(ZoscWaveVoiceSignal, AFinishedVoiceLeavesNoMemoryBehind) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = ZoscWavFile(ZoscSine(1000.0, 8000.0, 4800), 1);
  zoscToneDesc tone = ZoscTestTone();
  // The shared default player is made by the first voice.
  ZoscTestVoice* first = rig.Voice(&tone, data);
  first->KeyOn(0, 0);
  rig.Tick();
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  rig.Tick();
  const uint32_t freeBefore = zoscMemoryFreeBytes();
  ZoscTestVoice* voice = rig.Voice(&tone, data);
  voice->KeyOn(0, 0);
  voice->Release();  // plays to its end, then finishes
  for (int t = 0; t < 30 && !voice->IsFinished(); ++t) rig.Tick();
  ASSERT_TRUE(voice->IsFinished());
  EXPECT_TRUE(voice->HasEnded());
  EXPECT_FALSE(voice->Player().IsCreated()) << "the core voice went before the voice finished";
  voice->DropReference();
  rig.Tick();  // collected
  EXPECT_EQ(zoscMemoryFreeBytes(), freeBefore);
}

}  // namespace
