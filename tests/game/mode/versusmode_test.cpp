#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "duelframe.h"
#include "mode/kxbattleresultparam.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "versusrosterfixture.h"
#include "zokxrandom.h"

namespace {

// The manager over a duel of two stand-in fighters and a roster of five
// characters (and one kept out of the draws).
class VersusModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxVersusModeManager::Destroy();
    kxVersusModeManager::CreateInstance();
    roster.Add(1, "1aaa").Add(2, "1bbb").Add(3, "1ccc").Add(4, "1ddd").Add(5, "1eee").Add(6, "1fff", -1);
    zokxRandomSeed(99);
  }
  void TearDown() override { kxVersusModeManager::Destroy(); }
  static kxVersusModeManager& Manager() { return *kxVersusModeManager::GetInstance(); }
  kxDuelParam& Param() { return frame.Duel().GetDuelParam(); }
  // Ends a one-round bout with `result` (a double KO for a draw).
  void DecideBout(int32_t result) {
    Param().GetRule().SetRoundCount(1);
    frame.Duel().SetupJudge();
    frame.Duel().GetJudge().BeginRound();
    frame.Duel().GetJudge().SetActive();
    frame.Fighter(0).koFlag = result == kxDuelJudge::kSide1Won || result == kxDuelJudge::kDraw;
    frame.Fighter(1).koFlag = result == kxDuelJudge::kSide0Won || result == kxDuelJudge::kDraw;
    frame.Step();
    frame.Fighter(0).koFlag = frame.Fighter(1).koFlag = 0;
    ASSERT_EQ(frame.Duel().GetJudge().GetMatchWinner(), result == kxDuelJudge::kDraw ? kxDuelJudge::kDraw : result);
  }

  testsupport::DuelFrame frame;
  testsupport::VersusRoster roster;
  ScopedSaveRecord save;  // after the roster: the record answers over its table

  // The achievement counters the tournament's events 2 and 3 count on.
  int32_t TournamentEvents(int32_t event) { return save->GetAchievementCounter(39 + event); }
};

