#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_basic.h"
#include "battle/player/kxplayer/action/kxplayerhudnotify.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/param/kxmotionevent.h"
#include "kxdebugprintf.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"

namespace {

kxPlayerActionManager::HudNotifyFn g_hudNotify = nullptr;
kxPlayerActionManager::SpecialMoveObserver g_specialMoveObserver = nullptr;

constexpr int32_t kOneFrameDown = -kxFrameCounter::kOneFrame;
// The cancel mask of a basic hit reaction whose neutral is already pending.
constexpr uint32_t kDamageToNeutralMask = 0xFFD8BF7Fu;

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Whether the action's class or one of its bases has the registered name;
// used for the style classes that fighters and styles bring.
bool IsKindOfName(const kxPlayerActionCommand* action, const char* className) {
  if (action == nullptr) return false;
  for (const kxTypeInfo* node = action->GetTypeInfo(); node != nullptr; node = node->parent)
    if (node->name != nullptr && std::strcmp(node->name, className) == 0) return true;
  return false;
}

bool EventConditionsHold(const kxCancelMaskEvent& e, uint32_t flags) {
  const bool required = e.requiredFlags == 0 || (flags & e.requiredFlags) == e.requiredFlags;
  const bool excluded = e.excludedFlags != 0 && (flags & e.excludedFlags) == e.excludedFlags;
  return required && !excluded;
}

void PostEvent(const char* name, uint32_t count, const int32_t* values) {
  kxEventManager* events = kxFramework::Get().eventManager;
  if (events == nullptr) return;
  kxEventArg args[3];
  for (uint32_t i = 0; i < count && i < 3; ++i) args[i] = kxEventArg{0, static_cast<uint32_t>(values[i])};
  events->Send(kxEventNameHash(name), 0, count, args);
}

}  // namespace

void kxActionFrameCount::Update() {
  int32_t whole;
  const float floored = std::floor(frames);
  if (!(floored >= -2147483648.0f && floored < 2147483648.0f))
    whole = INT32_MIN;
  else
    whole = static_cast<int32_t>(floored);
  if (whole == wholeFrames) {
    changed = increased = decreased = 0;
  } else {
    changed = 1;
    increased = whole > wholeFrames ? 1 : 0;
    decreased = whole < wholeFrames ? 1 : 0;
  }
  wholeFrames = whole;
}

void kxPlayerActionManager::SetHudNotify(HudNotifyFn fn) { g_hudNotify = fn; }

void kxPlayerActionManager::SetSpecialMoveObserver(SpecialMoveObserver observer) { g_specialMoveObserver = observer; }

kxPlayerActionManager::HudNotifyFn kxGetPlayerHudNotify() { return g_hudNotify; }

void kxPlayerActionManager::NotifyHud(kxPlayer* owner, int32_t commandNumber) {
  if (g_hudNotify != nullptr && owner != nullptr) g_hudNotify(owner, owner->GetSide(), commandNumber);
}

kxPlayerActionManager::kxPlayerActionManager() {
  for (int32_t id = 0; id < kActionCount; ++id) {
    enabled_[id] = 1;
    substitutionExempt_[id] = 0;
    hudCommandId_[id] = -1;
  }
  comboWeight_ = ZOKX_NEW kxActionComboWeight();
  for (kxFrameCounter& c : countdowns_) {
    c.Reset(0);
    c.step = kOneFrameDown;
  }
  clockStep_ = 3000 / kxActionFrameRate();
  clock_ = previousClock_ = -clockStep_;
}

kxPlayerActionManager::~kxPlayerActionManager() {
  zokxDestroy(comboWeight_);
  comboWeight_ = nullptr;
  DeleteAllActions();
  cancelEvents_.clear();
}

bool kxPlayerActionManager::SetOwner(kxPlayer* player) {
  if (owner_ != nullptr || player == nullptr) return false;
  owner_ = player;
  return true;
}

kxPlayerActionCommand* kxPlayerActionManager::GetAction(int32_t id) const {
  return kxIsValidActionId(id) ? actions_[id] : nullptr;
}

const char* kxPlayerActionManager::GetActionName(int32_t id) const {
  kxPlayerActionCommand* action = GetAction(id);
  return action != nullptr ? action->name : nullptr;
}

void kxPlayerActionManager::DeleteAllActions() {
  zokxDestroy(retired_);
  retired_ = nullptr;
  retiredId_ = 0;
  for (kxPlayerActionCommand*& action : actions_) {
    zokxDestroy(action);
    action = nullptr;
  }
}

