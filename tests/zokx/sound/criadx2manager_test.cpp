#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "kitsoundbuilder.h"
#include "memory/zokxmemory.h"
#include "middleware/sound.h"
#include "sound/zokxcriadx2manager.h"

namespace {

using Log = std::vector<std::string>;

class SoundManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    zokxCriAdx2Manager::Destroy();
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
    zokxCriAdx2Manager::Create(c.key);
    zokxCriAdx2Manager* m = zokxGetSoundManager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->decrypter != nullptr, c.key != 0);
    mwsound::LoadCueSheet("common");
    mwsound::LoadCueSheet("voice");
    mwsound::RegisterAcf("game.acf");
    m->acfRegistered = 1;
    m->SetVoiceSheetCount(4);
    void* callerWork = nullptr;
    if (c.kitWork) {
      m->AttachBusSetting("Hall", nullptr, 0, 0);
    } else {
      callerWork = zokxMemAllocKind4(256, __FILE__, __LINE__);
      m->AttachBusSetting("Hall", callerWork, 256, 0);
    }
    if (c.dropDbas) {
      mwsound::DestroyDbas(m->dbasId);
      m->dbasId = -1;
    }
    const int32_t dbas = m->dbasId;
    mwsound::ClearCallLog();

    zokxCriAdx2Manager::Destroy();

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
  zokxCriAdx2Manager::Destroy();  // nothing left: does nothing
  EXPECT_EQ(zokxGetSoundManager(), nullptr);
}

TEST_F(SoundManagerTest, DspBusSettingSwitchesByName) {
  zokxCriAdx2Manager::Create(0);
  zokxCriAdx2Manager* m = zokxGetSoundManager();
  ASSERT_NE(m, nullptr);
  mwsound::ClearCallLog();

  m->AttachBusSetting("NONE", nullptr, 0, 0);  // nothing attached: nothing to do
  EXPECT_TRUE(mwsound::CallLog().empty());
  m->AttachBusSetting("Hall", nullptr, 0, 0);
  m->AttachBusSetting("Hall", nullptr, 0, 0);  // the setting in use stays
  EXPECT_EQ(mwsound::CallLog(), Log{"AttachDspBusSetting(Hall)"});
  EXPECT_EQ(m->dspBusSettingKitWork, 1);
  EXPECT_STREQ(m->dspBusSettingName, "Hall");

  m->DetachBusSetting(nullptr);
  EXPECT_STREQ(m->dspBusSettingName, "NONE");
  m->DetachBusSetting(nullptr);  // already "NONE": no second detach
  m->AttachBusSetting("Hall", nullptr, 0, 0);
  EXPECT_EQ(mwsound::CallLog(), (Log{"AttachDspBusSetting(Hall)", "DetachDspBusSetting", "AttachDspBusSetting(Hall)"}));

  // A caller's work area is freed by the detach that names it.
  void* work = zokxMemAllocKind4(128, __FILE__, __LINE__);
  m->AttachBusSetting("Cave", work, 128, 0);
  EXPECT_STREQ(m->dspBusSettingName, "Cave");
  m->DetachBusSetting(work);

  const std::string longName(100, 'x');
  m->AttachBusSetting(longName.c_str(), nullptr, 0, 0);
  EXPECT_EQ(std::string(m->dspBusSettingName), longName.substr(0, 63));
  m->AttachBusSetting(longName.c_str(), nullptr, 0, 0);  // the same name, cut the same way
  const Log log = mwsound::CallLog();
  EXPECT_EQ(log.back(), "AttachDspBusSetting(" + longName.substr(0, 63) + ")");
  EXPECT_EQ(std::count(log.begin(), log.end(), log.back()), 1);
}

TEST_F(SoundManagerTest, BgmCueQueryComparesTheLastStartedCues) {
  zokxCriAdx2Manager::Create(0);
  zokxCriAdx2Manager* m = zokxGetSoundManager();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->IsCuePlaying(-1));  // no player started yet
  m->bgmCueIds[0] = 3;
  m->bgmCueIds[1] = 5;
  m->bgmCueIds[2] = 7;
  const struct {
    int32_t cue;
    bool playing;
  } cases[] = {{3, true}, {5, true}, {7, true}, {4, false}, {-1, false}};
  for (const auto& c : cases) EXPECT_EQ(m->IsCuePlaying(c.cue), c.playing) << c.cue;
}