TEST_F(VersusModeTest, CandidatesLeaveOutNegativeRosterValues) {
  zokxVector<int32_t> list{42};
  kxVersusModeManager::CollectCandidates(&list);
  EXPECT_EQ(list, (zokxVector<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(VersusModeTest, DrawOpponentsNeverPairsACharacterWithItself) {
  struct Case {
    const char* name;
    zokxVector<int32_t> candidates;
    int32_t count;
  } const cases[] = {
      {"one full pass", {1, 2, 3, 4, 5}, 5},
      {"two candidates, odd count", {1, 2}, 7},
      {"more entries than candidates", {1, 2, 3}, 8},
      {"fewer entries than candidates", {1, 2, 3, 4, 5}, 3},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      zokxRandomSeed(seed);
      zokxVector<kxEndlessOpponent> out;
      kxVersusModeManager::DrawOpponents(c.count, c.candidates, &out);
      ASSERT_EQ(out.size(), static_cast<size_t>(c.count)) << c.name;
      std::set<int32_t> firstPass;
      for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NE(out[i].charaId, out[i].supportId) << c.name << " seed " << seed << " entry " << i;
        EXPECT_EQ(out[i].costume, 0);
        if (i < c.candidates.size()) firstPass.insert(out[i].charaId);
      }
      EXPECT_EQ(firstPass.size(), std::min(c.candidates.size(), out.size())) << c.name << ": no repeat in a pass";
    }
  }
  // Without candidates the draw ends with zeroed entries.
  zokxVector<kxEndlessOpponent> none;
  kxVersusModeManager::DrawOpponents(4, {}, &none);
  ASSERT_EQ(none.size(), 4u);
  for (const kxEndlessOpponent& o : none) EXPECT_EQ(o.charaId | o.supportId, 0);
}

TEST_F(VersusModeTest, TeamRoundEndDecidesTheMatch) {
  Param().SetMode(kxDuelParam::kTeamMode);
  kxVersusTeamState& team = Manager().GetTeam();

  // Winner stays: a draw while side 1 is on its third member ends it.
  team.ClearResults();
  Param().NextMember(1);
  Param().NextMember(1);
  DecideBout(kxDuelJudge::kDraw);
  team.OnRoundEnd();
  EXPECT_EQ(team.matchOver, 1);
  ASSERT_EQ(team.results.size(), 1u);
  EXPECT_EQ(team.results[0].winner, -1);

  // Winner stays: the loser brings its next member, the winner stays on.
  team.ClearResults();
  DecideBout(kxDuelJudge::kSide0Won);
  team.OnRoundEnd();
  EXPECT_EQ(team.matchOver, 0);
  EXPECT_EQ(Param().GetMemberIndex(0), 0);
  EXPECT_EQ(Param().GetMemberIndex(1), 1);

  // Member against member without every member: over after two wins.
  struct Case {
    const char* name;
    int32_t playAll;
    std::vector<int32_t> overAfterRound;
  } const cases[] = {
      {"two wins end it", 0, {0, 1}},
      {"every member plays", 1, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    team.SetRule(1, 1, 1, c.playAll);
    team.ClearResults();
    for (size_t round = 0; round < c.overAfterRound.size(); ++round) {
      DecideBout(kxDuelJudge::kSide1Won);
      team.OnRoundEnd();
      EXPECT_EQ(team.matchOver, c.overAfterRound[round]) << c.name << " round " << round;
    }
    EXPECT_EQ(team.CountWins(1), static_cast<int32_t>(c.overAfterRound.size())) << c.name;
  }
}

TEST_F(VersusModeTest, EndlessRunLevelsRecoveryAndReshuffles) {
  Param().SetMode(5);
  Param().GetPlayerParam(0)->SetCharaId(1);
  kxVersusEndlessState& endless = Manager().GetEndless();
  endless.Start();
  ASSERT_EQ(endless.opponents.size(), 5u);
  EXPECT_EQ(endless.playerChara, 1);

  struct Level {
    int32_t wins, level;
  } const levels[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {14, 2}, {15, 3}, {20, 4}, {9999, 4}};
  for (const Level& l : levels) {
    endless.wins = l.wins;
    endless.nextOpponent = 0;
    endless.SetUpNextBattle();
    EXPECT_EQ(Param().GetPlayerParam(1)->GetCpuLevel(), l.level) << l.wins;
    EXPECT_TRUE(Param().GetPlayerParam(1)->IsCpu());
    EXPECT_EQ(Param().GetRule().roundCount, 1);
  }

  struct Recovery {
    const char* name;
    float elapsed, life, carried;
  } const recoveries[] = {
      {"8 s: 45 percent", 8.0f, 300.0f, 750.0f},      {"50 s: 20 percent", 50.0f, 300.0f, 500.0f},
      {"89 s: 5 percent", 89.0f, 300.0f, 350.0f},     {"89.5 s: nothing", 89.5f, 300.0f, 300.0f},
      {"at most the maximum", 0.0f, 900.0f, 1000.0f},
  };
  for (const Recovery& r : recoveries) {
    endless.nextOpponent = 0;
    endless.OnWin(1000.0f, r.life, r.elapsed);
    EXPECT_FLOAT_EQ(endless.carriedLife, r.carried) << r.name;
  }

  // Every candidate met: the next win draws a new shuffle and the run goes
  // on.
  endless.Start();
  for (int32_t battle = 0; battle < 5; ++battle) {
    endless.SetUpNextBattle();
    endless.OnWin(1000.0f, 500.0f, 95.0f);
  }
  EXPECT_EQ(endless.wins, 5);
  EXPECT_EQ(endless.nextOpponent, 0);
  std::set<int32_t> met;
  for (const kxEndlessOpponent& o : endless.history) met.insert(o.charaId);
  EXPECT_EQ(met, (std::set<int32_t>{1, 2, 3, 4, 5}));
  endless.SetUpNextBattle();
  EXPECT_EQ(endless.history.size(), 6u);
  EXPECT_FLOAT_EQ(Param().GetPlayerParam(0)->GetStartLife(), 500.0f) << "the carried life";
}

TEST_F(VersusModeTest, EndlessWithoutCandidatesSetsUpNobody) {
  testsupport::VersusRoster empty;  // replaces the roster: no character
  Param().SetMode(5);
  kxVersusEndlessState& endless = Manager().GetEndless();
  endless.Start();
  EXPECT_TRUE(endless.opponents.empty());
  Param().GetPlayerParam(1)->SetCharaId(77);
  endless.SetUpNextBattle();
  EXPECT_TRUE(endless.history.empty());
  EXPECT_EQ(Param().GetPlayerParam(1)->GetCharaId(), 77);
}

TEST_F(VersusModeTest, TournamentOfEightWithOneHuman) {
  Param().SetMode(14);
  Param().GetMemberParam(0, 0)->SetCharaId(1);
  kxVersusTournamentState& t = Manager().GetTournament();
  t.Init(3, 8, 1);
  EXPECT_EQ(t.roundCount, 3);
  EXPECT_EQ(t.cpuLevel, 2);
  EXPECT_TRUE(Param().GetPlayerParam(1)->IsCpu());
  t.Setup();
  ASSERT_EQ(t.entrants.size(), 8u);
  int32_t humans = 0, human = -1;
  for (size_t i = 0; i < t.entrants.size(); ++i)
    if (t.entrants[i].controller >= 0) ++humans, human = static_cast<int32_t>(i);
  ASSERT_EQ(humans, 1);

  // The human wins every match it plays; elsewhere the left entrant wins.
  std::vector<size_t> matchesPerRound;
  int32_t played = 0;
  for (;;) {
    if (t.currentMatch == 0) matchesPerRound.push_back(t.matches.size());
    kxDuelParam* duel = t.SetUpMatch();
    ASSERT_NE(duel, nullptr);
    int32_t left = -1, right = -1;
    t.GetCurrentMatch(&left, &right);
    EXPECT_EQ(duel->GetPlayerParam(0)->IsCpu(), t.entrants[static_cast<size_t>(left)].controller == -1);
    EXPECT_EQ(duel->GetPlayerParam(1)->GetCpuLevel(), 2);
    t.RecordResult(right == human ? 1 : 0);
    ++played;
    const int32_t over = t.Advance();
    if (over != 0) break;
    EXPECT_EQ(TournamentEvents(2) + TournamentEvents(3), 0) << "nothing is written before the final";
  }
  EXPECT_EQ(played, 7);
  EXPECT_EQ(matchesPerRound, (std::vector<size_t>{4, 2, 1}));
  EXPECT_EQ(t.GetWinner(), human);
  const uint8_t* flags = save->battleModes.tournamentFlags;
  EXPECT_EQ((std::vector<int32_t>{flags[0], flags[1], flags[2], flags[3], flags[4]}),
            (std::vector<int32_t>{0, 0, 1, 0, 0}));
  EXPECT_EQ(TournamentEvents(2), 1);
  EXPECT_EQ(TournamentEvents(3), 0);
  EXPECT_EQ(save->GetTournamentWinCount(), 1);

  // The result window's player rows read the final's entrants.
  const kxVersusModeManager::PlayerRow row0 = Manager().GetPlayerRow(0);
  const kxVersusModeManager::PlayerRow row1 = Manager().GetPlayerRow(1);
  EXPECT_NE(row0.HasPlayer(), row1.HasPlayer());
  EXPECT_EQ((row0.HasPlayer() ? row0 : row1).padSlot, 0);
}

TEST_F(VersusModeTest, TournamentWithTwoHumansUsesTheStoredCustomisation) {
  Param().SetMode(14);
  Param().GetMemberParam(0, 0)->SetCharaId(1);
  Param().GetMemberParam(1, 0)->SetCharaId(2);
  kxVersusTournamentState& t = Manager().GetTournament();
  t.Init(5, 8, 2);
  EXPECT_EQ(t.cpuLevel, 4);
  kxDuelCustomRecord record;
  record.id = 17;
  // Player 1 plays side 1's first member: block 2 x 1 + 0.
  t.SetCustomBlock(2, 3, 40000, record, record, record);
  t.Setup();
  // Put both humans into the first match.
  int32_t first = -1, second = -1;
  for (size_t i = 0; i < t.entrants.size(); ++i) {
    if (t.entrants[i].controller < 0) continue;
    (t.entrants[i].playerNumber == 1 ? second : first) = static_cast<int32_t>(i);
  }
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(t.entrants[static_cast<size_t>(second)].padIndex, 1);
  EXPECT_EQ(t.entrants[static_cast<size_t>(second)].charaId, 2);
  t.matches[0] = {second, first, 0};
  kxDuelParam* duel = t.SetUpMatch();
  const kxDuelInput* side0 = duel->GetPlayerParam(0);
  EXPECT_FALSE(side0->IsCpu());
  EXPECT_EQ(side0->GetSlot(), 1);
  EXPECT_EQ(side0->GetPlayerNumber(), 1);
  EXPECT_EQ(side0->GetCostume(), 3);
  EXPECT_EQ(side0->GetColour(), 32767) << "kept within the setting's range";
  EXPECT_EQ(side0->GetCustomRecord(0).id, 17);
  EXPECT_EQ(t.GetPlayerOneSide(1), 1);
}

TEST_F(VersusModeTest, DrawsRepeatFromOneSeed) {
  Param().SetMode(14);
  auto run = [this] {
    zokxRandomSeed(2024);
    kxVersusTournamentState& t = Manager().GetTournament();
    t.Init(3, 8, 1);
    t.Setup();
    std::vector<int32_t> out;
    for (const kxTournamentEntrant& e : t.entrants) out.insert(out.end(), {e.charaId, e.supportId, e.controller});
    kxVersusEndlessState& endless = Manager().GetEndless();
    endless.Start();
    for (const kxEndlessOpponent& o : endless.opponents) out.insert(out.end(), {o.charaId, o.supportId});
    return out;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(VersusModeTest, ResetStartsAFreshProgressAndASecondCreateKeepsTheManager) {
  Manager().GetEndless().wins = 12;
  Manager().GetEndless().carriedLife = 5.0f;
  Manager().GetTournament().currentRound = 2;
  Manager().GetTeam().rule = 1;
  Manager().Reset();
  EXPECT_EQ(kxVersusModeManager::GetCurrentWinCount(), 0);
  EXPECT_FLOAT_EQ(Manager().GetEndless().carriedLife, 5.0f);
  EXPECT_EQ(Manager().GetTournament().currentRound, -1);
  EXPECT_EQ(Manager().GetTeam().rule, 0);
  kxVersusModeManager::CreateInstance();
  EXPECT_EQ(Manager().GetTournament().currentRound, -1) << "a second create keeps the manager";
}

}  // namespace