bool kxPlayerActionManager::RegisterAction(int32_t id, kxPlayerActionCommand* action) {
  if (owner_ == nullptr || id < 1 || id > kxActionIdMax || action == nullptr) return false;
  if (retired_ != nullptr && id == retiredId_) {
    // The running object is already kept; the slot's waiting occupant never
    // began and goes at once (or the running object comes back).
    if (action == retired_) {
      retired_ = nullptr;
      retiredId_ = 0;
    }
    if (actions_[id] != action) zokxDestroy(actions_[id]);
  } else if (actions_[id] != action && actions_[id] != nullptr && id == current_.id) {
    // One kept for an id that is no longer current is no longer running.
    zokxDestroy(retired_);
    retired_ = actions_[id];
    retiredId_ = id;
  } else if (actions_[id] != action) {
    zokxDestroy(actions_[id]);
  }
  actions_[id] = action;
  return true;
}

void kxPlayerActionManager::SetEnabled(int32_t id, int32_t flag) {
  if (kxIsValidActionId(id)) enabled_[id] = flag;
}
int32_t kxPlayerActionManager::IsEnabled(int32_t id) const { return kxIsValidActionId(id) ? enabled_[id] : 0; }
void kxPlayerActionManager::SetSubstitutionExempt(int32_t id, int32_t flag) {
  if (kxIsValidActionId(id)) substitutionExempt_[id] = flag;
}
int32_t kxPlayerActionManager::IsSubstitutionExempt(int32_t id) const {
  return kxIsValidActionId(id) ? substitutionExempt_[id] : 0;
}
void kxPlayerActionManager::SetHudCommandId(int32_t id, int32_t number) {
  if (kxIsValidActionId(id)) hudCommandId_[id] = number;
}
int32_t kxPlayerActionManager::GetHudCommandId(int32_t id) const {
  return kxIsValidActionId(id) ? hudCommandId_[id] : -1;
}

// ---- Requests ----

bool kxPlayerActionManager::Request(const kxPlayerActionRequest& request, bool force, bool checkPriority) {
  const kxPlayerActionRequest copy = request;
  if (!CheckRequest(copy, force, checkPriority)) return false;
  pending_ = copy;
  pendingValid_ = 1;
  if (owner_ != nullptr) owner_->OnActionRequested(pending_);
  return true;
}

bool kxPlayerActionManager::RequestAction(int32_t id, int32_t kind) { return Request({id, kind, -1}, true, false); }

bool kxPlayerActionManager::RequestActionUnforced(int32_t id, int32_t kind) {
  return Request({id, kind, -1}, false, false);
}

bool kxPlayerActionManager::RequestActionNow(int32_t id, int32_t kind) { return Request({id, kind, -1}, false, true); }

bool kxPlayerActionManager::RequestNormalAttack(int32_t id, int32_t posture, int32_t kind) {
  if (!Request({id, kind, -1}, false, true)) return false;
  if (kxPlAct_NormalAttack* attack = IsKindOf<kxPlAct_NormalAttack>(GetAction(id))) attack->SetForcedPosture(posture);
  return true;
}

bool kxPlayerActionManager::RequestActionEx(int32_t id, int32_t button, bool force, bool checkPriority, int32_t kind,
                                            int32_t startFrame) {
  if (owner_ == nullptr) return false;
  const kxPlayerActionRequest request{id, kind, startFrame};
  if (!force && owner_->groundState == 0) {
    if (IsNormalMoveId(id) && owner_->airNormalMoveUsed != 0) return false;
    if (IsSpecialMoveId(id) && owner_->airSpecialMoveUsed != 0) return false;
  }
  kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(GetAction(id));
  if (!owner_->CanUseAction(id, button) || move == nullptr || !move->IsExecutable(button)) return false;
  if (!CheckSubstitution(request, button)) return false;
  if (!Request(request, force, checkPriority)) return false;
  bool redirected = false;
  if (kind != 1 && kind != 2 && kind != 6 && move->KeepsRequestButton()) redirected = RequestStyleSealRedirect(button);
  if (!redirected) move->SetButton(button);
  return true;
}

bool kxPlayerActionManager::RequestDecidedAction(int32_t id, int32_t button, bool force, bool checkPriority) {
  if (owner_ == nullptr) return false;
  if (!force && owner_->groundState == 0 && owner_->airNormalMoveUsed != 0) return false;
  if (IsSpecialMoveId(id)) return RequestActionEx(id, button, force, checkPriority, 0, -1);
  return RequestActionNow(id, 0);
}

