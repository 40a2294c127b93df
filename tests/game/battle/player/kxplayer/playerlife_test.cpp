// The fighter's life operations, the heart-heat gauge's refusal rules,
// crisis mode and combo tracking, on set-up fighters in a duel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthcondition.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercombo.h"
#include "cmn/kxhealthrequest.h"
#include "database/kxplayerparam.h"
#include "duelframe.h"
#include "kxkernelmemory.h"

namespace {

using testsupport::DuelFrame;

// A fighter whose character row (maximum life), crisis kind and combo
// object the test sets, and which counts its empty-gauge hook.
class LifeFighter : public kxPlayer {
 public:
  const kxPlayerParamRow* GetCharaParam() const override { return hasRow ? &row : nullptr; }
  void OnGaugeEmpty() override { ++emptied; }
  void SetCrisisKind(int32_t kind) { m_crisisKind = kind; }
  void ReplaceCombo(kxPlayerCombo* combo) {
    kxDelete(m_combo);
    m_combo = combo;
  }
  void StartTimerA(int32_t frames) { m_timerA.Start(frames, 0); }
  kxGuardPower& Guard() { return m_guardPower; }
  kxPlayerTuning& Tuning() { return m_tuning; }
  void SetCtrlEnabled(int32_t on) { m_isCtrlEnabled = on; }