// The kit's players with cue sheets and an ACF of the builder's.
class KitPlaybackTest : public SoundManagerTest {
 protected:
  void SetUp() override {
    zokxCriAdx2Manager::Create(0);
    m_ = zokxGetSoundManager();
    ASSERT_NE(m_, nullptr);
    common_ = testsupport::BuildKitCueSheet(
        {testsupport::KitToneCue("title", 1000.0, 500), testsupport::KitToneCue("battle", 500.0, 300)});
    voice_ = testsupport::BuildKitCueSheet({testsupport::KitToneCue("line0", 700.0, 250)});
    ASSERT_TRUE(m_->LoadCueSheetData(0, "common", common_.data(), static_cast<uint32_t>(common_.size()), 0));
    m_->SetVoiceSheetCount(2);
    ASSERT_TRUE(m_->LoadCueSheetData(1, "voice", voice_.data(), static_cast<uint32_t>(voice_.size()), 1));
  }
  void RegisterAcf() {
    const std::vector<uint8_t> acf = testsupport::BuildKitAcf({"Hall"}, {{"Music_Fade", 5, 1.0f, 0.0f}});
    ASSERT_TRUE(mwsound::RegisterAcfData(acf.data(), acf.size()));
  }
  zokxCriAdx2Manager* m_ = nullptr;
  std::vector<uint8_t> common_;
  std::vector<uint8_t> voice_;
};

TEST_F(KitPlaybackTest, CuesTakeTheDefaultFadesAndTheSheetsAnswerNamesAndLengths) {
  struct Play {
    const char* name;
    int32_t kind;
    int32_t player;
    int32_t slot;
    int32_t fade;
    bool plays;
    int32_t fadeSet;  // on the player that plays
  };
  const Play plays[] = {{"music, default", 0, 1, 0, -1, true, 1000},
                        {"music, given", 0, 2, 0, 200, true, 200},
                        {"voice, default", 1, 0, 1, -1, true, 500},
                        {"voice, unloaded slot", 1, 0, 0, -1, false, 0},
                        {"voice, slot past the records", 1, 0, 2, -1, false, 0},
                        {"no such kind", 3, 0, 0, -1, false, 0},
                        {"music player 3", 0, 3, 0, -1, false, 0}};
  for (const Play& p : plays) {
    const uint32_t id = m_->PlayCue(0, p.player, p.kind, p.slot, 1.0f, p.fade);
    EXPECT_EQ(id != 0, p.plays) << p.name;
    if (!p.plays) continue;
    const mwsound::Player* player = p.kind == 0 ? m_->MusicPlayer(p.player) : m_->voicePlayer;
    EXPECT_EQ(mwsound::PlayerFadeTime(player), p.fadeSet) << p.name;
    EXPECT_EQ(m_->GetPlaybackStatus(id), 2) << p.name;
  }
  EXPECT_EQ(m_->bgmCueIds[1], 0);
  EXPECT_TRUE(m_->IsCuePlaying(0));
  EXPECT_NE(m_->PlayCueByName("battle", 0, 0, 0, 1.0f, 0), 0u);
  EXPECT_EQ(m_->bgmCueIds[0], 1);
  EXPECT_EQ(m_->PlayCueByName("missing", 0, 0, 0, 1.0f, 0), 0u);
  EXPECT_STREQ(m_->GetCueName(0, 1, 0), "battle");
  EXPECT_EQ(m_->GetCueName(0, 2, 0), nullptr);
  EXPECT_EQ(m_->GetCueLength(0, 0, 0), 500);
  EXPECT_EQ(m_->GetCueLength(1, 0, 1), 250);
  EXPECT_EQ(m_->GetCueLength(1, 0, 5), -1);
  EXPECT_EQ(m_->GetCueLength(4, 0, 0), -1);
  EXPECT_EQ(m_->GetCueLength(2, 0, 0), 0) << "no system sheet";
  EXPECT_TRUE(m_->HasCue(1, "line0", 1));
  EXPECT_FALSE(m_->HasCue(1, "line0", 0));
  EXPECT_FALSE(m_->HasCue(0, nullptr, 0));
  m_->Stop(0, 1);
  EXPECT_EQ(m_->bgmCueIds[1], -1);
  EXPECT_EQ(m_->GetPlayerStatus(0, 5), -1);

  // Once the kit reports its fatal error no cue starts any more.
  mwsound::ReportError("E2012032199: the output is gone");
  EXPECT_EQ(m_->kitError, 1);
  EXPECT_EQ(m_->PlayCue(0, 0, 0, 0, 1.0f, 0), 0u);
  EXPECT_EQ(m_->PlayCueByName("line0", 0, 1, 1, 1.0f, 0), 0u);
}