bool kxPlayerActionManager::RequestFallOrFallback() {
  if (owner_ == nullptr) return false;
  int32_t id = kPlActNut;
  if (owner_->groundState == 0) {
    if (owner_->HasAnm(110)) {
      id = kPlActFall;
    } else {
      kxDebugPrintf("キャラ=%s, 落下ループのモーションがありません。\n", owner_->GetShortName());
    }
  }
  return Request({id, 0, -1}, true, false);
}

bool kxPlayerActionManager::RequestFallAndApply() {
  const bool accepted = RequestFallOrFallback();
  ApplyRequest();
  return accepted;
}

bool kxPlayerActionManager::RequestStyleSealRedirect(int32_t button) {
  if (owner_ == nullptr || button != 9) return false;
  if (owner_->GetHealthConditionCount(29) <= 0 && owner_->GetHealthConditionCount(30) <= 0) return false;
  return Request({IsAirborne() ? kPlActUnableAttackAir : kPlActUnableAttack, 0, -1}, true, false);
}

// ---- Checks ----

int32_t kxPlayerActionManager::GetPriorityOf(int32_t id) const {
  kxPlayerActionCommand* action = GetAction(id);
  return action != nullptr ? action->priority : 0;
}

bool kxPlayerActionManager::PriorityAllows(int32_t currentId, int32_t newId) const {
  const int32_t p = GetPriorityOf(currentId);
  const int32_t q = GetPriorityOf(newId);
  if (p == 9) return true;
  if ((q >= 1 && q <= 4) || (q >= 6 && q <= 8)) return q >= p;
  return q > p;
}

bool kxPlayerActionManager::PendingAllows(int32_t pendingId, int32_t newId, int32_t currentId) const {
  const bool r = PriorityAllows(pendingId, newId);
  const int32_t q = GetPriorityOf(newId);
  switch (pendingId) {
    case kPlActGuardHit: {
      if (q > 6) return r;
      const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(GetAction(newId));
      return r && move != nullptr && (move->GetConditionFlags() & 0x100u) != 0 && currentId == kPlActGuardHit;
    }
    case kPlActGuardHitAir:
    case kPlActJustGuard: return q > 6 && r;
    case kPlActLand: return q > 6 && r;
    default: return r;
  }
}

bool kxPlayerActionManager::MaskOpens(int32_t id) const {
  const uint32_t m = cancelMask_;
  switch (id) {
    case 3:
    case 6: return (m & 0x8u) != 0;
    case 5: return (m & 0x800008u) != 0;
    case 7: return (m & 0x208u) != 0;
    case 9:
    case 10: return (m & 0x10u) != 0;
    case 2: return (m & 0x100u) != 0;
    case 49: return (m & 0x1u) != 0;
    case 50: return (m & 0x2u) != 0;
    case 51: return (m & 0x4u) != 0;
    case 127: return (m & 0x20u) != 0;
    case 112: return (m & 0x800u) != 0;
    case 137: return (m & 0x400000u) != 0;
    case 144: return (m & 0x400u) != 0;
    case 124: return (m & 0x100000u) != 0;
    default: break;
  }
  if (IsNormalMoveId(id)) return (m & 0x2000u) != 0;
  if (IsSpecialMoveId(id)) return (m & 0x40u) != 0;
  if (IsHhaId(id)) return (m & 0x80000u) != 0;
  return false;
}

