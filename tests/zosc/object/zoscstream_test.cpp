// The file stream player and the file voice over the file worker and the
// voice rig, and the signals of streamed, memory and container voices
// through the fake sink.
#include "config/zoscfilestreamplayer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <vector>

#include "config/zoscbank.h"
#include "object/zosccontainervoice.h"
#include "config/zosctonevoice.h"
#include "zoscbankrig.h"

namespace {

// Client file operations over POSIX files that count reads and closes, and
// whose first read can be held on a gate.
struct StreamTestOps {
  static inline std::atomic<int> reads{0};
  static inline std::atomic<int> closes{0};
  static inline std::atomic<uint64_t> lastRead{0};
  static inline os::Event* gate = nullptr;

  static void* Open(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    return fd < 0 ? nullptr : reinterpret_cast<void*>(static_cast<intptr_t>(fd) + 1);
  }
  static int Fd(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle) - 1); }
  // The rig's drain closes file 0: only real handles count.
  static bool Close(void* handle) {
    if (handle == nullptr) return false;
    closes.fetch_add(1);
    return ::close(Fd(handle)) == 0;
  }
  static bool Seek(void* handle, uint64_t offset) {
    return ::lseek(Fd(handle), static_cast<off_t>(offset), SEEK_SET) >= 0;
  }
  static uint64_t Read(void* buffer, uint64_t size, void* handle) {
    lastRead = size;
    if (reads.fetch_add(1) == 0 && gate != nullptr) gate->Wait();
    const ssize_t got = ::read(Fd(handle), buffer, size);
    return got < 0 ? 0 : static_cast<uint64_t>(got);
  }
  static zoscFileOps Table() {
    reads = 0;
    closes = 0;
    gate = nullptr;
    zoscFileOps ops;
    ops.open = Open;
    ops.close = Close;
    ops.seek = Seek;
    ops.read = Read;
    return ops;
  }
};

std::vector<uint8_t> StreamTestPcm(double hz, uint32_t frames) { return ZoscWavFile(ZoscSine(hz, 8000.0, frames), 1); }

// Ticks the stream player alone: its update, then the worker's work.
std::vector<zoscResult> StreamTestSteps(zoscFileStreamPlayer& player, int steps) {
  std::vector<zoscResult> results;
  for (int i = 0; i < steps; ++i) {
    results.push_back(player.Update());
    ZoscBankRig::DrainFiles();
  }
  return results;
}

TEST(ZoscFileStreamPlayer, AnUnopenablePathAnswersOnceAndGoesToRelease) {
  ZoscBankRig rig;
  std::vector<uint8_t> buffer(8192);
  zoscFileStreamPlayer player;
  ASSERT_EQ(player.BindPath("/nonexistent/zosc/stream.wav", 0, buffer.data(), 8192, 4096, nullptr), kZoscOk);
  EXPECT_EQ(player.Bind(nullptr, 0, 0, nullptr), 0xFFFFFFFFu);
  player.Play();
  const std::vector<zoscResult> results = StreamTestSteps(player, 6);
  EXPECT_EQ(std::count(results.begin(), results.end(), kZoscStreamOpenFailed), 1);
  EXPECT_TRUE(player.IsReleased());
  EXPECT_FALSE(player.PlayRequested());
  EXPECT_FALSE(player.IsCreated()) << "the buffer is let go";
}

TEST(ZoscFileStreamPlayer, AReleaseDuringAReadWaitsForItThenClosesWhatItOpened) {
  const zoscFileOps ops = StreamTestOps::Table();
  os::Event gate;
  StreamTestOps::gate = &gate;
  ZoscTempFile file(StreamTestPcm(1000.0, 4800));
  ZoscBankRig rig(&ops);
  std::vector<uint8_t> buffer(8192);
  zoscFileStreamPlayer player;
  player.BindPath(file.Path(), 0, buffer.data(), 8192, 4096, nullptr);
  player.Prepare();
  StreamTestSteps(player, 2);  // opened, then sought
  player.Update();             // the read goes out and waits on the gate
  ASSERT_EQ(player.StateNow(), zoscFileStreamPlayer::kReading);
  player.Release();
  for (int i = 0; i < 3; ++i) {
    player.Update();
    EXPECT_EQ(player.StateNow(), zoscFileStreamPlayer::kReading) << "no close while the read is out";
  }
  EXPECT_EQ(StreamTestOps::closes.load(), 0);
  gate.Set();
  ZoscBankRig::DrainFiles();
  StreamTestSteps(player, 4);
  EXPECT_EQ(StreamTestOps::closes.load(), 1);
  EXPECT_EQ(player.File(), 0u);
  EXPECT_TRUE(player.IsReleased());
  EXPECT_FALSE(player.Inner().IsCreated());
}

