#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_hha.h"

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_HHA, "kxPlAct_5_VOZ_HHA", kxPlAct_SpecialMove);

kxPlAct_5_VOZ_HHA::kxPlAct_5_VOZ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {
  stateManager.AddState(kStateStyleOn, this, nullptr, &kxPlAct_5_VOZ_HHA::LeaveStyleOn);
  stateManager.AddStateEvent(kStateStyleOn, "Update", this, &kxPlAct_5_VOZ_HHA::UpdateStyleOn);
  stateManager.AddState(kStateHha, this, nullptr, nullptr);
  stateManager.AddStateEvent(kStateHha, "Update", this, &kxPlAct_5_VOZ_HHA::UpdateHha);
}

void kxPlAct_5_VOZ_HHA::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  hhaPartStarted = 0;
  if (owner == nullptr) return;
  owner->SetDirectionOnDuelAxis(owner->GetFacing() > 0 ? 1 : 0, 0, 0);
  owner->UpdateFacing(0);
  savedFacing = owner->GetFacing();
  if (voz != nullptr && voz->IsStyleOn()) {
    RequestState(kStateHha);
    StartHhaPart();
    return;
  }
  RequestState(kStateStyleOn);
  if (voz != nullptr) voz->StyleOn(true);
  owner->SetInvincibleWord(1);
  if (!owner->SetAnm(kStyleInAnm, 1.0f, 0, 0, 1, 0, 0)) {
    RequestState(kStateHha);
    StartHhaPart();
  }
}

void kxPlAct_5_VOZ_HHA::StartHhaPart() {
  hhaPartStarted = 1;
  UpdateAirState(0, nullptr);
  if (!PlayAnm(GetStartAnimationId(), -1, GetButtonStrength() | GetAttackFlags()) && manager != nullptr)
    manager->RequestFallOrFallback();
}

void kxPlAct_5_VOZ_HHA::LeaveStyleOn(zokxString next) {
  (void)next;
  if (owner != nullptr) owner->SetInvincibleWord(0);
}

int32_t kxPlAct_5_VOZ_HHA::UpdateStyleOn(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 0;
  owner->SetFacingWords(savedFacing, owner->GetFacingPrev());
  if (!owner->IsAnmEnd()) return 0;
  owner->SnapModelToCoord();
  RequestState(kStateHha);
  StartHhaPart();
  return 0;
}

int32_t kxPlAct_5_VOZ_HHA::UpdateHha(int32_t argument) {
  (void)argument;
  if (owner == nullptr || manager == nullptr) return 0;
  if (owner->IsAnmEnd() && owner->GetCurrentAnmId() == owner->GetMappedAnmId(GetStartAnimationId())) {
    manager->RequestFallOrFallback();
    RequestState("Default");
  }
  return 0;
}

void kxPlAct_5_VOZ_HHA::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (owner != nullptr) owner->SetInvincibleWord(0);
  kxPlAct_SpecialMove::End(nextId, next);
  if (hhaPartStarted != 0 && voz != nullptr) voz->BeginHhaMode();
}

void kxPlAct_5_VOZ_HHA::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
}

bool kxPlAct_5_VOZ_HHA::Ctrl() {
  CtrlStateManager();
  return true;
}

bool kxPlAct_5_VOZ_HHA::IsExecutable(int32_t buttonKind) {
  if (voz != nullptr && voz->IsHhaMode()) return false;
  return kxPlAct_SpecialMove::IsExecutable(buttonKind);
}

bool kxPlAct_5_VOZ_HHA::IsAirMove() { return hhaPartStarted != 0 && kxPlAct_SpecialMove::IsAirMove(); }
