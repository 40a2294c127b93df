#include <gtest/gtest.h>

#include <map>
#include <string>

#include "database/kxplayerparam.h"
#include "database/kxdatabasechara.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "cmn/kxgame.h"

namespace {

// A row with the three fields the queries read.
kxPlayerParamRow Row(int32_t availability, int32_t version, int32_t collectionIndex) {
  kxPlayerParamRow row;
  kxPlayerParam::MakeDefaultRow(&row);
  row.availability = availability;
  row.version = version;
  row.listIndexB = collectionIndex;
  return row;
}

// Rows by id; order n holds id 100 + n for the ids present.
class FakeTable : public kxPlayerParam {
 public:
  struct Entry {
    kxPlayerParamRow row;
    std::string code;
  };
  std::map<int32_t, Entry> byId;
  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : &it->second.row;
  }
  const kxPlayerParamRow* GetRowByListIndexA(int32_t order) const override {
    return GetRowById(GetIdByListIndexA(order));
  }
  int32_t GetIdByListIndexA(int32_t order) const override { return byId.count(100 + order) ? 100 + order : -1; }
  int32_t GetIdByListIndexB(int32_t second) const override { return GetIdByListIndexA(second); }
  const char* GetCodeById(int32_t id) const override {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second.code.c_str();
  }
  int32_t GetAvailableCount() const override { return static_cast<int32_t>(byId.size()); }
};

class DatabaseChara : public ::testing::Test {
 protected:
  void SetUp() override {
    table.byId[100] = {Row(1, 100, 0), "c00"};  // normal
    table.byId[101] = {Row(2, 100, 1), "c01"};  // listed, not selectable
    table.byId[102] = {Row(3, 100, 2), "c02"};  // listed only
    table.byId[103] = {Row(1, 231, 3), "c03"};  // later version
    table.byId[104] = {Row(1, 230, 4), "c04"};  // normal
    table.byId[127 + 100] = {Row(1, 100, 9), "c127"};
    kxGame::Get().owned.playerParam = &table;
  }
  void TearDown() override { kxGame::Get().owned.playerParam = nullptr; }
  FakeTable table;
};

TEST(DatabaseCharaExcluded, OnlyModeZeroAndThreeCharacters) {
  EXPECT_TRUE(kxDatabaseChara::IsExcluded(0, 25));
  EXPECT_TRUE(kxDatabaseChara::IsExcluded(0, 18));
  EXPECT_TRUE(kxDatabaseChara::IsExcluded(0, 92));
  EXPECT_FALSE(kxDatabaseChara::IsExcluded(1, 25));
  EXPECT_FALSE(kxDatabaseChara::IsExcluded(0, 24));
}

TEST_F(DatabaseChara, QueriesSeeOnlySelectableRows) {
  EXPECT_EQ(kxDatabaseChara::GetCollectionIndex(100), 0);
  EXPECT_EQ(kxDatabaseChara::GetCollectionIndex(101), -1);
  EXPECT_EQ(kxDatabaseChara::GetCollectionIndex(103), -1);
  EXPECT_EQ(kxDatabaseChara::GetCollectionIndex(104), 4);
  EXPECT_EQ(kxDatabaseChara::GetIdByOrder(0), 100);
  EXPECT_EQ(kxDatabaseChara::GetIdByOrder(2), -1);
  EXPECT_EQ(kxDatabaseChara::GetIdBySecondOrder(4), 104);
  EXPECT_STREQ(kxDatabaseChara::GetCodeBySecondOrder(4), "c04");
  EXPECT_EQ(kxDatabaseChara::GetCodeBySecondOrder(1), nullptr);
  EXPECT_EQ(kxDatabaseChara::GetCodeBySecondOrder(50), nullptr);
  EXPECT_TRUE(kxDatabaseChara::IsSelectable(100));
  EXPECT_FALSE(kxDatabaseChara::IsSelectable(102));
  EXPECT_EQ(kxDatabaseChara::GetListedRowByOrder(2), &table.byId[102].row);  // code 3 is listed
  EXPECT_EQ(kxDatabaseChara::GetListedRowByOrder(1), nullptr);               // code 2 is not
  EXPECT_EQ(kxDatabaseChara::GetListedRowByOrder(3), nullptr);               // version 231
}

TEST_F(DatabaseChara, ListBuildersWalkOrdersInTurn) {
  kxDatabaseChara::RowList list;
  list.push_back(nullptr);  // cleared first
  kxDatabaseChara::ListSelectable(&list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->GetCollectionIndex(), 0);
  EXPECT_EQ(list[1]->GetCollectionIndex(), 4);
  EXPECT_EQ(list[2]->GetCollectionIndex(), 9);

  kxDatabaseChara::ListListed(&list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1]->GetCollectionIndex(), 2);

  // The reset unlocks the rows of release kind 1 (100 and 104); start from
  // none unlocked.
  ScopedSaveRecord save;
  for (int32_t id : {100, 102, 104}) save->GetCharacterRecord(id)->state = kItemUntouched;
  kxDatabaseChara::ListUnlocked(&list);
  EXPECT_TRUE(list.empty());
  save->GetCharacterRecord(104)->state = MergeItemState(kItemUntouched, kItemObtainedSeen);
  save->GetCharacterRecord(102)->state = MergeItemState(kItemUntouched, kItemObtainedSeen);  // not selectable
  kxDatabaseChara::ListUnlocked(&list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->GetCollectionIndex(), 4);
}

TEST(DatabaseCharaNoTable, EveryQueryFindsNothing) {
  kxDatabaseChara::RowList list;
  kxDatabaseChara::ListSelectable(&list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(kxDatabaseChara::GetRow(100), nullptr);
  EXPECT_EQ(kxDatabaseChara::GetIdByOrder(0), -1);
}

}  // namespace
