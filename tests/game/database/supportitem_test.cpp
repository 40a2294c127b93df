#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/kxhealthrequest.h"
#include "database/kxdatabasesupportitem.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "supportitemparambuilder.h"

namespace {

using testsupport::SupportItemParamBuilder;
using testsupport::SupportItemParamRow;

SupportItemParamRow Item(int32_t id, int32_t number, int32_t availability = 1) {
  SupportItemParamRow r;
  r.id = id;
  r.itemNumber = number;
  r.availability = availability;
  return r;
}

class DatabaseSupportItem : public ::testing::Test {
 protected:
  void TearDown() override {
    db.Clear();
    kxDatabaseSupportItem::SetPayloadSource(nullptr);
  }
  // A payload of three rows: a full one, one with availability 2, a plain one.
  static std::vector<uint8_t> Sample() {
    SupportItemParamRow full = Item(501, 7);
    full.values = {1, 2, 3, 4};
    full.texts = {"SI_NAME_501", "", "SI_DESC_501", std::string(80, 'x')};
    full.effects[0] = {12, {5, 6, 7, 8, 9}, 1};
    full.effects[1] = {13, {1, 1, 1, 1, 1}, 2};
    full.flagWords = {0x1, 0x10, 0x100};
    full.afterFlags = 44;
    full.last = 55;
    return SupportItemParamBuilder().Add(full).Add(Item(502, 8, 2)).Add(Item(503, 9)).Build();
  }
  kxDatabaseSupportItem& db = kxDatabaseSupportItem::GetInstance();
};

TEST_F(DatabaseSupportItem, NothingBeforeBuild) {
  EXPECT_EQ(db.GetItemNumber(501), -1);
  EXPECT_EQ(db.Find(501), nullptr);
  EXPECT_FALSE(db.Build());  // the file is not loaded: nothing is read
  EXPECT_EQ(db.GetRecordCount(), 0u);
}

TEST_F(DatabaseSupportItem, BuildsRecordsFromPayload) {
  const std::vector<uint8_t> payload = Sample();
  ASSERT_TRUE(db.BuildFromPayload(payload.data(), payload.size()));
  EXPECT_EQ(db.GetRecordCount(), 3u);
  EXPECT_EQ(db.GetSelectableCount(), 2);

  const kxDatabaseSupportItemRecord* r = db.Find(501);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->values[3], 4);
  EXPECT_EQ(r->itemNumber, 7);
  EXPECT_STREQ(r->texts[0], "SI_NAME_501");
  EXPECT_STREQ(r->texts[1], "");
  EXPECT_STREQ(r->texts[2], "SI_DESC_501");
  EXPECT_EQ(std::string(r->texts[3]), std::string(63, 'x'));
  EXPECT_EQ(r->effects[0].conditionId, 12);
  EXPECT_EQ(r->effects[0].arguments[4], 9);
  EXPECT_EQ(r->effects[1].target, 2);
  EXPECT_EQ(r->flags, 0x111);
  EXPECT_EQ(r->afterFlags, 44);
  EXPECT_EQ(r->version, 100);
  EXPECT_EQ(r->last, 55);
  EXPECT_EQ(db.FindByItemNumber(7), r);

  // Availability 2: built but left out.
  EXPECT_EQ(db.Find(502), nullptr);
  EXPECT_EQ(db.GetItemNumber(502), -1);
  const kxDatabaseSupportItemRecord* plain = db.Find(503);
  ASSERT_NE(plain, nullptr);
  for (const auto& text : plain->texts) EXPECT_STREQ(text, "");
  EXPECT_EQ(db.GetItemNumber(503), 9);

  db.Clear();
  EXPECT_EQ(db.Find(501), nullptr);
  EXPECT_EQ(db.GetSelectableCount(), 0);
}

TEST_F(DatabaseSupportItem, LaterDuplicateKeysDoNotReplaceEarlier) {
  SupportItemParamRow a = Item(1, 5), b = Item(1, 6), c = Item(2, 5);
  a.values[0] = 10;
  const std::vector<uint8_t> payload = SupportItemParamBuilder().Add(a).Add(b).Add(c).Build();
  ASSERT_TRUE(db.BuildFromPayload(payload.data(), payload.size()));
  EXPECT_EQ(db.Find(1)->values[0], 10);
  EXPECT_EQ(db.FindByItemNumber(5)->id, 1);
}

TEST_F(DatabaseSupportItem, BuildTakesPayloadFromItsSource) {
  static std::vector<uint8_t> payload;
  payload = Sample();
  kxDatabaseSupportItem::SetPayloadSource([](const char* path, const char* chunk, const void** data, size_t* size) {
    if (std::strcmp(path, "data/param/SupportItemParam.bin.tgbin") != 0 || std::strcmp(chunk, "SupportItemParam") != 0)
      return false;
    *data = payload.data();
    *size = payload.size();
    return true;
  });
  ASSERT_TRUE(db.Build());
  EXPECT_EQ(db.GetItemNumber(501), 7);
}

// Corruptions of a valid payload; each must be refused with nothing built.
struct Corruption {
  const char* label;
  void (*apply)(std::vector<uint8_t>&);
};

