#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player/param/kxplayerloadparam.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "stringtablebuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "cmn/kxgame.h"
#include "tgbinloadsystem.h"

namespace {

using namespace testsupport;

// The character tables on files of the load system; the tables are
// kxGame's while a test runs.
class PlayerTables : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGame::Get().owned.playerParam = &table;
    kxGame::Get().owned.playerLoadParam = &lists;
  }
  void TearDown() override {
    kxGame::Get().owned.playerParam = nullptr;
    kxGame::Get().owned.playerLoadParam = nullptr;
  }
  void Put(const std::string& path, const Bytes& file) { ASSERT_TRUE(sys.Write(path, file)); }
  // The code table as the start-up has it: loaded before it is read.
  void LoadCodes(const Bytes& file) {
    Put(kxPlayerParam::kCharaCodePath, file);
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    table.LoadCharaCode();
  }
  void LoadRows(const std::vector<std::pair<std::string, Bytes>>& chunks) {
    Put(kxPlayerParam::kDuelPlayerParamPath, TableContainer(chunks));
    ASSERT_TRUE(table.RequestDuelPlayerParam());
    ASSERT_EQ(TgbinLoadSystem::WaitDone(kxPlayerParam::kDuelPlayerParamPath), 2u);
    EXPECT_TRUE(table.IsDuelPlayerParamLoaded());
    table.LoadDuelPlayerParam();
    table.ReleaseDuelPlayerParamDocument();
  }

  TgbinLoadSystem sys;
  kxPlayerParam table;
  kxPlayerLoadParam lists;
};

PlayerParamRowSpec Listed(int32_t listA, int32_t availability = 1, int32_t version = 100) {
  PlayerParamRowSpec row;
  row.listIndexA = listA;
  row.listIndexB = 10 + listA;
  row.availability = availability;
  row.version = version;
  return row;
}

TEST_F(PlayerTables, CodesRowsAndOrders) {
  LoadCodes(TableContainer(
      {{"characode_old", CharaCodePayload({{9, "gone"}})},
       {"characode",
        CharaCodePayload(
            {{1, "1aaa"}, {2, "2bbb"}, {3, "3ccc"}, {4, "4ddd"}, {5, "5eee"}, {6, "6fff"}, {7, "8charsXY"}})}}));
  // The last "characode" chunk is the table.
  EXPECT_EQ(GetCharaIdByCode("gone"), 0);
  struct CodeCase {
    const char* code;
    int32_t id;
  };
  const CodeCase codes[] = {{"dummy", 0}, {"unknown", 0}, {"1aaa", 1}, {"8charsXY", 7}, {"8chars", 0}};
  for (const CodeCase& c : codes) EXPECT_EQ(GetCharaIdByCode(c.code), c.id) << c.code;
  EXPECT_STREQ(GetCharaCode(0), "dummy");
  EXPECT_STREQ(GetCharaCode(7), "8charsXY");  // eight characters, no terminator in the file
  EXPECT_EQ(GetCharaCode(99), nullptr);

  PlayerParamRowSpec first = Listed(0);
  first.motionCode = "1aaa01";
  first.modelCodes = {"1aaa01", "", "1aaa03"};
  first.linkedCode = "2bbb";
  first.damageBoxNames[0] = std::string(32, 'B');  // fills the field
  LoadRows({{"1aaaprm_bas", PlayerParamRow(first)},
            {"2bbbprm_bas", PlayerParamRow(Listed(1, 1, 231))},
            {"3cccprm_bas", PlayerParamRow(Listed(2, 1, 230))},
            {"4dddprm_bas", PlayerParamRow(Listed(3, 2))},
            {"5eeeprm_bas", PlayerParamRow(Listed(0, -1))},  // same index A as 1aaa
            {"6fffprm_bas", Bytes(587, 1)}});                // one byte short

  struct RowCase {
    int32_t id;
    bool hasRow;
    bool available;
  };
  const RowCase rows[] = {{1, true, true},  {2, true, false},  // version 231
                          {3, true, true},                     // version 230
                          {4, true, false},                    // availability 2
                          {5, true, false},                    // availability -1
                          {6, true, false},                    // short chunk: default row
                          {7, true, false},                    // no chunk: default row
                          {0, true, false}, {42, false, false}};
  for (const RowCase& c : rows) {
    SCOPED_TRACE(c.id);
    const kxPlayerParamRow* row = GetDuelPlayerParam(c.id);
    ASSERT_EQ(row != nullptr, c.hasRow);
    if (row != nullptr) {
      EXPECT_EQ(kxPlayerParam::IsRowAvailable(*row), c.available);
    }
  }
  EXPECT_EQ(GetDuelPlayerParam(6)->listIndexA, -1);
  EXPECT_EQ(GetDuelPlayerParam(6)->availability, -1);
  EXPECT_EQ(table.GetAvailableCount(), 2);
  // Equal list index A: the first row keeps it.
  EXPECT_EQ(table.GetIdByListIndexA(0), 1);
  EXPECT_EQ(table.GetIdByListIndexB(13), 4);
  EXPECT_EQ(table.GetRowByListIndexA(2), GetDuelPlayerParam(3));
  EXPECT_EQ(table.GetIdByListIndexA(50), -1);
  EXPECT_EQ(table.GetRowByListIndexA(-1), nullptr);  // default rows are not listed

  EXPECT_STREQ(GetCharaMotionCode(1), "1aaa01");
  EXPECT_STREQ(GetCharaModelCode(1, 2), "1aaa03");
  EXPECT_STREQ(GetCharaModelCode(1, 1), "1aaa01");   // empty slot: slot 0
  EXPECT_STREQ(GetCharaModelCode(1, 16), "1aaa01");  // no such slot
  EXPECT_EQ(GetLinkedCharaId(1), 2);
  EXPECT_EQ(GetLinkedCharaId(3), 0);
  EXPECT_EQ(std::string(table.GetDamageBoxName(1, 0)), std::string(32, 'B'));
  EXPECT_EQ(FindCharaIndexByModelCode("1aaa03", false), 0);
  EXPECT_EQ(FindCharaIndexByModelCode("1aaa03", true), 1);
  EXPECT_EQ(FindCharaIndexByModelCode("1aaa01", false), 1);
  EXPECT_EQ(FindCharaIndexByModelCode(nullptr, true), 0);
}