  kxPlayerParamRow row{};
  bool hasRow = false;
  int32_t emptied = 0;
};

// A combo object that counts the calls of its two end checks.
class CountingCombo : public kxPlayerCombo {
 public:
  using kxPlayerCombo::kxPlayerCombo;
  void CheckComboEnd() override {
    ++comboChecks;
    kxPlayerCombo::CheckComboEnd();
  }
  void CheckScalingEnd() override {
    ++scalingChecks;
    kxPlayerCombo::CheckScalingEnd();
  }
  int32_t comboChecks = 0;
  int32_t scalingChecks = 0;
};

// Status conditions that do nothing but be active.
kxHealthCondition* CreatePlain(kxPlayer* owner, const kxHealthRequest& request) {
  return kxNew<kxHealthCondition>(owner, request);
}

// The duel with two set-up fighters of 1000 life in the side slots, linked
// as opponents.
class FighterLife : public ::testing::Test {
 protected:
  void SetUp() override {
    kxHealthFactory* factory = kxHealthFactory::Create();
    for (int32_t id = 1; id <= 78; ++id) factory->Register(id, &CreatePlain);
    for (int32_t side = 0; side < 2; ++side) {
      f.Duel().GetSideSlot(side).RemovePlayer(&f.Fighter(side));
      p[side].SetupPlayer(0, side, 0, 0, nullptr, false);
      f.Duel().GetSideSlot(side).AddPlayer(&p[side]);
    }
    p[0].SetEnemy(&p[1]);
    p[1].SetEnemy(&p[0]);
  }
  void TearDown() override {
    for (int32_t side = 0; side < 2; ++side) f.Duel().GetSideSlot(side).RemovePlayer(&p[side]);
    kxHealthFactory::Destroy();
  }
  static void Activate(kxPlayer& fighter, int32_t id) {
    kxHealthRequest r;
    r.Fill(id, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    fighter.GetHealthManager()->Add(r);
    fighter.GetHealthManager()->Update();
    ASSERT_TRUE(fighter.GetHealthManager()->IsConditionActive(id)) << id;
  }
  // Makes `id` current with `previous` before it.
  static void SetActions(kxPlayer& fighter, int32_t previous, int32_t id) {
    fighter.GetActionManager().MakeRequestCurrent({previous, 0, -1});
    fighter.GetActionManager().MakeRequestCurrent({id, 0, -1});
  }

  DuelFrame f;
  LifeFighter p[2];
};

TEST_F(FighterLife, AddAndSubLifeRefuseWhatTheyMayNotChange) {
  LifeFighter& a = p[0];
  a.SubLife(400.0f);
  ASSERT_EQ(a.GetLife(), 600.0f);
  EXPECT_EQ(a.AddLife(0.0f), 0) << "nothing to add";
  EXPECT_EQ(a.AddLife(100.0f), 1);
  EXPECT_EQ(a.GetLife(), 700.0f);
  a.koFlag = 1;
  EXPECT_EQ(a.AddLife(100.0f), 0) << "dead";
  EXPECT_EQ(a.SubLife(100.0f), 0) << "dead";
  EXPECT_EQ(a.GetLife(), 700.0f);
  a.koFlag = 0;
  // At 0 life a subtraction is applied but removes nothing.
  a.SetLifeAndRecovery(0.0f);
  EXPECT_EQ(a.SubLife(50.0f), 1);
  EXPECT_EQ(a.GetLife(), 0.0f);
  // After time-up nothing is added.
  f.Duel().GetDuelParam().GetRule().SetTimeLimit(1);
  f.Duel().SetupJudge();
  f.Duel().GetJudge().BeginRound();
  f.Duel().GetJudge().SetActive();
  p[1].SubLife(500.0f);
  f.Steps(92);
  ASSERT_TRUE(f.Duel().GetJudge().IsTimeUp());
  EXPECT_EQ(p[1].AddLife(100.0f), 0);
  EXPECT_EQ(p[1].GetLife(), 500.0f);
}

TEST_F(FighterLife, SetMaxLifeMovesOnlyAFullOrTooHighLife) {
  struct Case {
    const char* what;
    float life, newMax, expected;
  };
  const Case cases[] = {
      {"full life follows a higher maximum", 1000.0f, 1200.0f, 1200.0f},
      {"full life follows a lower maximum", 1000.0f, 800.0f, 800.0f},
      {"damaged life stays under a higher maximum", 600.0f, 1200.0f, 600.0f},
      {"damaged life stays under a lower one above it", 600.0f, 700.0f, 600.0f},
      {"damaged life drops to a maximum below it", 600.0f, 500.0f, 500.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.Duel().GetSideSlot(0).SetMaxLife(1000.0f);
    p[0].SetLife(c.life, 0);
    EXPECT_EQ(p[0].SetMaxLife(c.newMax), c.expected);
    EXPECT_EQ(p[0].GetLife(), c.expected);
    EXPECT_EQ(p[0].GetMaxLife(), c.newMax);
  }
}

TEST_F(FighterLife, DamageValueKnocksOutOnlyWhenLethal) {
  struct Case {
    const char* what;
    int32_t mode;
    float life, damage;
    int32_t nonLethal;
    float expected;
    int32_t knockedOut;
  };
  const Case cases[] = {
      {"a lethal hit", 0, 100.0f, 150.0f, 0, 0.0f, 1},
      {"a survivable hit", 0, 300.0f, 150.0f, 0, 150.0f, 0},
      {"non-lethal leaves 1", 0, 100.0f, 150.0f, 1, 1.0f, 0},
      {"practice never takes life below 1", 3, 100.0f, 150.0f, 0, 1.0f, 0},
      {"practice: below 1 loses nothing more", 3, 0.5f, 10.0f, 0, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.Duel().GetDuelParam().SetMode(c.mode);
    p[0].SetLifeAndRecovery(c.life);
    EXPECT_EQ(p[0].ApplyDamageValue(c.damage, c.nonLethal, nullptr), c.knockedOut);
    EXPECT_EQ(p[0].GetLife(), c.expected);
  }
  f.Duel().GetDuelParam().SetMode(0);
  // A life above the character's maximum life parameter is clamped to it.
  p[0].row.maxLife = 800;
  p[0].hasRow = true;
  p[0].SetLifeAndRecovery(1000.0f);
  EXPECT_EQ(p[0].ApplyDamageValue(100.0f, 0, nullptr), 0);
  EXPECT_EQ(p[0].GetLife(), 800.0f);
  // A halted fighter takes no damage.
  p[0].Halt();
  EXPECT_EQ(p[0].ApplyDamageValue(500.0f, 0, nullptr), 0);
  EXPECT_EQ(p[0].GetLife(), 800.0f);
}

TEST_F(FighterLife, AddGaugeRefusalsByRuleAndCondition) {
  struct Case {
    const char* what;
    int32_t condition;  // 0: none
    float amount;
    int32_t kind;
    bool timedMode, timerA, subCharacter;
    int32_t refused;
  };
  const Case cases[] = {
      {"plain gain", 0, 50.0f, 0, false, false, false, 0},
      {"timed mode refuses a gain", 0, 50.0f, 0, true, false, false, 1},
      {"timed mode lets kind 4 through", 0, 50.0f, 4, true, false, false, 0},
      {"timed mode lets a loss through", 0, -50.0f, 0, true, false, false, 0},
      {"condition 21 refuses a gain", 21, 50.0f, 0, false, false, false, 1},
      {"condition 30 refuses a gain", 30, 50.0f, 0, false, false, false, 1},
      {"condition 37 refuses a loss", 37, -50.0f, 0, false, false, false, 1},
      {"condition 37 lets a gain through", 37, 50.0f, 0, false, false, false, 0},
      {"condition 44 refuses a loss", 44, -50.0f, 0, false, false, false, 1},
      {"condition 42 refuses kind 0", 42, 50.0f, 0, false, false, false, 1},
      {"condition 42 lets kind 1 through", 42, 50.0f, 1, false, false, false, 0},
      {"condition 57 refuses kind 1", 57, 50.0f, 1, false, false, false, 1},
      {"condition 57 lets kind 0 through", 57, 50.0f, 0, false, false, false, 0},
      {"condition 56 refuses a loss", 56, -50.0f, 0, false, false, false, 1},
      {"condition 58 lets a fighter without a Stand gain", 58, 50.0f, 0, false, false, false, 0},
      {"timer A refuses a kind-2 gain", 0, 50.0f, 2, false, true, false, 1},
      {"timer A lets kind 0 through", 0, 50.0f, 0, false, true, false, 0},
      {"a sub-character is refused", 0, -50.0f, 0, false, false, true, 1},
      {"condition 76 refuses kind 0", 76, 50.0f, 0, false, false, false, 1},
      {"condition 76 lets kind 8 through", 76, 50.0f, 8, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fighter = std::make_unique<LifeFighter>();
    fighter->SetupPlayer(0, 0, 0, 0, nullptr, c.subCharacter);
    if (c.subCharacter) fighter->isSupport = 1;
    if (c.condition != 0) Activate(*fighter, c.condition);
    if (c.timedMode) fighter->SetTimeMode(1, 1.0f, nullptr);
    if (c.timerA) fighter->StartTimerA(100);
    const float before = fighter->GetGauge();
    EXPECT_EQ(fighter->AddGauge(c.amount, c.kind), c.refused);
    EXPECT_EQ(fighter->GetGauge(), c.refused != 0 ? before : before + c.amount);
  }
  // The timer-A lock word refuses kind-2 gains as a running timer does.
  p[0].SetTimerALock(1);
  EXPECT_NE(p[0].AddGauge(10.0f, 2), 0);
  // Emptying the gauge runs the hook once.
  p[0].SetTimerALock(0);
  EXPECT_EQ(p[0].AddGauge(-1000.0f, 0), 0);
  EXPECT_EQ(p[0].GetGauge(), 0.0f);
  p[0].AddGauge(-10.0f, 0);
  EXPECT_EQ(p[0].emptied, 1);
}

TEST_F(FighterLife, TimedModeEndsWhenItsRemainderRunsOut) {
  LifeFighter& a = p[0];
  a.SetGauge(300.0f);
  a.SetTimeMode(1, 50.0f, "Mode2");  // 100 left, 50 per step
  EXPECT_TRUE(a.IsInTimeMode());
  EXPECT_EQ(a.GetGaugeTimeRemain(), 100.0f);
  a.CtrlGauge();
  EXPECT_TRUE(a.IsInTimeMode());
  f.events.clear();
  a.CtrlGauge();
  EXPECT_FALSE(a.IsInTimeMode());
  f.Steps(2);
  ASSERT_EQ(f.EventsNamed("EndTimeMode").size(), 1u);
  EXPECT_EQ(f.EventsNamed("EndTimeMode")[0].args, std::vector<int32_t>{0});
  // Mode 2 drains the gauge itself and empties it.
  a.SetGauge(60.0f);
  a.SetTimeMode(2, 40.0f, nullptr);
  a.CtrlGauge();
  EXPECT_EQ(a.GetGauge(), 20.0f);
  a.CtrlGauge();
  EXPECT_EQ(a.GetGauge(), 0.0f);
  EXPECT_FALSE(a.IsInTimeMode());
  EXPECT_GE(a.emptied, 1);
}

TEST_F(FighterLife, CrisisStartsAtTheThresholdOfItsKind) {
  struct Case {
    const char* what;
    int32_t kind;
    float life;
    bool starts;
  };
  const Case cases[] = {
      {"kind 1 at 30 percent", 1, 300.0f, true},  {"kind 1 above 30 percent", 1, 301.0f, false},
      {"kind 2 at 20 percent", 2, 200.0f, true},  {"kind 2 above 20 percent", 2, 250.0f, false},
      {"another kind only at 0", 3, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p[0].ClearCrisis();
    p[0].SetCrisisKind(c.kind);
    p[0].SetLifeAndRecovery(c.life);
    SetActions(p[0], kPlActNutCrouch, kPlActNut);
    p[0].CheckCrisis();
    EXPECT_EQ(p[0].IsCrisis(), c.starts);
  }
}

TEST_F(FighterLife, CrisisStartsAtOnceFromStandingIdleOtherwiseAtTheNextActionChange) {
  LifeFighter& a = p[0];
  a.GetConstParam().MergeText("<p><data name=\"CrisisInvFrm\" value=\"20\"/></p>", 46);
  a.SetLifeAndRecovery(250.0f);
  SetActions(a, kPlActNutCrouch, kPlActNut);
  a.CheckCrisis();
  EXPECT_TRUE(a.IsCrisis());
  EXPECT_EQ(a.GetInvincibleFrames(), -20) << "waiting for the next counter step";

  // In a hit reaction the crisis waits for the next action change.
  LifeFighter& b = p[1];
  b.SetLifeAndRecovery(250.0f);
  SetActions(b, kPlActNut, kPlActDmgNormal);
  b.CheckCrisis();
  EXPECT_FALSE(b.IsCrisis());
  EXPECT_TRUE(b.IsCrisisPending());
  ASSERT_EQ(b.ChangeAction(kPlActNut, 0), 1);
  b.GetActionManager().ApplyRequest();
  EXPECT_EQ(b.GetActionManager().GetCurrentId(), kPlActNut);
  EXPECT_TRUE(b.IsCrisis());
  EXPECT_FALSE(b.IsCrisisPending());
  b.ClearCrisis();

  // Switched off for the duel or for the round: no crisis.
  f.Duel().SetupJudge();
  f.Duel().GetJudge().BeginRound();
  for (bool duelOff : {true, false}) {
    SCOPED_TRACE(duelOff ? "duel off" : "round off");
    kxDuelCrisisSwitches& switches = f.Duel().GetDuelParam().crisis;
    switches.duelOff = duelOff ? 1 : 0;
    switches.roundOffBits = duelOff ? 0u : 1u << f.Duel().GetJudge().GetCurrentRound();
    b.CheckCrisis();
    EXPECT_FALSE(b.IsCrisis());
    EXPECT_FALSE(b.IsCrisisPending());
    switches = kxDuelCrisisSwitches{};
  }
}

TEST_F(FighterLife, PracticeCrisisEndsWhenTheLifeIsBackAboveTheThreshold) {
  kxDuelParam& param = f.Duel().GetDuelParam();
  for (int32_t mode : {3, 0}) {
    SCOPED_TRACE(mode);
    param.SetMode(mode);
    param.practice.lifePercent[0] = 50;
    p[0].ClearCrisis();
    p[0].SetLifeAndRecovery(100.0f);
    SetActions(p[0], kPlActNutCrouch, kPlActNut);
    p[0].CheckCrisis();
    ASSERT_TRUE(p[0].IsCrisis());
    p[0].SetLifeAndRecovery(400.0f);  // not yet the practice value
    p[0].CheckCrisis();
    EXPECT_TRUE(p[0].IsCrisis());
    p[0].SetLifeAndRecovery(500.0f);  // 50 percent again
    p[0].CheckCrisis();
    EXPECT_EQ(p[0].IsCrisis(), mode != 3);
  }
  param.SetMode(0);
}

TEST_F(FighterLife, ComboCountNeverNegativeAndNotCountedWhileLocked) {
  kxPlayerCombo* combo = p[0].GetCombo();
  ASSERT_NE(combo, nullptr);
  combo->AddHits(2);
  combo->AddHits(-5);
  EXPECT_EQ(combo->GetCount(), 0);
  combo->AddHits(4);
  EXPECT_EQ(combo->GetCount(), 4);
  EXPECT_EQ(p[0].comboWork[1], 1);
  EXPECT_EQ(p[0].GetSideRecord()[kxPlayerComboCounter::kLongestComboRecord], 4);
  p[0].Halt();  // locks the input and resets the combo
  EXPECT_EQ(combo->GetCount(), 0);
  EXPECT_EQ(p[0].comboWork[1], 0);
  combo->AddHits(3);
  EXPECT_EQ(combo->GetCount(), 0);
  // The longest combo only grows.
  p[0].Revive();
  combo->AddHits(2);
  EXPECT_EQ(p[0].GetSideRecord()[kxPlayerComboCounter::kLongestComboRecord], 4);
  // A direct increment counts even while locked.
  p[0].Halt();
  combo->AddDirect(1);
  EXPECT_EQ(combo->GetCount(), 1);
}

TEST_F(FighterLife, ShownCountFreezesDuringADirection) {
  kxPlayerCombo* combo = p[0].GetCombo();
  combo->AddHits(2);
  kxBattleDirectionManager::BeginDirection(-1, 4);
  combo->AddHits(3);
  EXPECT_EQ(combo->GetCount(), 5);
  EXPECT_EQ(combo->GetShownCount(), 2);
  kxBattleDirectionManager::EndDirection(4);
  combo->GetCounter()->SyncShown();
  EXPECT_EQ(combo->GetShownCount(), 5);
}

TEST_F(FighterLife, ComboEndsOnceTheOpponentRegainsControl) {
  struct Case {
    const char* what;
    int32_t opponentAction;
    int32_t opponentDead;
    bool comboEnds, scalingEnds;
  };
  const Case cases[] = {
      {"standing free", kPlActNut, 0, true, true},
      {"jump start: the combo, not the scaling", kPlActJmpPrepare, 0, true, false},
      {"down recovery", 45, 0, true, true},
      {"knocked out lying down", kPlActDmgDown, 1, true, true},
      {"lying down alive", kPlActDmgDown, 0, false, false},
      {"knocked out in another reaction", kPlActDmgNormal, 1, false, false},
      {"in a hit reaction", kPlActDmgNormal, 0, false, false},
      {"attacking", kPlActAtkL, 0, true, true},
      {"provoking", kPlActProvoke, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlayerCombo* combo = p[0].GetCombo();
    combo->Reset();
    combo->AddHits(3);
    kxPlayerDamage* theirs = p[1].GetDamage();
    theirs->ResetCombo();
    theirs->CountComboEventA();  // the opponent's scaling is held
    SetActions(p[1], kPlActDmgNormal, c.opponentAction);
    p[1].koFlag = c.opponentDead;
    p[0].StepCombo();
    EXPECT_EQ(combo->GetCount(), c.comboEnds ? 0 : 3);
    EXPECT_EQ(theirs->GetComboCounter(kComboEventA), c.scalingEnds ? 0 : 1);
    p[1].koFlag = 0;
  }
}

TEST_F(FighterLife, AnEmptyComboIsNeverTestedButTheScalingCheckRuns) {
  CountingCombo* combo = kxNew<CountingCombo>(&p[0]);
  p[0].ReplaceCombo(combo);
  SetActions(p[1], kPlActDmgNormal, kPlActNut);
  p[0].StepCombo();
  EXPECT_EQ(combo->comboChecks, 0);
  EXPECT_EQ(combo->scalingChecks, 0) << "the opponent holds no scaling";
  p[1].GetDamage()->CountComboEventA();
  p[0].StepCombo();
  EXPECT_EQ(combo->comboChecks, 0);
  EXPECT_EQ(combo->scalingChecks, 1);
  EXPECT_EQ(p[1].GetDamage()->GetComboCounter(kComboEventA), 0);
  combo->AddHits(1);
  p[0].StepCombo();
  EXPECT_EQ(combo->comboChecks, 1);
  EXPECT_EQ(combo->GetCount(), 0);
}

TEST_F(FighterLife, GuardPowerOperationsOfTheFighter) {
  LifeFighter& a = p[0];
  kxGuardPower& g = a.Guard();
  g.max = g.value = 100.0f;
  EXPECT_FALSE(a.ConsumeGuardPowerRate(0.3f, false));
  EXPECT_EQ(a.GetGuardPower(), 70.0f);
  EXPECT_TRUE(a.ConsumeGuardPower(80.0f, true));
  EXPECT_EQ(a.GetGuardPower(), 70.0f);
  // A real consumption raises the peak to the work word.
  g.work = 40.0f;
  a.ConsumeGuardPower(10.0f, false);
  EXPECT_EQ(g.peak, 40.0f);
  EXPECT_EQ(a.RaiseGuardPowerPeak(30.0f), 40.0f);
  EXPECT_EQ(g.peak, 40.0f);
  // The reset fills to the cap: the practice percentage in game mode 3.
  kxDuelParam& param = f.Duel().GetDuelParam();
  param.practice.guardPercent[0] = 50;
  for (int32_t mode : {3, 0}) {
    param.SetMode(mode);
    a.ResetGuardPower();
    EXPECT_EQ(a.GetGuardPower(), mode == 3 ? 50.0f : 100.0f) << mode;
    EXPECT_EQ(g.work, 0.0f);
  }
}

TEST_F(FighterLife, GuardPowerRecoversOnTheGroundAndInAirReactionsButNeverWhileGuarding) {
  struct Case {
    const char* what;
    int32_t action, ground;
    float gain;
  };
  const Case cases[] = {
      {"standing", kPlActNut, kxCharacterBase::kStanding, 2.0f},
      {"guarding", 134, kxCharacterBase::kStanding, 0.0f},
      {"a hit reaction on the ground, at the damage rate", kPlActDmgNormal, kxCharacterBase::kStanding, 1.0f},
      {"a hit reaction in the air", kPlActDmgNormal, kxCharacterBase::kInAir, 1.0f},
      {"jumping", kPlActJmp, kxCharacterBase::kInAir, 0.0f},
  };
  LifeFighter& a = p[0];
  a.Tuning().grdPowRcvRate = 2.0f;
  a.Tuning().grdPowRcvDmgRate = 0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a.Guard().max = 100.0f;
    a.Guard().value = 80.0f;
    a.Guard().delay = 0;
    SetActions(a, kPlActNut, c.action);
    a.SetGroundState(c.ground);
    a.RecoverGuardPowerStep();
    EXPECT_EQ(a.GetGuardPower() - 80.0f, c.gain);
  }
}

TEST_F(FighterLife, GaugeIsActiveOnlyWhileBothFightersPlay) {
  struct Case {
    const char* what;
    int32_t ownCtrl, opponentCtrl, direction;
    bool active;
  };
  const Case cases[] = {
      {"both in control", 1, 1, 0, true},         {"own control off", 0, 1, 0, false},
      {"opponent's control off", 1, 0, 0, false}, {"a direction of kind 4", 1, 1, 4, false},
      {"a direction of kind 5", 1, 1, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p[0].SetCtrlEnabled(c.ownCtrl);
    p[1].SetCtrlEnabled(c.opponentCtrl);
    if (c.direction != 0) kxBattleDirectionManager::BeginDirection(-1, c.direction);
    EXPECT_EQ(p[0].IsGaugeActive(), c.active);
    if (c.direction != 0) kxBattleDirectionManager::EndDirection(c.direction);
  }
  p[0].SetCtrlEnabled(1);
  p[1].SetCtrlEnabled(1);
}

TEST_F(FighterLife, GravityRateCountsScaleFromTheirConstants) {
  LifeFighter& a = p[0];
  const char kText[] =
      "<p><data name=\"GravityRateActionCount\" value=\"10\"/>"
      "<data name=\"GravityRateDownActionCount\" value=\"3\"/>"
      "<data name=\"ExceptComboTotalActionCount\" value=\"9\"/></p>";
  a.GetConstParam().MergeText(kText, sizeof kText - 1);
  a.Tuning().exceptComboTotalActionCount = 7;
  a.ScaleGravityRateCounts(0.55f);
  EXPECT_EQ(a.GetTuning().gravityRateActionCount, 5);
  EXPECT_EQ(a.GetTuning().gravityRateDownActionCount, 1);
  EXPECT_EQ(a.GetTuning().exceptComboTotalActionCount, 7) << "never scaled";
  a.ReloadGravityRateCounts();
  EXPECT_EQ(a.GetTuning().gravityRateActionCount, 10);
  EXPECT_EQ(a.GetTuning().gravityRateDownActionCount, 3);
}

}  // namespace
