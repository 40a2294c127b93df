#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/cpu/kxcpunames.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/supportchara/kxsupportchara.h"

namespace {

constexpr int32_t kActNut = 1;
constexpr int32_t kActNutCrouch = 2;
constexpr int32_t kActRun = 3;
constexpr int32_t kActStepFront = 5;
constexpr int32_t kActStepBack = 6;
constexpr int32_t kActJmp = 9;
constexpr int32_t kActJmpPrepare = 10;
constexpr int32_t kActLand = 12;
constexpr int32_t kActAtkL = 49;
constexpr int32_t kActAtkH = 51;
constexpr int32_t kActRushSpeedCompare = 130;
constexpr int32_t kActStandRushStart = 139;

// The request kind of the sequencer's first request of a row, and of the
// following steps.
constexpr int32_t kKindFirstStep = 14;
constexpr int32_t kKindNextStep = 0;

// Strength 0-5 as the special moves' button codes.
constexpr int32_t kStrengthCodes[6] = {5, 6, 7, 9, 13, 14};
// Level 0-10 as a rate; index 11 stands for every other level.
constexpr float kLevelRates[12] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.0f};

// Numeric-keypad digit 1-9 as a direction bit, facing the other side and
// facing back (left and right swapped).
constexpr int32_t kDirectionBits[10] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256};
constexpr int32_t kMirroredDigit[10] = {0, 3, 2, 1, 6, 5, 4, 9, 8, 7};

bool IsNeutral(int32_t id) { return id == kActNut || id == kActNutCrouch; }

kxPlayerActionCommand* ActionOf(kxPlayer* fighter, int32_t id) {
  return fighter != nullptr ? fighter->GetActionManager().GetAction(id) : nullptr;
}
bool IsAttack(kxPlayer* fighter, int32_t id) { return IsKindOf<kxPlAct_Attack>(ActionOf(fighter, id)) != nullptr; }
bool IsSpecialMove(kxPlayer* fighter, int32_t id) {
  return IsKindOf<kxPlAct_SpecialMove>(ActionOf(fighter, id)) != nullptr;
}
bool IsGuardReaction(kxPlayer* fighter, int32_t id) {
  kxPlayerActionCommand* action = ActionOf(fighter, id);
  return IsKindOf<kxPlAct_Guard>(action) != nullptr || IsKindOf<kxPlAct_GaugeGuard>(action) != nullptr ||
         IsKindOf<kxPlAct_Damage>(action) != nullptr;
}

// The result kind of the hit record the character's damage component keeps
// for the attacks it sent.
int32_t SentHitResult(const kxPlayer* character) {
  const kxPlayerDamage* damage = character != nullptr ? character->GetDamage() : nullptr;
  return damage != nullptr ? damage->GetLastSentHit().hitResult : 0;
}
bool IsConnected(int32_t result) { return result == 1 || result == 2 || result == 3; }
bool IsGuarded(int32_t result) { return result == 5 || result == 6 || result == 12; }

// The step's delay and keep time are read as unsigned numbers.
float AsUnsignedFloat(int32_t value) { return static_cast<float>(static_cast<uint32_t>(value)); }

void StrengthFlags(const kxCpuActionStep* step, int32_t (&f)[6]) {
  for (int32_t& flag : f) flag = 0;
  if (step == nullptr) return;
  const int32_t strength = step->def->strength;
  if (strength >= 0 && strength < 6) f[strength] = 1;
}

const zokxString& SharedEmpty() {
  static const zokxString empty;
  return empty;
}

}  // namespace

kxCpuSequencer::kxCpuSequencer() = default;
kxCpuSequencer::~kxCpuSequencer() = default;

// ---- Steps ----

bool kxCpuSequencer::GetDefinedStep(uint32_t index, kxCpuActionStep* out) const {
  return row_ != nullptr && row_->GetStep(index, out) != 0 && out->def != nullptr;
}

bool kxCpuSequencer::GetRunningStep(uint32_t index, kxCpuActionStep* out) const {
  return running_ != 0 && GetDefinedStep(index, out);
}

