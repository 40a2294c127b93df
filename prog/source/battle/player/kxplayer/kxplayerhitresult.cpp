// The defender's side of a resolved hit: damage, gauge, invincibility, hit
// stop, the reaction action with its table, the two armour states, the grab
// decision with the throw-escape flag, the knock-out check and the reports
// to the judge, the HUD and the counters.

#include <cstdlib>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "cmn/kxgame.h"
#include "sound/kxsndsys.h"

using namespace kxhit;

namespace {

// Actions the hit application starts or tests.
enum : int32_t {
  kActDmgNormal = 16,
  kActDmgAir = 17,
  kActDmgThrow = 18,
  kActDmgDownLand = 19,
  kActDmgToDown = 21,
  kActDmgTumble = 23,
  kActDmgSmashRoll = 29,
  kActDmgBindDown = 43,
  kActDmgLock = 38,
  kActSpmFirst = 67,
  kActSpmLast = 111,
  kActGhhaStart = 124,
  kActGhhaFollow = 126,
  kActThrowDefence = 129,
  kActJustGuard = 136,
  kActProvoke = 144,
};

// The grab animations: on the ground and in the air.
constexpr int32_t kAnmGrabbedGround = 199;
constexpr int32_t kAnmGrabbedAir = 206;
// The throw defence's effect and sound.
constexpr int32_t kThrowDefenceEffect = 21;
constexpr int32_t kThrowDefenceSound = 4291;
// HUD notices of the situation texts: the first hit of a round, a counter.
constexpr int32_t kHudFirstHit = 0;
constexpr int32_t kHudCounterHit = 1;
// The cancel bit under which the throw escape follows the provoke rule.
constexpr uint32_t kCancelThrowEscape = 128;

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

// Whether the defender may escape the throw of a grab that took it.
bool ThrowEscapeAllowed(kxPlayer& p) {
  kxPlayerActionManager& actions = p.GetActionManager();
  for (int32_t timer : {0, 1, 4})
    if (p.GetActionLock(timer) > 0) return false;
  if (p.GetGroundState() == kxCharacterBase::kInAir || p.IsDownState() || p.IsTimeStopped()) return false;
  if (p.GetHealthConditionCount(23) != 0) return false;
  const int32_t current = actions.GetCurrentId();
  if (!actions.HasCancelFlag(kCancelThrowEscape)) {
    if (IsKindOf<kxPlAct_Damage>(actions.GetCurrentAction()) != nullptr) return false;
    // Only on the frame of landing, with no landing recovery pending.
    if (p.GetGroundState() != kxCharacterBase::kLanded) return false;
    if (p.GetLandingStiffness(1) > 0) return false;
    if (current >= kActSpmFirst && current <= kActSpmLast && actions.GetCurrent().kind != 12) return false;
  } else if (current == kActProvoke && actions.GetFrameCounter().wholeFrames + 1 <= 50) {
    // The frame counter starts at 0 on the action's first frame.
    return false;
  }
  return true;
}

// The reaction action the table gives `p` for a row, made 0 when one of its
// armour states or its reaction suppression takes the hit.
int32_t EffectiveReaction(kxPlayer& p, const kxDamageInfo& hit, const kxDamageParamRow* row) {
  int32_t action = p.GetDamageReactionAction(RowKind(row), hit.attributes, hit.downHit);
  if (p.IsSuperArmor() && p.CanSuperArmorTakeHit(hit.attributes, row, hit.spec)) action = 0;
  if (p.IsNoReactionMode() && p.CanNoReactionTakeHit(hit.attributes, row, hit.spec)) action = 0;
  if (p.IsReactionSuppressed() != 0) action = 0;
  return action;
}

// The counters of the defender's linked player: a counter hit, a heart-heat
// attack, else a great heat attack.
void CountHitOnLinked(kxPlayer& p, const kxDamageInfo& hit) {
  kxPlayer* linked = p.GetLinkedPlayer();
  if (linked == nullptr || hit.attackerSide == p.GetSide()) return;
  if (hit.counterHit != 0) linked->CountAction(12);
  if (hit.attributes.Has(kHha))
    linked->CountAction(9);
  else if (hit.attributes.Has(kGha))
    linked->CountAction(5);
}

// The round's first hit goes to the attacking side: the judge counts it and
// the side's HUD shows it.
void ReportFirstHit(const kxPlayer& p, const kxDamageInfo& hit) {
  if (hit.attackerSide == -1 || hit.attackerSide == p.GetSide() || hit.sourceKind == kSourceStatus) return;
  kxDuelManager* duel = Duel();
  if (duel == nullptr || !duel->GetJudge().HasNoFirstHit()) return;
  duel->GetJudge().SetFirstHit(hit.attackerSide);
  kxUiBattleSituation::Show(hit.attackerSide, kHudFirstHit);
}

}  // namespace

