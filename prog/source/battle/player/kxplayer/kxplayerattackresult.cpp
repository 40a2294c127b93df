// The attacker's side of a resolved hit: heart-heat gauge gain and absorb,
// life and white-life absorb, the hit blur, the hit camera, the cancel
// timer, the support character and the play records; the notices of
// guarded, countered, reflected and defended attacks and of attack and rush
// clashes; the gauge and damage scalings and the camera operations the hit
// code and the fighters use.

#include <algorithm>
#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxrushspeedcompare.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "kxcmncameraoperator.h"
#include "math/kxcollisioncontact.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"

using namespace kxhit;

namespace {

enum : int32_t {
  kActDmgNormal = 16,
  kActDmgAir = 17,
  kActDmgLock = 38,
  kActThrowCancel = 128,
};
// Gauge notices of the heart-heat gauge: the absorbed gauge (character 107
// has a look of its own).
constexpr int32_t kHudAbsorb = 5;
constexpr int32_t kHudAbsorbOwn = 6;
constexpr int32_t kAbsorbOwnChara = 107;
// The counter and stylish-guard sound and its parameter, the clash effect
// and sound, the guard sound kind.
constexpr int32_t kCounterSound = 24;
constexpr int32_t kCounterSoundParam = -500;
constexpr int32_t kClashEffect = 19;
constexpr int32_t kClashSound = 4291;
// Play records.
// The battle events the attack results report for the achievements.
constexpr int32_t kBattleEventHha = 0;
constexpr int32_t kBattleEventGha = 1;
constexpr int32_t kBattleEventHhaEasyBeat = 2;
constexpr int32_t kBattleEventSupport = 3;

kxCmnCameraTable* CameraTable() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  return screens != nullptr ? screens->GetCameraTable(0) : nullptr;
}

float ConstantOr(const kxPlayer& p, const char* name, float fallback) {
  float value = fallback;
  p.GetConstParam().Find(name, value);
  return value;
}

// The life absorption look of a side's life bar.
void ShowLifeAbsorb(int32_t side) {
  if (kxUiBattleLifeBar* bar = kxUiBattleManager::GetSideHudPart(side))
    bar->ShowPart(kxUiBattleLifeBar::kAbsorbPlay, 0);
}

bool HasAnyBit(const kxFlagSet128& attributes, std::initializer_list<int32_t> bits) {
  for (int32_t bit : bits)
    if (attributes.Has(bit)) return true;
  return false;
}

}  // namespace

// ---- Shared steps of the attacker's notices ----

