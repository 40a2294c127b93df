// The projectile fighter JUQ of id 24 as the battle makes it: through the
// factory slot from its generated files. Its steered shot's changes by the
// direction codes, the power-up and what ends it, the bonus against its
// listed opponents, and a duel replayed bit for bit.
#include <gtest/gtest.h>

#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm01.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm02.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spmd_power.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_style.h"
#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "actionduel.h"
#include "duelharness.h"
#include "juqfighterbuilder.h"
#include "kxgameobject.h"
#include "rosterduel.h"

namespace juqfighter {

using namespace testsupport;

constexpr int32_t kJuq = kJuqFighterId;
constexpr int32_t kShotMove = 67, kSteeredMove = 68, kPowerMove = 69, kWrappedMove = 70;
constexpr int32_t kLight = 5;

DuelFighterData JuqData(int32_t standIn) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kJuq};
  data.standInId = standIn;
  data.skills = true;
  return data;
}

void StartJuqDuel(DuelHarness& h, int32_t opponent, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, kJuq, opponent, seed, threaded);
}

class JuqFighter : public ::testing::Test {
 protected:
  JuqFighter() : data_(JuqData(2)), h_(60, &data_) { StartJuqDuel(h_, 2, 3, false); }
  kxPlayer_3_JUQ& Juq() { return static_cast<kxPlayer_3_JUQ&>(h_.Fighter(0)); }
  uint32_t Flags() {
    uint32_t flags = 0;
    Juq().GetConditionFlags(&flags);
    return flags;
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(JuqFighter, TheFactoryMakesItsShotsPowerUpAndWrappedBlow) {
  const kxPlayerActionManager& m = Juq().GetActionManager();
  EXPECT_STREQ(Juq().GetTypeInfo()->name, "kxPlayer_3_JUQ");
  EXPECT_NE(IsKindOf<kxPlAct_3_JUQ_SPM01>(m.GetAction(kShotMove)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_JUQ_SPM02>(m.GetAction(kSteeredMove)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_JUQ_STYLE>(m.GetAction(kPowerMove)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_JUQ_SPMD_Power>(m.GetAction(kWrappedMove)), nullptr);
  EXPECT_EQ(kxPlAct_3_JUQ_SPM02::moveCountDefault, kJuqMoveCountDefault) << "read from the move's data";
  EXPECT_EQ(kxPlAct_3_JUQ_SPM02::moveCountPowerUp, kJuqMoveCountPowerUp);
}

TEST_F(JuqFighter, EachChangeOfTheDirectionCodeSpendsOneSteeringMove) {
  struct Case {
    const char* what;
    int32_t count;
    std::vector<int32_t> codes;
    int32_t spent;
    bool released;
  };
  const Case cases[] = {
      {"no moves: released at once", 0, {}, 0, true},
      {"one direction held", 3, {64, 64, 64}, 1, false},
      {"each change", 3, {64, 1, 8}, 3, true},
      {"back to neutral and again", 4, {64, 16, 64}, 3, false},
      {"neutral alone spends nothing", 2, {16, 16}, 0, false},
  };
  auto* move = IsKindOf<kxPlAct_3_JUQ_SPM02>(Juq().GetActionManager().GetAction(kSteeredMove));
  ASSERT_NE(move, nullptr);
  const int32_t saved = kxPlAct_3_JUQ_SPM02::moveCountDefault;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlAct_3_JUQ_SPM02::moveCountDefault = c.count;
    Juq().GetActionManager().RequestAction(kSteeredMove, 15);
    Juq().GetActionManager().ApplyRequest();
    ASSERT_EQ(Juq().GetActionManager().GetCurrentId(), kSteeredMove);
    int32_t spent = 0;
    for (int32_t code : c.codes) spent += move->Steer(code) ? 1 : 0;
    EXPECT_EQ(spent, c.spent);
    EXPECT_EQ(move->movesLeft, c.count - c.spent);
    EXPECT_EQ(move->released != 0, c.released);
    Juq().GetActionManager().RequestAction(kPlActNut, 15);
    Juq().GetActionManager().ApplyRequest();
  }
  kxPlAct_3_JUQ_SPM02::moveCountDefault = saved;
  // Up and to one side: a unit vector.
  Juq().GetActionManager().RequestAction(kSteeredMove, 15);
  Juq().GetActionManager().ApplyRequest();
  ASSERT_TRUE(move->Steer(64));
  EXPECT_NEAR(move->steering.Length(), 1.0f, 1e-6f);
  EXPECT_GT(move->steering.z, 0.0f);
}

TEST_F(JuqFighter, ThePowerUpShowsInTheConditionBitUntilAShotOrAWrappedMoveEnds) {
  struct Case {
    const char* what;
    int32_t endingMove;
  };
  for (const Case& c : {Case{"the steered shot", kSteeredMove}, Case{"the wrapped blow", kWrappedMove},
                        Case{"the button shot", kShotMove}}) {
    SCOPED_TRACE(c.what);
    kxPlayerActionManager& m = Juq().GetActionManager();
    EXPECT_EQ(Flags() & 0x100u, 0u);
    m.RequestAction(kPowerMove, 15);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentId(), kPowerMove);
    EXPECT_EQ(Flags() & 0x100u, 0x100u);
    // The steered shot gets the powered-up count while the power-up lasts.
    m.RequestAction(c.endingMove, 15);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentId(), c.endingMove);
    if (c.endingMove == kSteeredMove) {
      EXPECT_EQ(IsKindOf<kxPlAct_3_JUQ_SPM02>(m.GetCurrentAction())->movesLeft, kJuqMoveCountPowerUp);
    }
    EXPECT_EQ(Flags() & 0x100u, 0x100u);
    m.RequestAction(kPlActNut, 15);
    m.ApplyRequest();
    EXPECT_EQ(Flags() & 0x100u, 0u);
    EXPECT_EQ(Juq().powerUp, 0);
  }
}

TEST(JuqBonus, AgainstAListedOpponentDamageAndGaugeGainsRiseByATenth) {
  struct Case {
    int32_t opponent;
    bool bonus;
  };
  for (const Case& c : {Case{87, true}, Case{15, true}, Case{2, false}, Case{17, false}}) {
    SCOPED_TRACE(c.opponent);
    const DuelFighterData data = JuqData(c.opponent);
    DuelHarness h(60, &data);
    StartJuqDuel(h, c.opponent, 5, false);
    auto& juq = static_cast<kxPlayer_3_JUQ&>(h.Fighter(0));
    EXPECT_EQ(juq.bonusFlag, c.bonus ? 1 : 0);
    const float rate = c.bonus ? kJuqBonusRate : 1.0f;
    kxDamageInfo hit;
    hit.damage = 100.0f;
    juq.AdjustAttackRecord(&hit);
    EXPECT_FLOAT_EQ(hit.damage, 100.0f * rate);
    juq.SetGauge(0.0f);
    juq.ChangeGauge(50.0f, 0);
    EXPECT_FLOAT_EQ(juq.GetGauge(), 50.0f * rate);
    // Spending is never scaled.
    juq.ChangeGauge(-10.0f, 0);
    EXPECT_FLOAT_EQ(juq.GetGauge(), 50.0f * rate - 10.0f);
    zokxVector<uint32_t> keys;
    juq.EvalCpuCondition(&keys);
    const uint32_t want = kxHashedName(c.bonus ? "EC_GIRLRESPECT_INVO" : "EC_GIRLRESPECT_NOTINVO").hash;
    bool found = false;
    for (uint32_t k : keys) found = found || k == want;
    EXPECT_TRUE(found);
  }
}

std::vector<uint32_t> RunJuqDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartJuqDuel(h, 2, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t heavy = p.GetInput().GetButtonMask(7);
  const std::vector<PadRow> rows = {
      {10, kPadDown, {}}, {11, kPadDown | kPadLeft, {}},  {12, kPadLeft, {}},  {13, kPadLeft | heavy, {}},  {15, 0, {}},
      {90, kPadDown, {}}, {91, kPadDown | kPadRight, {}}, {92, kPadRight, {}}, {93, kPadRight | light, {}}, {95, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 300; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(JuqLockstep, TheProjectileDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = JuqData(2);
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunJuqDuel(h, 45, false);
  const std::vector<uint32_t> threaded = RunJuqDuel(h, 45, true);
  const std::vector<uint32_t> again = RunJuqDuel(h, 45, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace juqfighter
