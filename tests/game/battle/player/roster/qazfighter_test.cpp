// The stand-power fighter QAZ of id 28 as the battle makes it: through the
// factory slot from its generated files, with its Stand ZEJ, facing the
// stand-in on the duel harness's floor. The cost of its decorated blow, the
// support character's free moves, the upkeep that drains the power with
// the Stand out and forces the Stand off only on solid ground, the costs of
// hits (and the spinning attribute that puts the Stand away), its own
// attacks and forbidden moves with the Stand out, the voice swapped against
// one opponent, the computer's keys and a duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_attack.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_spmd.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_support.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_direction.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxhealthrequest.h"
#include "kxkernelmemory.h"
#include "padscript.h"
#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"
#include "battle/player/kxpart3_player/qaz/kxstand_3_zej.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "cmn/kxgame.h"
#include "battleeffects.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "qazfighterbuilder.h"
#include "rosterduel.h"
#include "sound/kxsndsys.h"

namespace qazfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kBlowMove = 67, kHoleMove = 68;
constexpr int32_t kLight = 5;

DuelFighterData QazData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kQazFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartQazDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, kQazFighterId, kStandIn, seed, threaded);
}

class VoiceSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t Play(int32_t, int32_t) override { return 0; }
  void PlayAt(int32_t, const zokxVector3&) override {}
  int32_t PlayAt(int32_t, const zokxVector3&, const void*, int32_t, int32_t) override { return 0; }
  void PlayFlat(int32_t, float, int32_t) override {}
  int32_t PlayVoice(int32_t id, int32_t, int32_t, const zokxVector3&) override { return Note(id); }
  int32_t PlayVoiceFlat(int32_t id, int32_t, int32_t, float, float, int32_t) override { return Note(id); }
  void CutSideVoices(int32_t, int32_t) override {}
  int32_t PlaySupportVoice(int32_t id, int32_t, const zokxVector3&) override { return Note(id); }
  void PlayFloorSound(int32_t, int32_t, uint32_t, const zokxVector3&) override {}
  int32_t Note(int32_t id) {
    voices.push_back(id);
    return 0;
  }
  std::vector<int32_t> voices;
};

