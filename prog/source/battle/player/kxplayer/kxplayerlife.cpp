// The fighter's life, heart-heat gauge, guard power and crisis mode, and the
// frame steps of its life-recovery and combo components.

#include <initializer_list>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlecrisis.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "sound/kxsndsys.h"

namespace {

// The crisis start's sound request.
constexpr int32_t kCrisisSound = 4150;
// Crisis display requests of the battle HUD.
constexpr int32_t kCrisisDisplayOn = kxUiBattleCrisis::kKindStart;
constexpr int32_t kCrisisDisplayOff = kxUiBattleCrisis::kKindEnd;
// Actions around a standing idle that let crisis start at once.
constexpr int32_t kGuardNut = 133;

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

// Tells the side's crisis display of the battle HUD (nothing without one).
void NotifyCrisisDisplay(int32_t side, int32_t kind) {
  if (kxUiBattleCrisis* crisis = kxUiBattleManager::GetSideCrisis(side)) crisis->Notify(side, kind);
}

kxDuelSideSlot* SlotOf(int32_t side) {
  kxDuelManager* duel = Duel();
  if (duel == nullptr || side < 0 || side >= kxDuelManager::kSideCount) return nullptr;
  kxDuelSideSlot& slot = duel->GetSideSlot(side);
  return slot.GetActive() != nullptr ? &slot : nullptr;
}

bool IsMode3() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetDuelParam().IsMode3();
}

}  // namespace

// ---- Life ----

float kxPlayer::GetLife() const {
  const kxDuelSideSlot* slot = SlotOf(m_side);
  return slot != nullptr ? slot->GetLife() : 0.0f;
}

float kxPlayer::GetMaxLife() const {
  const kxDuelSideSlot* slot = SlotOf(m_side);
  return slot != nullptr ? slot->GetMaxLife() : 0.0f;
}

float kxPlayer::GetLifePercentValue() const {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return 0.0f;
  return GetMaxLife() * static_cast<float>(duel->GetDuelParam().practice.GetLifePercent(m_side)) * 0.01f;
}

bool kxPlayer::IsMatchDecidingKo() const {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetJudge().IsDecidingRoundFor(m_side);
}

int32_t kxPlayer::AddLife(float amount) {
  if (IsDead() || !(amount > 0.0f)) return 0;
  kxDuelManager* duel = Duel();
  if (duel != nullptr && duel->GetJudge().IsTimeUp()) return 0;
  kxDuelSideSlot* slot = SlotOf(m_side);
  if (slot == nullptr) return 0;
  slot->AddLife(amount);
  return 1;
}

int32_t kxPlayer::SubLife(float amount) {
  if (IsDead()) return 0;
  kxDuelSideSlot* slot = SlotOf(m_side);
  if (slot == nullptr) return 0;
  slot->SubLife(amount);
  return 1;
}

void kxPlayer::SetLife(float value, int32_t resetRecovery) {
  if (kxDuelSideSlot* slot = SlotOf(m_side)) slot->SetLife(value);
  if (resetRecovery != 0 && m_recoveryLife != nullptr) m_recoveryLife->SyncToLife();
}

void kxPlayer::SetLifeAndRecovery(float value) { SetLife(value, 1); }

float kxPlayer::SetMaxLife(float value) {
  kxDuelSideSlot* slot = SlotOf(m_side);
  if (slot == nullptr) return 0.0f;
  const float life = slot->GetLife();
  const bool damaged = slot->GetMaxLife() != life;
  slot->SetMaxLife(value);
  if (!damaged || value < life) slot->SetLife(value);
  return slot->GetLife();
}

int32_t kxPlayer::ApplyDamageValue(float amount, int32_t nonLethal, const kxDamageInfo* hit) {
  if (m_isInputLocked != 0) return 0;
  if (amount > 0.0f && hit != nullptr && hit->sourceKind <= 5 && hit->IsHitResult() && m_playerDamage != nullptr) {
    m_playerDamage->AddDamageTaken(amount);
    m_playerDamage->AddSpecialKindDamage(hit->ownKindDamage);
  }
  kxDuelSideSlot* slot = SlotOf(m_side);
  if (slot == nullptr) return 0;
  const float old = slot->GetLife();
  slot->SubLife(amount);
  const float life = slot->GetLife();
  if (IsMode3()) nonLethal = 1;
  if (nonLethal != 0) {
    if (old >= 1.0f && life < 1.0f)
      SetLife(1.0f, 0);
    else if (old < 1.0f && life < old)
      SetLifeAndRecovery(old);
  } else if (life <= 0.0f) {
    SetLifeAndRecovery(0.0f);
    return 1;
  }
  const kxPlayerParamRow* row = GetCharaParam();
  if (row != nullptr && GetLife() > static_cast<float>(row->maxLife))
    SetLifeAndRecovery(static_cast<float>(row->maxLife));
  return 0;
}

