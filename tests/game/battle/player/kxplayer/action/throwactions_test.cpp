// The throw, the two throw escapes and the gauge cancel played in the action
// duel at 60 frames per second: side 0 throws or cancels, side 1 is the
// opponent whose reaction the test puts in place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/param/kxanimationid.h"
#include "slotsound.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kNutCrouch = 2, kDmgNormal = 16, kDmgThrow = 18, kGuardHit = 134;
constexpr int32_t kThrow = 127, kThrowCancel = 128, kThrowDefence = 129, kGaugeCancel = 141;

DuelFighterData::Motion M(int32_t anmId, uint32_t end) { return {kxGetAnimationNameOfId(anmId), end, false, {}}; }

std::vector<DuelFighterData::Motion> ThrowMotions() {
  return {M(282, 900), M(283, 1500), M(286, 900), M(287, 1500), M(289, 1500), M(254, 1500), M(169, 3000), M(170, 900)};
}

// The battle's direction manager for a duel's lifetime (the battle scene
// makes it while a battle loads).
struct BattleDirections {
  BattleDirections() { kxBattleDirectionManager::Create(); }
  ~BattleDirections() { kxBattleDirectionManager::Destroy(); }
};

struct ThrowDuel {
  ThrowDuel() : duel({}, ThrowMotions()) {
    duel.Start();
    for (int32_t side = 0; side < 2; ++side) duel.Fighter(side).guardAllowed = true;
  }
  ActionFighter& Thrower() { return duel.Fighter(0); }
  ActionFighter& Opponent() { return duel.Fighter(1); }
  // The side's action becomes `id` now; whether it did.
  bool Become(int32_t side, int32_t id) {
    kxPlayerActionManager& actions = duel.Fighter(side).GetActionManager();
    actions.RequestAction(id, 0);
    actions.ApplyRequest();
    return actions.GetCurrentId() == id;
  }
  kxPlAct_Throw* Throw() { return IsKindOf<kxPlAct_Throw>(Thrower().GetActionManager().GetAction(kThrow)); }
  BattleDirections directions;
  ActionDuel duel;
};

// Records the voices played.
class VoiceSound : public SlotSound {
 public:
  int32_t PlayVoice(int32_t voiceId, int32_t side, int32_t, const zokxVector3&) override {
    voices.push_back({voiceId, side});
    return 0;
  }
  std::vector<std::pair<int32_t, int32_t>> voices;
};

TEST(ThrowActions, TheGrabDirectionFollowsTheHeldLever) {
  struct Case {
    const char* what;
    uint32_t held;
    int32_t grab;
  };
  // Side 0 has facing word 1: left (8) is back.
  for (const Case& c : {Case{"back held", kPadLeft, 286}, Case{"forward held", kPadRight, 282},
                        Case{"nothing held", 0u, 282}, Case{"down-back is not back", kPadLeft | kPadDown, 282}}) {
    SCOPED_TRACE(c.what);
    ThrowDuel t;
    ASSERT_EQ(t.Thrower().GetFacing(), 1);
    t.duel.SetPad(0, {{0, c.held, {}}});
    t.duel.StepDuelFrame();
    ASSERT_TRUE(t.Become(0, kThrow));
    EXPECT_EQ(t.Thrower().GetCurrentAnmId(), c.grab);
    EXPECT_EQ(t.Throw()->backThrow, c.grab == 286 ? 1 : 0);
    EXPECT_EQ(t.Opponent().reactionWords.throwDirection, c.grab == 286 ? 1 : 0);
  }
}

TEST(ThrowActions, AComputerWhoseActionDoesNotAskForwardThrowsBackward) {
  ThrowDuel t;
  kxCpuPlayer cpu;
  kxCpuSequencer plan;  // no running action: no forward kind
  plan.SetOwner(&cpu);
  t.Thrower().cpuSequencer = &plan;
  t.duel.SetPad(0, {{0, kPadRight, {}}});
  t.duel.StepDuelFrame();
  ASSERT_TRUE(t.Become(0, kThrow));
  EXPECT_EQ(t.Thrower().GetCurrentAnmId(), 286) << "the lever is not read for a computer";
  t.Thrower().cpuSequencer = nullptr;
}