namespace {

// The gauge the attacker gains from a hit. `absorb` lets bit 42 take gauge
// from the opponent; `noticeOnGain` sends the HUD notice only when some was
// taken; `skill` keeps bit 80 from blocking the gain.
void GainAttackGauge(kxPlayer& p, const kxDamageInfo& hit, bool absorb, bool noticeOnGain, bool skill) {
  const kxPlayerDamage* damage = p.GetDamage();
  float g = (damage != nullptr ? damage->GetGaugeRateAttackerHit() : 1.0f) * hit.baseDamage;
  if (absorb && hit.attributes.Has(kAbsorbGauge)) {
    g = hit.gaugeAmount;
    if (kxPlayer* opponent = p.GetEnemy()) {
      g = std::min(g, opponent->GetGauge());
      if (!noticeOnGain || g > 0.0f)
        kxUiBattleHhgGauge::Notify(opponent->GetSide(), p.GetCharaId() == kAbsorbOwnChara ? kHudAbsorbOwn : kHudAbsorb,
                                   0.0f);
    }
  } else if ((skill ? HasAnyBit(hit.attributes, {kHha, kGha, kRipple})
                    : HasAnyBit(hit.attributes, {kHha, kGha, kRipple, kNoGaugeGain})) ||
             HitMode(hit) == 1 || HitMode(hit) == 2) {
    g = 0.0f;
  }
  p.ScaleGaugeByCrisisZepZep(&g);
  p.ScaleGaugeAsEasyBeatAttacker(&g);
  p.AddGauge(g, 2);
}

// The gauge of a guarded attack, unless it was a super attack or a ripple.
void GainGuardGauge(kxPlayer& p, const kxDamageInfo& hit) {
  if (HasAnyBit(hit.attributes, {kHha, kGha, kRipple})) return;
  const kxPlayerDamage* damage = p.GetDamage();
  float g = (damage != nullptr ? damage->GetGaugeRateAttackerGuard() : 1.0f) * hit.baseDamage;
  if (HitMode(hit) == 1 || HitMode(hit) == 2) g = 0.0f;
  p.ScaleGaugeByCrisisZepZep(&g);
  p.ScaleGaugeAsEasyBeatAttacker(&g);
  p.AddGauge(g, 2);
}

void AbsorbWhiteLife(kxPlayer& p, const kxDamageInfo& hit) {
  kxPlayer* opponent = p.GetEnemy();
  if (opponent == nullptr) return;
  const float keep = hit.attributes.Has(kNotDie) ? 1.0f : 0.0f;
  float g = hit.damage;
  if (opponent->GetLife() - keep <= g) g = std::max(opponent->GetLife() - keep, 0.0f);
  if (!(g > 0.0f)) return;
  if (kxPlayerRecoveryLife* recovery = p.GetRecoveryLife()) {
    recovery->SyncToLife();
    recovery->AddRecoverable(ConstantOr(p, "AbsorbDamageRecoverRate", 1.0f) * g, 1);
  }
  ShowLifeAbsorb(opponent->GetSide());
}

// Life absorb, else white-life absorb.
void AbsorbLife(kxPlayer& p, const kxDamageInfo& hit) {
  if (hit.attributes.Has(kAbsorbLife)) {
    kxPlayer* opponent = p.GetEnemy();
    if (opponent == nullptr) return;
    p.AddLife(ConstantOr(p, "AbsorbDamageRecoverRate", 1.0f) * hit.damage);
    ShowLifeAbsorb(opponent->GetSide());
  } else if (hit.attributes.Has(kAbsorbWhiteLife)) {
    AbsorbWhiteLife(p, hit);
  }
}

// The radial blur at the hit while the attacker is in crisis.
void StartHitBlur(kxPlayer& p, const kxDamageInfo& hit) {
  if (hit.sourceKind == kSourceStatus || kxBattleDirectionManager::IsDirecting(-1) || !p.IsCrisis() ||
      hit.damageLookId == 0)
    return;
  zokxVector3 screen;
  WorldToUiScreen(&screen, &hit.hitPosition);
  kxGame::GetDrawEnv().ResetBlur(0);
  p.ClearScreenBlur();
  const float falloff = hit.attributes.Has(kStrengthHigh) ? 0.6f : hit.attributes.Has(kStrengthMiddle) ? 0.5f : 0.4f;
  p.StartScreenBlur(static_cast<int32_t>(8.0f * static_cast<float>(FrameRate()) / 30.0f), screen.x, screen.y, 5.0f,
                    falloff);
}

// Whether the defender's no-reaction mode or super armour swallows the hit.
bool IsHitSwallowed(kxPlayer& defender, const kxDamageInfo& hit) {
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr) return false;
  return (defender.IsNoReactionMode() && defender.CanNoReactionTakeHit(hit.attributes, row, hit.spec)) ||
         (defender.IsSuperArmor() && defender.CanSuperArmorTakeHit(hit.attributes, row, hit.spec));
}

void CountHitRecords(const kxPlayer& p, const kxDamageInfo& hit) {
  if (hit.attributes.Has(kHha)) {
    if (p.IsEasyBeatActive()) ReportBattleEvent(kBattleEventHhaEasyBeat, p.GetSide());
    ReportBattleEvent(kBattleEventHha, p.GetSide());
  } else if (hit.attributes.Has(kGha)) {
    ReportBattleEvent(kBattleEventGha, p.GetSide());
  }
  if (p.IsSupportFighter()) ReportBattleEvent(kBattleEventSupport, p.GetSide());
}

}  // namespace

namespace {

// Steps 1-6 of a landed hit, shared by the hit notice and the extra notice.
void LandedHitSteps(kxPlayer& p, const kxDamageInfo& hit, kxPlayer* defender) {
  p.ResetMultiHit(1);
  kxPlayer* opponent = p.GetEnemy();
  if (IsGrabKind(GetDamageParam(hit.damageId)) && hit.throwable != 0 && opponent != nullptr)
    p.SetPartnerObjectId(static_cast<int32_t>(opponent->GetId()));
  StartHitBlur(p, hit);
  GainAttackGauge(p, hit, true, true, false);
  AbsorbLife(p, hit);
  if (hit.attributes.Has(kHitCamera) && defender != nullptr && !IsHitSwallowed(*defender, hit) &&
      !defender->IsSupportFighter())
    p.hitCameraFlag = 1;
}

}  // namespace