bool kxPlayerActionManager::CheckRequest(const kxPlayerActionRequest& request, bool force, bool checkPriority) {
  const int32_t id = request.id;
  kxPlayerActionCommand* action = GetAction(id);
  if (action == nullptr || enabled_[id] == 0) return false;
  if (owner_ != nullptr && owner_->IsDead() && id != kPlActBattleEnd && !InRange(id, 151, 156)) return false;
  kxPlayerActionCommand* currentAction = GetAction(current_.id);

  if (!force) {
    const kxPlAct_SpecialMove* move = IsSpecialMoveId(id) ? IsKindOf<kxPlAct_SpecialMove>(action) : nullptr;
    const uint32_t flags = move != nullptr ? move->GetConditionFlags() : 0u;
    const bool down = owner_ != nullptr && owner_->IsDownState();
    if (!IsCancelAllowed(id)) {
      bool exception = false;
      if (move != nullptr) {
        const kxPlAct_Damage* damage = IsKindOf<kxPlAct_Damage>(currentAction);
        const bool crushedReaction =
            damage != nullptr && IsKindOf<kxPlAct_Dmg_Basic>(currentAction) == nullptr && damage->guardCrash != 0;
        exception = (current_.id == kPlActGuardHit && (flags & 0x100u) != 0) ||
                    (crushedReaction && (flags & 0x20u) != 0) || (down && (flags & 0x80u) != 0);
      }
      if (!exception) return false;
    }
    if (countdowns_[0].frame > 0 || countdowns_[3].frame > 0 || countdowns_[4].frame > 0) return false;
    if (checkPriority) {
      const bool byPriority = PriorityAllows(current_.id, id);
      const bool byPending = PendingAllows(pending_.id, id, current_.id);
      if (!(byPriority && byPending) && !(byPending && MaskOpens(id))) {
        bool exception = false;
        if (move != nullptr) {
          const int32_t c = current_.id;
          exception = ((flags & 0x20u) != 0 && (c == kPlActDmgNormal || c == kPlActDmgAir || c == kPlActDmgRush)) ||
                      ((flags & 0x80u) != 0 && down);
          if ((flags & 0x80u) != 0 && owner_ != nullptr && owner_->stageGimmickLock != 0) exception = false;
        }
        if (!exception) return false;
      }
    }
    if (currentAction != nullptr && !currentAction->CanCancelInto(id)) return false;
  }
  if (!action->CanStart(current_.id)) return false;
  return owner_ == nullptr || owner_->CanChangeAction(pending_, request);
}

bool kxPlayerActionManager::CheckRequestById(int32_t id, bool force, bool checkPriority) {
  return CheckRequest({id, 0, -1}, force, checkPriority);
}

bool kxPlayerActionManager::IsSpecialMoveUsable(int32_t id, int32_t button) {
  kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(GetAction(id));
  return owner_ != nullptr && move != nullptr && owner_->CanUseAction(id, button) && move->IsExecutable(button);
}

void kxPlayerActionManager::UpdateCancelMask() {
  int64_t t;
  if (cancelEventsFromAnimation_ != 0) {
    const uint32_t time = owner_ != nullptr ? owner_->GetCurrentAnmTime() : 0u;
    t = static_cast<uint32_t>(static_cast<uint64_t>(time) * 30u / 3000u);
  } else {
    t = (clockStep_ != 0 ? clock_ / clockStep_ : 0) + 1;
  }
  // The events test the character's condition word, as its motion events do.
  const uint32_t flags = owner_ != nullptr ? owner_->GetEventCondition() : 0u;
  size_t used = 0;
  while (used < cancelEvents_.size() && cancelEvents_[used].frame <= t) {
    const kxCancelMaskEvent& e = cancelEvents_[used++];
    // An event whose conditions fail is dropped all the same.
    if (!EventConditionsHold(e, flags)) continue;
    switch (e.op) {
      case kxCancelMaskEvent::kOr: cancelMask_ |= e.bits; break;
      case kxCancelMaskEvent::kClear: cancelMask_ &= ~e.bits; break;
      case kxCancelMaskEvent::kSet: cancelMask_ = e.bits; break;
      default: break;
    }
  }
  if (used > 0) cancelEvents_.erase(cancelEvents_.begin(), cancelEvents_.begin() + static_cast<ptrdiff_t>(used));
  if (current_.id == kPlActDmgNormal && (pending_.id == kPlActNut || pending_.id == kPlActNutCrouch))
    cancelMask_ = kDamageToNeutralMask;
}

bool kxPlayerActionManager::IsCancelAllowed(int32_t id) {
  UpdateCancelMask();
  if (cancelMask_ == 0) return false;
  if (cancelMask_ == 0xFFFFFFFFu) return true;
  kxPlayerActionCommand* action = GetAction(id);
  uint32_t bits = action != nullptr ? action->GetCancelBits(id) : 0u;
  if (bits == 0) bits = kxGetDefaultCancelClass(id);
  if (bits == 0) return true;
  return (bits & cancelMask_) != 0;
}

bool kxPlayerActionManager::HasCancelFlag(uint32_t bit) {
  UpdateCancelMask();
  return (cancelMask_ & bit) != 0;
}

bool kxPlayerActionManager::IsAirborne() const {
  return owner_ != nullptr && owner_->groundState == 0 &&
         IsKindOf<kxPlAct_Dmg_Blown>(GetAction(current_.id)) == nullptr;
}

