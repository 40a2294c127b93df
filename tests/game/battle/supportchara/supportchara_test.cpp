// The support character in a running duel: side 0 brings the harness's
// fighter as its support (a second body made from the same data), with a
// parameter row the test chooses and the owner's costs and penalty
// constants.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/supportchara/kxsupportaction.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "padscript.h"
#include "supportcharaparambuilder.h"

namespace {

using testsupport::DuelFighterData;
using testsupport::DuelHarness;
using testsupport::SupportCharaParamBuilder;
using testsupport::SupportCharaParamRecord;

constexpr int32_t kSupportTestActEntry = 157;
constexpr int32_t kSupportTestActAtkL = 49;  // the light attack the standard fighter plays

// The owner's costs and penalty constants the duels below use (30-Hz
// frames): guard 30/40/50, damage 60/70/80, cancel 90/100/110, reductions
// 0.5/0.25/0.125, second rates 0.5 (guard) and 0.25 (damage).
std::vector<std::pair<std::string, std::string>> SupportTestConstants(float normalCost) {
  return {
      {"supportCallNumBombAttack", "1"},
      {"supportCallNumBombGuard", "1"},
      {"supportCallNumBombDamage", "1"},
      {"supportCallNumBombNormal", std::to_string(normalCost)},
      {"penaltyFrame_RAssist_Grd_1", "30"},
      {"penaltyFrame_RAssist_Grd_2", "40"},
      {"penaltyFrame_RAssist_Grd_3", "50"},
      {"penaltyFrame_RAssist_Rcv_1", "60"},
      {"penaltyFrame_RAssist_Rcv_2", "70"},
      {"penaltyFrame_RAssist_Rcv_3", "80"},
      {"penaltyFrame_AAssist_Cancel_1", "90"},
      {"penaltyFrame_AAssist_Cancel_2", "100"},
      {"penaltyFrame_AAssist_Cancel_3", "110"},
      {"reducePenaltyFrame_DamageTaken", "0.5"},
      {"reducePenaltyFrame_Attack", "0.25"},
      {"reducePenaltyFrame_AttackToGuard", "0.125"},
      {"penaltyRate_RAssist_Grd_InRound_2", "0.5"},
      {"penaltyRate_RAssist_Rcv_InRound_2", "0.25"},
  };
}

class SupportDuel : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = kxGame::Get().owned.supportCharaParam;
    kxGame::Get().owned.supportCharaParam = &param_;
  }
  void TearDown() override {
    harness_.reset();
    kxGame::Get().owned.supportCharaParam = previous_;
  }

  // A duel at `frameRate` whose support body has the standard motions plus
  // `supportAnms` and the row `record` (named after the harness fighter).
  void Begin(uint32_t frameRate, SupportCharaParamRecord record, const std::vector<std::string>& supportAnms,
             float normalCost = 1.0f, uint32_t seed = 5) {
    record.name = "7str";
    const std::vector<uint8_t> payload = SupportCharaParamBuilder().Add(record).Build();
    param_.ParsePayload(payload.data(), payload.size());
    data_ = DuelHarness::StandardFighterData();
    for (const std::string& anm : supportAnms) data_.motions.push_back({anm, 300, false, {}});
    data_.constants = SupportTestConstants(normalCost);
    // The old duel goes first: a harness installs its own character manager.
    harness_.reset();
    harness_ = std::make_unique<DuelHarness>(frameRate, &data_);
    harness_->Start(seed, false, 0, DuelHarness::kCharaId);
    Duel().GetJudge().SetActive();
  }
  kxDuelManager& Duel() { return harness_->Duel(); }
  kxSupportChara& Support() { return *Duel().GetSupport(0); }
  kxPlayer& Owner() { return harness_->Fighter(0); }
  kxPlayer& Body() { return *Support().GetFighter(); }
  // Puts the owner into action `id` at once.
  void OwnerDoes(int32_t id) {
    Owner().ChangeAction(id, 0);
    Owner().GetActionManager().ApplyRequest();
  }
  // The first action id of the owner whose command is a T.
  template <typename T>
  int32_t FirstActionOf() {
    for (int32_t id = 2; id < 200; ++id)
      if (IsKindOf<T>(Owner().GetActionManager().GetAction(id)) != nullptr) return id;
    return -1;
  }
  // Steps until the support is off the field; the frames it took.
  int32_t StepUntilOff(int32_t limit) {
    for (int32_t i = 1; i <= limit; ++i) {
      harness_->Step();
      if (!Support().IsActive()) return i;
    }
    return -1;
  }

  kxSupportCharaParam param_;
  kxSupportCharaParam* previous_ = nullptr;
  DuelFighterData data_;
  std::unique_ptr<DuelHarness> harness_;
};

