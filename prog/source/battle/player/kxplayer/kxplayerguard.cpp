// The defender's guarded hits (guard stop, chip damage, guard power and the
// guard break with its staging) and the feedback every hit gives on the
// defender: hit looks, camera shake, hit sounds, letterings and the report
// of a landed attack's name to the mission checks.

#include <cmath>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"
#include "battle/player/kxplayercombo.h"
#include "cmn/kxgame.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuisoundeffectmanager.h"

using namespace kxhit;

namespace {

constexpr float kZero = 1.1920929e-7f;
enum : int32_t {
  kActDmgThrow = 18,
  kActDmgLock = 38,
  kActDmgGuardBreak = 47,
  kActGuardHit = 134,
  kActGuardHitAir = 135,
};
// Content of the guard break: its animation, effect and bone, voice and
// lettering; the armour lettering and sound; the hit looks.
constexpr int32_t kAnmGuardBreak = 179;
constexpr int32_t kGuardBreakEffect = 40;
constexpr const char* kGuardBreakBone = "spine";
constexpr int32_t kGuardBreakVoice = 8274;
constexpr uint32_t kGuardBreakLettering = 24;
constexpr uint32_t kArmourLettering = 22;
// The guard sparks: the light and the heavy hit spark (the heavy one for
// hits of attribute 8 or 29) and the gauge guard's.
constexpr int32_t kGuardSparkLight = 37, kGuardSparkHeavy = 38, kGuardSparkGauge = 41;
constexpr int32_t kGuardSparkHeavyBitA = 8, kGuardSparkHeavyBitB = 29;
constexpr int32_t kArmourSound = 4129;
constexpr int32_t kDoubledSound = 4096;
constexpr int32_t kLookDefault = 5;
constexpr int32_t kLookSuperArmour = 24;
constexpr int32_t kLookNoReaction = 250;

float FacingSign(const kxPlayer& p) { return p.GetFacing() != 0 ? 1.0f : -1.0f; }

// The guard stop a guarded hit asks for: its own, else the fighter's
// constant for the strongest strength bit, light first.
int32_t GuardStopFrames(const kxPlayer& p, const kxDamageInfo& hit) {
  float stop = static_cast<float>(hit.guardStopFrames);
  if (std::fabs(stop) < kZero) {
    const float* table = p.GetTuning().grdHitStop;
    if (hit.attributes.Has(kStrengthLow))
      stop = table[0];
    else if (hit.attributes.Has(kStrengthMiddle))
      stop = table[1];
    else if (hit.attributes.Has(kStrengthHigh))
      stop = table[2];
  }
  return static_cast<int32_t>(stop);
}

// Sounds of the hit feedback: positional, flat during a direction of kind 6.
void PlayFeedbackSound(kxPlayer& p, int32_t id, const zokxVector3& at) { p.PlaySoundAt(id, &at); }

// The sound of a damage-effect row's index in the battle's hit-sound table;
// -1 without a sound system.
int32_t HitSoundId(int32_t index) {
  const kxSndSys* sound = kxSndSys::GetInstance();
  return sound != nullptr ? sound->GetHitSoundId(index) : -1;
}

// A draw in [-50, 50) from the fighter's own generator.
float Jitter(kxPlayer& p) { return p.RandSigned(50.0f); }

// The hit's invincibility, and the guard stop when the hit has stop frames.
void GuardInvincibilityAndStop(kxPlayer& p, const kxDamageInfo& hit, const kxDamageParamRow* row) {
  kxPlayerDamage* damage = p.GetDamage();
  if (damage == nullptr) return;
  damage->GrantHitInvincibility(hit, row);
  if (hit.hitStopFrames <= 0) return;
  kxDamageInfo stop = hit;
  stop.guardStopFrames = GuardStopFrames(p, hit);
  damage->ApplyGuardStop(stop, row, &stop.spec);
}

// Chip damage of a guarded hit (bit 15 or 60), unless the fighter is immune
// to guard damage; it cannot knock out. The attacker, when given, may
// change the chip.
void ApplyChip(kxPlayer& p, kxDamageInfo& hit, const kxDamageParamRow* row, kxPlayer* attacker) {
  if (p.IsGuardDamageImmune() != 0 || !p.HasChipDamage(row->reactionKind, hit.attributes)) return;
  float chip = p.ScaleChipDamage(hit.damage);
  if (attacker != nullptr) chip = attacker->AdjustChipDamage(chip, hit);
  hit.subDamage = p.ScaleChipDamage(hit.subDamage);
  p.ApplyDamageValue(chip, 1, &hit);
  p.RecoverLifeDelayed(chip, -1.0f);
  hit.appliedDamage = chip;
}

}  // namespace