bool kxCpuSequencer::ComboAllowsNextStep() const {
  // Only the second step waits for the first step's contact.
  if (stepIndex_ != 0 || row_ == nullptr || row_->combo == kxCpuNameNone) return true;
  if (row_->combo == kxCpuComboHit) return hit_ != 0;
  if (row_->combo == kxCpuComboGuard) return guardStand_ != 0;
  if (row_->combo == kxCpuComboGuardCh) return guardCrouch_ != 0;
  return true;
}

// ---- Per frame ----

void kxCpuSequencer::Update(kxPlayer* fighter, int32_t* requested) {
  int32_t requestedLocal = 0;
  int32_t& made = requested != nullptr ? *requested : requestedLocal;
  made = 0;
  if (fighter == nullptr) return;
  const float speed = fighter->GetSpeedRate();

  if (rushEnabled_ != 0) rushIndex_ = (rushIndex_ + 1 + rushCount_) % rushCount_;

  // Provoke cooldown: a provoke of the fighter's own side blocks the next
  // one for a while; one of the other side is dropped.
  if (provokePending_ != 0) {
    if (provokeSide_ == fighter->GetSide()) provokeReady_ = 0;
    provokePending_ = 0;
  }
  if (provokeReady_ == 0) {
    provokeTimer_ -= speed;
    if (provokeTimer_ < 0.0f) {
      provokeTimer_ = 0.0f;
      provokeReady_ = 1;
    }
  }

  // A support call wanted since the last row goes out at the next neutral
  // or attacking frame.
  if (supportPending_ != 0 && supportCalled_ == 0 &&
      (IsNeutral(currentActionId_) || IsAttack(fighter, currentActionId_)) &&
      kxSupportChara::CanCall(fighter->GetSide())) {
    kxSupportChara::TryCall(fighter->GetSide());
    supportCalled_ = 1;
    supportPending_ = 0;
  }

  if (holdActive_ != 0) {
    UpdateHold(fighter);
    return;
  }
  if (row_ == nullptr) return;
  inUpdate_ = 1;
  kxPlayerActionManager& actions = fighter->GetActionManager();
  if (running_ == 0) {
    requestedId_ = 0;
    bool holdStarted = false;
    kxCpuActionStep step;
    if (GetDefinedStep(0, &step)) {
      const kxCpuActionDef& def = *step.def;
      const int32_t d = def.id;
      if (IsNeutral(d)) {
        // Standing or crouching still: for keepTime frames (general1 0) or
        // while the enemy is down (general1 1).
        holdTime_ = 0.0f;
        holdCrouch_ = 0;
        holdMode_ = 0;
        holdActive_ = 1;
        if (def.general1 == 0)
          holdTime_ = AsUnsignedFloat(def.keepTime);
        else if (def.general1 == 1)
          holdMode_ = 1;
        if (d == kActNutCrouch) holdCrouch_ = 1;
        currentActionId_ = d;
        holdStarted = true;
      } else if (IsSpecialMove(fighter, d)) {
        made = actions.RequestActionEx(d, 0, false, true, kKindFirstStep, -1) ? 1 : 0;
      } else {
        made = actions.RequestActionNow(d, kKindFirstStep) ? 1 : 0;
      }
    }
    // A row whose first action cannot start is dropped.
    if (!holdStarted && requestedId_ == 0) {
      stepRequested_ = 0;
      row_ = nullptr;
    }
  } else {
    UpdateContactFlags(fighter);
    if (elapsedRunning_ != 0) elapsed_ += speed;
    if (!fighter->IsFreezeCountingA() && !fighter->IsHitStopRequested()) {
      if (StartNextStep(fighter)) {
        stepRequested_ = 1;
        made = 1;
      } else {
        requestedId_ = 0;
      }
    }
  }
  inUpdate_ = 0;
}