TEST(ThrowActions, AThrowNeedsItsFourAnimationsAndTheGround) {
  {
    ThrowDuel t;
    t.Thrower().SetGroundState(kxCharacterBase::kInAir);
    EXPECT_FALSE(t.Throw()->CanStart(kNut)) << "in the air";
    t.Thrower().SetGroundState(kxCharacterBase::kStanding);
    EXPECT_TRUE(t.Throw()->CanStart(kNut));
  }
  ActionDuel plain;
  plain.Start();
  EXPECT_FALSE(plain.Fighter(0).GetActionManager().GetAction(kThrow)->CanStart(kNut)) << "without throw animations";
}

TEST(ThrowActions, OnlyTheFirstGrabHitCatchesAndACompletedThrowPaysBothSides) {
  ThrowDuel t;
  ActionFighter& thrower = t.Thrower();
  ActionFighter& opponent = t.Opponent();
  thrower.SetGauge(0.0f);
  opponent.SetGauge(0.0f);
  const float guardMax = opponent.GetGuardPowerMax();
  opponent.SetGuardPower(guardMax);
  ASSERT_TRUE(t.Become(0, kThrow));
  kxPlAct_Throw* grab = t.Throw();
  EXPECT_FALSE(thrower.GetActionManager().NotifyMotionEvent(1, 0) && grab->phase != kxPlAct_Throw::kGrabbing);
  EXPECT_EQ(grab->phase, kxPlAct_Throw::kGrabbing) << "a guarded grab does not catch";
  thrower.GetActionManager().NotifyMotionEvent(0, 0);
  EXPECT_EQ(grab->phase, kxPlAct_Throw::kCaught);
  EXPECT_TRUE(thrower.IsInvincible());
  EXPECT_TRUE(kxBattleDirectionManager::IsDirectionKind(kxPlAct_Throw::kDirectionKind, 0));
  t.duel.StepDuelFrame();
  EXPECT_EQ(grab->phase, kxPlAct_Throw::kThrowing);
  EXPECT_EQ(thrower.GetCurrentAnmId(), 283);
  EXPECT_FLOAT_EQ(thrower.GetGauge(), 15.0f);
  EXPECT_FLOAT_EQ(opponent.GetGauge(), 15.0f);
  EXPECT_FLOAT_EQ(opponent.GetGuardPower(), guardMax * 0.75f);
  // A second hit of the throw animation catches nothing again.
  thrower.GetActionManager().NotifyMotionEvent(0, 0);
  t.duel.StepDuelFrame();
  EXPECT_EQ(grab->phase, kxPlAct_Throw::kThrowing);
  EXPECT_FLOAT_EQ(thrower.GetGauge(), 15.0f);
  // The throw ends in neutral; its direction and the invincibility with it.
  EXPECT_LT(t.duel.StepUntil([&] { return t.duel.CurrentAction(0) == kNut; }, 40), 40);
  EXPECT_FALSE(kxBattleDirectionManager::IsDirecting(-1));
  EXPECT_FALSE(thrower.IsInvincible());
}

TEST(ThrowActions, AWhiffedGrabEndsWithItsGrabAnimation) {
  ThrowDuel t;
  ASSERT_TRUE(t.Become(0, kThrow));
  // 900 units are nine duel frames.
  const int32_t frames = t.duel.StepUntil([&] { return t.duel.CurrentAction(0) != kThrow; }, 30);
  EXPECT_GE(frames, 8);
  EXPECT_LE(frames, 11);
  EXPECT_EQ(t.Throw()->phase, kxPlAct_Throw::kGrabbing);
}

