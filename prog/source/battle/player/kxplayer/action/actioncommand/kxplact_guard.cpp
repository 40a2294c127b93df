#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"
#include "system/ui/kxuisoundeffectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Guard, "kxPlAct_Guard", kxPlayerActionCommand);

namespace {

constexpr int32_t kActGuardStance = 133, kActGuardHit = 134, kActGuardHitAir = 135;
constexpr int32_t kAnmBasCrouch = 44;
constexpr int32_t kGuardVoice = 8238;
constexpr int32_t kCountGuard = 2;
constexpr int32_t kKnockbackFrames = 10;
constexpr uint32_t kLetteringLight = 21, kLetteringMedium = 23, kLetteringHeavy = 22;
constexpr float kLetteringJitter = 37.0f;
// A guard animation is authored for this many frames; the stiffness
// stretches it to its own length.
constexpr float kAuthoredGuardFrames = 6.0f;

const char* const kThresholdNames[kxPlAct_Guard::kThresholdCount] = {"GrdRvsTh_1", "GrdRvsTh_2", "GrdRvsTh_3",
                                                                     "GrdRvsTh_4", "GrdRvsTh_5"};
const char* const kRateNames[kxPlAct_Guard::kThresholdCount] = {"GrdRvsRate_1", "GrdRvsRate_2", "GrdRvsRate_3",
                                                                "GrdRvsRate_4", "GrdRvsRate_5"};

float ConstantOr(const kxPlayer& p, const char* name, float fallback) {
  float value = fallback;
  p.GetConstParam().Find(name, value);
  return value;
}

}  // namespace

kxPlAct_Guard::kxPlAct_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

const kxDamageInfo& kxPlAct_Guard::GetCurrentHit() const {
  static const kxDamageInfo kNone;
  const kxPlayerDamage* damage = owner != nullptr ? owner->GetDamage() : nullptr;
  return damage != nullptr ? damage->GetCurrentHit() : kNone;
}

void kxPlAct_Guard::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  if (grdRvsTh[0] < 0.0f) {
    for (int32_t i = 0; i < kThresholdCount; ++i) {
      grdRvsTh[i] = ConstantOr(p, kThresholdNames[i], 0.0f);
      grdRvsRate[i] = ConstantOr(p, kRateNames[i], 0.0f);
    }
  }
  int32_t anm = standAnmId;
  isCrouching = 0;
  const kxDamageInfo& hit = GetCurrentHit();
  const kxFlagSet128& a = hit.attributes;
  float rate = 1.0f;

  if (GetDamageParam(hit.damageId) != nullptr) {
    const char* stiffName = a.Test(kxDamageAttr::StrengthHigh)     ? "GrdStiff_H"
                            : a.Test(kxDamageAttr::StrengthMiddle) ? "GrdStiff_M"
                                                                   : "GrdStiff_L";
    float stiffness = ConstantOr(p, stiffName, 1.0f);
    // A stiffness of 0 or less would give an infinite or negative playback
    // rate: it counts as absent.
    if (!(stiffness > 0.0f)) stiffness = 1.0f;
    manager->SetCountdown(2, static_cast<int32_t>(stiffness));

    bool crouch;
    if (GetOwnerCpu() != nullptr) {
      const bool keptCrouch =
          (previousId == kActGuardHit && wasCrouching != 0) || manager->IsCrouchingActionId(previousId);
      crouch = (!a.Test(kxDamageAttr::PlaceMiddle) && keptCrouch) || a.Test(kxDamageAttr::PlaceLow);
    } else if (a.Test(kxDamageAttr::PlaceHigh)) {
      if (previousId == kActGuardStance) {
        const kxPlAct_Guard_Nut* stance = IsKindOf<kxPlAct_Guard_Nut>(previous);
        crouch = stance != nullptr && stance->isCrouching != 0;
      } else {
        const int32_t direction = p.GetInput().GetDirection();
        crouch = direction == kInputDownLeft || direction == kInputDownRight;
      }
    } else {
      crouch = !a.Test(kxDamageAttr::PlaceMiddle) && a.Test(kxDamageAttr::PlaceLow);
    }
    if (crouch) anm = crouchAnmId;
    rate = kAuthoredGuardFrames / stiffness;

    // Push-back: sideways along the ground, or upward for attribute 0.
    float horizontal = a.Test(kxDamageAttr::Projectile) ? 0.0f : static_cast<float>(hit.knockBack);
    float vertical = a.Test(kxDamageAttr::Projectile) ? static_cast<float>(hit.knockBack) : 0.0f;
    kxPlayer* attacker = kxhit::FindAttacker(p, hit);
    if (attacker != nullptr && attacker->IsSupportFighter())
      p.SetKnockback(horizontal, vertical, kKnockbackFrames);
    else
      p.AddKnockback(horizontal, vertical, kKnockbackFrames);

    FaceAlongDuelAxis(1, 1);
    p.UpdateFacing(0);
  }

  PlayAnm(anm);
  p.SetAnmSpeedRate(rate);
  p.SetAnmSecondSpeedRate(rate);
  isCrouching = anm == crouchAnmId ? 1 : 0;

  p.PlayGuardEffect();
  ShowGuardLettering(hit);
  p.CountAction(kCountGuard);
  p.PlayVoiceSlot(kGuardVoice, 0, 1.0f);

  // Guard damage, harder the more of the gauge the string has taken.
  float value = p.IsGaugeGuarding() ? 0.0f : hit.guardDamage;
  p.ScaleGuardDamage(&value);
  const float max = p.GetGuardPowerMax();
  const float ratio = max > 0.0f ? guardDamageTotal / max : 0.0f;
  float multiplier = 1.0f;
  for (int32_t i = 0; i < kThresholdCount; ++i) {
    if (grdRvsTh[i] < ratio) {
      multiplier = grdRvsRate[i];
      break;
    }
  }
  value *= multiplier;
  p.ConsumeGuardPower(value, false);
  guardDamageTotal += value;
}

