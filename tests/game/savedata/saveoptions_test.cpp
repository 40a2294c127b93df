// The item state words (merge rule and tests), the options section's reset
// values and tables, the options applied to the sound system, and the key
// presets served to the pad input and the battle input after the start-up
// reset installed their lookups.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kxpadinput.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetmanager.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "savedata/kxsaveoptions.h"
#include "scriptedinputdevices.h"
#include "sound/kxsndsys.h"
#include "sys/kxgameservicehooks.h"
#include "app/kxsavedatahooks.h"
#include "zokxsystem.h"
#include "savedata/kxsaveachievement.h"

namespace {

TEST(SaveItemState, MergeFollowsTheUpdateRule) {
  struct Case {
    const char* name;
    uint32_t state, incoming, expected;
  } const cases[] = {
      {"0 returns to untouched", 0x20440, 0, 0x20000},
      {"0x20000 returns to untouched", 0x28440, 0x20000, 0x20000},
      {"source replaced, withheld cleared, obtained kept", 0x28440, 0x21000, 0x20040},
      {"obtained bits replaced as a group", 0x20040, 0x20, 0x20020},
      {"source group replaced", 0x20040, 0x8020, 0x8020},
      {"clear-withheld command not stored", 0x20440, 0x1020, 0x20020},
      {"clear-notice command not stored", 0x120040, 0x200020, 0x20020},
  };
  for (const Case& c : cases) EXPECT_EQ(MergeItemState(c.state, c.incoming), c.expected) << c.name;
}

TEST(SaveItemState, TestsAndMarkSeen) {
  struct Case {
    const char* name;
    uint32_t state;
    bool untouched, obtained, obtainedNew, listed, listedFirst;
  } const cases[] = {
      {"untouched", 0x20000, true, false, false, false, false},
      {"zero", 0, true, false, false, false, false},
      {"obtained and new", 0x20020, false, true, true, false, false},
      {"withheld", 0x20440, false, false, false, false, false},
      {"used up", 0x20801, false, false, false, false, false},
      {"no source group", 0x40, false, false, false, false, false},
      {"listed second kind", 0x20002, false, false, false, true, false},
      {"listed first kind", 0x20001, false, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsItemUntouched(c.state), c.untouched);
    EXPECT_EQ(IsItemObtained(c.state), c.obtained);
    EXPECT_EQ(IsItemObtainedAndNew(c.state), c.obtainedNew);
    EXPECT_EQ(IsItemListed(c.state), c.listed);
    EXPECT_EQ(IsItemListedFirstKind(c.state), c.listedFirst);
    EXPECT_EQ(IsItemObtainedOrListed(c.state), c.obtained || c.listed);
  }
  EXPECT_EQ(MarkItemSeen(0x20020), 0x20040u);
  EXPECT_EQ(MarkItemSeen(0x20040), 0x20040u);
  EXPECT_EQ(MarkItemSeen(0x20420), 0x20420u);
}

TEST(SaveOptions, PresetsAreIndexedByTheReset) {
  auto options = std::make_unique<kxSaveOptions>();
  options->Construct();
  for (const auto& set : options->keyPresets)
    for (const kxKeyConfigProfile& preset : set) {
      EXPECT_EQ(preset.player, -1);
      EXPECT_EQ(preset.profileIndex, -1);
    }
  options->Reset();
  const kxKeyConfigProfile& preset = options->keyPresets[1][5];
  EXPECT_EQ(preset.player, 1);
  EXPECT_EQ(preset.profileIndex, 5);
  EXPECT_EQ(preset.deviceName[0], '\0');
  const int32_t expected[12] = {-1, 0, 1, 2, 3, 4, -1, 6, 7, 8, 5, 9};
  for (int s = 0; s < 12; ++s) EXPECT_EQ(preset.assignment[s], expected[s]) << s;
  EXPECT_EQ(options->keyPresets[0][23].player, 0);
  EXPECT_EQ(options->keyPresets[0][23].profileIndex, 23);
  EXPECT_EQ(options->roundCountOption, 1u);
  EXPECT_EQ(options->roundTimeOption, 2u);
  EXPECT_EQ(options->brightness, 5u);
  EXPECT_EQ(options->practice.word32, 2u);
  EXPECT_EQ(options->practice.words100[3], 10u);
}

TEST(SaveOptions, RoundTables) {
  const int32_t counts[] = {1, 3, 5};
  const int32_t times[] = {30, 60, 99, -1};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetOptionRoundCount(i), counts[i]) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetOptionTimeLimit(i), times[i]) << i;
  // Indices outside the tables stay inside them.
  EXPECT_EQ(GetOptionRoundCount(7), 3);
  EXPECT_EQ(GetOptionTimeLimit(-1), 99);
}

// Records what the options hand the sound system.
class SaveOptionsSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  void SetBgmVolume(float v) override { bgm = v; }
  void SetSeVolume(float v) override { se = v; }
  void SetVoiceVolume(float v) override { voice = v; }
  void SetVoiceLanguage(int32_t v) override { language = v; }
  float bgm = -1, se = -1, voice = -1;
  int32_t language = -1;
};

TEST(SaveOptions, ApplyHandsTheVolumesToTheSoundSystem) {
  ScopedSaveRecord save;
  SaveOptionsSound sound;
  kxSndSys* const previous = kxSndSys::GetInstance();
  kxSndSys::SetInstance(&sound);
  save->options.bgmVolume = 10;
  save->options.seVolume = 0;
  save->options.voiceVolume = 5;
  save->options.voiceFlag = 1;
  ApplySaveOptions();
  kxSndSys::SetInstance(previous);
  EXPECT_FLOAT_EQ(sound.bgm, 1.0f);
  EXPECT_FLOAT_EQ(sound.se, 0.0f);
  EXPECT_FLOAT_EQ(sound.voice, 0.5f);
  EXPECT_EQ(sound.language, 1);
}

