#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"

#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Down, "kxPlAct_Dmg_Down", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmBound = 236;
constexpr int32_t kAnmDown = 71;
constexpr int32_t kAnmDownNut = 250;
constexpr int32_t kRiseVoice = 8262;
constexpr int32_t kLookKind10 = 10;

}  // namespace

kxPlAct_Dmg_Down::kxPlAct_Dmg_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = kAnmDown;
  stateManager.AddState(kxActStateLoopLower, this, &kxPlAct_Dmg_Down::OnEnterLoop, &kxPlAct_Dmg_Down::OnLeaveLoop);
  stateManager.AddStateEvent(kxActStateLoopLower, "Update", this, &kxPlAct_Dmg_Down::UpdateLoop);
  stateManager.AddState(kxActStateRise, this, &kxPlAct_Dmg_Down::OnEnterRise, &kxPlAct_Dmg_Down::OnLeaveRise);
  stateManager.AddStateEvent(kxActStateRise, "Update", this, &kxPlAct_Dmg_Down::UpdateRise);
}

bool kxPlAct_Dmg_Down::CanStart(int32_t) {
  return owner != nullptr && owner->HasAnm(kAnmBound) && owner->HasAnm(kAnmDown) && owner->HasAnm(kAnmDownNut);
}

void kxPlAct_Dmg_Down::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  ReadKeepFrame();
  owner->PlayDamageVoice();
  if (HasDamageRow()) owner->GetMovement().forwardSpeed = SignedKnockback(RowHorizontalSpeed());
  owner->ClearVelocity();
  ApplyFallSetup();
  work1 = work2 = 0;
  ChangeState(kxActStateLoopLower);
  ApplyKeepFrame(previousId);
  UpdateHitFlags();
}

void kxPlAct_Dmg_Down::PostBegin(int32_t, kxPlayerActionCommand*) {
  if (owner != nullptr) manager->ResetCommandList(owner->GetCurrentAnmId());
}

bool kxPlAct_Dmg_Down::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_Dmg_Down::OnEnterLoop(zokxString) {
  if (owner == nullptr) return;
  work0 = kLoopCount;
  owner->SetDownKind(3);
  PlayAnm(kAnmDown);
  owner->DropItemOnKnockDown();
}

int32_t kxPlAct_Dmg_Down::UpdateLoop(int32_t) {
  if (owner == nullptr) return 1;
  --work0;
  if ((work0 < 0 && !owner->IsDead()) || owner->GetDownKind() != 3) RequestState(kxActStateRise);
  return 1;
}

void kxPlAct_Dmg_Down::OnEnterRise(zokxString) {
  if (owner == nullptr) return;
  owner->SetDownKind(4);
  if (kxPlayerDamageExpression* looks = owner->GetDamageExpression())
    if (looks->IsKindShown(kLookKind10)) looks->EndStatusLook(kLookKind10);
  FaceAlongDuelAxis(0, 1);
  owner->UpdateFacing(0);
  if (PlayAnm(kAnmDownNut)) manager->ResetCommandList(kAnmDownNut);
  owner->PlayVoiceSlot(kRiseVoice, 0, 1.0f);
}

int32_t kxPlAct_Dmg_Down::UpdateRise(int32_t) {
  if (owner == nullptr) return 1;
  if (IsDownHeld() && manager->RequestActionNow(kPlActNutCrouch, 0)) return 1;
  if (owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}

void kxPlAct_Dmg_Down::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  if (owner == nullptr) return;
  owner->SetDownKind(0);
  stateManager.ChangeState(kxActStateDefault);
  if (nextId != kPlActNut) {
    FaceAlongDuelAxis(0, 1);
    owner->UpdateFacing(0);
  }
}
