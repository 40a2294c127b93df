// The character records with their unlock cascade, the sound-effect
// placements and the character steps of reset, upgrade and the content
// check; the custom card records with their cascade; the support items.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "savecontentbuilder.h"
#include "saverecord.h"
#include "savedata/kxsavechara.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"

namespace {

using testsupport::SaveContentBuilder;

// Character rows by id; a row's slot is its B-order key.
class CharaRecordTable : public kxPlayerParam {
 public:
  void Add(int32_t id, int32_t slot, int32_t releaseKind, int32_t version = 100) {
    kxPlayerParamRow row;
    kxPlayerParam::MakeDefaultRow(&row);
    row.availability = releaseKind;
    row.version = version;
    row.listIndexB = slot;
    rows[id] = row;
  }
  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
  }
  int32_t GetIdByListIndexB(int32_t slot) const override {
    for (const auto& [id, row] : rows)
      if (row.listIndexB == slot) return id;
    return -1;
  }
  std::map<int32_t, kxPlayerParamRow> rows;
};

// Character 5 in slot 3 (present from the start), 9 in slot 7 (release
// kind 0) and 12 in slot 8 (an arrival); the editor defaults of 9 are
// installed.
class CharaRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    table_.Add(5, 3, 1);
    table_.Add(9, 7, 0);
    table_.Add(12, 8, 10000);
    kxGame::Get().owned.playerParam = &table_;
    save_ = std::make_unique<ScopedSaveRecord>();
    InstallDefaults(9, 0.5f);
  }
  void TearDown() override {
    save_.reset();
    kxGame::Get().owned.playerParam = nullptr;
  }
  kxSaveData& Save() { return save_->Get(); }
  kxSaveCharaRecord& Chara(int32_t id) { return *Save().GetCharacterRecord(id); }
  static void InstallDefaults(int32_t charaId, float scale0) {
    // Default 1's byte value of 300 is clamped to 127.
    GetSaveContentTables().effectDefaults.push_back(
        SaveContentBuilder::EffectDefaults(charaId, {scale0, 2.5f, 3.5f}, {4, 300, 6}));
  }
  static kxSaveContentRow Row(const char* name, int32_t saveIndex, uint32_t initialState, int32_t charaId,
                              int32_t kind = 0, int32_t releaseKind = 0) {
    return SaveContentBuilder::Item(name, saveIndex, initialState, charaId, kind, releaseKind);
  }
  static kxSaveContentRow Card(const char* name, int32_t index, int32_t type, int32_t variant, int32_t charaId = 9) {
    return SaveContentBuilder::Card(name, index, type, variant, charaId);
  }
  CharaRecordTable table_;
  std::unique_ptr<ScopedSaveRecord> save_;
};

TEST_F(CharaRecords, UnlockSeedsOnceAndMarksTheOwnOutfitsByReleaseKind) {
  struct Case {
    int32_t releaseKind;
    uint32_t outfit;  // row 0, columns 0 and 1, after the unlock
  } const cases[] = {{0, 0x20040}, {1, 0x20040}, {10005, 0x20020}, {20010, 0x20020}, {3, kItemUntouched}};
  for (const Case& c : cases) {
    table_.rows[9].availability = c.releaseKind;
    kxSaveCharaRecord& r = Chara(9);
    r.Reset();
    kxSaveData::UnlockCharacter(&r.state, 9, kItemObtainedSeen, &Save());
    EXPECT_EQ(r.state, 0x20040u) << c.releaseKind;
    EXPECT_EQ(r.outfits[0][0], c.outfit) << c.releaseKind;
    EXPECT_EQ(r.outfits[0][1], c.outfit) << c.releaseKind;
    EXPECT_EQ(r.outfits[0][2], kItemUntouched) << c.releaseKind;
    EXPECT_EQ(r.outfits[1][0], kItemUntouched) << c.releaseKind;
  }
  // Seeded: the first group from defaults 0 and 1 by entry parity, the
  // second from default 2.
  const kxSaveCharaRecord& r = Chara(9);
  for (int32_t n = 0; n < 4; ++n) {
    const float k = static_cast<float>((n & 1) + 1);
    EXPECT_EQ(r.effects[n].effectId, 9) << n;
    EXPECT_EQ(r.effects[n].position[0], 10.0f * k) << n;
    EXPECT_EQ(r.effects[n].angle, 15.0f * k) << n;
    EXPECT_EQ(r.effects[n].byte0, (n & 1) != 0 ? 127 : 4) << n;
    EXPECT_EQ(r.effects[n].byte1, r.effects[n].byte0) << n;
    EXPECT_EQ(r.effects2[n].effectId, 59) << n;
    EXPECT_EQ(r.effects2[n].position[1], -15.0f) << n;
    EXPECT_EQ(r.effects2[n].scale, 3.5f) << n;
    EXPECT_EQ(r.effects2[n].byte0, 0) << n;
  }
  // Unlocking an obtained character again does not reseed.
  Chara(9).effects[1].scale = 7.0f;
  kxSaveData::UnlockCharacter(&Chara(9).state, 9, kItemObtainedNew, &Save());
  EXPECT_EQ(Chara(9).effects[1].scale, 7.0f);
}