// ---- Guard ----

void kxPlayer::ScaleGuardDamage(float* value) {
  if (value == nullptr) return;
  if (IsGuardDamageImmune() != 0) *value = 0.0f;
  if (IsCrisis() && GetCrisisKind() == 1) *value *= m_tuning.crisisGuardDmgRateInZepZep;
}

bool kxPlayer::TryGuardBreak(float guardDamage, int32_t testOnly) {
  ScaleGuardDamage(&guardDamage);
  return ConsumeGuardPower(guardDamage, testOnly != 0);
}

float kxPlayer::ScaleChipDamage(float value) const {
  return m_playerDamage != nullptr ? value * m_playerDamage->GetDamageRateInGuard() : value;
}

void kxPlayer::ApplyGuardResult(kxDamageInfo& hit) {
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr) return;
  GuardInvincibilityAndStop(*this, hit, row);
  kxPlayer* attacker = FindAttacker(*this, hit);
  ApplyChip(*this, hit, row, attacker);
  GetItemCount();
  if (IsGuardDamageImmune() == 0) {
    kxPlayer* opponent = GetEnemy();
    if (TryGuardBreak(hit.guardDamage, 1)) {
      TryGuardBreak(hit.guardDamage, 0);
      if (m_playerDamage != nullptr) {
        float gauge = m_playerDamage->GetGuardGauge(hit);
        if (opponent != nullptr && opponent->IsEasyBeatActive()) opponent->ScaleGaugeAsEasyBeatDefender(&gauge);
        m_playerDamage->AddGauge(hit, gauge, false);
        m_playerDamage->CountGuardBreak();
      }
      // The guard is broken: the record becomes a hit without damage, the
      // reaction still comes from the attack's own row.
      hit.damageId = GetDamageParamIndex("DAMAGE_ID_GUARDBREAK");
      hit.hitResult = 1;
      hit.damage = 0.0f;
      bool grabFailed = false;
      if (IsGrabKind(row)) {
        if (hit.throwable == 0)
          grabFailed = true;
        else if (kxPlayer* grabber = attacker != nullptr ? attacker->GetOwnerPlayer() : nullptr)
          holder = grabber;
      }
      const int32_t reaction = GetDamageReactionAction(row->reactionKind, hit.attributes, hit.downHit);
      if (hit.attributes.Has(kExecGreatHeart)) {
        SetAnm(kAnmGuardBreak, 1.0f, -1, 0, 0, 0, 0);
        actionManager_.ResetCommandList(kAnmGuardBreak);
        PlayGuardBreakEffects();
      } else if ((reaction == kActDmgLock || reaction == kActDmgThrow) && !grabFailed) {
        ChangeAction(reaction, 0);
        SetAnm(kAnmGuardBreak, 1.0f, -1, 0, 0, 0, 0);
        PlayGuardBreakEffects();
      } else {
        ChangeAction(kActDmgGuardBreak, 0);
      }
      CancelOwnSkills();
      GetEffects()->StopByName("AUTO", 10);
      ResetCounters();
      if (opponent != nullptr)
        if (kxPlayerCombo* combo = opponent->GetCombo()) combo->AddDirect(1);
      return;
    }
    if (m_playerDamage != nullptr) m_playerDamage->AddGauge(hit, m_playerDamage->GetGuardGauge(hit), false);
    ChangeAction(GetGroundState() != kInAir ? kActGuardHit : kActGuardHitAir, 0);
  }
  NotifyMotionEvent(13, 0);
}

