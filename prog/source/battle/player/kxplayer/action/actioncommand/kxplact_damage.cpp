#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguard.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Damage, "kxPlAct_Damage", kxPlayerActionCommand);

namespace {

constexpr int32_t kSlowMotionCondition = 32;
constexpr int32_t kGhhaFollower = 126;
constexpr const char* kHitEffectGroup = "act_damage";
// The skill owner whose hits show effect 252.
constexpr uint32_t kSkillOwnerWithEffect = 0x6B63A9A4u;

// Stagger animations: standing light/heavy of the families J, C, G; the
// crouching pairs of J and G.
constexpr int32_t kNutJ[2] = {196, 197};
constexpr int32_t kNutC[2] = {198, 199};
constexpr int32_t kNutG[2] = {200, 201};
constexpr int32_t kCrouchJ[2] = {202, 203};
constexpr int32_t kCrouchG[2] = {204, 205};

}  // namespace

kxPlAct_Damage::kxPlAct_Damage(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Damage::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_Damage::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner == nullptr) return;
  if (nextId != kGhhaFollower) {
    owner->SetAnmSpeedRate(1.0f);
    owner->SetAnmSecondSpeedRate(1.0f);
  }
  const bool chain = IsKindOf<kxPlAct_Damage>(next) != nullptr || IsKindOf<kxPlAct_GaugeGuard>(next) != nullptr;
  if (!chain && !(nextId >= 133 && nextId <= 135)) {
    owner->ResetHitFeedback();
    owner->reactionWords.throwDirection = 0;
    owner->reactionWords.airRecoveryRefused = 0;
  }
  if (kxPlayerDamageExpression* looks = owner->GetDamageExpression()) looks->EndHitLooks();
}

int32_t kxPlAct_Damage::SelectDamageAnm(bool crouching) {
  const int32_t heavy = HitHas(6) ? 0 : 1;
  if (crouching) return HitHas(2) || HitHas(3) ? kCrouchJ[heavy] : kCrouchG[heavy];
  if (HitHas(2)) return kNutJ[heavy];
  if (HitHas(3)) return kNutC[heavy];
  if (HitHas(4)) return kNutG[heavy];
  return kNutC[heavy];
}

int32_t kxPlAct_Damage::PickRandomDamageAnm(bool crouching, bool heavy) {
  const int32_t h = heavy ? 1 : 0;
  const int32_t standing[3] = {kNutJ[h], kNutC[h], kNutG[h]};
  const int32_t crouch[2] = {kCrouchJ[h], kCrouchG[h]};
  const int32_t playing = owner != nullptr ? owner->GetCurrentAnmId() : -1;
  // Every candidate set holds at least two animations, so the draw ends.
  for (;;) {
    const uint32_t r = owner != nullptr ? owner->Rand() : 0u;
    const int32_t pick = crouching ? crouch[r & 1u] : standing[r % 3u];
    if (pick != playing || owner == nullptr) return pick;
  }
}

bool kxPlAct_Damage::StartReactionAnm(int32_t previousId) {
  if (owner == nullptr) return false;
  owner->PlayDamageVoice();
  owner->RandomizeInputSide();
  ReadKeepFrame();
  if (HasDamageRow()) {
    owner->GetMovement().forwardSpeed = SignedKnockback(RowHorizontalSpeed());
    owner->RestartFriction();
  }
  if (!PlayOrFallBack(anmId)) return false;
  FaceAlongDuelAxis(1, 1);
  owner->UpdateFacing(1);
  ApplyKeepFrame(previousId);
  ApplyFallSetup();
  UpdateHitFlags();
  return true;
}

bool kxPlAct_Damage::PlayOrFallBack(int32_t anm) {
  if (PlayAnm(anm)) return true;
  manager->RequestFallOrFallback();
  return false;
}

