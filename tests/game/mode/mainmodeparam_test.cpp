#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "galleryparambuilder.h"
#include "mainmodeparambuilder.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "database/kxstoryparam.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "zokxhash.h"

namespace {

using testsupport::CumulativeRewardParamBuilder;
using testsupport::MainModePanelRow;
using testsupport::MainModeParamBuilder;

MainModePanelRow MainModeTestPanel(const char* id, int32_t part, int32_t board) {
  MainModePanelRow row;
  row.panelId = id;
  row.part = part;
  row.board = board;
  return row;
}

TEST(MainModeParam, PanelsLandOnTheirBoardsAndPartsKeyedByTheirIds) {
  MainModeParamBuilder b;
  b.Add(MainModeTestPanel("PANEL_A", 1, 1))
      .Add(MainModeTestPanel("PANEL_B", 1, 1))
      .Add(MainModeTestPanel("PANEL_C", 2, 3))
      .Add(MainModeTestPanel("PANEL_A", 2, 3))  // repeated id
      .Add(MainModeTestPanel("PANEL_ZERO", 2, 0))
      .Add(MainModeTestPanel("PANEL_FIFTEEN", 2, 15))
      .Add(MainModeTestPanel("PANEL_NOPART", 9, 4))
      .Add(MainModeTestPanel("PANEL_LOWEST", 1, INT32_MIN))
      .Add(MainModeTestPanel("PANEL_HIGHEST", 1, INT32_MAX));
  MainModePanelRow full = MainModeTestPanel("PANEL_FULL", 2, 3);
  full.stageId = "STAGE_1_YEKCASTLE";
  full.stageVariant = 2;
  full.flag = 5;
  full.ruleIds[1] = 7;
  full.missionIds[3] = 32;
  full.missionRewards[3] = {0, "", 250};
  full.clearReward = {4, "TITLE_X", 100};
  full.fighterCodes[1][1] = "1sup";
  full.neighbourIds[2] = "PANEL_C";
  b.Add(full);
  const std::vector<uint8_t> payload = b.Build();
  kxMainModeParam table;
  table.LoadPayload(payload.data(), payload.size());

  EXPECT_EQ(table.GetTotalPanelCount(), 9) << "the repeated id is dropped";
  struct Case {
    int32_t board, panel;
    const char* id;  // null: no panel
  } const cases[] = {
      {0, 0, "PANEL_A"},    {0, 1, "PANEL_B"},      {0, 2, nullptr},  {2, 0, "PANEL_C"}, {2, 1, "PANEL_A"},
      {2, 2, "PANEL_FULL"}, {3, 0, "PANEL_NOPART"}, {-1, 0, nullptr}, {14, 0, nullptr},  {0, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.board << "," << c.panel);
    const MainModePanelParam* panel = table.FindPanel(c.board, c.panel);
    if (c.id == nullptr) {
      EXPECT_EQ(panel, nullptr);
      continue;
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->panelId, c.id);
  }
  // Both positions of the repeated id resolve to its first record.
  EXPECT_EQ(table.FindPanel(2, 1), table.FindPanel(0, 0));
  EXPECT_EQ(table.FindPanel(2, 1)->board, 1);
  // Boards 0 and 15, and the ends of the board number's range, are found
  // by id only.
  for (const char* id : {"PANEL_ZERO", "PANEL_FIFTEEN", "PANEL_LOWEST", "PANEL_HIGHEST"}) {
    const MainModePanelParam* panel = table.FindPanelById(id);
    ASSERT_NE(panel, nullptr) << id;
    EXPECT_EQ(panel->panelIndex, -1) << id;
  }
  EXPECT_EQ(table.FindPanelById(nullptr), nullptr);
  EXPECT_EQ(table.FindPanelById("PANEL_NONE"), nullptr);
  struct CountCase {
    int32_t board, count;
  } const counts[] = {{0, 2}, {1, 0}, {2, 3}, {3, 1}, {-1, 0}, {14, 0}};
  for (const CountCase& c : counts) EXPECT_EQ(table.GetPanelCount(c.board), c.count) << c.board;
  struct PartCase {
    int32_t part, firstBoard, boards;
  } const parts[] = {{1, 0, 1}, {2, 2, 1}, {3, 0, 0}, {0, 0, 0}, {9, 0, 0}};
  for (const PartCase& c : parts) {
    EXPECT_EQ(table.GetFirstBoardOfPart(c.part), c.firstBoard) << c.part;
    EXPECT_EQ(table.GetBoardCountOfPart(c.part), c.boards) << c.part;
  }
  // A part outside 1..8 keeps its board but no ordinal.
  EXPECT_EQ(table.FindPanelById("PANEL_NOPART")->boardOrdinal, 0);
  EXPECT_EQ(table.FindPanelById("PANEL_C")->boardOrdinal, 1);

  const MainModePanelParam* p = table.FindPanelById("PANEL_FULL");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->panelIndex, 2);
  EXPECT_EQ(p->stageId, "STAGE_1_YEKCASTLE");
  EXPECT_FALSE(p->stageVariant) << "only 1 selects the variant";
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->ruleIds[0], -1);
  EXPECT_EQ(p->ruleIds[1], 7);
  EXPECT_EQ(p->missions[3].missionId, 32);
  EXPECT_EQ(p->missions[3].reward.gold, 250);
  EXPECT_EQ(p->missions[0].missionId, -1);
  EXPECT_EQ(p->clearReward.kind, 4);
  EXPECT_EQ(p->clearReward.item, "TITLE_X");
  EXPECT_EQ(p->fighterCodes[1][1], "1sup");
  EXPECT_EQ(p->neighbourIds[2], "PANEL_C");
  EXPECT_EQ(p->neighbourIds[0], "");
}