TEST_F(KitPlaybackTest, MusicFadesAndAisacRampsRunFrameByFrame) {
  m_->masterFactor = 0.5f;
  m_->musicFactor = 0.8f;
  ASSERT_NE(m_->PlayCue(0, 0, 0, 0, 1.0f, 0), 0u);
  ASSERT_NE(m_->PlayCue(1, 1, 0, 0, 1.0f, 0), 0u);
  EXPECT_FLOAT_EQ(m_->musicVolumes[0], 0.4f);
  EXPECT_EQ(m_->FadeMusic(0.5f, 0, 0), -1);
  EXPECT_EQ(m_->FadeMusic(0.5f, 10, 3), -1);
  EXPECT_EQ(m_->musicFades[0].direction, -1) << "a refused fade changes nothing";
  EXPECT_EQ(m_->FadeMusic(0.0f, 10, 0), 1);
  EXPECT_EQ(m_->FadeMusic(0.001f, 10, 1), 1);
  for (int i = 0; i < 9; ++i) m_->Update();
  EXPECT_EQ(m_->bgmCueIds[0], 0) << "still fading";
  m_->Update();
  EXPECT_EQ(m_->bgmCueIds[0], -1) << "a fade down to 0 stops the player";
  EXPECT_EQ(m_->musicVolumes[0], 0.0f);
  EXPECT_EQ(m_->bgmCueIds[1], 1) << "a fade to 0.001 keeps it";
  EXPECT_NEAR(m_->musicVolumes[1], 0.0004f, 1e-6f);
  EXPECT_EQ(m_->FadeMusic(1.0f, 4, 1), 0) << "up";

  // AISAC: refused without a configuration, then a ramp runs past its target
  // to the bound.
  m_->StartAisacRamp(5, 0.5f, 0.8f, 10, 0, 0);
  EXPECT_EQ(m_->GetAisacValue(0), -1.0f);
  RegisterAcf();
  m_->SetMusicAisac(5, 0);
  EXPECT_EQ(mwsound::GetPlayerAisac(m_->MusicPlayer(0), 5), 0.0f);
  EXPECT_EQ(mwsound::GetPlayerAisac(m_->MusicPlayer(0), 6), -1.0f) << "a control the ACF lacks";
  m_->StartAisacRamp(5, 0.5f, 0.8f, 10, 0, 0);
  EXPECT_FLOAT_EQ(m_->GetAisacValue(0), 0.5f);
  for (int i = 0; i < 10; ++i) m_->Update();
  EXPECT_NEAR(m_->GetAisacValue(0), 0.8f, 1e-4f) << "at its target and still going";
  int steps = 10;
  while (m_->GetAisacValue(0) >= 0.0f && steps < 40) {
    m_->Update();
    ++steps;
  }
  EXPECT_EQ(steps, 17);
  EXPECT_EQ(mwsound::GetPlayerAisac(m_->MusicPlayer(0), 5), 1.0f);
  m_->StartAisacRamp(5, 0.5f, 0.8f, 10, 0, 3);
  m_->StartAisacRamp(5, 0.5f, 0.8f, -1, 0, 1);
  EXPECT_EQ(m_->GetAisacValue(1), -1.0f);
}

TEST_F(KitPlaybackTest, ACueReachesTheDeviceAtTheMusicAndMasterFactors) {
  platform::audio::FakeSink sink(platform::audio::Format{48000, 2, 480, platform::audio::SampleType::kFloat32});
  std::string error;
  platform::audio::Device* device = platform::audio::OpenDevice(nullptr, &error);
  ASSERT_NE(device, nullptr) << error;
  ASSERT_TRUE(device->Start());
  ASSERT_TRUE(mwsound::AttachOutput(device));
  sink.WaitIdle();
  m_->masterFactor = 0.6f * 0.3f;
  m_->musicFactor = 0.7f;
  const size_t before = sink.PlayedFloats().size() / 2;
  ASSERT_NE(m_->PlayCue(0, 0, 0, 0, 1.0f, 0), 0u);
  for (int i = 0; i < 20; ++i) {
    sink.Step(480);
    sink.WaitIdle();
  }
  const std::vector<float> played = sink.PlayedFloats();
  float peak = 0.0f;
  int crossings = 0;
  int previous = 0;
  for (size_t f = before; f < played.size() / 2; ++f) {
    const float v = played[f * 2];
    peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(v, played[f * 2 + 1]) << "a mono cue is centred";
    if (v != 0.0f) {
      const int sign = v > 0.0f ? 1 : -1;
      if (previous != 0 && sign != previous) ++crossings;
      previous = sign;
    }
  }
  EXPECT_NEAR(peak, 0.5f * 0.7f * 0.18f, 0.5f * 0.7f * 0.18f * 0.01f);
  EXPECT_GT(crossings, 200) << "the tone sounded for most of the 200 ms";
  zokxCriAdx2Manager::Destroy();  // detaches the kit from the device
  platform::audio::CloseDevice(device);
}
}  // namespace