void kxPlAct_Damage::PlaceAfterHold(int32_t nextId, bool snap) {
  if (owner == nullptr) return;
  if (snap && IsOwnerNearGround()) {
    zokxVector3 ground;
    owner->SetPosition(*owner->GetGroundPosition(&ground, 0));
  }
  if (nextId == kPlActDmgCrashGround) {
    zokxVector3 p = owner->GetPositionRef();
    p.z = 0.0f;
    owner->SetPosition(p);
  }
  // The hold's own moves may carry the fighter past the stage circle, which
  // does not hold it while it is held; it is let go inside.
  owner->KeepInsideStage();
  owner->reactionWords.held = 0;
}

void kxPlAct_Damage::PlayHitEffect() {
  hitEffect = -1;
  followEffectId = kNoFollowEffect;
  followEffectVariant = -1;
  if (owner == nullptr || owner->GetDamage() == nullptr) return;
  const kxDamageInfo& hit = owner->GetDamage()->GetCurrentHit();
  const kxPlayer* attacker = kxhit::FindAttacker(*owner, hit);
  const int32_t variant = attacker != nullptr ? attacker->GetEffectVariant() : -1;
  int32_t effect = -1;
  const char* coord = "t0";
  int32_t pattern = variant;
  if (hit.attributes.Has(25)) {
    effect = 87;
  } else if (hit.attributes.Has(33)) {
    effect = 103;
  } else if (hit.attributes.Has(38)) {
    effect = 104;
    coord = "trall";
  } else if (hit.attributes.Has(59)) {
    effect = 238;
    coord = "trall";
    pattern = -1;
  } else if (hit.attributes.Has(71)) {
    effect = 292;
    followEffectId = 309;
    followEffectVariant = variant;
  } else if (hit.sourceKind == kxhit::kSourceSkill && hit.senderObjectId >= 0) {
    const kxPlayer* skillOwner = kxhit::FindPlayer(*owner, hit.attackerObjectId);
    if (skillOwner != nullptr && static_cast<uint32_t>(skillOwner->GetCharaId()) == kSkillOwnerWithEffect) effect = 252;
  }
  if (effect < 0) return;
  kxCharacterEffect* effects = owner->GetEffects();
  effects->AddGroup(kHitEffectGroup);
  hitEffect = effects->PlayOnCoord(effect, kHitEffectGroup, coord, nullptr, 1, 0, nullptr, pattern);
  effects->AddToGroup(kHitEffectGroup, kHitEffectGroup);
}

void kxPlAct_Damage::StopHitEffect() {
  if (owner == nullptr) return;
  kxCharacterEffect* effects = owner->GetEffects();
  effects->StopGroup(kHitEffectGroup, 0);
  if (followEffectId != kNoFollowEffect) {
    zokxVector3 at = owner->GetPositionRef();
    owner->GetCoordPosition(&at, "t0");
    effects->PlayAt(followEffectId, nullptr, at, 0, followEffectVariant);
  }
  followEffectId = kNoFollowEffect;
  hitEffect = -1;
}

void kxPlAct_Damage::UpdateHitEffect() {
  if (owner == nullptr) return;
  const int32_t shown = owner->IsModelVisible() != 0 ? 1 : 0;
  owner->GetEffects()->SetGroupFlags(kHitEffectGroup, shown, shown);
}

void kxPlAct_Damage::SetDownKindFromFlags() {
  if (owner != nullptr) owner->SetDownKind(flagA != 0 || flagB != 0 ? 1 : 2);
}

void kxPlAct_Damage::UpdateHitFlags() {
  flagA = flagB = 0;
  const kxPlayerDamage* damage = owner != nullptr ? owner->GetDamage() : nullptr;
  if (damage == nullptr) return;
  if (damage->GetFrameFlag(0)) flagA = 1;
  if (damage->GetFrameFlag(1)) flagB = 1;
  if (damage->GetFrameFlag(2)) flagA = flagB = 1;
}

void kxPlAct_Damage::ApplyFallSetup() {
  if (owner == nullptr) return;
  owner->GetMovement().gravity = kFallGravity;
  owner->SetLandingStiffness(-1, -1);
  owner->reactionWords.airRecovered = 0;
}

void kxPlAct_Damage::ReadKeepFrame() {
  keptFrame = owner != nullptr ? static_cast<int32_t>(owner->GetCurrentAnmTime()) : 0;
}

