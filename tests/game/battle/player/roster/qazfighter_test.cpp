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
#include <vector>

#include "actionduel.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_attack.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_spmd.h"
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