void kxPlayer::PlayGuardEffect() {
  static const kxDamageInfo kNoHit;
  const kxDamageInfo& hit = m_playerDamage != nullptr ? m_playerDamage->GetCurrentHit() : kNoHit;
  int32_t effect = kGuardSparkLight;
  if (IsGaugeGuarding())
    effect = kGuardSparkGauge;
  else if (hit.attributes.Has(kGuardSparkHeavyBitA) || hit.attributes.Has(kGuardSparkHeavyBitB))
    effect = kGuardSparkHeavy;
  GetEffects()->PlayAt(effect, nullptr, hit.hitPosition, 0, -1);
}

void kxPlayer::PlayGuardBreakEffects() {
  float frames = 20.0f;
  m_constParam.Find("GrdBreakStopFrm", frames);
  RequestFreezeA(static_cast<int32_t>(frames), false);
  ResetGuardPower();
  zokxVector3 at = GetPositionRef();
  GetCoordPosition(&at, kGuardBreakBone);
  const zokxVector3& travel = GetMovement().displacement;
  const float speed = std::sqrt(travel.x * travel.x + travel.y * travel.y + travel.z * travel.z);
  if (speed > kZero) {
    const zokxVector3 forward(travel.x / speed, travel.y / speed, travel.z / speed);
    GetEffects()->PlayDirected(kGuardBreakEffect, nullptr, at, zokxVector3(0.0f, 0.0f, 1.0f), &forward, -1);
  } else {
    GetEffects()->PlayAt(kGuardBreakEffect, nullptr, at, 0, -1);
  }
  PlayLayeredSound4096();
  PlayVoiceSlot(kGuardBreakVoice, 0, 1.0f);
  kxUiSoundEffectParam placement;
  const zokxVector3& p = GetPositionRef();
  placement.position[0] = p.x;
  placement.position[1] = p.y;
  placement.position[2] = p.z;
  placement.offset[0] = 40.0f * FacingSign(*this);
  placement.offset[1] = 40.0f;
  placement.scale = 1.0f;
  kxUiSoundEffectManager::Spawn(kGuardBreakLettering, placement);
}

void kxPlayer::ApplyGuardKeepAction(kxDamageInfo& hit) {
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr) return;
  GuardInvincibilityAndStop(*this, hit, row);
  if (!IsSupportFighter()) {
    ApplyChip(*this, hit, row, nullptr);
    if (m_playerDamage != nullptr) m_playerDamage->AddGauge(hit, m_playerDamage->GetGuardGauge(hit), false);
  }
  PlayHitSpark();
  NotifyMotionEvent(13, 0);
}

// ---- Hit feedback ----

void kxPlayer::ShowHitEffects(const kxDamageInfo& hit) {
  bool shown = false;
  for (int32_t i = 0; i < hit.extraNameCount && i < kxDamageInfo::kExtraNameCount; ++i) {
    const char* name = hit.GetExtraName(i);
    if (name[0] == '\0') break;
    ShowHitEffect(&hit.spec, hit.hitPosition, name, hit.attributes);
    shown = true;
  }
  if (!shown) ShowHitEffect(&hit.spec, hit.hitPosition, nullptr, hit.attributes);
  OnAfterHitEffects(hit);
}

