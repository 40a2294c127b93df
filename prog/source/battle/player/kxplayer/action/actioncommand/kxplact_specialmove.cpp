#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "cmn/kxgame.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SpecialMove, "kxPlAct_SpecialMove", kxPlAct_Attack);

namespace {

constexpr int32_t kEventLanded = 9;
// The cancel effect: effect 33 of the "DEF" set, with its sound.
constexpr int32_t kCancelEffect = 33;
constexpr int32_t kCancelSound = 4152;
// Super attacks 114-123; the ids between the first and the last continue
// one (the control lock stays while the move hands over to them).
constexpr int32_t kHhaFirst = 114, kHhaLast = 123;
constexpr uint32_t kSuperMoveLock = 0x1;

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// A hit reaction other than the ids that only look like one (18, 38, 126).
bool IsRealDamageReaction(const kxPlayer& player) {
  const int32_t id = player.GetActionManager().GetCurrentId();
  if (id == 18 || id == 38 || id == 126) return false;
  return IsKindOf<kxPlAct_Damage>(player.GetActionManager().GetCurrentAction()) != nullptr;
}

bool IsAttacking(const kxPlayer& player) {
  return IsKindOf<kxPlAct_Attack>(player.GetActionManager().GetCurrentAction()) != nullptr;
}

// The strength bits of a button kind as a human presses it.
uint32_t StrengthOfButton(int32_t button) {
  switch (button) {
    case kxPlAct_SpecialMove::kButtonLight: return 1;
    case kxPlAct_SpecialMove::kButtonMedium: return 2;
    case kxPlAct_SpecialMove::kButtonHeavy: return 4;
    case kxPlAct_SpecialMove::kButtonFourth: return 8;
    case kxPlAct_SpecialMove::kButtonTwo: return 3;
    default: return 0;
  }
}

}  // namespace

kxPlAct_SpecialMove::kxPlAct_SpecialMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {
  useCancelEffect = 1;
}

void kxPlAct_SpecialMove::UpdateAirState(int32_t, kxPlayerActionCommand*) {
  posture = owner != nullptr && owner->GetGroundState() == kxCharacterBase::kInAir ? kAir : kStanding;
}

void kxPlAct_SpecialMove::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  UpdateAirState(previousId, previous);
  if (owner == nullptr) return;
  facingAtStart = owner->GetFacing();
  // A grounded start turns toward the opponent, keeping the world velocity.
  if (startSetDirection != 0 && posture == kStanding) FaceAndTurnKeepingSpeed(facingAtStart, true);
  // Cancelling a normal attack shows the cancel effect, unless the attack
  // that handed over asked to end.
  if (endRequested == 0 && useCancelEffect != 0 && IsKindOf<kxPlAct_NormalAttack>(previous) != nullptr) {
    owner->GetEffects()->PlayOnCoord(kCancelEffect, "DEF", "trall", "spine1", 0, 0, nullptr, -1);
    kxPlaySpecialMoveSound(owner, kCancelSound, 0);
  }
  // The direct-attack mark carries along a derived chain only.
  directAttackMark = 0;
  kxPlAct_SpecialMove* before = IsKindOf<kxPlAct_SpecialMove>(previous);
  if (before != nullptr && before->IsDerivedFired()) directAttackMark = before->IsDirectAttackInvalidated() ? 1 : 0;
  if (!PlayAnm(GetStartAnimationId(), -1, GetButtonStrength() | GetAttackFlags())) manager->RequestFallOrFallback();
  windowA = 0;
  windowB = 0;
  owner->ClearAttackList();
}

void kxPlAct_SpecialMove::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Attack::End(nextId, next);
  if (owner == nullptr || manager == nullptr) return;
  // The manager already made this move the previous action.
  if (InRange(manager->GetPrevious().id, kHhaFirst, kHhaLast) && !InRange(nextId, kHhaFirst + 1, kHhaLast - 1))
    owner->UpdateFlags(1, kSuperMoveLock);
}

bool kxPlAct_SpecialMove::CanCancelInto(int32_t requestedId) {
  return disableMissHitCancel != 0 ? kxPlAct_Attack::CanCancelInto(requestedId) : true;
}

bool kxPlAct_SpecialMove::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kEventLanded) {
    // A move that waits for its end lets an early landing pass unnoticed.
    if (waitEndLand != 0 && owner != nullptr && !owner->IsAnmEnd()) return true;
    if (manager != nullptr) manager->RequestAction(kPlActLand, 0);
  }
  OnAttackMotionEvent(kind, parameter);
  return true;
}

void kxPlAct_SpecialMove::PostBegin(int32_t, kxPlayerActionCommand*) {
  if (manager == nullptr) return;
  manager->LoadCommandList(owner != nullptr && owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1);
}

