#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/kxplayerparam.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "fightertablebuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "supportcharaparambuilder.h"
#include "cmn/kxgame.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::SupportCharaParamBuilder;
using testsupport::SupportCharaParamRecord;

SupportCharaParamRecord Record(const std::string& name, int32_t attackKind = 3) {
  SupportCharaParamRecord r;
  r.name = name;
  r.attackKind = attackKind;
  return r;
}

void Parse(kxSupportCharaParam& table, const std::vector<uint8_t>& payload) {
  table.ParsePayload(payload.data(), payload.size());
}

TEST(SupportCharaParam, RowFieldsInBothLayouts) {
  for (uint32_t version : {1000u, 1001u, 1200u}) {
    SCOPED_TRACE(version);
    SupportCharaParamRecord r = Record("1jnt01", 5);
    r.bombStock = 3;
    r.reversalStock = 2;
    r.normalEntry = {-150, 20, 0};
    r.reversalEntry = {-90, 0, 35};
    r.companionKind = 2;
    r.actionA = 4, r.buttonA = 2, r.level = 6, r.actionB = 45, r.buttonB = 5, r.actionC = 0, r.buttonC = 4;
    r.cpuRange = 1;
    r.chances = {{{10, 20, 30}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {70, 80, 90}}};
    r.selectIconFrame = 42;
    kxSupportCharaParam table;
    Parse(table, SupportCharaParamBuilder(version).Add(r).Build());
    const kxSupportCharaParamRow* row = table.Find("1jnt01");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->bombStock, 3);
    EXPECT_EQ(row->reversalStock, version < 1001 ? -1 : 2);
    EXPECT_FLOAT_EQ(row->normalEntryOffset.x, -150.0f);
    EXPECT_FLOAT_EQ(row->normalEntryOffset.y, 20.0f);
    EXPECT_FLOAT_EQ(row->reversalEntryOffset.z, 35.0f);
    EXPECT_EQ(row->companionKind, 2);
    EXPECT_EQ(row->attackKind, 5);
    EXPECT_EQ(row->level, 6);
    EXPECT_EQ(row->buttonA, 6);
    EXPECT_EQ(row->actionA, 70);
    EXPECT_EQ(row->buttonB, 13);
    EXPECT_EQ(row->actionB, 111);
    EXPECT_EQ(row->buttonC, 9);
    EXPECT_EQ(row->actionC, 66);
    EXPECT_EQ(row->cpuRange, 1);
    EXPECT_EQ(row->selectIconFrame, 42);
    ASSERT_EQ(row->cpuChances.size(), 5u);
    EXPECT_FLOAT_EQ(row->cpuChances.at(zokxString("DEFAULT")).combo, 20.0f);
    EXPECT_FLOAT_EQ(row->cpuChances.at(zokxString("VERYHARD")).reversal, 90.0f);
    EXPECT_FLOAT_EQ(row->cpuChances.at(zokxString("EASY")).neutral, 4.0f);
  }
}

TEST(SupportCharaParam, ButtonAndActionConversion) {
  struct Case {
    const char* name;
    int32_t attackKind, rawAction, rawButton;
    int32_t button, action;
  } const cases[] = {
      {"kind 1: light attack of button 1", 1, 30, 1, 5, 49},
      {"kind 2: medium attack of button 2", 2, 0, 2, 6, 50},
      {"kind 1: heavy attack of button 3", 1, 7, 3, 7, 51},
      {"kind 2: button 4 has no basic attack", 2, 7, 4, 9, 0},
      {"raw button 6 is none, so kind 1 gives action 0", 1, 5, 6, 0, 0},
      {"raw button -1 is none", 3, 5, -1, 0, 71},
      {"kind 3: raw action 0 gives 66", 3, 0, 1, 5, 66},
      {"kind 8: special move 45", 8, 45, 5, 13, 111},
      {"kind 0 also adds 66", 0, -66, 0, 0, 0},
      {"the addition wraps", 4, 2147483647, 0, 0, -2147483583},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SupportCharaParamRecord r = Record("x", c.attackKind);
    r.actionA = c.rawAction;
    r.buttonA = c.rawButton;
    kxSupportCharaParam table;
    Parse(table, SupportCharaParamBuilder().Add(r).Build());
    const kxSupportCharaParamRow* row = table.Find("x");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->buttonA, c.button);
    EXPECT_EQ(row->actionA, c.action);
  }
}

