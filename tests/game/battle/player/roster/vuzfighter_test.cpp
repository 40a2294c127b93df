// The flyer of id 92 as the battle makes it: through its factory slot from
// its generated files (special moves with the trigger key, flight motions
// and their motion commands, the bullet skill, constants), facing the
// stand-in on the duel harness's floor with the game's skill system. Its
// moves entered by pad scripts: the take-off, the flight's lever moves and
// height cap, the forced style-off of an empty gauge, the bullet charge and
// fire, a hit in flight, the fall rate after a jump, the air chain; and the
// duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut_crouch.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingrun.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/player/kxplayer/kxplayerskilltable.h"
#include "battle/player/kxplayerallowedactions.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillattacksource.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "sound/kxsndsys.h"
#include "uiwindowfixture.h"
#include "vuzfighterbuilder.h"
#include "zokxhash.h"

namespace vuzfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
// Special move n is action 66 + n.
constexpr int32_t kFire = 67, kTakeOff = 68, kStyleOff = 69, kHover = 70;
constexpr float kHoverLimit = 40.0f;
constexpr int32_t kLight = 5, kMedium = 6;

DuelFighterData VuzData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVuzFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartVuzDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kVuzFighterId, kStandIn, seed, threaded);
}

class Sounds : public UiSoundRecorder {
 public:
  int32_t PlayAt(int32_t soundId, const zokxVector3&, const void*, int32_t, int32_t) override {
    played.push_back(soundId);
    return -1;
  }
  void PlayAtMoving(int32_t soundId, const zokxVector3&, const zokxVector3&) override { played.push_back(soundId); }
};

class VuzFighter : public ::testing::Test {
 protected:
  VuzFighter() : data_(VuzData()), h_(60, &data_) { kxSndSys::SetInstance(&sounds_); }
  ~VuzFighter() override { kxSndSys::SetInstance(nullptr); }
  kxPlayer_3_VUZ& Vuz() { return static_cast<kxPlayer_3_VUZ&>(h_.Fighter(0)); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Vuz().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Vuz().GetInput().GetButtonMask(kind); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  // Down, down-back, back and the button: the take-off on foot, the
  // style-off (medium) in flight.
  void Qcb(int32_t button) {
    Play({{0, kPadDown, {}}, {1, kPadDown | kPadLeft, {}}, {2, kPadLeft | Button(button), {}}, {4, 0, {}}});
  }
  // Down, down-forward, forward and light, light held through the charge
  // and let go after it.
  void ChargeAndLetGo() {
    const uint32_t light = Button(kLight);
    Play({{0, kPadDown, {}},
          {1, kPadDown | kPadRight, {}},
          {2, kPadRight | light, {}},
          {3, light, {}},
          {3 + kVuzChargeFrames + 8, 0, {}}});
  }
  bool StepUntil(const std::function<bool()>& done, int32_t frames = 120) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (done()) return true;
    }
    return false;
  }
  bool StepUntilAction(int32_t id, int32_t frames = 120) {
    return StepUntil([&] { return Current() == id; }, frames);
  }
  // The take-off, until the flight is on and the fighter floats.
  bool TakeOff() {
    Qcb(kLight);
    if (!StepUntilAction(kTakeOff, 30)) return false;
    return StepUntil([&] { return Vuz().flying != 0; }, 60);
  }
  int32_t Played(int32_t sound) const {
    int32_t n = 0;
    for (int32_t id : sounds_.played) n += id == sound ? 1 : 0;
    return n;
  }
  int32_t LiveBullets() { return Vuz().CountLiveBullets(); }

  Sounds sounds_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(VuzFighter, TheFactoryMakesTheFlyerWithItsActionsMovesAndData) {
  StartVuzDuel(h_, 11, false);
  kxPlayer_3_VUZ& v = Vuz();
  EXPECT_STREQ(v.GetTypeInfo()->name, "kxPlayer_3_VUZ");
  EXPECT_STREQ(v.GetTypeInfo()->parent->name, "kxPlayer");
  kxPlayerActionManager& m = v.GetActionManager();
  struct Case {
    int32_t id;
    const char* name;
  };
  const Case cases[] = {
      {1, "kxPlAct_Nut"},
      {2, "kxPlAct_3_VUZ_Nut_Crouch"},
      {5, "kxPlAct_3_VUZ_FrontStepDash"},
      {6, "kxPlAct_3_VUZ_BackStepDash"},
      {7, "kxPlAct_3_VUZ_AxisMove"},
      {9, "kxPlAct_3_VUZ_Jmp"},
      {49, "kxPlAct_3_VUZ_Attack_L"},
      {50, "kxPlAct_3_VUZ_Attack_M"},
      {51, "kxPlAct_3_VUZ_Attack_H"},
      {150, "kxPlAct_3_VUZ_UnableAttackAir"},
      // The battle end answers its base's type.
      {147, "kxPlAct_BattleEnd"},
      // Special moves: the fire under its trigger-key decorator, the
      // style-off, the hover, the high jump and the dash under the mode
      // gate, the computer's bullets.
      {kFire, "kxPlAct_3_VUZ_SPMD_TriggerKey"},
      {kStyleOff, "kxPlAct_3_VUZ_SPMD_Executability"},
      {73, "kxPlAct_3_VUZ_SPM01_CPU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    kxPlayerActionCommand* action = m.GetAction(c.id);
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->GetTypeInfo()->name, c.name);
  }
  // The moves' own numbers and the charge's command.
  EXPECT_EQ(v.spm01FireActionId, kFire);
  EXPECT_EQ(v.styleOffActionId, kStyleOff);
  EXPECT_NE(v.FindKeyedCommand(kxPlayer_3_VUZ::kTriggerKeyHash), nullptr);
  EXPECT_EQ(NameCrc32String(VuzTriggerKey().c_str()), kxPlayer_3_VUZ::kTriggerKeyHash);
  EXPECT_EQ(v.spm01HoldFrames, kVuzChargeFrames);
  // The bullet skill in the fighter's second slot, known name 448.
  EXPECT_STREQ(kxPlayerSkillTable::GetSlotName(kxPlayer_3_VUZ::kBulletSkillSlot), kVuzBulletSlot);
  EXPECT_GE(kxPlayer::LookupNamedId(v.GetSkillTable(), kxPlayer_3_VUZ::kBulletSkillSlot), 0);
  // The tuning values from its constants.
  EXPECT_FLOAT_EQ(v.flyingGaugeDecStep, -0.25f);
  EXPECT_FLOAT_EQ(v.flyingGaugeIncStep, 0.5f);
  EXPECT_FLOAT_EQ(v.gravityRateLeverDown, 0.4f);
  EXPECT_FLOAT_EQ(v.hoverLimit, 40.0f);
  EXPECT_FLOAT_EQ(v.spm01BaseZCrouching, -60.0f);
  EXPECT_FLOAT_EQ(v.GetFlightGaugeRatio(), 1.0f);
}

