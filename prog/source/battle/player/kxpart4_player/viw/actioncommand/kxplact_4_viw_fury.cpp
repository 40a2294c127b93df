#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_fury.h"

#include <cmath>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_NutWalk, "kxPlAct_4_VIW_NutWalk", kxPlayerActionCommand);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_Jmp_Prepare, "kxPlAct_4_VIW_Jmp_Prepare", kxPlAct_Jmp_Prepare);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_Dmg_Basic, "kxPlAct_4_VIW_Dmg_Basic", kxPlAct_Dmg_Basic);

namespace {

constexpr int32_t kConditionHeavy = 5;
constexpr int32_t kAnmTakeOff = 105;

}  // namespace

kxPlAct_4_VIW_NutWalk::kxPlAct_4_VIW_NutWalk(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Run(owner, manager, name, priority) {}

float kxPlAct_4_VIW_NutWalk::OpponentAngle() const {
  const kxPlayer* enemy = owner->GetEnemy();
  const zokxVector3 target = enemy != nullptr ? enemy->GetPositionRef() : zokxVector3(0.0f, 0.0f, 0.0f);
  const zokxVector3& at = owner->GetPositionRef();
  zokxVector3 d(target.x - at.x, target.y - at.y, target.z - at.z);
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length > 0.0f) d = zokxVector3(d.x / length, d.y / length, d.z / length);
  zokxVector3 f = owner->GetFacingShown();
  const float fl = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
  if (fl > 0.0f) f = zokxVector3(f.x / fl, f.y / fl, f.z / fl);
  const float c = d.x * f.x + d.y * f.y + d.z * f.z;
  if (c > 1.0f) return 0.0f;
  if (c < -1.0f) return 180.0f;
  const float turns = std::round(std::acos(c) * 10430.378f);
  return turns * 0.005493164f;
}

void kxPlAct_4_VIW_NutWalk::FaceOpponent() {
  owner->SetDirectionOnDuelAxis(owner->GetFacing(), 0, 1);
  owner->UpdateFacing(0);
}

void kxPlAct_4_VIW_NutWalk::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Run::Begin(previousId, previous);
  turning = 0;
  if (owner != nullptr && owner->IsEasyBeatActive()) owner->ResetCounters();
}

void kxPlAct_4_VIW_NutWalk::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (owner != nullptr && turning != 0) FaceOpponent();
  kxPlAct_Run::End(nextId, next);
}

bool kxPlAct_4_VIW_NutWalk::Ctrl() {
  if (owner == nullptr) return true;
  if (turning == 0) {
    if (OpponentAngle() > 120.0f) {
      turning = 1;
      PlayAnm(kTurnAnm);
      return true;
    }
    FaceOpponent();
    owner->GetMovement().forwardSpeed = owner->GetScaledMoveSpeed(kSpeedRate);
    if (owner->GetCurrentAnmId() != kWalkAnm) PlayAnm(kWalkAnm);
    return true;
  }
  if (owner->IsAnmEnd()) {
    turning = 0;
    FaceOpponent();
    PlayAnm(kWalkAnm);
  }
  return true;
}

kxPlAct_4_VIW_Jmp_Prepare::kxPlAct_4_VIW_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_Jmp_Prepare(owner, manager, name, priority) {}

bool kxPlAct_4_VIW_Jmp_Prepare::CanStart(int32_t currentId) {
  if (owner == nullptr || owner->GetGroundState() <= kxCharacterBase::kLanded) return false;
  if (currentId == kPlActJmpPrepare || currentId == kPlActFall || !owner->HasAnm(kAnmTakeOff)) return false;
  if (owner->GetHealthConditionCount(kConditionHeavy) > 0) return false;
  if (GetOwnerCpu() != nullptr) return true;
  const int32_t wanted = owner->GetFacing() != 0 ? kInputUpRight : kInputUpLeft;
  if (owner->GetInput().GetDirection() != wanted) return false;
  inputDirection = kForward;
  return true;
}

kxPlAct_4_VIW_Dmg_Basic::kxPlAct_4_VIW_Dmg_Basic(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_Dmg_Basic(owner, manager, name, priority) {}

void kxPlAct_4_VIW_Dmg_Basic::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Dmg_Basic::Begin(previousId, previous);
  work0 = 0;
}

int32_t kxPlAct_4_VIW_Dmg_Basic::SelectDamageAnm(bool) { return kxPlAct_Dmg_Basic::SelectDamageAnm(false); }

int32_t kxPlAct_4_VIW_Dmg_Basic::PickRandomDamageAnm(bool, bool heavy) {
  return kxPlAct_Dmg_Basic::PickRandomDamageAnm(false, heavy);
}
