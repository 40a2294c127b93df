// The save record: its layout and reset values, the checksum and version
// tests over built images, the upgrade of older images, change detection
// against the snapshot, and the collection section's seeding, accessors and
// rewards.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "cmn/kxgame.h"
#include "database/kxdatabasestage.h"
#include "database/kxplayerparam.h"
#include "saveimagebuilder.h"
#include "saverecord.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"

namespace {

using testsupport::SaveImageBuilder;

// Character rows by id; a row's slot is its B-order key.
class SaveRecordCharaTable : public kxPlayerParam {
 public:
  void Add(int32_t id, int32_t slot, int32_t releaseKind) {
    kxPlayerParamRow row;
    kxPlayerParam::MakeDefaultRow(&row);
    row.availability = releaseKind;
    row.version = 100;
    row.listIndexB = slot;
    rows[id] = row;
  }
  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
  }
  int32_t GetIdByCode(const char* code) const override { return std::strcmp(code, "6yez01") == 0 ? 9 : 0; }
  int32_t GetIdByListIndexB(int32_t slot) const override {
    for (const auto& [id, row] : rows)
      if (row.listIndexB == slot) return id;
    return -1;
  }
  std::map<int32_t, kxPlayerParamRow> rows;
};

// The live record over a character table of two characters: id 5 in slot 3
// (a starting character) and id 9 in slot 7.
class SaveRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    table_.Add(5, 3, 1);
    table_.Add(9, 7, 0);
    kxGame::Get().owned.playerParam = &table_;
    save_ = std::make_unique<ScopedSaveRecord>();
  }
  void TearDown() override {
    save_.reset();
    kxGame::Get().owned.playerParam = nullptr;
  }
  kxSaveData& Save() { return save_->Get(); }
  static kxSaveContentRow Row(const char* name, int32_t saveIndex, uint32_t initialState, int32_t charaId = 0,
                              int32_t releaseKind = 0, int32_t requiredVersion = 100) {
    kxSaveContentRow row;
    row.name = name;
    row.saveIndex = saveIndex;
    row.initialState = initialState;
    row.charaId = charaId;
    row.releaseKind = releaseKind;
    row.requiredVersion = requiredVersion;
    return row;
  }
  SaveRecordCharaTable table_;
  std::unique_ptr<ScopedSaveRecord> save_;
};

TEST_F(SaveRecord, SectionsLieAtTheirImageOffsets) {
  EXPECT_EQ(sizeof(kxSaveData), 2313800u);
  struct Case {
    const char* section;
    size_t offset, expected;
  } const cases[] = {
      {"options", offsetof(kxSaveData, options), 4},
      {"collection", offsetof(kxSaveData, collection), 60692},
      {"play time", offsetof(kxSaveData, playTime), 1512752},
      {"missions", offsetof(kxSaveData, missions), 1520952},
      {"main-mode panels", offsetof(kxSaveData, mainMode), 1734080},
      {"profile", offsetof(kxSaveData, profile), 1787464},
      {"achievements", offsetof(kxSaveData, achievements), 1925808},
      {"card records", offsetof(kxSaveData, cards), 1934280},
      {"support items", offsetof(kxSaveData, supportItems), 2032584},
      {"ghost", offsetof(kxSaveData, ghost), 2042824},
      {"arcade", offsetof(kxSaveData, arcade), 2059244},
      {"battle modes", offsetof(kxSaveData, battleModes), 2179052},
      {"tutorial flags", offsetof(kxSaveData, tutorial), 2181628},
      {"licence marker", offsetof(kxSaveData, eulaMarker), 2182708},
      {"data version", offsetof(kxSaveData, dataVersion), 2182724},
      {"reserved tail", offsetof(kxSaveData, reservedTail), 2182728},
      {"checksum", offsetof(kxSaveData, checksum), 2313796},
      {"practice block", offsetof(kxSaveData, options.practice), 58604},
      {"subtitle switch", offsetof(kxSaveData, options.subtitleSwitch), 2084},
      {"first-battle byte", offsetof(kxSaveData, collection.firstBattleFlag), 1479985},
      {"mode entries", offsetof(kxSaveData, collection.modes), 60692 + 1086396},
  };
  for (const Case& c : cases) EXPECT_EQ(c.offset, c.expected) << c.section;
}

