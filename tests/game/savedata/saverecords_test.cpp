// The progress records of the save: story missions and the main-mode panel
// accessor, the arcade records, the achievement counters and their reports,
// play time, and the ghost, battle-mode and tutorial blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "database/kxarcaderank.h"
#include "database/kxstoryparam.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavearcade.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsavemission.h"
#include "saverecord.h"
#include "app/kxapplication.h"

namespace {

// The live record with an unlock that counts each achievement it is given.
class SaveRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(unlocks_, 0, sizeof unlocks_);
    SetAchievementUnlockHook([](int32_t n) { ++unlocks_[n]; });
  }
  void TearDown() override {
    SetAchievementUnlockHook(nullptr);
    kxArcadeRank::SetLimits(nullptr);
  }
  struct Row {
    int32_t group, mission;
    kxStoryRecord record;
    Row(int32_t g, int32_t m, uint8_t grade, int32_t releaseKind = 1) : group(g), mission(m) {
      record.initialGrade = grade;
      record.releaseKind = releaseKind;
    }
  };
  // The story table as the story file would list it: a row at its mission
  // index, the missions before it listed without record.
  struct Story {
    bool created = kxStoryParam::Get() == nullptr;
    kxStoryParam* table = kxStoryParam::Create();
    Story() = default;
    Story(const Story&) = delete;
    ~Story() {
      table->Clear();
      if (created) kxStoryParam::Destroy();
    }
    void SetMissionCount(int32_t group, int32_t count) {
      while (table->GetCount(group) < count) Pad(group);
    }
    void AddRow(const Row& row) {
      SetMissionCount(row.group, row.mission);
      if (table->GetCount(row.group) == row.mission)
        table->Insert(row.group, static_cast<uint32_t>(row.group * 1000 + row.mission), &row.record);
    }
    void Pad(int32_t group) {
      table->Insert(group, static_cast<uint32_t>(group * 1000 + table->GetCount(group) + 500000), nullptr);
    }
  };
  ScopedSaveRecord save_;
  static int32_t unlocks_[kAchievementCount];
};
int32_t SaveRecordsTest::unlocks_[kAchievementCount];

TEST_F(SaveRecordsTest, MissionResetSeedsVariantZeroOfReleasedStoryRows) {
  Story story;
  story.AddRow(Row(0, 0, 3));
  story.AddRow(Row(0, 1, 2, 3));  // not released: keeps grade 0
  story.AddRow(Row(1, 4, 4, 10005));
  // A group the story table counts past the 32 records of a group.
  for (int32_t m = 0; m < 40; ++m) story.AddRow(Row(2, m, 1));
  save_->SetStaffRollShown();
  save_->Reset();

  const kxSaveMissionRecord* first = save_->GetMissionRecord(0, 0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->grade, 3);
  for (int32_t v = 1; v < 4; ++v) {
    EXPECT_EQ(save_->GetMissionRecord(0, 0, v)->grade, 0) << v;
    EXPECT_EQ(save_->GetMissionRecord(0, 0, v)->value12, -1) << v;
  }
  EXPECT_EQ(save_->GetMissionRecord(0, 1, 0)->grade, 0);
  EXPECT_EQ(save_->GetMissionRecord(1, 4, 0)->grade, 4) << "an arrival row is present";
  EXPECT_EQ(save_->GetMissionRecord(2, 31, 0)->grade, 1);
  EXPECT_EQ(save_->GetMissionRecord(3, 0, 0)->grade, 0) << "the walk stops at mission 31 of group 2";
  EXPECT_FALSE(save_->IsStaffRollShown());

  struct Range {
    int32_t g, m, v;
  } const outside[] = {{16, 0, 0}, {-1, 0, 0}, {0, 32, 0}, {0, 0, 4}, {0, -1, 0}};
  for (const Range& r : outside) EXPECT_EQ(save_->GetMissionRecord(r.g, r.m, r.v), nullptr) << r.g << r.m << r.v;
  EXPECT_EQ(save_->GetMainModePanelRecord(16, 0), nullptr);
  EXPECT_EQ(save_->GetMainModePanelRecord(0, 32), nullptr);
  EXPECT_EQ(save_->GetMainModePanelRecord(15, 31), &save_->mainMode.panels[15][31]);
}

