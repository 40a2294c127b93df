// The attack actions played through a duel: the posture a normal attack
// starts in, its facing, the cancel windows its hit events open, how it
// ends, and the light attack's chain. Hits reach the attack as the action
// events the damage code sends (through the fighter's motion-event notice);
// the skill-object events read the opponent's current hit, which a hit
// queued on the opponent and resolved by its damage steps provides.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actionduel.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"
#include "cmn/kxgame.h"
#include "fightertablebuilder.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kNutCrouch = 2, kJmpPrepare = 10, kAtkL = 49, kAtkM = 50, kGuardNut = 133;
constexpr int32_t kStylishGuardNut = 137;
constexpr int32_t kRequestInput = 14;
constexpr int32_t kPlainAttack = 67;

kxPlAct_Attack* Attack(ActionDuel& duel, int32_t side) {
  return IsKindOf<kxPlAct_Attack>(duel.Fighter(side).GetActionManager().GetCurrentAction());
}

// Side 0 asks for a normal attack the way the input decision does (with the
// crouch flag of the pressed frame) and steps into it.
kxPlAct_Attack* StartAttack(ActionDuel& duel, int32_t id, int32_t crouch) {
  kxPlayerActionManager& m = duel.Fighter(0).GetActionManager();
  if (!m.RequestNormalAttack(id, crouch, kRequestInput)) return nullptr;
  duel.StepDuelFrame();
  return duel.CurrentAction(0) == id ? Attack(duel, 0) : nullptr;
}

TEST(AttackActions, ThePostureComesFromTheRequestTheLeverOrTheController) {
  struct Case {
    const char* what;
    uint32_t held;
    int32_t crouchFlag;
    bool cpu;
    bool chained;
    int32_t posture;
    int32_t anm;
  };
  const Case cases[] = {
      {"neutral stick stands", 0, 0, false, false, 1, 255},
      {"a crouch-flagged request crouches a human with the stick neutral", 0, 1, false, false, 2, 258},
      {"an unflagged request stands a human holding down", kPadDown, 0, false, false, 1, 255},
      {"the controller's choice wins over the crouch flag", 0, 1, true, false, 1, 255},
      {"the chained flag stands a fighter holding down", kPadDown, 1, false, true, 1, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    kxCpuSequencer controller;
    ActionFighter& f = duel.Fighter(0);
    if (c.cpu) f.cpuSequencer = &controller;
    f.chainedAttackFlag = c.chained ? 1 : 0;
    duel.SetPad(0, {{0, c.held, {}}});
    duel.StepDuelFrame();
    kxPlAct_Attack* attack = StartAttack(duel, kAtkL, c.crouchFlag);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->GetAirState(), c.posture);
    EXPECT_EQ(f.GetCurrentAnmId(), c.anm);
  }
}

TEST(AttackActions, AGroundedStartTurnsAndKeepsTheWorldVelocityAnAirStartKeepsItsFacing) {
  struct Case {
    const char* what;
    bool air;
    int32_t flip;
    float speedSign;
  };
  const Case cases[] = {
      {"grounded: the turn negates the velocity", false, 0, -1.0f},
      {"in the air: no turn", true, 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    // Facing the wrong way and moving.
    f.TurnAround(1);
    ASSERT_EQ(f.GetModelFlip(), 1);
    if (c.air) {
      zokxVector3 up = f.GetPositionRef();
      up.z += 300.0f;
      f.SetPosition(up);
      f.SetGroundState(kxCharacterBase::kInAir);
    }
    // A plain attack: a normal attack also clears the movement on the
    // ground.
    f.AddAction<kxPlAct_Attack>(kPlainAttack, "Attack", 6);
    f.GetMovement().forwardSpeed = 4.0f;
    ASSERT_TRUE(f.GetActionManager().RequestAction(kPlainAttack, 0));
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), kPlainAttack);
    EXPECT_EQ(Attack(duel, 0)->GetAirState(), c.air ? 0 : 1);
    EXPECT_EQ(f.GetModelFlip(), c.flip);
    EXPECT_GT(f.GetMovement().forwardSpeed * c.speedSign, 0.0f);
  }
}