// ---- The defender operations by result ----

void kxPlayer::ApplyAttackResult(kxDamageInfo& hit) {
  if (hit.hitResult != 2 && HitMode(hit) == 0) ShowHitEffects(hit);
  ApplyHitDamage(hit);
  ApplyHitReaction(hit);
  ReportHitToMissions(hit);
  CountHitOnLinked(*this, hit);
  if (!IsSupportFighter()) ReportFirstHit(*this, hit);
}

void kxPlayer::ApplySupportHitResult(kxDamageInfo& hit) {
  if (hit.hitResult != 2 && HitMode(hit) == 0) ShowHitEffects(hit);
  if (IsSupportFighter()) ApplyHitReaction(hit);
}

void kxPlayer::ApplyHitKeepAction(kxDamageInfo& hit) {
  ApplyHitDamage(hit);
  if (!CheckKnockOut()) {
    const int32_t current = actionManager_.GetCurrentId();
    bool changed = false;
    if (current == kActDmgBindDown) {
      ChangeAction(kActDmgDownLand, 0);
      m_downKind = 2;
      changed = true;
    } else if (GetGroundState() != kStanding && RowKind(GetDamageParam(hit.damageId)) != 0) {
      // In the air or on the frame of landing the reaction starts again.
      ChangeAction(current, 0);
      changed = true;
    }
    if (changed) {
      CancelOwnSkills();
      GetEffects()->StopByName("AUTO", 10);
      ResetCounters();
    }
  }
  if (hit.hitResult != 2 && HitMode(hit) == 0) ShowHitEffects(hit);
  ReportHitToMissions(hit);
  CountHitOnLinked(*this, hit);
  ReportFirstHit(*this, hit);
}

void kxPlayer::ApplyDirectDamage(kxDamageInfo& hit) { ApplyDamageValueOfHit(hit); }

void kxPlayer::ApplyJustGuardResult(kxDamageInfo& hit) {
  (void)hit;
  if (ChangeAction(kActJustGuard, 0) == 1) ClearActionLock(kAllActionLocks);
}

void kxPlayer::ApplyCounteredResult(kxDamageInfo& hit) { ApplyHitGroupResult(hit); }

void kxPlayer::ApplyHitGroupResult(kxDamageInfo& hit) {
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr) return;
  if (m_playerDamage != nullptr) m_playerDamage->GrantHitInvincibility(hit, row);
  SetColorFlashPresetB();
  NotifyMotionEvent(4, 0);
  NotifyHudOfHit(hit);
  kxFlagSet128 flags;
  kxHitShapeGroup::GetFlags(m_hitShapeGroups[1].spec, &flags);
  if (flags.Has(kGha)) {
    CountAction(5);
    SpendGaugeForGhaLevel();
  }
}

void kxPlayer::ApplyReflectResult(kxDamageInfo& hit) {
  (void)hit;
  NotifyMotionEvent(7, 0);
}

void kxPlayer::ApplyStylishGuardResult(kxDamageInfo& hit) {
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr) return;
  if (m_playerDamage != nullptr) m_playerDamage->GrantHitInvincibility(hit, row);
  SetColorFlashPresetB();
  NotifyMotionEvent(27, 0);
  NotifyHudOfHit(hit);
}