TEST_F(SaveRecordsTest, ClearedMissionsNeedAnOpenLockAndGroupsCountOnlyTheirMissions) {
  kxSaveMissionRecord record;
  record.Reset();
  struct Case {
    const char* name;
    uint8_t grade, lock;
    bool cleared;
  } const cases[] = {
      {"grade 5, locked", 5, 1, false},
      {"grade 4, open", 4, 0, true},
      {"grade 3, open", 3, 0, false},
  };
  for (const Case& c : cases) {
    record.grade = c.grade;
    record.lock = c.lock;
    EXPECT_EQ(IsMissionCleared(&record), c.cleared) << c.name;
  }
  EXPECT_FALSE(IsMissionCleared(nullptr));
  record.subGrades[2] = 4;
  EXPECT_TRUE(IsSubMissionCleared(&record, 2));
  EXPECT_FALSE(IsSubMissionCleared(&record, 1));
  EXPECT_FALSE(IsSubMissionCleared(&record, 4));

  // Group 3: mission 0 cleared, mission 1 an arrival row not cleared.
  Story story;
  story.AddRow(Row(3, 0, 0));
  story.AddRow(Row(3, 1, 0, 20003));
  save_->GetMissionRecord(3, 0, 0)->grade = 4;
  EXPECT_TRUE(IsMissionGroupComplete(3, 0, false)) << "an arrival mission counts as done";
  EXPECT_FALSE(IsMissionGroupComplete(3, 0, true));
  EXPECT_FALSE(IsMissionGroupComplete(3, 1, false));
  // 40 missions counted: only the group's 32 records are read.
  story.SetMissionCount(4, 40);
  for (int32_t m = 0; m < 32; ++m) save_->GetMissionRecord(4, m, 0)->grade = 4;
  EXPECT_TRUE(IsMissionGroupComplete(4, 0, true));
}

TEST_F(SaveRecordsTest, TheSubMissionIndexKeysClearedSubMissionsOfTheStoryGroups) {
  Story story;
  Row row(1, 3, 0);
  row.record.subMissions[1][2] = 7;
  row.record.subMissions[0][0] = 1;
  story.AddRow(row);
  Row hidden(1, 5, 0, 2);
  hidden.record.subMissions[0][0] = 1;
  story.AddRow(hidden);
  for (int32_t m = 0; m < 40; ++m) {
    Row r(2, m, 0);
    r.record.subMissions[0][1] = 1;
    story.AddRow(r);
  }
  save_->GetMissionRecord(1, 3, 1)->subGrades[2] = 4;
  save_->GetMissionRecord(1, 3, 0)->subGrades[0] = 3;  // not cleared
  save_->GetMissionRecord(1, 3, 0)->subGrades[2] = 4;  // not defined for variant 0
  save_->GetMissionRecord(1, 5, 0)->subGrades[0] = 4;  // its row is not released
  for (int32_t m = 0; m < 32; ++m) save_->GetMissionRecord(2, m, 0)->subGrades[1] = 4;
  // Group 9 and above are never read, whatever their records hold.
  for (int32_t g = 9; g < 16; ++g) save_->GetMissionRecord(g, 0, 0)->subGrades[0] = 4;

  std::map<uint32_t, const kxSaveMissionRecord*> index;
  index[1] = nullptr;  // rebuilt, not added to
  ListClearedSubMissions(&index);
  const uint32_t key = MakeSubMissionKey(1, 3, 1, 2);
  EXPECT_EQ(key >> 24, 1u);
  EXPECT_EQ((key >> 16) & 0xff, 3u);
  EXPECT_EQ((key >> 8) & 0xff, 1u);
  EXPECT_EQ(key & 0xff, 2u);
  ASSERT_EQ(index.count(key), 1u);
  EXPECT_EQ(index[key], save_->GetMissionRecord(1, 3, 1));
  int32_t group2 = 0;
  for (const auto& [k, record] : index) {
    EXPECT_LT(k >> 24, 9u) << std::hex << k;
    if ((k >> 24) == 2) ++group2;
  }
  EXPECT_EQ(group2, 32);
  EXPECT_EQ(index.size(), 33u);
}