TEST(ThrowActions, AnEscapeSlidesBothApartAtTwiceTheWalkSpeedForFiveFrames) {
  VoiceSound sound;
  kxSndSys::SetInstance(&sound);
  ThrowDuel t;
  ASSERT_TRUE(t.Become(0, kThrow));
  ASSERT_TRUE(t.Become(1, kDmgThrow));
  ASSERT_TRUE(t.Become(1, kThrowDefence));
  ASSERT_TRUE(t.Become(0, kThrowCancel));
  EXPECT_EQ(t.Thrower().GetCurrentAnmId(), 289);
  EXPECT_EQ(t.Opponent().GetCurrentAnmId(), 254);
  ASSERT_EQ(sound.voices.size(), 1u) << "only the held fighter's escape speaks";
  EXPECT_EQ(sound.voices[0], std::make_pair(8228, 1));
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    ActionFighter& f = t.duel.Fighter(side);
    const float slide = f.GetScaledMoveSpeed(2.0f);
    ASSERT_GT(slide, 0.0f);
    EXPECT_FLOAT_EQ(f.GetForwardSpeed(), slide);
  }
  // The slide speed is held through the first five duel frames.
  for (int32_t frame = 1; frame <= 7; ++frame) {
    t.duel.StepDuelFrame();
    for (int32_t side = 0; side < 2; ++side) {
      ActionFighter& f = t.duel.Fighter(side);
      if (frame <= 4) {
        EXPECT_FLOAT_EQ(f.GetForwardSpeed(), f.GetScaledMoveSpeed(2.0f)) << "side " << side << " frame " << frame;
      }
    }
  }
  // They moved apart.
  EXPECT_GT(std::fabs(t.Thrower().GetPositionRef().x - t.Opponent().GetPositionRef().x), 0.0f);
  kxSndSys::SetInstance(nullptr);
}

TEST(ThrowActions, TheThrowerEscapeNeedsItsAnimationOutOfAThrow) {
  {
    ActionDuel plain;
    plain.Start();
    kxPlayerActionManager& actions = plain.Fighter(0).GetActionManager();
    EXPECT_FALSE(actions.GetAction(kThrowCancel)->CanStart(kThrow));
    EXPECT_TRUE(actions.GetAction(kThrowCancel)->CanStart(kNut)) << "out of anything but a throw";
  }
  ThrowDuel t;
  EXPECT_TRUE(t.Thrower().GetActionManager().GetAction(kThrowCancel)->CanStart(kThrow));
}

// ---- Gauge cancel

kxPlAct_GaugeCancell* GaugeCancel(ActionFighter& f) {
  return IsKindOf<kxPlAct_GaugeCancell>(f.GetActionManager().GetAction(kGaugeCancel));
}

TEST(GaugeCancel, ItCostsAThirdOfTheGaugeMaximumAndNeedsAll) {
  ThrowDuel t;
  ActionFighter& f = t.Thrower();
  ASSERT_FLOAT_EQ(f.GetGaugeMax(), 300.0f);
  EXPECT_FLOAT_EQ(GaugeCancel(f)->GetGaugeCost(), 100.0f);
  ASSERT_TRUE(t.Become(0, kDmgNormal));
  f.SetGauge(99.0f);
  EXPECT_FALSE(GaugeCancel(f)->CanStart(kDmgNormal));
  f.SetGauge(100.0f);
  EXPECT_TRUE(GaugeCancel(f)->CanStart(kDmgNormal));
  ASSERT_TRUE(t.Become(0, kGaugeCancel));
  EXPECT_FLOAT_EQ(f.GetGauge(), 0.0f);
  EXPECT_EQ(f.GetCurrentAnmId(), 169);
}

