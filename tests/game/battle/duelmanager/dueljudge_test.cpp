#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/duelmanager/kxdueljudge.h"
#include "battle/kxbattledirectionmanager.h"
#include "duelframe.h"

namespace {

using testsupport::DuelFrame;

// A duel at 60 frames per second with the judge set up from the rules and
// the first round begun.
class JudgeTest : public ::testing::Test {
 protected:
  void Begin(int16_t timeLimit = 99, int8_t rounds = 3) {
    f.Duel().GetDuelParam().GetRule().SetTimeLimit(timeLimit);
    f.Duel().GetDuelParam().GetRule().SetRoundCount(rounds);
    f.Duel().SetupJudge();
    judge().BeginRound();
    judge().SetActive();
  }
  kxDuelJudge& judge() { return f.Duel().GetJudge(); }
  void SetLife(int32_t side, float life, float max) {
    f.Duel().GetSideSlot(side).SetMaxLife(max);
    f.Duel().GetSideSlot(side).SetLife(life);
  }
  // Ends the current round with `result` (by KO, a double KO for a draw)
  // and begins the next.
  void DecideRound(int32_t result) {
    f.Fighter(0).koFlag = result == kxDuelJudge::kSide1Won || result == kxDuelJudge::kDraw;
    f.Fighter(1).koFlag = result == kxDuelJudge::kSide0Won || result == kxDuelJudge::kDraw;
    f.Step();
    ASSERT_EQ(judge().GetRecord(-1).result, result);
    f.Fighter(0).koFlag = f.Fighter(1).koFlag = 0;
    judge().BeginRound();
  }
  DuelFrame f;
};

TEST_F(JudgeTest, KnockOutsDecideTheRound) {
  struct Case {
    const char* name;
    int32_t dead0, dying0, dead1, dying1;
    uint32_t koKind0, koKind1;
    int32_t result, flags;
    float lifePercent;
  } const cases[] = {
      {"double KO: draw, side 1's life", 1, 0, 1, 0, 0, 0, 1, 0x80, 25.0f},
      {"side 1 down", 0, 0, 1, 0, 0, 1u << 2, 2, 0x03, 60.0f},
      {"side 0 down by both KO kinds", 1, 0, 0, 0, (1u << 2) | (1u << 3), 0, 3, 0x07, 25.0f},
      {"side 0 still going down holds it", 1, 1, 1, 0, 0, 0, 0, 0, 0.0f},
      {"side 1 still going down holds it", 1, 0, 1, 1, 0, 0, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    SetLife(0, 600.0f, 1000.0f);
    SetLife(1, 500.0f, 2000.0f);
    kxPlayer& p0 = f.Fighter(0);
    kxPlayer& p1 = f.Fighter(1);
    p0.koFlag = c.dead0, p0.dyingWord = c.dying0, p0.koKindBits = c.koKind0;
    p1.koFlag = c.dead1, p1.dyingWord = c.dying1, p1.koKindBits = c.koKind1;
    f.events.clear();
    f.Step();
    f.Step();
    const kxDuelJudge::RoundRecord& r = judge().GetRecord(-1);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_FLOAT_EQ(r.lifePercent, c.lifePercent);
    const auto ko = f.EventsNamed("ko");
    if (c.result != 0) {
      // "ko" twice, arguments 0 then 1, only on the deciding update.
      ASSERT_EQ(ko.size(), 2u);
      EXPECT_EQ(ko[0].args, std::vector<int32_t>{0});
      EXPECT_EQ(ko[1].args, std::vector<int32_t>{1});
    } else {
      EXPECT_TRUE(ko.empty());
    }
    for (kxPlayer* p : {&p0, &p1}) p->koFlag = p->dyingWord = 0, p->koKindBits = 0;
  }
}

TEST_F(JudgeTest, TimeUpComparesLifeRatios) {
  struct Case {
    const char* name;
    float life0, max0, life1, max1;
    int32_t dying;  // side 0 dead and dying
    int32_t direction;
    int32_t result, flags;
  } const cases[] = {
      {"equal ratios, unequal life: draw", 1000.0f, 2000.0f, 500.0f, 1000.0f, 0, 0, 1, 0x40},
      {"side 0 ahead", 900.0f, 1000.0f, 500.0f, 1000.0f, 0, 0, 2, 0x40},
      {"side 1 ahead", 100.0f, 1000.0f, 500.0f, 1000.0f, 0, 0, 3, 0x40},
      {"a fighter going down holds the time-up", 900.0f, 1000.0f, 500.0f, 1000.0f, 1, 0, 0, 0},
      {"a running direction holds the time-up", 900.0f, 1000.0f, 500.0f, 1000.0f, 0, 16, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(1);  // 1.5 seconds: 90 frames at 60 frames per second
    SetLife(0, c.life0, c.max0);
    SetLife(1, c.life1, c.max1);
    f.Fighter(0).koFlag = f.Fighter(0).dyingWord = c.dying;
    if (c.direction != 0) kxBattleDirectionManager::BeginDirection(-1, c.direction);
    f.events.clear();
    f.Steps(89);
    EXPECT_EQ(judge().GetRecord(-1).result, 0);
    f.Steps(3);  // decided on the first; the event arrives on the third
    EXPECT_EQ(judge().GetRecord(-1).result, c.result);
    EXPECT_EQ(judge().GetRecord(-1).flags, c.flags);
    EXPECT_EQ(judge().GetRemainingFrames(), 0.0f);
    EXPECT_EQ(f.EventsNamed("Timeup").size(), c.result != 0 ? 1u : 0u);
    if (c.result != 0) {
      EXPECT_EQ(judge().GetRecord(-1).roundTime, 1);
    }
    kxBattleDirectionManager::EndDirection(c.direction);
    f.Fighter(0).koFlag = f.Fighter(0).dyingWord = 0;
  }
}

TEST_F(JudgeTest, TimerSecondsAreOneAndAHalfSeconds) {
  f.Duel().GetDuelParam().GetRule().SetTimeLimit(99);
  f.Duel().SetupJudge();
  EXPECT_EQ(judge().GetRemainingFrames(), 148.0f * 60.0f);
  EXPECT_EQ(judge().GetLimitFrames(), 148.5f * 60.0f);
  EXPECT_EQ(judge().GetRemainingSeconds(), 99);
  judge().BeginRound();
  judge().SetActive();
  EXPECT_EQ(judge().GetRemainingFrames(), 148.5f * 60.0f);
  EXPECT_EQ(judge().GetRemainingSeconds(), 99);
  EXPECT_EQ(judge().GetLimitSeconds(), 99);

  // 10 timer seconds of play; adding time never passes the limit.
  f.Steps(900);
  EXPECT_EQ(judge().GetRemainingSeconds(), 89);
  EXPECT_EQ(judge().GetElapsedSeconds(), 10);
  EXPECT_EQ(judge().GetTotalSeconds(), 10);
  judge().AddTime(4);
  EXPECT_EQ(judge().GetRemainingSeconds(), 93);
  judge().AddTime(50);
  EXPECT_EQ(judge().GetRemainingSeconds(), 99);
  EXPECT_EQ(judge().GetElapsedSeconds(), 0);

  // The fighters' pause and a timer-stopping direction (taunt) hold it.
  judge().pause = 1;
  f.Steps(200);
  judge().pause = 0;
  kxBattleDirectionManager::BeginDirection(0, 14);
  f.Steps(200);
  kxBattleDirectionManager::EndDirection(14);
  EXPECT_EQ(judge().GetRemainingSeconds(), 99);

  // No limit: no remaining time, the total still counts.
  f.Duel().GetDuelParam().GetRule().SetTimeLimit(-1);
  f.Duel().SetupJudge();
  judge().BeginRound();
  judge().SetActive();
  EXPECT_EQ(judge().GetRemainingSeconds(), -1);
  f.Steps(180);
  EXPECT_EQ(judge().GetRemainingFrames(), -1.0f);
  EXPECT_EQ(judge().GetElapsedSeconds(), 2);
  EXPECT_EQ(judge().GetTotalSeconds(), 2);
  EXPECT_EQ(judge().GetRecord(-1).result, 0);
}

TEST_F(JudgeTest, ASuperAttackCinematicKeepsTheTimeAboveZero) {
  Begin(1);
  f.Steps(80);
  kxBattleDirectionManager::BeginDirection(0, 6);
  f.Steps(100);
  EXPECT_GT(judge().GetRemainingFrames(), 0.0f);
  EXPECT_EQ(judge().GetRecord(-1).result, 0);
  kxBattleDirectionManager::EndDirection(6);
  f.Steps(2);
  EXPECT_EQ(judge().GetRecord(-1).result, kxDuelJudge::kDraw);
}

// A presentation that runs when the clock runs out holds the time-up back
// until it ends, but not for good: one that never ends (a just guard whose
// slide never stopped once kept a round from its end) holds it ten seconds,
// then the round is judged on the fighters' life all the same.
TEST_F(JudgeTest, APresentationThatNeverEndsHoldsTheTimeUpForTenSecondsAtMost) {
  struct Case {
    const char* name;
    int32_t actor, kind;
    int32_t endsAfter;  // held updates before the presentation ends; -1 never
    int32_t decidedAt;  // the update that decides the round
  } const cases[] = {
      {"a just guard's, never ending", 1, 17, -1, 690},
      {"a stage gimmick's, never ending", -1, 16, -1, 690},
      {"a super attack's cinematic, never ending", 0, 6, -1, 690},
      {"a just guard's, ending in time", 1, 17, 300, 390},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(1);  // the clock runs out on update 90
    SetLife(0, 900.0f, 1000.0f);
    SetLife(1, 500.0f, 1000.0f);
    f.Steps(80);
    kxBattleDirectionManager::BeginDirection(c.actor, c.kind);
    f.events.clear();
    int32_t decidedAt = -1;
    for (int32_t update = 81; update <= 800 && decidedAt < 0; ++update) {
      if (c.endsAfter >= 0 && update == 90 + c.endsAfter) kxBattleDirectionManager::EndDirection(c.kind);
      f.Step();
      if (judge().GetRecord(-1).result != 0) decidedAt = update;
    }
    EXPECT_EQ(decidedAt, c.decidedAt);
    EXPECT_EQ(judge().GetRecord(-1).result, kxDuelJudge::kSide0Won);
    EXPECT_EQ(judge().GetRecord(-1).flags, kxDuelJudge::kFlagTimeUp);
    EXPECT_EQ(judge().GetRemainingFrames(), 0.0f);
    f.Steps(2);
    EXPECT_EQ(f.EventsNamed("Timeup").size(), 1u);
    kxBattleDirectionManager::EndDirection(c.kind);
  }
}

TEST_F(JudgeTest, RoundsAndTheMatch) {
  struct Case {
    const char* name;
    int8_t rounds;
    std::vector<int32_t> results;
    int32_t matchWinner;
    bool decided, deciding, matchPoint0, matchPoint1;
  } const cases[] = {
      {"one win each and a draw", 3, {2, 3, 1}, 1, true, false, false, false},
      {"side 0 won the first", 3, {2}, 2, false, false, true, false},
      {"one each: the next decides", 3, {2, 3}, 1, false, true, true, true},
      {"side 1 twice", 3, {3, 3}, 3, true, true, true, true},
      {"two rounds: always decided", 2, {}, 1, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(99, c.rounds);
    for (int32_t r : c.results) DecideRound(r);
    EXPECT_EQ(judge().GetMatchWinner(), c.matchWinner);
    EXPECT_EQ(judge().IsMatchDecided(), c.decided);
    EXPECT_EQ(judge().IsDecidingRound(), c.deciding);
    EXPECT_EQ(judge().IsMatchPoint(0), c.matchPoint0);
    EXPECT_EQ(judge().IsMatchPoint(1), c.matchPoint1);
    EXPECT_EQ(judge().IsMatchPointByFlag(1), c.matchPoint0);
  }
}

TEST_F(JudgeTest, RoundQueriesAndTheSixthRound) {
  Begin(99, 5);
  DecideRound(kxDuelJudge::kSide1Won);
  EXPECT_EQ(judge().GetWinnerSide(false, 0), 1);
  EXPECT_EQ(judge().GetLoserSide(false, 0), 0);
  EXPECT_EQ(judge().GetWinnerSide(false, -1), -1);  // the new round
  EXPECT_EQ(judge().GetLoserSide(false, -1), -1);
  DecideRound(kxDuelJudge::kDraw);
  EXPECT_TRUE(judge().IsDraw(false, 1));
  EXPECT_FALSE(judge().IsDraw(true, 0));
  EXPECT_EQ(judge().GetWinnerSide(true, 0), 1);
  int32_t w0 = 0, w1 = 0;
  judge().GetRoundWins(&w0, &w1, -1);
  EXPECT_EQ(w0, 1);
  EXPECT_EQ(w1, 2);
  DecideRound(kxDuelJudge::kSide0Won);
  DecideRound(kxDuelJudge::kSide0Won);
  DecideRound(kxDuelJudge::kSide0Won);
  // The sixth round writes the first record again.
  EXPECT_EQ(judge().GetCurrentRound(), 5);
  EXPECT_EQ(judge().ClampRound(-1), 0);
  EXPECT_EQ(judge().GetRecord(-1).result, kxDuelJudge::kSide1Won);
  EXPECT_EQ(judge().ClampRound(7), 0);
}

TEST_F(JudgeTest, FirstHitAndCountedGoals) {
  struct Goal {
    const char* name;
    int32_t kind, value;
    int32_t firstHit;  // side, -1 none
    int32_t counter;   // side 0's counter set to 1 before the check, -1 none
    int32_t met;
  } const goals[] = {
      {"first hit by side 0", 33, 0, 0, -1, 1},
      {"first hit by side 0, side 1 hit first", 33, 0, 1, -1, 0},
      {"first hit by side 0, no hit yet", 33, 0, -1, -1, 0},
      {"counter 12 reaches 2", 34, 2, -1, 12, 0},
      {"counter 6 reaches 1", 40, 1, -1, 6, 1},
      {"counter 1 reaches 1", 44, 1, -1, 1, 1},
      {"counter 14 reaches 1", 210, 1, -1, 14, 1},
      {"a kind without a condition", 219, 0, -1, -1, 0},
  };
  for (const Goal& g : goals) {
    SCOPED_TRACE(g.name);
    Begin();
    kxDuelJudge::ScmWait w;
    w.id = g.kind;
    w.value = g.value;
    w.name = g.name;
    judge().AddGoal(w);
    EXPECT_TRUE(judge().HasNoFirstHit());
    if (g.firstHit >= 0) {
      judge().SetFirstHit(g.firstHit);
      EXPECT_FALSE(judge().HasNoFirstHit());
      EXPECT_EQ(f.Duel().GetSideCounters(g.firstHit)[13], 1);
    }
    if (g.counter >= 0) f.Duel().GetSideCounters(0)[g.counter] = 1;
    EXPECT_EQ(judge().CheckGoal(0), g.met);
    // A met goal stays met when the counter falls again.
    if (g.counter >= 0) f.Duel().GetSideCounters(0)[g.counter] = 0;
    EXPECT_EQ(judge().CheckGoal(0), g.met);
    // Outside a round in play a counted goal answers 0.
    judge().SetInactive();
    EXPECT_EQ(judge().CheckGoal(0), 0);
    EXPECT_EQ(judge().CheckGoal(5), 0);  // no such goal
  }
}

TEST_F(JudgeTest, ResultGoalsAnswerAfterTheRound) {
  struct Case {
    const char* name;
    int32_t kind;
    std::vector<int32_t> results;
    int32_t met;
  } const cases[] = {
      {"win without losing a round", 32, {2, 2}, 1},
      {"win after losing one", 32, {3, 2, 2}, 0},
      {"won by time-up required, won by KO", 48, {2}, 0},
      {"lost", 32, {3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    kxDuelJudge::ScmWait w;
    w.id = c.kind;
    w.name = "RESULT";
    judge().AddGoal(w);
    for (size_t i = 0; i < c.results.size(); ++i) {
      f.Fighter(0).koFlag = c.results[i] == kxDuelJudge::kSide1Won;
      f.Fighter(1).koFlag = c.results[i] == kxDuelJudge::kSide0Won;
      f.Step();
      f.Fighter(0).koFlag = f.Fighter(1).koFlag = 0;
      if (i + 1 < c.results.size()) judge().BeginRound();
    }
    judge().SetInactive();
    EXPECT_EQ(judge().CheckGoal(0), c.met);
  }
}

TEST_F(JudgeTest, NotificationsSatisfyGoalsByName) {
  Begin();
  const char* names[] = {"A", "B", "SCM_SITUATION_FINISH", "SCM_DOWN"};
  for (const char* n : names) {
    kxDuelJudge::ScmWait w;
    w.id = 219;
    w.name = n;
    w.aliases = std::string(n) + "_ALIAS,other";
    judge().AddGoal(w);
  }
  EXPECT_TRUE(judge().HasGoals());
  EXPECT_EQ(judge().GetGoalCount(), 4);
  judge().NotifyScm("A,B", false);
  EXPECT_FALSE(judge().IsGoalPending(0));
  EXPECT_FALSE(judge().IsGoalPending(1));
  judge().NotifyScm("SCM_SITUATION_FINISH", false);
  EXPECT_TRUE(judge().IsGoalPending(2));
  judge().NotifyScmForced("SCM_SITUATION_FINISH");
  EXPECT_FALSE(judge().IsGoalPending(2));
  EXPECT_EQ(judge().CheckGoal(2), 1);

  // Side 1 lying down notifies "SCM_DOWN" from the judge's update.
  f.Fighter(1).downFlag = 2;
  f.Step();
  EXPECT_FALSE(judge().IsGoalPending(3));

  EXPECT_STREQ(judge().FindScmWait("B_ALIAS"), "B");
  EXPECT_STREQ(judge().FindScmWait("other"), "A");
  EXPECT_EQ(judge().FindScmWait("missing"), nullptr);
  EXPECT_EQ(judge().FindScmWait(""), nullptr);

  // An inactive judge takes only forced notifications.
  f.Duel().SetupJudge();
  kxDuelJudge::ScmWait w;
  w.name = "C";
  judge().AddGoal(w);
  judge().NotifyScm("C", false);
  EXPECT_TRUE(judge().IsGoalPending(0));
  judge().NotifyScm("C", true);
  EXPECT_FALSE(judge().IsGoalPending(0));
}

// The observer hears every decided round once, with both sides' life, and
// the match's result on the round that decides it.
std::vector<kxDuelJudge::RoundDecided>* g_judgeHeard = nullptr;
void HearRoundDecided(const kxDuelJudge::RoundDecided& decided) {
  if (g_judgeHeard != nullptr) g_judgeHeard->push_back(decided);
}

TEST_F(JudgeTest, TheObserverHearsDecidedRoundsAndTheMatch) {
  struct Case {
    const char* name;
    std::vector<int32_t> results;
    std::vector<int32_t> matchResults;  // per round heard
  } const cases[] = {
      {"side 0 twice", {2, 2}, {0, 2}},
      {"one each, then side 1", {2, 3, 3}, {0, 0, 3}},
      {"a draw counts toward the decision, not the winner", {1, 2}, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kxDuelJudge::RoundDecided> heard;
    g_judgeHeard = &heard;
    kxDuelJudge::SetRoundObserver(&HearRoundDecided);
    Begin(99, 3);
    SetLife(0, 300.0f, 1000.0f);
    SetLife(1, 700.0f, 1000.0f);
    for (int32_t r : c.results) {
      DecideRound(r);
      f.Step();  // a decided round is not heard again
    }
    kxDuelJudge::SetRoundObserver(nullptr);
    g_judgeHeard = nullptr;
    ASSERT_EQ(heard.size(), c.results.size());
    for (size_t i = 0; i < heard.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(heard[i].round, static_cast<int32_t>(i));
      EXPECT_EQ(heard[i].record.result, c.results[i]);
      EXPECT_EQ(heard[i].life[0], 300.0f);
      EXPECT_EQ(heard[i].life[1], 700.0f);
      EXPECT_EQ(heard[i].matchResult, c.matchResults[i]);
    }
  }
}

}  // namespace