void kxPlayer::RecoverLifeDelayed(float damage, float recoverable) {
  if (m_recoveryLife != nullptr) m_recoveryLife->OnDamage(damage, 0.0f, recoverable);
}

void kxPlayer::RecoverLife(float amount) {
  if (m_recoveryLife != nullptr) m_recoveryLife->AddRecoverable(amount, 1);
}

// ---- Gauge ----

void kxPlayer::SetGauge(float value) {
  const float old = m_gauge.GetValue();
  if (m_gauge.SetClamped(value) <= 0.0f && old > 0.0f) OnGaugeEmpty();
}

int32_t kxPlayer::AddGauge(float amount, int32_t kind) {
  auto has = [this](std::initializer_list<int32_t> ids) {
    if (m_health == nullptr) return false;
    for (int32_t id : ids)
      if (m_health->IsConditionActive(id)) return true;
    return false;
  };
  const bool gain = amount > 0.0f, loss = amount < 0.0f;
  if (IsInTimeMode() && kind != 4 && IsGaugeFreeInTimeMode() == 0 && !loss) return 1;
  if (gain && (IsGaugeGainBlocked() != 0 || has({21, 11, 30, 33, 47, 56}))) return 1;
  if (loss && has({37, 44})) return 1;
  if (gain && ((kind != 1 && has({42})) || (kind == 1 && has({57})) || (has({58}) && IsStandGaugeSealed()))) return 1;
  if (loss && has({56})) return 1;
  if (gain && kind == 2 && ((m_timerA.IsRunning() && !m_timerA.IsExpired()) || m_timerALock != 0)) return 1;
  if (IsSubCharacter()) return 1;
  if (gain && kind != 8 && has({76})) return 1;
  const float old = m_gauge.GetValue();
  if (m_gauge.AddClamped(amount) <= 0.0f && old > 0.0f) OnGaugeEmpty();
  return 0;
}

void kxPlayer::SetTimeMode(int32_t mode, float rate, const char* name) {
  if (IsInTimeMode() && mode == 0) kxPostEventTo("EndTimeMode", 0, m_side);
  m_gauge.SetTimedMode(mode, rate, name);
}

void kxPlayer::FillGaugeByCondition() {
  if (m_health != nullptr && (m_health->IsConditionActive(37) || m_health->IsConditionActive(44)))
    SetGauge(GetGaugeMax());
}

bool kxPlayer::IsGaugeActive() const {
  if (IsTimeStopped() || IsInHitStop() || IsHitStopPending()) return false;
  const kxPlayer* opponent = GetEnemy();
  const bool opponentOff = opponent != nullptr && !opponent->IsCtrlEnabled();
  if ((m_isCtrlEnabled == 0 || opponentOff) && !(opponentOff && opponent->IsTimeStopped())) return false;
  for (int32_t kind : {1, 2, 3, 6, 4, 8})
    if (kxBattleDirectionManager::IsDirectionKind(kind, -1)) return false;
  return true;
}

void kxPlayer::CtrlGauge() {
  const float remaining = GetGaugeTimeRemain();
  m_gauge.Tick();
  // Mode 2 drains from the gauge's current value and writes it back.
  if (m_gauge.GetMode() == 2) m_gauge.SetTarget(m_gauge.GetValue());
  m_gauge.TimedTick();
  if (IsGaugeActive()) GaugeCall2();
  if (!IsInTimeMode() || !(remaining > 0.0f) || GetGaugeTimeRemain() > 0.0f) return;
  OnTimeModeExpired();
  if (IsTimeModeKind2() && GetGauge() <= 0.0f) OnGaugeEmpty();
  OnTimeModeEnd(const_cast<void*>(m_gauge.GetOwner()));
  SetTimeMode(0, 1.0f, nullptr);
}

// ---- Guard power ----

bool kxPlayer::ConsumeGuardPower(float amount, bool testOnly) {
  if (m_guardPower.IsConsumptionFree()) return false;
  const bool broken = m_guardPower.Consume(amount, testOnly);
  if (!testOnly && m_guardPower.work > m_guardPower.peak) m_guardPower.peak = m_guardPower.work;
  return broken;
}

bool kxPlayer::ConsumeGuardPowerRate(float rate, bool testOnly) {
  return ConsumeGuardPower(rate * m_guardPower.max, testOnly);
}

