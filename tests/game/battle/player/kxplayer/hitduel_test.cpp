// Scripted attacks in the running duel: a light attack that hits a standing
// opponent, one that is guarded, a guard that breaks and a knock-out, and
// the whole exchange replayed from one seed frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actionduel.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayercombo.h"

namespace {

using namespace testsupport;

bool Requested(const ActionFighter& f, int32_t id) {
  return std::find(f.accepted.begin(), f.accepted.end(), id) != f.accepted.end();
}

class HitDuelTest : public ::testing::Test {
 protected:
  void SetUp() override { duel_.Start(3); }
  // The attack lands in the defender's damage steps of the next frame.
  void Attack(const DuelHarness::ScriptedAttack& attack) {
    duel_.Harness().ScriptAttack(0, attack);
    duel_.StepDuelFrame();
  }
  ActionDuel duel_;
};

TEST_F(HitDuelTest, ALightAttackOnAStandingOpponent) {
  ActionFighter& a = duel_.Fighter(0);
  ActionFighter& d = duel_.Fighter(1);
  const float life = d.GetLife(), gaugeA = a.GetGauge(), gaugeD = d.GetGauge();
  d.accepted.clear();
  Attack({});
  EXPECT_FLOAT_EQ(d.GetLife(), life - 50.0f);
  EXPECT_GT(a.GetGauge(), gaugeA);
  EXPECT_GT(d.GetGauge(), gaugeD);
  EXPECT_TRUE(d.IsHitStopRequested() || d.IsInHitStop());
  EXPECT_TRUE(Requested(d, 16));
  EXPECT_EQ(a.GetComboCount(), 1);
}

TEST_F(HitDuelTest, AGuardedAttackDealsNoDamageAndABreakingOneCostsTheGuardPower) {
  ActionFighter& d = duel_.Fighter(1);
  d.guardsHits = true;
  const float life = d.GetLife(), guard = d.GetGuardPower();
  d.accepted.clear();
  Attack({});
  EXPECT_FLOAT_EQ(d.GetLife(), life);
  EXPECT_TRUE(Requested(d, 134));
  EXPECT_EQ(duel_.Fighter(0).GetComboCount(), 0);
  // Guard damage beyond the guard power breaks the guard.
  for (int32_t i = 0; i < 30; ++i) duel_.StepDuelFrame();
  d.accepted.clear();
  DuelHarness::ScriptedAttack heavy;
  heavy.guardDamage = guard * 2.0f;
  Attack(heavy);
  EXPECT_LT(d.GetGuardPower(), guard);
  EXPECT_TRUE(Requested(d, 47));
  EXPECT_EQ(d.GetDamage()->GetComboCounter(kComboGuardBreaks), 1);
}

TEST_F(HitDuelTest, AnAttackBeyondTheLifeKnocksOut) {
  ActionFighter& d = duel_.Fighter(1);
  DuelHarness::ScriptedAttack finish;
  finish.damage = d.GetLife() + 100.0f;
  Attack(finish);
  EXPECT_TRUE(d.IsDead());
  EXPECT_FLOAT_EQ(d.GetLife(), 0.0f);
  EXPECT_FALSE(d.IsInputEnabled());
  EXPECT_TRUE(d.HasKoKind(1));
}

// Walks, a light attack, a guarded attack and a knock-out, run twice from
// one seed, inline and on the control threads.
std::vector<uint32_t> RunExchange(bool threaded) {
  DuelHarness h;
  h.Start(11, threaded);
  h.Pads().SetFrames(0, MakePadFrames({{0, 0, {}}, {5, kPadRight, {1.0f, 0.0f}}, {20, 0, {}}}, 300));
  std::vector<uint32_t> sums;
  for (int32_t frame = 0; frame < 240; ++frame) {
    switch (frame) {
      case 40: h.ScriptAttack(0, {}); break;
      case 90: h.ScriptAttack(1, {}); break;
      case 150: {
        DuelHarness::ScriptedAttack finish;
        finish.damage = 100000.0f;
        h.ScriptAttack(0, finish);
        break;
      }
      default: break;
    }
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(HitDuelLockstep, ScriptedHitsReplayBitForBit) {
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "threaded" : "inline");
    const std::vector<uint32_t> first = RunExchange(threaded);
    const std::vector<uint32_t> second = RunExchange(threaded);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  }
}

}  // namespace