constexpr uint32_t kPresetA = 0x8000, kPresetB = 0x1000, kPresetC = 0x2000, kPresetD = 0x4000;

// The engine's system object with scripted pads named "PAD 0".."PAD 7" on
// players 0-7, the live record and the start-up's save hook.
class SaveKeyPresets : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetKeyConfigState();
    sys_ = zokxSystem::Create();
    sys_->SetupInput(8, 7);
    for (int p = 0; p < 8; ++p) {
      names_[p] = "PAD " + std::to_string(p);
      dev_.padNames[p] = names_[p].c_str();
      sys_->SetPlayerDevice(p, p);
    }
    sys_->SetInputOwner(kxPadInput::kInputOwner);
    saved_ = kxGetGameServiceHooks();
  }
  void TearDown() override {
    kxSetGameServiceHooks(&saved_);
    SetAchievementUnlockHook(nullptr);
    kxPadInput::SetMenuRemap(nullptr);
    kxPadInput::SetBattleRemap(nullptr);
    zokxSystem::Destroy();
    ResetKeyConfigState();
  }
  void Frame(kxPadInput& in) {
    sys_->MarkInputChanged();
    sys_->UpdateInput();
    in.Update();
  }
  testsupport::ScriptedInputDevices dev_;
  zokxSystem* sys_ = nullptr;
  std::string names_[8];
  kxGameServiceHooks saved_;
  ScopedSaveRecord save_;
};

TEST_F(SaveKeyPresets, MenuKeysMapThroughGroupOneAndBattleKeysThroughGroupZero) {
  // The start-up reset installs the lookups.
  kxInstallSaveDataHooks();
  ASSERT_NE(kxGetGameServiceHooks().resetSaveRecord, nullptr);
  save_->collection.gold = 7;
  kxGetGameServiceHooks().resetSaveRecord();
  EXPECT_EQ(save_->collection.gold, 0u) << "the record was reset";

  // A loaded record: pad 2's menu preset swaps A and B, its battle preset
  // swaps C and D.
  kxKeyConfigProfile* menu = FindKeyConfigProfile(&save_.Get(), 1, 2, nullptr);
  kxKeyConfigProfile* battle = FindKeyConfigProfile(&save_.Get(), 0, 2, nullptr);
  ASSERT_STREQ(menu->deviceName, "PAD 2");
  ASSERT_STREQ(battle->deviceName, "PAD 2");
  menu->assignment[1] = 1;
  menu->assignment[2] = 0;
  battle->assignment[3] = 3;
  battle->assignment[4] = 2;
  ApplySaveOptions();

  struct Case {
    const char* name;
    int32_t useBattle;
    uint32_t held, expected;
  } const cases[] = {
      {"menu A through group 1", 0, kPresetA, kPresetB},
      {"menu C unchanged", 0, kPresetC, kPresetC},
      {"battle A unchanged", 1, kPresetA, kPresetA},
      {"battle C through group 0", 1, kPresetC, kPresetD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dev_.Hold(2, c.held, c.held);
    kxPadInput in;
    in.ResetSlots();
    in.mergeDirections = 0;
    in.useBattleConfig = c.useBattle;
    Frame(in);
    EXPECT_EQ(in.GetSlotHeld(2), c.expected);
  }
  EXPECT_EQ(MapPadToLogicalPlayer0(2, kPresetC), kPresetD);
  EXPECT_EQ(MapPadToLogicalPlayer1(2, kPresetC), kPresetC);
}

TEST_F(SaveKeyPresets, TheBattleInputReadsSideOneThroughTheBattleKeys) {
  kxResetSaveRecordAtStartup();
  // A key bound to D on every keyboard record; side 1's battle preset swaps
  // C and D, its menu preset leaves them.
  constexpr uint16_t kKeyD = 50;
  uint16_t set[24] = {};
  set[7] = kKeyD;
  for (int record = 0; record < 4; ++record) sys_->InputConfig().SetKeyBindings(set, record, 0);
  kxKeyConfigProfile* battle = FindKeyConfigProfile(&save_.Get(), 0, 1, nullptr);
  ASSERT_STREQ(battle->deviceName, "PAD 1");
  battle->assignment[3] = 3;
  battle->assignment[4] = 2;
  ApplySaveOptions();
  dev_.keys[0] = kKeyD;
  sys_->MarkInputChanged();
  sys_->UpdateInput();
  const kxPadFrame* frame = kxNetManager::GetPadFrame(1);
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(sys_->GetKeyboardInput(1, 0), nullptr);
  ASSERT_EQ(sys_->GetKeyboardInput(1, 0)->held, kPresetD);
  EXPECT_EQ(frame->held & (kPresetC | kPresetD), kPresetC);
  // The online battle captures the keyboard through the same battle keys.
  ASSERT_EQ(kxNetFreeBattleSync::GetKeyMapper(), &KeyConfigMapKeyboard);
  EXPECT_EQ(KeyConfigMapKeyboard(1, kPresetD) & (kPresetC | kPresetD), kPresetC);
  EXPECT_EQ(KeyConfigMapKeyboard(1, kPresetC) & (kPresetC | kPresetD), kPresetD);
  kxNetFreeBattleSync::SetKeyMapper(nullptr);
}

}  // namespace