bool kxPlayerActionManager::IsJumpLikeId(int32_t id) const {
  if (owner_ == nullptr) return false;
  switch (owner_->GetCharaId()) {
    case 5:
    case 88:
    case 91:
    case 92: return id == 67;
    case 7: return id == 55;
    case 9: return id == 78;
    case 13: return id == 66;
    case 15: return id == 77;
    case 35: return id == 73;
    default: return false;
  }
}

bool kxPlayerActionManager::IsStepLikeId(int32_t id) const {
  if (owner_ == nullptr) return false;
  switch (owner_->GetCharaId()) {
    case 13: return id == 55 || id == 56;
    case 20: return id == 54;
    case 92: return InRange(id, 53, 55);
    default: return false;
  }
}

bool kxPlayerActionManager::IsPlainStyleAction(int32_t id) const {
  if (id != kPlActStyle) return false;
  kxPlayerActionCommand* action = GetAction(id);
  if (action == nullptr) return false;
  static const char* const kStyleKinds[] = {"kxPlAct_Style_Stand",       "kxPlAct_3_WEZ_Style_02",
                                            "kxPlAct_5_VOZ_Style",       "kxPlAct_Style_MemberChange",
                                            "kxPlAct_Style_MemberInOut", "kxPlAct_Style_Horseback"};
  for (const char* kind : kStyleKinds)
    if (IsKindOfName(action, kind)) return false;
  return true;
}

int32_t kxPlayerActionManager::SubstituteAction(const kxPlayerActionRequest& request, int32_t button) {
  const int32_t id = request.id;
  if (request.kind == 15 || IsSubstitutionExempt(id) != 0 || owner_ == nullptr) return id;
  auto active = [this](int32_t condition) { return owner_->GetHealthConditionCount(condition) > 0; };
  auto anyActive = [&active](std::initializer_list<int32_t> conditions) {
    for (int32_t c : conditions)
      if (active(c)) return true;
    return false;
  };
  const int32_t sealed = IsAirborne() ? kPlActUnableAttackAir : kPlActUnableAttack;
  kxPlayerActionCommand* action = GetAction(id);

  if (active(52)) {
    switch (id) {
      case 1:
      case 2:
      case 49:
      case 50:
      case 51:
      case 112:
      case 127:
      case 144: return kPlActNut;
      default: return id;
    }
  }
  const int32_t level53 = owner_->GetHealthConditionLevel(53);
  if (level53 >= 1 && id == kPlActStylishGuardNut) return sealed;
  if (level53 >= 2 && (id == kPlActJmpPrepare || IsJumpLikeId(id))) return sealed;
  if ((level53 >= 3 || active(76)) && (id == kPlActStepFront || id == kPlActStepBack || IsStepLikeId(id)) &&
      owner_->GetMainCharacter() == nullptr)
    return sealed;
  if (anyActive({29, 30}) && id == kPlActStyle) return sealed;
  if (anyActive({28, 48, 5, 12}) && IsPlainStyleAction(id)) return sealed;
  if (anyActive({11, 30, 33, 47, 56, 12, 5})) {
    if (IsHhaId(id) || id == kPlActGhhaStart || id == kPlActGaugeCancel || id == kPlActRushSpeedCompareBegin ||
        IsKindOfName(action, "kxPlAct_Style_Ripple") || IsKindOfName(action, "kxPlAct_3_WEZ_Style"))
      return sealed;
    const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(action);
    if (move != nullptr && move->ConsumesGauge(button) && move->IsReplacedWhenSealed()) return sealed;
  }
  if (anyActive({10, 46, 12, 5, 43}) && id == kPlActGhhaStart) return sealed;
  if (anyActive({9, 45, 55, 12, 5}) && IsHhaId(id)) return sealed;
  if (anyActive({28, 48, 12, 5}) && (IsSpecialMoveId(id) || IsNormalMoveId(id))) {
    const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(action);
    if (move == nullptr || move->IsReplacedWhenSealed()) return sealed;
  }
  if ((anyActive({8, 12}) && id == kPlActAtkH) || (anyActive({7, 12}) && id == kPlActAtkM) ||
      (anyActive({6, 12}) && id == kPlActAtkL) || (anyActive({43, 12}) && id == kPlActThrow) ||
      (active(43) && id == 69))
    return sealed;
  if (active(31) && id != kPlActWin && id != kPlActBattleBegin && id != kPlActBattleEnd && request.kind != 2 &&
      IsKindOf<kxPlAct_Damage>(action) == nullptr && id != kPlActNut)
    return sealed;
  if (active(5) && (id == kPlActNut || id == kPlActNutCrouch || IsPlainStyleAction(id))) return kPlActNutCrouch;
  return id;
}