TEST(ZoscFileStreamPlayer, ASeekBeforeTheFirstDataIsAppliedOnceTheInnerVoiceExists) {
  ZoscBankRig rig;
  ZoscTempFile file(StreamTestPcm(1000.0, 48000));
  std::vector<uint8_t> buffer(16384);
  zoscFileStreamPlayer player;
  player.BindPath(file.Path(), 0, buffer.data(), 16384, 8192, nullptr);
  player.SeekSamples(1000);
  player.Play();
  EXPECT_TRUE(player.SeekPending());
  for (int i = 0; i < 6 && !player.Inner().IsCreated(); ++i) StreamTestSteps(player, 1);
  ASSERT_TRUE(player.Inner().IsCreated());
  EXPECT_FALSE(player.SeekPending());
  player.AddSend(rig.voices.MasterBus());
  rig.voices.Core().CommitAndStep();  // links the voice
  StreamTestSteps(player, 1);
  rig.voices.Core().CommitAndStep();  // one period from the sought frame
  uint32_t position = 0;
  EXPECT_EQ(player.GetPositionSamples(&position), kZoscOk);
  EXPECT_GE(position, 1000u);
  EXPECT_LE(position, 1000u + 2 * ZoscVoiceRig::kFrames);
  player.Release();
  for (int i = 0; i < 10 && !player.IsReleased(); ++i) {
    StreamTestSteps(player, 1);
    rig.voices.Core().CommitAndStep();
  }
  EXPECT_TRUE(player.IsReleased());
}

TEST(ZoscFileStreamPlayer, ASmallRegionOfferedTwiceAlikeIsReadTheSecondTime) {
  const zoscFileOps ops = StreamTestOps::Table();
  ZoscBankRig rig(&ops);
  ZoscTempFile file(StreamTestPcm(1000.0, 48000));
  std::vector<uint8_t> buffer(8192);
  zoscFileStreamPlayer player;
  player.BindPath(file.Path(), 0, buffer.data(), 8192, 4096, nullptr);
  player.Prepare();
  // Open, seek, read, create; the free half is read at once; then the ring
  // is full. The voice is never mixed, so nothing moves on its own.
  StreamTestSteps(player, 8);
  ASSERT_TRUE(player.Inner().IsCreated());
  ASSERT_EQ(player.StateNow(), zoscFileStreamPlayer::kStreaming);
  EXPECT_EQ(StreamTestOps::reads.load(), 2);
  // A seek into the second half leaves a region smaller than a first read.
  player.SeekSamples(3000);
  StreamTestSteps(player, 1);
  void* region = nullptr;
  uint32_t size = 0;
  uint32_t offset = 0;
  player.GetWriteRegion(&region, &size, &offset);
  ASSERT_GT(size, 0u);
  ASSERT_LT(size, 4096u);
  EXPECT_EQ(player.StateNow(), zoscFileStreamPlayer::kStreaming) << "offered once: not read yet";
  StreamTestSteps(player, 3);
  EXPECT_EQ(StreamTestOps::reads.load(), 3) << "offered twice alike: read";
  EXPECT_EQ(StreamTestOps::lastRead.load(), size);
  player.Release();
  for (int i = 0; i < 10 && !player.IsReleased(); ++i) {
    StreamTestSteps(player, 1);
    rig.voices.Core().CommitAndStep();
  }
  EXPECT_TRUE(player.IsReleased());
}

TEST(ZoscFileVoice, OpenResultsMapToTheVoicesOwnErrors) {
  struct Row {
    zoscResult open;
    zoscResult own;
  };
  for (const Row& row : {Row{0x80000003, 0x8000001a}, Row{0x80000005, 0x8000001c}, Row{0x80000008, 0x8000001c},
                         Row{0x80000007, 0x80000022}, Row{0x80000000, 0x8000001b}}) {
    EXPECT_EQ(zoscFileVoice::MapOpenResult(row.open), row.own) << std::hex << row.open;
  }
}

// A file voice made as a play without a tone record makes it, started.
zoscFileVoice* StreamTestFileVoice(const char* path, const char* name, uint32_t offset) {
  zoscVoice* voice = nullptr;
  EXPECT_EQ(zoscMakeFileVoice(path, name, offset, nullptr, &voice), kZoscOk);
  zoscEnterVoice(voice, 0);
  voice->KeyOn(0, 0);
  voice->Release();
  return static_cast<zoscFileVoice*>(voice);
}