class QazFighter : public ::testing::Test {
 protected:
  QazFighter() : data_(QazData()), h_(60, &data_) {}
  kxPlayer_3_QAZ& Qaz() { return static_cast<kxPlayer_3_QAZ&>(h_.Fighter(0)); }
  int32_t Current() { return Qaz().GetActionManager().GetCurrentId(); }
  template <class Pred>
  bool StepUntil(Pred done, int32_t steps) {
    for (int32_t i = 0; i < steps; ++i) {
      h_.Step();
      if (done()) return true;
    }
    return false;
  }
  kxPlAct_3_QAZ_SPMD_StandSPM_Executability* Blow() {
    return IsKindOf<kxPlAct_3_QAZ_SPMD_StandSPM_Executability>(Qaz().GetActionManager().GetAction(kBlowMove));
  }
  bool HasKey(const char* name) {
    zokxVector<uint32_t> keys;
    Qaz().EvalCpuCondition(&keys);
    const uint32_t hash = kxHashedName(name).hash;
    for (uint32_t k : keys)
      if (k == hash) return true;
    return false;
  }
  void StandOut() {
    Qaz().StandOnAtOnce(0);
    ASSERT_TRUE(Qaz().IsStandOut());
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(QazFighter, ItPlaysAsItsOwnClassWithItsStandAndItsDecoratedMoves) {
  StartQazDuel(h_, 3, false);
  kxPlayer_3_QAZ& qaz = Qaz();
  ASSERT_STREQ(qaz.GetTypeInfo()->name, "kxPlayer_3_QAZ");
  ASSERT_NE(qaz.GetZej(), nullptr) << "its Stand comes with it";
  EXPECT_EQ(qaz.GetZej()->GetCharaId(), kQazStandId);
  ASSERT_NE(Blow(), nullptr);
  EXPECT_FLOAT_EQ(Blow()->cost, kQazBlowCost);
  EXPECT_NE(IsKindOf<kxPlAct_3_QAZ_SPMD_IsHitSPM17>(qaz.GetActionManager().GetAction(kHoleMove)), nullptr);
  EXPECT_FLOAT_EQ(qaz.GetStandPower(), 50.0f);
  EXPECT_FLOAT_EQ(qaz.drainStep, -0.5f) << "its tuning loads";
  // With the Stand out its own attacks and no provoke, great attack or
  // throw; with it in the common ones back.
  const kxPlayerActionManager& m = qaz.GetActionManager();
  StandOut();
  EXPECT_NE(IsKindOf<kxPlAct_3_QAZ_Attack_L>(m.GetAction(49)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_QAZ_Attack_H>(m.GetAction(51)), nullptr);
  for (int32_t id : kxPlayer_3_QAZ::kStandOffOnly) EXPECT_EQ(m.IsEnabled(id), 0) << id;
  EXPECT_FALSE(qaz.AcceptsHealthCondition(52));
  qaz.StandOffAtOnce(0);
  EXPECT_STREQ(m.GetAction(49)->GetTypeInfo()->name, "kxPlAct_Attack_L");
  for (int32_t id : kxPlayer_3_QAZ::kStandOffOnly) EXPECT_EQ(m.IsEnabled(id), 1) << id;
}

// The blow costs 20 stand power: executable at 20.0, not at 19.9; with
// "enableOnLowPower" at any power above 0. Started, it pays unless the
// fighter is a support character.
TEST_F(QazFighter, TheDecoratedBlowNeedsAndPaysItsCost) {
  StartQazDuel(h_, 5, false);
  kxPlAct_3_QAZ_SPMD_StandSPM_Executability* blow = Blow();
  ASSERT_NE(blow, nullptr);
  struct Case {
    float power;
    int32_t lowPower;
    bool executable;
  };
  const Case cases[] = {{20.0f, 0, true}, {19.9f, 0, false}, {100.0f, 0, true},
                        {0.1f, 1, true},  {0.0f, 1, false},  {19.9f, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.power << (c.lowPower != 0 ? " on low power" : ""));
    blow->enableOnLowPower = c.lowPower;
    Qaz().standPower.SetClamped(c.power);
    EXPECT_EQ(blow->IsExecutable(kLight), c.executable);
  }
  blow->enableOnLowPower = 0;
  struct Pay {
    const char* name;
    int32_t support;
    float after;
  };
  for (const Pay& p : {Pay{"main", 0, 30.0f}, Pay{"support", 1, 50.0f}}) {
    SCOPED_TRACE(p.name);
    StartQazDuel(h_, 5, false);
    Qaz().standPower.SetClamped(50.0f);
    Qaz().isSupport = p.support;
    ASSERT_TRUE(Qaz().GetActionManager().RequestActionEx(kBlowMove, kLight, true, false, 0, -1));
    Qaz().GetActionManager().ApplyRequest();
    ASSERT_EQ(Current(), kBlowMove);
    EXPECT_FLOAT_EQ(Qaz().GetStandPower(), p.after);
    Qaz().isSupport = 0;
  }
}

// Hiding the fighter hides its Stand too; showing it brings the Stand back
// only for a support character that has called it out.
TEST_F(QazFighter, TheStandHidesWithTheFighterAndReturnsOnlyAsTheSupportsCalledOutStand) {
  struct Case {
    const char* name;
    int32_t support;
    bool calledOut;
    int32_t shownAgain;
  };
  const Case cases[] = {
      {"support, called out", 1, true, 1}, {"support, never out", 1, false, 0}, {"main, called out", 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartQazDuel(h_, 7, false);
    Qaz().isSupport = c.support;
    if (c.calledOut) Qaz().StandOnAtOnce(0);
    kxCharacter_Stand* stand = Qaz().GetStandCharacter();
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(stand->GetModel(), nullptr);
    stand->GetModel()->visible = 1;
    Qaz().Hide();
    EXPECT_EQ(Qaz().GetModel()->visible, 0);
    EXPECT_EQ(stand->GetModel()->visible, 0) << "the Stand leaves with the fighter";
    Qaz().Show();
    EXPECT_EQ(Qaz().GetModel()->visible, 1);
    EXPECT_EQ(stand->GetModel()->visible, c.shownAgain);
    Qaz().isSupport = 0;
  }
  // A new round forgets the support's Stand.
  StartQazDuel(h_, 7, false);
  Qaz().isSupport = 1;
  Qaz().StandOnAtOnce(0);
  Qaz().ResetForRound();
  Qaz().isSupport = 0;
  Qaz().Hide();
  Qaz().Show();
  EXPECT_EQ(Qaz().GetStandCharacter()->GetModel()->visible, 0);
}

// A move of the opponent that runs a battle direction hides the fighter it
// holds (its linked player) for the cut-in: QAZ's Stand goes with it, and
// comes back with it at the direction's end only as a support's Stand.
TEST_F(QazFighter, TheOpponentsDirectionHidesTheFighterWithItsStand) {
  const bool made = kxBattleDirectionManager::Get() == nullptr;
  if (made) kxBattleDirectionManager::Create();
  struct Case {
    const char* name;
    int32_t support;
    int32_t standShownAfter;
  } const cases[] = {{"main", 0, 0}, {"support", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartQazDuel(h_, 9, false);
    kxBattleDirectionManager::Reset();
    Qaz().isSupport = c.support;
    StandOut();
    kxCharacter_Stand* stand = Qaz().GetStandCharacter();
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(stand->GetModel(), nullptr);
    stand->GetModel()->visible = 1;
    kxPlayer& opponent = h_.Fighter(1);
    opponent.SetPartnerObjectId(static_cast<int32_t>(Qaz().GetId()));
    ASSERT_EQ(opponent.GetLinkedPlayer(), &Qaz());
    kxPlAct_SpecialMove* inner = opponent.CreateSpecialMove("normal", "spm_9", 6);
    ASSERT_NE(inner, nullptr);
    auto* direction = kxNew<kxPlAct_SPMD_Direction>(inner, &opponent, &opponent.GetActionManager(), "spm_9", 6);
    ASSERT_NE(direction, nullptr);
    direction->BeginDirection();
    ASSERT_EQ(direction->begun, 1);
    EXPECT_EQ(Qaz().GetModel()->visible, 0);
    EXPECT_EQ(stand->GetModel()->visible, 0) << "the Stand is hidden with the fighter";
    direction->EndDirection();
    EXPECT_EQ(Qaz().GetModel()->visible, 1);
    EXPECT_EQ(stand->GetModel()->visible, c.standShownAfter);
    kxDelete(direction);
    opponent.SetPartnerObjectId(-1);
    Qaz().isSupport = 0;
  }
  kxBattleDirectionManager::Reset();
  if (made) kxBattleDirectionManager::Destroy();
}

// Its own light attack (the Stand out) opens its chain window on either of
// the blow's chain events (kinds 0 and 1), and the chain it steps into is
// the fighter's own: medium first, even with the Stand out.
TEST_F(QazFighter, TheLightAttacksChainEventsOpenItsWindowIntoItsOwnChain) {
  struct Case {
    const char* name;
    int32_t event;  // -1 for none
    int32_t window;
  } const cases[] = {{"kind 0", 0, 1}, {"kind 1", 1, 1}, {"none", -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartQazDuel(h_, 13, false);
    StandOut();
    h_.Step();
    int32_t id = -1, kind = -1;
    Qaz().GetEasyBeatStep(&id, &kind, nullptr);
    EXPECT_EQ(id, 50) << "its own chain with the Stand out";
    EXPECT_EQ(kind, 6);
    const uint32_t press = Qaz().GetInput().GetButtonMask(kLight);
    const int32_t from = h_.GetFrame() / 2 + 1;
    h_.Pads().SetFrames(0, MakePadFrames({{from, press, {}}, {from + 2, 0, {}}}, 10));
    ASSERT_TRUE(StepUntil([&] { return Current() == 49; }, 30)) << "the light attack starts";
    auto* light = IsKindOf<kxPlAct_3_QAZ_Attack_L>(Qaz().GetActionManager().GetCurrentAction());
    ASSERT_NE(light, nullptr) << "its own light attack with the Stand out";
    EXPECT_EQ(light->chainWindow, 0);
    if (c.event >= 0) {
      Qaz().GetActionManager().NotifyMotionEvent(c.event, 0);
    }
    EXPECT_EQ(light->chainWindow, c.window);
    h_.Pads().SetFrames(0, {});
  }
}

// Through a real duel: its own light blow (the Stand out) that lands opens
// the chain, and a fresh light press once the hit stop is over steps into
// the chain's first step, the medium attack, which lands in turn. Out of
// reach, or with the lever held low, the press does not step.
TEST_F(QazFighter, ALightBlowThatLandsStepsIntoTheChainOnAFreshLightPress) {
  struct Case {
    const char* name;
    float gap;  // between the fighters
    bool low;   // the second press held down
    bool steps;
  } const cases[] = {
      {"landed", 50.0f, false, true}, {"out of reach", 200.0f, false, false}, {"pressed low", 50.0f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartQazDuel(h_, 13, false);
    StandOut();
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    kxPlayer& standIn = h_.Fighter(1);
    const zokxVector3 at = standIn.GetPositionRef();
    Qaz().SetPosition(zokxVector3(at.x - c.gap, at.y, at.z));
    const uint32_t press = Qaz().GetInput().GetButtonMask(kLight);
    const uint32_t second = press | (c.low ? kPadDown : 0u);
    const int32_t from = h_.GetFrame() / 2 + 1;
    h_.Pads().SetFrames(
        0, MakePadFrames({{from, press, {}}, {from + 2, 0, {}}, {from + 11, second, {}}, {from + 13, 0, {}}}, 40));
    const float life = standIn.GetLife();
    bool stepped = false;
    float afterLight = life;
    for (int32_t i = 0; i < 60 && !stepped; ++i) {
      h_.Step();
      if (Current() == 49) afterLight = standIn.GetLife();
      stepped = Current() == 50 && Qaz().GetActionManager().GetCurrent().kind == 13;
    }
    EXPECT_EQ(afterLight < life, c.gap < 100.0f) << "the light blow lands";
    EXPECT_EQ(stepped, c.steps);
    EXPECT_EQ(Qaz().IsEasyBeatActive(), c.steps);
    if (c.steps) {
      const float before = standIn.GetLife();
      EXPECT_TRUE(StepUntil([&] { return standIn.GetLife() < before; }, 40)) << "the medium attack lands";
    }
    h_.Pads().SetFrames(0, {});
  }
}

// A move decorated "subspace" puts the fighter in subspace while it runs.
// The range watch (condition 77) then counts it in range only while it
// can be reached: not invincible, its first body shape on.
TEST_F(QazFighter, InSubspaceTheRangeWatchCountsTheFighterOnlyWhileItCanBeReached) {
  struct Case {
    const char* name;
    bool subspace;
    bool invincible;
    float expected;
  } const cases[] = {{"outside, invincible", false, true, 1.0f},
                     {"in subspace", true, false, 1.0f},
                     {"in subspace, invincible", true, true, 0.0f}};
  const rosterduel::HealthConditions conditions;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartQazDuel(h_, 15, false);
    kxHealthManager* health = Qaz().GetHealthManager();
    ASSERT_NE(health, nullptr);
    kxHealthRequest watch;
    const float args[5] = {5000.0f, 0, 0, 0, 0};
    watch.Fill(77, args);
    health->Add(watch);
    if (c.subspace) {
      Qaz().standPower.SetClamped(100.0f);
      ASSERT_TRUE(Qaz().GetActionManager().RequestActionEx(kHoleMove, kLight, true, false, 0, -1));
      Qaz().GetActionManager().ApplyRequest();
      ASSERT_EQ(Current(), kHoleMove);
    }
    EXPECT_EQ(Qaz().subspace, c.subspace ? 1 : 0);
    Qaz().SetInvincibleWord(c.invincible ? 1 : 0);
    ASSERT_EQ(Qaz().IsInvincible(), c.invincible);
    h_.Step();
    h_.Step();
    EXPECT_EQ(health->GetRangeWatchParam(), c.expected);
    Qaz().SetInvincibleWord(0);
  }
}

// As a support character: its appeal plays only while the side's support
// is called in, else it falls at once; its leave jumps away while called in
// or asked to leave, and otherwise leaves through its Stand ("LeaveSpm")
// until the Stand's animation ends. Asked to leave, it puts its Stand away.
TEST_F(QazFighter, AsASupportItAppealsWhenCalledInAndLeavesThroughItsStand) {
  auto startWithSupport = [&]() -> kxPlayer_3_QAZ* {
    if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
    h_.SetSides(kStandIn, kStandIn);
    h_.Start(21, false, 0, kQazFighterId);
    kxSupportChara* support = h_.Duel().GetSupport(0);
    return support != nullptr ? IsKindOf<kxPlayer_3_QAZ>(support->GetFighter()) : nullptr;
  };
  struct Case {
    const char* name;
    int32_t action;
    bool call;
    bool retire;
    const char* state;  // null: the action gave way at once
  } const cases[] = {
      {"appeal, called in", kxPlayer_3_QAZ::kSupportAppealAction, true, false, "st"},
      {"appeal, not called", kxPlayer_3_QAZ::kSupportAppealAction, false, false, nullptr},
      {"leave, called in", kxPlayer_3_QAZ::kSupportLeaveAction, true, false, "Prepare"},
      {"leave, asked to leave", kxPlayer_3_QAZ::kSupportLeaveAction, false, true, "Prepare"},
      {"leave, neither", kxPlayer_3_QAZ::kSupportLeaveAction, false, false, "LeaveSpm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxPlayer_3_QAZ* qaz = startWithSupport();
    ASSERT_NE(qaz, nullptr) << "the support body plays as its own class";
    kxSupportChara* support = h_.Duel().GetSupport(0);
    EXPECT_STREQ(qaz->GetActionManager().GetAction(159)->GetTypeInfo()->name, "kxPlAct_3_QAZ_SupportAppeal");
    EXPECT_STREQ(qaz->GetActionManager().GetAction(160)->GetTypeInfo()->name, "kxPlAct_3_QAZ_SupportLeave");
    if (c.call) support->Call();
    if (c.retire) support->RequestRetire();
    ASSERT_EQ(kxGame::GetDuelSupportChara(0), support);
    qaz->ChangeAction(c.action, 15);
    qaz->GetActionManager().ApplyRequest();
    kxPlayerActionCommand* action = qaz->GetActionManager().GetAction(c.action);
    if (c.state == nullptr) {
      qaz->GetActionManager().ApplyRequest();
      EXPECT_NE(qaz->GetActionManager().GetCurrentId(), c.action) << "it fell at once";
      continue;
    }
    ASSERT_EQ(qaz->GetActionManager().GetCurrentId(), c.action);
    EXPECT_STREQ(action->GetCurrentStateName().c_str(), c.state);
    if (std::string(c.state) == kxPlAct_3_QAZ_SupportLeave::kLeaveSpm) {
      EXPECT_EQ(static_cast<kxPlAct_3_QAZ_SupportLeave*>(action)->stand, qaz->GetStand());
    }
  }
  // Its Stand out, the side's request to leave puts it away.
  kxPlayer_3_QAZ* qaz = startWithSupport();
  ASSERT_NE(qaz, nullptr);
  qaz->StandOnAtOnce(0);
  ASSERT_TRUE(qaz->IsStandOut());
  EXPECT_EQ(qaz->supportStandShown, 1);
  qaz->PostCtrlAnmAndMove();
  EXPECT_TRUE(qaz->IsStandOut()) << "no request yet";
  h_.Duel().GetSupport(0)->RequestRetire();
  qaz->PostCtrlAnmAndMove();
  EXPECT_FALSE(qaz->IsStandOut());
  EXPECT_EQ(qaz->supportStandShown, 0);
}

// With the Stand out the power drains every duel frame; run dry in the
// air the Stand stays until the fighter stands on the ground, then the
// Stand toggle (112) starts. With the Stand in it recovers.
TEST_F(QazFighter, PowerRunDryForcesTheStandOffOnlyOnSolidGround) {
  StartQazDuel(h_, 7, false);
  StandOut();
  const float before = Qaz().GetStandPower();
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  EXPECT_NEAR(Qaz().GetStandPower(), before - 10 * 0.5f, 0.01f) << "ten duel frames drain";
  // Up into a jump; the power runs out in the air.
  h_.Pads().SetFrames(0, MakePadFrames({{h_.GetFrame() / 2 + 1, kPadUp, {}}, {h_.GetFrame() / 2 + 6, 0, {}}}, 30));
  ASSERT_TRUE(StepUntil([&] { return Qaz().GetGroundState() == 0; }, 60)) << "it jumps";
  Qaz().standPower.SetClamped(0.0f);
  int32_t airborne = 0;
  for (; airborne < 200 && Qaz().GetGroundState() != 2; ++airborne) {
    EXPECT_TRUE(Qaz().IsStandOut()) << "the Stand stays out off the ground";
    EXPECT_NE(Current(), kxPlayer_3_QAZ::kStyleAction);
    h_.Step();
  }
  EXPECT_GT(airborne, 0);
  ASSERT_TRUE(StepUntil([&] { return Current() == kxPlayer_3_QAZ::kStyleAction; }, 200));
  EXPECT_EQ(Qaz().GetGroundState(), 2) << "the toggle waits for solid ground";
  ASSERT_TRUE(StepUntil([&] { return !Qaz().IsStandOut(); }, 200));
  const float dry = Qaz().GetStandPower();
  ASSERT_TRUE(StepUntil([&] { return Current() != kxPlayer_3_QAZ::kStyleAction; }, 200));
  const float now = Qaz().GetStandPower();
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  EXPECT_GT(now, dry - 0.01f);
  EXPECT_NEAR(Qaz().GetStandPower(), now + 10 * 0.3f, 0.01f) << "ten duel frames recover";
}

// A hit with the Stand out costs 5 power; one with attribute bit 29 also
// puts the Stand away. With the Stand in a hit costs nothing.
TEST_F(QazFighter, HitsCostPowerAndTheSpinningAttributePutsTheStandAway) {
  struct Case {
    const char* name;
    bool out;
    std::vector<int32_t> attributes;
    float cost;
    bool standAway;
  };
  const Case cases[] = {{"bit 29, out", true, {29}, 5.0f, true},
                        {"plain, out", true, {}, 5.0f, false},
                        {"plain, in", false, {}, 0.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartQazDuel(h_, 9, false);
    if (c.out) StandOut();
    for (int32_t i = 0; i < 2; ++i) h_.Step();
    Qaz().drainStep = 0.0f;
    Qaz().recoveryStep = 0.0f;
    const float power = Qaz().GetStandPower();
    const float life = Qaz().GetLife();
    DuelHarness::ScriptedAttack attack;
    attack.attributes = c.attributes;
    h_.ScriptAttack(1, attack);
    ASSERT_TRUE(StepUntil([&] { return Qaz().GetLife() < life; }, 20)) << "the hit lands";
    EXPECT_FLOAT_EQ(power - Qaz().GetStandPower(), c.cost);
    if (c.standAway) {
      EXPECT_FALSE(Qaz().IsStandOut());
    }
  }
}

// The stand-in's blows through the damage steps: one of attribute 23 or 69
// leaves the four marks on the fighter's clavicles and knees, a plain one
// none; each blow's damage stays recoverable in full (the fighter's own
// recovery rate, whole, 1 without the constant), where a common fighter's
// recoverable life falls with the damage.
TEST_F(QazFighter, MarkedBlowsLeaveTheirMarksAndEveryBlowsDamageStaysRecoverable) {
  struct Case {
    const char* name;
    std::vector<int32_t> attributes;
    bool marks;
  };
  const Case cases[] = {{"attribute 23", {23}, true}, {"attribute 69", {69}, true}, {"plain", {}, false}};
  const char* const kMarks[] = {"RDMG_CL_L", "RDMG_CL_R", "RDMG_KN_L", "RDMG_KN_R"};
  BattleEffects effects(h_);
  uint32_t seed = 41;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartQazDuel(h_, seed++, false);
    for (int32_t i = 0; i < 2; ++i) h_.Step();
    const float life = Qaz().GetLife();
    ASSERT_NE(Qaz().GetRecoveryLife(), nullptr);
    ASSERT_FLOAT_EQ(Qaz().GetRecoveryLife()->GetRecoverableLife(), life);
    DuelHarness::ScriptedAttack attack;
    attack.attributes = c.attributes;
    h_.ScriptAttack(1, attack);
    ASSERT_TRUE(StepUntil([&] { return Qaz().GetLife() < life; }, 20)) << "the blow lands";
    for (const char* mark : kMarks) EXPECT_EQ(Qaz().GetEffects()->IsPlaying(mark), c.marks) << mark;
    EXPECT_FLOAT_EQ(Qaz().GetRecoveryLife()->GetRecoverableLife(), life) << "all of it recoverable";
  }
  // The stand-in, a common fighter, struck the same way.
  StartQazDuel(h_, seed, false);
  for (int32_t i = 0; i < 2; ++i) h_.Step();
  kxPlayer& standIn = h_.Fighter(1);
  const float life = standIn.GetLife();
  h_.ScriptAttack(0, DuelHarness::ScriptedAttack());
  ASSERT_TRUE(StepUntil([&] { return standIn.GetLife() < life; }, 20));
  ASSERT_NE(standIn.GetRecoveryLife(), nullptr);
  EXPECT_LT(standIn.GetRecoveryLife()->GetRecoverableLife(), life);
}

TEST_F(QazFighter, OneVoiceIsSwappedAgainstOneOpponentOnly) {
  struct Case {
    int32_t opponent;
    int32_t asked;
    int32_t played;
  };
  const Case cases[] = {{2, 8260, 8261}, {2, 8262, 8262}, {3, 8260, 8260}, {30, 8260, 8260}};
  StartQazDuel(h_, 11, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "against " << c.opponent << ": " << c.asked);
    VoiceSound sound;
    kxSndSys* previous = kxSndSys::GetInstance();
    kxSndSys::SetInstance(&sound);
    h_.Fighter(1).SetCharaId(c.opponent);
    Qaz().SetVoiceEnabled(1);
    Qaz().PlayVoiceSlotOnce(c.asked);
    h_.Fighter(1).SetCharaId(kStandIn);
    kxSndSys::SetInstance(previous);
    EXPECT_EQ(sound.voices, std::vector<int32_t>{c.played});
  }
}

TEST_F(QazFighter, TheComputerSeesTheStandPower) {
  StartQazDuel(h_, 13, false);
  struct Case {
    float power;
    std::vector<const char*> holds, fails;
  };
  const Case cases[] = {
      {0.0f, {"ST_PWR_NONE", "ST_PWR_NOT_MAX", "ST_PWR_UNDER_20"}, {"ST_PWR_NOT_NONE", "ST_PWR_OVER_20"}},
      {20.0f, {"ST_PWR_NOT_NONE", "ST_PWR_OVER_20", "ST_PWR_UNDER_20", "ST_PWR_UNDER_40"}, {"ST_PWR_OVER_40"}},
      {100.0f, {"ST_PWR_MAX", "ST_PWR_OVER_80"}, {"ST_PWR_NOT_MAX", "ST_PWR_UNDER_80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    Qaz().standPower.SetClamped(c.power);
    EXPECT_FLOAT_EQ(Qaz().GetStandPowerRatio(), c.power / 100.0f);
    for (const char* key : c.holds) EXPECT_TRUE(HasKey(key)) << key;
    for (const char* key : c.fails) EXPECT_FALSE(HasKey(key)) << key;
  }
}

std::vector<uint32_t> RunQazDuel(DuelHarness& h, uint32_t seed, bool threaded, float* low = nullptr) {
  StartQazDuel(h, seed, threaded);
  static_cast<kxPlayer_3_QAZ&>(h.Fighter(0)).StandOnAtOnce(0);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  std::vector<PadRow> rows = {{10, kPadDown, {}},
                              {11, kPadDown | kPadRight, {}},
                              {12, kPadRight, {}},
                              {13, kPadRight | light, {}},
                              {15, 0, {}}};
  for (int32_t f = 120; f < 220; f += 12) {
    rows.push_back({f, light, {}});
    rows.push_back({f + 2, 0, {}});
  }
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 500; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    const float power = static_cast<kxPlayer_3_QAZ&>(h.Fighter(0)).GetStandPower();
    if (low != nullptr && power < *low) *low = power;
  }
  return sums;
}

TEST(QazLockstep, TheStandPowerDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = QazData();
  DuelHarness h(60, &data);
  float low = 100.0f;
  const std::vector<uint32_t> inlined = RunQazDuel(h, 21, false, &low);
  EXPECT_LT(low, 30.0f) << "the duel spends stand power";
  const std::vector<uint32_t> threaded = RunQazDuel(h, 21, true);
  const std::vector<uint32_t> again = RunQazDuel(h, 21, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace qazfighter