// The header's count and offsets are read only as far as the chunk holds
// them.
TEST(MainModeParam, ACutOrOverstatedChunkKeepsTheWholeRecords) {
  MainModeParamBuilder b;
  b.Add(MainModeTestPanel("PANEL_1", 1, 1))
      .Add(MainModeTestPanel("PANEL_2", 1, 1))
      .Add(MainModeTestPanel("PANEL_3", 1, 1));
  const size_t records = 16 + 3 * MainModeParamBuilder::kRecordSize;
  struct Case {
    const char* name;
    int64_t declared;
    size_t keep;     // bytes kept, 0 = all
    int32_t panels;  // distinct ids read
    int32_t onBoard;
  } const cases[] = {
      // Cut chunks lose the texts behind the records: every id reads as
      // empty, so the records share one key.
      {"whole", -1, 0, 3, 3},
      {"count of 1,000", 1000, 0, 3, 3},
      {"cut inside the third record", -1, records - 10, 1, 2},
      {"cut at the texts", -1, records, 1, 3},
      {"cut inside the header", -1, 12, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> payload = b.Build(c.declared);
    if (c.keep != 0) payload.resize(c.keep);
    kxMainModeParam table;
    table.LoadPayload(payload.data(), payload.size());
    EXPECT_EQ(table.GetTotalPanelCount(), c.panels);
    EXPECT_EQ(table.GetPanelCount(0), c.onBoard);
    if (c.keep == 0) {
      ASSERT_NE(table.FindPanel(0, 2), nullptr);
      EXPECT_EQ(table.FindPanel(0, 2)->panelId, "PANEL_3");
    } else if (c.onBoard > 0) {
      ASSERT_NE(table.FindPanel(0, c.onBoard - 1), nullptr);
      EXPECT_EQ(table.FindPanel(0, c.onBoard - 1)->panelId, "");
    }
  }
  // An offset past the chunk or a text without its terminator reads as empty.
  std::vector<uint8_t> payload = b.Build();
  const int64_t far = 1 << 20;
  std::memcpy(payload.data() + 16 + 8, &far, sizeof far);
  payload.back() = 'x';  // the last text loses its terminator
  kxMainModeParam table;
  table.LoadPayload(payload.data(), payload.size());
  ASSERT_NE(table.FindPanel(0, 0), nullptr);
  EXPECT_EQ(table.FindPanel(0, 0)->panelId, "");
  EXPECT_EQ(table.FindPanel(0, 1)->panelId, "PANEL_2");
  EXPECT_EQ(table.FindPanel(0, 2)->panelId, "");
  // The first record's offset beyond the chunk: no records.
  std::vector<uint8_t> beyond = b.Build();
  std::memcpy(beyond.data() + 8, &far, sizeof far);
  kxMainModeParam none;
  none.LoadPayload(beyond.data(), beyond.size());
  EXPECT_EQ(none.GetTotalPanelCount(), 0);
}

TEST(CumulativeRewardParam, CategoriesKeepTheFirstRecordOfAnIndex) {
  CumulativeRewardParamBuilder b;
  b.Add({0, 0, 4, 0, ""}).Add({1, 0, 8, 2, "ITEM_A"}).Add({1, 0, 99, 0, ""}).Add({0, 3, 1, 0, ""});
  const std::vector<uint8_t> payload = b.Build();
  struct Case {
    int64_t declared;
    size_t cut;
    int32_t category0;
  } const cases[] = {{-1, 0, 2}, {1000, 0, 2}, {-1, 16 + 24 + 5, 1}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = b.Build(c.declared);
    if (c.cut != 0) bytes.resize(c.cut);
    kxCumulativeRewardParam table;
    table.LoadPayload(bytes.data(), bytes.size());
    EXPECT_EQ(table.GetCount(0), c.category0) << c.declared << " " << c.cut;
  }
  kxCumulativeRewardParam table;
  table.LoadPayload(payload.data(), payload.size());
  EXPECT_EQ(table.GetCount(3), 1);
  for (int32_t category : {1, 2, -1}) {
    EXPECT_EQ(table.GetCount(category), 0) << category;
    for (int32_t index = 0; index < 3; ++index) EXPECT_EQ(table.Find(category, index), nullptr);
  }
  const CumulativeReward* reward = table.Find(0, 1);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->threshold, 8);
  EXPECT_EQ(reward->reward.kind, 2);
  EXPECT_EQ(reward->reward.item, "ITEM_A");
  EXPECT_EQ(table.Find(0, 2), nullptr);
}

