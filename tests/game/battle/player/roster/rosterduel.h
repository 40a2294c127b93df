#pragma once
// What the roster fighters' duel cases share: the status conditions a case
// registers, a duel started with both sides turned to each other in their
// neutral action, a stock's discs set by hand, and the lookup of a computer
// key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelobjectmanager.h"
#include "battle/duelmanager/kxplayeritemstock.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxgameobject.h"
#include "kxtaskmanager.h"
#include "std/zokxvector.h"

namespace rosterduel {

// The status conditions registered for the case's lifetime.
struct HealthConditions {
  HealthConditions() { kxRegisterHealthConditions(*kxHealthFactory::Create()); }
  ~HealthConditions() { kxHealthFactory::Destroy(); }
};

// Turning allowed, turned to the opponent and in the neutral action: how
// the round's start leaves a fighter.
inline void FaceInNeutral(kxPlayer& f) {
  f.SetAutoTurnEnabled(1);
  f.UpdateFacingSide(1);
  f.UpdateFacing(1);
  f.GetActionManager().RequestAction(kPlActNut, 0);
  f.GetActionManager().ApplyRequest();
}

// Both sides of a started duel facing each other in their neutral action.
inline void FaceEachOther(testsupport::DuelHarness& h) {
  for (int32_t side = 0; side < 2; ++side) FaceInNeutral(h.Fighter(side));
}

// Starts the harness's duel of the two characters from the seed (on the
// fighters' threads when asked, the computer on `cpuSides`, side 0's support
// character when given) with object ids from a fixed start, so that two runs
// name their objects alike; the fighters stay as the start leaves them.
inline void StartNumberedDuel(testsupport::DuelHarness& h, int32_t side0, int32_t side1, uint32_t seed, bool threaded,
                              uint32_t cpuSides = 0, int32_t support0 = 0) {
  kxGameObjectRegistry::SetNextIdForTesting(0x100000u);
  h.SetSides(side0, side1);
  h.Start(seed, threaded, cpuSides, support0);
}

// The numbered duel started with both sides facing each other in their
// neutral action.
inline void StartFacingDuel(testsupport::DuelHarness& h, int32_t side0, int32_t side1, uint32_t seed, bool threaded,
                            uint32_t cpuSides = 0, int32_t support0 = 0) {
  StartNumberedDuel(h, side0, side1, seed, threaded, cpuSides, support0);
  FaceEachOther(h);
}

// The judge's round begun and active, both sides turned to each other in
// their neutral action and told the round began: a started duel in its
// first round.
inline void BeginFacingRound(testsupport::DuelHarness& h) {
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  for (int32_t side = 0; side < 2; ++side) {
    kxPlayer& f = h.Fighter(side);
    FaceInNeutral(f);
    f.OnRoundBegin();
  }
}

// The numbered duel started and in its first round.
inline void StartDuelInRound(testsupport::DuelHarness& h, int32_t side0, int32_t side1, uint32_t seed, bool threaded) {
  StartNumberedDuel(h, side0, side1, seed, threaded);
  BeginFacingRound(h);
}

// Exactly `n` discs (item kind 1) in the stock, moved from and to stocks of
// its own, no duel items involved.
inline void SetDiscs(kxPlayerItemStock* stock, int32_t n) {
  kxPlayerItemStock bank;
  while (stock->GetCount(1) > n) stock->Transfer(1, &bank);
  while (stock->GetCount(1) < n) {
    kxPlayerItemStock source;
    source.ResetCounts();
    source.Transfer(1, stock);
  }
}

// The discs (item kind 1) lying in `duel`'s pool.
inline int32_t LyingDiscs(kxDuelManager& duel) {
  int32_t n = 0;
  for (const kxDuelItem& item : duel.GetObjectManager().GetKind(1).items) n += item.state == kxDuelItem::kLying ? 1 : 0;
  return n;
}

// One more disc lying in `duel`'s pool, dropped by a stock of its own (a
// fighter's set-up has put the discs in play).
inline void LayDisc(kxDuelManager& duel) {
  const int32_t before = LyingDiscs(duel);
  kxPlayerItemStock thrower;
  thrower.ResetCounts();
  ASSERT_EQ(thrower.Drop(1, zokxVector3(0.0f, 0.0f, 0.0f)), 1);
  ASSERT_EQ(LyingDiscs(duel), before + 1);
}

// Whether the computer's key list holds the named key.
inline bool HasKey(const zokxVector<uint32_t>& keys, const char* name) {
  const kxHashedName key(name);
  return std::find(keys.begin(), keys.end(), key.hash) != keys.end();
}

// The last task priority of a duel frame's damage steps.
constexpr int32_t kAfterDamageSteps = 18;

// The move of class T under a Stand's action id: the action itself, or the
// move inside the decorators around it (every move an owner orders its Stand
// carries the Stand's special-move mark); null when it is neither.
template <class T>
T* StandMoveOf(kxPlayer& stand, int32_t id) {
  kxPlayerActionCommand* action = stand.GetActionManager().GetAction(id);
  if (T* move = IsKindOf<T>(action)) return move;
  auto* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action);
  return decorator != nullptr ? IsKindOf<T>(decorator->GetInnermost()) : nullptr;
}

// `attacker`'s staggering blow ("DAMAGE_ID_SMALL_UC", or the reaction
// named) of `damage` on `defender`, resolved by the first part of a duel
// frame, its damage steps; FinishDuelFrame runs the rest of that frame.
inline void LandBlowInDamageSteps(kxPlayer& attacker, kxPlayer& defender, float damage,
                                  const char* reaction = "DAMAGE_ID_SMALL_UC") {
  kxDamageSpec spec;
  std::snprintf(spec.name, sizeof spec.name, "BLOW");
  spec.damageId = GetDamageParamIndex(reaction);
  spec.damage = damage;
  spec.hitStopFrames = 4;
  spec.guardStopFrames = 2;
  attacker.AttackWithSpec(&defender, &spec, nullptr, 0, "BLOW", -1.0f);
  kxFramework& fw = kxFramework::Get();
  fw.taskManager->RunTasks(0, 1, true);
  fw.eventManager->Update();
  fw.taskManager->RunTasks(2, kAfterDamageSteps, true);
}
inline void FinishDuelFrame() {
  kxFramework& fw = kxFramework::Get();
  fw.taskManager->RunTasks(kAfterDamageSteps + 1, 79, true);
  fw.taskManager->RunTasks(85, 127, true);
}

}  // namespace rosterduel