TEST(ZoscFileVoice, AnUnopenableFileStopsTheVoiceWhichFinishesWithoutAClose) {
  ZoscBankRig rig;
  zoscFileVoice* voice = StreamTestFileVoice("/nonexistent/zosc/voice.wav", nullptr, 0);
  for (int i = 0; i < 10 && !voice->IsFinished(); ++i) rig.Tick();
  EXPECT_EQ(voice->GetLastError(), static_cast<int32_t>(kZoscFileVoiceOpenFailed));
  EXPECT_TRUE(voice->IsFinished());
  EXPECT_EQ(voice->LoadStateNow(), zoscFileVoice::kFinal);
  EXPECT_EQ(voice->File(), 0u);
  const char* name = "x";
  EXPECT_EQ(voice->GetBankName(&name), kZoscOk);
  EXPECT_EQ(name, nullptr);
  voice->DropReference();
}

// Zero crossings of channel 0 per 100 ms of the stereo output.
std::vector<int> StreamTestCrossings(const std::vector<float>& stereo) {
  std::vector<int> windows;
  const size_t frames = stereo.size() / 2;
  for (size_t start = 0; start + 4800 <= frames; start += 4800) {
    int count = 0;
    for (size_t i = start + 1; i < start + 4800; ++i) {
      if ((stereo[2 * (i - 1)] < 0.0f) != (stereo[2 * i] < 0.0f)) ++count;
    }
    windows.push_back(count);
  }
  return windows;
}

size_t StreamTestOnset(const std::vector<float>& samples) {
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0.0f) return i;
  }
  return samples.size();
}

TEST(ZoscFileVoice, ABankImageAtTheFileOffsetPlaysTheNamedTone) {
  SoundBankV3Spec spec;
  spec.bankId = 52;
  spec.name = std::string("streamed");
  spec.tones.push_back(ZoscBankWave("Low", StreamTestPcm(500.0, 24000)));
  spec.tones.push_back(ZoscBankWave("High", StreamTestPcm(1000.0, 24000)));
  std::vector<uint8_t> bytes(100, 0x5a);
  const std::vector<uint8_t> image = SoundBankV3File(spec).image.bytes;
  bytes.insert(bytes.end(), image.begin(), image.end());
  ZoscTempFile file(bytes);
  ZoscBankRig rig;
  zoscFileVoice* voice = StreamTestFileVoice(file.Path(), "High", 100);
  rig.Ticks(40);
  ASSERT_NE(voice->BankReader(), nullptr);
  EXPECT_EQ(voice->ToneIndex(), 1u);
  ASSERT_NE(voice->Record(), nullptr);
  EXPECT_STREQ(voice->Record()->name, "High");
  const char* bankName = nullptr;
  voice->GetBankName(&bankName);
  EXPECT_STREQ(bankName, "streamed");
  const std::vector<float> played = rig.voices.Played();
  const size_t onset = StreamTestOnset(played);
  ASSERT_LT(onset, played.size());
  const std::vector<int> windows = StreamTestCrossings(std::vector<float>(played.begin() + onset, played.end()));
  ASSERT_GE(windows.size(), 2u);
  EXPECT_NEAR(windows[0], 200, 4) << "1 kHz: the named tone, not the first";
  for (int i = 0; i < 40 && !voice->IsFinished(); ++i) rig.Tick();
  EXPECT_TRUE(voice->IsFinished());
  EXPECT_EQ(voice->File(), 0u);
  voice->DropReference();
}

TEST(ZoscFileVoice, ABankStreamPlaysTheFileWithTheTonesSettings) {
  SoundBankV3Spec spec;
  spec.bankId = 54;
  SoundToneSpec tone = ZoscBankWave("Streamed", StreamTestPcm(1000.0, 480));
  tone.F32(0, 2, -6.0f);  // the record's volume
  spec.tones.push_back(tone);
  ZoscTempFile file(StreamTestPcm(1000.0, 9600));
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(spec);
  zoscVoice* voice = nullptr;
  ASSERT_EQ(bank->PlayStream(0, file.Path(), nullptr, 0, &voice, 0), kZoscOk);
  auto* streamed = static_cast<zoscFileVoice*>(voice);
  rig.Ticks(10);
  zoscToneDesc* record = nullptr;
  ASSERT_EQ(bank->GetItem(11, 0, &record), kZoscOk);
  EXPECT_EQ(streamed->Record(), record);
  EXPECT_EQ(streamed->BankReader(), nullptr) << "a voice with a record streams the file as it is";
  EXPECT_EQ(streamed->LoadStateNow(), zoscFileVoice::kStreaming);
  for (int i = 0; i < 40 && !streamed->IsFinished(); ++i) rig.Tick();
  EXPECT_TRUE(streamed->IsFinished());
  const std::vector<float> played = rig.voices.Played();
  const size_t onset = StreamTestOnset(played);
  ASSERT_LT(onset, played.size());
  const std::vector<int> windows = StreamTestCrossings(std::vector<float>(played.begin() + onset, played.end()));
  ASSERT_GE(windows.size(), 1u);
  EXPECT_NEAR(windows[0], 200, 4) << "the file's 200 ms of 1 kHz, not the bank's own data";
  voice->DropReference();
}

