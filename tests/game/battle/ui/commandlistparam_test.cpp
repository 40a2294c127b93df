// The pause menu's list tables: which command-list records a battle keeps,
// flag bits, shared lists, lookups, the glossary's pages and pictures, and
// payloads whose counts or offsets point past their end.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/command/kxcommandlistparam.h"
#include "cmn/kxgame.h"
#include "commandlistbuilder.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxfileloadlistforui.h"
#include "zokxhash.h"

namespace {

using testsupport::CommandListRecord;
using testsupport::ListParamBuilder;
using testsupport::TermListRecord;

CommandListRecord Move(const std::string& code, const std::string& name, int32_t action0 = -1, int32_t action1 = -1) {
  CommandListRecord r;
  r.code = code;
  r.name = name;
  r.actionIds[0] = action0;
  r.actionIds[1] = action1;
  return r;
}

// The names of a list's entries, by their hashes.
std::vector<int32_t> Names(const zokxVector<const kxCommandListEntry*>& list) {
  std::vector<int32_t> out;
  for (const kxCommandListEntry* e : list) out.push_back(e->nameTextHash);
  return out;
}
int32_t Hash(const char* id) { return static_cast<int32_t>(NameCrc32String(id)); }

class CommandListParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load_.Write(kxPlayerParam::kCharaCodePath,
                            testsupport::TableContainer({{"characode", testsupport::CharaCodePayload({
                                                                           {0, "dummy"},
                                                                           {1, "1aaa"},
                                                                           {2, "2bbb"},
                                                                           {3, "3ccc"},
                                                                           {4, "4ddd"},
                                                                           {88, "8aaa"},
                                                                           {91, "9aaa"},
                                                                           {96, "8bbb"},
                                                                           {98, "9bbb"},
                                                                       })}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    kxGame::Get().owned.playerParam = &codes_;
    codes_.LoadCharaCode();
    kxGame::Get().owned.duelManager = &duel_;
    kxCommandListParam::Create();
  }
  void TearDown() override {
    kxCommandListParam::Destroy();
    kxTermListParam::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.playerParam = nullptr;
  }
  void SetSide(int32_t side, int32_t fighter, int32_t support) {
    kxDuelInput* p = duel_.GetDuelParam().GetPlayerParam(side);
    p->SetCharaId(fighter);
    p->SetSupport(support, 0, 0);
  }
  static kxCommandListParam& Table() { return *kxCommandListParam::Get(); }
  static void Load(const std::vector<uint8_t>& payload, bool all) {
    Table().LoadPayload(payload.data(), payload.size(), all);
  }

  testsupport::TgbinLoadSystem load_;
  kxPlayerParam codes_;
  kxDuelManager duel_;
};

TEST_F(CommandListParamTest, ABattleKeepsTheRecordsOfItsSidesCharacters) {
  const std::vector<uint8_t> payload = ListParamBuilder::BuildCommandList(
      {Move("1aaa", "a"), Move("2bbb", "b"), Move("3ccc", "c"), Move("4ddd", "d"), Move("", "none")});
  struct Case {
    const char* name;
    int32_t fighter0, support0, fighter1, support1;
    std::vector<const char*> kept;
  } const cases[] = {
      {"side 0 without a support keeps every record with a code", 1, 0, 2, 3, {"1aaa", "2bbb", "3ccc", "4ddd"}},
      {"a side without a fighter keeps every record with a code", 0, 2, 1, 3, {"1aaa", "2bbb", "3ccc", "4ddd"}},
      {"fighters and supports of both sides", 1, 2, 3, 1, {"1aaa", "2bbb", "3ccc"}},
      {"side 1's support alone", 1, 1, 1, 4, {"1aaa", "4ddd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCommandListParam::Destroy();
    kxCommandListParam::Create();
    SetSide(0, c.fighter0, c.support0);
    SetSide(1, c.fighter1, c.support1);
    Load(payload, false);
    std::vector<std::string> kept;
    for (const char* code : {"1aaa", "2bbb", "3ccc", "4ddd"})
      if (!Table().GetList(code).empty()) kept.push_back(code);
    EXPECT_EQ(kept, std::vector<std::string>(c.kept.begin(), c.kept.end()));
    EXPECT_TRUE(Table().GetListByKey(0).empty()) << "a record without a code is skipped in a battle";
  }
}

TEST_F(CommandListParamTest, AllCharactersKeepsARecordWithoutCodeUnderKeyZero) {
  SetSide(0, 1, 2);
  SetSide(1, 1, 2);
  Load(ListParamBuilder::BuildCommandList({Move("", "none"), Move("3ccc", "c")}), true);
  EXPECT_EQ(Names(Table().GetListByKey(0)), std::vector<int32_t>{Hash("none")});
  EXPECT_EQ(Table().GetList("3ccc").size(), 1u);
}

TEST_F(CommandListParamTest, FieldsAndFlagBits) {
  struct Case {
    const char* name;
    std::array<int32_t, 5> bits;
    uint32_t flags;
  } const cases[] = {
      {"0 and negatives add nothing", {0, -1, -40, 0, 0}, 0u},
      {"32 sets bit 0", {32, 0, 0, 0, 0}, 0x1u},
      {"33 sets bit 1", {33, 0, 0, 0, 0}, 0x2u},
      {"bits 2, 9 and 31", {2, 9, 31, 0, 0}, 0x80000204u},
      {"a bit named twice", {6, 6, 64, 0, 0}, 0x41u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCommandListParam::Destroy();
    kxCommandListParam::Create();
    CommandListRecord r = Move("1aaa", "a", 67, 112);
    r.kind = 5;
    r.notation = "n";
    r.description = "d";
    r.flagBits = c.bits;
    r.checkable = 1;
    Load(ListParamBuilder::BuildCommandList({r}), true);
    const kxCommandListEntry* e = GetCommandListEntry("1aaa", 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags, c.flags);
    EXPECT_EQ(e->kind, 5);
    EXPECT_EQ(e->nameTextHash, Hash("a"));
    EXPECT_EQ(e->notationTextHash, Hash("n"));
    EXPECT_EQ(e->descriptionTextHash, Hash("d"));
    EXPECT_EQ(e->checkable, 1);
    EXPECT_EQ(e->actionIds[0], 67);
    EXPECT_EQ(e->actionIds[1], 112);
  }
  // Only exactly 1 is checkable; a missing text id is hash 0.
  kxCommandListParam::Destroy();
  kxCommandListParam::Create();
  CommandListRecord two = Move("1aaa", "");
  two.checkable = 2;
  Load(ListParamBuilder::BuildCommandList({two}), true);
  ASSERT_NE(GetCommandListEntry("1aaa", 0), nullptr);
  EXPECT_EQ(GetCommandListEntry("1aaa", 0)->checkable, 0);
  EXPECT_EQ(GetCommandListEntry("1aaa", 0)->nameTextHash, 0);
}

TEST_F(CommandListParamTest, SharedListsAndLookups) {
  Load(ListParamBuilder::BuildCommandList({Move("8aaa", "joint", 50), Move("8bbb", "pair", -1, 70),
                                           Move("8bbb", "pair2", 70, 71), Move("9aaa", "own"),
                                           Move("1aaa", "none", -1, -1)}),
       true);
  EXPECT_EQ(Names(Table().GetList("9aaa")), std::vector<int32_t>{Hash("joint")}) << "91 reads 88's list";
  EXPECT_EQ(Names(Table().GetList("9bbb")), (std::vector<int32_t>{Hash("pair"), Hash("pair2")}))
      << "98 reads 96's list";
  EXPECT_TRUE(Table().GetList("3ccc").empty());

  struct Find {
    const char* name;
    const char* code;
    int32_t id;
    const char* found;  // name, or null
  } const finds[] = {
      {"the second id matches, first in list order", "8bbb", 70, "pair"},
      {"the first id matches", "8bbb", 71, "pair2"},
      {"through the shared list", "9aaa", 50, "joint"},
      {"-1 never matches", "1aaa", -1, nullptr},
      {"no entry with the id", "8bbb", 99, nullptr},
      {"a null code", nullptr, 50, nullptr},
  };
  for (const Find& f : finds) {
    SCOPED_TRACE(f.name);
    const kxCommandListEntry* e = FindCommandListEntry(f.code, f.id);
    if (f.found == nullptr) {
      EXPECT_EQ(e, nullptr);
    } else {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->nameTextHash, Hash(f.found));
    }
  }
  EXPECT_NE(GetCommandListEntry("8bbb", 1), nullptr);
  EXPECT_EQ(GetCommandListEntry("8bbb", 2), nullptr) << "the index equal to the count";
  EXPECT_EQ(GetCommandListEntry("8bbb", -1), nullptr);
  EXPECT_EQ(GetCommandListEntry(nullptr, 0), nullptr);
  kxCommandListParam::Destroy();
  EXPECT_EQ(GetCommandListEntry("8bbb", 0), nullptr) << "no table";
  EXPECT_EQ(FindCommandListEntry("8bbb", 70), nullptr) << "no table";
}

TEST_F(CommandListParamTest, PayloadsThatEndTooEarly) {
  const std::vector<uint8_t> whole =
      ListParamBuilder::BuildCommandList({Move("1aaa", "first"), Move("1aaa", "second"), Move("1aaa", "third")});
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    std::vector<int32_t> names;  // under "1aaa"
    size_t withoutCode;          // entries under key 0
  } cases[] = {
      // The strings follow the records, so the record that stays has lost
      // its code and its name.
      {"cut inside the second record: the first record stays", {}, {}, 1},
      {"a count beyond the records reads those that fit", {}, {}, 0},
      {"a name past the end counts as none", {}, {}, 0},
      {"a string without its terminator counts as none", {}, {}, 0},
      {"a header alone", {}, {}, 0},
  };
  cases[0].payload.assign(whole.begin(),
                          whole.begin() + ListParamBuilder::kHeaderSize + ListParamBuilder::kCommandRecordSize + 20);
  cases[1].payload = whole;
  ListParamBuilder::DeclareCount(cases[1].payload, 1000);
  cases[1].names = {Hash("first"), Hash("second"), Hash("third")};
  cases[2].payload = whole;
  ListParamBuilder::PutU64(cases[2].payload, ListParamBuilder::kHeaderSize + 16, 1u << 20);
  cases[2].names = {0, Hash("second"), Hash("third")};
  cases[3].payload = whole;
  cases[3].payload.pop_back();  // the third record's name loses its terminator
  cases[3].names = {Hash("first"), Hash("second"), 0};
  cases[4].payload.assign(whole.begin(), whole.begin() + ListParamBuilder::kHeaderSize);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCommandListParam::Destroy();
    kxCommandListParam::Create();
    Load(c.payload, true);
    EXPECT_EQ(Names(Table().GetList("1aaa")), c.names);
    EXPECT_EQ(Table().GetListByKey(0).size(), c.withoutCode);
  }
}

TEST_F(CommandListParamTest, LoadReadsTheLoadedFileAndTheBattleKeepsIt) {
  ASSERT_TRUE(load_.Write(kxCommandListParam::kPath,
                          testsupport::BuildCommandListContainer(
                              ListParamBuilder::BuildCommandList({Move("1aaa", "a"), Move("2bbb", "b")}))));
  testsupport::InstallKernelManagers();
  kxFileLoadListForUi ui;
  ui.AddFile(kxCommandListParam::kPath);
  ui.AddFile(kxCommandListParam::kPath);
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxCommandListParam::kPath, false), nullptr);
  kxSharedObjectRegistry& shared = *kxFramework::Get().sharedObjects;
  kxSharedOwnerFlags flags{};
  kxSharedOwnerRecord owner{};
  shared.AttachOwner(flags, owner);
  shared.Set(owner, "UiLoader", &ui);
  SetSide(0, 2, 3);
  SetSide(1, 2, 3);
  Table().Load(false);
  EXPECT_TRUE(Table().GetList("1aaa").empty());
  EXPECT_EQ(Names(Table().GetList("2bbb")), std::vector<int32_t>{Hash("b")});
  EXPECT_EQ(ui.GetReferenceCount(kxCommandListParam::kPath), 2) << "a retry reloads the battle's files";
  shared.Remove(owner, "UiLoader");
  shared.DetachOwner(flags, owner);
  ui.ReleaseAll();
  testsupport::TgbinLoadSystem::WaitIdle();
  testsupport::RemoveKernelManagers();
}