TEST_F(SaveRecord, AFreshRecordHoldsTheNewGameValues) {
  const auto fresh = std::make_unique<kxSaveData>();
  EXPECT_EQ(fresh->formatVersion, 3u);
  EXPECT_EQ(fresh->dataVersion, 230u);
  EXPECT_EQ(fresh->eulaMarker, 1000u);
  EXPECT_TRUE(fresh->IsEulaAgreed());
  EXPECT_EQ(fresh->privacyPolicyMarker, 0u);
  EXPECT_EQ(fresh->dataAnalysisAnswered, 0u);
  EXPECT_EQ(fresh->dataAnalysisConsent, 0u);
  EXPECT_EQ(fresh->checksum, 0u);
  const std::vector<uint8_t> zeros(sizeof fresh->reservedTail, 0);
  EXPECT_EQ(std::memcmp(fresh->reservedTail, zeros.data(), zeros.size()), 0);

  // The agreement answers and their tests.
  fresh->SetPrivacyPolicyAgreed();
  fresh->SetDataAnalysisAnswered();
  fresh->SetDataAnalysisConsent(1);
  EXPECT_TRUE(fresh->IsPrivacyPolicyAgreed() && fresh->IsDataAnalysisAnswered() && fresh->GetDataAnalysisConsent());
  EXPECT_EQ(fresh->privacyPolicyMarker, 1000u);
}

TEST_F(SaveRecord, ResetKeepsTheAchievementProgressOnly) {
  Save().achievements.counters[7] = 12;
  Save().achievements.stageFlagsW[2] = 1;
  Save().collection.gold = 500;
  Save().options.bgmVolume = 3;
  Save().tutorial.shown[4] = 1;
  Save().Reset();
  EXPECT_EQ(Save().achievements.counters[7], 12u);
  EXPECT_EQ(Save().achievements.stageFlagsW[2], 1);
  EXPECT_EQ(Save().collection.gold, 0u);
  EXPECT_EQ(Save().options.bgmVolume, 10u);
  EXPECT_EQ(Save().tutorial.shown[4], 0u);
  // The starting character is unlocked, the other is not.
  EXPECT_TRUE(Save().collection.IsCharaObtained(5));
  EXPECT_FALSE(Save().collection.IsCharaObtained(9));
}

TEST_F(SaveRecord, ChecksumAndVersionTestsOverBuiltImages) {
  struct Case {
    const char* name;
    SaveImageBuilder image;
    bool valid, newer;
  };
  std::vector<Case> cases;
  cases.push_back({"correct CRC", SaveImageBuilder(), true, false});
  cases.push_back(
      {"one flipped byte",
       SaveImageBuilder(SaveImageBuilder().Build()).Put8(1000, 0x5A).WithChecksum(SaveImageBuilder::Checksum::kKeep),
       false, false});
  cases.push_back(
      {"zeroed checksum", SaveImageBuilder().WithChecksum(SaveImageBuilder::Checksum::kZero), false, false});
  cases.push_back(
      {"broken checksum", SaveImageBuilder().WithChecksum(SaveImageBuilder::Checksum::kBroken), false, false});
  cases.push_back({"all-zero image",
                   SaveImageBuilder(std::vector<uint8_t>(SaveImageBuilder::kImageSize, 0))
                       .WithChecksum(SaveImageBuilder::Checksum::kZero),
                   false, false});
  cases.push_back({"truncated image", SaveImageBuilder().Truncate(4096), false, false});
  cases.push_back({"version 231", SaveImageBuilder().DataVersion(231), true, true});
  cases.push_back({"version 0xFFFFFFFF", SaveImageBuilder().DataVersion(0xFFFFFFFFu), true, true});
  cases.push_back({"version 229", SaveImageBuilder().DataVersion(229), true, false});
  cases.push_back({"version 139", SaveImageBuilder().DataVersion(139), true, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A read fills the record's bytes; a short one leaves the rest zero.
    const std::vector<uint8_t> bytes = c.image.Build();
    auto record = std::make_unique<kxSaveData>();
    std::memset(static_cast<void*>(record.get()), 0, sizeof(kxSaveData));
    std::memcpy(static_cast<void*>(record.get()), bytes.data(), bytes.size());
    EXPECT_EQ(record->IsChecksumValid(), c.valid);
    EXPECT_EQ(record->IsNewerVersion(), c.newer);
    if (c.valid && !c.newer) {
      record->Upgrade();
      EXPECT_EQ(record->dataVersion, 230u);
    }
  }
}

TEST_F(SaveRecord, ATrueChecksumOfZeroStaysValid) {
  // The stored checksum equals the CRC, whatever its value.
  auto record = std::make_unique<kxSaveData>();
  const uint32_t crc = record->UpdateChecksum();
  EXPECT_EQ(record->checksum, crc);
  EXPECT_TRUE(record->IsChecksumValid());
  record->checksum = crc + 1;
  EXPECT_FALSE(record->IsChecksumValid());
}

TEST_F(SaveRecord, UpgradeFrom139MovesTheObtainedCostume) {
  GetSaveContentTables().costumes.rows = {Row("CVID_3206", -1, 0x20000, 5), Row("CVID_3207", -1, 0x20000, 5)};
  Save().Reset();
  kxSaveItemEntry* first = Save().collection.FindCostumeEntry("CVID_3206");
  kxSaveItemEntry* second = Save().collection.FindCostumeEntry("CVID_3207");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first, Save().collection.GetCostumeEntry(5, 0));
  EXPECT_EQ(second, Save().collection.GetCostumeEntry(5, 1));
  first->state = 0x20040;
  Save().dataVersion = 139;
  Save().Upgrade();
  EXPECT_EQ(first->state, 0x20000u);
  EXPECT_EQ(second->state, 0x20040u);
  EXPECT_EQ(Save().dataVersion, 230u);
}

