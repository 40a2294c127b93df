// The common CPU data and the CPU files as the document manager loads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "battle/player/kxplayer/cpu/kxcpucommondata.h"
#include "battle/player/kxplayer/cpu/kxcpudatareader.h"
#include "cmn/xml/cmnxml.h"
#include "cpudatabuilder.h"
#include "fightertablebuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxhash.h"

namespace {

using testsupport::CpuAttributes;

uint32_t Hash(const char* text) { return NameCrc32String(text); }

class CpuFiles : public ::testing::Test {
 protected:
  void SetUp() override { kxCpuActionNameTable::Get().Build(); }
  void TearDown() override {
    kxCpuCommonData::Get().Clear();
    kxCpuActionNameTable::Get().Clear();
  }

  // Writes the file and loads it through the document manager.
  void Load(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(load_.Write(path, bytes));
    zokxTgbinDocManager::Get().RequestLoad(path.c_str());
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path.c_str()), 2u) << path;
  }

  // The steps' uids of a built-in row; "absent" when there is no row.
  static std::vector<std::string> Builtin(int (kxCpuCommonData::*get)(const kxCpuActionRow**) const) {
    const kxCpuActionRow* row = nullptr;
    if (!(kxCpuCommonData::Get().*get)(&row)) return {"absent"};
    std::vector<std::string> uids;
    for (const kxCpuActionStep& step : row->steps) uids.emplace_back(step.uid.c_str());
    return uids;
  }

  testsupport::TgbinLoadSystem load_;
};

TEST_F(CpuFiles, WithoutTheCommonFileThereAreNoBuiltinRows) {
  kxCpuCommonData& data = kxCpuCommonData::Get();
  data.Load();
  EXPECT_EQ(data.IsLoaded(), 0);
  const kxCpuActionRow* row = nullptr;
  EXPECT_EQ(data.GetGuardRow(&row), 0);
  EXPECT_EQ(row, nullptr);

  // A text without an element reads as no file.
  Load(testsupport::CpuCommonPath(), testsupport::CpuDataContainer("no markup here"));
  data.Load();
  EXPECT_EQ(data.IsLoaded(), 0);
  EXPECT_EQ(data.GetGuardRow(&row), 0);
}

TEST_F(CpuFiles, CommonFileGivesDefinitionsAndTheSixBuiltinRows) {
  // Every built-in uid but "AxisFar", in other cases than the table's.
  std::vector<CpuAttributes> actions = testsupport::CpuBuiltinActions();
  actions.pop_back();
  actions[0][0].second = "GUARD";
  actions.push_back({{"uid", "Shared"}, {"id", "ATK_H"}});
  Load(testsupport::CpuCommonPath(), testsupport::CpuDataContainer(testsupport::CpuActionDefineXml(actions)));

  kxCpuCommonData& data = kxCpuCommonData::Get();
  data.Load();
  ASSERT_EQ(data.IsLoaded(), 1);
  EXPECT_EQ(data.GetActionDefs().size(), 6u);

  EXPECT_EQ(Builtin(&kxCpuCommonData::GetGuardRow), std::vector<std::string>{"GUARD"});
  EXPECT_EQ(Builtin(&kxCpuCommonData::GetGuardChRow), std::vector<std::string>{"GUARD_CH"});
  EXPECT_EQ(Builtin(&kxCpuCommonData::GetJumpRow), std::vector<std::string>{"VERTIVALJUMP"});
  EXPECT_EQ(Builtin(&kxCpuCommonData::GetThrowRow), std::vector<std::string>{"THROW"});
  EXPECT_EQ(Builtin(&kxCpuCommonData::GetAxisNearRow), std::vector<std::string>{"AXISNEAR"});
  EXPECT_EQ(Builtin(&kxCpuCommonData::GetAxisFarRow), std::vector<std::string>{}) << "exists, without a step";

  const kxCpuActionRow* guard = nullptr;
  ASSERT_EQ(data.GetGuardRow(&guard), 1);
  EXPECT_EQ(guard->position.hash, Hash("NEAR"));
  EXPECT_EQ(guard->opStatus.hash, Hash("NONE"));
  EXPECT_EQ(guard->rate, 1);
  EXPECT_EQ(guard->rid, 0);
  EXPECT_TRUE(guard->conditions.empty());
  EXPECT_EQ(guard->combo.hash, Hash("NONE"));
  EXPECT_EQ(guard->steps[0].def->id, 133);

  // Loading again gives the same content.
  const size_t defs = data.GetActionDefs().size();
  data.Load();
  EXPECT_EQ(data.GetActionDefs().size(), defs);
  EXPECT_EQ(Builtin(&kxCpuCommonData::GetGuardRow), std::vector<std::string>{"GUARD"});
  EXPECT_EQ(Builtin(&kxCpuCommonData::GetAxisFarRow), std::vector<std::string>{});

  // A fighter's row falls back to the common definitions; its own win.
  kxCpuActionDefMap own;
  testsupport::BuildCpuActionDefs({{{"uid", "Shared"}, {"id", "ATK_L"}}}, &own);
  kxCpuPattern pattern;
  testsupport::BuildCpuPattern({{{"Act1", "throw"}, {"Act2", "Shared"}, {"Delay2", "3"}}}, own, &pattern);
  const kxCpuActionRow& row = pattern.rows.front();
  ASSERT_EQ(row.steps.size(), 2u);
  EXPECT_EQ(row.steps[0].def->id, 127);
  EXPECT_EQ(row.steps[1].def->id, 49);

  data.Clear();
  EXPECT_EQ(data.IsLoaded(), 0);
  EXPECT_EQ(Builtin(&kxCpuCommonData::GetGuardRow), std::vector<std::string>{"absent"});
  EXPECT_TRUE(data.GetActionDefs().empty());
}

