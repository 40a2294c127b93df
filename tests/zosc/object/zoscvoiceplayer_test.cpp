// The voice player over a real mixer-core voice: start positions, key-off
// and the envelope, seeks, sends, register writes, the sample taps, a full
// core ring at creation, and the destruction once the mixer let go.
#include "object/zoscvoiceplayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "mixer/zosccommandring.h"
#include "zosctestvoice.h"

namespace {

constexpr uint32_t kPlayerTestFrames = 48000;

std::vector<uint8_t> PlayerTestData() { return ZoscWavFile(ZoscSine(1000.0, 8000.0, kPlayerTestFrames), 1); }

// A player bound to the data, created, and linked by one mixed period.
struct PlayerTestSetup {
  explicit PlayerTestSetup(ZoscVoiceRig& rig) : data(PlayerTestData()) {
    player.Bind(data.data(), static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size()), nullptr);
    EXPECT_EQ(player.Create(), kZoscOk);
    player.AddSend(rig.MasterBus());
    rig.Core().CommitAndStep();
  }
  ~PlayerTestSetup() {
    if (zoscCoreVoice* voice = player.GetVoiceRecord(); voice != nullptr) {
      zoscCoreListUnlink(&voice->link);
      zoscDestroyVoice(voice);
    }
  }
  uint32_t Position() {
    uint32_t position = 0;
    player.GetPositionSamples(&position);
    return position;
  }
  std::vector<uint8_t> data;
  zoscVoicePlayer player;
};

TEST(ZoscVoicePlayer, PlayStartsAtFrameZeroUnlessStoppedBefore) {
  ZoscVoiceRig rig;
  PlayerTestSetup s(rig);
  ASSERT_TRUE(s.player.IsCreated());
  EXPECT_EQ(s.player.Format().frames, kPlayerTestFrames);
  EXPECT_EQ(s.player.Format().sampleRate, 48000u);

  s.player.Play();
  rig.Core().CommitAndStep();
  const uint32_t onePeriod = s.Position();
  EXPECT_GT(onePeriod, 0u);
  EXPECT_LT(onePeriod, 2 * ZoscVoiceRig::kFrames) << "a never-started voice begins at frame 0";
  rig.Core().CommitAndStep();
  rig.Core().CommitAndStep();
  EXPECT_GT(s.Position(), 2 * onePeriod);

  s.player.Play();  // while it plays
  rig.Core().CommitAndStep();
  EXPECT_EQ(s.Position(), onePeriod) << "a second Play restarts at frame 0";

  rig.Core().CommitAndStep();
  s.player.Stop();
  rig.Core().CommitAndStep();
  const uint32_t stopped = s.Position();
  s.player.Update();
  EXPECT_FALSE(s.player.IsPlaying());
  s.player.Play();
  rig.Core().CommitAndStep();
  EXPECT_GT(s.Position(), stopped) << "Play after Stop goes on where it stopped";
}

TEST(ZoscVoicePlayer, KeyOffReleasesFromTheEnvelopeLevel) {
  ZoscVoiceRig rig;
  {
    PlayerTestSetup s(rig);
    s.player.Play();
    rig.Core().CommitAndStep();
    s.player.KeyOff();  // no release time: silent at once
    const size_t before = rig.Played().size();
    rig.Core().CommitAndStep();
    const std::vector<float> all = rig.Played();
    for (size_t i = before; i < all.size(); ++i) ASSERT_EQ(all[i], 0.0f) << i;
    s.player.Update();
    EXPECT_FALSE(s.player.IsPlaying());
  }
  {
    PlayerTestSetup s(rig);
    s.player.SetEnvelope(100, 50);  // 10 and 5 ticks
    zoscCoreVoice* voice = s.player.GetVoiceRecord();
    EXPECT_EQ(voice->fadeInLength, 10u);
    EXPECT_EQ(voice->fadeOutLength, 5u);
    s.player.Play();
    EXPECT_EQ(voice->fadeState, 1u);
    for (int i = 0; i < 5; ++i) rig.Core().CommitAndStep();
    ASSERT_EQ(voice->fadeCounter, 5u) << "half-way through the attack";
    s.player.KeyOff();
    EXPECT_EQ(voice->fadeState, 2u);
    EXPECT_EQ(voice->fadeCounter, 5u);
    EXPECT_FLOAT_EQ(voice->fadeLevel, 0.5f) << "the release starts from the attack's level";
  }
}

