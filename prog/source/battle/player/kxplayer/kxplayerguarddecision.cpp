// The questions the damage judgement asks a defending fighter about a hit
// before it becomes a hit: may it be guarded now and in which posture, may
// a just guard or a stylish guard start or go on, does the defence shape
// take it, does a throw meet the fighter's own throw. Styles and fighters
// override them; these are the answers of a plain fighter.

#include <cmath>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"
#include "battle/player/kxplayer/kxplayerinput.h"

namespace {

// Flags of the defender's hit-shape group 1.
enum : int32_t {
  kShapeThrowKind = 5,
  kShapeThrows = 12,
  kShapeHha = 16,
  kShapeGha = 17,
  kShapeSkill = 37,
  kShapeReflect = 45,
  kShapeNoLow = 53,
  kShapeNoMiddle = 54,
  kShapeNoHigh = 55,
};
constexpr int32_t kReactionThrow = 7, kReactionKind17 = 17, kReactionFinish = 19;
constexpr int32_t kActThrow = 127, kActThrowCancel = 128, kActThrowDefence = 129;
constexpr int32_t kActDmgThrow = 18, kActDmgLock = 38, kActDmgGuardBreak = 47, kActDmgGuardBreakHold = 126;
constexpr int32_t kActDeadFirst = 152, kActDeadLast = 155;
constexpr int32_t kActJustGuard = 136, kActStylishGuardNut = 137;
constexpr int32_t kSpecialFirst = 67, kSpecialLast = 111, kActNutCrouchPending = 12;
constexpr uint32_t kCancelGuardWindow = 0x80;
// Status conditions: guard sealed, snails.
constexpr int32_t kConditionGuardSeal = 23, kConditionSnails = 52;
constexpr int32_t kDefaultJustGuardFrames = 3;
// The look-back of the just-guard commands in the input history.
constexpr int32_t kJustGuardSpread = 20;

bool IsThrowRow(const kxDamageInfo& hit, const kxDamageParamRow* row) {
  return hit.attributes.Test(kxDamageAttr::Throw) || (row != nullptr && row->reactionKind == kReactionThrow);
}

bool IsUnguardableRow(const kxDamageInfo& hit, const kxDamageParamRow* row) {
  return IsThrowRow(hit, row) || (row != nullptr && row->reactionKind == kReactionFinish);
}

// The settings of the shared stylish-guard test.
struct StylishGuardTest {
  bool needGuardWindow = true;
  bool refuseInDamage = true;
  bool refuseWhenDown = true;
  bool refuseTimeStopped = true;
  bool needGround = true;
  bool refuseBit34 = true;
  bool refuseBit17 = true;
  bool refuseByRow = true;
  bool refuseInSnails = true;
  bool needGauge = true;
  bool continuing = false;
};

bool CanStylishGuard(kxPlayer& p, const kxDamageInfo& hit, const StylishGuardTest& t) {
  if (p.stylishGuardEnabled == 0) return false;
  kxPlayerActionManager& actions = p.GetActionManager();
  if (actions.GetCountdown(0) >= 1) return false;
  if (actions.GetCountdown(1) > 0 || actions.GetCountdown(3) > 0) return false;
  if (!t.continuing && (actions.GetCountdown(4) > 0 || actions.GetCountdown(5) > 0)) return false;
  if (t.needGuardWindow && !t.continuing && !actions.HasCancelFlag(kCancelGuardWindow)) return false;
  if (t.refuseInDamage && IsKindOf<kxPlAct_Damage>(actions.GetCurrentAction()) != nullptr) return false;
  if (t.refuseWhenDown && p.IsDownState()) return false;
  if (t.refuseTimeStopped && p.IsTimeStopped()) return false;
  if (t.needGround && p.groundState == 0) return false;
  if (actions.GetCountdown(2) > 0) return false;
  if (hit.attributes.Test(kxDamageAttr::StylishMoveImp)) return false;
  if (t.refuseBit34 && hit.attributes.Test(kxDamageAttr::Attr34)) return false;
  if (t.refuseBit17 && hit.attributes.Test(kxDamageAttr::AttrGHA)) return false;
  if (t.refuseByRow && IsUnguardableRow(hit, GetDamageParam(hit.damageId))) return false;
  const float cost = t.continuing ? p.stylishGuardContinueCost : p.stylishGuardCost;
  if (t.needGauge && cost > p.GetGaugeRate()) return false;
  if (t.refuseInSnails && p.GetHealthConditionCount(kConditionSnails) > 0) return false;
  return true;
}

// A two-step direction command (first, then second) whose second step
// began within `window` logic frames.
bool FindTwoStep(const kxPlayerInput& input, uint32_t first, uint32_t second, int32_t window) {
  kxInputCommand command;
  command.steps.push_back({first, 0});
  command.steps.push_back({second, 0});
  command.window = window;
  return input.FindCommand(&command, nullptr, kJustGuardSpread, false) >= 0;
}

}  // namespace