void kxPlAct_Damage::ApplyKeepFrame(int32_t previousId) {
  if (owner == nullptr || previousId == 0 || previousId != owner->reactionWords.keepFrameActionId) return;
  PlayAnm(owner->GetCurrentAnmId(), keptFrame);
}

float kxPlAct_Damage::SignedKnockback(float speed) {
  if (owner == nullptr || owner->GetDamage() == nullptr) return speed;
  const kxDamageInfo& hit = owner->GetDamage()->GetCurrentHit();
  kxPlayer* attacker = kxhit::FindAttacker(*owner, hit);
  const bool reverse = attacker != nullptr && attacker->reactionWords.reverseKnockback != 0;
  if (IsHitFromOtherSide(*owner, hit) || reverse) {
    speed = -speed;
    if (attacker != nullptr) attacker->reactionWords.reverseKnockback = 0;
  }
  return speed;
}

void kxPlAct_Damage::ApplyPushBack(bool reversible) {
  if (owner == nullptr || owner->GetDamage() == nullptr || !HasDamageRow()) return;
  const kxDamageInfo& hit = owner->GetDamage()->GetCurrentHit();
  const float amount = static_cast<float>(hit.knockBack);
  const bool second = hit.attributes.Has(0);
  const float first = second ? 0.0f : amount;
  const float other = second ? amount : 0.0f;
  constexpr int32_t kFrames = 10;
  kxPlayer* attacker = kxhit::FindAttacker(*owner, hit);
  if (attacker == nullptr) {
    owner->AddKnockback(first, other, kFrames);
    return;
  }
  const bool reverse = attacker->reactionWords.reverseKnockback != 0;
  float sign = 1.0f;
  if (attacker->IsSupportFighter()) {
    if (reversible && (IsHitFromOtherSide(*owner, hit) || reverse)) {
      sign = -1.0f;
      attacker->reactionWords.reverseKnockback = 0;
    }
    owner->SetKnockback(first * sign, other * sign, kFrames);
    return;
  }
  if (reversible && reverse) {
    sign = -1.0f;
    attacker->reactionWords.reverseKnockback = 0;
  }
  owner->AddKnockback(first * sign, other * sign, kFrames);
}

void kxPlAct_Damage::TurnAwayFromOpponent() {
  if (owner == nullptr) return;
  owner->SetDirectionOnDuelAxis(owner->GetFacing() != 0 ? 0 : 1, 0, 1);
  owner->SetMirror(owner->GetModelFlip() != 0 ? 0 : 1);
}

void kxPlAct_Damage::LaunchByRow() {
  if (owner == nullptr) return;
  owner->ResetVerticalMove(RowVerticalSpeed());
  owner->GetMovement().forwardSpeed = SignedKnockback(RowHorizontalSpeed());
  owner->RestartFriction();
}

bool kxPlAct_Damage::IsSpecialFinish() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return owner != nullptr && duel != nullptr && duel->GetJudge().IsSpecialFinish(owner->GetSide());
}

int32_t kxPlAct_Damage::SelectDeathAnm(int32_t revive, int32_t special, int32_t plain) const {
  if (owner == nullptr) return plain;
  if (revive >= 0 && owner->IsDying() && owner->HasAnm(revive)) return revive;
  if (IsSpecialFinish() && owner->HasAnm(special)) return special;
  return plain;
}

void kxPlAct_Damage::CtrlDeathEnd() {
  if (owner == nullptr || !owner->IsAnmEnd()) return;
  if (!owner->IsDying()) {
    owner->ChangeAction(kPlActDeadDuelDown, 0);
    return;
  }
  if (!manager->CheckRequestById(kPlActRevive, true, false)) return;
  const kxPlayer* opponent = owner->GetEnemy();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (opponent != nullptr && opponent->IsReviveHeld()) return;
  if (duel != nullptr && duel->GetJudge().IsReviveBlocked(owner->GetSide())) return;
  owner->ChangeAction(kPlActRevive, 0);
}