void kxPlayer::OnAttackHitExtra(const kxDamageInfo& hit, kxPlayer* defender) { LandedHitSteps(*this, hit, defender); }

void kxPlayer::OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) {
  LandedHitSteps(*this, hit, defender);
  NotifyHudOfHit(hit);
  SetActionLock(0, hit.hitStiffFrames);
  CountHitRecords(*this, hit);
}

void kxPlayer::OnScriptedHit(const kxDamageInfo& hit, kxPlayer* defender) {
  (void)defender;
  RequestFreezeA(hit.hitStopFrames, false);
  GainAttackGauge(*this, hit, true, false, false);
  AbsorbLife(*this, hit);
  NotifyHudOfHit(hit);
}

void kxPlayer::OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) {
  const int32_t r = hit.hitResult;
  const bool landed = r >= 1 && r <= 3;
  if ((landed || r == 6 || r == 12) && !HasAnyBit(hit.attributes, {kHha, kGha, kRipple}) && defender != nullptr &&
      defender->GetSide() != m_side) {
    GainAttackGauge(*this, hit, landed, false, true);
    if (landed && !hit.attributes.Has(kAbsorbLife) && hit.attributes.Has(kAbsorbWhiteLife)) AbsorbWhiteLife(*this, hit);
  }
  // A skill hit on the own side reports nothing.
  if (defender != nullptr && defender->GetSide() == m_side) return;
  NotifyHudOfHit(hit);
  CountHitRecords(*this, hit);
}

void kxPlayer::OnAttackGuarded(const kxDamageInfo& hit, kxPlayer* defender) {
  GainGuardGauge(*this, hit);
  PlayHitSound(0);
  NotifyMotionEvent(1, defender != nullptr && defender->IsSupportFighter() ? 16 : 0);
  SetEasyBeatReady2(1);
  SetActionLock(0, hit.guardStiffFrames);
}

void kxPlayer::OnSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender) {
  (void)defender;
  GainGuardGauge(*this, hit);
  PlayHitSound(0);
  NotifyMotionEvent(25, 0);
  SetEasyBeatReady2(1);
}

void kxPlayer::OnSkillResult10(const kxDamageInfo& hit, kxPlayer* defender) {
  if (defender != nullptr) defender->OnSkillResultAsDefender(hit);
  PlayHitSound(0);
  NotifyMotionEvent(5, 0);
}

void kxPlayer::OnAttackReflected(const kxDamageInfo& hit, kxPlayer* defender) {
  if (defender != nullptr) defender->OnSkillResultAsDefender(hit);
  PlayHitSound(0);
  NotifyMotionEvent(7, 0);
}

void kxPlayer::OnThrowDefended(const kxDamageInfo& hit, kxPlayer* defender) {
  (void)hit, (void)defender;
  CtrlHitStopHook(0);
  ChangeAction(kActThrowCancel, 0);
}

namespace {

// The attacker met the defender's counter shape (group kind 1): its model
// shakes, the duel freezes for the group's stop frames, the camera shakes.
const kxDamageSpec* MeetCounterShape(kxPlayer& p, kxPlayer* defender) {
  p.ResetMultiHit(0);
  const kxHitShapeGroup* group = defender != nullptr ? defender->GetHitShapeGroup(1) : nullptr;
  if (group == nullptr) return nullptr;
  kxFlagSet128 flags;
  kxHitShapeGroup::GetFlags(group->spec, &flags);
  if (!flags.Has(kNoShake)) p.ShakeModel(ShakeStrength(flags), 20, 1.2f);
  p.RequestDuelFreeze(group->spec.hitStopFrames, false);
  p.ShakeCamera(4, 4, FrameRate() * -group->spec.hitStopFrames / 30, 0.9f);
  return &group->spec;
}

}  // namespace