TEST_F(SaveRecordsTest, ArcadeStagesAndTotalsKeepTheBestRun) {
  kxSaveArcadeRecord* r = save_->GetArcadeRecord(3, 1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r, &save_->arcade.records[3][1]);
  EXPECT_EQ(save_->GetArcadeRecord(200, 0), nullptr);
  EXPECT_EQ(save_->GetArcadeRecord(128, 0), nullptr);
  EXPECT_EQ(save_->GetArcadeRecord(0, 5), nullptr);
  EXPECT_EQ(save_->GetArcadeRecord(-1, 0), nullptr);

  // An unrecorded record takes any total, even 0.
  EXPECT_TRUE(SetTotal(r, false, 0, 0));
  EXPECT_TRUE(SetTotal(r, false, 0, 0));
  EXPECT_EQ(GetRecordRank(r), -1);
  EXPECT_EQ(GetRecordRankScore(r), 0);

  struct Case {
    const char* name;
    bool force;
    int32_t i, score;
    uint32_t value;
    bool written;
    int32_t stored;
  } const cases[] = {
      {"first score of stage 3", false, 3, 500, 7, true, 500},
      {"the same score again", false, 3, 500, 7, false, 500},
      {"a higher score", false, 3, 501, 7, true, 501},
      {"a lower score, forced", true, 3, 100, 7, true, 100},
      {"negative, clamped", true, 4, -5, 1, true, 0},
      {"past the limit, clamped", true, 5, 120000000, 1, true, 99999999},
      {"stage 16", true, 16, 10, 1, false, 0},
      {"stage -1", true, -1, 10, 1, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetStage(r, c.force, c.i, c.score, c.value), c.written) << c.name;
    EXPECT_EQ(GetStageScore(r, c.i), c.stored) << c.name;
  }
  EXPECT_TRUE(IsStageRecorded(r, 3));
  EXPECT_FALSE(IsStageRecorded(r, 0));
  EXPECT_TRUE(IsRecorded(r));
  // Recorded now: a total must beat the stored one.
  EXPECT_TRUE(SetTotal(r, false, 1000, 9));
  EXPECT_FALSE(SetTotal(r, false, 1000, 9));
  EXPECT_TRUE(SetTotal(r, false, 120000000, 9));
  EXPECT_EQ(GetBestTotal(r), 99999999);
  EXPECT_TRUE(HasBestValue(r));

  // The ranks come from the arcade's limits.
  kxArcadeRank::Limits limits;
  limits.stage[0] = 100;
  limits.stage[1] = 400;
  limits.total[0] = 1000;
  kxArcadeRank::SetLimits(&limits);
  EXPECT_EQ(GetStageRank(r, 3), 1);
  EXPECT_EQ(GetStageRank(r, 5), 2);
  EXPECT_EQ(GetRecordRank(r), 1);
  EXPECT_EQ(GetRecordRankScore(r), 99999999);

  // Null records and the end of a run.
  EXPECT_FALSE(SetStage(nullptr, true, 0, 1, 1));
  EXPECT_FALSE(SetTotal(nullptr, true, 1, 1));
  EXPECT_FALSE(IsRecorded(nullptr));
  ClearRecord(nullptr);
  ClearRecord(r);
  EXPECT_FALSE(IsRecorded(r));
  const int32_t scores[3] = {100, 200, 300};
  const uint32_t values[3] = {1, 1, 1};
  EXPECT_TRUE(RecordArcadeRun(r, scores, values, 3, 5));
  EXPECT_EQ(GetBestTotal(r), 600);
  const int32_t worse[3] = {500, 0, 0};
  EXPECT_FALSE(RecordArcadeRun(r, worse, values, 3, 5));
  EXPECT_EQ(GetStageScore(r, 0), 100) << "a run that is no new best keeps the stored stages";

  // Reward flags.
  EXPECT_FALSE(IsRewardGiven(5));
  SetRewardGiven(5, 1);
  SetRewardGiven(64, 1);
  SetRewardGiven(-1, 1);
  EXPECT_TRUE(IsRewardGiven(5));
  EXPECT_FALSE(IsRewardGiven(64));
  EXPECT_EQ(save_->arcade.zero[0], 0);
}

