#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_roll.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_Roll, "kxPlAct_7_QEK_Roll", kxPlAct_SpecialMove_Horseback);

namespace {

constexpr int32_t kQekCancelEffect = 33, kQekCancelSound = 4152;
// Any of the three attack buttons.
constexpr int32_t kQekAnyAttackButton = 16;

struct QekSpinLettering {
  int32_t frame;
  const char* name;
  float scale;
};
// Two ready balls: the right hand's; at least one: the left hand's.
constexpr QekSpinLettering kQekRightSpins[] = {
    {5, "7QEK_BALL_SPIN_01", 0.5f}, {15, "7QEK_BALL_SPIN_02", 0.3f}, {25, "7QEK_BALL_SPIN_01", 0.2f}};
constexpr QekSpinLettering kQekLeftSpins[] = {
    {0, "7QEK_BALL_SPIN_02", 0.5f}, {10, "7QEK_BALL_SPIN_01", 0.3f}, {20, "7QEK_BALL_SPIN_02", 0.2f}};

void QekSpawnAt(const kxPlayer& owner, const char* coord, const char* name, float scale) {
  zokxVector3 at;
  if (!owner.GetCoordPosition(&at, coord)) owner.GetPosition(&at);
  kxUiSoundEffectParam param;
  param.position[0] = at.x;
  param.position[1] = at.y;
  param.position[2] = at.z;
  param.scale = scale > 0.0f ? scale : 0.0f;
  kxUiSoundEffectManager::SpawnByName(name, param);
}

}  // namespace

kxPlAct_7_QEK_Roll::kxPlAct_7_QEK_Roll(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove_Horseback(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {
  stateManager.AddState(kStateStart, this, &kxPlAct_7_QEK_Roll::OnEnterStart, &kxPlAct_7_QEK_Roll::OnLeaveStart);
  stateManager.AddStateEvent(kStateStart, "Update", this, &kxPlAct_7_QEK_Roll::UpdateStart);
  stateManager.AddState(kStateLoop, this, &kxPlAct_7_QEK_Roll::OnEnterLoop, &kxPlAct_7_QEK_Roll::OnLeaveLoop);
  stateManager.AddStateEvent(kStateLoop, "Update", this, &kxPlAct_7_QEK_Roll::UpdateLoop);
  stateManager.AddState(kStateEnd, this, &kxPlAct_7_QEK_Roll::OnEnterEnd, &kxPlAct_7_QEK_Roll::OnLeaveEnd);
  stateManager.AddStateEvent(kStateEnd, "Update", this, &kxPlAct_7_QEK_Roll::UpdateEnd);
}

bool kxPlAct_7_QEK_Roll::IsExecutable(int32_t buttonKind) {
  if (owner == nullptr || qek == nullptr) return false;
  if (qek->GetReadyBallCount() <= 0 || qek->IsGolden() != 0) return false;
  return kxPlAct_SpecialMove_Horseback::IsExecutable(buttonKind);
}

void kxPlAct_7_QEK_Roll::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  UpdateAirState(previousId, previous);
  lastSpinFrame_ = -1;
  if (owner != nullptr && endRequested == 0 && useCancelEffect != 0 &&
      IsKindOf<kxPlAct_NormalAttack>(previous) != nullptr) {
    owner->GetEffects()->PlayOnCoord(kQekCancelEffect, "DEF", "trall", "spine1", 0, 0, nullptr, -1);
    kxPlaySpecialMoveSound(owner, kQekCancelSound, 0);
  }
  RequestState(kStateStart);
}

void kxPlAct_7_QEK_Roll::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (manager == nullptr) return;
  kxCancelMaskEvent entry;
  entry.frame = 0;
  entry.bits = 0;
  entry.op = kxCancelMaskEvent::kSet;
  entry.requiredFlags = 0;
  entry.excludedFlags = 0;
  manager->AddInputCommand(&entry);
}

bool kxPlAct_7_QEK_Roll::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_7_QEK_Roll::End(int32_t nextId, kxPlayerActionCommand* next) { kxPlayerActionCommand::End(nextId, next); }

bool kxPlAct_7_QEK_Roll::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Horseback::ReadParameters(element);
  int32_t start = 0;
  if (kxSpmData::ReadAnimationId(element, "startAnmID", &start)) SetStartAnimationId(start);
  kxSpmData::ReadAnimationId(element, "loopAnmID", &loopAnmId);
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnmId);
  kxSpmData::ReadActionId(element, "rollSuccessActID", &rollSuccessActId);
  kxSpmData::ReadFloat(element, "chargeRate", &chargeRate);
  return read;
}

void kxPlAct_7_QEK_Roll::OnEnterStart(zokxString state) {
  (void)state;
  PlayAnm(GetStartAnimationId(), -1, GetButtonStrength());
}

void kxPlAct_7_QEK_Roll::OnLeaveStart(zokxString state) { (void)state; }

int32_t kxPlAct_7_QEK_Roll::UpdateStart(int32_t argument) {
  (void)argument;
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kStateLoop);
  return 0;
}

void kxPlAct_7_QEK_Roll::OnEnterLoop(zokxString state) {
  (void)state;
  if (qek != nullptr) qek->BeginBallHold();
  PlayAnm(loopAnmId, -1, GetButtonStrength());
  loopFrame = 0;
}

void kxPlAct_7_QEK_Roll::OnLeaveLoop(zokxString state) {
  (void)state;
  if (qek != nullptr) qek->EndBallHold();
}

void kxPlAct_7_QEK_Roll::SpawnSpinLetterings(int32_t t) const {
  const int32_t ready = qek->GetReadyBallCount();
  if (ready >= 2)
    for (const QekSpinLettering& s : kQekRightSpins)
      if (s.frame == t) QekSpawnAt(*owner, "7qek01t0 r hand", s.name, s.scale);
  if (ready >= 1)
    for (const QekSpinLettering& s : kQekLeftSpins)
      if (s.frame == t) QekSpawnAt(*owner, "7qek01t0 l hand", s.name, s.scale);
}

int32_t kxPlAct_7_QEK_Roll::UpdateLoop(int32_t argument) {
  (void)argument;
  if (owner == nullptr || qek == nullptr || manager == nullptr) return 0;
  if (owner->GetModel() != nullptr) {
    const int32_t t = static_cast<int32_t>(owner->GetCurrentAnmTime() * 30u / 3000u);
    // At 60 frames per second two frames share a 30-Hz frame: one lettering.
    if (t != lastSpinFrame_) SpawnSpinLetterings(t);
    lastSpinFrame_ = t;
  }
  const kxCpuSequencer* cpu = GetOwnerCpu();
  const bool held =
      cpu != nullptr ? cpu->IsWithinKeepTime(loopFrame) != 0 : owner->GetInput().TestButton(kQekAnyAttackButton);
  if (held) {
    qek->rollingValue += qek->rollingValueMax * chargeRate;
    if (qek->rollingValue >= qek->rollingValueMax) {
      qek->rollingValue = qek->rollingValueMax;
      manager->RequestAction(rollSuccessActId, 0);
    }
  } else {
    RequestState(kStateEnd);
  }
  ++loopFrame;
  return 0;
}

void kxPlAct_7_QEK_Roll::OnEnterEnd(zokxString state) {
  (void)state;
  PlayAnm(endAnmId, -1, GetButtonStrength());
}

void kxPlAct_7_QEK_Roll::OnLeaveEnd(zokxString state) { (void)state; }

int32_t kxPlAct_7_QEK_Roll::UpdateEnd(int32_t argument) {
  (void)argument;
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 0;
}