void kxPlayer::OnAttackCountered(const kxDamageInfo& hit, kxPlayer* defender) {
  (void)hit;
  const kxDamageSpec* counter = MeetCounterShape(*this, defender);
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (counter != nullptr && duel != nullptr && !duel->GetJudge().IsTimeUp()) {
    kxFlagSet128 flags;
    kxHitShapeGroup::GetFlags(*counter, &flags);
    if (flags.Has(kGrabOnCounter)) {
      const kxPlayerDamage* theirs = defender->GetDamage();
      if (theirs != nullptr && theirs->AcceptsLockBit(kGrabOnCounter)) {
        holder = defender;
        if (defender->IsSupportFighter()) {
          if (kxSupportChara* support = kxGame::GetDuelSupportChara(defender->GetSide()))
            support->SetLockedOpponent(this);
        } else if (m_playerDamage != nullptr) {
          m_playerDamage->SetCurrentHitDamageId(GetDamageParamIndex("DAMAGE_ID_DUMMY_NOREACTION"));
        }
        ChangeAction(kActDmgLock, 0);
      } else {
        ChangeAction(GetGroundState() != kInAir ? kActDmgNormal : kActDmgAir, 0);
      }
      CancelOwnSkills();
      GetEffects()->StopByName("AUTO", 10);
      ResetCounters();
    }
  }
  PlaySound(kCounterSound, kCounterSoundParam);
}

void kxPlayer::OnStylishGuarded(const kxDamageInfo&, kxPlayer* defender) {
  MeetCounterShape(*this, defender);
  PlaySound(kCounterSound, kCounterSoundParam);
}

void kxPlayer::OnAttackClash() {
  CtrlHitStopHook(0);
  if (!IsSupportFighter()) AddKnockback(ConstantOr(*this, "offsetBlowKnockBack", 0.0f), 0.0f, 10);
  if (m_side == 1 && m_attackOrder != nullptr) {
    const zokxVector3& at = m_attackOrder->GetLastContact().point;
    GetEffects()->PlayAt(kClashEffect, nullptr, at, 0, -1);
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(kClashSound, at);
  }
  RequestFreezeA(static_cast<int32_t>(ConstantOr(*this, "offsetBlowHitStop", 0.0f)), false);
}

void kxPlayer::OnRushClash(const kxCollisionContact& clash) {
  kxRushSpeedCompare* rush = kxRushSpeedCompare::Get();
  if (rush != nullptr && rush->Start() != 0) rush->PlayClashHit(clash.point);
}

// ---- Scalings ----

void kxPlayer::ScaleAttackDamage(float* value, float floor) const {
  if (value == nullptr || !(*value > 0.0f)) return;
  float rate = 1.0f;
  if (IsCrisis()) {
    if (GetCrisisKind() == 1) rate = m_tuning.crisisAttackDmgRateInZepZep;
    if (GetCrisisKind() == 2) rate = m_tuning.crisisAttackDmgRateInKulKul;
  }
  *value = std::max(*value * rate, floor);
}

float kxPlayer::ScaleByGhaDamageRate(float value) const { return value > 0.0f ? value * GetGhaDamageRate() : value; }

void kxPlayer::ScaleGaugeByCrisisZepZep(float* value) const {
  if (value != nullptr && *value > 0.0f && IsCrisis() && GetCrisisKind() == 1)
    *value *= m_tuning.crisisHHGaugeRateInZepZep;
}

void kxPlayer::ScaleGaugeByCrisisKulKul(float* value) const {
  if (value != nullptr && *value > 0.0f && IsCrisis() && GetCrisisKind() == 2)
    *value *= m_tuning.crisisHHGaugeRateInKulKul;
}

int32_t kxPlayer::ScaleGaugeAsEasyBeatAttacker(float* value) const {
  if (value != nullptr && *value > 0.0f && m_easyBeatActive != 0) *value *= m_tuning.hhGaugeRateAttackerEasyBeat;
  return m_easyBeatActive;
}

int32_t kxPlayer::ScaleGaugeAsEasyBeatDefender(float* value) const {
  if (value != nullptr && *value > 0.0f && m_easyBeatActive != 0) *value *= m_tuning.hhGaugeRateDefenderEasyBeat;
  return m_easyBeatActive;
}

// ---- Camera ----

