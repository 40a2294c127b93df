#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "mixer/zosccorevoice.h"
#include "mixer/zoscsoundformat.h"
#include "zosccorefixture.h"

namespace {

zoscCoreVoice* VoiceRecordMake(const std::vector<uint8_t>& file) {
  zoscCoreVoice* voice = nullptr;
  EXPECT_EQ(zoscCreateVoice(file.data(), static_cast<uint32_t>(file.size()), static_cast<uint32_t>(file.size()),
                            nullptr, &voice),
            kZoscOk);
  return voice;
}

TEST(ZoscCoreVoiceRecords, OutputChannelsAndPanMatrix) {
  struct Case {
    const char* name;
    uint32_t mixChannels;
    uint16_t sourceChannels;
    uint32_t expectedA;
  };
  const Case cases[] = {
      {"mono on six", 6, 1, 6},
      {"eight on stereo", 2, 8, 8},
      {"stereo on stereo", 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoscCoreScopeOptions options;
    options.channels = c.mixChannels;
    ZoscCoreScope core(options);
    ASSERT_EQ(core.StartResult(), kZoscOk);
    const auto file = ZoscWavFile(std::vector<int16_t>(64u * c.sourceChannels, 100), c.sourceChannels);
    zoscCoreVoice* voice = VoiceRecordMake(file);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->outputChannels, c.expectedA);
    EXPECT_EQ(voice->link.size + 24, zoscCoreVoiceBlockSize(c.sourceChannels, c.expectedA));
    EXPECT_EQ(zoscCoreVoiceBlockSize(c.sourceChannels, c.expectedA),
              336 + 10u * c.sourceChannels + 8u * c.expectedA * (c.sourceChannels + 4));
    const float* pan = zoscCoreVoicePanTarget(voice);
    for (uint32_t row = 0; row < c.sourceChannels; ++row) {
      for (uint32_t column = 0; column < c.expectedA; ++column) {
        EXPECT_EQ(pan[row * c.expectedA + column], row == column ? 1.0f : 0.0f) << row << "," << column;
      }
    }
    EXPECT_EQ(zoscDestroyVoice(voice), kZoscOk);
  }
}

TEST(ZoscCoreVoiceRecords, PitchRule) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  const auto file = ZoscWavFile(std::vector<int16_t>(64, 100), 1);
  zoscCoreVoice* voice = VoiceRecordMake(file);
  ASSERT_NE(voice, nullptr);
  struct Case {
    float pitch;
    float expected;
  };
  const Case cases[] = {
      {1.5f, 1.5f},
      {0.0f, 1.5f},
      {-1.0f, 1.5f},
      {std::numeric_limits<float>::quiet_NaN(), 1.5f},
      {1000.0f, 128.0f},
      {0.001f, 1.0f / 128.0f},
      {std::numeric_limits<float>::infinity(), 1.0f / 128.0f},
  };
  for (const Case& c : cases) {
    zoscVoiceSetPitch(voice, c.pitch);
    EXPECT_FLOAT_EQ(voice->pitch, c.expected) << c.pitch;
  }
  zoscVoiceSetPitch(voice, 2.0f);
  EXPECT_EQ(voice->playbackRate, 96000u);
  EXPECT_EQ(zoscDestroyVoice(voice), kZoscOk);
}