// The progress flags over the live record, with a board table a case
// loads into the process-wide one.
class MainModeFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    created_ = kxMainModeParam::Get() == nullptr;
    table_ = kxMainModeParam::Create();
    table_->Clear();
  }
  void TearDown() override {
    table_->Clear();
    if (created_) kxMainModeParam::Destroy();
  }
  void Load(const MainModeParamBuilder& b) {
    const std::vector<uint8_t> payload = b.Build();
    table_->LoadPayload(payload.data(), payload.size());
  }
  kxSaveMissionRecord* Record(int32_t board, int32_t panel) { return save_->GetMainModePanelRecord(board, panel); }
  ScopedSaveRecord save_;
  kxMainModeParam* table_ = nullptr;
  bool created_ = false;
};

TEST_F(MainModeFlagsTest, StatesScoresAndTheHiddenFlag) {
  kxSaveMissionRecord* r = Record(0, 0);
  r->Reset();
  kxMainModeFlags::SetState(r, 2);
  kxMainModeFlags::SetState(r, 4);
  EXPECT_EQ(kxMainModeFlags::GetState(r), 2) << "only a recorded clear clears";
  EXPECT_FALSE(kxMainModeFlags::IsCleared(r));

  struct Case {
    const char* name;
    int32_t score;
    int32_t best;  // after
  } const scores[] = {
      {"negative on a fresh record", -5, -1},
      {"zero replaces -1", 0, 0},
      {"capped", 1500000000, 999999999},
      {"lower keeps the best", 10, 999999999},
  };
  for (const Case& c : scores) {
    kxMainModeFlags::RecordClear(r, 4, 1, c.score, 1);
    EXPECT_EQ(kxMainModeFlags::GetBestScore(r), c.best) << c.name;
    EXPECT_TRUE(kxMainModeFlags::IsCleared(r)) << c.name;
  }
  kxMainModeFlags::RecordClear(r, 4, -3, 0, 1);
  EXPECT_EQ(kxMainModeFlags::GetBestRank(r), 1) << "the rank keeps its maximum";
  // SetState 0 clears the whole record.
  kxMainModeFlags::SetMissionState(r, 2, 4);
  kxMainModeFlags::SetState(r, 0);
  EXPECT_EQ(kxMainModeFlags::GetBestScore(r), -1);
  EXPECT_FALSE(kxMainModeFlags::IsMissionAchieved(r, 2));

  // The hidden flag keeps a panel locked whatever its state.
  kxSaveMissionRecord* hidden = Record(0, 1);
  hidden->Reset();
  hidden->grade = 4;
  hidden->lock = 1;
  EXPECT_TRUE(kxMainModeFlags::IsLocked(hidden));
  EXPECT_FALSE(kxMainModeFlags::IsOpened(hidden));
  EXPECT_FALSE(kxMainModeFlags::IsCleared(hidden));
  // Records outside 16 x 32 answer nothing and take nothing.
  EXPECT_EQ(kxMainModeFlags::GetPanel(&save_.Get(), 0, 32), nullptr);
  kxMainModeFlags::RecordClear(&save_.Get(), 16, 0, 4, 0, 5, 0);
  kxMainModeFlags::SetState(&save_.Get(), 0, -1, 2);
  EXPECT_FALSE(kxMainModeFlags::IsCleared(&save_.Get(), 16, 0));
  EXPECT_EQ(kxMainModeFlags::GetState(&save_.Get(), 0, 32), 0);
}