class DatabaseSupportItemCorrupt : public ::testing::TestWithParam<Corruption> {
 protected:
  void TearDown() override { kxDatabaseSupportItem::GetInstance().Clear(); }
};

TEST_P(DatabaseSupportItemCorrupt, IsRefused) {
  SupportItemParamRow row = Item(501, 7);
  row.texts = {"ONE", "TWO", "", ""};
  std::vector<uint8_t> payload = SupportItemParamBuilder().Add(row).Add(Item(502, 8)).Build();
  GetParam().apply(payload);
  kxDatabaseSupportItem& db = kxDatabaseSupportItem::GetInstance();
  EXPECT_FALSE(db.BuildFromPayload(payload.data(), payload.size()));
  EXPECT_EQ(db.GetRecordCount(), 0u);
  EXPECT_EQ(db.Find(501), nullptr);
}

using B = SupportItemParamBuilder;
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseSupportItemCorrupt,
    ::testing::Values(
        Corruption{"CountBeyondPayload", [](std::vector<uint8_t>& p) { B::PutI32(p, 4, 3); }},
        Corruption{"HugeCount", [](std::vector<uint8_t>& p) { B::PutI32(p, 4, -1); }},
        Corruption{"RowsOffsetPastEnd", [](std::vector<uint8_t>& p) { B::PutI64(p, 8, 1 << 20); }},
        Corruption{"RowsOffsetShiftedSoLastRowOverruns", [](std::vector<uint8_t>& p) { B::PutI64(p, 8, 8 + 152); }},
        Corruption{"RowsOffsetNegative", [](std::vector<uint8_t>& p) { B::PutI64(p, 8, -9); }},
        Corruption{"TextOffsetPastEnd",
                   [](std::vector<uint8_t>& p) { B::PutI64(p, B::RowField(0, 40), static_cast<int64_t>(p.size())); }},
        Corruption{"TextOffsetBeforeStart", [](std::vector<uint8_t>& p) { B::PutI64(p, B::RowField(0, 48), -1000); }},
        Corruption{"TextOffsetMinimum", [](std::vector<uint8_t>& p) { B::PutI64(p, B::RowField(0, 40), INT64_MIN); }},
        Corruption{"TextOffsetMaximum", [](std::vector<uint8_t>& p) { B::PutI64(p, B::RowField(0, 40), INT64_MAX); }},
        Corruption{"TextWithoutTerminator", [](std::vector<uint8_t>& p) { p.back() = 'X'; }},
        Corruption{"TruncatedHeader", [](std::vector<uint8_t>& p) { p.resize(12); }},
        Corruption{"TruncatedRow", [](std::vector<uint8_t>& p) { p.resize(16 + 152 + 100); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DatabaseSupportItem, SaveStateGoesThroughTheItemNumber) {
  const std::vector<uint8_t> payload = Sample();
  ASSERT_TRUE(db.BuildFromPayload(payload.data(), payload.size()));
  EXPECT_FALSE(db.TestSaveState(501));  // no save data
  db.UpdateSaveState(501);              // no effect, no crash
  ScopedSaveRecord save;
  // The test answers whether the item is new; the update marks it seen.
  save->supportItems[7].state = MergeItemState(kItemUntouched, kItemObtainedNew);
  EXPECT_TRUE(db.TestSaveState(501));
  EXPECT_FALSE(db.TestSaveState(503));
  db.UpdateSaveState(501);
  EXPECT_EQ(save->supportItems[7].state, 0x20040u);
  EXPECT_FALSE(db.TestSaveState(501));
  db.UpdateSaveState(502);  // not selectable: item number -1, nothing set
  for (int32_t i = 0; i < 256; ++i)
    if (i != 7) {
      EXPECT_EQ(save->supportItems[i].state, kItemUntouched) << i;
    }
}

TEST_F(DatabaseSupportItem, HealthRequestsOnlyForUsableRecords) {
  const std::vector<uint8_t> payload = Sample();
  ASSERT_TRUE(db.BuildFromPayload(payload.data(), payload.size()));
  kxHealthRequest first, second;
  kxDatabaseSupportItem::GetHealthRequests(*db.Find(501), &first, &second);
  EXPECT_EQ(first.conditionId, 12);
  EXPECT_EQ(std::bit_cast<int32_t>(first.args[0]), 5);  // the file's word, unchanged
  EXPECT_EQ(second.conditionId, 13);

  struct Case {
    int32_t availability, target, condition;
    bool usable;
  } cases[] = {{1, 1, 0, true}, {1, 0, 5, false}, {1, 1, -1, false}, {2, 1, 5, false}, {3, 1, 5, false}};
  for (const Case& c : cases) {
    kxDatabaseSupportItemRecord r = *db.Find(501);
    r.availability = c.availability;
    r.effects[0].target = c.target;
    r.effects[0].conditionId = c.condition;
    EXPECT_EQ(kxDatabaseSupportItem::IsUsable(r), c.usable) << c.availability << c.target << c.condition;
    kxHealthRequest untouched;
    kxDatabaseSupportItem::GetHealthRequests(r, &untouched, &untouched);
    EXPECT_EQ(untouched.conditionId, c.usable ? 13 : 0);
  }
}

}  // namespace
