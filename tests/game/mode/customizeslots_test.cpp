// The customisation screen's working copy: a new record's contents, the
// player's slot defaults and their placements, choosing a lettering with and
// without a placement from the preview, the clamps, and the copy back into
// the save record with its reports.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "customizeparambuilder.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customize/kxcustomizedefaultparam.h"
#include "mode/customize/kxcustomizelists.h"
#include "mode/customize/kxcustomizeslots.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "saverecord.h"
#include "app/kxcebankmanager.h"

namespace {

using testsupport::Bytes;

// Two characters (ids 3 and 4 at record indexes 5 and 6) and character 7
// without a record index; character 3 has all three default placements.
class CustomizeSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    previousTable_ = kxGame::Get().owned.playerParam;
    save_ = std::make_unique<ScopedSaveRecord>();
    kxGame::Get().owned.playerParam = &table_;
    const Bytes codes =
        testsupport::CharaCodePayload({{3, "3aaa"}, {4, "4bbb"}, {7, "7ccc"}, {109, "9pai"}, {110, "9paj"}});
    table_.LoadCharaCodePayload(codes.data(), codes.size());
    for (const auto& [code, slot] : std::vector<std::pair<std::string, int32_t>>{
             {"3aaa", 5}, {"4bbb", 6}, {"7ccc", -1}, {"9pai", 7}, {"9paj", 8}}) {
      testsupport::PlayerParamRowSpec spec;
      spec.listIndexB = slot;
      rows_[code + "prm_bas"] = testsupport::PlayerParamRow(spec);
    }
    table_.LoadDuelPlayerParamRows(
        [](const char* name, const void* context) {
          const auto* rows = static_cast<const std::map<std::string, Bytes>*>(context);
          auto it = rows->find(name);
          kxParamPayload p;
          if (it != rows->end()) {
            p.data = it->second.data();
            p.size = it->second.size();
          }
          return p;
        },
        &rows_);
    save_->Reset();
    created_ = kxCustomizeDefaultParam::Get() == nullptr;
    kxCustomizeDefaultParam* defaults = kxCustomizeDefaultParam::Create();
    testsupport::CustomizeDefaultParamBuilder b;
    b.Add({"3aaa", 0, 100.0f, 110.0f, FloatBits(10.0f), 0.5f})
        .Add({"3aaa", 1, 200.0f, 210.0f, FloatBits(20.0f), 0.0f})
        .Add({"3aaa", 2, 300.0f, 310.0f, FloatBits(30.0f), 2.0f});
    const Bytes payload = b.Build();
    defaults->LoadPayload(payload.data(), payload.size());
    kxGame::Get().owned.ceBank = &bank_;
  }
  void TearDown() override {
    kxGame::Get().owned.ceBank = nullptr;
    if (created_) kxCustomizeDefaultParam::Destroy();
    save_.reset();
    kxGame::Get().owned.playerParam = previousTable_;
  }
  static uint32_t FloatBits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
  }
  struct Placement {
    float x, y, angle, scale;
  };
  static void ExpectPlacement(const kxCustomizeSlot* s, const Placement& p, const std::string& what) {
    ASSERT_NE(s, nullptr) << what;
    EXPECT_FLOAT_EQ(s->position[0], p.x) << what;
    EXPECT_FLOAT_EQ(s->position[1], p.y) << what;
    EXPECT_FLOAT_EQ(s->angle, p.angle) << what;
    EXPECT_FLOAT_EQ(s->scale, p.scale) << what;
  }

  static constexpr Placement kVariant0{100.0f, 110.0f, 10.0f, 0.5f};
  static constexpr Placement kVariant1{200.0f, 210.0f, 20.0f, 0.000001f};  // scale 0 clamped
  static constexpr Placement kVariant2{300.0f, 310.0f, 30.0f, 2.0f};
  static constexpr Placement kFree{640.0f, 360.0f, 0.0f, 1.0f};

  kxPlayerParam table_;
  kxPlayerParam* previousTable_ = nullptr;
  std::map<std::string, Bytes> rows_;
  std::unique_ptr<ScopedSaveRecord> save_;
  kxCEBankManager bank_;
  bool created_ = false;
};