void kxCpuSequencer::UpdateHold(kxPlayer* fighter) {
  bool ends = false;
  if (holdMode_ == 0) {
    holdTime_ -= fighter->GetSpeedRate();
    ends = !(holdTime_ > 0.0f);
  } else {
    const kxPlayer* enemy = fighter->GetEnemy();
    ends = enemy == nullptr || !enemy->IsDownState();
  }
  if (!ends) return;
  // A hold leaves no outcome and tells the controller nothing.
  holdActive_ = 0;
  holdTime_ = 0.0f;
  holdMode_ = 0;
  holdCrouch_ = 0;
  row_ = nullptr;
}

bool kxCpuSequencer::StartNextStep(kxPlayer* fighter) {
  if (running_ == 0 || row_ == nullptr) return false;
  kxCpuActionStep step;
  if (!GetDefinedStep(static_cast<uint32_t>(stepIndex_ + 1), &step) || step.def->id == 0) return false;
  const int32_t d = step.def->id;
  if (!ComboAllowsNextStep()) return false;
  kxPlayerActionManager& actions = fighter->GetActionManager();
  const bool special = IsSpecialMove(fighter, d);
  if (special && !actions.IsSpecialMoveUsable(d, 0)) return false;
  if (!actions.CheckRequestById(d, false, true)) return false;
  // The delay counts from the first frame in which the step could start.
  elapsedRunning_ = 1;
  if (AsUnsignedFloat(step.delay) > elapsed_) return false;
  const bool accepted = special ? actions.RequestActionEx(d, 0, false, true, kKindNextStep, -1)
                                : actions.RequestActionNow(d, kKindNextStep);
  if (!accepted) return false;
  requestedId_ = d;
  return true;
}

void kxCpuSequencer::UpdateContactFlags(kxPlayer* fighter) {
  const int32_t own = SentHitResult(fighter);
  const int32_t stand = SentHitResult(fighter->GetStand());
  if (IsConnected(own) || IsConnected(stand)) {
    hit_ |= 1u;
    return;
  }
  if (!IsGuarded(own) && !IsGuarded(stand)) return;
  const kxPlayer* enemy = fighter->GetEnemy();
  const bool crouching = enemy != nullptr && enemy->GetActionManager().IsCurrentActionSet();
  if (crouching) {
    if (guardStand_ == 0) guardCrouch_ |= 1u;
  } else {
    if (guardCrouch_ == 0) guardStand_ |= 1u;
  }
}

// ---- Notifications ----

void kxCpuSequencer::OnRequestAccepted(const kxPlayerActionRequest& request) {
  if (inUpdate_ != 0) {
    stepRequested_ = 1;
    requestedId_ = request.id;
  } else if (running_ != 0) {
    stepRequested_ = 1;
    externalRequestId_ = request.id;
  }
}