TEST_F(MainModeFlagsTest, ResetOpensTheInitiallyOpenPanelsAndStopsAtABoardsRecords) {
  MainModeParamBuilder b;
  const int32_t availabilities[] = {0, 1, -1, 2, 3, 4};
  for (int32_t i = 0; i < 6; ++i) {
    MainModePanelRow row = MainModeTestPanel(("PANEL_R" + std::to_string(i)).c_str(), 1, 1);
    row.availability = availabilities[i];
    row.initialState = 2;
    b.Add(row);
  }
  // A board of 40 panels, all initially open.
  for (int32_t i = 0; i < 40; ++i) {
    MainModePanelRow row = MainModeTestPanel(("PANEL_L" + std::to_string(i)).c_str(), 1, 2);
    row.initialState = 1;
    b.Add(row);
  }
  Load(b);
  save_->mainMode.panels[2][0].grade = 9;
  kxMainModeFlags::Reset(&save_.Get());
  const int32_t opened[] = {2, 2, 0, 0, 0, 2};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(kxMainModeFlags::GetState(&save_.Get(), 0, i), opened[i]) << i;
  for (int32_t p = 0; p < 32; ++p) EXPECT_EQ(kxMainModeFlags::GetState(&save_.Get(), 1, p), 1) << p;
  // The board's panels past 31 reach no other board's record.
  EXPECT_EQ(save_->mainMode.panels[2][0].grade, 0);
  EXPECT_EQ(save_->mainMode.panels[2][7].grade, 0);
  EXPECT_EQ(save_->mainMode.panels[2][0].value12, -1);
  // Counters stop at the 32 records too.
  for (int32_t p = 0; p < 32; ++p) kxMainModeFlags::RecordClear(&save_.Get(), 1, p, 4, 0, 1, 0);
  EXPECT_EQ(kxMainModeFlags::CountClearedOnBoard(&save_.Get(), 1), 32);
  EXPECT_TRUE(kxMainModeFlags::IsBoardComplete(&save_.Get(), 1, true, true));
}

TEST_F(MainModeFlagsTest, CountersFollowTheBoardsOfTheirParts) {
  MainModeParamBuilder b;
  for (int32_t board = 1; board <= 3; ++board)
    for (int32_t p = 0; p < 3; ++p) {
      MainModePanelRow row =
          MainModeTestPanel(("PANEL_C" + std::to_string(board) + std::to_string(p)).c_str(), board < 3 ? 1 : 2, board);
      row.panelKind = p == 2 ? 2 : 0;
      row.missionIds[0] = p == 0 ? 32 : -1;
      row.missionIds[1] = p == 0 ? 33 : -1;
      b.Add(row);
    }
  Load(b);
  kxSaveData* save = &save_.Get();
  kxMainModeFlags::Reset(save);
  // Board 0 wholly, board 1 its kind-2 panel, board 2 its first panel.
  for (int32_t p = 0; p < 3; ++p) kxMainModeFlags::RecordClear(save, 0, p, 4, 0, 1, 0);
  kxMainModeFlags::RecordClear(save, 1, 2, 4, 0, 1, 0);
  kxMainModeFlags::RecordClear(save, 2, 0, 4, 0, 1, 0);
  kxMainModeFlags::SetMissionState(save, 0, 0, 1, 4);
  kxMainModeFlags::SetMissionState(save, 2, 0, 0, 4);
  EXPECT_EQ(kxMainModeFlags::CountCleared(save), 5);
  EXPECT_EQ(kxMainModeFlags::CountClearedOfPart(save, 1), 4);
  EXPECT_EQ(kxMainModeFlags::CountClearedOfPart(save, 2), 1);
  EXPECT_EQ(kxMainModeFlags::CountClearedKind2(save, false), 2);
  EXPECT_EQ(kxMainModeFlags::CountClearedKind2OfPart(save, 1, false), 2);
  EXPECT_EQ(kxMainModeFlags::CountClearedKind2OfPart(save, 2, false), 0);
  EXPECT_TRUE(kxMainModeFlags::IsBoardAtThreshold(save, 0));   // 3 of 3
  EXPECT_FALSE(kxMainModeFlags::IsBoardAtThreshold(save, 1));  // 1 of 3
  EXPECT_EQ(kxMainModeFlags::CountBoardsAtThreshold(save, 1, false), 1);
  EXPECT_TRUE(kxMainModeFlags::IsBoardComplete(save, 0, true, false));
  EXPECT_FALSE(kxMainModeFlags::IsPartComplete(save, 1, false));
  EXPECT_TRUE(kxMainModeFlags::AreKind2PanelsOfPartCleared(save, 1, false));
  EXPECT_FALSE(kxMainModeFlags::AreKind2PanelsOfPartCleared(save, 2, false));
  EXPECT_FALSE(kxMainModeFlags::AreMissionsOfPartAchieved(save, 1, false));
  int32_t total = 0;
  EXPECT_EQ(kxMainModeFlags::CountMissions(save, &total), 2);
  EXPECT_EQ(total, 6);
  EXPECT_EQ(kxMainModeFlags::GetSaveDataVersion(), 230);
}