TEST_F(PlayerTables, TrustsOnlyTheCodeRowsInsideThePayload) {
  struct Case {
    const char* what;
    Bytes payload;
    int32_t rows;  // code rows including "dummy"
  };
  Bytes cut = CharaCodePayload({{1, "1aaa"}, {2, "2bbb"}});
  cut.resize(cut.size() - 3);
  const Case cases[] = {
      {"count above the rows", CharaCodePayload({{1, "1aaa"}}, 1000), 2},
      {"last row cut short", cut, 2},
      {"negative count", CharaCodePayload({{1, "1aaa"}}, -5), 1},
      {"no count at all", Bytes{1, 2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zokxTgbinDocManager::Get().Release(kxPlayerParam::kCharaCodePath);
    LoadCodes(TableContainer({{"characode", c.payload}}));
    EXPECT_EQ(table.GetCodeRowCount(), c.rows);
  }
}

TEST(PlayerParamVersion, VersionAndExtraModels) {
  EXPECT_EQ(GetVersionInfo().GetVersion(), 230);
  EXPECT_EQ(GetGameVersion(), 230);
  const kxExtraAttachModels* models = GetExtraAttachModels(23);
  ASSERT_NE(models, nullptr);
  EXPECT_EQ(models->count, 2);
  EXPECT_STREQ(models->records[1].clumpName, "6vuj01_hha_01_hit_head");
  EXPECT_EQ(GetExtraAttachModels(22), nullptr);
  EXPECT_EQ(GetExtraAttachModels(0), nullptr);
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"6wek02", "6wek2"}, {"7yek02", "7yek2"}, {"1qel01", "1qel"}, {"ab", "ab"}, {"6wek01", "6wek"}};
  for (const Case& c : cases) EXPECT_EQ(NormalizeModelCode(c.in), c.out) << c.in;
}

TEST(PlayerParamWithoutTable, AccessorsAnswerNotFound) {
  EXPECT_EQ(GetCharaCode(1), nullptr);
  EXPECT_EQ(GetCharaIdByCode("1aaa"), 0);
  EXPECT_EQ(GetDuelPlayerParam(1), nullptr);
  EXPECT_EQ(GetCharaModelCode(1, 0), nullptr);
  EXPECT_EQ(GetLinkedCharaId(1), 0);
  EXPECT_EQ(FindCharaIndexByModelCode("1aaa01", true), 0);
  EXPECT_EQ(GetCharaParamText(1, "name"), nullptr);
}