TEST_F(SaveRecord, UpgradeMirrorsTheCardIntoItsCostumes) {
  kxSaveContentTables& tables = GetSaveContentTables();
  tables.cards.rows = {Row("KXD_CUSTOM_CARD_ID_1453", 40, 0)};
  tables.costumes.rows = {Row("CVID_A_KXD_CUSTOM_CARD_ID_1453", -1, 0, 9), Row("CVID_B", -1, 0, 9),
                          Row("CVID_C_KXD_CUSTOM_CARD_ID_1453", -1, 0, 9)};
  tables.costumes.rows[2].givenAtStart = 1;
  struct Case {
    const char* name;
    uint32_t count;
    uint32_t a, b, c;  // costume states before
    uint32_t aAfter, bAfter, cAfter;
  } const cases[] = {
      {"card not owned: obtained costumes are withheld", 0, 0x20040, 0x20040, 0x20000, 0x20440, 0x20040, 0x20000},
      {"card owned: withheld cleared, untouched offered", 1, 0x20440, 0x20000, 0x20000, 0x20040, 0x20000, 0x20020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save().Reset();
    Save().cards.records[40].state = c.count > 0 ? 0x20040 : 0x20000;
    Save().cards.records[40].value = c.count;
    kxSaveItemEntry* costumes = Save().collection.GetCostumeEntry(9, 0);
    costumes[0].state = c.a;
    costumes[1].state = c.b;
    costumes[2].state = c.c;
    Save().dataVersion = 229;
    Save().Upgrade();
    EXPECT_EQ(costumes[0].state, c.aAfter);
    EXPECT_EQ(costumes[1].state, c.bAfter) << "a costume of another name stays";
    EXPECT_EQ(costumes[2].state, c.cAfter);
  }
}

TEST_F(SaveRecord, UpgradeBelow230RestoresThePracticeWords) {
  struct Case {
    uint32_t stored;
    uint32_t word100, word116;
  } const cases[] = {{229, 10, 0}, {139, 10, 0}, {230, 3, 7}};
  for (const Case& c : cases) {
    Save().Reset();
    for (uint32_t& word : Save().options.practice.words100) word = 3;
    Save().options.practice.word116 = 7;
    Save().options.roundCountOption = 2;
    Save().dataVersion = c.stored;
    Save().Upgrade();
    uint32_t at[5];
    std::memcpy(at, reinterpret_cast<const uint8_t*>(&Save()) + 58704, sizeof at);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at[i], c.word100) << c.stored << " word " << 58704 + 4 * i;
    EXPECT_EQ(at[4], c.word116) << c.stored;
    EXPECT_EQ(Save().options.roundCountOption, 2u) << "other options keep their values";
  }
}