void kxPlayer::ApplyThrowDefenceResult(kxDamageInfo& hit) {
  (void)hit;
  ResetMultiHit(0);
  CtrlHitStopHook(0);
  ChangeAction(kActThrowDefence, 0);
  kxPlayer* linked = GetLinkedPlayer();
  if (linked == nullptr) return;
  // Halfway between the two, at half their heights together.
  const zokxVector3& a = GetPositionRef();
  const zokxVector3& b = linked->GetPositionRef();
  zokxVector3 point((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
  point.z += linked->GetBodyHeight() * 0.5f + GetBodyHeight() * 0.5f;
  GetEffects()->PlayAt(kThrowDefenceEffect, nullptr, point, 0, -1);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(kThrowDefenceSound, point);
}

// ---- Steps of the full hit ----

void kxPlayer::ApplyHitDamage(kxDamageInfo& hit) {
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr) return;
  if (m_playerDamage != nullptr) {
    m_playerDamage->GrantHitInvincibility(hit, row);
    m_playerDamage->ApplyHitStop(hit, row, &hit.spec);
  }
  if (!hit.attributes.Has(kNoShake) && row->reactionKind != 0 && row->reactionKind != 24)
    ShakeModel(ShakeStrength(hit.attributes), 20, 1.2f);
  ApplyDamageValueOfHit(hit);
  if (m_playerDamage != nullptr) {
    float value = m_playerDamage->GetHitGauge(hit);
    bool absorbed = false;
    if (hit.attributes.Has(kAbsorbGauge)) {
      value = m_playerDamage->GetAbsorbGauge(hit);
      absorbed = true;
    } else if (hit.attributes.Has(kGaugeDamage)) {
      value = m_playerDamage->GetOppositeGauge(hit);
      absorbed = true;
    }
    kxPlayer* opponent = GetEnemy();
    if (value > 0.0f) {
      ScaleGaugeByCrisisKulKul(&value);
      if (opponent != nullptr && opponent->IsEasyBeatActive()) opponent->ScaleGaugeAsEasyBeatDefender(&value);
    }
    m_playerDamage->AddGauge(hit, value, absorbed);
  }
  // The hit opened the attacker's combo.
  if (kxPlayer* opponent = GetEnemy(); opponent != nullptr && hit.comboOpening != 0 && opponent->m_timerBEnable == 0) {
    if (kxPlayerCombo* combo = opponent->GetCombo()) combo->AddDirect(1);
    opponent->m_timerBState = 0;
    opponent->m_timerB.Reset();
    opponent->m_timerBEnable = 1;
    kxSupportChara::NoteComboOpenedForSide(opponent->GetSide());
  }
  kxSupportChara::ReducePenaltyForSide(m_side, &hit);
}

void kxPlayer::ApplyDamageValueOfHit(kxDamageInfo& hit) {
  float value = hit.damage;
  float second = hit.subDamage;
  AdjustHitDamageValue(&value, hit);
  AdjustHitDamageValue(&second, hit);
  if (kxPlayer* attacker = FindAttacker(*this, hit))
    value = attacker->AdjustAttributeDamageAsAttacker(hit.damage, hit.attributes, value);
  hit.subDamage = second;
  int32_t nonLethal = 0;
  if (kxBattleDirectionManager::IsDirecting(-1)) {
    const int32_t kind = kxBattleDirectionManager::GetKind();
    if (kind != 12 && kind != 13 && !hit.attributes.Has(kDirectionFinish)) nonLethal = 1;
  }
  if (hit.attributes.Has(kNotDie) || hit.sourceKind == kSourceSelf || HitMode(hit) == 2) nonLethal = 1;
  if (hit.stunDamage > 0.0f) {
    ApplyDamageValue(hit.stunDamage, nonLethal, &hit);
    if (m_recoveryLife != nullptr) m_recoveryLife->OnDamage(hit.stunDamage, 1.0f, -1.0f);
  }
  if (ApplyDamageValue(value, nonLethal, &hit) != 0) {
    RecordKnockOut(hit);
    SetDead();
  }
  if (hit.sourceKind == kSourceSelf) {
    float rate = 1.0f;
    m_constParam.Find("cureLifeRecoverRateSelf", rate);
    if (m_recoveryLife != nullptr) m_recoveryLife->OnDamage(value, rate, hit.reservedRate);
  } else {
    RecoverLifeDelayed(value, hit.reservedRate);
  }
  hit.appliedDamage = value;
}

void kxPlayer::ApplyHitReaction(kxDamageInfo& hit) {
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr) return;
  if (m_playerDamage != nullptr) m_playerDamage->SetCurrentDamageRow(*row);
  if (CheckKnockOut()) return;
  kxPlayer* attacker = FindAttacker(*this, hit);
  // The grab decision for the grab kinds.
  bool grabFailed = false;
  if (IsGrabKind(row)) {
    if (hit.throwable == 0) {
      grabFailed = true;
    } else if (kxPlayer* holderPlayer = attacker != nullptr ? attacker->GetOwnerPlayer() : nullptr) {
      kxPlayer* test = kxGame::GetDuelPlayer2(attacker->GetSide());
      if (attacker->IsSubCharacter()) test = attacker->GetMaster() != nullptr ? attacker->GetMaster() : attacker;
      if (test != nullptr && test->IsGrabReactionBlocked()) {
        grabFailed = true;
      } else {
        holder = holderPlayer;
        if (hit.hitStopFrames > 0)
          SetAnm(GetGroundState() != kInAir ? kAnmGrabbedGround : kAnmGrabbedAir, 1.0f, -1, -1, 0, 0, 0);
        if (row->reactionKind == 7) m_throwEscape = ThrowEscapeAllowed(*this) ? 1 : 0;
      }
    }
  }
  int32_t reaction = GetDamageReactionAction(row->reactionKind, hit.attributes, hit.downHit);
  if (row->reactionKind == 2 && reaction == kActDmgSmashRoll && m_playerDamage != nullptr)
    if (const kxDamageParamRow* roll = GetDamageParam(GetDamageParamIndex("DAMAGE_ID_SMASH_ROLL")))
      m_playerDamage->SetCurrentDamageRow(*roll);
  OnBeforeHitReaction(hit);
  if (IsSuperArmor() && CanSuperArmorTakeHit(hit.attributes, row, hit.spec)) {
    SetColorFlashPresetC();
    reaction = 0;
  }
  if (IsNoReactionMode() && CanNoReactionTakeHit(hit.attributes, row, hit.spec)) {
    SetColorFlashPresetC();
    reaction = 0;
  }
  int32_t action = reaction;
  if (grabFailed)
    action = hit.downHit != 0 ? kActDmgToDown : GetGroundState() != kInAir ? kActDmgNormal : kActDmgAir;
  else if (m_reactionSuppressed != 0)
    action = 0;
  if (HitMode(hit) == 2) action = 0;
  if (action == 0) return;
  ChangeAction(action, 0);
  CancelOwnSkills();
  GetEffects()->StopByName("AUTO", 10);
  ResetCounters();
  GetItemCount();
  if (IsSupportFighter())
    if (kxSupportChara* support = kxGame::GetDuelSupportChara(m_side)) support->RequestRetire();
  if (hit.attributes.Has(kGha)) {
    const kxPlayer* opponent = GetEnemy();
    if (opponent != nullptr && opponent->GetActionManager().GetCurrentId() == kActGhhaStart) UpdateFlags(0, 8);
  }
}