TEST(ZoscVoicePlayer, SeeksPastTheLastFrameAreIgnored) {
  ZoscVoiceRig rig;
  PlayerTestSetup s(rig);
  s.player.Play();
  rig.Core().CommitAndStep();
  struct Case {
    const char* name;
    int32_t frame;
    bool taken;
  };
  const Case cases[] = {
      {"past the end", static_cast<int32_t>(kPlayerTestFrames) + 100, false},
      {"the frame count", static_cast<int32_t>(kPlayerTestFrames), false},
      {"negative", -5, false},
      {"the last frame", static_cast<int32_t>(kPlayerTestFrames) - 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t before = s.Position();
    s.player.SeekSamples(c.frame);
    rig.Core().CommitAndStep();
    if (c.taken) {
      EXPECT_GE(s.Position(), kPlayerTestFrames - 1000);
    } else {
      EXPECT_GT(s.Position(), before);
      EXPECT_LT(s.Position(), before + 2 * ZoscVoiceRig::kFrames);
    }
  }
}

TEST(ZoscVoicePlayer, SendsRegistersAndInfo) {
  ZoscVoiceRig rig;
  PlayerTestSetup s(rig);  // the master bus is the first send
  zoscBusDesc descs[5];
  zoscBus* buses[5] = {};
  for (int i = 0; i < 5; ++i) {
    descs[i].header.name = "BUS";
    descs[i].header.index = static_cast<uint32_t>(10 + i);
    descs[i].channelCount = 2;
    ASSERT_EQ(zoscMakeBus(&descs[i], &buses[i]), kZoscOk);
  }
  rig.Core().CommitAndStep();
  for (int i = 0; i < 5; ++i) s.player.AddSend(buses[i]);  // the fifth finds no slot
  zoscCoreVoice* voice = s.player.GetVoiceRecord();
  EXPECT_EQ(s.player.SetSendLevel(buses[0], 0.25f), kZoscOk);
  EXPECT_EQ(voice->sendLevels[1], 0.25f);
  EXPECT_EQ(voice->buses[0], zoscCoreMasterBus());
  EXPECT_EQ(s.player.SetSendLevel(buses[3], 0.5f), kZoscOk);
  EXPECT_EQ(s.player.SetSendLevel(buses[4], 0.5f), 0x80000002u) << "the sixth send was ignored";
  EXPECT_EQ(s.player.SetSendLevel(nullptr, 0.5f), 0x80000002u);

  // Register writes stay inside the stream's writable state.
  const uint32_t writable = voice->streamWritableEnd - kZoscCodecStreamHeaderSize;
  auto* state = static_cast<uint8_t*>(voice->stream->State());
  uint32_t original = 0;
  std::memcpy(&original, state + writable - 4, 4);
  const uint32_t written = original ^ 0x01010101u;
  s.player.WriteRegister(writable - 4, &written, 4);
  uint32_t now = 0;
  std::memcpy(&now, state + writable - 4, 4);
  EXPECT_EQ(now, written);
  s.player.WriteRegister(writable - 4, &original, 4);
  const uint8_t byte = 0x5a;
  const uint8_t after = state[writable];
  s.player.WriteRegister(writable, &byte, 1);
  EXPECT_EQ(state[writable], after) << "a write past the writable size is ignored";

  zoscVoicePlayerFormat info;
  ASSERT_EQ(s.player.GetInfo(&info), kZoscOk);
  EXPECT_EQ(info.channels, 1u);
  EXPECT_EQ(info.frames, kPlayerTestFrames);
  EXPECT_EQ(info.codecId, zoscFourCC("WAV "));
}

struct PlayerTapLog {
  struct Call {
    int tag;
    uint32_t rate;
    uint32_t channels;
    uint32_t frames;
    bool buffer;
  };
  std::vector<Call> calls;
};
PlayerTapLog gPlayerTapLog;

int32_t PlayerTapFirst(void* user, uint32_t rate, uint32_t channels, uint32_t frames, void* buffer) {
  gPlayerTapLog.calls.push_back({*static_cast<int*>(user), rate, channels, frames, buffer != nullptr});
  return 0;
}

TEST(ZoscVoicePlayer, TapsTellTheReplacedFunctionAndKeepTheirBuffer) {
  ZoscVoiceRig rig;
  PlayerTestSetup s(rig);
  gPlayerTapLog = {};
  int first = 1, second = 2;
  using Setter = zoscResult (zoscVoicePlayer::*)(zoscVoicePlayerTapFn, void*);
  struct Case {
    const char* name;
    Setter set;
    uint32_t tap;
    uint32_t coreSlot;
  };
  const Case cases[] = {
      {"afcb", &zoscVoicePlayer::SetAfcbCallback, zoscVoicePlayer::kTapAfcb, kZoscVoiceCallbackFeed},
      {"pacb", &zoscVoicePlayer::SetPacbCallback, zoscVoicePlayer::kTapPacb, kZoscVoiceCallbackCapture},
      {"oacb", &zoscVoicePlayer::SetOacbCallback, zoscVoicePlayer::kTapOacb, kZoscVoiceCallbackProcess},
  };
  zoscCoreVoice* voice = s.player.GetVoiceRecord();
  s.player.Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gPlayerTapLog.calls.clear();
    ASSERT_EQ((s.player.*c.set)(PlayerTapFirst, &first), kZoscOk);
    void* buffer = s.player.TapAt(c.tap).buffer;
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(voice->callbacks[c.coreSlot].data, buffer);
    EXPECT_TRUE(gPlayerTapLog.calls.empty());
    rig.Core().CommitAndStep();
    ASSERT_EQ(gPlayerTapLog.calls.size(), 1u) << "the relay reaches the function once per period";
    EXPECT_EQ(gPlayerTapLog.calls[0].tag, 1);
    EXPECT_EQ(gPlayerTapLog.calls[0].frames, ZoscVoiceRig::kFrames);
    EXPECT_EQ(gPlayerTapLog.calls[0].channels, 2u);
    gPlayerTapLog.calls.clear();
    ASSERT_EQ((s.player.*c.set)(PlayerTapFirst, &second), kZoscOk);
    ASSERT_EQ(gPlayerTapLog.calls.size(), 1u);
    EXPECT_EQ(gPlayerTapLog.calls[0].tag, 1) << "the replaced function is told with zeros";
    EXPECT_EQ(gPlayerTapLog.calls[0].rate, 0u);
    EXPECT_EQ(gPlayerTapLog.calls[0].frames, 0u);
    EXPECT_FALSE(gPlayerTapLog.calls[0].buffer);
    EXPECT_EQ(s.player.TapAt(c.tap).buffer, buffer) << "one buffer per tap";
    gPlayerTapLog.calls.clear();
    ASSERT_EQ((s.player.*c.set)(nullptr, nullptr), kZoscOk);
    ASSERT_EQ(gPlayerTapLog.calls.size(), 1u);
    EXPECT_EQ(gPlayerTapLog.calls[0].tag, 2);
    EXPECT_EQ(voice->callbacks[c.coreSlot].function, nullptr) << "no relay";
    EXPECT_EQ(s.player.TapAt(c.tap).buffer, buffer) << "null keeps the buffer";
    gPlayerTapLog.calls.clear();
    rig.Core().CommitAndStep();
    EXPECT_TRUE(gPlayerTapLog.calls.empty());
  }
  // Without a core voice nothing is installed.
  zoscVoicePlayer unbound;
  EXPECT_EQ(unbound.SetAfcbCallback(PlayerTapFirst, &first), kZoscOk);
  EXPECT_EQ(unbound.TapAt(zoscVoicePlayer::kTapAfcb).function, nullptr);
}

