#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "database/kxdatabasecommon.h"
#include "database/kxdatabasestage.h"
#include "mode/playertitle/kxunlockiteminfo.h"

namespace {

TEST(DatabaseStage, RowZeroIsNeverFound) {
  const kxDatabaseStage& db = kxDatabaseStage::GetInstance();
  EXPECT_EQ(db.FindById(0xdd361d8fu), nullptr);
  EXPECT_EQ(db.GetIndexById(0xdd361d8fu), -1);
  EXPECT_EQ(db.FindByIndex(0), nullptr);
  EXPECT_EQ(db.FindById(0x12345678u), nullptr);
  EXPECT_EQ(db.FindByIndex(18), nullptr);
  EXPECT_EQ(db.FindByIndex(-1), nullptr);
}

TEST(DatabaseStage, EveryOtherRowIsSelectableByIdAndIndex) {
  const kxDatabaseStage& db = kxDatabaseStage::GetInstance();
  EXPECT_EQ(db.GetSelectableCount(), 17);
  std::set<uint32_t> ids;
  for (int32_t i = 1; i < kxDatabaseStage::kRecordCount; ++i) {
    const kxDatabaseStageRecord* byIndex = db.FindByIndex(i);
    ASSERT_NE(byIndex, nullptr) << i;
    EXPECT_EQ(byIndex->index, i);
    EXPECT_EQ(db.FindById(byIndex->id), byIndex);
    EXPECT_EQ(db.GetIndexById(byIndex->id), i);
    EXPECT_FLOAT_EQ(byIndex->finishAngleLimit, 60.0f);
    EXPECT_EQ(byIndex->slots[3].number, -1);
    ids.insert(byIndex->id);
  }
  EXPECT_EQ(ids.size(), 17u);
}

TEST(DatabaseStage, RowsCarryTheirFinishData) {
  const kxDatabaseStage& db = kxDatabaseStage::GetInstance();
  const kxDatabaseStageRecord* sd01a = db.FindById(0x23ef2730u);
  ASSERT_NE(sd01a, nullptr);
  EXPECT_STREQ(sd01a->finishFile, "data/stage/sd01a_sf00.tgbin");
  EXPECT_STREQ(sd01a->finish[0].animation, "sd01a_sf00");
  EXPECT_STREQ(sd01a->finish[0].cameraAnimation, "sd01a_sf00_ca02");
  EXPECT_STREQ(sd01a->finish[1].animation, "");
  EXPECT_EQ(sd01a->lettering[0], 68);
  EXPECT_EQ(sd01a->letteringSecond[0], 69);

  const kxDatabaseStageRecord* sd03b = db.FindByIndex(3);
  ASSERT_NE(sd03b, nullptr);
  EXPECT_EQ(sd03b->id, 0xd477355bu);
  EXPECT_FLOAT_EQ(sd03b->value, 3.0f);
  EXPECT_STREQ(sd03b->finish[1].animation, "sd03b_sf01");
  EXPECT_STREQ(sd03b->finish[1].cameraAnimation, "sd03b_sf01_ca02");
  EXPECT_EQ(sd03b->lettering[1], 74);
  EXPECT_EQ(sd03b->letteringSecond[1], 75);

  const kxDatabaseStageRecord& row0 = kxDatabaseStage::GetRecords()[0];
  EXPECT_STREQ(row0.finishFile, "");
  EXPECT_EQ(row0.finishMusicId, -1);
  EXPECT_EQ(db.FindByIndex(10)->version, 140);
}

TEST(DatabaseStage, AvailabilityRule) {
  struct Case {
    int32_t code, version;
    bool available, selectable;
  } cases[] = {
      {1, 230, true, true},   {1, 231, false, false},  {2, 100, true, false},
      {3, 100, false, false}, {-1, 100, false, false}, {0, 100, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kxIsContentAvailable(c.code, c.version), c.available) << c.code << " " << c.version;
    EXPECT_EQ(kxIsContentSelectable(c.code, c.version), c.selectable) << c.code << " " << c.version;
  }
  kxDatabaseStageRecord record = kxDatabaseStage::GetRecords()[1];
  record.version = 231;
  EXPECT_FALSE(kxDatabaseStage::IsSelectable(record));
  record.version = 230;
  EXPECT_TRUE(kxDatabaseStage::IsSelectable(record));
}

TEST(DatabaseStage, ContentUnlockInfoRule) {
  struct Case {
    const char* name;
    int32_t contentCode, requiredVersion;
    bool available;
  } cases[] = {
      {"never", -1, 0, false},          {"hidden 2", 2, 100, false},       {"hidden 3", 3, 100, false},
      {"newer version", 0, 231, false}, {"current version", 0, 230, true}, {"kind 1", 1, 100, true},
      {"kind 20000", 20000, 100, true},
  };
  for (const Case& c : cases) {
    kxUnlockItemInfo info;
    info.contentCode = c.contentCode;
    info.requiredVersion = c.requiredVersion;
    EXPECT_EQ(IsContentAvailable(info), c.available) << c.name;
  }
  // The stage database applies the same rule: the record of kind 3 is not
  // found by its key, a record that passes is.
  const kxDatabaseStage& db = kxDatabaseStage::GetInstance();
  const kxDatabaseStageRecord& hidden = kxDatabaseStage::GetRecords()[0];
  ASSERT_FALSE(kxIsContentSelectable(hidden.availability, hidden.version));
  EXPECT_EQ(db.FindById(hidden.id), nullptr);
  EXPECT_NE(db.FindById(kxDatabaseStage::GetRecords()[1].id), nullptr);
}

}  // namespace