TEST(DuelSettingParam, StatusRulesGiveTheirRequestsAndSides) {
  struct Case {
    int32_t id;
    int32_t condition, side;  // condition 0: a cleared request
    int32_t extraSide;        // -1: no extra request
  } const cases[] = {
      {9, 15, 0, -1},   {10, 15, 1, -1},  {245, 0, 1, 1},   {243, 0, 0, 0}, {230, 63, 0, -1},
      {236, 69, 1, -1}, {257, 74, 0, -1}, {306, 62, 1, -1}, {1, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    DuelSetting setting;
    setting.kind = 2;
    setting.id = c.id;
    setting.values[0] = 1.5f;
    setting.values[2] = 7.0f;
    setting.extra = 3;
    kxHealthRequest request;
    request.conditionId = 99;  // a stale request
    int32_t side = -1;
    MakeRuleConditionRequest(&side, &request, setting);
    EXPECT_EQ(request.conditionId, c.condition);
    EXPECT_EQ(side, c.side);
    if (c.condition != 0) {
      EXPECT_FLOAT_EQ(request.args[0], 1.5f);
      EXPECT_FLOAT_EQ(request.args[2], c.condition == 15 ? 100.0f : 7.0f);
    }
    kxHealthRequest extra;
    int32_t extraSide = -1;
    MakeRuleExtraConditionRequest(&extraSide, &extra, setting);
    EXPECT_EQ(extraSide, c.extraSide);
    EXPECT_EQ(extra.conditionId, c.extraSide >= 0 ? 13 : 0);
  }
  // Other kinds write nothing.
  DuelSetting rule;
  rule.kind = 0;
  rule.id = 9;
  int32_t side = -1;
  kxHealthRequest request;
  MakeRuleConditionRequest(&side, &request, rule);
  EXPECT_EQ(side, -1);
  struct SpecialCase {
    int32_t id;
    bool special;
  } const special[] = {{8, true},   {9, false},  {30, true},  {31, false},  {228, false},
                       {229, true}, {302, true}, {307, true}, {308, false}, {-8, false}};
  for (const SpecialCase& c : special) EXPECT_EQ(IsSpecialBattleId(c.id), c.special) << c.id;
}

TEST(DuelSettingParam, RecordsAreKeyedByIdAndReadOnlyInsideTheChunk) {
  // Two records: id 32 (a mission condition with its texts) and id 5.
  std::vector<uint8_t> payload(16 + 2 * 72, 0);
  const auto put32 = [&](size_t at, int32_t v) { std::memcpy(payload.data() + at, &v, 4); };
  const auto put64 = [&](size_t at, int64_t v) { std::memcpy(payload.data() + at, &v, 8); };
  put32(4, 1000);  // overstated
  put64(8, 8);
  put32(16, 1);
  put32(20, 32);
  const float value = 2.0f;
  std::memcpy(payload.data() + 24, &value, 4);
  put32(16 + 72 + 4, 5);
  const std::string text = "mission_no_round_lost";
  put64(16 + 32, static_cast<int64_t>(payload.size() - (16 + 32)));
  payload.insert(payload.end(), text.begin(), text.end());
  payload.push_back(0);
  put64(16 + 40, 1 << 20);  // outside: empty
  kxDuelSettingParam table;
  table.LoadPayload(payload.data(), payload.size());
  EXPECT_EQ(table.GetCount(), 2);
  const DuelSetting* mission = table.Find(32);
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->kind, 1u);
  EXPECT_FLOAT_EQ(mission->values[0], 2.0f);
  EXPECT_EQ(mission->texts[0], text);
  EXPECT_EQ(mission->texts[1], "");
  EXPECT_NE(table.Find(5), nullptr);
  EXPECT_EQ(table.Find(6), nullptr);
  // Cut inside the second record: the first stays.
  kxDuelSettingParam cut;
  cut.LoadPayload(payload.data(), 16 + 72 + 10);
  EXPECT_EQ(cut.GetCount(), 1);
  EXPECT_EQ(cut.Find(32)->texts[0], "");
}

// Characters tied to a board's final panel: 5 to "PANEL_01_08", 7 to none.
class MainModeCodeTable : public kxPlayerParam {
 public:
  const char* GetCodeById(int32_t charaId) const override {
    return charaId == 5 ? "5tie01" : charaId == 7 ? "7fre01" : nullptr;
  }
  int32_t GetIdByCode(const char* code) const override {
    if (code == nullptr) return 0;
    return std::strcmp(code, "5tie01") == 0 ? 5 : std::strcmp(code, "7fre01") == 0 ? 7 : 0;
  }
};