TEST_F(CustomizeSlots, ANewRecordHoldsItsDefaultsAndTheSaveRecordsAreCopiedByRecordIndex) {
  kxCustomizeWorkingCopy copy;
  const auto* words = reinterpret_cast<const uint32_t*>(copy.GetRecord(3));
  ASSERT_NE(words, nullptr);
  for (int32_t i = 0; i < 1249; ++i) ASSERT_EQ(words[i], kItemUntouched) << "word " << i;
  for (int32_t i = 1249; i < 1257; ++i) EXPECT_EQ(words[i], 0u) << "word " << i;
  for (int32_t n = 0; n < 4; ++n) {
    ExpectPlacement(copy.GetSlot(3, true, n), {0.0f, 0.0f, 0.0f, 1.0f}, "taunt " + std::to_string(n));
    ExpectPlacement(copy.GetSlot(3, false, n), {0.0f, 0.0f, 0.0f, 1.0f}, "victory " + std::to_string(n));
  }
  const auto* tail = reinterpret_cast<const uint8_t*>(copy.GetRecord(3)) + 5444;
  for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(tail[i], 0) << "tail byte " << i;

  save_->Get().collection.charas[6].effects[2].byte0 = 4;
  copy.Load(&save_->Get());
  EXPECT_EQ(copy.GetPose(4, true, 2), 4) << "character 4 lives at record index 6";
  EXPECT_EQ(copy.GetPose(3, true, 2), 0);
  EXPECT_FALSE(copy.IsModified(&save_->Get()));

  // A character without a record index reads 0 and takes no writes.
  EXPECT_EQ(copy.GetRecord(7), nullptr);
  copy.SetPose(7, true, 0, 3);
  copy.ResetSlot(7, true, 0);
  EXPECT_EQ(copy.GetPose(7, true, 0), 0);
  EXPECT_FALSE(copy.IsModified(&save_->Get()));
}

TEST_F(CustomizeSlots, SlotResetsGiveThePlayersDefaultsWithTheirVariantsPlacements) {
  struct Case {
    bool taunt;
    int32_t slot;
    int32_t value;  // pose and line
    int32_t effect;
    Placement placement;
  };
  const Case cases[] = {
      {true, 0, 0, 9, kVariant1}, {true, 1, 1, 9, kVariant0},   {true, 2, 0, 9, kVariant1},
      {true, 3, 1, 9, kVariant0}, {false, 0, 0, 59, kVariant2}, {false, 3, 0, 59, kVariant2},
  };
  kxCustomizeWorkingCopy copy;
  for (const Case& c : cases) {
    const std::string what = std::string(c.taunt ? "taunt " : "victory ") + std::to_string(c.slot);
    kxCustomizeSlot* s = copy.GetSlot(3, c.taunt, c.slot);
    s->byte0 = s->byte1 = 77;
    s->effectId = 123;
    copy.ResetSlot(3, c.taunt, c.slot);
    EXPECT_EQ(copy.GetPose(3, c.taunt, c.slot), c.value) << what;
    EXPECT_EQ(copy.GetLine(3, c.taunt, c.slot), c.value) << what;
    EXPECT_EQ(copy.GetSoundEffect(3, c.taunt, c.slot), c.effect) << what;
    ExpectPlacement(s, c.placement, what);
  }
  // The save's own seeding of a new character takes the variants the other
  // way round (0 for slots 0 and 2).
  kxCustomizeDefaultParam::InstallSaveSource();
  kxSaveCharaRecord seeded;
  seeded.Reset();
  kxSaveData::SeedCharaEffects(&seeded, 3, &save_->Get());
  kxCustomizeDefaultParam::UninstallSaveSource();
  ExpectPlacement(&seeded.effects[0], kVariant0, "seeded taunt 0");
  ExpectPlacement(&seeded.effects[1], kVariant1, "seeded taunt 1");

  // A single-field reset leaves the rest of the slot.
  kxCustomizeSlot* s = copy.GetSlot(3, true, 1);
  s->byte0 = 5;
  s->byte1 = 6;
  s->effectId = 40;
  s->position[0] = 1.0f;
  copy.ResetSoundEffect(3, true, 1);
  EXPECT_EQ(s->effectId, 9);
  EXPECT_EQ(s->byte0, 5);
  EXPECT_FLOAT_EQ(s->position[0], 1.0f) << "the placement stays";
  copy.ResetPose(3, true, 1);
  EXPECT_EQ(s->byte0, 1);
  EXPECT_EQ(s->byte1, 6);
  copy.ResetLine(3, true, 1);
  EXPECT_EQ(s->byte1, 1);

  // A character without a defaults row gets the free placement.
  copy.ResetSlot(4, true, 0);
  ExpectPlacement(copy.GetSlot(4, true, 0), kFree, "character 4");
}