bool kxPlayer::CheckKnockOut() {
  if (!IsDead()) return false;
  if (IsDying()) {
    if (!kxBattleDirectionManager::IsDirectionKind(6, -1)) StartDeadDuelAction(-1);
    ClearKoKindBits();
    RaiseInvincibleFrames(1, true);
    return true;
  }
  DisableInput(true);
  if (kxPlayer* opponent = GetEnemy()) opponent->DisableInput(true);
  StartKnockout();
  dyingWord = 0;
  return true;
}

void kxPlayer::StartKnockout() {
  if (kxBattleDirectionManager::IsDirectionKind(6, -1))
    PlayVoiceSlotOnce(8260);
  else
    StartDeadDuelAction(-1);
  RaiseInvincibleFrames(1, true);
}

void kxPlayer::SetDead() {
  koFlag = 1;
  if (GetHealthConditionCount(52) != 0 && m_health != nullptr) m_health->Remove(52);
}

void kxPlayer::NotifyHudOfHit(const kxDamageInfo& hit) {
  if (hit.sourceKind == kSourceGimmick || hit.sourceKind == kSourceSelf || hit.counterHit == 0) return;
  kxUiBattleSituation::Show(m_side, kHudCounterHit);
}

void kxPlayer::CancelOwnSkills() {
  kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  if (skills == nullptr) return;
  const bool support = IsSupportFighter();
  for (kxGameObjectSkill* skill = skills->First(); skill != nullptr; skill = skills->Next()) {
    if (skill->side != m_side || skill->endRequested != 0) continue;
    const kxPlayer* owner = IsKindOf<kxPlayer>(skill->GetOwner());
    const bool ownerIsSupport = owner != nullptr && owner->IsSupportFighter();
    if (ownerIsSupport == support) skill->RequestEnd();
  }
}

