#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "memory/zokxmemory.h"
#include "middleware/sound.h"
#include "sound/zokxcriadx2manager.h"

namespace {

using Log = std::vector<std::string>;

class SoundManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ShutdownSoundManager();
    if (mwsound::IsInitialized()) mwsound::FinalizeLibrary();
  }
};

TEST_F(SoundManagerTest, TeardownTakesDownTheSetUpInOrder) {
  struct Case {
    const char* label;
    uint64_t key;
    bool kitWork;   // a setting attached with a work area the kit allocated
    bool dropDbas;  // the streaming buffer is gone before the teardown
  };
  const Case cases[] = {
      {"full set-up", 0x1234, true, false},
      {"no key, caller work, no streaming buffer", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InitializeSoundManager(c.key);
    zokxCriAdx2Manager* m = zokxGetSoundManager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->decrypter != nullptr, c.key != 0);
    mwsound::LoadCueSheet("common");
    mwsound::LoadCueSheet("voice");
    mwsound::RegisterAcf("game.acf");
    m->acfRegistered = 1;
    m->AllocateVoiceCueSheets(4);
    void* callerWork = nullptr;
    if (c.kitWork) {
      m->AttachDspBusSetting("Hall", nullptr, 0, 0);
    } else {
      callerWork = zokxMemAllocKind4(256, __FILE__, __LINE__);
      m->AttachDspBusSetting("Hall", callerWork, 256, 0);
    }
    if (c.dropDbas) {
      mwsound::DestroyDbas(m->dbasId);
      m->dbasId = -1;
    }
    const int32_t dbas = m->dbasId;
    mwsound::ClearCallLog();

    ShutdownSoundManager();

    Log expected = {"StopPlayerNow", "DestroyPlayer", "StopPlayerNow", "DestroyPlayer", "StopPlayerNow",
                    "DestroyPlayer", "DestroyPlayer", "DestroyPlayer", "FreeVoicePool"};
    if (c.key != 0) expected.push_back("DestroyDecrypter");
    if (dbas != -1) expected.push_back("DestroyDbas(" + std::to_string(dbas) + ")");
    expected.push_back("ReleaseCueSheet(common)");
    expected.push_back("ReleaseCueSheet(voice)");
    if (c.kitWork) expected.push_back("DetachDspBusSetting");
    expected.push_back("UnregisterAcf");
    expected.push_back("FinalizeLibrary");
    EXPECT_EQ(mwsound::CallLog(), expected);
    EXPECT_EQ(zokxGetSoundManager(), nullptr);
    EXPECT_FALSE(mwsound::IsInitialized());
    EXPECT_EQ(mwsound::CueSheetCount(), 0);
    zokxDelete(callerWork);  // a caller's work area stays the caller's
  }
  ShutdownSoundManager();  // nothing left: does nothing
  EXPECT_EQ(zokxGetSoundManager(), nullptr);
}

TEST_F(SoundManagerTest, DspBusSettingSwitchesByName) {
  InitializeSoundManager(0);
  zokxCriAdx2Manager* m = zokxGetSoundManager();
  ASSERT_NE(m, nullptr);
  mwsound::ClearCallLog();

  m->AttachDspBusSetting("NONE", nullptr, 0, 0);  // nothing attached: nothing to do
  EXPECT_TRUE(mwsound::CallLog().empty());
  m->AttachDspBusSetting("Hall", nullptr, 0, 0);
  m->AttachDspBusSetting("Hall", nullptr, 0, 0);  // the setting in use stays
  EXPECT_EQ(mwsound::CallLog(), Log{"AttachDspBusSetting(Hall)"});
  EXPECT_EQ(m->dspBusSettingKitWork, 1);
  EXPECT_STREQ(m->dspBusSettingName, "Hall");

  m->DetachDspBusSetting(nullptr);
  EXPECT_STREQ(m->dspBusSettingName, "NONE");
  m->DetachDspBusSetting(nullptr);  // already "NONE": no second detach
  m->AttachDspBusSetting("Hall", nullptr, 0, 0);
  EXPECT_EQ(mwsound::CallLog(), (Log{"AttachDspBusSetting(Hall)", "DetachDspBusSetting", "AttachDspBusSetting(Hall)"}));

  // A caller's work area is freed by the detach that names it.
  void* work = zokxMemAllocKind4(128, __FILE__, __LINE__);
  m->AttachDspBusSetting("Cave", work, 128, 0);
  EXPECT_STREQ(m->dspBusSettingName, "Cave");
  m->DetachDspBusSetting(work);

  const std::string longName(100, 'x');
  m->AttachDspBusSetting(longName.c_str(), nullptr, 0, 0);
  EXPECT_EQ(std::string(m->dspBusSettingName), longName.substr(0, 63));
  m->AttachDspBusSetting(longName.c_str(), nullptr, 0, 0);  // the same name, cut the same way
  const Log log = mwsound::CallLog();
  EXPECT_EQ(log.back(), "AttachDspBusSetting(" + longName.substr(0, 63) + ")");
  EXPECT_EQ(std::count(log.begin(), log.end(), log.back()), 1);
}

TEST_F(SoundManagerTest, BgmCueQueryComparesTheLastStartedCues) {
  InitializeSoundManager(0);
  zokxCriAdx2Manager* m = zokxGetSoundManager();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->IsBgmCuePlaying(-1));  // no player started yet
  m->bgmCueIds[0] = 3;
  m->bgmCueIds[1] = 5;
  m->bgmCueIds[2] = 7;
  const struct {
    int32_t cue;
    bool playing;
  } cases[] = {{3, true}, {5, true}, {7, true}, {4, false}, {-1, false}};
  for (const auto& c : cases) EXPECT_EQ(m->IsBgmCuePlaying(c.cue), c.playing) << c.cue;
}

}  // namespace
