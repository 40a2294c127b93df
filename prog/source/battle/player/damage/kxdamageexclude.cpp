#include "battle/player/damage/kxdamageexclude.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "std/zokxvector.h"

namespace {

// What the exclusion reads of one hit with its receiver.
struct HitClass {
  bool plain, kind17, kind19, isThrow, gha, hha, bit60, accepted60, bit68, bit34;
  int32_t priority;
};

HitClass Classify(const kxDamageInfo& hit, const kxPlayer* receiver) {
  const kxFlagSet128& a = hit.attributes;
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  const int32_t kind = row != nullptr ? row->reactionKind : 0;
  const bool sender67 = hit.sourceKind == 6 || hit.sourceKind == 7;
  HitClass c{};
  c.kind17 = kind == 17;
  c.kind19 = kind == 19;
  c.isThrow = a.Has(5) || kind == 7;
  c.plain = !c.kind17 && !c.kind19 && !c.isThrow && !sender67;
  c.gha = a.Has(17);
  c.hha = a.Has(16);
  c.bit60 = a.Has(60);
  c.accepted60 = (receiver != nullptr && (receiver->AcceptsAttributeBit(60) || receiver->IsInMode())) || a.Has(23);
  c.bit68 = a.Has(68);
  c.bit34 = a.Has(34);
  // Plain, kind 17 and kind 19 take one priority step apart per class.
  const int32_t step = c.plain ? 0 : c.kind17 ? 1 : c.kind19 ? 2 : -1;
  int32_t p = 0;
  if (step >= 0 && c.gha) {
    p = 1000 - step;
  } else if (step >= 0 && c.hha) {
    p = 900 - step;
  } else if (step >= 0 && c.bit60) {
    p = (c.accepted60 ? 800 : 700) - step;
  } else if (c.plain) {
    p = 600;
  } else if (c.isThrow) {
    p = 598;
  }
  if (c.bit68) p = 950;
  if (p == 0 && !sender67) p = c.kind17 ? 697 : c.kind19 ? 696 : 0;
  c.priority = p;
  return c;
}

bool TieBit(kxPlayer* tieBreaker) { return tieBreaker != nullptr && (tieBreaker->Rand() & 1u) != 0; }

// Settles one pair of classified hits; false ends the step for this frame.
bool SettlePair(kxDamageInfo& first, const HitClass& a, const kxPlayer* firstReceiver, kxDamageInfo& second,
                const HitClass& b, kxPlayer* tieBreaker) {
  if (a.bit34 && b.bit34) return false;
  if (a.bit34) {
    second.hitResult = kxPlayerDamage::kExcluded;
    return true;
  }
  if (b.bit34) {
    first.hitResult = kxPlayerDamage::kExcluded;
    return true;
  }
  if (a.priority <= 0 || b.priority <= 0) return true;
  // The first hit's class selects the comparison.
  if (!a.plain && !a.kind17 && !a.kind19 && !a.isThrow) return true;
  kxDamageInfo* loser = nullptr;
  if (a.priority != b.priority) {
    loser = a.priority < b.priority ? &first : &second;
  } else if (a.plain && (a.gha || a.hha)) {
    loser = TieBit(tieBreaker) ? &first : &second;
  } else if (a.plain) {
    loser = nullptr;  // plain hits of one priority both stay
  } else {
    const bool sameClass = (a.kind19 && b.kind19) || (a.kind17 && b.kind17) || (a.isThrow && b.isThrow);
    const bool firstStopped = firstReceiver != nullptr && firstReceiver->IsTimeStopped();
    if (sameClass && !firstStopped) {
      first.hitResult = kxPlayerDamage::kTakenOver;
      second.hitResult = 0;
      return true;
    }
    loser = TieBit(tieBreaker) ? &first : &second;
  }
  if (loser != nullptr) loser->hitResult = kxPlayerDamage::kExcluded;
  return true;
}

}  // namespace

int32_t kxDamageExclude::GetPriority(const kxDamageInfo& hit, const kxPlayer* receiver) {
  return Classify(hit, receiver).priority;
}

void kxDamageExclude::Calculate(kxPlayer* const side0[2], kxPlayer* const side1[2], kxPlayer* tieBreaker) {
  // The hits received by side 1 are classified once; a hit's class depends
  // only on the hit and its receiver, and a result written by a pair does
  // not change it.
  zokxVector<HitClass> classes1[2];
  for (int32_t j = 0; j < 2; ++j) {
    kxPlayerDamage* d1 = side1[j] != nullptr ? side1[j]->GetDamage() : nullptr;
    for (int32_t h1 = 0; d1 != nullptr && h1 < d1->GetJudgedCount(); ++h1)
      classes1[j].push_back(Classify(*d1->GetJudgedHit(h1), side1[j]));
  }
  for (int32_t i = 0; i < 2; ++i) {
    kxPlayer* r0 = side0[i];
    kxPlayerDamage* d0 = r0 != nullptr ? r0->GetDamage() : nullptr;
    if (d0 == nullptr) continue;
    for (int32_t h0 = 0; h0 < d0->GetJudgedCount(); ++h0) {
      kxDamageInfo& first = *d0->GetJudgedHit(h0);
      const HitClass a = Classify(first, r0);
      for (int32_t j = 0; j < 2; ++j) {
        kxPlayerDamage* d1 = side1[j] != nullptr ? side1[j]->GetDamage() : nullptr;
        if (d1 == nullptr) continue;
        for (int32_t h1 = 0; h1 < d1->GetJudgedCount(); ++h1)
          if (!SettlePair(first, a, r0, *d1->GetJudgedHit(h1), classes1[j][h1], tieBreaker)) return;
      }
    }
  }
}

void kxDamageExclude::Calculate() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  kxPlayer* sides[2][2] = {};
  for (int32_t side = 0; side < 2; ++side) {
    sides[side][0] = duel->GetPlayer(side);
    const kxSupportChara* support = duel->GetSupport(side);
    sides[side][1] = support != nullptr ? support->GetFighter() : nullptr;
  }
  Calculate(sides[0], sides[1], sides[0][0]);
}