void kxCpuSequencer::OnActionChanged(kxPlayer* fighter, const kxPlayerActionRequest& previous,
                                     const kxPlayerActionRequest& next) {
  lastRow_ = nullptr;
  lastHit_ = lastGuardStand_ = lastGuardCrouch_ = 0;
  lastOutcome_ = 1;

  kxPlayerActionCommand* nextAction = ActionOf(fighter, next.id);
  const bool landingEnds = fighter != nullptr && fighter->IsCpuRowEndedByLanding();
  bool ends = false;
  if (IsNeutral(next.id) || IsKindOf<kxPlAct_Guard>(nextAction) != nullptr) {
    ends = true;
  } else if (IsKindOf<kxPlAct_Damage>(nextAction) != nullptr) {
    ends = true;
    lastOutcome_ = 2;
  } else if (next.id == kActLand && landingEnds) {
    ends = true;
  }

  if (!ends) {
    kxCpuActionStep following;
    const bool hasFollowing = GetDefinedStep(static_cast<uint32_t>(stepIndex_ + 1), &following);
    const int32_t followingId = hasFollowing ? following.def->id : 0;
    const bool ownKindAside = next.kind == 1 || next.kind == 2 || next.kind == 10 || next.kind == 11;
    const bool ignored = (previous.id == kActJmpPrepare && next.id == kActJmp) ||
                         (next.id == kActLand && !landingEnds) ||
                         (stepRequested_ != 0 && next.id == externalRequestId_ &&
                          (running_ == 0 || !hasFollowing || followingId != next.id || ownKindAside));
    if (!ignored) {
      if (running_ != 0 && stepRequested_ != 0 && externalRequestId_ != 0 && hasFollowing && next.id == followingId) {
        // The fighter's own code started the row's next step.
        Advance();
      } else if (stepRequested_ != 0 && next.id == requestedId_) {
        currentActionId_ = next.id;
        if (running_ == 0) {
          running_ = 1;
          elapsedRunning_ = 0;
          elapsed_ = 0.0f;
          stepIndex_ = 0;
          hit_ = guardStand_ = guardCrouch_ = 0;
        } else {
          Advance();
        }
      } else {
        ends = true;
      }
    }
  }

  if (ends) {
    // Whether to call the support character at the next chance.
    if (owner_ != nullptr) {
      if (IsGuardReaction(fighter, next.id)) {
        if (owner_->RollSupportOnGuard(fighter)) supportPending_ = 1;
      } else if (IsAttack(fighter, currentActionId_) && stepIndex_ != 0) {
        kxCpuActionStep before;
        if (GetDefinedStep(static_cast<uint32_t>(stepIndex_ - 1), &before) && IsAttack(fighter, before.def->id) &&
            owner_->RollSupportAfterAttack(fighter))
          supportPending_ = 1;
      } else if (!IsAttack(fighter, currentActionId_) && IsNeutral(next.id)) {
        if (owner_->RollSupportOnNeutral(fighter)) supportPending_ = 1;
      }
    }
    FinishRow();
  }

  stepRequested_ = 0;
  requestedId_ = 0;
  externalRequestId_ = 0;
  if (next.id == kActRushSpeedCompare) rushEnabled_ = 1;
  if (previous.id == kActRushSpeedCompare) rushEnabled_ = 0;
}

void kxCpuSequencer::OnSpecialTransition(kxPlayer* fighter, const kxPlayerActionRequest& previous,
                                         const kxPlayerActionRequest& next) {
  if (fighter == nullptr || fighter->GetCharaId() != kStandTransitionCharaId) return;
  if ((previous.id == 71 && next.id == 69) || (previous.id == 69 && next.id == 78)) Advance();
}

void kxCpuSequencer::Advance() {
  elapsedRunning_ = 0;
  elapsed_ = 0.0f;
  ++stepIndex_;
  hit_ = guardStand_ = guardCrouch_ = 0;
}

void kxCpuSequencer::FinishRow() {
  elapsedRunning_ = 0;
  elapsed_ = 0.0f;
  stepIndex_ = 0;
  lastHit_ = hit_;
  lastGuardStand_ = guardStand_;
  lastGuardCrouch_ = guardCrouch_;
  hit_ = guardStand_ = guardCrouch_ = 0;
  lastRow_ = row_;
  running_ = 0;
  supportCalled_ = 0;
  currentActionId_ = 0;
  row_ = nullptr;
  if (owner_ != nullptr) owner_->OnRowFinished();
}

void kxCpuSequencer::ResetRound() {
  if (owner_ != nullptr) {
    FillRushTable(kRushPressChance);
    rushEnabled_ = 0;
  }
  hit_ = guardStand_ = guardCrouch_ = 0;
}

void kxCpuSequencer::FillRushTable(int32_t chance) {
  // A press never follows a press, also across the wrap from the last entry
  // to the first: entry 0 is drawn freely and, when it is a press, the last
  // entry is none.
  for (uint32_t i = 0; i < rushCount_; ++i) {
    const bool afterPress = i > 0 && rushTable_[i - 1] == 1;
    const bool beforeFirstPress = i + 1 == rushCount_ && i > 0 && rushTable_[0] == 1;
    if (afterPress || beforeFirstPress) {
      rushTable_[i] = 0;
      continue;
    }
    rushTable_[i] = owner_->RandomPercent() < chance ? 1 : 0;
  }
}

void kxCpuSequencer::OnProvoke(int32_t side) {
  if (provokeReady_ == 0) return;
  provokePending_ = 1;
  provokeTimer_ = kProvokeCooldown;
  provokeSide_ = side;
}