TEST_F(MainModeFlagsTest, CharacterPanelsAndTheDictionaryWordsOfClearedPanels) {
  MainModeParamBuilder b;
  for (int32_t p = 1; p <= 8; ++p) {
    char id[16];
    std::snprintf(id, sizeof id, "PANEL_01_%02d", p);
    b.Add(MainModeTestPanel(id, 1, 1));
  }
  Load(b);
  MainModeCodeTable codes;
  kxPlayerParam* previous = kxGame::Get().owned.playerParam;
  kxGame::Get().owned.playerParam = &codes;
  kxSaveData* save = &save_.Get();
  kxMainModeFlags::Reset(save);
  struct Case {
    const char* name;
    const char* code;
    bool cleared;  // "PANEL_01_08" cleared
    bool answer;
  } const cases[] = {
      {"5 before the clear", "5tie01", false, false},
      {"7 needs nothing", "7fre01", false, true},
      {"5 after the clear", "5tie01", true, true},
  };
  for (const Case& c : cases) {
    if (c.cleared) kxMainModeFlags::RecordClear(save, 0, 7, 4, 0, 1, 0);
    EXPECT_EQ(kxMainModeFlags::AreCharacterPanelsCleared(save, c.code), c.answer) << c.name;
  }
  kxGame::Get().owned.playerParam = previous;

  // Dictionary entries 3 and 4 in the group of "PANEL_01_08", entry 5 in
  // panel 1's.
  const bool madeDictionary = GetDictionaryParam() == nullptr;
  kxDictionaryParam* dictionary = kxDictionaryParam::Create();
  std::vector<uint8_t> payload;
  const auto loadDictionary = [&](const std::vector<std::pair<int32_t, const char*>>& entries) {
    testsupport::DictionaryParamBuilder d;
    for (const auto& [i, group] : entries) {
      testsupport::DictionaryRow row;
      row.name = "DIC_" + std::to_string(i);
      row.group = group;
      row.info.id = i;
      d.Add(row);
    }
    payload = d.Build();
    dictionary->Clear();
    dictionary->LoadPayload(payload.data(), payload.size());
  };
  loadDictionary({{3, "PANEL_01_08"}, {4, "PANEL_01_08"}, {5, "PANEL_01_01"}});
  save->collection.GetDictionaryEntry(3)->state = kItemUntouched;
  save->collection.GetDictionaryEntry(4)->state = kItemObtainedSeen | 0x20000u;  // already owned
  save->collection.GetDictionaryEntry(5)->state = kItemUntouched;
  const uint32_t owned = save->collection.GetDictionaryEntry(4)->state;
  EXPECT_TRUE(kxMainModeFlags::ReapplyClearedUnlocks(save));
  EXPECT_EQ(save->collection.GetDictionaryEntry(3)->state, MergeItemState(kItemUntouched, 0x100020u));
  EXPECT_EQ(save->collection.GetDictionaryEntry(4)->state, owned) << "an owned word stays";
  EXPECT_EQ(save->collection.GetDictionaryEntry(5)->state, kItemUntouched) << "panel 1 is not cleared";
  // Only the owned word left: nothing written.
  loadDictionary({{4, "PANEL_01_08"}, {5, "PANEL_01_01"}});
  EXPECT_FALSE(kxMainModeFlags::ApplyPanelUnlocks(save, 0x100020u, 0, 7));
  EXPECT_FALSE(kxMainModeFlags::ReapplyClearedUnlocks(nullptr));
  EXPECT_FALSE(kxMainModeFlags::ApplyPanelUnlocks(save, 0x100020u, 0, 8)) << "no panel there";
  // The upgrade re-applies them through the installed hooks.
  loadDictionary({{6, "PANEL_01_08"}, {5, "PANEL_01_01"}});
  save->collection.GetDictionaryEntry(6)->state = kItemUntouched;
  const kxSaveData::MainModeHooks* hooks = &kxSaveData::GetMainModeHooks();
  kxMainModeFlags::InstallSaveHooks();
  save->Upgrade();
  kxSaveData::SetMainModeHooks(hooks);
  EXPECT_EQ(save->collection.GetDictionaryEntry(6)->state, MergeItemState(kItemUntouched, 0x100020u));
  dictionary->Clear();
  if (madeDictionary) kxDictionaryParam::Destroy();
  GetSaveContentTables().dictionary.rows.clear();
}