TEST(AttackActions, HitEventsOpenTheCancelWindows) {
  struct Case {
    const char* what;
    std::vector<int32_t> events;
    bool attacks, jump, guard, stylish;
  };
  const Case cases[] = {
      {"before any hit: guards only", {}, false, false, true, false},
      {"a hit opens both", {0}, true, true, true, true},
      {"a guarded hit opens both", {1}, true, true, true, true},
      {"a caught attack opens both", {4}, true, true, true, true},
      {"armour took the hit", {26}, true, true, true, true},
      {"the opponent's just guard opens B only", {28}, true, true, true, true},
      {"a landing or a plain contact opens nothing", {8}, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    kxPlAct_Attack* attack = StartAttack(duel, kAtkM, 0);
    ASSERT_NE(attack, nullptr);
    for (int32_t e : c.events) duel.Fighter(0).NotifyMotionEvent(e, 1);
    EXPECT_EQ(attack->CanCancelInto(kAtkL), c.attacks);
    EXPECT_EQ(attack->CanCancelInto(kJmpPrepare), c.jump);
    EXPECT_EQ(attack->CanCancelInto(kGuardNut), c.guard);
    EXPECT_EQ(attack->CanCancelInto(kStylishGuardNut), c.stylish);
    EXPECT_TRUE(attack->CanCancelInto(kNut));
  }
  // Event 28 is window B alone.
  ActionDuel duel;
  duel.Start();
  kxPlAct_Attack* attack = StartAttack(duel, kAtkM, 0);
  ASSERT_NE(attack, nullptr);
  duel.Fighter(0).NotifyMotionEvent(28, 0);
  EXPECT_EQ(attack->windowA, 0);
  EXPECT_EQ(attack->windowB, 1);
}

// The damage table with one row, installed while the test runs.
class SkillHitDuel : public testing::Test {
 protected:
  void SetUp() override {
    DamageRowSpec hit;
    hit.name = "HIT";
    const Bytes payload = DamageParamPayload({DamageGroupSpec{{hit}, -1}});
    table_.BuildFromPayload(payload.data(), payload.size());
    previous_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &table_;
  }
  void TearDown() override { kxGame::Get().owned.damageParam = previous_; }

  // A hit of side 0's skill object `sender` resolved on side 1 this frame.
  void HitBySkill(ActionDuel& duel, int32_t sender) {
    kxPlayer& defender = duel.Fighter(1);
    kxDamageInfo h;
    h.damageId = table_.FindIndex("HIT");
    h.attackerObjectId = static_cast<int32_t>(duel.Fighter(0).GetId());
    h.attackerSide = 0;
    h.senderObjectId = sender;
    h.sourceKind = 4;  // a skill object's hit: the attacker's action hears of it by event 6
    h.damage = 1.0f;
    defender.GetDamage()->QueueDamage(h);
    defender.StoreDamage();
    defender.ReferDamageHitResultPrepass();
    defender.ReferDamageHitResult();
  }

  kxDamageParam table_;
  kxDamageParam* previous_ = nullptr;
};

TEST_F(SkillHitDuel, SkillEventsOpenTheWindowsOnlyForASkillThisAttackSetUp) {
  struct Case {
    const char* what;
    int32_t event;
    bool registered;
    bool open;
  };
  const Case cases[] = {
      {"skill hit of a registered skill", 6, true, true},
      {"guard notice of a registered skill", 25, true, true},
      {"skill hit of another skill", 6, false, false},
      {"guard notice of another skill", 25, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    kxPlAct_Attack* attack = StartAttack(duel, kAtkM, 0);
    ASSERT_NE(attack, nullptr);
    duel.Fighter(0).NotifyMotionEvent(18, 41);  // the motion set up skill 41
    HitBySkill(duel, c.registered ? 41 : 42);
    ASSERT_EQ(duel.Fighter(1).GetDamage()->GetCurrentHit().senderObjectId, c.registered ? 41 : 42);
    duel.Fighter(0).NotifyMotionEvent(c.event, 0);
    EXPECT_EQ(attack->IsCancelWindowOpen(), c.open);
  }
  // A new attack forgets the skills of the last one.
  ActionDuel duel;
  duel.Start();
  ASSERT_NE(StartAttack(duel, kAtkM, 0), nullptr);
  duel.Fighter(0).NotifyMotionEvent(18, 41);
  duel.Fighter(0).GetActionManager().RequestAction(kAtkL, 0);
  duel.StepDuelFrame();
  kxPlAct_Attack* next = Attack(duel, 0);
  ASSERT_NE(next, nullptr);
  HitBySkill(duel, 41);
  duel.Fighter(0).NotifyMotionEvent(6, 0);
  EXPECT_FALSE(next->IsCancelWindowOpen());
}

TEST(AttackActions, AttacksEndInNeutralACrouchingOneInTheCrouch) {
  struct Case {
    const char* what;
    uint32_t held;
    int32_t crouchFlag;
    int32_t action;
    const char* state;
    int32_t anm;
  };
  const Case cases[] = {
      {"standing ends standing", 0, 0, kNut, "nut", 41},
      {"crouching ends crouched, the crouch already playing", kPadDown, 1, kNutCrouch, "nut", 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    duel.SetPad(0, {{0, c.held, {}}});
    duel.StepDuelFrame();
    ASSERT_NE(StartAttack(duel, kAtkL, c.crouchFlag), nullptr);
    duel.StepUntil([&] { return duel.CurrentAction(0) != kAtkL; }, 30);
    EXPECT_EQ(duel.CurrentAction(0), c.action);
    EXPECT_EQ(duel.Frame(0).state, c.state);
    EXPECT_EQ(duel.Frame(0).anm, c.anm);
  }
}

TEST(AttackActions, AnAttackWithoutItsAnimationRequestsNeutral) {
  ActionDuel duel;
  duel.Start();
  auto* attack = IsKindOf<kxPlAct_NormalAttack>(duel.Fighter(0).GetActionManager().GetAction(kAtkM));
  ASSERT_NE(attack, nullptr);
  attack->SetAnimationIdFor(1, 600);  // the fighter has no animation 600
  ASSERT_TRUE(duel.Fighter(0).GetActionManager().RequestNormalAttack(kAtkM, 0, kRequestInput));
  duel.StepDuelFrame();
  EXPECT_EQ(duel.CurrentAction(0), kAtkM);
  EXPECT_TRUE(duel.Fighter(0).GetActionManager().IsPendingValid());
  EXPECT_EQ(duel.Fighter(0).GetActionManager().GetPending().id, kNut);
  duel.StepDuelFrame();
  EXPECT_EQ(duel.CurrentAction(0), kNut);
}

// The light attack starts at logic frame 1 and hits on logic frame 12; the
// pad's second press comes at `pressAt` with `extra` bits.
struct ChainRun {
  bool chained = false;
  bool pressUsed = false;
};
ChainRun RunChain(int32_t pressAt, uint32_t extra) {
  ActionDuel duel(std::vector<std::pair<std::string, std::string>>{{"BufferFrame_ATK", "4"}});
  duel.Start();
  duel.SetPad(0, {{0, 0, {}}, {1, kPadLight, {}}, {2, 0, {}}, {pressAt, kPadLight | extra, {}}, {pressAt + 1, 0, {}}});
  ActionFighter& f = duel.Fighter(0);
  duel.StepUntil([&] { return duel.LogicFrame() >= 12; }, 20);
  EXPECT_EQ(duel.CurrentAction(0), kAtkL);
  const int32_t firstStart = f.GetActionManager().GetCurrentAction()->GetStartFrame();
  f.accepted.clear();
  f.NotifyMotionEvent(0, 1);
  duel.StepDuelFrame();
  duel.StepDuelFrame();
  ChainRun r;
  r.chained = duel.CurrentAction(0) == kAtkL && f.GetActionManager().GetCurrentAction()->GetStartFrame() != firstStart;
  // The newest light press is the second one.
  for (int32_t i = 0; i < 8; ++i) {
    const kxInputHistoryEntry& e = f.GetInput().GetEntry(i);
    if ((e.pressed & kPadLight) == 0) continue;
    r.pressUsed = e.used != 0;
    break;
  }
  EXPECT_EQ(f.GetChainedAttackFlag(), r.chained ? 1 : 0);
  if (!r.chained) return r;
  // The chain runs once: a second hit and press chain nothing more.
  const int32_t secondStart = f.GetActionManager().GetCurrentAction()->GetStartFrame();
  f.NotifyMotionEvent(0, 1);
  const int32_t now = duel.LogicFrame();
  duel.SetPad(0, {{0, 0, {}}, {now, kPadLight, {}}, {now + 1, 0, {}}});
  duel.StepDuelFrame();
  duel.StepDuelFrame();
  EXPECT_EQ(f.GetActionManager().GetCurrentAction()->GetStartFrame(), secondStart);
  return r;
}

TEST(AttackActions, ALightPressWithinTheBufferChainsTheLightAttackOnce) {
  struct Case {
    const char* what;
    int32_t pressAt;
    uint32_t extra;
    bool chained;
  };
  const Case cases[] = {
      {"a press 2 frames back chains", 10, 0, true},
      {"a press 6 frames back does not", 6, 0, false},
      {"a press 2 frames back holding down does not", 10, kPadDown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChainRun r = RunChain(c.pressAt, c.extra);
    EXPECT_EQ(r.chained, c.chained);
    EXPECT_EQ(r.pressUsed, c.chained) << "the press is consumed by the chain";
  }
}

}  // namespace