bool kxPlayerActionManager::CheckSubstitution(const kxPlayerActionRequest& request, int32_t button) {
  const int32_t id = SubstituteAction(request, button);
  if (id != kPlActUnableAttack && id != kPlActUnableAttackAir) return true;
  if (IsSpecialMoveId(current_.id) && IsKindOf<kxPlAct_SpecialMove>(GetAction(request.id)) != nullptr) return false;
  if (owner_ != nullptr && owner_->IsDownState()) return false;
  return true;
}

bool kxPlayerActionManager::IsCrouchingActionId(int32_t id) const {
  if (id == kPlActNutCrouch) return true;
  kxPlayerActionCommand* action = GetAction(id);
  if (const kxPlAct_Attack* attack = IsKindOf<kxPlAct_Attack>(action)) return attack->posture == 2;
  if (const kxPlAct_Guard_Nut* stance = IsKindOf<kxPlAct_Guard_Nut>(action)) return stance->isCrouching != 0;
  if (const kxPlAct_Guard* guard = IsKindOf<kxPlAct_Guard>(action)) return guard->isCrouching != 0;
  return false;
}

// ---- Change ----

void kxPlayerActionManager::ApplyRequest() {
  if (pendingValid_ == 0 || pending_.id == 0) return;
  switch (pending_.kind) {
    case 2:
    case 3:
    case 6:
    case 8:
    case 10:
    case 11: return;
    case 7:
    case 12:
    case 13:
    case 14:
      if (owner_ != nullptr && (owner_->IsFreezeCountingA() || owner_->IsHitStopRequested())) return;
      break;
    default: break;
  }
  pending_.id = SubstituteAction(pending_, 0);
  ChangeAction();
}

void kxPlayerActionManager::ApplyPendingRequest() {
  if (pendingValid_ == 0 || pending_.id == 0) return;
  pending_.id = SubstituteAction(pending_, 0);
  ChangeAction();
}

bool kxPlayerActionManager::ChangeEndsMovement() const {
  const int32_t p = pending_.id;
  const int32_t c = current_.id;
  if (InRange(p, 1, 3) || p == kPlActRunAxis) return true;
  if (c == kPlActStepFront || c == kPlActStepBack) return true;
  return c == kPlActLand && countdowns_[3].frame <= 0 && countdowns_[4].frame <= 0;
}

void kxPlayerActionManager::ChangeAction() {
  if (owner_ != nullptr && ChangeEndsMovement()) {
    owner_->RoundBookkeepingStep();
    owner_->ReleaseHeldEnemy();
  }
  const int32_t startFrame = pending_.startFrame;
  // A running object its slot no longer holds ends now and goes after.
  kxPlayerActionCommand* retired = retired_;
  retired_ = nullptr;
  retiredId_ = 0;
  MakeRequestCurrent(pending_);
  ResetClock();
  ResetCancelWindows();
  kxPlayerActionCommand* previousAction = retired != nullptr ? retired : GetAction(previous_.id);
  kxPlayerActionCommand* currentAction = GetAction(current_.id);
  if (previousAction != nullptr) previousAction->End(current_.id, currentAction);
  if (owner_ != nullptr) {
    owner_->OnActionChanged(previous_, current_);
    // A fighter out of its last hit reaction is back in the fight: what its
    // style put aside for the hit (a Stand in its hit state, a member held
    // in its flinch, a Stand withdrawn by a lock) comes back.
    if (owner_->GetMainCharacter() == nullptr && IsKindOf<kxPlAct_Damage>(previousAction) != nullptr &&
        IsKindOf<kxPlAct_Damage>(currentAction) == nullptr)
      owner_->OnCatchNext();
    if (owner_->GetMainCharacter() == nullptr && !owner_->IsSupportFighter() && !IsNeutralId(previous_.id) &&
        (IsNeutralId(current_.id) || current_.id == kPlActJmpPrepare)) {
      // Addressed to the owner's side, on the duel's event timing.
      kxPostEventTo("TriggerNeutral", 0, owner_->GetSide());
    }
    owner_->ClearAnmEvents();
  }
  if (currentAction != nullptr) {
    currentAction->SetStartFrame(startFrame);
    currentAction->Begin(previous_.id, previousAction);
    currentAction->PostBegin(previous_.id, previousAction);
    if (g_specialMoveObserver != nullptr && owner_ != nullptr)
      if (kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(currentAction)) {
        // A decorated move is told by the class of the move it wraps.
        const kxPlAct_SpecialMove_Decorator* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(move);
        const kxPlAct_SpecialMove* inner = decorator != nullptr ? decorator->GetInnermost() : move;
        g_specialMoveObserver(owner_->GetSide(), move->GetName(), inner != nullptr ? inner : move);
      }
    if (const kxPlAct_Style::BeginObserver styleObserver = kxPlAct_Style::GetBeginObserver();
        styleObserver != nullptr && owner_ != nullptr)
      if (const kxPlAct_Style* style = IsKindOf<kxPlAct_Style>(currentAction)) styleObserver(owner_->GetSide(), style);
  }
  if (reservedActionId_ != 0 && reservedActionId_ != current_.id) reservedActionId_ = 0;
  if (current_.id == kPlActJmpPrepare || IsJumpLikeId(current_.id)) lastJumpLikeId_ = current_.id;
  // A crisis that waited for the next action change starts now.
  if (owner_ != nullptr) owner_->StartPendingCrisis();
  // The new action's start may still read the one it follows.
  zokxDestroy(retired);
}