void kxPlayer::ResetGuardPower() {
  m_guardPower.value = m_guardPower.GetCap();
  m_guardPower.work = 0.0f;
}

bool kxPlayer::CanRecoverGuardPower() const {
  kxPlayerActionCommand* action = actionManager_.GetCurrentAction();
  if (IsKindOf<kxPlAct_Guard>(action) != nullptr) return false;
  if (GetGroundState() != kInAir) return true;
  return IsKindOf<kxPlAct_Damage>(action) != nullptr;
}

void kxPlayer::RecoverGuardPowerStep() {
  if (!CanRecoverGuardPower()) return;
  float amount = GetGrdPowRcvRate() * GetScaledBaseScale();
  if (IsKindOf<kxPlAct_Damage>(actionManager_.GetCurrentAction()) != nullptr) amount *= GetGrdPowRcvDmgRate();
  m_guardPower.Recover(amount);
}

// ---- Crisis ----

float kxPlayer::GetCrisisLifeRatio() const {
  switch (m_crisisKind) {
    case 1: return 0.3f;
    case 2: return 0.2f;
    default: return 0.0f;
  }
}

namespace {

// Crisis may start: a duel whose crisis mode is on for the current round,
// and a fighter of its own.
bool CrisisAllowed(const kxPlayer& fighter) {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return false;
  if (duel->GetDuelParam().crisis.IsOff(duel->GetJudge().GetCurrentRound())) return false;
  return !fighter.IsSubCharacter();
}

}  // namespace

void kxPlayer::CheckCrisis() {
  if (!CrisisAllowed(*this)) return;
  if (m_isCrisis == 0) {
    if (GetLifeRatio() > GetCrisisLifeRatio()) return;
    const int32_t current = actionManager_.GetCurrentId();
    const int32_t previous = actionManager_.GetPrevious().id;
    if (current == kPlActNut && (previous == kPlActNone || previous == kPlActNutCrouch || previous == kGuardNut))
      StartCrisis();
    else
      m_isCrisisPending = 1;
    return;
  }
  if (IsMode3() && GetLife() >= GetLifePercentValue()) EndCrisisIfRecovered();
}

void kxPlayer::StartPendingCrisis() {
  if (m_isCrisis == 0 && m_isCrisisPending != 0 && CrisisAllowed(*this)) StartCrisis();
}

void kxPlayer::StartCrisis() {
  m_isCrisisPending = 0;
  m_isCrisis = 1;
  NotifyCrisisDisplay(m_side, kCrisisDisplayOn);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kCrisisSound, -1);
  SetColorFlashPresetA();
  // The waiting form: the next counter step starts the countdown.
  const int32_t frames = static_cast<int32_t>(m_constParam.GetFloat("CrisisInvFrm"));
  RaiseInvincibleFrames(frames, false);
}

void kxPlayer::EndCrisisIfRecovered() {
  if (GetLifeRatio() > GetCrisisLifeRatio()) ClearCrisis();
}

void kxPlayer::ClearCrisis() {
  m_isCrisis = 0;
  m_isCrisisPending = 0;
  NotifyCrisisDisplay(m_side, kCrisisDisplayOff);
}

// ---- Gravity-rate counts ----

void kxPlayer::ScaleGravityRateCounts(float factor) {
  const kxConstParamTable& c = m_constParam;
  kxPlayerTuning& t = m_tuning;
  t.gravityRateActionCount = static_cast<int32_t>(c.GetFloat("GravityRateActionCount") * factor);
  t.gravityRateLActionCount = static_cast<int32_t>(c.GetFloat("GravityRateLActionCount") * factor);
  t.gravityRateDownActionCount = static_cast<int32_t>(c.GetFloat("GravityRateDownActionCount") * factor);
  t.gravityRateGroundActionCount = static_cast<int32_t>(c.GetFloat("GravityRateGroundActionCount") * factor);
  t.gravityRateGroundLActionCount = static_cast<int32_t>(c.GetFloat("GravityRateGroundLActionCount") * factor);
}

void kxPlayer::ReloadGravityRateCounts() { ScaleGravityRateCounts(1.0f); }

// ---- Side record and combo ----

uint16_t* kxPlayer::GetSideRecord() const {
  kxDuelManager* duel = Duel();
  if (duel == nullptr || (m_side != 0 && m_side != 1)) return nullptr;
  return duel->GetSideCounters(m_side);
}

int32_t kxPlayer::GetComboCount() const {
  const kxPlayerCombo* combo = GetCombo();
  return combo != nullptr ? combo->GetCount() : 0;
}

void kxPlayer::StepCombo() {
  if (m_combo != nullptr) m_combo->Update();
}
