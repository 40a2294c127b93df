// The microphone codec over the fake capture source: the first channel of
// a stereo device, packets cut to their buffer, a reader that outruns the
// device, key-off and seeking, a refused device, the capture and mixer
// threads handing packets over, and a microphone voice in the mix.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio.h"
#include "memory/zoscmemory.h"
#include "mixer/zoscplugin.h"
#include "object/zoscvoiceplayer.h"
#include "os/os.h"
#include "soundfilebuilder.h"
#include "zosctestvoice.h"

namespace {

namespace audio = platform::audio;

std::vector<uint8_t> MicTestData() { return SoundMagicHeader("PLVJ", "MIC ", 64); }

// A microphone voice made on the rig from the fake source.
struct MicTestVoice {
  explicit MicTestVoice(ZoscVoiceRig& rig) : data(MicTestData()) {
    player.Bind(data.data(), static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size()), nullptr);
    created = player.Create();
    if (created == kZoscOk) player.AddSend(rig.MasterBus());
  }
  ~MicTestVoice() {
    if (zoscCoreVoice* voice = player.GetVoiceRecord(); voice != nullptr) {
      zoscCoreListUnlink(&voice->link);
      zoscDestroyVoice(voice);
    }
  }
  zoscCodecStream* Stream() { return player.GetVoiceRecord()->stream; }
  std::vector<int16_t> Decode(uint32_t frames) {
    std::vector<int16_t> out(frames, 0x7777);
    int16_t* channels[1] = {out.data()};
    uint32_t got = 0, position = 0, flags = 0;
    EXPECT_EQ(zoscCodecStreamDecode(Stream(), frames, channels, &got, &position, &flags, nullptr, 0), kZoscOk);
    out.resize(got);
    return out;
  }
  std::vector<uint8_t> data;
  zoscVoicePlayer player;
  zoscResult created = 0;
};

// Interleaved stereo frames: the left channel counts from `from`, the right
// is far away from it.
std::vector<int16_t> MicTestStereo(uint32_t frames, int16_t from) {
  std::vector<int16_t> out;
  for (uint32_t i = 0; i < frames; ++i) {
    out.push_back(static_cast<int16_t>(from + i));
    out.push_back(static_cast<int16_t>(-20000 - static_cast<int>(i)));
  }
  return out;
}

std::vector<int16_t> MicTestCount(uint32_t frames, int16_t from) {
  std::vector<int16_t> out;
  for (uint32_t i = 0; i < frames; ++i) out.push_back(static_cast<int16_t>(from + i));
  return out;
}

TEST(ZoscCodecMic, AStereoDeviceGivesItsFirstChannelPacketByPacket) {
  ZoscVoiceRig rig;
  audio::FakeCaptureSource source({44100, 2, 960, audio::SampleType::kInt16});
  MicTestVoice voice(rig);
  ASSERT_EQ(voice.created, kZoscOk);
  EXPECT_TRUE(source.IsOpen()) << "the size query closed its device, the open keeps one";
  EXPECT_EQ(source.Opens(), 2u);
  EXPECT_EQ(voice.Stream()->info.sampleRate, 44100u);
  EXPECT_EQ(voice.Stream()->info.channels, 1u);
  EXPECT_EQ(voice.Stream()->info.frames, 0xFFFFFFFFu);

  // Packets of differing lengths are read with their own lengths, in order.
  ASSERT_TRUE(source.Feed(MicTestStereo(100, 0).data(), 100));
  ASSERT_TRUE(source.Feed(MicTestStereo(50, 100).data(), 50));
  EXPECT_EQ(voice.Decode(120), MicTestCount(120, 0));
  EXPECT_EQ(source.Restarts(), 0u);
  // A reader faster than the device gets what there is and restarts it.
  EXPECT_EQ(voice.Decode(480), MicTestCount(30, 120));
  EXPECT_EQ(source.Restarts(), 1u);
  EXPECT_TRUE(voice.Decode(16).empty());
  EXPECT_EQ(source.Restarts(), 2u);

  // A packet longer than a buffer (960 frames / 2 channels) is cut to it.
  ASSERT_TRUE(source.Feed(MicTestStereo(600, 1000).data(), 600));
  EXPECT_EQ(voice.Decode(1000), MicTestCount(480, 1000));

  // Register writes do not reach the device and buffer fields.
  const uint64_t junk = 0x4141414141414141u;
  voice.player.WriteRegister(0, &junk, 8);
  voice.player.WriteRegister(64, &junk, 8);
  EXPECT_EQ(voice.Stream()->writableEnd, kZoscCodecStreamHeaderSize);

  // Key-off finishes the stream; seeking moves nothing.
  ASSERT_TRUE(source.Feed(MicTestStereo(64, 3000).data(), 64));
  EXPECT_EQ(voice.Decode(32), MicTestCount(32, 3000));
  EXPECT_EQ(zoscCodecStreamSeek(voice.Stream(), 0), kZoscOk);
  EXPECT_EQ(voice.Decode(32), MicTestCount(32, 3032));
  EXPECT_FALSE(zoscCodecStreamIsFinished(voice.Stream()));
  EXPECT_EQ(zoscCodecStreamKeyOff(voice.Stream()), kZoscOk);
  EXPECT_TRUE(zoscCodecStreamIsFinished(voice.Stream()));
}

