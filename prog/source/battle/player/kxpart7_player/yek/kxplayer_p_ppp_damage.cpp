// The fighter 102's answers to the damage, guard, gauge and parameter
// questions: no gauge gained during its timed modes, guard recovery by its
// corpses (riding too with three), its second parameter set on foot with
// corpses, what a hit does to its companion, the ignition of a soaked
// opponent, and the hit-camera and frame queries that count the companion.
#include <algorithm>
#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart7_player/yek/kxhorse_s_sss.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/kxstandtimestop.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"

namespace {

constexpr int32_t kPppSoakedCondition = 75;
constexpr int32_t kPppActProvoke = 144;
constexpr int32_t kPppGaugeFreeReason = 4;
constexpr int32_t kPppFullCorpses = 3;
// The second movement set follows the first in the parameter record.
constexpr int32_t kPppSecondSet = kxHorse_S_SSS::kSecondSetOffset;

}  // namespace

// ---- Gauge and guard ----

int32_t kxPlayer_P_PPP::AddGauge(float amount, int32_t kind) {
  if ((IsInTimeMode() || powerUpActive != 0) && kind != kPppGaugeFreeReason && amount >= 0.0f) return 1;
  return kxPlayer_HorsebackStyle::AddGauge(amount, kind);
}

bool kxPlayer_P_PPP::CanRecoverGuardPower() const {
  // Three corpses recover the guard power on the horse too.
  if (GetCorpseCount() < kPppFullCorpses && IsRiding() != 0) return false;
  return kxPlayer_HorsebackStyle::CanRecoverGuardPower();
}

float kxPlayer_P_PPP::GetGrdPowRcvRate() const {
  if (GetCorpseCount() < kPppFullCorpses) return kxPlayer_HorsebackStyle::GetGrdPowRcvRate();
  return IsRiding() != 0 ? guardRecoveryRateLv3Horseback : guardRecoveryRateLv3;
}

float kxPlayer_P_PPP::GetGrdPowRcvDmgRate() const {
  if (GetCorpseCount() < kPppFullCorpses) return kxPlayer_HorsebackStyle::GetGrdPowRcvDmgRate();
  return IsRiding() != 0 ? guardRecoveryDamageRateLv3Horseback : guardRecoveryDamageRateLv3;
}

// ---- The movement parameters ----

bool kxPlayer_P_PPP::UsesSecondParamSet() const { return IsRiding() == 0 && GetCorpseCount() > 0; }

float kxPlayer_P_PPP::GetParamF388() const {
  if (!UsesSecondParamSet()) return kxPlayer_HorsebackStyle::GetParamF388();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 388 + kPppSecondSet)) : 0.0f;
}

float kxPlayer_P_PPP::GetParamF392() const {
  if (!UsesSecondParamSet()) return kxPlayer_HorsebackStyle::GetParamF392();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 392 + kPppSecondSet)) : 0.0f;
}

float kxPlayer_P_PPP::GetParamFlag() const {
  if (!UsesSecondParamSet()) return kxPlayer_HorsebackStyle::GetParamFlag();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 396 + kPppSecondSet)) : 0.0f;
}

float kxPlayer_P_PPP::GetParamF400() const {
  if (!UsesSecondParamSet()) return kxPlayer_HorsebackStyle::GetParamF400();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? static_cast<float>(kxParamRowInt(row, 400 + kPppSecondSet)) : 0.0f;
}

float kxPlayer_P_PPP::GetParamWord404() const {
  if (!UsesSecondParamSet()) return kxPlayer_HorsebackStyle::GetParamWord404();
  const kxPlayerParamRow* row = GetCharaParam();
  return row != nullptr ? kxParamRowFloat(row, 404 + kPppSecondSet) : 0.0f;
}

bool kxPlayer_P_PPP::GetParamPair408(int32_t* a, int32_t* b) const {
  if (!UsesSecondParamSet()) return kxPlayer_HorsebackStyle::GetParamPair408(a, b);
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return false;
  if (a != nullptr) *a = kxParamRowInt(row, 408 + kPppSecondSet);
  if (b != nullptr) *b = kxParamRowInt(row, 412 + kPppSecondSet);
  return true;
}

bool kxPlayer_P_PPP::GetParamPair416(int32_t* a, int32_t* b) const {
  if (!UsesSecondParamSet()) return kxPlayer_HorsebackStyle::GetParamPair416(a, b);
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return false;
  if (a != nullptr) *a = kxParamRowInt(row, 416 + kPppSecondSet);
  if (b != nullptr) *b = kxParamRowInt(row, 420 + kPppSecondSet);
  return true;
}

// ---- Hits ----

