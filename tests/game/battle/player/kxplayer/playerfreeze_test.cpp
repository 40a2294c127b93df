#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/duelmanager/kxplayerctrlthread.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "battle/supportchara/kxsupportchara.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "duelframe.h"
#include "duelsetup.h"
#include "fightertablebuilder.h"

namespace {

using namespace testsupport;

// At 30 frames per second every timer update is a logic frame, so each
// Update() below moves the freezes by one step.
TEST(PlayerFreeze, FreezeARequestsEndsAndForcedRequests) {
  struct Case {
    const char* name;
    std::function<void(kxPlayer&, kxDuelTimerManager&)> script;
    int32_t countdown;  // freeze A after the script
  };
  const Case cases[] = {
      {"unforced 6 then 10",
       [](kxPlayer& p, kxDuelTimerManager& t) {
         p.RequestFreezeA(6, false);
         p.RequestFreezeA(10, false);
         t.Update();
       },
       10},
      {"unforced 10 then 6",
       [](kxPlayer& p, kxDuelTimerManager& t) {
         p.RequestFreezeA(10, false);
         p.RequestFreezeA(6, false);
         t.Update();
       },
       10},
      {"forced 3 while 12 runs",
       [](kxPlayer& p, kxDuelTimerManager& t) {
         p.RequestFreezeA(12, false);
         t.Update();
         p.RequestFreezeA(3, true);
         t.Update();
       },
       3},
      {"0 and negative frames are ignored",
       [](kxPlayer& p, kxDuelTimerManager& t) {
         p.RequestFreezeA(0, true);
         p.RequestFreezeA(-4, true);
         t.Update();
       },
       -3},
      {"end, then the next update",
       [](kxPlayer& p, kxDuelTimerManager& t) {
         p.RequestFreezeA(12, false);
         t.Update();
         p.EndFreezeA();
         EXPECT_EQ(p.GetFreezeCountA(), 12);  // runs on until the update
         EXPECT_TRUE(p.IsFreezeCountingA());
         EXPECT_TRUE(p.IsHitStopRequested());
         t.Update();
       },
       -1},
      {"end, then a longer request",
       [](kxPlayer& p, kxDuelTimerManager& t) {
         p.RequestFreezeA(12, false);
         t.Update();
         p.EndFreezeA();
         p.RequestFreezeA(20, false);
         t.Update();
       },
       20},
      {"end, then a shorter request",
       [](kxPlayer& p, kxDuelTimerManager& t) {
         p.RequestFreezeA(12, false);
         t.Update();
         p.EndFreezeA();
         p.RequestFreezeA(5, false);
         t.Update();
       },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelFrame f(30);
    kxDuelTimerManager& t = f.Duel().GetTimerManager();
    t.Update();  // an idle countdown falls to -2
    c.script(f.Fighter(0), t);
    EXPECT_EQ(t.stopA.countdown, c.countdown);
    EXPECT_EQ(f.Fighter(1).GetFreezeCountA(), c.countdown);  // shared by both sides
    EXPECT_EQ(f.Fighter(0).IsInHitStop(), c.countdown > 0);
  }
}

TEST(PlayerFreeze, CancelDuelFreezeEndsFreezeBAtOnce) {
  DuelFrame f(30);
  kxPlayer& p = f.Fighter(0);
  kxDuelTimerManager& t = f.Duel().GetTimerManager();
  p.RequestDuelFreeze(8, false);
  EXPECT_TRUE(p.IsDuelFreezeRequested());
  EXPECT_TRUE(p.IsHitStopPending());
  t.Update();
  EXPECT_EQ(p.GetDuelFreezeCount(), 8);
  EXPECT_TRUE(p.IsInDuelFreeze());
  EXPECT_TRUE(p.IsInHitStop());
  p.RequestDuelFreeze(4, false);  // shorter than the running count
  p.CancelDuelFreeze();
  EXPECT_EQ(t.stopB.countdown, -1);
  EXPECT_EQ(t.stopB.requested, 0);
  EXPECT_EQ(t.stopB.requestedFrames, -1);
  EXPECT_FALSE(p.IsInDuelFreeze());
  EXPECT_FALSE(p.IsInHitStop());
}

TEST(PlayerFreeze, WithoutADuelManagerQueriesAnswerNothingAndRequestsDoNothing) {
  kxPlayer p;
  p.RequestFreezeA(5, true);
  p.RequestDuelFreeze(5, true);
  p.EndFreezeA();
  p.CancelDuelFreeze();
  EXPECT_EQ(p.GetFreezeCountA(), 0);
  EXPECT_EQ(p.GetDuelFreezeCount(), 0);
  EXPECT_FALSE(p.IsInHitStop() || p.IsHitStopPending() || p.IsInDuelFreeze() || p.IsFreezeCountingA());
  EXPECT_FALSE(p.IsDecidingRound());
}

// Work on a control thread asks for freezes; the shared countdowns change
// only when the main thread runs the delayed operations.
class FreezingWork : public kxPlayer {
 public:
  void CtrlAnmAndMove0Work() override {
    RequestFreezeA(7, false);
    if (GetEnemy() != nullptr) GetEnemy()->RequestDuelFreeze(9, true);
  }
};

TEST(PlayerFreeze, FreezeRequestsOfTheWorkStepsWaitForTheMainThread) {
  DuelFrame f(30);
  FreezingWork p;
  p.SetSide(0);
  p.SetEnemy(&f.Fighter(1));
  kxDuelTimerManager& t = f.Duel().GetTimerManager();
  p.RunControlStep(kxPlayerCtrlThread::kStepAnmAndMove);
  EXPECT_EQ(t.stopA.requested, 0);
  EXPECT_EQ(t.stopB.requested, 0);
  p.ExecuteDelayedFunctions();
  EXPECT_EQ(t.stopA.requestedFrames, 7);
  EXPECT_EQ(t.stopB.requestedFrames, 9);
  // Made on the main thread, a request takes effect at once.
  p.RequestFreezeA(11, false);
  EXPECT_EQ(t.stopA.requestedFrames, 11);
}

TEST(PlayerKnockOut, DownStateAndInvincibleFrames) {
  kxPlayer p;
  for (int32_t kind = 0; kind <= 6; ++kind) {
    p.SetDownKind(kind);
    EXPECT_EQ(p.IsDownState(), kind != 0 && kind != 4) << kind;
  }
  EXPECT_EQ(p.GetInvincibleFrames(), 0);  // no timer before set-up
  p.RaiseInvincibleFrames(5, true);
  EXPECT_EQ(p.GetInvincibleFrames(), 0);
  p.CreateInvincibleTimer();

  struct Case {
    int32_t start;  // made with RaiseInvincibleFrames from 0
    int32_t frames;
    bool positive;
    int32_t result;
  };
  const Case cases[] = {{3, 5, false, -5}, {-7, 5, false, -7}, {0, 3, true, 3}, {2, 2, true, 2}, {-1, 2, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " raised by " << c.frames);
    kxPlayer q;
    q.CreateInvincibleTimer();
    if (c.start != 0) q.RaiseInvincibleFrames(c.start > 0 ? c.start : -c.start, c.start > 0);
    q.RaiseInvincibleFrames(c.frames, c.positive);
    EXPECT_EQ(q.GetInvincibleFrames(), c.result);
  }
}

TEST(PlayerKnockOut, HaltLocksTheInputUntilRevive) {
  kxPlayer p;
  p.SetDownKind(3);
  p.koFlag = 1;
  p.dyingWord = 1;
  p.Halt();
  EXPECT_FALSE(p.IsInputEnabled());
  p.Revive();
  EXPECT_EQ(p.GetDownKind(), 0);
  EXPECT_FALSE(p.IsDead());
  EXPECT_FALSE(p.IsDying());
}

class KnockOutDuel : public testing::Test {
 protected:
  void SetUp() override {
    CharacterSpec fighter;
    fighter.id = 7;
    fighter.code = "7str";
    fighter.row.modelCodes = {"7str00"};
    ASSERT_TRUE(chars.Add(fighter).Install());
    DamageRowSpec hit;
    hit.name = "HIT";
    const Bytes payload = DamageParamPayload({DamageGroupSpec{{hit}, -1}});
    table.BuildFromPayload(payload.data(), payload.size());
    previous = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &table;
    setup.Start(3, {7, 7, 0, false}, {7, 0, 1, false});
    ASSERT_NE(setup.Duel().GetSupport(0), nullptr);
  }
  void TearDown() override { kxGame::Get().owned.damageParam = previous; }

  kxPlayer& Side(int32_t side) { return *setup.Duel().GetPlayer(side); }
  kxPlayer& Support(int32_t side) { return *setup.Duel().GetSupport(side)->GetFighter(); }
  void AddGoal(const char* name, const char* aliases = "") {
    kxDuelJudge::ScmWait w;
    w.id = 1;
    w.name = name;
    w.aliases = aliases;
    setup.Duel().GetJudge().AddGoal(w);
  }
  kxDamageInfo Hit(const kxPlayer& attacker, const char* name) {
    kxDamageInfo h;
    h.damageId = table.FindIndex("HIT");
    h.attackerObjectId = static_cast<int32_t>(attacker.GetId());
    std::snprintf(h.sourceName, sizeof h.sourceName, "%s", name);
    return h;
  }

  TgbinLoadSystem sys;
  CharacterDataBuilder chars{sys};
  kxDamageParam table;
  kxDamageParam* previous = nullptr;
  DuelSetup setup;
};

TEST_F(KnockOutDuel, TheKoKindComesFromTheFinishingAttributes) {
  struct Case {
    const char* name;
    std::vector<int32_t> attributes;
    bool knownParam;
    uint32_t bits;
  };
  const Case cases[] = {
      {"plain", {}, true, 1u << 1},
      {"heart heat and great heart", {16, 17}, true, (1u << 1) | (1u << 2)},
      {"great heart", {17}, true, (1u << 1) | (1u << 3)},
      {"no damage parameter", {16}, false, 1u << 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDamageInfo h = Hit(Side(0), "PUNCH");
    for (int32_t bit : c.attributes) h.attributes.Set(bit);
    if (!c.knownParam) h.damageId = -1;
    Side(1).koKindBits = 1u << 5;  // an earlier KO's bits go
    Side(1).RecordKnockOut(h);
    EXPECT_EQ(Side(1).koKindBits, c.bits);
  }
}

TEST_F(KnockOutDuel, TheFinishNotifiesTheJudgesWaits) {
  AddGoal("PUNCH");
  AddGoal("SCM_SUPPORT_FINISH");
  AddGoal("SCM_SKILL", "FIREBALL,BEAM");
  kxDuelJudge& judge = setup.Duel().GetJudge();

  // A support character's finish, whatever the attack's name.
  Side(1).RecordKnockOut(Hit(Support(0), "PUNCH"));
  EXPECT_TRUE(judge.IsGoalPending(0));
  EXPECT_FALSE(judge.IsGoalPending(1));

  // A skill object's finish takes the name of the wait that lists it.
  kxDamageInfo skill = Hit(Side(0), "BEAM");
  skill.sourceKind = 4;
  Side(1).RecordKnockOut(skill);
  EXPECT_FALSE(judge.IsGoalPending(2));

  // A hit marked without notice leaves the waits alone.
  kxDamageInfo quiet = Hit(Side(0), "PUNCH");
  quiet.noScmNotice = 1;
  Side(1).RecordKnockOut(quiet);
  EXPECT_TRUE(judge.IsGoalPending(0));
  Side(1).RecordKnockOut(Hit(Side(0), "PUNCH"));
  EXPECT_FALSE(judge.IsGoalPending(0));
}

TEST_F(KnockOutDuel, AStandDamageFlagCountsForTheWaitWhenTheOpponentWasHit) {
  AddGoal("SCM_ATK_STAND_DMG");
  kxDuelJudge& judge = setup.Duel().GetJudge();
  judge.BeginRound();
  judge.SetActive();
  // No hit on the opponent this frame: the flag goes without notice.
  Side(0).SetStandDamageFlag();
  Side(0).ReferDamageHitResult();
  EXPECT_TRUE(judge.IsGoalPending(0));
  kxDamageInfo h = Hit(Side(0), "PUNCH");
  h.damage = 10.0f;
  h.attackerSide = 0;
  h.senderObjectId = h.attackerObjectId;
  Side(1).GetDamage()->QueueDamage(h);
  Side(1).StoreDamage();
  Side(1).ReferDamageHitResultPrepass();
  Side(1).ReferDamageHitResult();
  ASSERT_EQ(Side(1).GetDamage()->GetCurrentHit().hitResult, 1);
  Side(0).ReferDamageHitResult();  // the flag was cleared
  EXPECT_TRUE(judge.IsGoalPending(0));
  Side(0).SetStandDamageFlag();
  Side(0).ReferDamageHitResult();
  EXPECT_FALSE(judge.IsGoalPending(0));
}

TEST_F(KnockOutDuel, AResolvedDownBecomesFourAndCountsADown) {
  kxPlayer& p = Side(1);
  p.SetDownKind(2);
  p.ResolveDown();
  EXPECT_EQ(p.GetDownKind(), 2);
  EXPECT_EQ(p.GetDamage()->GetDownCount(), 0);
  p.SetDownKind(3);
  p.ResolveDown();
  EXPECT_EQ(p.GetDownKind(), 4);
  EXPECT_FALSE(p.IsDownState());
  EXPECT_EQ(p.GetDamage()->GetDownCount(), 1);
  EXPECT_EQ(p.GetDamage()->GetDownFlag(), 1);
}

TEST_F(KnockOutDuel, TheDecidingRoundIsTheMatchsLastPossibleRound) {
  // Round 1 of 3 with no round won decides nothing; in a one-round match
  // it is the last.
  EXPECT_FALSE(Side(0).IsDecidingRound());
  setup.Duel().GetDuelParam().GetRule().SetRoundCount(1);
  EXPECT_TRUE(Side(0).IsDecidingRound());
  EXPECT_TRUE(Side(1).IsDecidingRound());
}

}  // namespace