TEST_F(SaveRecordsTest, TheTopArcadeRecordsRankByTotalThenCharacterAndCourse) {
  auto record = [&](int32_t c, int32_t k, int32_t total) {
    kxSaveArcadeRecord* r = save_->GetArcadeRecord(c, k);
    SetStage(r, true, 0, total, 1);
    SetTotal(r, true, total, 1);
  };
  kxSaveArcadeRecord out;
  int32_t chara = 0;
  record(9, 0, 700);
  record(4, 3, 700);
  EXPECT_TRUE(GetTopArcadeRecord(2, &out, &chara));
  EXPECT_EQ(chara, -1);
  EXPECT_EQ(std::memcmp(&out, save_->GetArcadeRecord(0, 0), sizeof out), 0);
  record(4, 1, 700);
  record(20, 2, 900);
  record(1, 0, 100);  // fourth: no place
  struct Place {
    int32_t rank, chara, total;
  } const places[] = {{0, 20, 900}, {1, 4, 700}, {2, 4, 700}};
  for (const Place& p : places) {
    ASSERT_TRUE(GetTopArcadeRecord(p.rank, &out, &chara));
    EXPECT_EQ(chara, p.chara) << p.rank;
    EXPECT_EQ(out.bestTotal, p.total) << p.rank;
  }
  GetTopArcadeRecord(1, &out, &chara);
  EXPECT_EQ(std::memcmp(&out, save_->GetArcadeRecord(4, 1), sizeof out), 0) << "course 1 before course 3";
  EXPECT_FALSE(GetTopArcadeRecord(3, &out, &chara));
}

TEST_F(SaveRecordsTest, AnAchievementUnlocksAtItsThresholdAndOnEveryLaterCount) {
  EXPECT_TRUE(IncrementAchievement(12));
  EXPECT_EQ(unlocks_[12], 1);
  EXPECT_TRUE(IncrementAchievement(12));
  EXPECT_EQ(save_->GetAchievementCounter(12), 2);
  EXPECT_EQ(unlocks_[12], 2);
  save_->achievements.counters[12] = kxSaveData::kAchievementMax;
  EXPECT_TRUE(IncrementAchievement(12));
  EXPECT_EQ(save_->GetAchievementCounter(12), kxSaveData::kAchievementMax);
  EXPECT_EQ(unlocks_[12], 3);
  for (int32_t n : {-1, 46, 100}) EXPECT_FALSE(IncrementAchievement(n)) << n;

  // Mode events: out of their table nothing; the 100th of 43 also counts 45.
  ReportModeEvent(7);
  ReportModeEvent(-1);
  for (int32_t n = 0; n < kAchievementCount; ++n)
    if (n != 12) {
      EXPECT_EQ(save_->GetAchievementCounter(n), 0) << n;
    }
  for (int32_t i = 1; i <= 99; ++i) ReportModeEvent(4);
  EXPECT_EQ(save_->GetAchievementCounter(45), 0);
  ReportModeEvent(4);
  EXPECT_EQ(save_->GetAchievementCounter(43), 100);
  EXPECT_EQ(save_->GetAchievementCounter(45), 1);
  ReportModeEvent(0);
  EXPECT_EQ(save_->GetAchievementCounter(39), 1);
  // Battle events need a battle with a human side.
  ReportBattleEvent(3, 0);
  EXPECT_EQ(save_->GetAchievementCounter(25), 0);

  // The application hands an unlock to the achievement manager, or counts
  // it while there is none.
  kxApplication::ClearUnmanagedUnlocks();
  SetAchievementUnlockHook(&kxApplication::UnlockAchievement);
  IncrementAchievement(7);
  EXPECT_EQ(kxApplication::GetUnmanagedUnlocks(7), 1);
  kxApplication::ClearUnmanagedUnlocks();
}

TEST_F(SaveRecordsTest, TheCollectionReportCountsObtainedItemsOfTheListedKinds) {
  kxSaveContentTables& tables = GetSaveContentTables();
  auto art = [&](int32_t n, int32_t kind) {
    for (int32_t i = 0; i < n; ++i) {
      kxSaveContentRow row;
      row.kind = kind;
      row.saveIndex = static_cast<int32_t>(tables.galleryArt.rows.size());
      save_->collection.GetGalleryArtEntry(row.saveIndex)->state = kItemUntouched | kItemObtainedSeen;
      tables.galleryArt.rows.push_back(row);
    }
  };
  art(99, 1);
  art(5, 2);  // another kind: not counted
  ReportCollection();
  EXPECT_EQ(CountCollection(), 99);
  EXPECT_EQ(save_->GetAchievementCounter(20), 0);
  art(1, 5);
  ReportCollection();
  EXPECT_EQ(save_->GetAchievementCounter(20), 1);
  EXPECT_EQ(save_->GetAchievementCounter(21), 0);
  // Sound items: a save index shared by two rows counts once.
  for (int32_t i = 0; i < 2; ++i) {
    kxSaveContentRow row;
    row.kind = 1;
    row.saveIndex = 3;
    tables.soundItems.rows.push_back(row);
  }
  save_->collection.GetSoundItemEntry(3)->state = kItemUntouched | kItemObtainedNew;
  EXPECT_EQ(CountCollection(), 101);
}