TEST_F(CustomizeSlots, ChoosingALetteringTakesThePreviewsPlacementOnlyForTheSameSlotAndLettering) {
  kxCustomizeWorkingCopy copy;
  kxCustomizeSlot* s = copy.GetSlot(3, true, 0);
  copy.ResetSlot(3, true, 0);
  s->position[0] = 55.0f;  // moved by an earlier preview
  kxCustomizePreviewEdit preview;

  copy.ChooseSoundEffect(3, true, 0, 9, &preview);
  EXPECT_FLOAT_EQ(s->position[0], 55.0f) << "the slot's own lettering changes nothing";

  copy.ChooseSoundEffect(3, true, 0, 40, &preview);
  ExpectPlacement(s, kFree, "another lettering: its default placement");
  copy.ChooseSoundEffect(3, true, 0, 9, &preview);
  ExpectPlacement(s, kVariant1, "back to 9: the defaults' placement");

  struct Case {
    const char* name;
    int32_t chara, isTaunt, slot, effect;
    bool taken;
  };
  const Case cases[] = {
      {"the same slot and lettering", 3, 1, 0, 41, true},
      {"another lettering", 3, 1, 0, 42, false},
      {"another slot", 3, 1, 1, 41, false},
      {"the victory slot", 3, 0, 0, 41, false},
      {"another character", 4, 1, 0, 41, false},
  };
  for (const Case& c : cases) {
    copy.ChooseSoundEffect(3, true, 0, 9, &preview);
    preview.Clear();
    preview.chara = c.chara;
    preview.isTaunt = c.isTaunt;
    preview.slotIndex = c.slot;
    preview.slot.effectId = static_cast<int16_t>(c.effect);
    preview.slot.position[0] = 11.0f;
    preview.slot.position[1] = 12.0f;
    preview.slot.angle = 13.0f;
    preview.slot.scale = -1.0f;
    copy.ChooseSoundEffect(3, true, 0, 41, &preview);
    if (c.taken) {
      ExpectPlacement(s, {11.0f, 12.0f, 13.0f, 0.000001f}, c.name);
      EXPECT_EQ(preview.isTaunt, -1) << c.name << ": the preview is cleared";
      EXPECT_FLOAT_EQ(preview.slot.scale, 1.0f) << c.name;
    } else {
      ExpectPlacement(s, kFree, c.name);
      EXPECT_EQ(preview.isTaunt, c.isTaunt) << c.name << ": the preview stays";
    }
  }

  // Clamps of the writes.
  copy.ChooseSoundEffect(3, true, 0, 32768, &preview);
  EXPECT_EQ(copy.GetSoundEffect(3, true, 0), 32767);
  copy.ChoosePose(3, true, 0, 200);
  copy.ChooseLine(3, true, 0, -4);
  EXPECT_EQ(copy.GetPose(3, true, 0), 127);
  EXPECT_EQ(copy.GetLine(3, true, 0), 0);
}