float kxPlayer::GetGaugeRate() const {
  const float max = GetGaugeMax();
  return max > 0.0f ? GetGauge() / max : 0.0f;
}

bool kxPlayer::TryStylishGuard(const kxDamageInfo& hit, int32_t* value) {
  if (value != nullptr) *value = 0;
  kxPlayerActionManager& actions = actionManager_;
  if (actions.GetCountdown(0) > 0 || actions.GetCountdown(1) > 0 || actions.GetCountdown(4) > 0) return false;
  if (IsTimeStopped()) return false;
  const int32_t current = actions.GetCurrentId();
  if (current == kActDmgThrow || current == kActDmgLock || current == kActDmgGuardBreakHold) return false;
  if (IsDownState()) return false;
  if (GetHealthConditionCount(kConditionGuardSeal) > 0 || GetHealthConditionCount(kConditionSnails) > 0) return false;
  const bool forced = TryAutoGuard();
  if (hit.attributes.Test(kxDamageAttr::GuardImp) && !forced) return false;
  if (IsUnguardableRow(hit, GetDamageParam(hit.damageId))) return false;

  if (!actions.HasCancelFlag(kCancelGuardWindow)) {
    if (IsKindOf<kxPlAct_Damage>(actions.GetCurrentAction()) != nullptr) return false;
    const bool pendingCrouch = actions.IsPendingValid() != 0 && actions.GetPending().id == kActNutCrouchPending;
    if (groundState != 1 || airMaxima[0] > 0 || (current >= kSpecialFirst && current <= kSpecialLast && !pendingCrouch))
      return forced;
  }
  if (groundState == 0) return forced;

  bool stand = false, crouch = false;
  if (const kxCpuSequencer* cpu = GetCpu(); cpu != nullptr) {
    stand = crouch = cpu->IsGuardDecided() != 0;
  } else {
    const int32_t direction = m_input.GetDirection();
    const bool facing = GetFacing() == 1;
    stand = direction == (facing ? kInputLeft : kInputRight);
    crouch = direction == (facing ? kInputDownLeft : kInputDownRight);
  }
  // Held in a guard reaction with the lever let go: the held-low test of
  // the lever keeps the posture of the guard string.
  const bool inGuard =
      IsKindOf<kxPlAct_Guard>(actions.GetCurrentAction()) != nullptr ||
      (actions.IsPendingValid() != 0 && IsKindOf<kxPlAct_Guard>(actions.GetAction(actions.GetPending().id)));
  if (inGuard && !stand && !crouch && actions.GetCountdown(2) > 0) {
    crouch = m_input.IsLowDirection();
    stand = !crouch;
  }

  bool guarded;
  if (hit.attributes.Test(kxDamageAttr::PlaceHigh)) {
    guarded = stand || crouch;
  } else if (hit.attributes.Test(kxDamageAttr::PlaceMiddle)) {
    guarded = stand;
    if (value != nullptr) *value = 1;
  } else if (hit.attributes.Test(kxDamageAttr::PlaceLow)) {
    guarded = crouch;
    if (value != nullptr) *value = 1;
  } else {
    guarded = false;
  }
  return guarded || forced;
}