void kxPlayer::ShakeCamera(int32_t verticalIndex, int32_t horizontalIndex, int32_t frames, float decay) {
  static constexpr float kAmplitudes[5] = {10.0f, 5.0f, 10.0f, 20.0f, 30.0f};
  auto amplitude = [](int32_t index) { return index >= 0 && index <= 4 ? kAmplitudes[index] : 0.0f; };
  kxCmnCameraTable* table = CameraTable();
  if (table == nullptr) return;
  zokxVector3 horizontal(0.0f, 0.0f, 0.0f);
  if (horizontalIndex != -1) {
    if (const kxCmnCamera* camera = table->GetCurrent()) {
      const float length = std::sqrt(camera->side.x * camera->side.x + camera->side.y * camera->side.y);
      if (length > 1.0e-6f) {
        const float a = amplitude(horizontalIndex) / length;
        horizontal = zokxVector3(camera->side.x * a, camera->side.y * a, 0.0f);
      }
    }
  }
  const int32_t rate = FrameRate();
  if (frames <= 0) frames = rate;
  const zokxVector3 shake(horizontal.x, horizontal.y, amplitude(verticalIndex));
  table->Shake(shake, static_cast<uint32_t>(3000 * frames / rate), decay, 0);
}

void kxPlayer::ShakeCameraDefault(int32_t verticalIndex, int32_t horizontalIndex) {
  ShakeCamera(verticalIndex, horizontalIndex, FrameRate(), 0.9f);
}

void kxPlayer::SetCameraOperatorsFlag() {
  if (kxCmnCameraTable* table = CameraTable()) table->SetSlotFlags(1);
}

void kxPlayer::ClearCameraOperatorsFlag() {
  if (kxCmnCameraTable* table = CameraTable()) table->SetSlotFlags(0);
}

void kxPlayer::ResetCameraShakes() {
  if (kxCmnCameraTable* table = CameraTable()) table->ResetShakes();
}

void kxPlayer::ResetCameraTransition() {
  if (kxCmnCameraTable* table = CameraTable())
    if (kxCmnCameraOperator* op = table->Get(table->current)) op->SetTransitionTime(-1.0f);
  m_cameraTransitionOverride = -1.0f;
}

void kxPlayer::ClearCameraHoldWords() {
  cameraHoldWord = 0;
  if (kxPlayer* linked = GetLinkedPlayer()) linked->cameraHoldWord = 0;
}

void kxPlayer::AimCameraAtPair(int32_t selector, int32_t sideFlag, float distance) {
  kxPlayer* first = nullptr;
  kxPlayer* second = nullptr;
  switch (selector) {
    case 0:
      first = kxGame::GetDuelPlayer2(0);
      second = kxGame::GetDuelPlayer2(1);
      break;
    case 1:
      first = kxGame::GetDuelPlayer2(1);
      second = kxGame::GetDuelPlayer2(0);
      break;
    case 2:
      first = this;
      second = GetLinkedPlayer();
      break;
    case 3:
      first = GetLinkedPlayer();
      second = this;
      break;
    default: break;
  }
  kxCmnCameraTable* table = CameraTable();
  kxCmnCameraOperator* op = table != nullptr ? table->Get(table->current) : nullptr;
  if (first == nullptr || second == nullptr || op == nullptr) return;
  auto point = [](const kxPlayer* p) {
    zokxVector3 v = p->GetPositionRef();
    v.z += p->GetBodyHeight() * 0.75f;
    return v;
  };
  const zokxVector3 a = point(first), b = point(second);
  const zokxVector3 mid((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
  zokxVector3 eye(0.0f, 0.0f, 0.0f);
  const float ox = a.x - mid.x, oy = a.y - mid.y;
  const float length = std::sqrt(ox * ox + oy * oy);
  if (length > 0.0f) {
    // 760 out from the first point along the offset, turned 19 degrees
    // about the up axis (the other way with the side flag clear).
    const float angle = (sideFlag != 0 ? 19.0f : -19.0f) * 3.14159265f / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    const float dx = ox / length * 760.0f, dy = oy / length * 760.0f;
    eye = zokxVector3(a.x + dx * c - dy * s, a.y + dx * s + dy * c, a.z);
  }
  if (distance != 0.0f) {
    const float vx = a.x - b.x, vy = a.y - b.y, vz = a.z - b.z;
    const float l = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (l > 0.0f) eye = zokxVector3(eye.x + vx / l * distance, eye.y + vy / l * distance, eye.z + vz / l * distance);
  }
  kxCmnCamera camera;
  op->GetCamera().CopyTo(camera);
  camera.fieldOfView = 45.0f;
  camera.SetEye(eye);
  camera.SetTarget(mid);
  camera.SetUp(zokxVector3(0.0f, 0.0f, 1.0f));
  op->SetParameters(camera);
}

// ---- Model shake and play records ----

void kxPlayer::ShakeModel(int32_t kind, int32_t frames, float value) {
  if (frames <= 0) return;
  StartShake(kind, frames, value);
}