TEST_F(CharaRecords, UnlockWithoutARecordChangesOnlyTheWord) {
  GetSaveContentTables().galleryArt.rows.push_back(Row("ART", 4, 0x20, 9));
  const auto before = std::make_unique<kxSaveData>(Save());
  kxSaveData::UnlockCharacter(&Chara(9).state, 9, kItemObtainedSeen, nullptr);
  EXPECT_EQ(Chara(9).state, 0x20040u);
  Chara(9).state = before->GetCharacterRecord(9)->state;
  EXPECT_EQ(std::memcmp(&Save(), before.get(), sizeof(kxSaveData)), 0);
}

TEST_F(CharaRecords, WithholdingAndRestoringCascadeIntoTheCharactersItems) {
  kxSaveContentTables& t = GetSaveContentTables();
  t.galleryArt.rows = {Row("ART", 4, 0x20, 9), Row("ART_OTHER", 5, 0x20, 9, 5)};
  t.costumes.rows = {Row("CV_A", 0, 0x20, 9), Row("CV_B", 1, 0x20, 9)};
  t.titles.rows = {Row("TITLE", 30, 0x20, 9)};
  t.music.rows = {Row("BGM", 6, 0x20, 9)};
  t.soundItems.rows = {Row("SE", 70, 0x20, 9)};
  t.cards.rows = {Row("CARD", 11, 0, 9, 5, 10001), Row("CARD_STD", 12, 0, 9, 5, 0)};
  kxSaveData& s = Save();
  s.cards.records[11] = {0x20040, 3, {}};
  s.cards.records[12] = {0x20040, 3, {}};
  kxSaveData::UnlockCharacter(&Chara(9).state, 9, kItemObtainedSeen, &s);
  struct Entry {
    const char* what;
    uint32_t* state;
  } const entries[] = {
      {"gallery art", &s.collection.galleryArt[4].state},
      {"costume", &s.collection.costumes[7][1].state},
      {"title", &s.profile.titles[30].state},
      {"music", &s.collection.music[6].state},
      {"sound item", &s.collection.soundItems[70].state},
      {"outfit", &Chara(9).outfits[0][1]},
  };
  for (const Entry& e : entries) EXPECT_TRUE(IsItemObtained(*e.state)) << e.what;
  EXPECT_EQ(s.collection.galleryArt[5].state, kItemUntouched);  // kind 5: not the character's own

  kxSaveData::UnlockCharacter(&Chara(9).state, 9, kItemWithheld, &s);
  for (const Entry& e : entries) EXPECT_NE(*e.state & kItemWithheld, 0u) << e.what;
  EXPECT_EQ(s.cards.records[11].value, 0u);  // 3 - 99, not below 0
  EXPECT_EQ(s.cards.records[12].value, 3u);  // not an arrival card

  kxSaveData::UnlockCharacter(&Chara(9).state, 9, kItemClearBlockedCommand, &s);
  EXPECT_TRUE(IsItemObtained(Chara(9).state));
  for (const Entry& e : entries) EXPECT_TRUE(IsItemObtained(*e.state)) << e.what;
  EXPECT_EQ(s.cards.records[11].value, 1u);
}

TEST_F(CharaRecords, CostumeRowsPastTheCharactersEntriesAreSkipped) {
  SaveContentBuilder().AddCostumes("CV_", 9, 40).AddEffectDefaults(GetSaveContentTables().effectDefaults[0]).Install();
  const auto before = std::make_unique<kxSaveData>(Save());
  kxSaveData::UnlockCharacter(&Chara(9).state, 9, kItemObtainedSeen, &Save());
  for (int32_t n = 0; n < 32; ++n) EXPECT_EQ(Save().collection.costumes[7][n].state, 0x20020u) << n;
  EXPECT_EQ(std::memcmp(&Save().collection.costumes[8], &before->collection.costumes[8],
                        sizeof Save().collection.costumes[8]),
            0);
}