void kxPlayer::ShowHitEffect(const kxDamageSpec* spec, const zokxVector3& position, const char* effectName,
                             const kxFlagSet128& attributes) {
  if (spec == nullptr) return;
  const kxDamageParamRow* row = GetDamageParam(spec->damageId);
  const bool armour1 = IsSuperArmor() && CanSuperArmorTakeHit(attributes, row, *spec);
  const bool armour2 = IsNoReactionMode() && CanNoReactionTakeHit(attributes, row, *spec);
  const kxDamageEffectRow* look = GetDamageEffect(spec->damageLookId);
  int32_t lookKind = look != nullptr ? look->lookKind : kLookDefault;
  if (armour2)
    lookKind = kLookNoReaction;
  else if (armour1 && !IsGrabKind(row))
    lookKind = kLookSuperArmour;
  if (row != nullptr) {
    if (m_damageExpression != nullptr)
      m_damageExpression->OnHit(lookKind, position, effectName, attributes, row->reactionKind, spec->damageLookId);
    const int32_t kind = row->reactionKind;
    if (spec->hitStopFrames > 0 && (kind == 7 || kind == 12 || kind == 13 || kind == 19))
      ShakeCamera(3, 3, FrameRate() * spec->hitStopFrames / 30, 0.9f);
  }
  if (look != nullptr) {
    if (armour1 || armour2) {
      PlayFeedbackSound(*this, kArmourSound, position);
    } else {
      if (attributes.Has(kDoubleHitSound) && m_doubleHitSound != 0) {
        PlayFeedbackSound(*this, kDoubledSound, position);
        PlayFeedbackSound(*this, kDoubledSound, position);
      }
      if (look->hitSoundIndex != -1) PlayFeedbackSound(*this, HitSoundId(look->hitSoundIndex), position);
    }
  }
  // The lettering at the hit, jittered by the fighter's own generator.
  if (strnlen(spec->effectName, sizeof spec->effectName) < 2) return;
  zokxVector3 at = position;
  const float sign = FacingSign(*this);
  if (!armour1 && !armour2 && strnlen(spec->effectCoordName, sizeof spec->effectCoordName) >= 2) {
    char bone[sizeof spec->effectCoordName];
    std::memcpy(bone, spec->effectCoordName, sizeof bone);
    bone[sizeof bone - 1] = '\0';
    GetCoordPosition(&at, bone);
  }
  zokxVector3 axis;
  if (GetDuelAxis(axis)) {
    const float offset = static_cast<float>(spec->effectOffsetX) * sign;
    at = zokxVector3(at.x + axis.x * offset, at.y + axis.y * offset, at.z + axis.z * offset);
  }
  at.z += static_cast<float>(spec->effectOffsetY);
  const float jx = Jitter(*this);
  const float jy = Jitter(*this);
  const float jz = Jitter(*this);
  at = zokxVector3(at.x + jx, at.y + jy, at.z + jz);
  kxUiSoundEffectParam placement;
  placement.position[0] = at.x;
  placement.position[1] = at.y;
  placement.position[2] = at.z;
  if (armour1 || armour2) {
    kxUiSoundEffectManager::Spawn(kArmourLettering, placement);
  } else {
    char name[sizeof spec->effectName];
    std::memcpy(name, spec->effectName, sizeof name);
    name[sizeof name - 1] = '\0';
    kxUiSoundEffectManager::SpawnByName(name, placement);
  }
}

void kxPlayer::ReportHitToMissions(const kxDamageInfo& hit) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  kxDuelJudge& judge = duel->GetJudge();
  const bool waits = judge.HasGoals();
  const bool online = duel->GetDuelParam().IsMode6or7();
  if (!waits && !online) return;
  if (hit.attackerSide != duel->GetDuelParam().GetHumanSide()) return;
  if (waits && GetCharaId() == 41 && m_side != 1) return;
  const char* name = hit.sourceName;
  if (hit.sourceKind == kSourceSkill)
    if (const char* wait = judge.FindScmWait(hit.sourceName)) name = wait;
  if (waits) judge.NotifyScm(name, false);
  if (online && name != nullptr)
    if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get()) missions->ReportEventAll(name);
}
