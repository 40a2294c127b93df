#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_wallcrash.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_WallCrash, "kxPlAct_Dmg_WallCrash", kxPlAct_Dmg_Blown);

namespace {

constexpr int32_t kAnmWall = 237;
constexpr int32_t kEventLanded = 9;
constexpr int32_t kEventWall = 10;
constexpr int32_t kCrashEffect = 149;

}  // namespace

kxPlAct_Dmg_WallCrash::kxPlAct_Dmg_WallCrash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Dmg_Blown(owner, manager, name, priority) {
  stateManager.AddState(kxActStateBlown, this, &kxPlAct_Dmg_WallCrash::OnEnterBlown,
                        &kxPlAct_Dmg_WallCrash::OnLeaveBlown);
  stateManager.AddStateEvent(kxActStateBlown, "Update", this, &kxPlAct_Dmg_WallCrash::UpdateBlown);
  stateManager.AddState(kxActStateCrash, this, &kxPlAct_Dmg_WallCrash::OnEnterCrash,
                        &kxPlAct_Dmg_WallCrash::OnLeaveCrash);
  stateManager.AddStateEvent(kxActStateCrash, "Update", this, &kxPlAct_Dmg_WallCrash::UpdateCrash);
}

void kxPlAct_Dmg_WallCrash::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  StartBlown(previousId);
  RequestState(kxActStateBlown);
  work2 = 0;
}

bool kxPlAct_Dmg_WallCrash::Ctrl() {
  CtrlStateManager();
  return true;
}

bool kxPlAct_Dmg_WallCrash::OnMotionEvent(int32_t kind, int32_t) {
  if (owner == nullptr) return true;
  if (stateManager.IsState(kxActStateBlown)) {
    if (kind == kEventWall) OnWallTouch(owner->GetGroundContact().point);
  } else if (kind == kEventLanded) {
    OnLand();
  }
  return true;
}

bool kxPlAct_Dmg_WallCrash::OnWallTouch(const zokxVector3& point) {
  if (work2 != 0) return false;
  work2 = 1;
  if (point.z < kCrashHeight) return false;
  RequestState(kxActStateCrash);
  if (owner != nullptr) owner->GetEffects()->PlayAt(kCrashEffect, nullptr, point, 0, -1);
  return true;
}

void kxPlAct_Dmg_WallCrash::OnLand() {
  SetDownKindFromFlags();
  manager->RequestAction(kPlActDmgDownLand, 0);
}

void kxPlAct_Dmg_WallCrash::OnEnterBlown(zokxString) {}
void kxPlAct_Dmg_WallCrash::OnLeaveBlown(zokxString) {}
void kxPlAct_Dmg_WallCrash::OnLeaveCrash(zokxString) {}

void kxPlAct_Dmg_WallCrash::OnEnterCrash(zokxString) {
  if (PlayAnm(kAnmWall)) manager->ResetCommandList(kAnmWall);
}

int32_t kxPlAct_Dmg_WallCrash::UpdateBlown(int32_t) {
  kxPlAct_Dmg_Blown::Ctrl();
  return 1;
}

int32_t kxPlAct_Dmg_WallCrash::UpdateCrash(int32_t) {
  if (owner != nullptr && owner->GetGroundState() != kxCharacterBase::kInAir) OnLand();
  return 1;
}

void kxPlAct_Dmg_WallCrash::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Dmg_Blown::End(nextId, next);
  stateManager.ChangeState(kxActStateDefault);
}