TEST_F(SupportDuel, CallsPayTheCostOfTheOwnersSituationFromItsStock) {
  struct Case {
    const char* name;
    int32_t bombStock, reversalStock;
    float normalCost;
    bool inAir, roundInPlay, timeStopping;
    bool called;
    int32_t bombAfter;
  } const cases[] = {
      {"cost equal to the stock: called, stock emptied", 2, 1, 2.0f, false, true, false, true, 0},
      {"cost above the stock: refused", 1, 1, 2.0f, false, true, false, false, 1},
      {"truncated cost 1.9 pays 1", 1, 1, 1.9f, false, true, false, true, 0},
      {"normal call in the air: refused", 2, 1, 1.0f, true, true, false, false, 2},
      {"no round in play: refused", 2, 1, 1.0f, false, false, false, false, 2},
      {"a side stopping time: refused", 2, 1, 1.0f, false, true, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SupportCharaParamRecord record;
    record.bombStock = c.bombStock;
    record.reversalStock = c.reversalStock;
    Begin(30, record, {}, c.normalCost);
    EXPECT_EQ(Support().GetBombStock(), c.bombStock);
    if (c.inAir) Owner().SetGroundState(kxCharacterBase::kInAir);
    if (!c.roundInPlay) Duel().GetJudge().SetInactive();
    if (c.timeStopping) Duel().GetTimeStopManager().stopping[1] = 1;
    EXPECT_EQ(Support().GetCallKind(), kxSupportChara::kCallNormal);
    EXPECT_EQ(kxSupportChara::CanCall(0), c.called);
    EXPECT_EQ(kxSupportChara::TryCall(0), c.called);
    EXPECT_EQ(Support().IsActive(), c.called);
    EXPECT_EQ(Support().GetBombStock(), c.bombAfter);
    EXPECT_EQ(Support().GetReversalStock(), c.reversalStock);
    // On the field it cannot be called again.
    if (c.called) {
      EXPECT_FALSE(kxSupportChara::CanCall(0));
    }
    Duel().GetTimeStopManager().stopping[1] = 0;
  }
}

TEST_F(SupportDuel, TheOwnersActionDecidesKindStockAndGroundRule) {
  SupportCharaParamRecord record;
  record.bombStock = 2;
  record.reversalStock = 1;
  Begin(30, record, {});
  const int32_t guard = FirstActionOf<kxPlAct_Guard>();
  const int32_t damage = FirstActionOf<kxPlAct_Damage>();
  const int32_t attack = kSupportTestActAtkL;
  ASSERT_GT(damage, 0);
  struct Case {
    const char* name;
    int32_t action;
    int32_t kind;
    bool callableInAir;
  } cases[] = {
      {"neutral", 1, kxSupportChara::kCallNormal, false},
      {"attack", attack, kxSupportChara::kCallAttack, false},
      {"damage", damage, kxSupportChara::kCallDamage, true},
      {"guard", guard, kxSupportChara::kCallGuard, true},
      {"just guard (136)", 136, kxSupportChara::kCallNormal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.action < 0) continue;  // the fighter has no such command
    OwnerDoes(c.action);
    if (c.action == attack) {
      ASSERT_EQ(Owner().GetActionManager().GetCurrentId(), attack);
    }
    if (Owner().GetActionManager().GetCurrentId() != c.action) continue;
    EXPECT_EQ(Support().GetCallKind(), c.kind);
    EXPECT_EQ(Support().IsBombKind(), c.kind <= kxSupportChara::kCallAttack);
    Owner().SetGroundState(kxCharacterBase::kInAir);
    EXPECT_EQ(kxSupportChara::CanCall(0), c.callableInAir);
    Owner().SetGroundState(kxCharacterBase::kStanding);
    EXPECT_TRUE(kxSupportChara::CanCall(0));
  }
  // A reversal call pays from the reversal stock.
  OwnerDoes(damage);
  ASSERT_TRUE(kxSupportChara::TryCall(0));
  EXPECT_EQ(Support().GetBombStock(), 2);
  EXPECT_EQ(Support().GetReversalStock(), 0);
  EXPECT_TRUE(Support().WasReversalCall());
}

TEST_F(SupportDuel, StepsAdvanceOnOddDuelFramesAtSixtyAndEveryFrameAtThirty) {
  // Without animations or an attack kind the lists are empty: the next
  // acting frame ends the sequence.
  for (uint32_t rate : {60u, 30u}) {
    SCOPED_TRACE(rate);
    SupportCharaParamRecord record;
    record.attackKind = 0;
    Begin(rate, record, {});
    EXPECT_TRUE(Support().GetActionCtrl().GetNormalList().empty());
    for (int32_t call = 0; call < 2; ++call) {
      // Calls made after an even and after an odd duel frame.
      if (call == 1) harness_->Step();
      ASSERT_TRUE(kxSupportChara::TryCall(0));
      // The support's step runs before the duel clock moves on: the frame
      // it ends on is the count before the step.
      int32_t endedOn = -1;
      for (int32_t i = 0; i < 4 && Support().IsActive(); ++i) {
        endedOn = Duel().GetFrameCount();
        harness_->Step();
      }
      ASSERT_FALSE(Support().IsActive());
      if (rate == 60) {
        EXPECT_EQ(endedOn % 2, 1) << "ended on an even duel frame";
      }
      EXPECT_EQ(Support().GetActionCtrl().GetCurrentIndex(), -1);
    }
  }
}

TEST_F(SupportDuel, ListsFollowTheBodysAnimations) {
  struct Case {
    const char* name;
    std::vector<std::string> anms;
    size_t normal, reversal, end;
  } const cases[] = {
      {"no support animations: the attack step only", {}, 1, 0, 1},
      {"entry, appeal and leave", {"PL_ANM_SPRT_ENTRY_FRONT", "PL_ANM_SPRT_APPEAL_ST", "PL_ANM_SPRT_LEAVE"}, 4, 2, 2},
      {"reversal too", {"PL_ANM_SPRT_ENTRY_BACK", "PL_ANM_SPRT_REVERSAL", "PL_ANM_SPRT_LEAVE"}, 3, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SupportCharaParamRecord record;
    record.attackKind = 1;
    Begin(30, record, c.anms);
    const kxSupportActionCtrl& ctrl = Support().GetActionCtrl();
    EXPECT_EQ(ctrl.GetNormalList().size(), c.normal);
    EXPECT_EQ(ctrl.GetReversalList().size(), c.reversal);
    EXPECT_EQ(ctrl.GetEndList().size(), c.end);
  }
}

// The body builds the attack step of its row's attack kind into the
// normal list (a body without support animations has no other step there);
// kinds outside 1-8 build none.
TEST_F(SupportDuel, TheBodyBuildsTheAttackStepOfItsRowsAttackKind) {
  struct Case {
    int32_t kind;
    const std::type_info* step;  // null: no attack step
  } const cases[] = {
      {0, nullptr},
      {1, &typeid(kxSupportAction_Basic)},
      {2, &typeid(kxSupportAction_RandomBasic)},
      {3, &typeid(kxSupportAction_Special)},
      {4, &typeid(kxSupportAction_SpecialPair)},
      {5, &typeid(kxSupportAction_SpecialChain)},
      {6, &typeid(kxSupportAction_Charge)},
      {7, &typeid(kxSupportAction_ChargeStandFirst)},
      {8, &typeid(kxSupportAction_SpecialB)},
      {9, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SupportCharaParamRecord record;
    record.attackKind = c.kind;
    Begin(30, record, {});
    const std::vector<kxSupportAction*>& normal = Support().GetActionCtrl().GetNormalList();
    if (c.step == nullptr) {
      EXPECT_TRUE(normal.empty());
      continue;
    }
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(typeid(*normal[0]), *c.step);
    EXPECT_EQ(normal[0]->GetBody(), &Body());
  }
}

TEST_F(SupportDuel, AReversalCallWithoutAReversalAnimationPlaysTheNormalListAtTheNormalOffset) {
  SupportCharaParamRecord record;
  record.reversalStock = 2;
  record.normalEntry = {50, 0, 0};
  record.reversalEntry = {-80, 0, 0};
  Begin(30, record, {"PL_ANM_SPRT_ENTRY_FRONT"});
  const int32_t damage = FirstActionOf<kxPlAct_Damage>();
  ASSERT_GT(damage, 0);
  OwnerDoes(damage);
  ASSERT_TRUE(kxSupportChara::TryCall(0));
  EXPECT_EQ(Support().GetReversalStock(), 1);
  EXPECT_EQ(Body().GetActionManager().GetCurrentId() == kSupportTestActEntry ||
                Body().GetActionManager().GetPending().id == kSupportTestActEntry,
            true);
  EXPECT_EQ(Support().GetActionCtrl().GetStepCount(),
            static_cast<int32_t>(Support().GetActionCtrl().GetNormalList().size()));
  const float distance = Body().GetPositionRef().x - Owner().GetPositionRef().x;
  EXPECT_NEAR(std::fabs(distance), 50.0f, 0.01f);
}

TEST_F(SupportDuel, TheEntryStandsAtTheRowsHeightTurnedWithTheOwnerAndMirroredBySide) {
  struct Case {
    const char* name;
    zokxVector3 facing;
    int32_t sideFacing;
    float ownerHeight;
    zokxVector3 expected;  // relative to the owner in x and y; z absolute
  } const cases[] = {
      {"facing +x", {1, 0, 0}, 1, 0.0f, {30, 20, 15}},
      {"facing +x, owner in the air", {1, 0, 0}, 1, 120.0f, {30, 20, 15}},
      {"facing +y: turned a quarter", {0, 1, 0}, 1, 0.0f, {-20, 30, 15}},
      {"facing +x, other side: y mirrored", {1, 0, 0}, 0, 0.0f, {30, -20, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SupportCharaParamRecord record;
    record.normalEntry = {30, 20, 15};
    Begin(30, record, {});
    Owner().SetActive(1);
    Owner().SetDirection(c.facing, true);
    Owner().SetFacingWords(c.sideFacing, c.sideFacing);
    zokxVector3 at = Owner().GetPositionRef();
    at.z = c.ownerHeight;
    Owner().SetPosition(at);
    ASSERT_TRUE(kxSupportChara::TryCall(0));
    const zokxVector3& p = Body().GetPositionRef();
    const zokxVector3& o = Owner().GetPositionRef();
    // The owner turns only when its mirror flag lags behind: the facing
    // used is the owner's own, or its reverse.
    const float sign = Owner().CanTurn() != 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(p.x - o.x, sign * c.expected.x, 0.01f);
    EXPECT_NEAR(p.y - o.y, sign * c.expected.y, 0.01f);
    EXPECT_NEAR(p.z, c.expected.z, 0.01f);
    EXPECT_EQ(Body().GetFacing(), c.sideFacing);
  }
}

TEST_F(SupportDuel, AHitBodyWaitsForNeutralThenEndsLikeANormalEnd) {
  SupportCharaParamRecord record;
  record.bombStock = 3;
  record.attackKind = 1;
  Begin(30, record, {});
  EXPECT_EQ(Support().GetActionCtrl().GetEndList().size(), 1u);  // WaitNeutral; no leave animation
  OwnerDoes(kSupportTestActAtkL);
  ASSERT_EQ(Owner().GetActionManager().GetCurrentId(), kSupportTestActAtkL);
  ASSERT_TRUE(kxSupportChara::TryCall(0));
  ASSERT_EQ(Support().GetPenaltyType(), 1);
  Support().RequestRetire();
  EXPECT_TRUE(Support().WasHit());
  EXPECT_EQ(Support().GetActionCtrl().GetStepCount(), 1);
  EXPECT_EQ(Support().GetActionCtrl().GetCurrentIndex(), 0);
  // The attack the body was asked for is taken back into neutral; then the
  // wait is over.
  Body().ChangeAction(1, 0);
  Body().GetActionManager().ApplyRequest();
  harness_->Step();
  EXPECT_FALSE(Support().IsActive());
  bool posted = false;
  const uint32_t endHash = kxEventNameHash("GetEndSupport");
  if (zokxVector<kxEventRecord>* pending = kxFramework::Get().eventManager->GetPendingEvents()) {
    for (const kxEventRecord& r : *pending) posted = posted || r.nameHash == endHash;
    kxDelete(pending);
  }
  for (const kxEventRecord& r : kxFramework::Get().eventManager->GetDispatchedEvents())
    posted = posted || r.nameHash == endHash;
  EXPECT_TRUE(posted);
  EXPECT_FALSE(Support().WasHit());
  // The cancel penalty of stock size 3 (110 frames at 30 Hz) runs now.
  EXPECT_EQ(Support().GetPenalty()->GetPenaltyFrames(), 110);
  EXPECT_TRUE(Support().IsPenaltyActive());
  EXPECT_FALSE(kxSupportChara::CanCall(0));
}

TEST_F(SupportDuel, PenaltiesByKindStockAndReversalCount) {
  // Frames at 30 Hz for a call of each kind, on a support with bomb stock 2
  // and reversal stock 3.
  SupportCharaParamRecord record;
  record.bombStock = 2;
  record.reversalStock = 3;
  Begin(30, record, {});
  kxSupportPenalty penalty(&Owner());
  struct Case {
    const char* name;
    int32_t kind, stockSum;
    int32_t frames, type;
  } const cases[] = {
      {"neutral: none", 0, 4, 0, 0},
      {"attack at bomb level 2: cancel 2", 1, 4, 100, 1},
      {"first damage after the reset: rate 1", 2, 4, 80, 2},
      {"second damage: the second-damage rate", 2, 4, 20, 2},
      {"guard after two reversals: the second-guard rate", 3, 4, 25, 1},
      {"both stocks empty: no penalty", 3, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    penalty.Set(c.kind, c.stockSum, 2, 3);
    EXPECT_EQ(penalty.GetPenaltyFrames(), c.frames);
    EXPECT_EQ(penalty.GetType(), c.frames > 0 ? c.type : 0);
    EXPECT_FALSE(penalty.IsActive());  // not before the support has left
  }
  // A cancelled reversal call takes its count back.
  EXPECT_EQ(penalty.GetReversalCount(), 4);
  penalty.Cancel();
  EXPECT_EQ(penalty.GetReversalCount(), 3);
  EXPECT_EQ(penalty.GetType(), 0);
  penalty.Reset();
  EXPECT_EQ(penalty.GetReversalCount(), 0);
  penalty.Set(2, 1, 2, 1);
  EXPECT_EQ(penalty.GetPenaltyFrames(), 60);
}

TEST_F(SupportDuel, DamageTakenShortensARunningPenaltyAndCanEndIt) {
  SupportCharaParamRecord record;
  record.bombStock = 2;
  record.reversalStock = 2;
  record.attackKind = 0;
  Begin(60, record, {});
  kxSupportPenalty penalty(&Owner());
  // Damage at reversal level 2: 70 frames at 30 Hz, 140 at 60.
  penalty.Set(2, 3, 2, 2);
  ASSERT_EQ(penalty.GetPenaltyFrames(), 140);
  kxDamageInfo hit;
  hit.damage = 40.0f;
  penalty.Reduce(0, &hit);  // not running yet: nothing
  EXPECT_EQ(penalty.GetPenaltyFrames(), 140);
  penalty.Start();
  for (int i = 0; i < 10; ++i) harness_->Step();
  ASSERT_TRUE(penalty.IsActive());
  EXPECT_NEAR(penalty.GetRatio(), static_cast<float>(penalty.GetElapsed()) / 140.0f, 1e-6f);
  penalty.Reduce(0, &hit);  // 40 x 0.5 = 20 frames at 30 Hz
  EXPECT_EQ(penalty.GetPenaltyFrames(), 100);
  hit.damage = 200.0f;
  penalty.Reduce(0, &hit);
  EXPECT_FALSE(penalty.IsActive());
  EXPECT_EQ(penalty.GetRatio(), 1.0f);
}

TEST_F(SupportDuel, AnInterruptionInTheFirstTwoActingFramesRefundsAtThePresentCost) {
  for (int32_t framesBefore : {0, 1, 3}) {
    SCOPED_TRACE(framesBefore);
    SupportCharaParamRecord record;
    record.bombStock = 3;
    record.attackKind = 1;
    Begin(30, record, {});
    OwnerDoes(kSupportTestActAtkL);
    ASSERT_EQ(Owner().GetActionManager().GetCurrentId(), kSupportTestActAtkL);
    ASSERT_TRUE(kxSupportChara::TryCall(0));  // attack cost 1
    ASSERT_EQ(Support().GetBombStock(), 2);
    for (int32_t i = 0; i < framesBefore; ++i) harness_->Step();
    ASSERT_TRUE(Support().IsActive());
    // The owner is back in neutral: the refund pays the normal cost.
    OwnerDoes(1);
    kxBattleDirectionManager::Create();
    kxBattleDirectionManager::BeginDirection(1, 14);
    harness_->Step();
    kxBattleDirectionManager::Destroy();
    EXPECT_FALSE(Support().IsActive());
    const bool refunded = framesBefore <= 1;
    EXPECT_EQ(Support().GetBombStock(), refunded ? 3 : 2);
    EXPECT_EQ(Support().GetPenaltyType(), refunded ? 0 : 1);
    EXPECT_EQ(Support().GetPenalty()->GetPenaltyFrames(), refunded ? 0 : 110);  // cancel, stock 3
  }
}

// The callers: the fighter's support input calls through TryCall and the
// HUD's stock rows would drop; the gauge's callable flag follows CanCall.
TEST_F(SupportDuel, TheFightersSupportButtonCallsThroughTryCall) {
  SupportCharaParamRecord record;
  record.bombStock = 3;
  record.attackKind = 0;
  Begin(30, record, {});
  // The support button (slot 10, 0x0200 by default) pressed on frame 2.
  harness_->Pads().SetFrames(0, testsupport::MakePadFrames({{0, 0, {}}, {2, 0x0200u, {}}, {4, 0, {}}}, 60));
  for (int32_t i = 0; i < 6 && Support().GetBombStock() == 3; ++i) harness_->Step();
  EXPECT_EQ(Support().GetBombStock(), 2);
  // The empty list ended at once; the call was counted.
  EXPECT_FALSE(Support().IsActive());
  EXPECT_EQ(Duel().GetSideCounters(0)[14], 1);
  EXPECT_EQ(Duel().GetSideCounters(0)[15], 1);
}

// Kind 5 at level 2: B is requested on two acting frames (odd duel frames
// at 60 frames per second), then C once, one request per frame, while the
// body's special move may be cancelled.
TEST_F(SupportDuel, AChainAtLevelTwoRequestsBTwiceThenCOnce) {
  SupportCharaParamRecord record;
  record.attackKind = 5;
  record.level = 2;
  record.actionA = 1, record.buttonA = 1;  // 67, button 5
  record.actionB = 2, record.buttonB = 1;  // 68, button 5
  record.actionC = 3, record.buttonC = 2;  // 69, button 6
  Begin(60, record, {});
  const kxSupportActionCtrl& ctrl = Support().GetActionCtrl();
  ASSERT_EQ(ctrl.GetNormalList().size(), 1u);
  auto* chain = dynamic_cast<kxSupportAction_SpecialChain*>(ctrl.GetNormalList()[0]);
  ASSERT_NE(chain, nullptr);
  kxPlayerActionManager& actions = Body().GetActionManager();
  for (int32_t id : {67, 68, 69}) actions.RegisterAction(id, ZOKX_NEW kxPlAct_SpecialMove(&Body(), &actions, "Spm", 6));
  chain->Begin();
  ASSERT_EQ(actions.GetPending().id, 67);
  const kxCancelMaskEvent open{-1, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0, 0};
  std::vector<int32_t> requested;
  for (int32_t frame = 0; frame < 10; ++frame) {
    // The body stays in its first special move (a move without animations
    // would end at once), cancellable.
    actions.MakeRequestCurrent({67, 0, -1});
    actions.AddInputCommand(&open);
    chain->IsFinished();
    const bool odd = Duel().GetFrameCount() % 2 == 1;
    const int32_t id = actions.IsPendingValid() != 0 ? actions.GetPending().id : 0;
    if (!odd) {
      EXPECT_EQ(id, 0) << "a request on an even duel frame";
    }
    if (id != 0) requested.push_back(id);
    harness_->Step();
  }
  EXPECT_EQ(requested, (std::vector<int32_t>{68, 68, 69}));
  EXPECT_EQ(chain->GetChainIndex(), 2);
}

// One pad script with calls of every kind (the pad's support button, then
// calls out of attack, damage and guard), run twice from one seed: the
// harness checksum, which holds both stocks, the penalty and the current
// step, agrees frame by frame.
TEST_F(SupportDuel, CallsOfEveryKindReplayFromTheSeed) {
  std::vector<uint32_t> runs[2];
  std::vector<int32_t> calls[2];
  for (int32_t run = 0; run < 2; ++run) {
    SupportCharaParamRecord record;
    record.bombStock = 9;
    record.reversalStock = 9;
    record.attackKind = 2;  // a drawn basic attack
    record.actionA = 0, record.buttonA = 1, record.actionB = 0, record.buttonB = 2, record.actionC = 0,
    record.buttonC = 3;
    record.normalEntry = {-40, 30, 0};
    Begin(60, record, {"PL_ANM_SPRT_ENTRY_FRONT", "PL_ANM_SPRT_APPEAL_ST", "PL_ANM_SPRT_LEAVE"}, 1.0f, 23);
    const int32_t kinds[3] = {kSupportTestActAtkL, FirstActionOf<kxPlAct_Damage>(), FirstActionOf<kxPlAct_Guard>()};
    std::vector<testsupport::PadRow> rows = {
        {0, 0, {}}, {6, 0x0200u, {}}, {10, 0, {}}, {30, 0x10, {1.0f, 0.0f}}, {50, 0, {}}};
    harness_->Pads().SetFrames(0, testsupport::MakePadFrames(rows, 600));
    for (int32_t frame = 0; frame < 540; ++frame) {
      if (frame % 120 == 60) {
        const int32_t action = kinds[(frame / 120) % 3];
        if (action > 0) OwnerDoes(action);
        Owner().SetGroundState(kxCharacterBase::kStanding);
        Support().ResetPenalty();
        calls[run].push_back(kxSupportChara::TryCall(0) ? Support().GetCallKind() : -1);
      }
      harness_->Step();
      runs[run].push_back(harness_->Checksum());
    }
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[0][i], runs[1][i]) << "frame " << i;
  EXPECT_EQ(calls[0], calls[1]);
  // The support went on and off the field: the checksum moved.
  int32_t changes = 0;
  for (size_t i = 1; i < runs[0].size(); ++i) changes += runs[0][i] != runs[0][i - 1] ? 1 : 0;
  EXPECT_GT(changes, 100);
}

}  // namespace