TEST_F(CharaRecords, TheContentCheckGrantsArrivalCharacters) {
  struct Case {
    uint32_t before, after;
  } const cases[] = {
      {kItemUntouched, 0x120020},  // arrives with the notice
      {0x20441, 0x20020},          // withheld and listed: restored, then granted
      {0x20041, 0x20020},          // listed: granted
      {0x20040, 0x20040},          // already obtained
  };
  for (const Case& c : cases) {
    Chara(12).state = c.before;
    Save().CheckContent();
    EXPECT_EQ(Chara(12).state, c.after) << std::hex << c.before;
  }
  EXPECT_EQ(Chara(9).state, kItemUntouched);  // not an arrival
}

TEST_F(CharaRecords, ResetAndValidatorUnlockTheStartingCharacters) {
  InstallDefaults(5, 2.0f);
  Save().Reset();
  EXPECT_EQ(Chara(5).state, 0x20040u);
  EXPECT_EQ(Chara(5).outfits[0][0], 0x20040u);
  EXPECT_EQ(Chara(5).effects[0].scale, 2.0f);
  EXPECT_EQ(Chara(9).state, kItemUntouched);
  EXPECT_EQ(Chara(9).effects2[3].effectId, 59);  // seeded although locked
  EXPECT_FALSE(Save().Upgrade());
  Chara(5).Reset();
  EXPECT_TRUE(Save().Upgrade());
  EXPECT_EQ(Chara(5).state, 0x20020u);
  EXPECT_EQ(Chara(5).effects[0].effectId, 9);
}