TEST_F(SaveRecord, ChangesAreSeenAgainstTheSnapshot) {
  // Before any snapshot, even a fresh record counts as changed.
  EXPECT_TRUE(IsSaveDataChanged());
  CopySaveDataToSnapshot();
  EXPECT_FALSE(IsSaveDataChanged());
  ASSERT_NE(GetSaveSnapshot(), nullptr);
  EXPECT_EQ(std::memcmp(GetSaveSnapshot(), &Save(), sizeof(kxSaveData)), 0);
  Save().collection.modes[3].data[5] ^= 1;
  EXPECT_TRUE(IsSaveDataChanged());
  // Without character tables there is no record, and nothing to save.
  kxGame::Get().owned.playerParam = nullptr;
  EXPECT_EQ(GetSaveData(), nullptr);
  EXPECT_FALSE(IsSaveDataChanged());
  kxGame::Get().owned.playerParam = &table_;
}

TEST_F(SaveRecord, ValidatorsSeedOnlyUntouchedEntriesOfReleasedRows) {
  kxSaveContentTables& tables = GetSaveContentTables();
  tables.dictionary.rows = {Row("dic_a", 1, 0x20020), Row("dic_b", 2, 0x20020), Row("dic_late", 3, 0x20020, 0, 0, 231)};
  Save().collection.dictionary[1].state = 0;
  Save().collection.dictionary[2].state = 0x20040;
  EXPECT_TRUE(Save().Upgrade());
  EXPECT_EQ(Save().collection.dictionary[1].state, 0x20020u);
  EXPECT_EQ(Save().collection.dictionary[2].state, 0x20040u);
  EXPECT_EQ(Save().collection.dictionary[3].state, 0x20000u);
  EXPECT_FALSE(Save().Upgrade()) << "nothing left to grant";
  // The costume validator seeds but answers false.
  tables.costumes.rows = {Row("CVID_A", -1, 0x20020, 9)};
  EXPECT_FALSE(Save().Upgrade());
  EXPECT_EQ(Save().collection.GetCostumeEntry(9, 0)->state, 0x20020u);
}

TEST_F(SaveRecord, ResetSeedsTheStagesByKind) {
  const kxDatabaseStageRecord* rows = kxDatabaseStage::GetRecords();
  for (int32_t i = 0; i < kxSaveCollection::kStages; ++i) {
    const int32_t kind = i < kxDatabaseStage::kRecordCount ? rows[i].availability : -1;
    const uint32_t expected = kind == 1 || kind == 3 ? 0x20040u : 0x20000u;
    EXPECT_EQ(Save().collection.stages[i].state, expected) << "stage " << i << " kind " << kind;
  }
}

TEST_F(SaveRecord, AccessorsAnswerNullPastTheirTables) {
  kxSaveCollection& c = Save().collection;
  struct Case {
    const char* name;
    const void* got;
    const void* expected;
  } const cases[] = {
      {"music 127", c.GetMusicEntry(127), &c.music[127]},
      {"music 128", c.GetMusicEntry(128), nullptr},
      {"music -1", c.GetMusicEntry(-1), nullptr},
      {"dictionary 4095", c.GetDictionaryEntry(4095), &c.dictionary[4095]},
      {"dictionary 4096", c.GetDictionaryEntry(4096), nullptr},
      {"gallery art 256", c.GetGalleryArtEntry(256), nullptr},
      {"sound item 8191", c.GetSoundItemEntry(8191), &c.soundItems[8191]},
      {"sound item 8192", c.GetSoundItemEntry(8192), nullptr},
      {"mode 128", c.GetModeEntry(128), nullptr},
      {"battle preset 2", c.GetBattlePreset(2), &c.battlePresets[2]},
      {"battle preset 3", c.GetBattlePreset(3), nullptr},
      {"prologue 0", c.GetPrologueEntry(0), &c.prologue},
      {"prologue 1 is mode 0", c.GetPrologueEntry(1), &c.modes[0]},
      {"prologue 128 is the last mode", c.GetPrologueEntry(128), &c.modes[127]},
      {"prologue 129", c.GetPrologueEntry(129), nullptr},
      {"costume 31", c.GetCostumeEntry(5, 31), &c.costumes[3][31]},
      {"costume 32", c.GetCostumeEntry(5, 32), nullptr},
      {"costume of no slot", c.GetCostumeEntry(6, 0), nullptr},
      {"character record", Save().GetCharacterRecord(9), &c.charas[7]},
      {"character of no slot", Save().GetCharacterRecord(6), nullptr},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.expected) << k.name;
}