TEST_F(VuzFighter, TheTakeOffFliesOnADrainingGaugeWithTheGroundActionsOff) {
  StartVuzDuel(h_, 12, false);
  kxPlayer_3_VUZ& v = Vuz();
  kxPlayerActionManager& m = v.GetActionManager();
  // On foot the fourth EasyBeat step is the first super attack.
  EXPECT_EQ(v.GetEasyBeatActionAt(3), 114);
  ASSERT_TRUE(TakeOff());
  EXPECT_NE(IsKindOf<kxPlAct_3_VUZ_FlyingNut>(m.GetAction(1)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_VUZ_FlyingNut_Crouch>(m.GetAction(2)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_VUZ_FlyingRun>(m.GetAction(3)), nullptr);
  EXPECT_FLOAT_EQ(v.flyingParam[0], static_cast<float>(kVuzFlyingParam[0]));
  EXPECT_FLOAT_EQ(v.flyingParam[3], static_cast<float>(kVuzFlyingParam[3]));
  for (int32_t disabled : kxPlayer_3_VUZ::flightDisabledActions) EXPECT_EQ(m.IsEnabled(disabled), 0) << disabled;
  EXPECT_EQ(v.GetEasyBeatActionAt(3), 116) << "in flight the fourth step is the third super attack";
  EXPECT_EQ(v.GetEasyBeatActionAt(1), 51);
  // Up held: it rises, never above 170, and the gauge drains.
  const float full = v.flightGauge.GetValue();
  Play({{0, kPadUp, {}}, {90, 0, {}}});
  float highest = 0.0f;
  for (int32_t i = 0; i < 180; ++i) {
    h_.Step();
    highest = std::max(highest, v.GetPositionRef().z);
    ASSERT_LE(v.GetPositionRef().z, kxPlayer_3_VUZ::kHeightCap + 1e-3f) << "frame " << i;
  }
  EXPECT_GT(highest, 100.0f) << "it rose";
  EXPECT_LT(v.flightGauge.GetValue(), full);
  // The style-off (back, down-back... medium) lands it: its animation's
  // "FLYING_END" turns the ground actions back on.
  Qcb(kMedium);
  ASSERT_TRUE(StepUntilAction(kStyleOff, 30));
  ASSERT_TRUE(StepUntil([&] { return v.flying == 0; }, 60));
  for (int32_t disabled : kxPlayer_3_VUZ::flightDisabledActions) EXPECT_EQ(m.IsEnabled(disabled), 1) << disabled;
  EXPECT_EQ(IsKindOf<kxPlAct_3_VUZ_FlyingNut>(m.GetAction(1)), nullptr);
}

TEST_F(VuzFighter, AnEmptyGaugeForcesTheStyleOffAtOnceWhenIdleOrAfterAFlyingAttack) {
  struct Case {
    const char* name;
    bool attacking;
  };
  for (const Case c : {Case{"floating", false}, Case{"attacking", true}}) {
    SCOPED_TRACE(c.name);
    StartVuzDuel(h_, 13, false);
    kxPlayer_3_VUZ& v = Vuz();
    ASSERT_TRUE(TakeOff());
    ASSERT_TRUE(StepUntilAction(kPlActNut, 60));
    if (c.attacking) {
      Play({{0, Button(kLight), {}}, {2, 0, {}}});
      ASSERT_TRUE(StepUntilAction(49, 10));
    }
    v.flightGauge.SetClamped(0.1f);
    ASSERT_TRUE(StepUntil([&] { return v.styleOffPending != 0 || Current() == kStyleOff; }, 4));
    // Idle it changes at once; attacking, the attack runs on with the
    // change due, which comes once the fighter is idle again.
    if (c.attacking) {
      EXPECT_EQ(Current(), 49);
      EXPECT_EQ(v.styleOffPending, 1);
    } else {
      EXPECT_EQ(Current(), kStyleOff);
    }
    ASSERT_TRUE(StepUntilAction(kStyleOff, 60));
    EXPECT_EQ(v.GetActionManager().GetPrevious().id, kPlActNut);
    EXPECT_EQ(v.styleOffPending, 0);
    EXPECT_TRUE(StepUntil([&] { return v.flying == 0; }, 60)) << "the move's animation ends the flight";
  }
}

TEST_F(VuzFighter, TheChargeSetsSixBulletsOutAndLettingGoFiresThem) {
  StartVuzDuel(h_, 14, false);
  kxPlayer_3_VUZ& v = Vuz();
  // The battle opens every action as the fight begins, through the
  // fighter's own rule: only then may a charge start.
  kxPlayerSetAllowedActions(&v, false);
  EXPECT_EQ(v.allActionsEnabled, 0);
  kxPlayerSetAllowedActions(&v, true);
  ASSERT_EQ(v.allActionsEnabled, 1);
  ChargeAndLetGo();
  ASSERT_TRUE(StepUntil([&] { return v.spm01State == 1; }, 20));
  EXPECT_EQ(v.spm01Button, kLight);
  ASSERT_TRUE(StepUntil([&] { return v.spm01State == 2; }, kVuzChargeFrames * 2 + 4));
  EXPECT_EQ(LiveBullets(), kxPlayer_3_VUZ::kBulletCount);
  EXPECT_EQ(Played(4281), 1);
  // Each bullet hangs at its offset: forward, side, up from the fighter.
  h_.Step();
  for (int32_t i = 0; i < kxPlayer_3_VUZ::kBulletCount; ++i) {
    const kxGameObjectSkill* bullet =
        kxGame::Get().owned.skillObjectManager->FindSkill(static_cast<uint32_t>(v.bulletIds[i]));
    ASSERT_NE(bullet, nullptr) << i;
    const zokxVector3 at = v.BulletPoint(kxPlayer_3_VUZ::bulletOffsets[i]);
    EXPECT_NEAR(bullet->GetPositionRef().z, at.z, 1e-3f) << i;
    EXPECT_NEAR(bullet->GetPositionRef().z - v.GetPositionRef().z, kxPlayer_3_VUZ::bulletOffsets[i].z, 1e-3f) << i;
  }
  // Let go: the fire move starts and sends them off.
  ASSERT_TRUE(StepUntilAction(kFire, 40));
  EXPECT_TRUE(StepUntil([&] { return v.spm01State == 0; }, 20)) << "BULLET_FIRE handed them over";
}

// The charge takes the first held button of heavy, medium, light and the
// fourth button, in that order, whatever else is held with the command (its
// generated command is finished by light, so light is always among them).
TEST_F(VuzFighter, TheChargeHoldsTheFirstButtonOfHeavyMediumLightAndTheFourth) {
  struct Case {
    const char* what;
    std::vector<int32_t> held;
    int32_t taken;
  } const cases[] = {
      {"light", {5}, 5},
      {"light and medium", {5, 6}, 6},
      {"light and heavy", {5, 7}, 7},
      {"light, medium and heavy", {5, 6, 7}, 7},
      {"light and the fourth button", {5, 9}, 5},
      {"light, medium and the fourth button", {5, 6, 9}, 6},
  };
  uint32_t seed = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVuzDuel(h_, seed++, false);
    kxPlayer_3_VUZ& v = Vuz();
    kxPlayerSetAllowedActions(&v, true);
    uint32_t buttons = 0;
    for (int32_t b : c.held) buttons |= Button(b);
    Play({{0, kPadDown, {}}, {1, kPadDown | kPadRight, {}}, {2, kPadRight | buttons, {}}, {3, buttons, {}}});
    ASSERT_TRUE(StepUntil([&] { return v.spm01State == 1; }, 20));
    EXPECT_EQ(v.spm01Button, c.taken);
  }
}

// Let go while the fire move cannot be requested: the bullets wait in
// state 3 and the request is tried again each frame until it is taken.
TEST_F(VuzFighter, ARefusedFireKeepsTheBulletsWaitingAndRetries) {
  StartVuzDuel(h_, 21, false);
  kxPlayer_3_VUZ& v = Vuz();
  kxPlayerSetAllowedActions(&v, true);
  ChargeAndLetGo();
  ASSERT_TRUE(StepUntil([&] { return v.spm01State == 2; }, kVuzChargeFrames * 2 + 20));
  kxPlayerActionManager& m = v.GetActionManager();
  m.SetEnabled(kFire, 0);
  ASSERT_TRUE(StepUntil([&] { return v.spm01State == 3; }, 40)) << "let go, the request refused";
  for (int32_t i = 0; i < 10; ++i) {
    h_.Step();
    ASSERT_EQ(v.spm01State, 3) << "frame " << i;
  }
  EXPECT_EQ(LiveBullets(), kxPlayer_3_VUZ::kBulletCount) << "still waiting";
  m.SetEnabled(kFire, 1);
  ASSERT_TRUE(StepUntilAction(kFire, 6)) << "the retry is taken";
  EXPECT_TRUE(StepUntil([&] { return v.spm01State == 0; }, 20));
}

TEST_F(VuzFighter, AHitInFlightTakesTheBulletsAndTheFlight) {
  StartVuzDuel(h_, 15, false);
  kxPlayer_3_VUZ& v = Vuz();
  ASSERT_TRUE(TakeOff());
  ASSERT_TRUE(StepUntilAction(kPlActNut, 60));
  v.SpawnBullets();
  ASSERT_EQ(LiveBullets(), kxPlayer_3_VUZ::kBulletCount);
  h_.ScriptAttack(1, DuelHarness::ScriptedAttack{});
  ASSERT_TRUE(StepUntil([&] { return v.flying == 0; }, 20));
  EXPECT_EQ(v.spm01State, 0);
  EXPECT_EQ(Played(kxPlayer_3_VUZ::kBulletVanishSound), 1);
  EXPECT_EQ(v.fallRateLocked, 1) << "the hit locks the fall rate";
  EXPECT_EQ(v.airAttackFlag, 1) << "the flight ended with its end effect";
}

// The flight's end effect, counted as the effect manager makes it.
int32_t g_flightEndEffects = 0;
zokxEffect* CountFlightEndEffect() {
  ++g_flightEndEffects;
  return StillEffectFactories()[kxPlayer_3_VUZ::kFlightEndEffect]();
}

// Blows struck by the stand-in on the flyer with its bullets out, by their
// damage rows: one whose reaction kind gives no damage action (only its hit
// stop) leaves the bullets and the flight; a staggering one takes the
// bullets (with their vanishing sound) and ends the flight with its end
// effect.
TEST_F(VuzFighter, OnlyAHitWithADamageActionTakesTheBulletsAndTheFlight) {
  zokxEffectManager::Factory factories[kStillEffectIds];
  std::copy(StillEffectFactories(), StillEffectFactories() + kStillEffectIds, factories);
  factories[kxPlayer_3_VUZ::kFlightEndEffect] = &CountFlightEndEffect;
  ScopedEffectManager effects(factories, kStillEffectIds);
  const struct {
    const char* row;
    bool reacts;
  } cases[] = {{"DAMAGE_ID_DUMMY_NOREACTION", false}, {"DAMAGE_ID_SMALL_UC", true}};
  StartVuzDuel(h_, 16, false);
  kxPlayer_3_VUZ& v = Vuz();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    if (v.flying == 0) {
      for (int32_t i = 0; i < 120 && !v.GetActionManager().IsInFreeState(); ++i) h_.Step();
      ASSERT_TRUE(TakeOff());
    }
    ASSERT_TRUE(StepUntilAction(kPlActNut, 120));
    v.SpawnBullets();
    ASSERT_EQ(LiveBullets(), kxPlayer_3_VUZ::kBulletCount);
    g_flightEndEffects = 0;
    sounds_.played.clear();
    const int32_t row = GetDamageParamIndex(c.row);
    ASSERT_GE(row, 0);
    DuelHarness::ScriptedAttack blow;
    blow.row = c.row;
    h_.ScriptAttack(1, blow);
    const auto struck = [&] {
      const kxDamageInfo* hit = v.GetDamage()->GetHistoryHit(0, nullptr);
      return hit != nullptr && hit->damageId == row;
    };
    ASSERT_TRUE(StepUntil(struck, 20)) << "the blow lands";
    // Past the blow's result (the bullets, let be, would go off by
    // themselves some frames later).
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    EXPECT_EQ(v.flying, c.reacts ? 0 : 1);
    EXPECT_EQ(LiveBullets(), c.reacts ? 0 : kxPlayer_3_VUZ::kBulletCount);
    EXPECT_EQ(v.spm01State != 0, !c.reacts);
    EXPECT_EQ(Played(kxPlayer_3_VUZ::kBulletVanishSound), c.reacts ? 1 : 0);
    EXPECT_EQ(g_flightEndEffects, c.reacts ? 1 : 0) << "the flight's end effect";
  }
}