TEST_F(SaveRecordsTest, PlayTimeStopsAtItsLimitAndNeverRunsBackwards) {
  kxSaveData& save = save_.Get();
  SetPlayTimeMark(1000000);
  save.playTime.microseconds = 35999998500000ull;
  AddPlayTime(3000000);
  EXPECT_EQ(save.playTime.microseconds, 35999999000000ull);
  EXPECT_EQ(GetPlayTimeSeconds(&save.playTime), 35999999);
  EXPECT_EQ(GetPlayTimeSeconds(nullptr), 0);

  save.playTime.microseconds = 0;
  SetPlayTimeMark(5000000);
  AddPlayTime(4000000);  // a clock before the mark
  EXPECT_EQ(save.playTime.microseconds, 0u);
  AddPlayTime(5250000);
  EXPECT_EQ(save.playTime.microseconds, 250000u);
  // The reset clears the block; the achievement progress stays.
  save.achievements.counters[3] = 4;
  save.achievements.stageFlagsX[5] = 1;
  save.achievements.stageFlagsY[6] = 1;
  save.Reset();
  EXPECT_EQ(save.playTime.microseconds, 0u);
  EXPECT_EQ(save.achievements.counters[3], 4u);
  EXPECT_EQ(save.achievements.stageFlagsX[5], 1);
  EXPECT_EQ(save.achievements.stageFlagsY[6], 1);
}

TEST_F(SaveRecordsTest, TheGhostBattleModeAndTutorialBlocks) {
  kxSaveData& save = save_.Get();
  // Ghost settings.
  kxSaveGhostSettings* ghost = GetGhostSettings();
  ASSERT_EQ(ghost, &save.ghost.settings);
  EXPECT_EQ(ghost->model, GetDefaultGhostModel());
  EXPECT_EQ(save.ghost.word4, 10u);
  const uint32_t pair[2] = {5, 6};
  SetGhostSettings(ghost, 3, 1, 2, pair, 9);
  const uint32_t expected[5] = {1, 2, 5, 6, 9};
  EXPECT_EQ(ghost->model, 3u);
  EXPECT_EQ(std::memcmp(ghost->settings, expected, sizeof expected), 0);
  ResetGhostSettings(ghost);
  const uint32_t reset[5] = {0, 0, 0, 1, 0};
  EXPECT_EQ(ghost->model, 17u);
  EXPECT_EQ(std::memcmp(ghost->settings, reset, sizeof reset), 0);

  // Endless best and tournaments.
  EXPECT_FALSE(save.SetEndlessBest(0));
  EXPECT_TRUE(save.SetEndlessBest(1));
  EXPECT_FALSE(save.SetEndlessBest(-3));
  EXPECT_EQ(save.GetEndlessBest(), 1);
  EXPECT_TRUE(save.SetTournamentFlag(2));
  EXPECT_FALSE(save.SetTournamentFlag(2));
  EXPECT_FALSE(save.SetTournamentFlag(5));
  EXPECT_FALSE(save.AreAllTournamentFlagsSet());
  for (int32_t k : {0, 1, 3, 4}) save.SetTournamentFlag(k);
  EXPECT_TRUE(save.AreAllTournamentFlagsSet());
  save.battleModes.tournamentWins = 99998;
  save.AddTournamentWin();
  save.AddTournamentWin();
  EXPECT_EQ(save.GetTournamentWinCount(), 99999);

  // Tutorial flags: the whole block, nothing past it.
  const uint32_t eula = save.eulaMarker;
  save.SetTutorialShown(3, 1);
  save.SetTutorialShown(269, 1);
  save.SetTutorialShown(270, 1);
  save.SetTutorialShown(-1, 1);
  EXPECT_TRUE(save.IsTutorialShown(3));
  EXPECT_TRUE(save.IsTutorialShown(269));
  EXPECT_FALSE(save.IsTutorialShown(270));
  EXPECT_EQ(save.eulaMarker, eula);
  save.Reset();
  EXPECT_FALSE(save.IsTutorialShown(3));
  EXPECT_FALSE(save.IsTutorialShown(269));
  EXPECT_EQ(save.GetEndlessBest(), 0);
  EXPECT_FALSE(save.AreAllTournamentFlagsSet());
  EXPECT_EQ(save.GetTournamentWinCount(), 0);
}

}  // namespace