TEST(ZoscCoreVoiceRecords, SlotsFiltersAndRefusals) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  const auto file = ZoscWavFile(std::vector<int16_t>(64, 100), 1);
  zoscCoreVoice* voice = VoiceRecordMake(file);
  ASSERT_NE(voice, nullptr);
  zoscCoreBus* buses[6] = {};
  for (auto*& bus : buses) ASSERT_EQ(zoscCreateBus(2, &bus), kZoscOk);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(zoscVoiceAddBus(voice, buses[i]), kZoscOk);
  EXPECT_EQ(zoscVoiceAddBus(voice, buses[5]), 0x80000001u);
  EXPECT_EQ(zoscVoiceSetBusSend(voice, buses[5], 0.5f), 0x80000002u);
  EXPECT_EQ(zoscVoiceSetBusSend(voice, buses[2], 0.5f), kZoscOk);
  EXPECT_FLOAT_EQ(voice->sendLevels[2], 0.5f);
  EXPECT_EQ(zoscVoiceSetEffect(voice, 4, nullptr), 0x80000003u);

  // Low-pass at or above 24 kHz is open.
  for (float hz : {24000.0f, 30000.0f}) {
    zoscVoiceSetLowPass(voice, hz);
    EXPECT_EQ(voice->lowPassB, 1.0f);
    EXPECT_EQ(voice->lowPassA, 0.0f);
  }
  zoscVoiceSetLowPass(voice, 1000.0f);
  EXPECT_NEAR(voice->lowPassB, 1.0f + voice->lowPassA, 1e-6f);
  EXPECT_LT(voice->lowPassA, 0.0f);
  zoscVoiceSetLowPass(voice, 0.0f);
  EXPECT_FLOAT_EQ(voice->lowPassA, -0.999997f);

  // A pan row or a channel gain for a source channel a mono voice does not
  // have is refused; the rows are [C][A], so row 1 would lie past them.
  const float row[6] = {0.5f, 0.5f, 0, 0, 0, 0};
  EXPECT_EQ(zoscVoiceSetPanRow(voice, 1, row, sizeof(row)), 0x80000004u);
  EXPECT_EQ(zoscVoiceSetChannelGain(voice, 1, 0.5f), 0x80000004u);
  EXPECT_EQ(zoscVoiceSetPanRow(voice, 0, row, sizeof(row)), kZoscOk);
  EXPECT_FLOAT_EQ(zoscCoreVoicePanCurrent(voice)[1], 0.5f);
  EXPECT_EQ(zoscVoiceSetOutputLowPass(voice, 2, 100.0f), 0x80000004u);
  // "vspv" for channel 1 through the core command is ignored.
  zoscCoreCommand command{};
  command.code = zoscFourCC("vspv");
  command.size = 16;
  command.target = voice;
  command.first.words.a = 1;
  command.first.words.b = 8;
  std::memcpy(command.second.bytes, row, 8);
  zoscCoreExecute(reinterpret_cast<const uint8_t*>(&command), sizeof(command));
  EXPECT_FLOAT_EQ(zoscCoreVoicePanTarget(voice)[1], 0.5f);

  uint32_t value = 0;
  EXPECT_EQ(zoscVoiceGetPosition(nullptr, &value), kZoscCoreNull);
  for (auto* bus : buses) EXPECT_EQ(zoscDestroyBus(bus), kZoscOk);
  EXPECT_EQ(zoscDestroyVoice(voice), kZoscOk);
  EXPECT_EQ(zoscDestroyVoice(nullptr), kZoscCoreNull);
}

TEST(ZoscCoreVoiceRecords, FadesInAndOutByPeriods) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  std::vector<int16_t> constant(48000, 16384);
  const auto file = ZoscWavFile(constant, 1);
  zoscCoreVoice* voice = VoiceRecordMake(file);
  ASSERT_NE(voice, nullptr);
  zoscCoreListAppend(core.System().voices, &voice->link);
  zoscVoiceAddBus(voice, zoscCoreMasterBus());
  // 10 ms periods: 40 ms fade in, 20 ms fade out, ms x rate / (frames x 1000).
  zoscVoiceSetFadeLengths(voice, 40, 29);
  EXPECT_EQ(voice->fadeInLength, 4u);
  EXPECT_EQ(voice->fadeOutLength, 2u);
  zoscVoiceSetVolume(voice, 1.0f);
  EXPECT_EQ(voice->currentVolume, 0.0f);  // held at 0 while a fade-in is set
  zoscVoiceStart(voice);
  EXPECT_EQ(voice->fadeState, 1u);
  // The last frame of each period reaches the period's level: 1/4 ... 1.
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
  for (float level : expected) {
    core.CommitAndStep();
    const std::vector<float> played = core.Sink().PlayedFloats();
    EXPECT_NEAR(played[played.size() - 2], 0.5f * level, 1e-5f) << level;
  }
  // Stopping with a fade: two periods down from the full level, then quiet.
  zoscVoiceStopFade(voice);
  EXPECT_EQ(voice->fadeState, 2u);
  for (float level : {0.5f, 0.0f, 0.0f}) {
    core.CommitAndStep();
    const std::vector<float> played = core.Sink().PlayedFloats();
    EXPECT_NEAR(played[played.size() - 2], 0.5f * level, 1e-5f) << level;
  }
  EXPECT_EQ(voice->playing, 0u);
  // Finished and unlinked at that period's end; started again (linked anew)
  // and keyed off, it finishes in the next period.
  EXPECT_FALSE(zoscCoreListIsLinked(&voice->link));
  zoscCoreListAppend(core.System().voices, &voice->link);
  zoscVoiceStart(voice);
  core.CommitAndStep();
  EXPECT_EQ(voice->finished, 0u);
  zoscVoiceKeyOff(voice);
  core.CommitAndStep();
  EXPECT_EQ(voice->finished, 1u);
  EXPECT_EQ(voice->playing, 0u);
  // The file is held in memory: its codec reports finished, so the period
  // end has unlinked it.
  EXPECT_TRUE(zoscVoiceCanDestroy(voice));
  EXPECT_EQ(zoscDestroyVoice(voice), kZoscOk);
}