bool kxPlAct_SpecialMove::Ctrl() {
  // The fighter may have landed or left the ground since the start.
  UpdateAirState(0, nullptr);
  if (!IsAirMove() || manager == nullptr) return true;
  // Neutral: standing on the ground, falling in the air. A move that landed
  // without the landing action stands, whatever the fighter's airborne word
  // still says.
  if (posture == kAir)
    manager->RequestFallOrFallback();
  else
    manager->RequestAction(kPlActNut, 0);
  return true;
}

bool kxPlAct_SpecialMove::IsButtonHeld() const { return owner != nullptr && owner->GetInput().TestButton(button); }

bool kxPlAct_SpecialMove::IsAirMove() {
  return owner != nullptr && owner->IsAnmEnd() && (ignoreEndPosType != 0 || posture != kAir);
}

uint32_t kxPlAct_SpecialMove::GetButtonStrength() {
  const kxCpuSequencer* cpu = GetOwnerCpu();
  if (cpu == nullptr) return StrengthOfButton(button);
  // The controller's choice, in priority order light, medium, heavy, the
  // fourth button, two buttons, three buttons.
  static constexpr uint32_t kStrengths[6] = {1, 2, 4, 8, 3, 7};
  static constexpr int32_t kButtons[6] = {kButtonLight,  kButtonMedium, kButtonHeavy,
                                          kButtonFourth, kButtonTwo,    kButtonThree};
  int32_t chosen[6] = {0, 0, 0, 0, 0, 0};
  cpu->GetStrengthFlags(chosen);
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const bool mode3 = duel != nullptr && duel->GetDuelParam().IsMode3();
  for (int32_t i = 0; i < 6; ++i) {
    if (chosen[i] == 0) continue;
    // In mode 3 the choice becomes the move's button.
    if (mode3) button = kButtons[i];
    return kStrengths[i];
  }
  return mode3 ? StrengthOfButton(button) : 0u;
}

bool kxPlAct_SpecialMove::EnemyConditionsHold() const {
  const uint32_t bits = conditionFlags & (kEnemyOnGround | kEnemyInAir | kEnemyDown | kEnemyInDamage | kEnemyAttacking);
  if (bits == 0) return true;
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return false;
  const bool airborne = enemy->GetGroundState() == kxCharacterBase::kInAir;
  return ((bits & kEnemyOnGround) != 0 && !airborne) || ((bits & kEnemyInAir) != 0 && airborne) ||
         ((bits & kEnemyDown) != 0 && enemy->IsDownState()) ||
         ((bits & kEnemyInDamage) != 0 && IsRealDamageReaction(*enemy)) ||
         ((bits & kEnemyAttacking) != 0 && IsAttacking(*enemy));
}

bool kxPlAct_SpecialMove::OwnerConditionsHold() const {
  const uint32_t bits = conditionFlags & (kOwnerInDamage | kOwnerAttacking | kOwnerDown | kOwnerGuarding);
  if (bits == 0) return true;
  if (owner == nullptr) return false;
  // Out of a hit reaction: lying down with 0x080, not launched without it.
  const bool fromDamage = (bits & kOwnerInDamage) != 0 && IsRealDamageReaction(*owner) &&
                          ((bits & kOwnerDown) != 0 ? owner->IsDownState() : owner->launchWord == 0);
  return fromDamage || ((bits & kOwnerAttacking) != 0 && IsAttacking(*owner)) ||
         ((bits & kOwnerGuarding) != 0 && owner->GetActionManager().GetCurrentId() == kPlActGuardHit);
}

bool kxPlAct_SpecialMove::IsExecutable(int32_t) {
  if (owner != nullptr && owner->IsTimeStopped()) return false;
  return EnemyConditionsHold() && OwnerConditionsHold();
}

bool kxPlAct_SpecialMove::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  (void)data;
  return ReadParameters(element);
}

bool kxPlAct_SpecialMove::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "startAnmID", &startAnimationId);
  kxSpmData::ReadBool(element, "startSetDirc", &startSetDirection);
  kxSpmData::ReadBool(element, "ignoreEndPosType", &ignoreEndPosType);
  kxSpmData::ReadBool(element, "waitEndLand", &waitEndLand);
  kxSpmData::ReadBool(element, "useCancelEffect", &useCancelEffect);
  kxSpmData::ReadBool(element, "disableMissHitCancel", &disableMissHitCancel);
  return true;
}

bool kxPlAct_SpecialMove::ConsumesGauge(int32_t) const { return false; }

void kxPlaySpecialMoveSound(kxPlayer* owner, int32_t soundId, int32_t option) {
  if (owner == nullptr || soundId < 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(soundId, owner->GetPositionRef(), nullptr, option, -1);
}