TEST_F(VuzFighter, TheLeverDownSlowsOnlyTheFallOfAJumpUntilAHit) {
  struct Case {
    const char* name;
    bool hit;
    bool down;
    float rate;
    bool attack = false;  // a light attack in the jump before the fall
  };
  const Case cases[] = {
      {"down after a jump", false, true, 0.4f},
      {"neutral after a jump", false, false, 1.0f},
      {"down after a hit in the jump", true, true, 1.0f},
      {"down after an attack in the jump", false, true, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartVuzDuel(h_, 16, false);
    kxPlayer_3_VUZ& v = Vuz();
    std::vector<PadRow> rows = {{0, kPadUp, {}}, {2, 0, {}}};
    if (c.down) rows.push_back({4, kPadDown, {}});
    rows.push_back({90, 0, {}});
    Play(rows);
    ASSERT_TRUE(StepUntil([&] { return v.slowFallEnabled != 0; }, 40)) << "the jump allows the slow fall";
    if (c.attack) {
      // The attack's request takes the slow fall; the fall after it keeps
      // the plain rate with the lever down.
      ASSERT_TRUE(v.GetActionManager().RequestAction(49, 0));
      EXPECT_EQ(v.slowFallEnabled, 0);
    }
    if (c.hit) {
      h_.ScriptAttack(1, DuelHarness::ScriptedAttack{});
      ASSERT_TRUE(StepUntil([&] { return v.fallRateLocked != 0; }, 20));
      // Locked: the lever held down changes nothing however it falls.
      for (int32_t i = 0; i < 80; ++i) {
        h_.Step();
        ASSERT_FLOAT_EQ(v.gravityRate, c.rate) << "frame " << i;
      }
      continue;
    }
    ASSERT_TRUE(StepUntil([&] { return v.GetMovement().verticalSpeed < 0.0f; }, 80));
    h_.Step();
    h_.Step();
    EXPECT_FLOAT_EQ(v.gravityRate, c.rate);
    StepUntil([&] { return v.GetGroundState() != kxCharacterBase::kInAir; }, 160);
  }
}

TEST_F(VuzFighter, TheAirChainGoesLightMediumHeavyOnceEach) {
  StartVuzDuel(h_, 17, false);
  kxPlayer_3_VUZ& v = Vuz();
  kxPlayerActionManager& m = v.GetActionManager();
  v.SetGroundState(kxCharacterBase::kInAir);
  struct Case {
    int32_t last;
    bool light, medium, heavy;
  };
  const Case cases[] = {
      {0, true, true, true},
      {49, false, true, true},
      {50, false, false, true},
      {51, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    v.lastAirAttackId = c.last;
    EXPECT_EQ(m.GetAction(49)->CanStart(1), c.light);
    EXPECT_EQ(m.GetAction(50)->CanStart(1), c.medium);
    EXPECT_EQ(m.GetAction(51)->CanStart(1), c.heavy);
  }
  // In flight the chain does not count.
  v.flying = 1;
  EXPECT_TRUE(m.GetAction(49)->CanStart(1));
  v.flying = 0;
}

// The flight gauge stands still in a battle whose side 1 starts with
// status condition 71 among its fighter's requests; any other start drains
// it in flight.
TEST_F(VuzFighter, SideOnesStartingConditionSeventyOneFreezesTheFlightGauge) {
  struct Case {
    const char* what;
    int32_t condition;
    int32_t side;  // the side whose fighter requests it
    bool frozen;
  } const cases[] = {
      {"71 on side 1", kxPlayer_3_VUZ::kGaugeFreezeCondition, 1, true},
      {"another condition on side 1", 70, 1, false},
      {"71 on side 0", kxPlayer_3_VUZ::kGaugeFreezeCondition, 0, false},
      {"no starting condition", 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVuzDuel(h_, 20, false);
    kxHealthRequest fighters[3], supports[3];
    fighters[0].conditionId = c.condition;
    const int32_t fighterSides[3] = {c.side, 2, 2};
    const int32_t supportSides[3] = {-1, -1, -1};
    h_.Duel().GetDuelParam().DistributeRequests(fighterSides, fighters, supportSides, supports);
    kxPlayer_3_VUZ& v = Vuz();
    ASSERT_TRUE(TakeOff());
    const float before = v.flightGauge.GetValue();
    for (int32_t i = 0; i < 40; ++i) h_.Step();
    ASSERT_NE(v.flying, 0);
    if (c.frozen)
      EXPECT_FLOAT_EQ(v.flightGauge.GetValue(), before);
    else
      EXPECT_LT(v.flightGauge.GetValue(), before - 1.0f);
  }
}

// The hover (down, then up and light, up held): only while falling, with no
// jump attack used and no hover since the landing; up let go ends it into
// the fall, held it ends into the fall after "hoverLimit" frames.
TEST_F(VuzFighter, TheHoverNeedsAFreeFallAndEndsIntoTheFall) {
  StartVuzDuel(h_, 18, false);
  kxPlayer_3_VUZ& v = Vuz();
  kxPlayerActionCommand* hover = v.GetActionManager().GetAction(kHover);
  ASSERT_NE(hover, nullptr);
  struct Gate {
    const char* what;
    float verticalSpeed;
    int32_t hovers, jumpAttack, lastAirAttack;
    bool starts;
  } const gates[] = {
      {"falling", -2.0f, 0, 0, 0, true},
      {"rising", 2.0f, 0, 0, 0, false},
      {"after a hover", -2.0f, 1, 0, 0, false},
      {"after a jump attack", -2.0f, 0, 1, 0, false},
      {"after an air light attack", -2.0f, 0, 0, 49, false},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.what);
    v.GetMovement().verticalSpeed = g.verticalSpeed;
    v.hoverCount = g.hovers;
    v.airAttackFlag = g.jumpAttack;
    v.lastAirAttackId = g.lastAirAttack;
    EXPECT_EQ(hover->CanStart(kPlActFall), g.starts);
  }
  v.hoverCount = v.airAttackFlag = v.lastAirAttackId = 0;
  // Let go, the generated limit is far off; held, a short limit ends it
  // while it is still in the air.
  struct Case {
    const char* what;
    int32_t upFrames;  // logic frames up stays held
    float limit;
    int32_t maxSteps;
  } const cases[] = {
      {"up let go", 2, kHoverLimit, 10},
      {"up held", 200, 2.0f, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVuzDuel(h_, 18, false);
    kxPlayer_3_VUZ& w = Vuz();
    ASSERT_FLOAT_EQ(w.hoverLimit, kHoverLimit);
    w.hoverLimit = c.limit;
    kxPlayerSetAllowedActions(&w, true);
    Play({{0, kPadUp, {}}, {2, 0, {}}});
    ASSERT_TRUE(StepUntil([&] { return w.GetGroundState() == kxCharacterBase::kInAir; }, 30));
    ASSERT_TRUE(StepUntil([&] { return w.GetMovement().verticalSpeed < 0.0f; }, 120)) << "the jump falls";
    // Up held from here; the hover requested as its command does (the
    // generated jump leaves no cancel window for a command in the air).
    Play({{0, kPadUp, {}}, {c.upFrames, 0, {}}});
    h_.Step();
    kxPlayerActionManager& m = w.GetActionManager();
    ASSERT_TRUE(m.RequestActionEx(kHover, kLight, true, false, 0, -1));
    m.ApplyRequest();
    ASSERT_EQ(Current(), kHover) << "the hover starts";
    EXPECT_EQ(w.hoverCount, 1);
    int32_t steps = 0;
    while (Current() == kHover && steps < 200) {
      h_.Step();
      ++steps;
    }
    EXPECT_GE(steps, 2);
    EXPECT_LE(steps, c.maxSteps);
    EXPECT_EQ(Current(), kPlActFall) << "into the fall";
  }
}

// Held out, the bullets face the way the fighter faces; once fired they
// count for the fire move (its id, its button, a special move's mark), not
// for whatever the fighter did when they appeared.
TEST_F(VuzFighter, TheBulletsFaceAsTheFighterAndCountForTheMoveThatFiresThem) {
  StartVuzDuel(h_, 14, false);
  kxPlayer_3_VUZ& v = Vuz();
  kxPlayerSetAllowedActions(&v, true);
  ChargeAndLetGo();
  ASSERT_TRUE(StepUntil([&] { return v.spm01State == 2; }, kVuzChargeFrames * 2 + 24));
  h_.Step();
  zokxVector3 facing = v.GetFacingTarget();
  facing.z = 0.0f;
  facing.Normalize();
  std::vector<uint32_t> ids;
  for (int32_t i = 0; i < kxPlayer_3_VUZ::kBulletCount; ++i) {
    const kxGameObjectSkill* bullet =
        kxGame::Get().owned.skillObjectManager->FindSkill(static_cast<uint32_t>(v.bulletIds[i]));
    ASSERT_NE(bullet, nullptr) << i;
    ids.push_back(static_cast<uint32_t>(v.bulletIds[i]));
    // The objects' forward is their negated Y axis.
    const zokxVector3 y = bullet->orientation.GetAxisY();
    EXPECT_NEAR(-y.x, facing.x, 1e-3f) << i;
    EXPECT_NEAR(-y.y, facing.y, 1e-3f) << i;
    EXPECT_NE(bullet->GetAttackSource().actionId, kFire) << "not fired yet";
  }
  ASSERT_TRUE(StepUntilAction(kFire, 40));
  ASSERT_TRUE(StepUntil([&] { return v.spm01State == 0; }, 20));
  int32_t checked = 0;
  for (uint32_t id : ids) {
    const kxGameObjectSkill* bullet = kxGame::Get().owned.skillObjectManager->FindSkill(id);
    if (bullet == nullptr) continue;
    ++checked;
    const kxSkillAttackSource source = bullet->GetAttackSource();
    EXPECT_EQ(source.actionId, kFire);
    EXPECT_EQ(source.hasSpecialMove, 1);
    EXPECT_EQ(source.specialMove, kLight) << "the fire move's button";
    EXPECT_EQ(source.hasNormalAttack, 0);
  }
  EXPECT_GT(checked, 0) << "the fired bullets still fly";
}

// Floating, the flying neutral turns the body a step toward the duel axis
// every frame (most of the way, not at once).
TEST_F(VuzFighter, TheFlyingNeutralTurnsTheBodyTowardTheDuelAxis) {
  StartVuzDuel(h_, 19, false);
  kxPlayer_3_VUZ& v = Vuz();
  ASSERT_TRUE(TakeOff());
  ASSERT_TRUE(StepUntilAction(kPlActNut, 120));
  ASSERT_TRUE(IsKindOf<kxPlAct_3_VUZ_FlyingNut>(v.GetActionManager().GetCurrentAction()) != nullptr);
  StepUntil([&] { return v.CanTurn() == 0; }, 40);
  zokxVector3 axis;
  ASSERT_TRUE(kxPlayer::GetDuelAxis(axis));
  const float sign = v.GetFacing() != 0 ? 1.0f : -1.0f;
  const float axisYaw = std::atan2(axis.y * sign, axis.x * sign);
  auto offAxis = [&] {
    const zokxVector3 d = v.GetFacingTarget();
    float a = std::atan2(d.y, d.x) - axisYaw;
    while (a > 3.14159265f) a -= 6.2831853f;
    while (a < -3.14159265f) a += 6.2831853f;
    return std::fabs(a);
  };
  // Turned a little off the axis (not enough to turn round).
  const float off = 0.5f;
  v.SetDirection(zokxVector3(std::cos(axisYaw + off), std::sin(axisYaw + off), 0.0f), false);
  ASSERT_NEAR(offAxis(), off, 1e-4f);
  int32_t frame = kxGame::GetDuelFrame();
  while (kxGame::GetDuelFrame() == frame) h_.Step();
  const float after = offAxis();
  EXPECT_LT(after, off * 0.5f) << "turned most of the way";
  EXPECT_GT(after, 1e-4f) << "not at once";
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  EXPECT_LT(offAxis(), 1e-3f) << "lined up";
  EXPECT_EQ(Current(), kPlActNut);
}

// Once the light attack has hit or been guarded, a fresh light press steps
// into the easy-beat chain (its first step, the medium attack); before it
// connects the press does not.
TEST_F(VuzFighter, ALightAttackThatConnectedStepsIntoTheEasyBeatChain) {
  struct Case {
    const char* what;
    bool connected;
    int32_t next;  // the action after the press
  } const cases[] = {
      {"connected", true, 50},
      {"not connected", false, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVuzDuel(h_, 21, false);
    kxPlayer_3_VUZ& v = Vuz();
    kxPlayerActionManager& m = v.GetActionManager();
    for (int32_t i = 0; i < 10; ++i) h_.Step();
    v.ResetEasyBeat();
    v.ChangeAction(49, 0);
    m.ApplyRequest();
    ASSERT_EQ(Current(), 49);
    // The blow's window for the chain and the medium attack's class.
    const kxCancelMaskEvent open{-1, 0x8000u | 0x2u, kxCancelMaskEvent::kOr, 0u, 0u};
    m.AddInputCommand(&open);
    if (c.connected) m.NotifyMotionEvent(0, 0);
    Play({{0, Button(kLight), {}}, {1, 0, {}}});
    StepUntil([&] { return Current() != 49; }, 6);
    EXPECT_EQ(Current(), c.next);
    EXPECT_EQ(v.IsEasyBeatActive(), c.connected);
  }
}

// In flight the lever down-forward flies forward and sinks, the sinking at
// the fourth flying value; at the floor, told of the landing, down lands
// the fighter into the flying crouch on its feet.
TEST_F(VuzFighter, DownForwardInFlightSinksAndTheLandingCrouches) {
  StartVuzDuel(h_, 22, false);
  kxPlayer_3_VUZ& v = Vuz();
  ASSERT_TRUE(TakeOff());
  ASSERT_TRUE(StepUntilAction(kPlActNut, 120));
  // Up first, for room to sink.
  Play({{0, kPadUp, {}}, {20, kPadDown | kPadRight, {}}, {200, 0, {}}});
  ASSERT_TRUE(StepUntil([&] { return v.GetPositionRef().z > 60.0f; }, 80));
  ASSERT_TRUE(StepUntil([&] { return v.GetInput().GetDirection() == kInputDownRight; }, 60)) << "down-forward held";
  const zokxVector3 before = v.GetPositionRef();
  ASSERT_TRUE(StepUntilAction(3, 10));
  for (int32_t i = 0; i < 6; ++i) h_.Step();
  const zokxVector3 after = v.GetPositionRef();
  EXPECT_LT(after.z, before.z) << "it sinks";
  zokxVector3 axis;
  ASSERT_TRUE(kxPlayer::GetDuelAxis(axis));
  const float sign = v.GetFacing() != 0 ? 1.0f : -1.0f;
  EXPECT_GT(((after.x - before.x) * axis.x + (after.y - before.y) * axis.y) * sign, 1.0f) << "and flies forward";
  EXPECT_FLOAT_EQ(v.GetMovement().lowestVerticalSpeed, -v.flyingParam[3]);
  EXPECT_EQ(v.flying, 1);
  // Down to the floor: told of the landing, down lands it crouching.
  ASSERT_TRUE(StepUntilAction(2, 300)) << "landed at " << v.GetPositionRef().z;
  EXPECT_NE(IsKindOf<kxPlAct_3_VUZ_FlyingNut_Crouch>(v.GetActionManager().GetCurrentAction()), nullptr);
  EXPECT_EQ(v.GetGroundState(), kxCharacterBase::kStanding);
}

// The computer's bullet move: from afar the computer starts it; the bullets
// come out on the first frame after the pattern's keep time (6 frames) and
// the fire follows on the next.
TEST_F(VuzFighter, TheComputersBulletMoveSpawnsAfterItsKeepTimeAndFiresNext) {
  constexpr int32_t kCpuBullets = 73, kKeepFrames = 6;
  rosterduel::StartFacingDuel(h_, kVuzFighterId, kStandIn, 23, false, 1u);
  kxPlayer_3_VUZ& v = Vuz();
  kxPlayerSetAllowedActions(&v, true);
  kxPlayerActionManager& m = v.GetActionManager();
  ASSERT_NE(v.GetCpu(), nullptr);
  // The opponent far off.
  zokxVector3 axis;
  ASSERT_TRUE(kxPlayer::GetDuelAxis(axis));
  const zokxVector3 at = v.GetPositionRef();
  const float sign = v.GetFacing() != 0 ? 1.0f : -1.0f;
  h_.Fighter(1).SetPosition(zokxVector3(at.x + axis.x * sign * 900.0f, at.y + axis.y * sign * 900.0f, at.z));
  ASSERT_TRUE(StepUntilAction(kCpuBullets, 1200)) << "the computer starts its bullet move";
  // The move's own frame as the bullets come out; duel frames from then to
  // the fire.
  int32_t spawnedAt = -1, duelFrames = 0, firedAfter = -1;
  for (int32_t i = 0; i < 120 && firedAfter < 0; ++i) {
    h_.Step();
    if (!kxGame::IsEvenDuelFrame()) continue;
    if (spawnedAt >= 0) ++duelFrames;
    if (spawnedAt < 0 && v.spm01State == 2) spawnedAt = m.GetFrameCounter().wholeFrames;
    if (spawnedAt >= 0 && (v.spm01State == 4 || Current() == kFire)) firedAfter = duelFrames;
  }
  ASSERT_GE(spawnedAt, 0) << "the bullets came out";
  // Spawned in the control step of the move's frame kKeepFrames; its
  // counter has moved on one by the frame's end.
  EXPECT_EQ(spawnedAt, kKeepFrames + 1) << "on the first frame past the keep time";
  EXPECT_EQ(firedAfter, 1) << "fired on the next frame";
}

std::vector<uint32_t> RunVuzDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartVuzDuel(h, seed, threaded);
  kxPlayerSetAllowedActions(&h.Fighter(0), true);
  const uint32_t light = 0x8000, medium = 0x1000;
  const std::vector<PadRow> rows = {
      // The charge, let go: the bullets fly.
      {1, kPadDown, {}},
      {2, kPadDown | kPadRight, {}},
      {3, kPadRight | light, {}},
      {4, light, {}},
      {30, 0, {}},
      // The take-off, a flight up and forward, the style-off.
      {80, kPadDown, {}},
      {81, kPadDown | kPadLeft, {}},
      {82, kPadLeft | light, {}},
      {84, 0, {}},
      {110, kPadUp | kPadRight, {}},
      {150, kPadDown, {}},
      {200, 0, {}},
      {210, kPadDown, {}},
      {211, kPadDown | kPadLeft, {}},
      {212, kPadLeft | medium, {}},
      {214, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 30));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 600; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(VuzLockstep, FlightBulletsAndLandingReplayBitForBitInlineAndThreaded) {
  const DuelFighterData data = VuzData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunVuzDuel(h, 121, false);
  const std::vector<uint32_t> threaded = RunVuzDuel(h, 121, true);
  const std::vector<uint32_t> again = RunVuzDuel(h, 121, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace vuzfighter