bool kxPlayer_P_PPP::IsCompanionShown() const {
  return companion != nullptr && companion->linked != 0 && !companion->IsStandState("NoDisp");
}

void kxPlayer_P_PPP::ApplyAttackResult(kxDamageInfo& hit) {
  const bool rode = IsRiding() != 0;
  kxPlayer_HorsebackStyle::ApplyAttackResult(hit);
  if (rode && IsRiding() == 0) thrownFromHorse = 1;
  const kxPlayerActionManager& actions = GetActionManager();
  const bool reacting =
      actions.IsPendingValid() != 0 && IsKindOf<kxPlAct_Damage>(actions.GetAction(actions.GetPending().id)) != nullptr;
  if (reacting)
    if (kxPlayer* opponent = GetEnemy())
      if (kxHealthManager* health = opponent->GetHealthManager())
        if (health->IsConditionActive(kPppSoakedCondition)) health->Remove(kPppSoakedCondition);
  if (reacting) CompanionTakesHit(false);
  if (kxStandTimeStop::CancelsTimeStop(hit)) CancelTimeStop(1);
}

void kxPlayer_P_PPP::ApplySupportHitResult(kxDamageInfo& hit) {
  kxPlayer_HorsebackStyle::ApplySupportHitResult(hit);
  CompanionTakesHit(true);
}

void kxPlayer_P_PPP::ApplyHitGroupResult(kxDamageInfo& hit) {
  kxPlayer_HorsebackStyle::ApplyHitGroupResult(hit);
  const kxPlayerActionManager& actions = GetActionManager();
  if (actions.IsPendingValid() != 0 && IsKindOf<kxPlAct_Damage>(actions.GetAction(actions.GetPending().id)) != nullptr)
    CompanionTakesHit(false);
}

void kxPlayer_P_PPP::CompanionTakesHit(bool alwaysAway) {
  if (companion == nullptr || companion->linked == 0) return;
  if (companion->IsStandState("SpecialMove")) {
    companion->LeaveSpecialMove(0);
    companion->GetActionManager().RequestFallOrFallback();
  }
  companion->follow = 1;
  companion->motionFollow = 1;
  const bool away = alwaysAway || !KeepsCompanionOut() ||
                    (IsCompanionAppearRequestEnabled() != 0 && GetActionManager().GetCurrentId() != kPppActProvoke);
  if (away) {
    companion->RequestStandState("NoDisp");
    return;
  }
  companion->SetDirectionOnDuelAxis(GetFacing(), 1, 1);
  companion->UpdateFacing(0);
  companion->ChangeStandState("Dmg");
}

void kxPlayer_P_PPP::OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer_HorsebackStyle::OnSkillHit(hit, defender);
  const kxHealthManager* health = defender != nullptr ? defender->GetHealthManager() : nullptr;
  if (health == nullptr || health->GetCount(kPppSoakedCondition) <= 0) return;
  const kxGameObjectSkill* skill = FindSkillObject(hit.senderObjectId);
  if (skill == nullptr) return;
  const uint32_t key = skill->GetSkillIdHash();
  for (uint32_t igniting : kIgnitingKeys)
    if (igniting == key) ignitionObjectId = skill->objectId;
}

// ---- Queries that count the companion ----

bool kxPlayer_P_PPP::FindHitResult(zokxAnm** anm, float* transition, float* blend) {
  if (IsCompanionShown()) {
    zokxAnm* found = nullptr;
    float t = -1.0f, b = -1.0f;
    if (companion->FindHitResult(&found, &t, &b)) {
      if (anm != nullptr) *anm = found;
      if (transition != nullptr) *transition = t;
      if (blend != nullptr) *blend = b;
      return true;
    }
  }
  return kxPlayer_HorsebackStyle::FindHitResult(anm, transition, blend);
}

bool kxPlayer_P_PPP::MergeCompanionEventFrame(bool first, bool keepsRecord, int32_t set, bool ownFound, int32_t own,
                                              const kxDamageSpec* ownDamage, int32_t* frame,
                                              const kxDamageSpec** damage) const {
  int32_t other = -1;
  const kxDamageSpec* otherDamage = nullptr;
  bool otherFound = false;
  if (IsCompanionShown() && companion->GetModel() != nullptr) {
    const kxCharacterBase& c = *companion;
    const int32_t anm = companion->GetCurrentAnmId();
    switch (set + (first ? 0 : 3)) {
      case 0: otherFound = c.GetFirstEventFrameA(&other, &otherDamage, anm); break;
      case 1: otherFound = c.GetFirstEventFrameB(&other, &otherDamage, anm); break;
      case 2: otherFound = c.GetFirstEventFrameC(&other, &otherDamage, anm); break;
      case 3: otherFound = c.GetLastEventFrameA(&other, &otherDamage, anm); break;
      case 4: otherFound = c.GetLastEventFrameB(&other, &otherDamage, anm); break;
      default: otherFound = c.GetLastEventFrameC(&other, &otherDamage, anm); break;
    }
  }
  const bool takeOther = otherFound && (!ownFound || (first ? other < own : other > own));
  if (frame != nullptr) *frame = takeOther ? other : own;
  if (damage != nullptr) *damage = takeOther ? (keepsRecord ? otherDamage : nullptr) : ownDamage;
  return ownFound || otherFound;
}

