// The engine's start, configuration load and shutdown through the client
// functions, over the fake output unless a case names the SDL back end.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/zoscapi.h"
#include "mixer/zoscfile.h"
#include "mixer/zoscplugin.h"
#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "soundbankwriter.h"
#include "soundconfigwriter.h"
#include "soundplvqwriter.h"
#include "zoscenginefixture.h"

namespace {

std::vector<uint8_t> StartTestConfig(const std::vector<std::string>& groups) {
  SoundConfigV3Spec spec;
  spec.buses = {SoundConfigBus{"BUS00"}};
  for (const std::string& name : groups) {
    SoundConfigGroup group;
    group.name = name;
    spec.groups.push_back(group);
  }
  return SoundConfigV3File(spec).bytes;
}

TEST(ZoscEngineStart, SpeakerModeFollowsTheDeviceChannels) {
  struct Case {
    uint32_t channels;
    uint32_t mode;
  };
  for (const Case& c : {Case{2, 1}, Case{6, 0}}) {
    ZoscEngineScope engine(c.channels);
    uint32_t channels = 0;
    EXPECT_EQ(zoscGetChannelCount(&channels), kZoscOk);
    EXPECT_EQ(channels, c.channels);
    EXPECT_EQ(zoscGetSpeakerMode(), c.mode) << c.channels;
  }
}

TEST(ZoscEngineStart, TheLastPauseGroupOfTheConfigurationWins) {
  struct Case {
    std::vector<std::string> groups;
    const char* pause;  // null: none
    const char* mute;
  };
  const Case cases[] = {
      {{"BUS00", "BUS02_SE"}, nullptr, nullptr},
      {{"Pause", "BUS00", "System_TitlePause"}, "System_TitlePause", nullptr},
      {{"System_TitlePause", "Pause", "HUD_Mute"}, "Pause", "HUD_Mute"},
      {{"zos3_GamePause", "zos3_BgmMute", "System_BgmMute"}, "zos3_GamePause", "System_BgmMute"},
  };
  for (const Case& c : cases) {
    ZoscEngineScope engine;
    const std::vector<uint8_t> image = StartTestConfig(c.groups);
    zoscHandle config;
    ASSERT_EQ(zoscLoadConfig(image.data(), static_cast<uint32_t>(image.size()), &config), kZoscOk);
    EXPECT_EQ(zoscGetConfigKind(), 1u);
    EXPECT_FALSE(config.IsDead());
    EXPECT_EQ(zoscLoadConfig(image.data(), static_cast<uint32_t>(image.size()), &config), kZoscAlreadyPresent);
    EXPECT_TRUE(config.Target() == nullptr || config.IsDead());
    EXPECT_EQ(zoscSetPause(true), c.pause != nullptr ? kZoscOk : kZoscNotFound);
    const zoscObject* pause = zoscGetPauseGroup();
    const zoscObject* mute = zoscGetMusicMuteGroup();
    EXPECT_EQ(pause != nullptr && c.pause != nullptr && pause->HasName(c.pause), c.pause != nullptr);
    EXPECT_EQ(mute != nullptr && c.mute != nullptr && mute->HasName(c.mute), c.mute != nullptr);
    // Every bus and group of the file is there, with its permanent reference.
    for (const std::string& name : c.groups) {
      const zoscObject* group = zoscFindByName(kZoscListGroups, name.c_str());
      ASSERT_NE(group, nullptr) << name;
      EXPECT_EQ(group->References(), 1u) << name;
    }
    EXPECT_NE(zoscFindByName(kZoscListBuses, "BUS00"), nullptr);
  }
}

TEST(ZoscEngineStart, ABankIsVersionTwoOnlyByItsFirstBytes) {
  ZoscEngineScope engine;
  SoundBankV2Spec spec;
  std::vector<uint8_t> image = SoundBankV2File(spec).bytes;
  ASSERT_GE(image.size(), 8u);
  const uint8_t head[8] = {0, 2, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(image.data(), head, 8), 0);
  zoscHandle bank;
  EXPECT_EQ(zoscLoadBank(image.data(), static_cast<uint32_t>(image.size()), &bank), kZoscOk);
  bank.Release();
  bank.Reset();
  // Byte 3 = 1: the version-3 reader, which finds no "ZOS3" container.
  image[3] = 1;
  EXPECT_NE(zoscLoadBank(image.data(), static_cast<uint32_t>(image.size()), &bank), kZoscOk);
  EXPECT_EQ(bank.Target(), nullptr);
}

TEST(ZoscEngineStart, AFailedOutputLeavesNothingRunningAndALaterStartSucceeds) {
  ZoscFakeOutputScope fake;
  std::vector<uint64_t> pool(ZoscEngineScope::kPoolBytes / 8);
  zoscSettings settings;
  settings.memory = pool.data();
  settings.memorySize = ZoscEngineScope::kPoolBytes;
  zoscOutputSettings refused = *fake.Output();
  refused.asioDriverName = "No Such Device";
  {
    ZoscFreshEngineScope fresh;
    EXPECT_EQ(zoscInitialize(&settings, &refused), kZoscOutputFailed);
    EXPECT_FALSE(zoscEngine().initialised);
    EXPECT_FALSE(zoscEngine().coreRunning.load());
    EXPECT_FALSE(zoscFileRequestRunning());
    EXPECT_EQ(zoscEngine().queue, nullptr);
    EXPECT_EQ(zoscShutdown(), kZoscNotInitialized);
    ASSERT_EQ(zoscInitialize(&settings, fake.Output()), kZoscOk);
    EXPECT_TRUE(zoscFileRequestRunning());
    EXPECT_EQ(zoscShutdown(), kZoscOk);
    EXPECT_FALSE(zoscFileRequestRunning());
  }
}

// The settings' stream key reaches the transform codecs at the start: with
// it an enciphered "IS14" file opens and sounds like its plain twin,
// without it the stream is refused (layout not supported).
TEST(ZoscEngineStart, TheSettingsStreamKeyOpensEncipheredTransformStreams) {
  std::vector<int16_t> tone(3200);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i % 64) * 300 - 9600);
  SoundIs14Spec spec;
  const std::vector<uint8_t> plain = SoundIs14File(spec, {tone});
  spec.key = "qel-test-stream-key";
  const std::vector<uint8_t> enciphered = SoundIs14File(spec, {tone});
  static const char kKey[] = "qel-test-stream-key";
  struct Case {
    const char* name;
    const uint8_t* key;
    const std::vector<uint8_t>* file;
    zoscResult result;
  };
  const Case cases[] = {
      {"plain without a key", nullptr, &plain, kZoscOk},
      {"enciphered with the key", reinterpret_cast<const uint8_t*>(kKey), &enciphered, kZoscOk},
      {"enciphered without a key", nullptr, &enciphered, 0x8000001c},
  };
  std::vector<int16_t> reference;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoscFakeOutputScope fake;
    std::vector<uint64_t> pool(ZoscEngineScope::kPoolBytes / 8);
    zoscSettings settings;
    settings.memory = pool.data();
    settings.memorySize = ZoscEngineScope::kPoolBytes;
    settings.streamKey = c.key;
    ZoscFreshEngineScope fresh;
    ASSERT_EQ(zoscInitialize(&settings, fake.Output()), kZoscOk);
    std::vector<uint8_t> data = *c.file;
    zoscCodecStream* stream = nullptr;
    const auto size = static_cast<uint32_t>(data.size());
    EXPECT_EQ(zoscCreateCodecStream(data.data(), size, size, nullptr, &stream), c.result);
    if (stream != nullptr) {
      std::vector<int16_t> out(3200);
      int16_t* channels[1] = {out.data()};
      uint32_t got = 0, position = 0, flags = 0;
      EXPECT_EQ(zoscCodecStreamDecode(stream, 3200, channels, &got, &position, &flags, nullptr, 0), kZoscOk);
      EXPECT_EQ(got, 3200u);
      if (reference.empty()) {
        reference = out;
      } else {
        EXPECT_EQ(out, reference);
      }
      zoscDestroyCodecStream(stream);
    }
    EXPECT_EQ(data, *c.file);
    EXPECT_EQ(zoscShutdown(), kZoscOk);
  }
}

}  // namespace