TEST(ZoscVoicePlayer, AFullRingAtCreationLeavesNothingBehind) {
  ZoscVoiceRig rig;
  const std::vector<uint8_t> data = PlayerTestData();
  zoscCoreCommand filler{};
  filler.code = zoscFourCC("none");
  filler.size = 16;
  while (zoscCorePost(&filler) == kZoscOk) {
  }
  const uint32_t freeBefore = zoscMemoryFreeBytes();
  zoscVoicePlayer player;
  player.Bind(data.data(), static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size()), nullptr);
  EXPECT_EQ(player.Create(), 0x8000000fu);
  EXPECT_FALSE(player.IsCreated());
  EXPECT_EQ(zoscMemoryFreeBytes(), freeBefore) << "the voice and its stream were destroyed again";
  rig.Core().CommitAndStep();  // drains the ring
  EXPECT_EQ(player.Create(), kZoscOk);
  rig.Core().CommitAndStep();
  zoscCoreVoice* voice = player.GetVoiceRecord();
  zoscCoreListUnlink(&voice->link);
  zoscDestroyVoice(voice);
}

TEST(ZoscVoicePlayer, CreationResultsAreMapped) {
  struct Case {
    zoscResult core;
    zoscResult engine;
  };
  const Case cases[] = {{0, 0},
                        {0x80000005, 0x80000004},
                        {0x80000011, 0x80000015},
                        {0x80000012, 0x8000001d},
                        {0x8000001c, 0x80000016},
                        {0x8000001f, 0x8000001e},
                        {0x80000020, 0x8000001f},
                        {0x8000000b, 0x8000000f},
                        {0x80000015, 0x8000000f}};
  for (const Case& c : cases) EXPECT_EQ(zoscVoicePlayer::MapCoreResult(c.core), c.engine) << std::hex << c.core;
  zoscVoicePlayer unbound;
  EXPECT_EQ(unbound.Create(), 0x8000000fu) << "no sound data";
  const uint8_t noise[64] = {1, 2, 3};
  ZoscVoiceRig rig;
  unbound.Bind(noise, sizeof(noise), sizeof(noise), nullptr);
  EXPECT_EQ(unbound.Create(), 0x80000015u) << "data no codec recognises";
}

TEST(ZoscVoicePlayer, ReleasedVoiceIsDestroyedOnceTheMixerLetGo) {
  ZoscVoiceRig rig;
  const uint32_t freeBefore = zoscMemoryFreeBytes();
  {
    const std::vector<uint8_t> data = ZoscWavFile(ZoscSine(1000.0, 8000.0, 1000), 1);
    zoscVoicePlayer player;
    player.Bind(data.data(), static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size()), nullptr);
    ASSERT_EQ(player.Create(), kZoscOk);
    player.AddSend(rig.MasterBus());
    player.Play();
    rig.Core().CommitAndStep();
    EXPECT_TRUE(player.IsPlaying());
    player.Release();
    EXPECT_FALSE(player.IsReleased()) << "still linked";
    for (int i = 0; i < 4 && !player.IsReleased(); ++i) rig.Core().CommitAndStep();
    ASSERT_TRUE(player.IsReleased());
    EXPECT_TRUE(player.IsCreated());
    player.Update();
    EXPECT_FALSE(player.IsCreated()) << "record and stream destroyed";
    EXPECT_EQ(player.GetResult(), kZoscOk);
  }
  EXPECT_EQ(zoscMemoryFreeBytes(), freeBefore);
}

}  // namespace