#define KX_PPPP_FRAME_QUERY(Name, first, keepsRecord, set)                                          \
  bool kxPlayer_P_PPP::Name(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const {     \
    int32_t own = -1;                                                                               \
    const kxDamageSpec* ownDamage = nullptr;                                                        \
    const bool found = kxPlayer_HorsebackStyle::Name(&own, &ownDamage, anmId);                      \
    return MergeCompanionEventFrame(first, keepsRecord, set, found, own, ownDamage, frame, damage); \
  }
KX_PPPP_FRAME_QUERY(GetFirstEventFrameA, true, true, 0)
KX_PPPP_FRAME_QUERY(GetFirstEventFrameB, true, false, 1)
KX_PPPP_FRAME_QUERY(GetFirstEventFrameC, true, false, 2)
KX_PPPP_FRAME_QUERY(GetLastEventFrameA, false, false, 0)
KX_PPPP_FRAME_QUERY(GetLastEventFrameB, false, false, 1)
KX_PPPP_FRAME_QUERY(GetLastEventFrameC, false, false, 2)
#undef KX_PPPP_FRAME_QUERY

// ---- The look-at volume ----

bool kxPlayer_P_PPP::GetLookAtVolume(kxLookAtVolume* out) const {
  if (lookAtVolumeValid == 0) return kxPlayer_HorsebackStyle::GetLookAtVolume(out);
  if (out != nullptr) *out = lookAtVolume;
  return true;
}

bool kxPlayer_P_PPP::ComputeLookAtVolume(kxLookAtVolume* out) {
  lookAtClose = 0;
  if (IsRiding() != 0) return false;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (companion == nullptr || duel == nullptr || out == nullptr) return false;
  const float ownRadius = GetBodyCapsuleRadius();
  const float companionRadius = companion->GetBodyCapsuleRadius();
  const zokxVector3& at = GetPositionRef();
  const zokxVector3& beside = companion->GetPositionRef();
  float distance = 0.0f;
  // A companion kept out (or in its own move) close by widens the volume
  // to take both in.
  if (IsCompanionAppearRequestEnabled() == 0 && (KeepsCompanionOut() || companion->IsStandState("SpecialMove"))) {
    distance = std::hypot(beside.x - at.x, beside.y - at.y);
    if (distance < ownRadius + companionRadius + 50.0f) lookAtClose = 1;
  }
  zokxVector3 base(0.0f, 0.0f, 0.0f);
  if (GetGroundState() == kInAir) {
    GetCoordPosition(&base, "spine");
  } else {
    GetCoordPosition(&base, "trall");
    const zokxVector3& facing = GetFacingTarget();
    const float reach = GetBodyHeight() * 0.4f;
    base = zokxVector3(base.x + facing.x * reach, base.y + facing.y * reach, base.z + facing.z * reach);
  }
  float radius = ownRadius;
  if (lookAtClose != 0 && bodyHitSeparate == 0) {
    radius = (ownRadius + companionRadius + distance) * 0.5f;
    base.x = (beside.x + at.x) * 0.5f;
    base.y = (beside.y + at.y) * 0.5f;
  }
  // The base point's offset seen along the duel axis, at its height.
  kxDuelManager::Vec3 a{};
  duel->GetDuelAxis(&a);
  const float axisLength2 = a.x * a.x + a.y * a.y + a.z * a.z;
  zokxVector3 target = at;
  if (axisLength2 > 0.0f) {
    const float along = ((base.x - at.x) * a.x + (base.y - at.y) * a.y) / axisLength2;
    target = zokxVector3(at.x + a.x * along, at.y + a.y * along, at.z + a.z * along);
  }
  target.z = base.z;
  zokxVector3 neck(0.0f, 0.0f, 0.0f);
  GetCoordPosition(&neck, "neck");
  out->target = target;
  out->upper = zokxVector3(target.x, target.y, std::max(neck.z - 20.0f - target.z, 30.0f) + target.z);
  out->radius = radius;
  return true;
}