TEST(DuelSettingParam, APanelsRulesAndMissionsBecomeTheBattlesGoalsAndRequests) {
  testsupport::DuelSettingParamBuilder b;
  const auto row = [](uint32_t kind, int32_t id, float value, const char* t3 = "", const char* t4 = "") {
    testsupport::DuelSettingRow r;
    r.kind = kind;
    r.id = id;
    r.values[0] = value;
    r.texts[3] = t3;
    r.texts[4] = t4;
    return r;
  };
  b.Add(row(3, 1, 2.0f)).Add(row(0, 100, 5.0f)).Add(row(0, 101, 7.9f)).Add(row(4, 2, 45.0f));
  b.Add(row(2, 245, 0.5f)).Add(row(1, 32, 1.0f, "ALIAS", "OTHER")).Add(row(0, 40, 1.0f));
  const std::vector<uint8_t> payload = b.Build();
  kxDuelSettingParam table;
  table.LoadPayload(payload.data(), payload.size());

  struct Case {
    const char* name;
    int32_t ruleIds[3];
    int32_t missionIds[4];
    int32_t pairs, rounds, timeLimit, missions;
  } const cases[] = {
      {"a round count and two rule pairs", {1, 100, 101}, {-1, -1, -1, -1}, 2, 2, 99, 0},
      {"a time limit, unknown ids skipped", {2, 77, -1}, {32, 40, 99, 32}, 0, 3, 45, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainModePanelParam panel;
    for (int32_t i = 0; i < 3; ++i) panel.ruleIds[i] = c.ruleIds[i];
    for (int32_t i = 0; i < 4; ++i) panel.missions[i].missionId = c.missionIds[i];
    kxDuelParam duel;
    kxApplyMainModeBattleRules(panel, &table, duel);
    const kxDuelRule& rule = duel.GetRule();
    EXPECT_EQ(rule.roundCount, c.rounds);
    EXPECT_EQ(rule.timeLimit, c.timeLimit);
    int32_t pairs = 0;
    for (const kxDuelJudge::ScmWait& goal : rule.firstGoals) pairs += goal.id != -1 ? 1 : 0;
    EXPECT_EQ(pairs, c.pairs);
    if (c.pairs == 2) {
      EXPECT_EQ(rule.firstGoals[0].id, 100);
      EXPECT_EQ(rule.firstGoals[0].value, 5);
      EXPECT_EQ(rule.firstGoals[1].value, 7) << "values are truncated";
    }
    int32_t missions = 0;
    for (const kxDuelJudge::ScmWait& goal : rule.secondGoals) missions += goal.id != -1 ? 1 : 0;
    EXPECT_EQ(missions, c.missions) << "only kind-1 records are missions";
    if (c.missions > 0) {
      EXPECT_EQ(rule.secondGoals[0].id, 32);
      EXPECT_EQ(rule.secondGoals[0].value, 1);
      EXPECT_STREQ(rule.secondGoals[0].name.c_str(), "ALIAS");
      EXPECT_STREQ(rule.secondGoals[0].aliases.c_str(), "OTHER");
    }
  }
  // Rule 245: a cleared request and the extra condition-13 request, both
  // for side 1; side 0 gets nothing.
  MainModePanelParam panel;
  panel.ruleIds[0] = 245;
  kxDuelParam duel;
  kxApplyMainModeBattleRules(panel, &table, duel);
  EXPECT_EQ(duel.GetPlayerParam(1)->GetFighterRequests()[0].conditionId, 0);
  EXPECT_EQ(duel.GetPlayerParam(1)->GetSupportRequests()[0].conditionId, 13);
  EXPECT_FLOAT_EQ(duel.GetPlayerParam(1)->GetSupportRequests()[0].args[0], 0.5f);
  EXPECT_EQ(duel.GetPlayerParam(0)->GetSupportRequests()[0].conditionId, 0);
  // Without a table only the defaults are set.
  kxDuelParam bare;
  bare.GetRule().SetRoundCount(5);
  kxApplyMainModeBattleRules(panel, nullptr, bare);
  EXPECT_EQ(bare.GetRule().roundCount, 3);
}

TEST(StoryParam, TheEmptyContainerAnswersNothingAndGroupsEndWhereTheCodeChanges) {
  const bool created = kxStoryParam::Get() == nullptr;
  kxStoryParam* story = kxStoryParam::Create();
  EXPECT_EQ(kxStoryParam::Create(), story) << "a second call keeps the container";
  story->Clear();
  EXPECT_EQ(story->GetCount(9), 0);
  EXPECT_EQ(story->IsGroupEnd(0, 0), 0);
  EXPECT_EQ(story->Find(1, 0), nullptr);
  // Part 2: two records of the first group, one of the other, an id
  // without record.
  kxStoryRecord first, other;
  first.groupCode = 10003;
  other.groupCode = 7;
  story->Insert(2, 11, &first);
  story->Insert(2, 12, &first);
  story->Insert(2, 13, &other);
  story->Insert(2, 14, nullptr);
  story->Insert(9, 15, &first);  // no part 9
  EXPECT_EQ(story->GetCount(2), 4);
  EXPECT_EQ(story->GetCount(9), 0);
  struct Case {
    int32_t part, index, end;
  } const cases[] = {{2, 0, 0}, {2, 1, 1}, {2, 2, 1}, {2, 3, 0}, {2, -1, 0}, {0, 0, 0}, {10, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(story->IsGroupEnd(c.part, c.index), c.end) << c.part << "," << c.index;
  EXPECT_EQ(story->Find(2, 3), nullptr);
  EXPECT_EQ(story->Find(2, 2)->groupCode, 7);
  story->Clear();
  EXPECT_EQ(story->GetCount(2), 0);
  if (created) kxStoryParam::Destroy();
}

TEST(StoryParam, TheStoryTableFillsItsPartsInFileOrderAndReadsOnlyWholeRecords) {
  const bool created = kxStoryParam::Get() == nullptr;
  kxStoryParam* story = kxStoryParam::Create();
  testsupport::StoryParamRow a, b, c, outside;
  a.part = 3;
  a.id = 31;
  a.groupCode = 10002;
  a.initialGrade = 2;
  a.releaseKind = 20004;
  a.requiredVersion = 150;
  a.subMissions[1][3] = 7;
  a.backgroundFile = "bg_file";
  a.backgroundNode = "bg_node";
  a.titleFile = "title_file";
  a.titleNode = "title_node";
  a.voicePrefix = "v";
  a.voiceNames[1] = "second";
  a.pagePrefix = "pages";
  a.altPagePrefix = "alt";
  a.musicName = "before";
  a.afterBattleMusicName = "after";
  a.endingKind = 1;
  b.part = 3;
  b.id = 30;  // ids keep the file's order, not their own
  b.groupCode = 4;
  c.part = 3;
  c.id = 31;  // the same id again: listed twice, the first record kept
  c.groupCode = 9;
  outside.part = 9;
  outside.id = 90;
  testsupport::StoryParamBuilder table;
  table.Add(a).Add(b).Add(c).Add(outside);

  // A stale entry goes with the load.
  story->Clear();
  story->Insert(0, 5, nullptr);
  std::vector<uint8_t> bytes = table.Build();
  story->LoadPayload(bytes.data(), bytes.size());
  story->Load();  // no file loaded: emptied, nothing read
  EXPECT_EQ(story->GetCount(0), 0);
  EXPECT_EQ(story->GetCount(3), 0);

  story->LoadPayload(bytes.data(), bytes.size());
  ASSERT_EQ(story->GetCount(3), 3);
  EXPECT_EQ(story->GetCount(8), 0);
  const kxStoryRecord* first = story->Find(3, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->groupCode, 10002);
  EXPECT_EQ(first->initialGrade, 2);
  EXPECT_EQ(first->releaseKind, 20004);
  EXPECT_EQ(first->requiredVersion, 150);
  EXPECT_TRUE(first->DefinesSubMission(1, 3));
  EXPECT_FALSE(first->DefinesSubMission(0, 0));
  EXPECT_EQ(first->endingKind, 1);
  const std::vector<std::string> texts = {first->backgroundFile, first->backgroundNode, first->titleFile,
                                          first->titleNode,      first->voicePrefix,    first->pagePrefix,
                                          first->altPagePrefix,  first->musicName,      first->afterBattleMusicName};
  EXPECT_EQ(texts, (std::vector<std::string>{"bg_file", "bg_node", "title_file", "title_node", "v", "pages", "alt",
                                             "before", "after"}));
  EXPECT_EQ(first->voiceNames, (std::vector<std::string>{"", "second"}));
  EXPECT_EQ(story->Find(3, 1)->groupCode, 4);
  EXPECT_TRUE(story->Find(3, 1)->voiceNames.empty());
  EXPECT_EQ(story->Find(3, 2)->groupCode, 10002);

  // A count above the records the chunk holds reads the whole ones only.
  story->Clear();
  bytes = table.Build(40);
  bytes.resize(16 + 2 * kxStoryParam::kRecordSize + 20);
  story->LoadPayload(bytes.data(), bytes.size());
  EXPECT_EQ(story->GetCount(3), 2);
  story->Clear();
  if (created) kxStoryParam::Destroy();
}

}  // namespace
