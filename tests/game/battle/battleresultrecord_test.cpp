// The battle result evaluation over the synthetic battle result parameters:
// grades, averages, round marks and points from the judge's round records,
// the side that is evaluated by game mode, and the parameter table's file
// reading and rank tests.
#include <gtest/gtest.h>

#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattleresultrecord.h"
#include "battleresultparambuilder.h"
#include "cmn/kxgame.h"
#include "mode/kxbattleresultparam.h"
#include "network/kxnetmanager.h"
#include "roundscript.h"
#include "testfighter.h"

namespace {

using testsupport::RoundSpec;

class BattleEvaluation : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<uint8_t> payload = testsupport::BattleResultParamBuilder::Synthetic().Build();
    param_.LoadPayload(payload.data(), payload.size());
    kxGame::Get().owned.battleResultParam = &param_;
    kxGame::Get().owned.duelManager = &duel_;
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
    }
    duel_.GetDuelParam().SetMode(1);
    duel_.SetupJudge();
  }
  void TearDown() override {
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.battleResultParam = nullptr;
    kxNetManager::SetInstance(nullptr);
  }
  // A new match of `rounds` rounds played as the specs say.
  void Play(int8_t rounds, const std::vector<RoundSpec>& specs) {
    duel_.GetDuelParam().GetRule().SetRoundCount(rounds);
    duel_.SetupJudge();
    duel_.GetJudge().Reset();
    testsupport::TestFighter* f[2] = {&fighters_[0], &fighters_[1]};
    for (const RoundSpec& spec : specs) testsupport::PlayRound(duel_, f, spec);
  }

  kxBattleResultParam param_;
  kxDuelManager duel_;
  testsupport::TestFighter fighters_[2];
};

TEST_F(BattleEvaluation, GradesAveragesMarksAndPointsOfSide0) {
  using E = RoundSpec;
  struct Case {
    const char* name;
    int8_t rounds;
    std::vector<RoundSpec> specs;
    std::vector<int32_t> grades;  // time, life, quality, total
    int32_t averageTime, averageLife;
    std::vector<int32_t> marks;
    int32_t totalPoints, toNext;
  } const cases[] = {
      // Two perfect 30-second wins of three rounds: the third round counts
      // as full life and no time.
      {"perfect wins",
       3,
       {{E::kKo, 0, 30, 100.0f}, {E::kKo, 0, 30, 100.0f}},
       {0, 0, 0, 0},
       20,
       100,
       {2, 2, 8, 8, 8},
       9000,
       0},
      // A time-up win is mark 1 even at full life.
      {"time-up win at full life",
       1,
       {{E::kTimeUp, 0, 60, 100.0f}},
       {3, 0, 3, 2},
       60,
       100,
       {1, 8, 8, 8, 8},
       6000,
       1000},
      // A lost match: grades 4 without averages, but its points still count.
      {"lost match",
       3,
       {{E::kKo, 1, 30, 80.0f}, {E::kKo, 1, 30, 80.0f}},
       {4, 4, 4, 3},
       0,
       0,
       {7, 7, 8, 8, 8},
       3000,
       2000},
      // Round times count at most 99 seconds.
      {"a 120-second round counts 99", 1, {{E::kKo, 0, 120, 50.0f}}, {4, 2, 3, 3}, 99, 50, {0, 8, 8, 8, 8}, 4500, 500},
      // Special finishes by the loser's KO kind, a draw by KO in between.
      {"special finishes and a double KO",
       3,
       {{E::kKo, 0, 30, 50.0f, 3}, {E::kDoubleKo, -1, 30, 0.0f}, {E::kKo, 0, 30, 50.0f, 2}},
       {1, 3, 2, 2},
       30,
       33,
       {5, 3, 6, 8, 8},
       6000,
       1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(c.rounds, c.specs);
    kxBattleEvaluation e;
    const int32_t total = kxBattleResultRecord::EvaluateSide(0, &e);
    EXPECT_EQ(total, e.totalGrade);
    EXPECT_EQ((std::vector<int32_t>{e.timeGrade, e.lifeGrade, e.qualityGrade, e.totalGrade}), c.grades);
    EXPECT_EQ(e.averageTime, c.averageTime);
    EXPECT_EQ(e.averageLife, c.averageLife);
    EXPECT_EQ(std::vector<int32_t>(e.roundMarks, e.roundMarks + 5), c.marks);
    EXPECT_EQ(e.totalPoints, c.totalPoints);
    EXPECT_EQ(e.pointsToNextGrade, c.toNext);
    EXPECT_EQ(e.noEvaluation, 0);
  }
}

TEST_F(BattleEvaluation, ARoundCountAboveFiveIsEvaluatedOverTheFiveRecords) {
  // Seven rounds of the rules, four won by side 0 in 30 seconds at half
  // life: the fifth record is unplayed (full life, no time), the sixth and
  // seventh rounds have no record of their own.
  Play(7, std::vector<RoundSpec>(4, RoundSpec{RoundSpec::kKo, 0, 30, 50.0f}));
  kxBattleEvaluation e;
  kxBattleResultRecord::EvaluateSide(0, &e);
  EXPECT_EQ(e.averageTime, 24);
  EXPECT_EQ(e.averageLife, 60);
  EXPECT_EQ(std::vector<int32_t>(e.roundMarks, e.roundMarks + 5), (std::vector<int32_t>{0, 0, 0, 0, 8}));
}

TEST_F(BattleEvaluation, NoRoundsGiveAveragesOf0) {
  Play(0, {});
  kxBattleEvaluation e;
  kxBattleResultRecord::EvaluateSide(0, &e);
  EXPECT_EQ(e.averageTime, 0);
  EXPECT_EQ(e.averageLife, 0);
  EXPECT_EQ(e.timeGrade, 4);
}

TEST_F(BattleEvaluation, TheEvaluatedSideFollowsTheModeAndTheWinner) {
  class OnlineSide1 : public kxNetManager {
   public:
    int32_t GetLocalSide() const override { return 1; }
  } online;
  struct Case {
    const char* name;
    int32_t mode;
    int32_t winner;
    int32_t side;
  } const cases[] = {
      {"main mode: side 0 though it lost", 2, 1, 0}, {"online: the local side", 6, 0, 1},
      {"versus, both human, side 1 won", 1, 1, 1},   {"versus, both human, side 0 won", 1, 0, 0},
      {"another mode: the winner", 12, 1, 1},
  };
  kxNetManager::SetInstance(&online);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(1, {{RoundSpec::kKo, c.winner, 30, 100.0f}});
    duel_.GetDuelParam().SetMode(c.mode);
    EXPECT_EQ(kxBattleResultRecord::GetEvaluatedSide(), c.side);
    kxBattleResultRecord record;
    record.Evaluate();
    kxBattleEvaluation e;
    kxBattleResultRecord::EvaluateSide(c.side, &e);
    EXPECT_EQ(record.evaluation.totalGrade, e.totalGrade);
    EXPECT_EQ(record.GetGrade(3), e.totalGrade);
    EXPECT_EQ(record.GetGrade(4), 0);
  }
}