// One run of a voice from memory or from a file over small stream chunks.
std::vector<float> StreamTestRender(bool fromFile, const std::vector<uint8_t>& data, int ticks) {
  ZoscTempFile file(data);
  ZoscBankRig rig;
  zoscEngine().streamChunkSize = 4096;
  zoscEngine().streamBufferCount = 2;
  zoscVoice* voice = nullptr;
  if (fromFile) {
    voice = StreamTestFileVoice(file.Path(), nullptr, 0);
  } else {
    EXPECT_EQ(zoscMakeMemoryVoice(data.data(), static_cast<uint32_t>(data.size()), nullptr, &voice), kZoscOk);
    zoscEnterVoice(voice, 0);
    voice->KeyOn(0, 0);
    voice->Release();
  }
  rig.Ticks(ticks);
  EXPECT_TRUE(voice->IsFinished());
  voice->DropReference();
  rig.Tick();
  return rig.voices.Played();
}

TEST(ZoscStreamSignal, AStreamedFileSoundsLikeTheSameDataFromMemory) {
  const std::vector<uint8_t> data = StreamTestPcm(440.0, 24000);
  const std::vector<float> memory = StreamTestRender(false, data, 70);
  const std::vector<float> streamed = StreamTestRender(true, data, 70);
  const size_t a = StreamTestOnset(memory);
  const size_t b = StreamTestOnset(streamed);
  ASSERT_LT(a, memory.size());
  ASSERT_LT(b, streamed.size());
  const size_t length = 2 * 24000;
  ASSERT_GE(memory.size() - a, length);
  ASSERT_GE(streamed.size() - b, length);
  size_t differing = 0;
  for (size_t i = 0; i < length; ++i) differing += memory[a + i] != streamed[b + i] ? 1 : 0;
  EXPECT_EQ(differing, 0u);
}

TEST(ZoscStreamSignal, ASequenceOfTwoTonesPlaysThemOneAfterTheOther) {
  SoundBankV3Spec spec;
  spec.bankId = 53;
  spec.tones.push_back(ZoscBankWave("Low", StreamTestPcm(500.0, 14400)));
  spec.tones.push_back(ZoscBankWave("High", StreamTestPcm(1000.0, 14400)));
  spec.tones.push_back(ZoscBankContainer("Both", kZoscToneSequence, 0, 2,
                                         ZoscJoin({ZoscSeqEntry(0, 1.0f, 0), ZoscSeqEntry(3, 1.0f, 1)})));
  ZoscBankRig rig;
  zoscBank* bank = rig.Load(spec);
  ASSERT_EQ(bank->PlayByIndex(2, nullptr, 0), kZoscOk);
  rig.Ticks(80);
  const std::vector<float> played = rig.voices.Played();
  const size_t onset = StreamTestOnset(played);
  ASSERT_LT(onset, played.size());
  const std::vector<int> windows = StreamTestCrossings(std::vector<float>(played.begin() + onset, played.end()));
  ASSERT_GE(windows.size(), 6u);
  // 300 ms of 500 Hz, a gap of a few ticks, 300 ms of 1 kHz.
  EXPECT_NEAR(windows[0], 100, 3);
  EXPECT_NEAR(windows[1], 100, 3);
  EXPECT_NEAR(windows[4], 200, 3);
  EXPECT_NEAR(windows[5], 200, 6);
}

TEST(ZoscStreamSignal, TheWorkerAndTheUpdateRunAThousandStreamedReads) {
  const zoscFileOps ops = StreamTestOps::Table();
  ZoscTempFile file(StreamTestPcm(300.0, 600000));
  ZoscBankRig rig(&ops);
  zoscEngine().streamChunkSize = 1024;
  zoscEngine().streamBufferCount = 4;
  zoscFileVoice* voice = StreamTestFileVoice(file.Path(), nullptr, 0);
  // No drain: the worker serves while the update goes on.
  for (int tick = 0; tick < 20000 && StreamTestOps::reads.load() < 1000; ++tick) {
    zoscPostFence();
    zoscEngineTick();
    rig.voices.Core().CommitAndStep();
  }
  EXPECT_GE(StreamTestOps::reads.load(), 1000);
  voice->Stop(0, 0);
  for (int i = 0; i < 40 && !voice->IsFinished(); ++i) rig.Tick();
  EXPECT_TRUE(voice->IsFinished());
  EXPECT_EQ(StreamTestOps::closes.load(), 1);
  voice->DropReference();
}

}  // namespace