bool kxPlayer::CanStartStylishGuard(const kxDamageInfo& hit) {
  StylishGuardTest t;
  t.refuseBit17 = false;
  return CanStylishGuard(*this, hit, t);
}

bool kxPlayer::ContinueStylishGuard(const kxDamageInfo& hit) {
  if (IsTimeStopped() || stylishGuardArmed == 0 || actionManager_.GetCurrentId() != kActStylishGuardNut) return false;
  StylishGuardTest t;
  t.needGuardWindow = false;
  t.refuseBit17 = false;
  t.needGauge = false;
  t.continuing = true;
  return CanStylishGuard(*this, hit, t);
}

int32_t kxPlayer::GetJustGuardFrames() const {
  float frames = static_cast<float>(kDefaultJustGuardFrames);
  m_constParam.Find(actionManager_.GetCurrentId() == kActJustGuard ? "justGrd_pluralEF" : "justGrd_firstEF", frames);
  return static_cast<int32_t>(frames);
}

bool kxPlayer::IsJustGuardInput(const kxDamageInfo& hit) {
  if (!IsInputEnabled()) return false;
  if (const kxCpuSequencer* cpu = GetCpu(); cpu != nullptr)
    return cpu->IsJustGuardDecided() != 0 && !actionManager_.IsCrouchingActionId(actionManager_.GetCurrentId());

  const bool facing = GetFacing() == 1;
  const uint32_t back = facing ? kInputLeft : kInputRight;
  const uint32_t downBack = facing ? kInputDownLeft : kInputDownRight;
  const int32_t window = GetJustGuardFrames();
  const bool a = FindTwoStep(m_input, kInputNeutral, back, window);
  const bool b = FindTwoStep(m_input, kInputNeutral, downBack, window);
  const bool c = FindTwoStep(m_input, kInputDown, downBack, window);
  bool result = false;
  if (a || b || c) {
    bool heightOk;
    if (hit.attributes.Test(kxDamageAttr::PlaceHigh) || hit.attributes.Test(kxDamageAttr::GuardImp) ||
        hit.attributes.Test(kxDamageAttr::PlaceMiddle))
      heightOk = a;
    else if (hit.attributes.Test(kxDamageAttr::PlaceLow))
      heightOk = b || c;
    else
      heightOk = lastGuardInput != 0;
    lastGuardInput = heightOk ? 1 : 0;
    result = heightOk && !(stylishGuardCost > GetGaugeRate());
  }
  if (!result) {
    const int32_t commandWindow = static_cast<int32_t>(m_tuning.bufferFrameAtk);
    for (const kxInputCommand& command : m_commandChecks) {
      if (m_input.FindCommand(&command, &command, commandWindow, false) < 0) continue;
      if (!(stylishGuardCost > GetGaugeRate())) result = true;
      break;
    }
  }
  return result;
}

bool kxPlayer::IsThrowClash(const kxDamageInfo& hit) {
  const int32_t current = actionManager_.GetCurrentId();
  if (IsTimeStopped() || current == kActThrowCancel || current == kActThrowDefence) return false;
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr || row->reactionKind != kReactionThrow) return false;
  if (actionManager_.IsPendingValid() != 0 && actionManager_.GetPending().id == kActThrow) return true;
  if (current != kActThrow) return false;
  kxPlayer* attacker = kxhit::FindAttacker(*this, hit);
  if (attacker == nullptr) return false;
  // The attacker's throw-break window for its current animation: the
  // animation's first attack-hit-off frame (none: no window).
  const int32_t window = attacker->GetStartFrameA(attacker->GetCurrentAnmId());
  const int32_t step = actionManager_.GetClockStep() > 0 ? actionManager_.GetClockStep() : 1;
  return window >= 0 && window >= actionManager_.GetClock() / step;
}