bool kxPlayerActionManager::IsInFreeState() const {
  const int32_t id = current_.id;
  return (id >= kPlActNut && id <= kPlActJmp) || id == kPlActFall || id == kPlActLand;
}

void kxPlayerActionManager::MakeRequestCurrent(const kxPlayerActionRequest& request) {
  const kxPlayerActionRequest next = request;
  previous_ = current_;
  current_ = next;
  const int32_t number = GetHudCommandId(current_.id);
  if (number != -1 && g_hudNotify != nullptr && owner_ != nullptr) g_hudNotify(owner_, owner_->GetSide(), number);
  ResetClock();
  pending_ = kxPlayerActionRequest{};
  pendingValid_ = 0;
  if (owner_ == nullptr) return;
  owner_->ResetForAction(current_.id);
  if (owner_->GetMainCharacter() == nullptr) {
    const int32_t values[3] = {owner_->GetSide(), current_.id, current_.kind};
    PostEvent("ChangedAction", 3, values);
  }
}

void kxPlayerActionManager::ResetClock() {
  const int32_t step = 3000 / kxActionFrameRate();
  clock_ = previousClock_ = -step;
  frameCounter_.frames = -1.0f;
  frameCounter_.Update();
}

void kxPlayerActionManager::AdvanceClock() {
  previousClock_ = clock_;
  clock_ += clockStep_;
  frameCounter_.frames += owner_ != nullptr ? owner_->GetSpeedRate() : 1.0f;
  frameCounter_.Update();
}

// ---- Per frame ----

bool kxPlayerActionManager::ShouldRunComboWeightStep() {
  UpdateCancelMask();
  const int32_t c = current_.id;
  bool run;
  if (InRange(c, 1, 3) || InRange(c, 5, 7))
    run = true;
  else if (c == kPlActLand && countdowns_[3].frame <= 0 && countdowns_[4].frame <= 0)
    run = true;
  else
    run = (cancelMask_ & kxCancelComboWeightMask) != 0;
  if (IsGuardReactionId(c)) return false;
  if (pending_.id != 0 && IsKindOf<kxPlAct_Damage>(GetAction(pending_.id)) != nullptr) return false;
  if (owner_ != nullptr) {
    const kxPlayer* enemy = owner_->GetEnemy();
    if (enemy != nullptr && IsGuardReactionId(enemy->GetActionManager().GetCurrentId())) return false;
  }
  if (c == kPlActDmgNormal) return false;
  return run;
}

void kxPlayerActionManager::Update() {
  if (owner_ != nullptr && ShouldRunComboWeightStep()) owner_->CtrlComboWeightStep();
  ApplyPendingRequest();
  if (kxPlayerActionCommand* action = GetAction(current_.id)) action->Ctrl();
  AdvanceClock();
}

void kxPlayerActionManager::CtrlInput() {
  if (owner_ != nullptr && ShouldRunComboWeightStep()) owner_->CtrlComboWeightStep();
  if (kxPlayerActionCommand* action = GetAction(current_.id)) action->CtrlInput();
}

void kxPlayerActionManager::CtrlInterFrame() {
  if (kxPlayerActionCommand* action = GetAction(current_.id)) action->CtrlInterFrame();
}

void kxPlayerActionManager::CtrlCountdowns() {
  if (owner_ != nullptr && owner_->IsInHitStop()) return;
  for (kxFrameCounter& c : countdowns_)
    if (c.frame > 0) c.Advance(c.step);
}

