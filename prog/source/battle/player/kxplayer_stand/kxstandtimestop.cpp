#include "battle/player/kxplayer_stand/kxstandtimestop.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsndsys.h"
#include "zokxsystem.h"

namespace kxStandTimeStop {

namespace {

kxDuelTimeStopManager* StopManager() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetTimeStopManager() : nullptr;
}

float EngineFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? static_cast<float>(system->GetFrameRate()) : 60.0f;
}

bool HoldsCondition37Or44(const kxPlayer& fighter) {
  const kxHealthManager* health = fighter.GetHealthManager();
  return health != nullptr && (health->IsConditionActive(37) || health->IsConditionActive(44));
}

}  // namespace

const kxStandTimeStopRules& XawRules() {
  static const kxStandTimeStopRules rules{0, false, false};
  return rules;
}

const kxStandTimeStopRules& YekRules() {
  static const kxStandTimeStopRules rules{1, true, true};
  return rules;
}

bool IsStopping(const kxPlayer& fighter) {
  const kxDuelTimeStopManager* stop = StopManager();
  return stop != nullptr && stop->IsStopping(fighter.GetSide());
}

bool IsDuelStopActive() {
  const kxDuelTimeStopManager* stop = StopManager();
  return stop != nullptr && stop->IsActive();
}

void SetSoundTimeStop(int32_t on) {
  if (kxSndCmnParam* sound = kxSndCmnParam::Get()) sound->timeStop = on;
  // The sounds started while time stands form a pause group of their own.
  if (kxSndSys* sys = kxSndSys::GetInstance()) sys->SetPauseGroup(on != 0 ? kStopPauseGroup : kPlainPauseGroup);
}

void Begin(kxPlayer& fighter, const kxStandTimeStopRules& rules, int32_t* immune) {
  float rate = kDefaultRate;
  fighter.GetConstParam().Find("TimeStopRate", rate);
  fighter.SetTimeMode(2, rate, nullptr);
  const int32_t side = fighter.GetSide();
  kxDuelTimeStopManager* stop = StopManager();
  if (stop != nullptr) stop->BeginTimeStop(side, 1, rules.behavior);
  SetSoundTimeStop(1);
  kxPlayer* opponent = fighter.GetEnemy();
  if (stop != nullptr && opponent != nullptr && stop->IsSideStopped(opponent->GetSide())) {
    opponent->SetPartVariant("");
    const bool onGround = opponent->GetGroundState() == kxCharacterBase::kStanding;
    const bool airborne = opponent->GetGroundState() == kxCharacterBase::kInAir;
    if (rules.trallOnGround ? onGround : airborne) opponent->PlayCoordEffect("trall");
  }
  if (immune != nullptr) *immune = 0;
}

void End(kxPlayer& fighter, const kxStandTimeStopRules& rules) {
  const int32_t side = fighter.GetSide();
  kxDuelTimeStopManager* stop = StopManager();
  if (stop != nullptr) {
    stop->EndTimeStop(side, 1, rules.behavior);
    if (stop->IsSideStopped(side)) fighter.SetPartVariant("");
  }
  SetSoundTimeStop(0);
  StartCooldown(fighter, rules);
}

int32_t CooldownFrames(const kxPlayer& fighter, const kxStandTimeStopRules& rules) {
  float c = kDefaultCoolDown;
  fighter.GetConstParam().Find("TimeStopCoolDownTime", c);
  const float rate = EngineFrameRate();
  if (rules.truncatedCooldown) return static_cast<int32_t>(rate * static_cast<float>(static_cast<int32_t>(c)) / 30.0f);
  return static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(c)) * rate * 0.033333335f);
}

void StartCooldown(kxPlayer& fighter, const kxStandTimeStopRules& rules) {
  fighter.GetGaugeTimer().Start(CooldownFrames(fighter, rules), 0);
}

void Cancel(kxPlayer& fighter, int32_t kind, const kxStandTimeStopRules& rules, int32_t* pending, int32_t* immune) {
  const int32_t side = fighter.GetSide();
  kxDuelTimeStopManager* stop = StopManager();
  if (stop != nullptr && stop->IsStopping(side)) {
    kxPlayer* opponent = fighter.GetEnemy();
    StartCooldown(fighter, rules);
    if (kind != 2 && opponent != nullptr && stop->IsStopping(opponent->GetSide())) StartCooldown(*opponent, rules);
    stop->CancelTimeStop(side, kind == 1 ? 1 : 0, rules.behavior);
    if (kind != 2) {
      if (opponent != nullptr) opponent->CancelTimeStop(2);
      fighter.SetGauge(0.0f);
    }
    if (kind < 2) stop->SetStopRequest(side);
  }
  if (pending != nullptr) *pending = 0;
  if (immune != nullptr) *immune = 0;
  SetSoundTimeStop(0);
  fighter.SetTimeMode(0, 1.0f, nullptr);
}

void Finish(kxPlayer_StandStyle& fighter, const kxStandTimeStopRules& rules, int32_t* pending) {
  if (HoldsCondition37Or44(fighter)) fighter.SetGauge(fighter.GetGaugeMax());
  if (IsDuelStopActive()) {
    const kxPlayer* opponent = fighter.GetEnemy();
    if (opponent != nullptr && opponent->IsStoppingTime()) {
      fighter.EndTimeStop();
    } else {
      if (fighter.standRush != 0) fighter.ClearStandModes();
      if (kxCharacter_Stand* stand = fighter.GetStandCharacter()) {
        if (stand->IsStandState("SpecialMove")) stand->LeaveSpecialMove(0);
        stand->follow = 1;
        stand->motionFollow = 1;
        if (fighter.IsStandOut()) {
          fighter.FaceStandOnDuelAxis(fighter.GetFacing(), 1);
          stand->ChangeStandState("Nut");
        } else {
          stand->ChangeStandState("NoDisp");
        }
      }
      fighter.ChangeAction(fighter.timeStopEndActionId, 15);
    }
  }
  (void)rules;
  if (pending != nullptr) *pending = 0;
  fighter.SetTimeMode(0, 1.0f, nullptr);
}

void StepPendingEnd(kxPlayer_StandStyle& fighter, const kxStandTimeStopRules& rules, int32_t* pending, bool mayFinish) {
  if (fighter.IsInHitStop() || fighter.IsHitStopPending() || fighter.IsTimeStopped()) return;
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager)
    duel->GetTimeStopManager().ClearStopRequest(fighter.GetSide());
  if (pending != nullptr && *pending == 1 && fighter.GetGroundState() == kxCharacterBase::kStanding && mayFinish)
    Finish(fighter, rules, pending);
}

void Halt(kxPlayer_StandStyle& fighter, int32_t* pending, int32_t* immune) {
  if (!IsStopping(fighter)) return;
  fighter.EndTimeStop();
  *pending = 0;
  *immune = 0;
  fighter.SetTimeMode(0, 1.0f, nullptr);
}

bool IsFreeAction(int32_t actionId) {
  return actionId == 1 || actionId == 2 || actionId == 3 || actionId == 5 || actionId == 6;
}

bool CancelsTimeStop(const kxDamageInfo& hit) {
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  return row != nullptr && hit.IsThrowable(row->reactionKind);
}

}  // namespace kxStandTimeStop