TEST_F(CharaRecords, EffectRestoresTakeTheEditorDefaults) {
  kxSaveCharaRecord& r = Chara(9);
  struct Case {
    int32_t entry;
    int16_t effectId;
    float scale, angle;
  } const cases[] = {
      {1, 9, 0.5f, 15.0f},  // default 0
      {0, 9, 2.5f, 30.0f},  // default 1
      {3, 4, 1.0f, 0.0f},   // another effect
      {2, 12, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    r.effects[c.entry].effectId = c.effectId;
    ResetEffectScale(&r, 9, c.entry);
    ResetEffectAngle(&r, 9, c.entry);
    EXPECT_EQ(r.effects[c.entry].scale, c.scale) << c.entry;
    EXPECT_EQ(r.effects[c.entry].angle, c.angle) << c.entry;
  }
  r.effects2[2].effectId = 3;
  ResetEffectScale2(&r, 9, 2);
  EXPECT_EQ(r.effects2[2].scale, 1.0f);
  ResetEffectId2(&r, 2);
  ResetEffectScale2(&r, 9, 2);
  EXPECT_EQ(r.effects2[2].scale, 3.5f);
  ResetEffectByte0(&r, 3);
  ResetEffectByte1(&r, 2);
  EXPECT_EQ(r.effects[3].byte0, 1);
  EXPECT_EQ(r.effects[2].byte1, 0);
  ResetEffectScale(&r, 9, 4);   // past the entries: nothing
  ResetEffectScale(&r, 77, 0);  // no defaults: nothing
  // A default scale of 0 is stored as the smallest scale.
  GetSaveContentTables().effectDefaults.clear();
  InstallDefaults(9, 0.0f);
  kxSaveData::SeedCharaEffects(&r, 9, &Save());
  EXPECT_EQ(r.effects[0].scale, 0.000001f);
  EXPECT_EQ(r.effects[1].scale, 2.5f);
}

TEST_F(CharaRecords, ObtainedTestsMedalSetsAndPlayCounts) {
  Chara(12).state = 0x20020;
  Chara(9).state = 0x20040;
  EXPECT_TRUE(IsCharaRecordObtained(&Save(), 12));
  EXPECT_TRUE(IsCharaRecordObtainedAndNew(&Save(), 12));
  EXPECT_FALSE(IsCharaRecordObtainedAndNew(&Save(), 9));
  EXPECT_FALSE(IsCharaRecordObtained(&Save(), 6));  // no slot
  EXPECT_FALSE(IsCharaRecordObtained(nullptr, 9));
  table_.rows[12].version = 231;  // not released in this data version
  EXPECT_FALSE(IsCharaRecordObtained(&Save(), 12));

  kxSaveCharaRecord& r = Chara(9);
  r.effects[2] = {};
  r.effects[2].byte0 = 3;
  r.effects[2].byte1 = 1;
  r.effects[2].effectId = 9;
  r.effects2[1].byte0 = 2;
  r.effects2[1].effectId = 59;
  const kxSaveCharaRecord::MedalSets sets = r.GetMedalSets();
  EXPECT_EQ(sets.pose[2][0], 3);
  EXPECT_EQ(sets.pose[2][1], 1);
  EXPECT_EQ(sets.pose[2][2], 9);
  EXPECT_EQ(sets.win[1][0], 2);
  EXPECT_EQ(sets.win[1][2], 59);

  r.countersA[1] = 2147483646;
  Save().AddPlayCount(1, 9);
  Save().AddPlayCount(1, 9);
  EXPECT_EQ(r.countersA[1], 2147483647u);
  table_.Add(111, 9, 0);
  Save().AddPlayCount(0, 111);
  EXPECT_EQ(Save().GetCharacterRecord(111)->countersA[0], 0u);
}

TEST_F(CharaRecords, CardCountsFollowTheirSteps) {
  kxSaveItemEntry r;
  r.Reset();
  struct Step {
    int32_t delta;
    uint32_t state, count;
  } const steps[] = {
      {1, 0x20020, 1},    {-1, 0x20820, 0},  {1, 0x20040, 1},   {0, 0x20040, 1},
      {150, 0x20040, 99}, {-96, 0x20040, 3}, {-99, 0x20840, 0},
  };
  for (const Step& s : steps) {
    kxSaveData::AddCardCount(&r, s.delta);
    EXPECT_EQ(r.state, s.state) << s.delta;
    EXPECT_EQ(r.value, s.count) << s.delta;
  }
}

TEST_F(CharaRecords, TheCardCascadeReachesOutfitsTitlesAndCostumes) {
  struct Case {
    const char* what;
    kxSaveContentRow card;
    std::vector<std::pair<int32_t, int32_t>> outfits;  // changed (row, column)
    bool costume, title;
  } const cases[] = {
      {"colour variant 3", Card("ROBE", 100, 1, 3), {{0, 3}}, true, false},
      {"costume variant 0", Card("ROBE", 101, 2, 0), {{0, 0}}, true, false},
      {"costume variant 2", Card("ROBE", 102, 2, 2), {{2, 0}, {2, 1}}, true, false},
      {"title card", Card("ROBE", 103, 10, 0), {}, true, true},
      {"sound card", Card("ROBE", 104, 5, 0), {}, true, false},
      {"type 8", Card("ROBE", 105, 8, 0), {}, false, false},
      {"variant 40", Card("ROBE", 106, 1, 40), {}, true, false},
      {"costume variant 40", Card("ROBE", 107, 2, 40), {}, true, false},
  };
  for (const Case& c : cases) {
    save_->Reset();
    SaveContentBuilder()
        .AddCostume(Row("CV_ROBE", 0, 0x20, 9))
        .AddTitle(Row("T_A", 40, 0, 9))
        .AddTitle(Row("T_B", 41, 0, 9, 4))
        .AddCard(c.card)
        .Install();
    const auto before = std::make_unique<kxSaveData>(Save());
    Save().ChangeCardCount(c.card.saveIndex, 1);
    EXPECT_EQ(Save().GetCardCount(c.card.saveIndex), 1) << c.what;
    const kxSaveCharaRecord& now = Chara(9);
    int32_t changed = 0;
    for (int32_t row = 0; row < 32; ++row)
      for (int32_t col = 0; col < 32; ++col)
        if (now.outfits[row][col] != kItemUntouched) {
          ++changed;
          bool expected = false;
          for (auto [er, ec] : c.outfits) expected |= er == row && ec == col;
          EXPECT_TRUE(expected) << c.what << " " << row << "," << col;
          EXPECT_EQ(now.outfits[row][col], 0x20020u) << c.what;
        }
    EXPECT_EQ(changed, static_cast<int32_t>(c.outfits.size())) << c.what;
    // Nothing past the outfit matrix moves either.
    const size_t tail = offsetof(kxSaveCharaRecord, states4100);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&now) + tail,
                          reinterpret_cast<const uint8_t*>(before->GetCharacterRecord(9)) + tail,
                          sizeof(kxSaveCharaRecord) - tail),
              0)
        << c.what;
    EXPECT_EQ(Save().collection.costumes[7][0].state != kItemUntouched, c.costume) << c.what;
    EXPECT_EQ(Save().profile.titles[40].state, c.title ? 0x20020u : kItemUntouched) << c.what;
    EXPECT_EQ(Save().profile.titles[41].state, kItemUntouched) << c.what;
    EXPECT_EQ(std::memcmp(&Save().collection.charas[8], &before->collection.charas[8], sizeof(kxSaveCharaRecord)), 0)
        << c.what;
  }
  // Losing the last copy withholds what the card stands for.
  Save().ChangeCardCount(100, 0);
  GetSaveContentTables().cards.rows = {Card("ROBE", 100, 1, 3)};
  Save().ChangeCardCount(100, 1);
  Save().ChangeCardCount(100, -1);
  EXPECT_EQ(Chara(9).outfits[0][3], 0x20420u);
}