// ---- The reaction table ----

int32_t kxPlayer::GetDownReaction() const { return GetGroundState() != kInAir ? kActDmgTumble : kActDmgAir; }

int32_t kxPlayer::GetDamageReactionAction(int32_t kind, const kxFlagSet128& attributes, int32_t alreadyDown) {
  if (kind == 0) return 0;
  if (IsSupportFighter()) return kActDmgSmashRoll;
  const bool ground = GetGroundState() != kInAir;
  const int32_t current = actionManager_.GetCurrentId();
  const bool held = m_playerDamage != nullptr && (m_playerDamage->GetHoldWord(1) || m_playerDamage->GetHoldWord(2));
  // The standing answer of the plain kinds: a fighter held gets its down
  // answer, one landing out of a blow keeps flying.
  auto plain = [&](int32_t standing) -> int32_t {
    if (held) return GetDownReaction();
    const bool blown = IsKindOf<kxPlAct_Dmg_Blown>(actionManager_.GetCurrentAction()) != nullptr;
    if (GetGroundState() == kLanded && (blown || current == kActDmgAir)) return kActDmgAir;
    return ground ? standing : kActDmgAir;
  };
  int32_t action = 0;
  switch (kind) {
    case 2: {
      const bool flying = current == 17 || (current >= 25 && current <= 29) || (current >= 31 && current <= 33);
      action = ground && !flying ? 22 : 29;
      break;
    }
    case 3: action = ground ? 23 : 29; break;
    case 4: action = 27; break;
    case 5: action = 29; break;
    case 6: action = 28; break;
    case 7: action = kActDmgThrow; break;
    case 8: action = plain(34); break;
    case 9: action = 35; break;
    case 10: action = 36; break;
    case 11: action = 37; break;
    case 12: action = 47; break;
    case 14: action = 25; break;
    case 15: action = 32; break;
    case 16: action = 26; break;
    case 17:
    case 19: action = kActDmgLock; break;
    case 18: action = 33; break;
    case 20: action = 30; break;
    case 21: action = 48; break;
    case 22: action = 40; break;
    case 24: action = ground ? 1 : 11; break;
    case 25: action = 41; break;
    case 26: {
      const bool any = m_playerDamage != nullptr && (m_playerDamage->GetHoldWord(1) || m_playerDamage->GetHoldWord(2) ||
                                                     m_playerDamage->GetHoldWord(3));
      action = any ? 31 : 42;
      break;
    }
    case 27: action = kActDmgNormal; break;
    default: action = plain(kActDmgNormal); break;
  }
  // While a snail, only the reactions it can play stay.
  if (GetHealthConditionCount(52) != 0) {
    const bool kept = action == 0 || (action >= 18 && action <= 21) || action == 25 || (action >= 27 && action <= 30) ||
                      action == 33 || action == kActDmgLock;
    if (!kept) action = kActDmgAir;
  }
  if (kind == 9 || kind == 25 || kind == 22 || (kind == 2 && action != kActDmgSmashRoll)) {
    const bool many = m_playerDamage != nullptr && m_playerDamage->CountComboHits() > 1;
    if (many || GetHealthConditionCount(32) != 0) action = 31;
  }
  if (!IsTimeStopped() && (alreadyDown != 0 || IsDownState()) && action != 0 && action != kActDmgLock &&
      !attributes.Has(kForcedStandup))
    action = kActDmgToDown;
  if (attributes.Has(kExecGreatHeart)) {
    kxDuelManager* duel = Duel();
    if (duel != nullptr && duel->GetJudge().IsRoundMarked(-1)) action = 27;
  }
  return action;
}