// The character string table the data builder writes, read by character
// and key as the fighters read it.
TEST_F(PlayerTables, TheStringTableAnswersByCharacterAndKey) {
  Put(kxPlayerParam::kStringTablePath, CharaStringTableBuilder()
                                           .Add(29, "FURY_PART", "4viw01t0 fury")
                                           .Add(29, "SKILL", "4VIW_SLOT_01")
                                           .Add(71, "SKILL", "first")
                                           .Add(71, "SKILL", "second")
                                           .Build());
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kStringTablePath, false), nullptr);
  table.LoadStringTable();
  struct Case {
    int32_t chara;
    const char* key;
    const char* text;  // null: absent
  };
  const Case cases[] = {
      {29, "FURY_PART", "4viw01t0 fury"},
      {29, "SKILL", "4VIW_SLOT_01"},
      {71, "SKILL", "second"},  // a later row replaces an earlier one
      {29, "skill", nullptr},   // keys match in letter case
      {30, "SKILL", nullptr},
      {29, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chara << " " << c.key);
    const char* text = GetCharaParamText(c.chara, c.key);
    if (c.text == nullptr)
      EXPECT_EQ(text, nullptr);
    else
      EXPECT_STREQ(text, c.text);
  }
}

TEST_F(PlayerTables, LoadListsReadOnlyWholeRowsOfTheirCharacters) {
  LoadCodes(TableContainer(
      {{"characode",
        CharaCodePayload({{1, "1aaa"}, {2, "2bbb"}, {3, "3ccc"}, {4, "4ddd"}, {5, "5eee"}, {200, "7big"}})}}));
  const std::string longName(32, 'n');
  const std::vector<LoadRowSpec> three = {{"spc", "<codeModel>", 0}, {"spc", longName, 9}, {"ui", "x", 15}};
  Bytes cut = LoadListPayload(three);
  cut.resize(cut.size() - 1);
  Put("data/spc/1aaaprm_load.bin.tgbin", TableContainer({{"1aaaprm_load", LoadListPayload(three)}}));
  Put("data/spc/2bbbprm_load.bin.tgbin", TableContainer({{"2bbbprm_load", LoadListPayload(three, 1000)}}));
  Put("data/spc/3cccprm_load.bin.tgbin", TableContainer({{"3cccprm_load", cut}}));
  Put("data/spc/4dddprm_load.bin.tgbin", TableContainer({{"4dddprm_load", LoadListPayload(three, -1000)}}));
  Put("data/spc/5eeeprm_load.bin.tgbin", TableContainer({{"other", LoadListPayload(three)}}));
  EXPECT_EQ(lists.RequestFiles(), 1);
  for (const char* code : {"1aaa", "2bbb", "3ccc", "4ddd", "5eee"}) {
    char path[64];
    kxPlayerLoadParam::MakePath(code, path, sizeof path);
    ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
  }
  EXPECT_TRUE(lists.IsLoaded());
  lists.Load();
  EXPECT_EQ(lists.GetEntryCount(), 111);
  struct Case {
    const char* what;
    int32_t id;
    int32_t count;
  };
  const Case cases[] = {
      {"whole list", 1, 3},          {"count above the rows", 2, 3}, {"last row cut short", 3, 2},
      {"negative count", 4, 0},      {"no chunk of its name", 5, 0}, {"no file", 0, 0},
      {"id past the table", 200, 0}, {"negative id", -1, 0},         {"id 111", 111, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const kxPlayerLoadEntry& entry = lists.GetEntry(c.id);
    EXPECT_EQ(entry.count, c.count);
    EXPECT_EQ(entry.rows == nullptr, c.count == 0);
  }
  const kxPlayerLoadRow* rows = lists.GetEntry(1).rows;
  EXPECT_STREQ(rows[0].folder, "spc");
  EXPECT_STREQ(rows[0].name, "<codeModel>");
  EXPECT_EQ(std::string(rows[1].name), longName);  // 32 characters kept, terminated
  EXPECT_EQ(rows[1].kind, 9);
  EXPECT_EQ(rows[2].kind, 15);
  lists.Release();
  EXPECT_EQ(lists.GetEntryCount(), 0);
  EXPECT_EQ(lists.GetEntry(1).count, 0);
}

}  // namespace
