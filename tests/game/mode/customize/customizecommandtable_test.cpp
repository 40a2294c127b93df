// The lettering scenes' command tables and the preview's frames, read from
// motion-parameter files written by the content builder.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/param/kxanimationid.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "kxdebugprintf.h"
#include "mode/customize/kxcustomizecommandtable.h"
#include "motionparambuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::MotionEventSpec;
using testsupport::MotionParamBuilder;
using testsupport::MotionRowSpec;

constexpr int32_t kTauntStart = 546, kTauntLoop = 547, kVictory = 585;

std::vector<std::string> g_printed;
void Collect(const char* message) { g_printed.emplace_back(message); }

MotionEventSpec Command(uint16_t code, int32_t frame) {
  MotionEventSpec e;
  e.kind = code;
  e.frame = frame;
  return e;
}

MotionRowSpec Row(int32_t anmId, const char* motion, std::vector<MotionEventSpec> events = {}) {
  MotionRowSpec row(kxGetAnimationNameOfId(anmId), motion);
  row.events = std::move(events);
  return row;
}

class CustomizeCommandTables : public ::testing::Test {
 protected:
  void SetUp() override {
    anmIds_.AddAnimationNames();
    kxGame::Get().owned.anmIdTable = &anmIds_;
    kxGame::Get().owned.playerParam = &players_;
    ASSERT_TRUE(sys_.Write(kxPlayerParam::kCharaCodePath,
                           testsupport::TableContainer({{"characode", testsupport::CharaCodePayload({
                                                                          {10, "1ten"},
                                                                          {93, "9aaa"},
                                                                          {94, "9bbb"},
                                                                          {102, "Xccc"},
                                                                          {104, "Xddd"},
                                                                      })}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    players_.LoadCharaCode();
    g_printed.clear();
    kxSetDebugPrintfSink(&Collect);
  }
  void TearDown() override {
    kxSetDebugPrintfSink(nullptr);
    kxGame::Get().owned.playerParam = nullptr;
    kxGame::Get().owned.anmIdTable = nullptr;
  }
  void Put(const char* code, const std::vector<MotionRowSpec>& rows) {
    MotionParamBuilder b(kxCustomizeCommandTables::MotionParamChunk(code));
    for (const MotionRowSpec& row : rows) b.AddRow(row);
    const std::string path = kxCustomizeCommandTables::MotionParamPath(code);
    ASSERT_TRUE(sys_.Write(path, b.Build()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false), nullptr);
  }
  // A taunt start and loop, an id between them is not used, a victory pose
  // and a row that names no animation.
  void PutFighter(const char* code) {
    Put(code,
        {Row(kTauntStart, "t_start", {Command(164, 12), Command(216, 20), Command(164, 15)}), Row(kTauntLoop, "t_loop"),
         Row(kVictory, "win", {Command(165, 7)}), Row(kVictory + 1, "DUMMY"), MotionRowSpec("PL_ANM_NOT_A_NAME", "x")});
  }

  testsupport::TgbinLoadSystem sys_;
  kxConstParamTable anmIds_;
  kxPlayerParam players_;
};

TEST_F(CustomizeCommandTables, TheMapHoldsTheMoveAndTheTablesHoldEveryKnownRecord) {
  PutFighter("1ten");
  struct Case {
    const char* name;
    int32_t first, last;
    std::vector<int32_t> mapped;
  };
  const Case cases[] = {
      {"a victory pose (last 0) maps one record", kVictory, 0, {kVictory}},
      {"a taunt maps its start and loop", kTauntStart, kTauntLoop, {kTauntStart, kTauntLoop}},
      {"a range maps every known id in it", kTauntStart, kVictory + 1, {kTauntStart, kTauntLoop, kVictory}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxCustomizeCommandTables tables;
    tables.LoadForChara(10, c.first, c.last);
    std::vector<int32_t> ids;
    for (const auto& [id, record] : tables.GetMap()) ids.push_back(id);
    EXPECT_EQ(ids, c.mapped);
    ASSERT_EQ(tables.GetMainCount(), 672);
    ASSERT_NE(tables.GetMainTable(), nullptr);
    EXPECT_EQ(tables.GetMainTable()[kTauntLoop].motionName, "t_loop");
    EXPECT_EQ(tables.GetMainTable()[kVictory].motionName, "win");
    EXPECT_TRUE(tables.GetMainTable()[kVictory + 1].motionName.empty()) << "DUMMY rows are dropped";
    EXPECT_EQ(tables.GetPartnerCount(), 0) << "10 has no partner";
    EXPECT_EQ(tables.GetPartnerTable(), nullptr);
  }
  kxCustomizeCommandTables tables;
  tables.LoadForChara(10, kTauntStart, kTauntLoop);
  const kxCustomizeCommand* first = tables.FindCommand(kTauntStart, 164);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->frame, 12) << "the first command of the code";
  EXPECT_EQ(tables.FindCommand(kTauntStart, 165), nullptr);
  EXPECT_EQ(tables.FindCommand(kVictory, 165), nullptr) << "not in the map";
}

TEST_F(CustomizeCommandTables, PairedCharactersFillThePartnerTableFromThePartnersFile) {
  Put("9aaa", {Row(kVictory, "a_win")});
  Put("9bbb", {Row(kVictory, "b_win")});
  Put("Xccc", {Row(kVictory, "c_win")});
  Put("Xddd", {Row(kVictory, "d_win")});
  struct Case {
    int32_t chara;
    const char* main;
    const char* partner;
  };
  for (const Case& c : {Case{93, "a_win", "b_win"}, Case{102, "c_win", "d_win"}}) {
    SCOPED_TRACE(c.chara);
    kxCustomizeCommandTables tables;
    tables.LoadForChara(c.chara, kVictory, 0);
    ASSERT_EQ(tables.GetMainCount(), 672);
    ASSERT_EQ(tables.GetPartnerCount(), 672);
    EXPECT_EQ(tables.GetMainTable()[kVictory].motionName, c.main);
    EXPECT_EQ(tables.GetPartnerTable()[kVictory].motionName, c.partner);
    ASSERT_EQ(tables.GetMap().size(), 1u);
    EXPECT_EQ(tables.GetMap().begin()->second.motionName, c.main) << "the partner leaves the map alone";
  }
}

TEST_F(CustomizeCommandTables, NoFileOrAFailedAllocationLeavesAnEmptyTableWithCountZero) {
  PutFighter("1ten");
  kxCustomizeCommandTables missing;
  missing.LoadForChara(93, kVictory, 0);  // neither 9aaa's nor 9bbb's file exists
  EXPECT_EQ(missing.GetMainCount(), 0);
  EXPECT_EQ(missing.GetMainTable(), nullptr);
  EXPECT_EQ(missing.GetPartnerCount(), 0);
  EXPECT_TRUE(missing.GetMap().empty());

  kxCustomizeCommandTables failed;
  kxCustomizeCommandTables::FailNextAllocation();
  failed.LoadForChara(10, kVictory, 0);
  EXPECT_EQ(failed.GetMainTable(), nullptr);
  EXPECT_EQ(failed.GetMainCount(), 0) << "a table that could not be made claims no rows";
}

TEST_F(CustomizeCommandTables, PreviewFramesComeFromTheCommandsAndScaleWithTheFrameRate) {
  auto record = [](std::vector<std::pair<int32_t, int32_t>> commands, uint32_t word88) {
    kxCustomizeCommandRecord r;
    r.anmName = "PL_ANM_X";
    r.motionName = "x";
    r.word88 = word88;
    for (auto [code, frame] : commands) {
      kxCustomizeCommand c;
      c.code = code;
      c.frame = frame;
      r.commands.push_back(c);
    }
    return r;
  };
  struct Case {
    const char* name;
    kxCustomizeCommandRecord record;
    int32_t rate;
    int32_t lettering, line;
    bool error;
  };
  const Case cases[] = {
      {"no lettering command, word 88 zero", record({{216, 20}}, 0), 30, 0, 20, true},
      {"no lettering command, word 88 set", record({{216, 20}}, 5), 30, 10, 20, false},
      {"word 88 overrides a command", record({{164, 4}}, 1), 30, 10, 1, false},
      {"the last 164/165 and 216 win", record({{164, 4}, {216, 9}, {165, 6}, {216, 11}}, 0), 30, 6, 11, false},
      {"no line command speaks at 1", record({{164, 4}}, 0), 30, 4, 1, false},
      {"60 a second doubles both", record({{164, 4}}, 0), 60, 8, 2, false},
      {"60 a second, word 88", record({{216, 20}}, 5), 60, 20, 40, false},
      {"frames whose double no int holds stop at its ends", record({{164, -1515870811}, {216, 2000000000}}, 0), 60,
       std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_printed.clear();
    const kxCustomizePreviewFrames f = kxReadCustomizePreviewFrames(&c.record, c.rate);
    EXPECT_EQ(f.lettering, c.lettering);
    EXPECT_EQ(f.line, c.line);
    EXPECT_EQ(!g_printed.empty() && g_printed[0].find("anmId=PL_ANM_X, name=x") != std::string::npos, c.error);
  }
  // The frames read from a file as the scene reads them.
  PutFighter("1ten");
  kxCustomizeCommandTables tables;
  tables.LoadForChara(10, kTauntStart, kTauntLoop);
  const kxCustomizePreviewFrames f = kxReadCustomizePreviewFrames(tables.FindRecord(kTauntStart), 30);
  EXPECT_EQ(f.lettering, 15);
  EXPECT_EQ(f.line, 20);
}

}  // namespace