// ---- Armour ----

int32_t kxPlayer::ReactToItem(const kxFlagSet128& attributes, const kxDamageParamRow* row, const kxDamageInfo& hit) {
  (void)attributes, (void)row, (void)hit;
  return 0;
}

int32_t kxPlayer::ReceiveAttack(const kxFlagSet128& attributes, const kxDamageParamRow* row, const kxDamageInfo& hit) {
  return IsSuperArmor() && CanSuperArmorTakeHit(attributes, row, hit.spec) ? 1 : 0;
}

bool kxPlayer::CanSuperArmorTakeHit(const kxFlagSet128& attributes, const kxDamageParamRow* row,
                                    const kxDamageSpec& spec) {
  if (row == nullptr || IsGrabKind(row)) return false;
  const int32_t reaction = GetDamageReactionAction(row->reactionKind, attributes, 0);
  if (reaction == kActDmgThrow || reaction == kActDmgLock || reaction == kActGhhaFollow) return false;
  if (attributes.Has(kExecGreatHeart) || attributes.Has(kGha)) return false;
  const int32_t current = actionManager_.GetCurrentId();
  if (current == kActDmgThrow || current == kActDmgLock || current == kActGhhaFollow || IsTimeStopped()) return false;
  for (int32_t bit : {kAttr34, kAttr48, kAttr65, kAttr68})
    if (attributes.Has(bit)) return false;
  for (const kxHealthRequest& request : spec.healthRequests)
    if (request.conditionId == 5) return false;
  return true;
}

bool kxPlayer::CanNoReactionTakeHit(const kxFlagSet128& attributes, const kxDamageParamRow* row,
                                    const kxDamageSpec& spec) {
  if (row == nullptr || attributes.Has(kThrow) || row->reactionKind == 7) return false;
  // Looked up once and kept for the process.
  static const int16_t rushLose = GetDamageParamIndex("DAMAGE_ID_RUSHSPEEDCOMPARE_LOSE");
  static const int16_t smashRush = GetDamageParamIndex("DAMAGE_ID_SMASH_DEM_RUSH");
  return !(spec.damageId == rushLose && rushLose >= 0) && !(spec.damageId == smashRush && smashRush >= 0);
}

bool kxPlayer::TestArmourA(const kxDamageInfo& hit) const {
  kxPlayer& self = const_cast<kxPlayer&>(*this);
  return IsNoReactionMode() && self.CanNoReactionTakeHit(hit.attributes, GetDamageParam(hit.damageId), hit.spec);
}

bool kxPlayer::TestArmourB(const kxDamageInfo& hit) const {
  kxPlayer& self = const_cast<kxPlayer&>(*this);
  return IsSuperArmor() && self.CanSuperArmorTakeHit(hit.attributes, GetDamageParam(hit.damageId), hit.spec);
}

bool kxPlayer::IsGrabReactionBlocked() {
  if (m_playerDamage == nullptr) return false;
  const kxDamageInfo& current = m_playerDamage->GetCurrentHit();
  if (current.hitResult < 1 || current.hitResult > 3) return false;
  const kxDamageParamRow* row = GetDamageParam(current.damageId);
  if (row == nullptr) return false;
  const int32_t action = EffectiveReaction(*this, current, row);
  return action != 0 && IsKindOf<kxPlAct_Damage>(actionManager_.GetAction(action)) != nullptr;
}
