#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingrun.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_FlyingRun, "kxPlAct_3_VUZ_FlyingRun", kxPlAct_SpecialMove);

kxPlAct_3_VUZ_FlyingRun::kxPlAct_3_VUZ_FlyingRun(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

bool kxPlAct_3_VUZ_FlyingRun::CanStart(int32_t currentId) {
  return owner != nullptr && owner->HasAnm(72) && owner->HasAnm(73) && currentId != kPlActRun;
}

bool kxPlAct_3_VUZ_FlyingRun::CanCancelInto(int32_t requestedId) {
  if (disableMissHitCancel != 0) return kxPlayerActionCommand::CanCancelInto(requestedId);
  return true;
}

bool kxPlAct_3_VUZ_FlyingRun::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == 9 && vuz != nullptr) {
    vuz->landingAllowed = 1;
    return true;
  }
  return kxPlayerActionCommand::OnMotionEvent(kind, parameter);
}

void kxPlAct_3_VUZ_FlyingRun::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr || vuz == nullptr) return;
  owner->SetGroundState(kxCharacterBase::kInAir);
  vuz->landingAllowed = 0;
  cpuSteps = 0;
  if (const kxCpuSequencer* cpu = owner->GetCpu()) {
    int32_t distance = 0, stop = 0, steps = 0;
    cpu->GetGeneralParams(&distance, &stop, &steps);
    cpuStopDistance = static_cast<float>(stop);
    cpuSteps = steps;
    PlanCpuTarget();
  }
  MoveStep(owner->GetCpu() != nullptr ? CpuLever() : owner->GetInput().GetDirection());
  owner->GetMovement().verticalImpulse = 0.0f;
  vuz->airDashCount = 0;
}

void kxPlAct_3_VUZ_FlyingRun::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  const kxCancelMaskEvent open{-1, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0u, 0u};
  manager->AddInputCommand(&open);
}

bool kxPlAct_3_VUZ_FlyingRun::Ctrl() {
  if (owner == nullptr) return true;
  if (owner->GetCpu() != nullptr) {
    PlanCpuTarget();
    MoveStep(CpuLever());
  } else {
    MoveStep(owner->GetInput().GetDirection());
  }
  return true;
}

void kxPlAct_3_VUZ_FlyingRun::PlanCpuTarget() {
  const kxCpuSequencer* cpu = owner != nullptr ? owner->GetCpu() : nullptr;
  const kxPlayer* enemy = owner != nullptr ? owner->GetEnemy() : nullptr;
  if (cpu == nullptr || enemy == nullptr) return;
  int32_t distance = 0, stop = 0, steps = 0;
  cpu->GetGeneralParams(&distance, &stop, &steps);
  zokxVector3 d = enemy->GetFacingTarget();
  zokxVector3 axis;
  if (kxPlayer::GetDuelAxis(axis)) {
    const float along = d.x * axis.x + d.y * axis.y + d.z * axis.z;
    d = zokxVector3(axis.x * along, axis.y * along, axis.z * along);
  }
  const float length = d.Length();
  if (length > 0.0f) d = zokxVector3(d.x / length, d.y / length, d.z / length);
  const zokxVector3& at = enemy->GetPositionRef();
  const float reach = static_cast<float>(distance);
  cpuTarget = zokxVector3(at.x + reach * d.x, at.y + reach * d.y, kCpuHeight);
}

int32_t kxPlAct_3_VUZ_FlyingRun::CpuLever() {
  int32_t lever = kNeutral;
  const zokxVector3& p = owner->GetPositionRef();
  const zokxVector3 d(cpuTarget.x - p.x, cpuTarget.y - p.y, cpuTarget.z - p.z);
  if (cpuSteps > 0 && d.Length() > cpuStopDistance) {
    zokxVector3 axis(1.0f, 0.0f, 0.0f);
    kxPlayer::GetDuelAxis(axis);
    const float along = d.x * axis.x + d.y * axis.y + d.z * axis.z;
    int32_t column = 1;  // 0 left, 1 middle, 2 right
    if (along > cpuStopDistance) column = 2;
    if (-along > cpuStopDistance) column = 0;
    int32_t row = 1;  // 0 bottom, 1 middle, 2 top
    if (d.z > cpuStopDistance) row = 2;
    if (d.z < -cpuStopDistance) row = 0;
    lever = 1 << (row * 3 + column);
  }
  --cpuSteps;
  return lever;
}

void kxPlAct_3_VUZ_FlyingRun::MoveStep(int32_t lever) {
  if (owner == nullptr || vuz == nullptr) return;
  if (lever == kNeutral || lever == 0) {
    owner->ResetMove();
    owner->ChangeAction(kPlActNut, 0);
    return;
  }
  const bool left = (lever & kLeftColumn) != 0, right = (lever & kRightColumn) != 0;
  const bool top = (lever & kTopRow) != 0, bottom = (lever & kBottomRow) != 0;
  const int32_t facing = owner->GetFacing();
  if (left || right) {
    owner->SetDirectionOnDuelAxis(facing != 0 ? 1 : 0, facing != 0 ? (left ? 1 : 0) : (right ? 1 : 0), 1);
    owner->UpdateFacing(1);
    owner->GetMovement().forwardSpeed = right ? vuz->flyingParam[0] : vuz->flyingParam[1];
    owner->RestartFriction();
  }
  if (top) {
    owner->SetVerticalImpulse(vuz->flyingParam[2]);
    vuz->landingAllowed = 0;
  } else if (bottom) {
    owner->SetVerticalImpulse(-vuz->flyingParam[3]);
    owner->SetMinVerticalSpeed(-vuz->flyingParam[3]);
    if (vuz->landingAllowed != 0) {
      owner->ChangeAction(kPlActNutCrouch, 0);
      owner->ResetMove();
      owner->ResetHeight();
      owner->SetGroundState(kxCharacterBase::kStanding);
      return;
    }
  }
  int32_t anm = 0;
  if (right)
    anm = facing != 0 ? 339 : 340;
  else if (left)
    anm = facing != 0 ? 340 : 339;
  else if (top)
    anm = 341;
  else
    anm = 342;
  if (owner->GetCurrentAnmId() != anm) PlayAnm(anm);
}