TEST_F(CharaRecords, CardIndicesPastTheRecordsReachNothing) {
  const auto before = std::make_unique<kxSaveData>(Save());
  for (int32_t i : {-1, 2048, 4096}) {
    EXPECT_EQ(Save().GetCardRecord(i), nullptr) << i;
    EXPECT_FALSE(Save().IsCardObtained(i)) << i;
    EXPECT_FALSE(Save().IsCardUntouched(i)) << i;
    EXPECT_EQ(Save().GetCardCount(i), 0) << i;
    Save().ChangeCardCount(i, 1);
  }
  for (int32_t i : {-1, 256, 1000}) {
    EXPECT_FALSE(Save().IsSupportItemNew(i)) << i;
    Save().MarkSupportItemSeen(i);
  }
  EXPECT_EQ(std::memcmp(&Save(), before.get(), sizeof(kxSaveData)), 0);
  EXPECT_NE(Save().GetCardRecord(2047), nullptr);
}

TEST_F(CharaRecords, SupportItemsAreNewUntilSeen) {
  Save().supportItems[7].state = 0x20020;
  EXPECT_TRUE(Save().IsSupportItemNew(7));
  Save().MarkSupportItemSeen(7);
  EXPECT_EQ(Save().supportItems[7].state, 0x20040u);
  EXPECT_FALSE(Save().IsSupportItemNew(7));
  Save().MarkSupportItemSeen(8);  // untouched stays untouched
  EXPECT_EQ(Save().supportItems[8].state, kItemUntouched);
}

TEST_F(CharaRecords, CardTotalsResetValidatorAndContentCheck) {
  kxSaveContentTables& t = GetSaveContentTables();
  kxSaveContentRow start = Card("START", 1, 3, 0);
  start.initialState = 0x40;
  start.givenAtStart = 1;
  kxSaveContentRow plain = Card("PLAIN", 2, 3, 0);
  kxSaveContentRow unreleased = Card("LATER", 3, 3, 0);
  unreleased.releaseKind = 2;
  unreleased.initialState = 0x20;
  kxSaveContentRow arrival = Card("ARRIVE", 4, 3, 0);
  arrival.releaseKind = 10003;
  arrival.givenAtStart = 1;
  kxSaveContentRow other = Card("OTHER", 5, 3, 0);
  other.kind = 2;
  t.cards.rows = {start, plain, unreleased, arrival, other};
  Save().Reset();
  EXPECT_EQ(Save().GetCardCount(1), 1);
  EXPECT_EQ(Save().GetCardCount(3), 0);
  EXPECT_TRUE(Save().IsCardUntouched(4));
  Save().ChangeCardCount(2, 4);
  Save().ChangeCardCount(5, 2);
  EXPECT_EQ(Save().CountOwnedCards(), 7);
  EXPECT_EQ(Save().CountCollectedCards(), 4);  // the first START left out, OTHER is kind 2
  Save().ChangeCardCount(1, 2);
  EXPECT_EQ(Save().CountCollectedCards(), 6);

  Save().CheckContent();
  EXPECT_EQ(Save().cards.records[4].state, 0x120020u);
  EXPECT_EQ(Save().cards.records[4].value, 1u);
  Save().cards.records[1].Reset();
  EXPECT_TRUE(Save().Upgrade());
  EXPECT_EQ(Save().GetCardCount(1), 1);
  EXPECT_FALSE(Save().Upgrade());
}

}  // namespace
