#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "cmn/kxkeyconfig.h"
#include "cmn/kxgame.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"

namespace {

class KeyConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetKeyConfigState();
    RebuildAllRemapTables(save->options.keyPresets);
  }
  void TearDown() override { ResetKeyConfigState(); }
  ScopedSaveRecord save;
  kxSaveData* const none = nullptr;
};

TEST_F(KeyConfig, NewDevicesFillFreeProfilesAndTheTwentyFifthReusesTheLast) {
  kxKeyConfigProfile* first = FindKeyConfigProfile(&save.Get(), 1, 0, "PAD A");
  EXPECT_EQ(first, &save->options.keyPresets[1][0]);
  EXPECT_STREQ(first->deviceName, "PAD A");
  EXPECT_EQ(FindKeyConfigProfile(&save.Get(), 1, 0, "PAD A"), first);  // found again by name
  for (int i = 1; i < 24; ++i) {
    const std::string name = "PAD " + std::to_string(i);
    EXPECT_EQ(FindKeyConfigProfile(&save.Get(), 1, 0, name.c_str()), &save->options.keyPresets[1][i]) << name;
  }
  save->options.keyPresets[1][23].assignment[1] = 5;
  kxKeyConfigProfile* reused = FindKeyConfigProfile(&save.Get(), 1, 0, "PAD 25");
  EXPECT_EQ(reused, &save->options.keyPresets[1][23]);
  EXPECT_STREQ(reused->deviceName, "PAD 25");
  EXPECT_EQ(reused->assignment[1], 0);  // reset to the defaults
  // The reused profile keeps a real table index: rebuilding and mapping
  // through it stay inside the tables (a -1 index would reach outside).
  EXPECT_EQ(reused->player, 1);
  EXPECT_EQ(reused->profileIndex, 23);
  RebuildRemapTables(reused);
  EXPECT_EQ(MapToLogical(reused, 0x8000), 0x8000u);
  // Player 0's block was not touched.
  EXPECT_EQ(save->options.keyPresets[0][0].deviceName[0], '\0');
}

TEST_F(KeyConfig, SpareProfileWithoutNameOrSaveDataIsNeverAnIndex) {
  kxKeyConfigProfile* spare = FindKeyConfigProfile(none, 0, 0, "PAD A");
  EXPECT_EQ(spare->player, -1);
  EXPECT_EQ(spare->profileIndex, -1);
  RebuildRemapTables(spare);  // refused: no table for -1
  EXPECT_EQ(MapToLogical(spare, 0x1234), 0x1234u);
  EXPECT_EQ(MapToPhysical(spare, 0x1234), 0x1234u);
  EXPECT_EQ(FindKeyConfigProfile(&save.Get(), 1, 0, ""), FindKeyConfigProfile(none, 1, 0, nullptr));
  EXPECT_NE(FindKeyConfigProfile(none, 0, 0, nullptr), FindKeyConfigProfile(none, 1, 0, nullptr));
}

TEST_F(KeyConfig, ResetGivesTheDefaultAssignment) {
  kxKeyConfigProfile profile;
  std::memset(&profile, 0x5A, sizeof(profile));
  ResetKeyConfigProfile(&profile, 0, 7);
  const int32_t expected[12] = {-1, 0, 1, 2, 3, 4, -1, 6, 7, 8, 5, 9};
  for (int s = 0; s < 12; ++s) EXPECT_EQ(profile.assignment[s], expected[s]) << s;
  EXPECT_EQ(profile.deviceName[0], '\0');
  EXPECT_EQ(profile.values[0] | profile.values[1] | profile.values[2], 0);
  EXPECT_EQ(profile.mapping[0] | profile.mapping[1023], 0);
  EXPECT_EQ(profile.player, 0);
  EXPECT_EQ(profile.profileIndex, 7);
}

TEST_F(KeyConfig, RemapTablesMapButtons) {
  kxKeyConfigProfile* profile = &save->options.keyPresets[0][3];
  struct Case {
    const char* name;
    uint32_t in, logical, physical;
  };
  const Case defaults[] = {
      {"A", 0x8000, 0x8000, 0x8000},
      {"AllMappedButtons", 0x9F09, 0x9F09, 0x9F09},
      {"LowDirectionBitsKept", 0x00F0, 0x00F0, 0x00F0},
      {"HighBitsOnlyToLogical", 0x00F00000, 0x00F00000, 0},
  };
  for (const Case& c : defaults) {
    EXPECT_EQ(MapToLogical(profile, c.in), c.logical) << c.name;
    EXPECT_EQ(MapToPhysical(profile, c.in), c.physical) << c.name;
  }
  // Swap the first two buttons: slot 1 fires button 1, slot 2 button 0.
  profile->assignment[1] = 1;
  profile->assignment[2] = 0;
  RebuildRemapTables(profile);
  EXPECT_EQ(MapToLogical(profile, 0x8000), 0x1000u);
  EXPECT_EQ(MapToLogical(profile, 0x1000), 0x8000u);
  EXPECT_EQ(MapToPhysical(profile, 0x8000), 0x1000u);
  // A button no slot fires maps to nothing.
  profile->assignment[3] = -1;
  RebuildRemapTables(profile);
  EXPECT_EQ(MapToLogical(profile, 0x2000), 0u);
}

TEST_F(KeyConfig, PadShortcutsUseTheCurrentSaveData) {
  // Without a system object the pad has no device name: the spare profile,
  // which maps nothing.
  EXPECT_EQ(MapPadToLogicalPlayer1(0, 0x8001), 0x8001u);
  // Without character tables there is no record: unchanged.
  kxPlayerParam* table = kxGame::Get().owned.playerParam;
  kxGame::Get().owned.playerParam = nullptr;
  EXPECT_EQ(MapPadToLogicalPlayer0(0, 0x8000), 0x8000u);
  kxGame::Get().owned.playerParam = table;
}

TEST_F(KeyConfig, SmallLookups) {
  EXPECT_EQ(KeyConfigSlotOfButton(5), 10);
  EXPECT_EQ(KeyConfigSlotOfButton(0), 1);
  EXPECT_EQ(KeyConfigSlotOfButton(-1), 0);
  EXPECT_EQ(KeyConfigButtonMask(-1), 0u);
  EXPECT_EQ(KeyConfigButtonMask(9), 0x0008u);
  EXPECT_EQ(KeyConfigSlotMask(10), 0x0200u);
  EXPECT_EQ(KeyConfigButtonIndexOfMask(0x0200), 5);
  EXPECT_EQ(KeyConfigButtonIndexOfMask(0x0002), -1);
  EXPECT_EQ(KeyConfigDefaultButton(6), -1);
  EXPECT_EQ(KeyConfigAssignedButton(nullptr, 11), 9);
}

}  // namespace