TEST(ZoscCoreVoiceRecords, BusChannelsAndQueries) {
  ZoscCoreScopeOptions options;
  options.channels = 6;
  ZoscCoreScope core(options);
  ASSERT_EQ(core.StartResult(), kZoscOk);
  struct Case {
    uint32_t asked;
    uint32_t expected;
  };
  for (const Case& c : {Case{0, 6}, Case{11, 6}, Case{1, 1}, Case{10, 10}}) {
    zoscCoreBus* bus = nullptr;
    ASSERT_EQ(zoscCreateBus(c.asked, &bus), kZoscOk);
    EXPECT_EQ(bus->channels, c.expected) << c.asked;
    EXPECT_EQ(bus->link.size + 24, 88 + 4 * c.expected * (480 + 3));
    float peaks[10];
    EXPECT_EQ(zoscBusGetPeaks(bus, peaks), kZoscOk);
    EXPECT_EQ(zoscBusGetLevels(bus, nullptr), kZoscCoreNull);
    EXPECT_FALSE(zoscBusCanFree(bus));
    EXPECT_EQ(zoscDestroyBus(bus), kZoscOk);
  }
  EXPECT_EQ(zoscCreateBus(2, nullptr), kZoscCoreNull);
}

TEST(ZoscCoreVoiceRecords, FullRingRefusesLinkedCreation) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  zoscCoreCommand filler{};
  filler.code = zoscFourCC("none");
  filler.size = 16;
  int posted = 0;
  while (zoscCorePost(&filler) == kZoscOk) ++posted;
  EXPECT_GT(posted, 1000);
  const uint32_t freeBefore = zoscMemoryFreeBytes();
  zoscCoreBus* bus = reinterpret_cast<zoscCoreBus*>(&filler);
  EXPECT_EQ(zoscCreateBusLinked(2, &bus), kZoscCoreRingFull);
  EXPECT_EQ(bus, nullptr);
  const auto file = ZoscWavFile(std::vector<int16_t>(64, 100), 1);
  zoscCoreVoice* voice = reinterpret_cast<zoscCoreVoice*>(&filler);
  EXPECT_EQ(zoscCreateVoiceLinked(file.data(), static_cast<uint32_t>(file.size()), static_cast<uint32_t>(file.size()),
                                  &voice),
            kZoscCoreRingFull);
  EXPECT_EQ(voice, nullptr);
  // What was made for them was given back.
  EXPECT_EQ(zoscMemoryFreeBytes(), freeBefore);
  EXPECT_EQ(zoscCreateVoiceLinked(nullptr, 0, 0, &voice), kZoscCoreNull);
  core.CommitAndStep();  // drains the ring; unknown codes do nothing
  EXPECT_EQ(zoscCreateBusLinked(2, &bus), kZoscOk);
  core.CommitAndStep();
  zoscBusRelease(bus);
  core.CommitAndStep();
  EXPECT_EQ(zoscDestroyBus(bus), kZoscOk);
}

TEST(ZoscCoreVoiceRecords, LinkedVoiceAndBusLifecycle) {
  ZoscCoreScope core;
  ASSERT_EQ(core.StartResult(), kZoscOk);
  const auto file = ZoscWavFile(ZoscSine(1000, 8000, 600), 1);
  zoscCoreVoice* voice = nullptr;
  ASSERT_EQ(zoscCreateVoiceLinked(file.data(), static_cast<uint32_t>(file.size()), static_cast<uint32_t>(file.size()),
                                  &voice),
            kZoscOk);
  zoscCoreBus* bus = nullptr;
  ASSERT_EQ(zoscCreateBusLinked(2, &bus), kZoscOk);
  core.CommitAndStep();
  // The new bus stands before the master bus, which stays last.
  EXPECT_EQ(core.System().buses->next, &bus->link);
  EXPECT_EQ(bus->link.next, &zoscCoreMasterBus()->link);
  EXPECT_EQ(core.System().voices->next, &voice->link);
  zoscVoiceAddBus(voice, bus);
  zoscVoiceStart(voice);
  // 600 frames end during the second period; the voice finishes and leaves.
  for (int i = 0; i < 3; ++i) core.CommitAndStep();
  EXPECT_TRUE(zoscVoiceIsEnded(voice));
  EXPECT_EQ(core.System().voices->next, nullptr);
  EXPECT_TRUE(zoscVoiceCanDestroy(voice));
  uint32_t elapsed = 0;
  EXPECT_EQ(zoscVoiceGetElapsedMs(voice, &elapsed), kZoscOk);
  EXPECT_EQ(elapsed, 20u);
  zoscBusRelease(bus);
  core.CommitAndStep();
  EXPECT_TRUE(zoscBusCanFree(bus));
  EXPECT_EQ(zoscDestroyBus(bus), kZoscOk);
  EXPECT_EQ(zoscDestroyVoice(voice), kZoscOk);
}

}  // namespace