TEST(SupportCharaParam, NamesKeysAndDamagedPayloads) {
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    std::vector<std::string> found;  // codes with a row ("" is the nameless row)
    std::vector<int32_t> bombs;      // their bomb stocks
    size_t rows;
  };
  auto rec = [](const std::string& name, int32_t bomb) {
    SupportCharaParamRecord r = Record(name);
    r.bombStock = bomb;
    return r;
  };
  const std::vector<uint8_t> three =
      SupportCharaParamBuilder().Add(rec("a", 1)).Add(rec("b", 2)).Add(rec("c", 3)).Build();
  std::vector<uint8_t> overCount = three;
  SupportCharaParamBuilder::PutU32(overCount, 4, 1000000);
  std::vector<uint8_t> truncated = SupportCharaParamBuilder().Add(rec("", 1)).Add(rec("", 2)).Build();
  truncated.resize(SupportCharaParamBuilder::RecordField(1, 100));
  std::vector<uint8_t> namesCut(three.begin(), three.begin() + SupportCharaParamBuilder::RecordField(3, 0) + 1);
  std::vector<uint8_t> badOffsets = three;
  SupportCharaParamBuilder::PutU64(badOffsets, SupportCharaParamBuilder::RecordField(0, 0), 1u << 20);
  SupportCharaParamBuilder::PutU64(badOffsets, SupportCharaParamBuilder::RecordField(1, 0), ~0ull);
  std::vector<uint8_t> zeroOffset = three;
  SupportCharaParamBuilder::PutU64(zeroOffset, 8, 0);
  std::vector<uint8_t> farOffset = three;
  SupportCharaParamBuilder::PutU64(farOffset, 8, ~0ull - 4);
  const Case cases[] = {
      {"the first record of a code wins",
       SupportCharaParamBuilder().Add(rec("dup", 1)).Add(rec("dup", 2)).Add(rec("", 3)).Add(rec("", 4)).Build(),
       {"dup", ""},
       {1, 3},
       2},
      {"a record count beyond the payload reads the whole records", overCount, {"a", "b", "c"}, {1, 2, 3}, 3},
      {"a truncated payload keeps its whole records", truncated, {""}, {1}, 1},
      {"names cut off count as no name", namesCut, {""}, {1}, 1},
      {"name offsets outside the payload are no name", badOffsets, {"", "c"}, {1, 3}, 2},
      {"record offset 0 is the empty table", zeroOffset, {}, {}, 0},
      {"a record offset past the payload is the empty table", farOffset, {}, {}, 0},
      {"a payload shorter than its header", std::vector<uint8_t>(three.begin(), three.begin() + 12), {}, {}, 0},
      {"a version-1000 table of no records", SupportCharaParamBuilder(1000).Build(), {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxSupportCharaParam table;
    Parse(table, c.payload);
    EXPECT_EQ(table.GetRowCount(), c.rows);
    for (size_t i = 0; i < c.found.size(); ++i) {
      const kxSupportCharaParamRow* row = table.Find(c.found[i].c_str());
      ASSERT_NE(row, nullptr) << c.found[i];
      EXPECT_EQ(row->bombStock, c.bombs[i]);
    }
    EXPECT_EQ(table.Find(nullptr), nullptr);
    EXPECT_EQ(table.Find("zz"), nullptr);
  }
}

TEST(SupportCharaParam, LookupByCharacterIdAndThroughTheGame) {
  testsupport::TgbinLoadSystem load;
  kxPlayerParam codes;
  // Character 9 has the empty code; 3 has none.
  ASSERT_TRUE(load.Write(kxPlayerParam::kCharaCodePath,
                         testsupport::TableContainer(
                             {{"characode", testsupport::CharaCodePayload({{0, "dummy"}, {7, "7yek01"}, {9, ""}})}})));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
  kxGame::Get().owned.playerParam = &codes;
  codes.LoadCharaCode();
  kxSupportCharaParam table;
  SupportCharaParamRecord nameless = Record("");
  nameless.bombStock = 9;
  Parse(table, SupportCharaParamBuilder().Add(Record("7yek01")).Add(nameless).Build());
  EXPECT_EQ(GetSupportCharaParamRow(7), nullptr);  // the game has no table
  kxGame::Get().owned.supportCharaParam = &table;
  struct Case {
    const char* name;
    int32_t id;
    const kxSupportCharaParamRow* row;
  } const cases[] = {
      {"a code with a row", 7, table.Find("7yek01")},
      {"an id without a code finds nothing, not the nameless row", 3, nullptr},
      {"the empty code finds the nameless row", 9, GetCharaCode(9) != nullptr ? table.Find("") : nullptr},
  };
  ASSERT_NE(cases[0].row, nullptr);
  EXPECT_EQ(table.Find("")->bombStock, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table.FindById(c.id), c.row);
    EXPECT_EQ(GetSupportCharaParamRow(c.id), c.row);
  }
  kxGame::Get().owned.supportCharaParam = nullptr;
  kxGame::Get().owned.playerParam = nullptr;
  zokxTgbinDocManager::Get().Release(kxPlayerParam::kCharaCodePath);
}

TEST(SupportCharaParam, LoadsTheFileThroughItsLoadList) {
  testsupport::TgbinLoadSystem load;
  kxSupportCharaParam table;
  EXPECT_FALSE(table.RequestLoad());  // no file
  table.Parse();
  EXPECT_EQ(table.GetRowCount(), 0u);
  const testsupport::GameDataFile file = testsupport::BuildSupportCharaParamFile({"1jnt01", "2dio01"});
  ASSERT_TRUE(load.Write(file.path, file.bytes));
  ASSERT_TRUE(table.RequestLoad());
  EXPECT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxSupportCharaParam::kPath), zokxTgbinLoadRecord::kLoaded);
  EXPECT_TRUE(table.IsLoaded());
  table.Parse();
  table.ReleaseFiles();
  EXPECT_EQ(zokxTgbinDocManager::Get().GetDocument(kxSupportCharaParam::kPath), nullptr);
  ASSERT_EQ(table.GetRowCount(), 2u);
  ASSERT_NE(table.Find("2dio01"), nullptr);  // the rows outlive the file
  EXPECT_EQ(table.Find("2dio01")->bombStock, 2);
  table.Clear();
  EXPECT_EQ(table.Find("2dio01"), nullptr);
}

}  // namespace