TEST_F(SaveRecord, TheContentCheckSkipsRowsWithoutAnEntry) {
  kxSaveContentTables& tables = GetSaveContentTables();
  tables.dictionary.rows = {Row("dic_far", 5000, 0x20020, 0, 10000), Row("dic_new", 8, 0x20020, 0, 10000),
                            Row("dic_later", 9, 0x20020, 0, 20000, 231)};
  Save().collection.dictionary[8].state = 0x20400;
  Save().collection.dictionary[9].state = 0x20040;
  Save().CheckContent();
  EXPECT_EQ(Save().collection.dictionary[8].state, 0x20020u) << "withheld cleared, then seeded";
  EXPECT_EQ(Save().collection.dictionary[9].state, 0x20440u) << "not released yet: withheld";
  // Nothing past the table was written: the section's next field is intact.
  EXPECT_EQ(Save().collection.galleryArt[0].state, 0x20000u);
  EXPECT_TRUE(Save().collection.IsAnyDictionaryEntryNew());
}

TEST_F(SaveRecord, RewardsGoThroughTheirKinds) {
  kxSaveContentTables& tables = GetSaveContentTables();
  tables.music.rows = {Row("bgm_a", 4, 0)};
  tables.cards.rows = {Row("card_a", 12, 0)};
  tables.titles.rows = {Row("title_a", 30, 0)};
  tables.galleryArt.rows = {Row("art_a", 2, 0)};
  struct Case {
    const char* name;
    uint32_t gold, state;
    int32_t kind;
    const char* reward;
    int32_t amount;
    bool applied;
    uint32_t goldAfter;
  } const cases[] = {
      {"gold taken, not below 0", 300, 0x20, 0, "", -500, true, 0},
      {"gold added, not above the cap", 300, 0x20, 0, "", 200000000, true, 99999999},
      {"gold without an obtained bit", 300, 0, 0, "", 100, false, 300},
      {"unknown kind", 300, 0x20, 9, "bgm_a", 100, false, 300},
      {"unknown name", 300, 0x20, 5, "bgm_x", 0, false, 300},
      {"music", 300, 0x20, 5, "bgm_a", 0, true, 300},
      {"title", 300, 0x20, 4, "title_a", 0, true, 300},
      {"gallery art", 300, 0x40, 7, "art_a", 0, true, 300},
      {"card", 300, 0x20, 3, "card_a", 0, true, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save().Reset();
    const auto before = std::make_unique<kxSaveData>(Save());
    Save().collection.gold = c.gold;
    before->collection.gold = c.gold;
    EXPECT_EQ(Save().GrantReward(c.state, c.kind, c.reward, c.amount), c.applied);
    EXPECT_EQ(Save().collection.gold, c.goldAfter);
    if (!c.applied) {
      EXPECT_EQ(std::memcmp(before.get(), &Save(), sizeof(kxSaveData)), 0) << "nothing changed";
    }
  }
  Save().Reset();
  EXPECT_TRUE(Save().GrantReward(0x20, 5, "bgm_a", 0));
  EXPECT_EQ(Save().collection.music[4].state, 0x20020u);
  EXPECT_TRUE(Save().GrantReward(0x20, 4, "title_a", 0));
  EXPECT_EQ(Save().profile.titles[30].state, 0x20020u);
  EXPECT_TRUE(Save().GrantReward(0x20, 6, "card_a", 0));
  EXPECT_EQ(Save().cards.records[12].state, 0x20020u);
  EXPECT_EQ(Save().cards.records[12].value, 1u);
}

TEST_F(SaveRecord, TheBootBonusFlagAnswersOnlyIndexZero) {
  kxSaveCollection& c = Save().collection;
  c.SetBonusReceived(1);
  EXPECT_EQ(c.bootBonusFlag, 0);
  c.SetBonusReceived(0);
  EXPECT_TRUE(c.IsBonusReceived(0));
  EXPECT_FALSE(c.IsBonusReceived(1));
}

}  // namespace