// ---- Queries ----

void kxCpuSequencer::GetGeneralParams(int32_t* g1, int32_t* g2, int32_t* g3) const {
  *g1 = *g2 = *g3 = 0;
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_), &step)) return;
  *g1 = step.def->general1;
  *g2 = step.def->general2;
  *g3 = step.def->general3;
}

void kxCpuSequencer::GetGenStrings(zokxString* s1, zokxString* s2) const {
  s1->clear();
  s2->clear();
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_), &step)) return;
  *s1 = step.def->genStr1;
  *s2 = step.def->genStr2;
}

void kxCpuSequencer::GetStrengthFlags(int32_t (&f)[6]) const {
  kxCpuActionStep step;
  StrengthFlags(GetRunningStep(static_cast<uint32_t>(stepIndex_), &step) ? &step : nullptr, f);
}

void kxCpuSequencer::GetNextStrengthFlags(int32_t (&f)[6]) const {
  kxCpuActionStep step;
  StrengthFlags(GetRunningStep(static_cast<uint32_t>(stepIndex_ + 1), &step) ? &step : nullptr, f);
}

void kxCpuSequencer::GetFirstStrengthFlags(int32_t (&f)[6]) const {
  kxCpuActionStep step;
  StrengthFlags(GetDefinedStep(0, &step) ? &step : nullptr, f);
}

int kxCpuSequencer::GetStrengthCode() const {
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_), &step)) return 0;
  const int32_t strength = step.def->strength;
  return strength >= 0 && strength < 6 ? kStrengthCodes[strength] : 0;
}

int kxCpuSequencer::GetLevelRate(float* rate) const {
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_), &step)) return 0;
  const uint32_t level = static_cast<uint32_t>(step.def->level);
  *rate = kLevelRates[level < 11u ? level : 11u];
  return 1;
}

int kxCpuSequencer::IsBelowLevel(int32_t value) const {
  kxCpuActionStep step;
  return GetRunningStep(static_cast<uint32_t>(stepIndex_), &step) && value < step.def->level ? 1 : 0;
}

int kxCpuSequencer::IsWithinKeepTime(int32_t frames) const {
  kxCpuActionStep step;
  return GetRunningStep(static_cast<uint32_t>(stepIndex_), &step) && frames < step.def->keepTime ? 1 : 0;
}

int kxCpuSequencer::IsQuitTimeReached(int32_t frames) const {
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_), &step)) return 0;
  return step.def->quitTime > 0 && frames >= step.def->quitTime ? 1 : 0;
}

int kxCpuSequencer::IsStandRushTimeUp(int32_t frames) const {
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_), &step)) return 0;
  return step.def->id == kActStandRushStart && frames >= step.def->keepTime ? 1 : 0;
}

int kxCpuSequencer::IsDirectionFront() const {
  kxCpuActionStep step;
  return GetRunningStep(static_cast<uint32_t>(stepIndex_), &step) && step.def->direction == kxCpuActionDef::kFront ? 1
                                                                                                                   : 0;
}

int kxCpuSequencer::IsDirectionBack() const {
  kxCpuActionStep step;
  return GetRunningStep(static_cast<uint32_t>(stepIndex_), &step) && step.def->direction == kxCpuActionDef::kBack ? 1
                                                                                                                  : 0;
}

int kxCpuSequencer::IsDirectionNear() const {
  kxCpuActionStep step;
  return GetRunningStep(static_cast<uint32_t>(stepIndex_), &step) && step.def->direction == kxCpuActionDef::kNear ? 1
                                                                                                                  : 0;
}

int kxCpuSequencer::IsCrouchAttack() const {
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_), &step)) return 0;
  if (owner_ != nullptr && owner_->IsCrouchSetting()) return 1;
  const int32_t id = step.def->id;
  return id >= kActAtkL && id <= kActAtkH ? step.def->crouch : 0;
}

