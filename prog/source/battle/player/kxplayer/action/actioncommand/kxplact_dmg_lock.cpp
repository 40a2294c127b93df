#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_lock.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Lock, "kxPlAct_Dmg_Lock", kxPlAct_Damage);

namespace {

constexpr int32_t kLockDirection = 13;

}  // namespace

kxPlAct_Dmg_Lock::kxPlAct_Dmg_Lock(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}

void kxPlAct_Dmg_Lock::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->OnLockBegin();
  owner->OnReactionAnmSetup(owner->GetCurrentAnmId());
  manager->ResetCancelWindows();
  const int32_t anm = owner->GetCurrentAnmId();
  if (anm == 199 || anm == 206) {
    FaceAlongDuelAxis(0, 1);
    owner->UpdateFacing(1);
  }
  owner->StopCoordEffect();
  owner->reactionWords.held = 1;
  owner->reactionWords.motionEventGate = 0;
  PlayHitEffect();
  owner->ClearVelocity();
  BeginHold(HitHas(46) ? 1 : 0);
  // No holder follows the hold's own placement yet.
  work0 = 0;
  storedPosition = owner->GetPositionRef();
  storedDirection = owner->GetFacingTarget();
  kxBattleDirectionManager::BeginDirection(kxOtherSide(owner->GetSide()), kLockDirection);
}

bool kxPlAct_Dmg_Lock::Ctrl() { return true; }

void kxPlAct_Dmg_Lock::CtrlHoldAttach() {
  kxPlAct_Damage::CtrlHoldAttach();
  if (owner == nullptr || work0 == 0) return;
  if (kxActionFrameRate() == 60 && !kxGame::IsOddDuelFrame()) return;
  storedPosition = owner->GetPositionRef();
  storedDirection = owner->GetFacingTarget();
  if (IsOwnerNearGround()) {
    zokxVector3 ground;
    owner->GetGroundPosition(&ground, 0);
    storedPosition.z = ground.z;
  }
}

void kxPlAct_Dmg_Lock::End(int32_t nextId, kxPlayerActionCommand* next) {
  // Attribute 78 leaves the fighter where the hold put it; a following
  // hold puts it where it stored, others onto the ground.
  const bool keep = HitHas(78);
  if (owner != nullptr && !keep && work0 != 0) {
    owner->SetPosition(storedPosition);
    owner->SetDirection(storedDirection, true);
  }
  PlaceAfterHold(nextId, !keep && work0 == 0);
  StopHitEffect();
  EndHold();
  if (owner != nullptr && nextId != kPlActDmgLock) owner->holder = nullptr;
  kxBattleDirectionManager::EndDirection(kLockDirection);
  kxPlAct_Damage::End(nextId, next);
}