TEST_F(CommandListParamTest, TermsByPageWithAndWithoutPicture) {
  kxTermListParam::Create();
  TermListRecord pictured;
  pictured.page = 1;
  pictured.name = "t1";
  pictured.subText = "s1";
  pictured.content = "c1";
  pictured.imageFile = "term_img/a.tgbin";
  pictured.imageNode = "img_a";
  TermListRecord plain;
  plain.page = 1;
  plain.name = "t2";
  plain.content = "c2";
  TermListRecord other = plain;
  other.page = 0;
  other.name = "t0";
  const std::vector<uint8_t> payload = ListParamBuilder::BuildTermList({pictured, other, plain});
  kxTermListParam::Get()->LoadPayload(payload.data(), payload.size());
  const zokxVector<const kxTermListEntry*> page1 = kxTermListParam::Get()->GetList(1);
  ASSERT_EQ(page1.size(), 2u);
  EXPECT_EQ(page1[0]->nameTextHash, Hash("t1"));
  EXPECT_EQ(page1[0]->subTextHash, Hash("s1"));
  EXPECT_EQ(page1[0]->contentTextHash, Hash("c1"));
  EXPECT_STREQ(page1[0]->imageFile.c_str(), "term_img/a.tgbin");
  EXPECT_STREQ(page1[0]->imageNode.c_str(), "img_a");
  EXPECT_EQ(page1[1]->nameTextHash, Hash("t2"));
  EXPECT_EQ(page1[1]->subTextHash, 0) << "no second line";
  EXPECT_TRUE(page1[1]->imageFile.empty()) << "picture offset 0: no picture";
  EXPECT_EQ(kxTermListParam::Get()->GetList(0).size(), 1u);
  EXPECT_TRUE(kxTermListParam::Get()->GetList(2).empty());
  // A cut payload keeps the terms before the cut.
  kxTermListParam::Destroy();
  kxTermListParam::Create();
  std::vector<uint8_t> cut = payload;
  cut.resize(ListParamBuilder::kHeaderSize + ListParamBuilder::kTermRecordSize + 8);
  kxTermListParam::Get()->LoadPayload(cut.data(), cut.size());
  EXPECT_EQ(kxTermListParam::Get()->GetList(1).size(), 1u);
  EXPECT_TRUE(kxTermListParam::Get()->GetList(0).empty());
}

}  // namespace