TEST(BattleResultParam, RowsOutsideThePayloadAreNotReadAndRanksAreBounded) {
  testsupport::BattleResultParamBuilder b;
  b.Add("ID_TIME", {20, 30, 40, 60, 99}).Add("ID_LIFE", {90, 70, 50, 30, 10}).Add("ID_POINT", {5, 4, 3, 2, 1});
  std::vector<uint8_t> payload = b.Build();
  kxBattleResultParam param;
  // The header claims more rows than the payload holds; the last row's
  // name points past the end.
  payload[4] = 50;
  payload[kxBattleResultParam::kHeaderSize + 2 * kxBattleResultParam::kRowSize] = 0xF0;
  param.LoadPayload(payload.data(), payload.size());
  EXPECT_EQ(param.GetValue("ID_TIME", 4), 99);
  EXPECT_EQ(param.GetValue("ID_LIFE", 0), 90);
  EXPECT_EQ(param.GetPoint(0), 0) << "the row without a readable name is no \"ID_POINT\"";
  struct Case {
    const char* name;
    int32_t got, want;
  } const cases[] = {
      {"time above b x value[4]", param.GetTimeRank(100, 1), 4},
      {"time at the first threshold", param.GetTimeRank(40, 2), 0},
      {"life 0 with every value above 0", param.GetLifeRank(0.0f, 1), 4},
      {"life at a threshold", param.GetLifeRank(140.0f, 2), 1},
      {"quality without its row", param.GetQualityRank(500, 1), 0},
      {"arcade rate without its row", param.GetArcadeDifficultRate(2), 100},
      {"arcade rate outside 0-4", param.GetArcadeDifficultRate(5), 0},
      {"value outside 0-4", param.GetValue("ID_TIME", 5), 0},
      {"missing row", param.GetValue("ID_NOTHING", 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(BattleResultParam, GoldRowsByModeAndPlace) {
  testsupport::BattleResultParamBuilder b;
  b.Add("ID_GP", {500, 400, 300, 200, 100})
      .Add("ID_GP_TEAM", {60, 0, 0, 0, 6})
      .Add("ID_GP_ENDLESS", {70, 0, 0, 0, 7})
      .Add("ID_GP_ENDLESS_UP", {80, 0, 0, 0, 8})
      .Add("ID_GP_TOURNAMENT_1", {11, 12, 13, 14, 15})
      .Add("ID_GP_TOURNAMENT_2", {21, 22, 23, 24, 25})
      .Add("ID_GP_TOURNAMENT_3", {31, 32, 33, 34, 35});
  const std::vector<uint8_t> payload = b.Build();
  kxBattleResultParam param;
  param.LoadPayload(payload.data(), payload.size());
  kxBattleResultParam empty;
  struct Case {
    const char* name;
    int32_t got, want;
  } const cases[] = {
      {"endless first", param.GetEndlessGp(1, 0), 70},
      {"endless later", param.GetEndlessGp(0, 0), 7},
      {"endless up first", param.GetEndlessGp(1, 1), 80},
      {"endless up later", param.GetEndlessGp(0, 1), 8},
      {"team first", param.GetTeamGp(1), 60},
      {"team later", param.GetTeamGp(0), 6},
      {"not a tournament: ID_GP value[4] whatever the index", param.GetTournamentGp(3, 0, 1, 1), 100},
      {"index 5", param.GetTournamentGp(5, 1, 0, 0), 0},
      {"index 5 outside a tournament", param.GetTournamentGp(5, 0, 0, 0), 0},
      {"tournament winner", param.GetTournamentGp(2, 1, 0, 0), 13},
      {"tournament second", param.GetTournamentGp(2, 1, 0, 1), 23},
      {"tournament third before second", param.GetTournamentGp(2, 1, 1, 1), 33},
      {"tournament first value", param.GetTournamentGpFirst(1, 0, 1), 21},
      {"empty table: endless", empty.GetEndlessGp(1, 1), 0},
      {"empty table: team", empty.GetTeamGp(1), 0},
      {"empty table: tournament", empty.GetTournamentGp(0, 1, 0, 0), 0},
      {"empty table: difficulty rate", empty.GetArcadeDifficultRate(0), 100},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
