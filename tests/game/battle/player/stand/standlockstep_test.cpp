// Two Stand-style fighters in the lockstep duel: the Stand comes out by the
// toggle, stands beside its fighter, is hit with it and goes away again; the
// same script from the same seed gives the same state on every frame, with
// the fighters' steps on their control threads or inline.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_quick_stand_on.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxkernelmemory.h"

namespace {

using testsupport::DuelHarness;

// A fighter whose Stand is made with it, as the fighter classes do; the
// character manager owns the Stand once its hit shapes are built.
class LockstepStandFighter : public kxPlayer_StandStyle {
 public:
  explicit LockstepStandFighter(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {
    SetStandCharacter(kxNew<kxCharacter_Stand>(manager), DuelHarness::kCharaId);
  }
};

kxCharacterBase* CreateStandFighter(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  LockstepStandFighter* fighter = kxNew<LockstepStandFighter>(*manager);
  manager->AddCharacter(fighter);
  return fighter;
}

class ScopedStandFighters {
 public:
  ScopedStandFighters() { kxCharacterFactory::SetOverride(&CreateStandFighter); }
  ~ScopedStandFighters() { kxCharacterFactory::SetOverride(nullptr); }
};

TEST(StandLockstep, ADuelWithStandsReplaysFrameByFrame) {
  ScopedStandFighters factory;
  DuelHarness h(60);
  constexpr int32_t kFrames = 240;
  struct Run {
    std::vector<uint32_t> sums;
    int32_t framesOut = 0;
  };
  auto run = [&](bool threaded) {
    Run r;
    h.Start(31, threaded);
    for (int32_t i = 0; i < kFrames; ++i) {
      kxPlayer& side0 = h.Fighter(0);
      if (i == 10 || i == 180) side0.GetActionManager().RequestAction(112, 0);
      if (i == 90) h.ScriptAttack(1, DuelHarness::ScriptedAttack{});
      h.Step();
      const auto* style = IsKindOf<const kxPlayer_StandStyle>(&h.Fighter(0));
      if (style != nullptr && style->IsStandOut()) ++r.framesOut;
      r.sums.push_back(h.Checksum());
    }
    return r;
  };
  const Run first = run(true);
  const Run again = run(true);
  const Run inlined = run(false);
  EXPECT_GT(first.framesOut, 0) << "the Stand came out";
  EXPECT_LT(first.framesOut, kFrames) << "and went away again";
  for (const Run* other : {&again, &inlined}) {
    ASSERT_EQ(first.sums.size(), other->sums.size());
    EXPECT_EQ(first.framesOut, other->framesOut);
    for (size_t i = 0; i < first.sums.size(); ++i) ASSERT_EQ(first.sums[i], other->sums[i]) << "frame " << i;
  }
}

// The quick call out of the enemy's running combo breaks it once: hits held
// back by a time stop are the enemy's running combo.
TEST(StandLockstep, AQuickCallBreaksTheEnemysRunningComboOnce) {
  ScopedStandFighters factory;
  DuelHarness h(60);
  struct Case {
    const char* name;
    bool combo;
    int32_t breaks;
  };
  const Case cases[] = {{"the enemy's combo runs", true, 1}, {"no combo", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.Start(7, false);
    // Side 1 stops the time and hits side 0: the hits wait, the combo runs.
    kxPlayer& caller = h.Fighter(1);
    kxPlayer& comboed = h.Fighter(0);
    if (c.combo) {
      h.Duel().GetTimeStopManager().BeginTimeStop(1);
      h.ScriptAttack(1, DuelHarness::ScriptedAttack{});
      h.Step();
      ASSERT_GT(comboed.GetDamage()->GetDeferredCount(), 0);
    }
    caller.SetGauge(100.0f);
    kxPlAct_Quick_Stand_On quick(&caller, &caller.GetActionManager(), "QuickStand", 6);
    quick.Begin(49, nullptr);
    EXPECT_EQ(caller.GetCombo()->GetBreakCount(), c.breaks);
    EXPECT_EQ(comboed.GetDamage()->GetComboBreakCount(), c.breaks);
    if (c.combo) h.Duel().GetTimeStopManager().EndTimeStop(1);
  }
}

}  // namespace