void kxPlAct_Guard::End(int32_t nextId, kxPlayerActionCommand* next) {
  manager->ResetCountdown(2);
  if (owner != nullptr) {
    owner->SetAnmSpeedRate(1.0f);
    owner->SetAnmSecondSpeedRate(1.0f);
  }
  wasCrouching = isCrouching;
  if (nextId != kActGuardHit && nextId != kActGuardHitAir) guardDamageTotal = 0.0f;
  kxPlayerActionCommand::End(nextId, next);
}

bool kxPlAct_Guard::GuardCancelRule(int32_t requestedId) {
  if (manager->GetCountdown(2) <= 0 || requestedId == kActGuardHit || requestedId == kPlActNutCrouch) return true;
  const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(manager->GetAction(requestedId));
  return move != nullptr && (move->GetConditionFlags() & kxPlAct_SpecialMove::kOwnerGuarding) != 0;
}

bool kxPlAct_Guard::CanCancelInto(int32_t requestedId) { return GuardCancelRule(requestedId); }

bool kxPlAct_Guard::Ctrl() {
  if (owner == nullptr || !owner->IsAnmEnd()) return true;
  if (owner->GetCurrentAnmId() == kAnmCrouch) {
    PlayAnm(kAnmBasCrouch);
    manager->RequestAction(kPlActNutCrouch, 0);
  } else {
    manager->RequestFallOrFallback();
  }
  return true;
}

void kxPlAct_Guard::ShowGuardLettering(const kxDamageInfo& hit) {
  if (owner == nullptr) return;
  const uint32_t id = hit.attributes.Test(kxDamageAttr::StrengthHigh)     ? kLetteringHeavy
                      : hit.attributes.Test(kxDamageAttr::StrengthMiddle) ? kLetteringMedium
                                                                          : kLetteringLight;
  // Drawn whether or not a lettering shows, so that both peers draw alike.
  const float dx = owner->RandSigned(kLetteringJitter);
  const float dy = owner->RandSigned(kLetteringJitter);
  const float dz = owner->RandSigned(kLetteringJitter);
  kxUiSoundEffectParam placement;
  placement.position[0] = hit.hitPosition.x + dx;
  placement.position[1] = hit.hitPosition.y + dy;
  placement.position[2] = hit.hitPosition.z + dz;
  placement.scale = 1.0f;
  kxUiSoundEffectManager::Spawn(id, placement);
}