TEST_F(CustomizeSlots, ThePreviewEditIsCommittedIntoItsSlotUnlessTheListWaitsForItsItem) {
  kxCustomizeWorkingCopy copy;
  for (bool waiting : {true, false}) {
    kxCustomizePreviewEdit preview;
    preview.chara = 3;
    preview.isTaunt = 0;
    preview.slotIndex = 2;
    preview.slot.effectId = 59;
    preview.slot.position[0] = 7.0f;
    preview.slot.scale = 3.0f;
    copy.CommitPreviewEdit(3, &preview, waiting);
    const kxCustomizeSlot* s = copy.GetSlot(3, false, 2);
    EXPECT_FLOAT_EQ(s->position[0], waiting ? 0.0f : 7.0f) << waiting;
    EXPECT_FLOAT_EQ(s->scale, waiting ? 1.0f : 3.0f) << waiting;
    EXPECT_EQ(preview.isTaunt, waiting ? 0 : -1) << waiting;
  }
}

TEST_F(CustomizeSlots, WriteBackCopiesAndReportsExactlyTheChangedCharacters) {
  kxCustomizeWorkingCopy copy;
  copy.Load(&save_->Get());
  std::vector<uint8_t> before(sizeof(kxSaveData));
  std::memcpy(before.data(), &save_->Get(), before.size());
  const auto* beforeRecords = reinterpret_cast<const uint8_t*>(&save_->Get().collection.charas[0]) -
                              reinterpret_cast<const uint8_t*>(&save_->Get()) + before.data();
  EXPECT_FALSE(copy.IsModified(&save_->Get()));
  EXPECT_FALSE(copy.IsModified(nullptr));
  copy.WriteBack(&save_->Get());
  EXPECT_EQ(bank_.GetMedalSettingCount(), 0u);
  EXPECT_EQ(std::memcmp(before.data(), &save_->Get(), before.size()), 0);

  copy.SetPose(4, true, 0, 2);
  EXPECT_TRUE(copy.IsModified(&save_->Get()));
  copy.WriteBack(&save_->Get());
  EXPECT_FALSE(copy.IsModified(&save_->Get()));
  EXPECT_EQ(save_->Get().collection.charas[6].effects[0].byte0, 2);
  EXPECT_EQ(std::memcmp(beforeRecords + 5 * sizeof(kxSaveCharaRecord), &save_->Get().collection.charas[5],
                        sizeof(kxSaveCharaRecord)),
            0)
      << "an unchanged character is left";
  EXPECT_EQ(bank_.GetMedalSettingCount(), 25u) << "one report: the order and 24 values";
}

// ---- the selection lists

class CustomizeListsTest : public CustomizeSlots {
 protected:
  CustomizeListsTest() { rows_.reserve(32); }
  void TearDown() override {
    if (kxCustomCardParam* table = kxCustomCardParam::Get()) {
      table->Clear();
      if (made_) kxCustomCardParam::Destroy();
    }
    CustomizeSlots::TearDown();
  }
  // A card of `code`; `owned` marks its save record obtained.
  testsupport::CustomCardRow& Card(const char* code, int32_t kind, const char* letter, bool owned = true) {
    testsupport::CustomCardRow row;
    row.name = "CARD_" + std::to_string(rows_.size());
    row.kind = kind;
    row.variation = letter;
    row.info.code = code;
    row.info.id = static_cast<int32_t>(rows_.size()) + 100;
    if (owned) owned_.push_back(row.info.id);
    rows_.push_back(row);
    return rows_.back();
  }
  void Install() {
    const bool created = kxCustomCardParam::Get() == nullptr;
    kxCustomCardParam* table = kxCustomCardParam::Create();
    testsupport::CustomCardParamBuilder b;
    for (const testsupport::CustomCardRow& row : rows_) b.Add(row);
    payload_ = b.Build();
    table->LoadPayload(payload_.data(), payload_.size());
    if (created) made_ = true;
    for (int32_t id : owned_) save_->Get().GetCardRecord(id)->state = kItemObtainedSeen | 0x8000u;
  }
  std::vector<testsupport::CustomCardRow> rows_;
  std::vector<int32_t> owned_;
  Bytes payload_;
  bool made_ = false;
};