bool kxPlayer::MatchesDefenceShape(const kxDamageInfo& hit) {
  if (IsTimeStopped() || stylishGuardArmed == 0) return false;
  kxFlagSet128 shape;
  if (const kxDamageSpec* spec = GetHitShapeGroupSpec(1)) kxHitShapeGroup::GetFlags(*spec, &shape);
  if (const kxDamageParamRow* row = GetDamageParam(hit.damageId)) {
    const bool throwLike =
        shape.Has(kShapeThrowKind) || row->reactionKind == kReactionThrow || row->reactionKind == kReactionFinish;
    if (throwLike && !shape.Has(kShapeThrows)) return false;
    kxPlayer* attacker = kxhit::FindAttacker(*this, hit);
    if (attacker != nullptr && attacker->IsSupportFighter()) return false;
  }
  const kxFlagSet128& a = hit.attributes;
  if (a.Test(kxDamageAttr::ForbidCounter) || a.Test(kxDamageAttr::Attr34)) return false;
  if (a.Test(kxDamageAttr::Projectile) && !shape.Has(kShapeSkill)) return false;
  if ((a.Test(kxDamageAttr::PlaceHigh) && shape.Has(kShapeNoHigh)) ||
      (a.Test(kxDamageAttr::PlaceMiddle) && shape.Has(kShapeNoMiddle)) ||
      (a.Test(kxDamageAttr::PlaceLow) && shape.Has(kShapeNoLow)))
    return false;
  if (shape.Has(kShapeGha)) return true;
  if (shape.Has(kShapeHha)) return !a.Test(kxDamageAttr::AttrGHA);
  return !a.Test(kxDamageAttr::AttrGHA) && !a.Test(kxDamageAttr::AttrHHA);
}

bool kxPlayer::IsReflectingHit(const kxDamageInfo& hit) {
  if (stylishGuardArmed == 0 || !hit.attributes.Test(kxDamageAttr::Projectile)) return false;
  kxFlagSet128 shape;
  if (const kxDamageSpec* spec = GetHitShapeGroupSpec(1)) kxHitShapeGroup::GetFlags(*spec, &shape);
  return shape.Has(kShapeReflect);
}

bool kxPlayer::IsDuelDeadReaction() const {
  const int32_t id = actionManager_.GetCurrentId();
  return id >= kActDeadFirst && id <= kActDeadLast;
}

bool kxPlayer::IsGuardBreakReaction() const { return actionManager_.GetCurrentId() == kActDmgGuardBreak; }

bool kxPlayer::IsApartFrom(bool checkHeight, float limit) const {
  const zokxVector3& a = GetPositionRef();
  zokxVector3 b;
  GetTargetBasePoint(*this, &b);
  // z is up.
  const float dx = a.x - b.x, dy = a.y - b.y;
  const float horizontal = std::sqrt(dx * dx + dy * dy);
  if (horizontal < 50.0f) return false;
  if (checkHeight && std::fabs(a.z - b.z) > 300.0f) return false;
  return !(limit > horizontal);
}

bool kxPlayer::IsSameHitFamily(const kxDamageInfo& a, const kxDamageInfo& b) {
  const kxDamageParamRow* ra = GetDamageParam(a.damageId);
  const kxDamageParamRow* rb = GetDamageParam(b.damageId);
  if (ra == nullptr || rb == nullptr) return false;
  if (ra->reactionKind == kReactionFinish && rb->reactionKind == kReactionFinish) return true;
  if (ra->reactionKind == kReactionKind17 && rb->reactionKind == kReactionKind17) return true;
  return IsThrowRow(a, ra) && IsThrowRow(b, rb);
}

void kxPlayer::RaiseAirMaxima(int32_t a, int32_t b, bool force) {
  if (groundState != 0 && !force) return;
  if (a > airMaxima[0]) airMaxima[0] = a;
  if (b > airMaxima[1]) airMaxima[1] = b;
}