int kxCpuSequencer::IsNextStep(int32_t id, int32_t* delay) const {
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_ + 1), &step)) return 0;
  if (step.def->id != id || !ComboAllowsNextStep()) return 0;
  if (delay != nullptr) *delay = step.delay;
  return 1;
}

int kxCpuSequencer::IsNextStandStep(int32_t id, int32_t* delay) const {
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_ + 1), &step)) return 0;
  if (step.def->stand == 0 || step.def->id != id) return 0;
  if (delay != nullptr) *delay = step.delay;
  return 1;
}

int kxCpuSequencer::GetMoveParams(kxCpuMoveParams* out) const {
  *out = kxCpuMoveParams{};
  kxCpuActionStep step;
  if (!GetRunningStep(static_cast<uint32_t>(stepIndex_), &step)) return 0;
  const kxCpuActionDef& def = *step.def;
  if (def.id != kActRun && def.id != kActStepFront && def.id != kActStepBack) return 0;
  out->active = 1;
  out->keepTime = def.keepTime;
  if (def.general2 == 0 && owner_ != nullptr) {
    out->useNearInterval = 1;
    const kxCpuBaseParam* param = owner_->GetBaseParam();
    out->nearInterval = param != nullptr ? param->nearInterval : 0.0f;
  }
  out->general1Is1 = def.general1 == 1 ? 1 : 0;
  return 1;
}

int kxCpuSequencer::GetCommandDirections(int32_t* out, int32_t max, int32_t facing) const {
  kxCpuActionStep step;
  if (out == nullptr || !GetRunningStep(static_cast<uint32_t>(stepIndex_), &step)) return 0;
  const size_t underscore = step.uid.find('_');
  if (underscore == zokxString::npos) return 0;
  for (int32_t i = 0; i < max; ++i) {
    const size_t at = underscore + 1 + static_cast<size_t>(i);
    const char c = at < step.uid.size() ? step.uid[at] : '\0';
    if (c < '1' || c > '9') return i;
    const int32_t digit = c - '0';
    out[i] = kDirectionBits[facing == 0 ? kMirroredDigit[digit] : digit];
  }
  return max;
}

int kxCpuSequencer::GetCurrentStep(int32_t index, kxCpuActionStep* out) const {
  if (running_ == 0 || row_ == nullptr || index < 0 || out == nullptr) return 0;
  return row_->GetStep(static_cast<uint32_t>(index), out) != 0 ? 1 : 0;
}

const zokxString& kxCpuSequencer::GetBaseParamValue(uint32_t nameKey) const {
  // Without an owner (or its pattern) the answer is the empty value rather
  // than a fault.
  const kxCpuBaseParam* param = owner_ != nullptr ? owner_->GetBaseParam() : nullptr;
  return param != nullptr ? param->FindValue(nameKey) : SharedEmpty();
}

int kxCpuSequencer::GetIntervals(float* nearInterval, float* farInterval) const {
  *nearInterval = *farInterval = 0.0f;
  const kxCpuBaseParam* param = owner_ != nullptr ? owner_->GetBaseParam() : nullptr;
  if (param == nullptr) return 0;
  *nearInterval = param->nearInterval;
  *farInterval = param->farInterval;
  return 1;
}

int kxCpuSequencer::ShouldRecoverDown() const { return owner_ != nullptr && owner_->RollRecoverDown() ? 1 : 0; }
int kxCpuSequencer::IsJumpMode() const { return owner_ != nullptr && owner_->IsJumpMode() ? 1 : 0; }
int kxCpuSequencer::IsCrouchSetting() const { return owner_ != nullptr && owner_->IsCrouchSetting() ? 1 : 0; }
int kxCpuSequencer::IsGuardDecided() const { return owner_ != nullptr ? owner_->GetGuardDecision().IsGuard() : 0; }
int kxCpuSequencer::IsJustGuardDecided() const {
  return owner_ != nullptr ? owner_->GetGuardDecision().IsJustGuard() : 0;
}
int kxCpuSequencer::IsThrowCounterDecided() const {
  return owner_ != nullptr ? owner_->GetGuardDecision().GetThrowCounter() : 0;
}