TEST_F(CustomizeListsTest, PosesAreListedOncePerPoseAtMostFiveAndCardsNotOwnedAreMarked) {
  for (const char* letter : {"A", "B", "C", "D", "E", "F"}) Card("3aaa", kCustomCardTaunt, letter);
  Card("3aaa", kCustomCardWinPose, "A");
  Card("3aaa", kCustomCardWinPose, "A");  // the same pose again
  Card("3aaa", kCustomCardWinPose, "B", false);
  Card("4bbb", kCustomCardWinPose, "C");  // another character's
  Card("3aaa", kCustomCardColour, "A");   // not a customisation kind
  Install();
  kxCustomizeLists lists;
  lists.Rebuild(3);
  ASSERT_EQ(lists.tauntPoses.size(), 5u) << "six taunt cards, five places";
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(lists.tauntPoses[i].id, i);
  ASSERT_EQ(lists.victoryPoses.size(), 2u);
  EXPECT_EQ(lists.victoryPoses[0].id, 0);
  EXPECT_EQ(lists.victoryPoses[0].available, 1);
  EXPECT_EQ(lists.victoryPoses[1].id, 1);
  EXPECT_EQ(lists.victoryPoses[1].available, 0) << "not owned";
  EXPECT_TRUE(lists.soundEffects.empty());

  lists.Rebuild(7);
  EXPECT_TRUE(lists.tauntPoses.empty()) << "a character without cards";
  kxCustomCardParam::Get()->Clear();
  lists.Rebuild(3);
  EXPECT_TRUE(lists.tauntPoses.empty() && lists.victoryPoses.empty()) << "an empty card table";
}

TEST_F(CustomizeListsTest, LinesComeFromPoseWordAndSpecialCardsAndThePairsPartnerLinesFollowTheSplit) {
  testsupport::CustomCardRow& taunt = Card("3aaa", kCustomCardTaunt, "A");
  taunt.tauntLine0 = 3;
  taunt.tauntLine1 = -1;  // skipped
  testsupport::CustomCardRow& word = Card("3aaa", kCustomCardWord, "");
  word.tauntLine0 = 2;  // lines 10 and 11
  word.winLine0 = 1;    // line 10
  testsupport::CustomCardRow& win = Card("3aaa", kCustomCardWinPose, "A");
  win.winLine0 = 4;
  win.winLine1 = 5;
  // Character 109: its own word card of two victory lines (split 12), a
  // pose card of 110's code whose lines 0 and 1 become 12 and 13, sorted
  // by the cards' table value.
  testsupport::CustomCardRow& pairWord = Card("9pai", kCustomCardWord, "");
  pairWord.winLine0 = 2;
  pairWord.tableValue = 5;
  testsupport::CustomCardRow& partnerWin = Card("9paj", kCustomCardWinPose, "A");
  partnerWin.winLine0 = 0;
  partnerWin.winLine1 = 1;
  partnerWin.tableValue = 1;
  Install();

  kxCustomizeLists lists;
  lists.Rebuild(3);
  std::vector<int32_t> ids;
  for (const kxCustomizeListItem& i : lists.tauntLines) ids.push_back(i.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 10, 11}));
  ids.clear();
  for (const kxCustomizeListItem& i : lists.victoryLines) ids.push_back(i.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{10, 4, 5}));

  lists.Rebuild(109);
  EXPECT_EQ(lists.lineSplit, 12);
  ids.clear();
  for (const kxCustomizeListItem& i : lists.victoryLines) ids.push_back(i.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{12, 13, 10, 11})) << "110's lines first by table value, ids past the split";
  EXPECT_EQ(kxCustomizeVictoryLineId(109, 13, lists.lineSplit), "9paj_btlwin_01");
  EXPECT_EQ(kxCustomizeVictoryLineId(109, 11, lists.lineSplit), "9pai_btlwin_11");
  EXPECT_EQ(kxCustomizeVictoryLineId(3, 13, 12), "3aaa_btlwin_13") << "only character 109 splits";
  EXPECT_EQ(kxCustomizeTauntLineId(3, 4), "3aaa_provoke_04");
}

}  // namespace