TEST(GaugeCancel, ItIsRefusedFromNeutralGuardsAndThrowHoldsOfEitherFighter) {
  struct Case {
    const char* what;
    int32_t own;
    int32_t opponent;
    bool allowed;
  };
  const Case cases[] = {
      {"a stagger", kDmgNormal, kNut, true},       {"neutral", kNut, kNut, false},
      {"crouching", kNutCrouch, kNut, false},      {"guarding", kGuardHit, kNut, false},
      {"held by a throw", kDmgThrow, kNut, false}, {"the opponent held", kDmgNormal, kDmgThrow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThrowDuel t;
    t.Thrower().SetGauge(300.0f);
    t.Become(1, c.opponent);
    t.Become(0, c.own);
    ASSERT_EQ(t.duel.CurrentAction(0), c.own);
    EXPECT_EQ(GaugeCancel(t.Thrower())->CanStart(c.own), c.allowed);
  }
}

TEST(GaugeCancel, TheSideSlowsWithinOneFrameAndRecoversOverFiveAfterThePose) {
  ThrowDuel t;
  ActionFighter& f = t.Thrower();
  f.SetGauge(300.0f);
  ASSERT_TRUE(t.Become(0, kDmgNormal));
  ASSERT_TRUE(t.Become(0, kGaugeCancel));
  kxPlAct_GaugeCancell* cancel = GaugeCancel(f);
  EXPECT_EQ(cancel->GetPriority(), kxPlAct_GaugeCancell::kOpenPriority) << "any request may replace it";
  EXPECT_TRUE(kxBattleDirectionManager::IsDirectionKind(kxPlAct_GaugeCancell::kDirectionKind, 0));
  t.duel.StepDuelFrame();
  EXPECT_FLOAT_EQ(kxBattleDirectionManager::GetSideRate(0), 0.2f);
  EXPECT_FLOAT_EQ(kxBattleDirectionManager::GetSideRate(1), 1.0f);
  const int32_t pose = t.duel.StepUntil([&] {
    return f.GetActionManager().GetCurrentAction() != cancel || cancel->GetCurrentStateName() != kxActStateStart;
  });
  // Ten duel frames of the pose; the request for "End" applies one update
  // later.
  EXPECT_LE(pose, 12);
  EXPECT_FALSE(kxBattleDirectionManager::IsDirecting(-1));
  std::vector<float> rates;
  for (int32_t i = 0; i < 6; ++i) {
    rates.push_back(kxBattleDirectionManager::GetSideRate(0));
    t.duel.StepDuelFrame();
  }
  EXPECT_LT(rates[0], 0.5f);
  for (size_t i = 1; i < rates.size(); ++i) EXPECT_GE(rates[i], rates[i - 1]);
  EXPECT_LT(rates[4], 1.0f) << "still ramping four frames on";
  EXPECT_FLOAT_EQ(rates[5], 1.0f);
}

TEST(GaugeCancel, ItDropsTheOpponentsComboScalingOnlyWhenItCountedActions) {
  for (bool hit : {false, true}) {
    SCOPED_TRACE(hit ? "after a hit" : "without a hit");
    ThrowDuel t;
    t.Thrower().SetGauge(300.0f);
    if (hit) {
      kxDamageSpec blow;
      std::snprintf(blow.name, sizeof blow.name, "CANCEL_TEST");
      blow.damageId = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
      blow.damage = 10.0f;
      blow.hitStopFrames = 0;
      t.Thrower().AttackWithSpec(&t.Opponent(), &blow, nullptr, 0, "CANCEL_TEST", -1.0f);
      t.duel.StepDuelFrame();
    }
    kxPlayerDamage& damage = *t.Opponent().GetDamage();
    ASSERT_EQ(damage.GetActionCount() > 0, hit);
    // The drop moves the count's base to the level below.
    const int32_t base = damage.GetActionCountBase();
    ASSERT_TRUE(t.Become(0, kDmgNormal));
    ASSERT_TRUE(t.Become(0, kGaugeCancel));
    EXPECT_EQ(damage.GetActionCountBase() != base, hit);
  }
}

// One script of throws and gauge cancels run twice from one seed: the duel's
// checksum agrees frame by frame.
TEST(GaugeCancel, ThrowsAndCancelsRunInLockstep) {
  auto run = [](uint32_t seed) {
    ThrowDuel t;
    t.duel.Start(seed);
    t.Thrower().SetGauge(300.0f);
    std::vector<uint32_t> sums;
    for (int32_t frame = 0; frame < 60; ++frame) {
      if (frame == 2) t.Become(0, kThrow);
      if (frame == 3) t.Thrower().GetActionManager().NotifyMotionEvent(0, 0);
      if (frame == 30) t.Become(0, kDmgNormal);
      if (frame == 31) t.Become(0, kGaugeCancel);
      t.duel.StepDuelFrame();
      uint32_t sum = t.duel.Harness().Checksum();
      const float rate = kxBattleDirectionManager::GetSideRate(0);
      uint32_t bits = 0;
      std::memcpy(&bits, &rate, sizeof bits);
      sums.push_back(sum ^ bits);
    }
    return sums;
  };
  const std::vector<uint32_t> a = run(5), b = run(5);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i;
}

}  // namespace