TEST_F(CpuFiles, PatternFileWithoutTerminatorAndAHugeRidLoadsSafely) {
  const std::string path = testsupport::CpuPatternPath("1qel", "HARD");
  testsupport::CpuPatternData hard{
      "HARD",
      {{{"rid", "2147483647"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "1"}},
       {{"rid", "7"}, {"Position", "FAR"}, {"OpStatus", "DOWN"}, {"Rate", "1"}}},
      {{"GuardRate", "42"}}};
  // The payload ends right after the root's end tag: no terminator.
  Load(path, testsupport::CpuDataContainer(testsupport::CpuPatternXml({hard}), false));

  kxCpuDataReader reader;
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  ASSERT_EQ(reader.LoadXml(path.c_str(), &root), 1);
  kxCpuPattern pattern;
  kxCpuActionDefMap defs;
  reader.ReadActionTable(root, "HARD", defs, &pattern);
  reader.ReadBaseParam(root, "HARD", &pattern.param);
  cmnXml::Free(&root);

  EXPECT_EQ(pattern.rows.size(), 2u);
  EXPECT_EQ(pattern.table.GetIdIndexSize(), 107u) << "only rid 7 indexed";
  kxCpuActionRow* row = nullptr;
  EXPECT_EQ(pattern.table.GetRowById(2147483647u, &row), 0);
  EXPECT_EQ(pattern.table.CountKey(kxCpuActionTable::kBandNear, Hash("NEUTRAL")), 1u);
  EXPECT_EQ(pattern.param.guardRate, 42);

  // Paths that are not loaded read as nothing.
  EXPECT_EQ(reader.LoadXml(testsupport::CpuPatternPath("1qel", "EASY").c_str(), &root), 0);
  EXPECT_EQ(root, nullptr);
}

// The files the game's data folder carries for the synthetic fighter: every
// action of every row resolves, and each difficulty has its own rates.
TEST_F(CpuFiles, SyntheticFighterFilesReadCompletely) {
  const testsupport::CpuDataFile common = testsupport::BuildCpuCommonFile();
  Load(common.path, common.bytes);
  kxCpuCommonData::Get().Load();
  for (auto get : {&kxCpuCommonData::GetGuardRow, &kxCpuCommonData::GetGuardChRow, &kxCpuCommonData::GetJumpRow,
                   &kxCpuCommonData::GetThrowRow, &kxCpuCommonData::GetAxisNearRow, &kxCpuCommonData::GetAxisFarRow}) {
    EXPECT_EQ(Builtin(get).size(), 1u);
  }

  const char* code = testsupport::kSyntheticFighterCode;
  const std::vector<testsupport::CpuDataFile> files = testsupport::BuildSyntheticCpuFiles(code);
  ASSERT_EQ(files.size(), 11u);
  for (const testsupport::CpuDataFile& file : files) Load(file.path, file.bytes);

  kxCpuDataReader reader;
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  ASSERT_EQ(reader.LoadXml(kxCpuDataReader::CharaCommonFilePath(code).c_str(), &root), 1);
  kxCpuActionDefMap defs;
  reader.ReadActionDefine(root, &defs, nullptr);
  for (const auto& [key, def] : defs) EXPECT_NE(def.id, 0) << def.uid.c_str();

  int previousGuardRate = -1;
  for (const std::string& name : testsupport::CpuDifficultyNames()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(reader.LoadXml(kxCpuDataReader::PatternFilePath(code, name.c_str()).c_str(), &root), 1);
    kxCpuPattern pattern;
    reader.ReadActionTable(root, name.c_str(), defs, &pattern);
    reader.ReadBaseParam(root, name.c_str(), &pattern.param);
    ASSERT_FALSE(pattern.rows.empty());
    for (const kxCpuActionRow& row : pattern.rows) {
      EXPECT_GE(row.steps.size(), 1u) << "rid " << row.rid;
      EXPECT_GE(kxCpuBandIndex(row.position.hash), 0) << "rid " << row.rid;
    }
    EXPECT_GT(pattern.param.guardRate, previousGuardRate);
    previousGuardRate = pattern.param.guardRate;
  }
  cmnXml::Free(&root);
}

}  // namespace