bool kxPlAct_Damage::HasDamageRow() const {
  return owner != nullptr && owner->GetDamage() != nullptr && owner->GetDamage()->GetCurrentHit().damageId >= 0;
}

float kxPlAct_Damage::RowHorizontalSpeed() const {
  if (!HasDamageRow()) return 0.0f;
  const kxPlayerDamage* damage = owner->GetDamage();
  return damage->GetCurrentHit().GetReactionSpeedXY(damage->GetCurrentDamageRow());
}

float kxPlAct_Damage::RowVerticalSpeed() const {
  if (!HasDamageRow()) return 0.0f;
  const kxPlayerDamage* damage = owner->GetDamage();
  return damage->GetCurrentHit().GetReactionSpeedZ(damage->GetCurrentDamageRow());
}

bool kxPlAct_Damage::HitHas(int32_t bit) const { return owner != nullptr && owner->CurrentHitHasAttribute(bit); }

bool kxPlAct_Damage::IsOwnerTimeStopped() const { return owner != nullptr && owner->IsTimeStopped(); }

// The action's frame count is -1 during its first step and goes up after
// each: the frames it has run, the current one included, are two more.
int32_t kxPlAct_Damage::ElapsedFrames() const {
  return manager != nullptr ? manager->GetFrameCounter().wholeFrames + 2 : 0;
}

void ApplyDamageRate(kxPlayer* player, float rate) {
  if (player == nullptr) return;
  float applied = rate;
  const kxHealthManager* health = player->GetHealthManager();
  if (player->GetHealthConditionCount(kSlowMotionCondition) > 0 && health != nullptr) {
    const float frames = health->GetParamProduct(kSlowMotionCondition, 1);
    if (frames >= static_cast<float>(player->GetActionManager().GetFrameCounter().wholeFrames))
      applied = health->GetParamProduct(kSlowMotionCondition, 0);
  }
  player->SetAnmSpeedRate(applied);
  player->SetAnmSecondSpeedRate(applied);
}

bool IsAngleOverRight(float dx0, float dy0, float dx1, float dy1) {
  const float l0 = std::sqrt(dx0 * dx0 + dy0 * dy0);
  const float l1 = std::sqrt(dx1 * dx1 + dy1 * dy1);
  if (!(l0 > 0.0f) || !(l1 > 0.0f)) return false;
  const float dot = (dx0 * dx1 + dy0 * dy1) / (l0 * l1);
  if (dot > 1.0f) return false;
  if (dot < -1.0f) return true;
  // 65536 units a turn, rounded half away from zero, back to degrees.
  const double units = std::round(std::acos(static_cast<double>(dot)) * 32768.0 / 3.14159265358979323846);
  return units * 360.0 / 65536.0 > 90.0;
}

bool IsHitFromOtherSide(const kxPlayer& defender, const kxDamageInfo& hit) {
  const kxPlayer* attacker = kxhit::FindAttacker(defender, hit);
  if (attacker == nullptr || !attacker->IsSupportFighter()) return false;
  const kxPlayer* main = kxGame::GetDuelPlayer(attacker->GetSide());
  if (main == nullptr) return false;
  const zokxVector3& d = defender.GetPositionRef();
  const zokxVector3& m = main->GetPositionRef();
  const zokxVector3& s = attacker->GetPositionRef();
  return IsAngleOverRight(m.x - d.x, m.y - d.y, s.x - d.x, s.y - d.y);
}

float StaggerRate(uint32_t endTime, float stiffness) {
  if (!(stiffness > 0.0f)) stiffness = 1.0f;
  const int32_t frames = static_cast<int32_t>(static_cast<uint64_t>(endTime) * 30u / 3000u);
  return static_cast<float>(frames) / stiffness;
}

float StaggerStiffness(const kxPlayer& player, bool medium, bool heavy) {
  float value = 1.0f;
  player.GetConstParam().Find(heavy ? "DmgStiff_H" : medium ? "DmgStiff_M" : "DmgStiff_L", value);
  return value > 0.0f ? value : 1.0f;
}
