#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_flyingrun.h"

#include <cmath>

#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_XEQ_FlyingRun, "kxPlAct_2_XEQ_FlyingRun", kxPlayerActionCommand);

kxPlAct_2_XEQ_FlyingRun::kxPlAct_2_XEQ_FlyingRun(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), xeq(IsKindOf<kxPlayer_2_XEQ>(owner)) {}

bool kxPlAct_2_XEQ_FlyingRun::CanStart(int32_t currentId) {
  return owner != nullptr && owner->HasAnm(72) && owner->HasAnm(73) &&
         owner->GetGroundState() == kxCharacterBase::kInAir && currentId != kPlActRun;
}

void kxPlAct_2_XEQ_FlyingRun::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  cpuCountdown = 0;
  if (const kxCpuSequencer* cpu = owner != nullptr ? owner->GetCpu() : nullptr) {
    int32_t g1 = 0, g2 = 0, g3 = 0;
    cpu->GetGeneralParams(&g1, &g2, &g3);
    cpuCountdown = g3;
  }
  UpdateCpuTarget();
  MoveStep();
  if (owner != nullptr) owner->Hover();
}

void kxPlAct_2_XEQ_FlyingRun::PostBegin(int32_t, kxPlayerActionCommand*) {
  const kxCancelMaskEvent open{-1, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0u, 0u};
  manager->AddInputCommand(&open);
}

bool kxPlAct_2_XEQ_FlyingRun::Ctrl() {
  UpdateCpuTarget();
  MoveStep();
  if (owner != nullptr && xeq != nullptr && owner->GetGroundState() != kxCharacterBase::kInAir && xeq->flying != 0) {
    manager->RequestAction(kPlActLand, 0);
    xeq->StopFlying(true);
  }
  return true;
}

void kxPlAct_2_XEQ_FlyingRun::UpdateCpuTarget() {
  const kxCpuSequencer* cpu = owner != nullptr ? owner->GetCpu() : nullptr;
  if (cpu == nullptr) return;
  const kxPlayer* enemy = owner->GetEnemy();
  if (enemy == nullptr) return;
  int32_t g1 = 0, g2 = 0, g3 = 0;
  cpu->GetGeneralParams(&g1, &g2, &g3);
  zokxVector3 d = enemy->GetFacingTarget();
  d.z = 0.0f;
  zokxVector3 axis;
  if (kxPlayer::GetDuelAxis(axis)) {
    const float along = d.x * axis.x + d.y * axis.y;
    d = zokxVector3(axis.x * along, axis.y * along, 0.0f);
  }
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length > 0.0f) d = zokxVector3(d.x / length, d.y / length, 0.0f);
  const zokxVector3& at = enemy->GetPositionRef();
  const float reach = static_cast<float>(g1);
  cpuTarget = zokxVector3(at.x + reach * d.x, at.y + reach * d.y, kCpuTargetHeight);
  cpuTolerance = static_cast<float>(g2);
}

void kxPlAct_2_XEQ_FlyingRun::MoveStep() {
  if (owner == nullptr || xeq == nullptr) return;
  bool left = false, right = false, up = false, down = false;
  if (owner->GetCpu() != nullptr) {
    const zokxVector3& p = owner->GetPositionRef();
    const zokxVector3 offset(cpuTarget.x - p.x, cpuTarget.y - p.y, cpuTarget.z - p.z);
    if (cpuCountdown > 0 && offset.Length() > cpuTolerance) {
      zokxVector3 axis(1.0f, 0.0f, 0.0f);
      kxPlayer::GetDuelAxis(axis);
      const float l = offset.x * axis.x + offset.y * axis.y + offset.z * axis.z;
      if (std::fabs(l) > cpuTolerance) {
        left = l < 0.0f;
        right = l >= 0.0f;
      }
      up = offset.z > cpuTolerance;
      down = offset.z < -cpuTolerance;
    }
    --cpuCountdown;
  } else {
    const int32_t d = owner->GetInput().GetDirection();
    if (d != 16) {
      left = d == 1 || d == 8 || d == 64;
      right = d == 4 || d == 32 || d == 256;
      down = d == 1 || d == 2 || d == 4;
      up = d == 64 || d == 128 || d == 256;
    }
  }
  if (!left && !right && !up && !down) {
    owner->ResetMove();
    owner->ChangeAction(kPlActNut, 0);
    return;
  }
  const int32_t wanted = owner->GetFacing();
  if (left || right) {
    owner->SetDirectionOnDuelAxis(wanted != 0 ? 1 : 0, wanted != 0 ? (left ? 1 : 0) : (right ? 1 : 0), 1);
    owner->UpdateFacing(1);
    owner->GetMovement().forwardSpeed = right ? xeq->flightParams[0] : xeq->flightParams[1];
    owner->RestartFriction();
  }
  if (up) {
    owner->SetVerticalImpulse(xeq->flightParams[2]);
  } else if (down) {
    owner->SetVerticalImpulse(-xeq->flightParams[3]);
    owner->SetMinVerticalSpeed(-xeq->flightParams[3]);
  }
  int32_t anm = 0;
  if (right)
    anm = wanted != 0 ? kTowardAnm : kAwayAnm;
  else if (left)
    anm = wanted != 0 ? kAwayAnm : kTowardAnm;
  else if (up)
    anm = kUpAnm;
  else
    anm = kDownAnm;
  if (owner->GetCurrentAnmId() != anm) PlayAnm(anm);
}