void kxPlayerActionManager::CallCtrlHoldAttach() {
  if (kxPlayerActionCommand* action = GetAction(current_.id)) action->CtrlHoldAttach();
}

void kxPlayerActionManager::DeferDirectionAnm() {
  if (kxPlayerActionCommand* action = GetAction(current_.id)) action->DeferDirectionAnmOneFrame();
}

bool kxPlayerActionManager::NotifyMotionEvent(int32_t kind, int32_t parameter) {
  kxPlayerActionCommand* action = GetAction(current_.id);
  return action != nullptr ? action->OnMotionEvent(kind, parameter) : false;
}

bool kxPlayerActionManager::CallCanAttackHit(int32_t a, int32_t b, int32_t c) {
  kxPlayerActionCommand* action = GetAction(current_.id);
  return action != nullptr ? action->CanAttackHit(a, b, c) : true;
}

void kxPlayerActionManager::CallModifyHit(kxDamageInfo* hit) {
  if (kxPlayerActionCommand* action = GetAction(current_.id)) action->ModifyHit(hit);
}

// ---- Countdowns ----

void kxPlayerActionManager::SetCountdown(int32_t index, int32_t frames) {
  if (index < 0 || index > kAllCountdowns) return;
  const int32_t magnitude = frames < 0 ? -frames : frames;
  for (int32_t i = 0; i < kCountdownCount; ++i) {
    if (index != kAllCountdowns && index != i) continue;
    if (countdowns_[i].frame < magnitude) countdowns_[i].Reset(frames);
  }
}

void kxPlayerActionManager::ResetCountdown(int32_t index) {
  if (index < 0 || index > kAllCountdowns) return;
  for (int32_t i = 0; i < kCountdownCount; ++i)
    if (index == kAllCountdowns || index == i) countdowns_[i].Reset(0);
}

int32_t kxPlayerActionManager::GetCountdown(int32_t index) const {
  if (index >= 0 && index < kCountdownCount) return countdowns_[index].frame;
  if (index != kAllCountdowns) return 0;
  int32_t largest = countdowns_[0].frame;
  for (const kxFrameCounter& c : countdowns_)
    if (c.frame > largest) largest = c.frame;
  return largest;
}

// ---- Cancel mask ----

bool kxPlayerActionManager::AddInputCommand(const kxCancelMaskEvent* event) {
  if (event == nullptr) return false;
  auto at = cancelEvents_.begin();
  while (at != cancelEvents_.end() && at->frame <= event->frame) ++at;
  cancelEvents_.insert(at, *event);
  cancelEventsFromAnimation_ = 0;
  return true;
}

void kxPlayerActionManager::LoadCommandList(int32_t animationId) {
  int32_t count = 0;
  const kxMotionEventRecord* records = owner_ != nullptr ? owner_->GetAnmMotionEvents(animationId, &count)
                                                         : static_cast<const kxMotionEventRecord*>(nullptr);
  for (int32_t i = 0; records != nullptr && i < count; ++i) {
    const kxMotionEventRecord& r = records[i];
    if (r.kind < 139 || r.kind > 141) continue;
    kxCancelMaskEvent e;
    e.op = r.kind - 138;
    e.frame = r.frame == kxMotionEventFrameSpecial1 ? -1 : r.frame;
    e.bits = static_cast<uint32_t>(r.mode);
    e.requiredFlags = r.requiredFlags;
    e.excludedFlags = r.excludedFlags;
    cancelEvents_.push_back(e);
  }
  // Stable, so events of one frame keep the order the animation gives them.
  for (size_t i = 1; i < cancelEvents_.size(); ++i) {
    const kxCancelMaskEvent e = cancelEvents_[i];
    size_t j = i;
    while (j > 0 && cancelEvents_[j - 1].frame > e.frame) {
      cancelEvents_[j] = cancelEvents_[j - 1];
      --j;
    }
    cancelEvents_[j] = e;
  }
  cancelEventsFromAnimation_ = 1;
}

void kxPlayerActionManager::ResetCancelWindows() {
  cancelMask_ = 0;
  cancelEvents_.clear();
  cancelEventsFromAnimation_ = 0;
  const kxCancelMaskEvent closeAll{-1, 0u, kxCancelMaskEvent::kSet, 0u, 0u};
  AddInputCommand(&closeAll);
}

void kxPlayerActionManager::ResetCommandList(int32_t animationId) {
  ResetCancelWindows();
  LoadCommandList(animationId);
}