TEST(ZoscCodecMic, ARefusedDeviceMakesNoVoice) {
  ZoscVoiceRig rig;
  audio::FakeCaptureSource source({48000, 1, 480, audio::SampleType::kInt16});
  source.SetRefused(true);
  uint32_t size = 7;
  EXPECT_EQ(zoscCodecMic.ops.getStreamSize(nullptr, nullptr, 0, 0, 48000, nullptr, &size), 0x80000000u);
  const uint32_t freeBefore = zoscMemoryFreeBytes();
  {
    MicTestVoice voice(rig);
    EXPECT_NE(voice.created, kZoscOk);
    EXPECT_FALSE(voice.player.IsCreated());
    EXPECT_EQ(voice.player.GetVoiceRecord(), nullptr);
  }
  EXPECT_EQ(zoscMemoryFreeBytes(), freeBefore);
  EXPECT_FALSE(source.IsOpen());
}

TEST(ZoscCodecMic, CaptureAndMixerThreadsHandPacketsOver) {
  ZoscVoiceRig rig;
  audio::FakeCaptureSource source({48000, 1, 256, audio::SampleType::kInt16});
  MicTestVoice voice(rig);
  ASSERT_EQ(voice.created, kZoscOk);
  constexpr int kPackets = 40;
  os::Event go(false, false), fed(false, false);
  // Two packets ahead of the reader each time: the third buffer stays free.
  std::thread writer([&] {
    for (int k = 0; k < kPackets; ++k) {
      go.Wait();
      const std::vector<int16_t> packet(64 + k, static_cast<int16_t>(k * 100));
      source.Feed(packet.data(), static_cast<uint32_t>(packet.size()));
      fed.Set();
    }
  });
  std::vector<int16_t> heard;
  go.Set();
  fed.Wait();
  for (int k = 1; k < kPackets; ++k) {
    go.Set();
    const std::vector<int16_t> part = voice.Decode(64 + k - 1);
    heard.insert(heard.end(), part.begin(), part.end());
    fed.Wait();
  }
  writer.join();
  const std::vector<int16_t> last = voice.Decode(64 + kPackets - 1);
  heard.insert(heard.end(), last.begin(), last.end());
  std::vector<int16_t> expected;
  for (int k = 0; k < kPackets; ++k) expected.insert(expected.end(), 64 + k, static_cast<int16_t>(k * 100));
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(source.Restarts(), 0u);
}

TEST(ZoscCodecMic, AMicrophoneVoicePlaysWhatIsCaptured) {
  ZoscVoiceRig rig;
  audio::FakeCaptureSource source({48000, 2, 960, audio::SampleType::kInt16});
  MicTestVoice voice(rig);
  ASSERT_EQ(voice.created, kZoscOk);
  rig.Core().CommitAndStep();
  voice.player.Play();
  const size_t before = rig.Played().size();
  uint32_t frame = 0;
  for (int period = 0; period < 50; ++period) {
    std::vector<int16_t> packet;
    for (uint32_t i = 0; i < ZoscVoiceRig::kFrames; ++i, ++frame) {
      const auto v = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 1000.0 * frame / 48000));
      packet.push_back(v);
      packet.push_back(0);
    }
    ASSERT_TRUE(source.Feed(packet.data(), ZoscVoiceRig::kFrames));
    rig.Core().CommitAndStep();
  }
  const std::vector<float> all = rig.Played();
  uint32_t crossings = 0;
  float peak = 0;
  // The last 40 periods: the first ones hold the voice's start.
  const size_t from = before + 2 * 10 * ZoscVoiceRig::kFrames;
  for (size_t i = from + 2; i < all.size(); i += 2) {
    crossings += (all[i - 2] >= 0) != (all[i] >= 0);
    peak = std::max(peak, std::fabs(all[i]));
  }
  EXPECT_GT(peak, 0.05f);
  EXPECT_NEAR(crossings / 2.0, 1000.0 * 40 * ZoscVoiceRig::kFrames / 48000, 4.0);
}

// Sets environment variables for a scope and puts the old values back.
class MicTestEnv {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
    setenv(name, value.c_str(), 1);
  }
  ~MicTestEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->had) {
        setenv(it->name, it->value.c_str(), 1);
      } else {
        unsetenv(it->name);
      }
    }
  }

 private:
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

TEST(ZoscCodecMic, SdlDiskDriverToneReachesTheMix) {
  const std::filesystem::path input =
      std::filesystem::temp_directory_path() / ("qel_mic_" + std::to_string(getpid()) + ".raw");
  std::vector<int16_t> tone(96000);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 1000.0 * i / 48000));
  {
    FILE* f = std::fopen(input.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(tone.data(), 2, tone.size(), f);
    std::fclose(f);
  }
  std::vector<float> all;
  size_t before = 0;
  {
    MicTestEnv env;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILEIN", input.string());
    ZoscVoiceRig rig;
    os::Event packet(false, false);
    audio::SetCapturePacketObserver(&packet);
    {
      MicTestVoice voice(rig);
      ASSERT_EQ(voice.created, kZoscOk);
      EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
      EXPECT_EQ(voice.Stream()->info.sampleRate, 48000u);
      rig.Core().CommitAndStep();
      voice.player.Play();
      before = rig.Played().size();
      // One mixed period for every packet the device delivers.
      for (int period = 0; period < 40; ++period) {
        ASSERT_TRUE(packet.WaitFor(5000));
        rig.Core().CommitAndStep();
      }
      all = rig.Played();
    }
    audio::SetCapturePacketObserver(nullptr);
  }
  std::filesystem::remove(input);
  uint32_t crossings = 0;
  float peak = 0;
  const size_t from = before + 2 * 10 * ZoscVoiceRig::kFrames;
  for (size_t i = from + 2; i < all.size(); i += 2) {
    crossings += (all[i - 2] >= 0) != (all[i] >= 0);
    peak = std::max(peak, std::fabs(all[i]));
  }
  EXPECT_GT(peak, 0.05f);
  // Thirty periods of 10 ms: about 300 cycles of the tone, give or take the
  // packets a restart or an overrun cut.
  EXPECT_NEAR(crossings / 2.0, 300.0, 45.0);
}

}  // namespace
