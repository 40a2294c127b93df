#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard_nut.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Attack, "kxPlAct_Attack", kxPlayerActionCommand);

namespace {

// Action events of an attack.
constexpr int32_t kEventHit = 0, kEventGuarded = 1, kEventCaught = 4, kEventSkillHit = 6, kEventLanded = 9;
constexpr int32_t kEventSkillEntry = 18, kEventArmourB = 24, kEventGuardNotice = 25, kEventArmourA = 26;
constexpr int32_t kEventEnemyJustGuard = 28;
constexpr int32_t kAnmCrouch = 44;

}  // namespace

kxPlAct_Attack::kxPlAct_Attack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_Attack::UpdateAirState(int32_t, kxPlayerActionCommand*) {
  if (owner == nullptr) return;
  if (owner->GetGroundState() == kxCharacterBase::kInAir) {
    posture = kAir;
  } else if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    posture = cpu->IsCrouchAttack() != 0 ? kCrouching : kStanding;
  } else {
    posture = owner->GetInput().IsLowDirection() ? kCrouching : kStanding;
  }
}

void kxPlAct_Attack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  UpdateAirState(previousId, previous);
  // A grounded attack turns toward the opponent; one started in the air
  // keeps its facing.
  if (posture != kAir && owner != nullptr) FaceAndTurnKeepingSpeed(owner->GetFacing(), true);
  windowA = 0;
  windowB = 0;
  if (owner != nullptr) owner->ClearAttackList();
}

void kxPlAct_Attack::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner == nullptr) return;
  owner->SetAnmSpeedRate(1.0f);
  owner->SetAnmSecondSpeedRate(1.0f);
}

bool kxPlAct_Attack::CanCancelInto(int32_t requestedId) {
  kxPlayerActionCommand* next = manager != nullptr ? manager->GetAction(requestedId) : nullptr;
  if (IsKindOf<kxPlAct_Attack>(next) != nullptr || requestedId == kPlActJmpPrepare) return IsCancelWindowOpen();
  if (IsKindOf<kxPlAct_Stylish_Guard_Nut>(next) != nullptr) return windowB != 0;
  return true;
}

bool kxPlAct_Attack::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kEventLanded && manager != nullptr) manager->RequestAction(kPlActLand, 0);
  OnAttackMotionEvent(kind, parameter);
  return true;
}

bool kxPlAct_Attack::OnAttackMotionEvent(int32_t kind, int32_t parameter) {
  switch (kind) {
    case kEventHit:
    case kEventGuarded:
    case kEventCaught:
    case kEventArmourB:
    case kEventArmourA: windowA = windowB = 1; break;
    case kEventSkillHit:
    case kEventGuardNotice: {
      // Only for a hit of a skill object this attack set up.
      const kxPlayer* enemy = GetEnemy();
      const kxPlayerDamage* damage = enemy != nullptr ? enemy->GetDamage() : nullptr;
      if (damage != nullptr && owner != nullptr && owner->IsInAttackList(damage->GetCurrentHit().senderObjectId))
        windowA = windowB = 1;
      break;
    }
    case kEventEnemyJustGuard: windowB = 1; break;
    case kEventSkillEntry:
      if (owner != nullptr) owner->AddAttackListId(parameter);
      break;
    default: break;
  }
  return true;
}

bool kxPlAct_Attack::Ctrl() {
  if (owner == nullptr || !owner->IsAnmEnd()) return true;
  if (posture == kAir || posture == kStanding) {
    manager->RequestFallOrFallback();
  } else if (posture == kCrouching) {
    PlayAnm(kAnmCrouch);
    manager->RequestAction(kPlActNutCrouch, 0);
  }
  return true;
}
