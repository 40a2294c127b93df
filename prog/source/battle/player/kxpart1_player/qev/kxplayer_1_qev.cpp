#include "battle/player/kxpart1_player/qev/kxplayer_1_qev.h"

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart1_player/qev/actioncommand/kxplact_1_qev_dmg_dead_blown.h"
#include "battle/player/kxpart1_player/qev/actioncommand/kxplact_1_qev_lastripple.h"
#include "battle/player/kxpart1_player/qev/actioncommand/kxplact_1_qev_spmd_ripple.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_revive.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "cmn/kxhealthrequest.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_1_QEV, "kxPlayer_1_QEV", kxPlayer_RippleStyle);

namespace {

constexpr const char* kQevArmModels[] = {"_eff_arm_l_g00", "_eff_arm_r_g00"};

template <class T>
void RegisterQevAction(kxPlayer* owner, int32_t id, const char* name) {
  kxPlayerActionManager& manager = owner->GetActionManager();
  auto* action = kxNew<T>(owner, &manager, name, kxPlayer_1_QEV::kOwnActionPriority);
  if (action != nullptr && !manager.RegisterAction(id, action)) kxDelete(action);
}

}  // namespace

kxPlayer_1_QEV::kxPlayer_1_QEV(kxCharacterManager& manager) : kxPlayer_RippleStyle(manager) {
  // Medium, heavy, the second special move light, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 68, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

void kxPlayer_1_QEV::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_RippleStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (costume != 0) LoadExtraModels(kQevArmModels, 2);
}

void kxPlayer_1_QEV::RegisterActions(kxPlayer* opponent) {
  kxPlayer_RippleStyle::RegisterActions(opponent);
  RegisterQevAction<kxPlAct_Dmg_Revive>(this, kReviveActionId, "Revive");
  RegisterQevAction<kxPlAct_1_QEV_Dmg_Dead_Blown>(this, kDeadBlownActionId, "Dmg_Dead_Blown");
}

kxPlAct_SpecialMove* kxPlayer_1_QEV::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "1qev_last") return kxNew<kxPlAct_1_QEV_LastRipple>(this, &GetActionManager(), name, priority);
  return kxPlayer_RippleStyle::CreateSpecialMove(kind, name, priority);
}

kxPlAct_SpecialMove* kxPlayer_1_QEV::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  // Asked before the style, whose "ripple" this fighter replaces.
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "ripple") return kxNew<kxPlAct_1_QEV_SPMD_Ripple>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_1_QEV::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_RippleStyle::GetConditionFlags(flags);
  if (flags == nullptr || lastRippleActive == 0) return;
  if ((*flags & 0x7u) != 0) *flags = (*flags & ~0x7u) | 0x100008u;
  if ((*flags & 0x8u) != 0) *flags |= 0x100u;
  *flags |= 0x200u;
}

void kxPlayer_1_QEV::ArmLastRipple() {
  lastRippleArmed = 1;
  dyingWord = 1;
  SetGauge(0.0f);
}

float kxPlayer_1_QEV::GetLastRippleLife() const { return GetMaxLife() * lastRipplePercent * 0.01f; }

void kxPlayer_1_QEV::OnReviveStep() {
  kxPlayer_RippleStyle::OnReviveStep();
  if (lastRippleArmed != 0 && lastRippleActive == 0) {
    SetGauge(0.0f);
    if (kxHealthManager* health = GetHealthManager()) {
      kxHealthRequest request;
      request.conditionId = kLastRippleCondition;
      health->Add(request);
    }
    lastRippleActive = 1;
  }
  SetLifeAndRecovery(GetLastRippleLife());
}

void kxPlayer_1_QEV::Revive() {
  kxPlayer_RippleStyle::Revive();
  if (kxHealthManager* health = GetHealthManager()) health->Remove(kLastRippleCondition);
  lastRippleArmed = 0;
  lastRippleActive = 0;
}

void kxPlayer_1_QEV::ResetStatusForRound() {
  kxPlayer_RippleStyle::ResetStatusForRound();
  if (IsDead()) return;
  lastRippleArmed = 0;
  lastRippleActive = 0;
  dyingWord = 0;
}
