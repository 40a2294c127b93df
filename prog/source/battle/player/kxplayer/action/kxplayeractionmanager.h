#pragma once
// The fighter's actions: one action object per action id 0-160, which one
// is current, the accepted request waiting to be applied, and the cancel
// mask that decides which requests may interrupt the current action. Every
// change of action goes through a request checked against priorities,
// cancel permissions, countdowns and status conditions; the change itself
// ends the old action and starts the new one. One manager lives inside
// every fighter and runs on the thread that runs the fighter's steps.

#include <cstdint>

#include "battle/player/kxcharacter_base/kxframecounter.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "std/zokxvector.h"

class kxPlayer;
class kxPlayerActionCommand;
class kxPlAct_SpecialMove;
class kxDamageInfo;

// A request: the id, who asks and why (kind), and the start frame stamped
// on the action (-1 = now).
struct kxPlayerActionRequest {
  int32_t id = 0;
  int32_t kind = 0;
  int32_t startFrame = -1;
};

// A timed change of the cancel mask. It applies only when the owner's state
// flags hold every required bit (or none is given) and not every excluded
// bit (or none is given).
struct kxCancelMaskEvent {
  enum Op : int32_t { kOr = 1, kClear = 2, kSet = 3 };
  int32_t frame = -1;  // -1 = at once
  uint32_t bits = 0;
  int32_t op = kOr;
  uint32_t requiredFlags = 0;
  uint32_t excludedFlags = 0;
};

// The current action's frame count, advanced by the owner's speed rate.
struct kxActionFrameCount {
  float frames = -1.0f;
  int32_t wholeFrames = 0;
  int32_t changed = 0;
  int32_t increased = 0;
  int32_t decreased = 0;
  // Whole frames from `frames` (outside the int32 range: the smallest int32)
  // and the change flags against the last value.
  void Update();
};

class kxPlayerActionManager {
 public:
  static constexpr int32_t kActionCount = kxActionIdCount;
  static constexpr int32_t kCountdownCount = 6;
  // Countdown index addressing all six.
  static constexpr int32_t kAllCountdowns = 6;

  // The HUD hears of an id with a command-list number becoming current.
  using HudNotifyFn = void (*)(kxPlayer* owner, int32_t side, int32_t commandNumber);
  static void SetHudNotify(HudNotifyFn fn);
  // An action reports a command it performed to the battle HUD (nothing
  // while no HUD listens).
  static void NotifyHud(kxPlayer* owner, int32_t commandNumber);
  // Told of every special move (or decorated one) that becomes current, with
  // the owner's side, the move's name from its special-move data ("spm_1")
  // and the move a decorated chain wraps (else the move itself); the
  // headless runs print them. Null: nobody.
  using SpecialMoveObserver = void (*)(int32_t side, const char* name, const kxPlAct_SpecialMove* move);
  static void SetSpecialMoveObserver(SpecialMoveObserver observer);

  kxPlayerActionManager();
  ~kxPlayerActionManager();
  kxPlayerActionManager(const kxPlayerActionManager&) = delete;
  kxPlayerActionManager& operator=(const kxPlayerActionManager&) = delete;

  // ---- Owner and slots.
  // False when an owner is already set or the argument is null.
  bool SetOwner(kxPlayer* player);
  kxPlayer* GetOwner() const { return owner_; }
  // The default object of every id for the owner, replacing all slots;
  // false without an owner.
  bool BuildDefaultActions();
  // Stores an action made with ZOKX_NEW under ids 1-160, deleting the one
  // there; false without an owner, for another id or a null action (the
  // caller keeps a refused action). The slot takes the new object at once;
  // the object of the current action's id, which has begun, is kept alive
  // until the next change, which ends it (not the newcomer, which never
  // began) and then deletes it: an action may replace its own slot from
  // its own step.
  bool RegisterAction(int32_t id, kxPlayerActionCommand* action);
  // The pending request is dropped (id 0, kind 0, start frame -1).
  void CancelPending() {
    pending_ = kxPlayerActionRequest{0, 0, -1};
    pendingValid_ = 0;
  }
  kxPlayerActionCommand* GetAction(int32_t id) const;
  const char* GetActionName(int32_t id) const;
  void DeleteAllActions();

  // ---- Requests; each true when accepted and now pending.
  bool RequestAction(int32_t id, int32_t kind);
  bool RequestActionUnforced(int32_t id, int32_t kind);
  bool RequestActionNow(int32_t id, int32_t kind);
  bool RequestNormalAttack(int32_t id, int32_t posture, int32_t kind);
  // Makes the request the current action at once, without ending or
  // starting an action object (the fighter's set-up starts in Nut so).
  void MakeRequestCurrent(const kxPlayerActionRequest& request);
  // Special moves only.
  bool RequestActionEx(int32_t id, int32_t button, bool force, bool checkPriority, int32_t kind, int32_t startFrame);
  // The fighter's decision step.
  bool RequestDecidedAction(int32_t id, int32_t button, bool force, bool checkPriority);
  // Nut on the ground, Fall in the air (Nut without a fall animation).
  bool RequestFallOrFallback();
  bool RequestFallAndApply();
  // The sealed attack in place of a fourth-button move under conditions 29
  // and 30.
  bool RequestStyleSealRedirect(int32_t button);

  // ---- Checks.
  bool CheckRequest(const kxPlayerActionRequest& request, bool force, bool checkPriority);
  bool CheckRequestById(int32_t id, bool force, bool checkPriority);
  // The fighter's state allows the special move of that slot (the owner's
  // special-move test) and the move itself is executable with `button`;
  // false for a slot without a special move.
  bool IsSpecialMoveUsable(int32_t id, int32_t button);
  bool IsCancelAllowed(int32_t id);
  bool HasCancelFlag(uint32_t bit);
  bool IsExtraCancelOpen() { return HasCancelFlag(kCancelExtra); }
  // The id a request becomes under the owner's status conditions.
  int32_t SubstituteAction(const kxPlayerActionRequest& request, int32_t button);
  bool CheckSubstitution(const kxPlayerActionRequest& request, int32_t button);
  bool IsCrouchingActionId(int32_t id) const;
  bool IsCurrentActionSet() const { return IsCrouchingActionId(current_.id); }
  // The owner is free to act: its current action is a neutral or movement
  // action (standing, crouching, running, stepping, axis moves, jumping,
  // falling from a jump, landing).
  bool IsInFreeState() const;

  // ---- Per-frame entry points.
  void Update();
  void CtrlInput();
  void CtrlInterFrame();
  void ApplyRequest();
  void CtrlCountdowns();
  // The fighter's post-control step calls it after its combo and guard
  // bookkeeping; the manager keeps nothing that must settle after the
  // movement (requests, cancel windows and countdowns all step in Update
  // and CtrlCountdowns), so it does no work.
  void PostCtrl() {}
  void CallCtrlHoldAttach();
  void DeferDirectionAnm();
  bool NotifyMotionEvent(int32_t kind, int32_t parameter);
  bool CallCanAttackHit(int32_t a, int32_t b, int32_t c);
  void CallModifyHit(kxDamageInfo* hit);

  // ---- Countdowns 0-5 (6 = all six).
  void SetCountdown(int32_t index, int32_t frames);
  void ResetCountdown(int32_t index);
  int32_t GetCountdown(int32_t index) const;

  // ---- Cancel mask.
  bool AddInputCommand(const kxCancelMaskEvent* event);
  void LoadCommandList(int32_t animationId);
  void ResetCancelWindows();
  void ResetCommandList(int32_t animationId);
  // The raw mask, without bringing it up to date.
  uint32_t GetCancelMask() const { return cancelMask_; }
  int32_t GetCancelEventCount() const { return static_cast<int32_t>(cancelEvents_.size()); }

  // ---- Per-id tables (ids outside 0-160 are ignored / answer the default).
  void SetEnabled(int32_t id, int32_t flag);
  int32_t IsEnabled(int32_t id) const;
  void SetSubstitutionExempt(int32_t id, int32_t flag);
  int32_t IsSubstitutionExempt(int32_t id) const;
  void SetHudCommandId(int32_t id, int32_t number);
  int32_t GetHudCommandId(int32_t id) const;
  kxActionComboWeight* GetComboWeight() const { return comboWeight_; }

  // ---- Records and clocks.
  const kxPlayerActionRequest& GetCurrent() const { return current_; }
  const kxPlayerActionRequest& GetPrevious() const { return previous_; }
  const kxPlayerActionRequest& GetPending() const { return pending_; }
  int32_t IsPendingValid() const { return pendingValid_; }
  int32_t GetCurrentId() const { return current_.id; }
  kxPlayerActionCommand* GetCurrentAction() const { return GetAction(current_.id); }
  int32_t GetClock() const { return clock_; }
  int32_t GetPreviousClock() const { return previousClock_; }
  int32_t GetClockStep() const { return clockStep_; }
  // Whole frames the current action has run, counting its first frame as 1
  // (the clock starts one step below zero).
  int32_t GetClockFrames() const {
    const int32_t step = clockStep_ > 0 ? clockStep_ : 1;
    return (clock_ + step) / step;
  }
  // The time units per frame (the fighter's movement step sets it).
  void SetClockStep(int32_t step) { clockStep_ = step; }
  const kxActionFrameCount& GetFrameCounter() const { return frameCounter_; }
  void SetReservedActionId(int32_t id) { reservedActionId_ = id; }
  int32_t GetReservedActionId() const { return reservedActionId_; }
  int32_t GetLastJumpLikeId() const { return lastJumpLikeId_; }
  // Two words set when the fighter is linked to its opponent.
  void SetLinkWords(int32_t a, int32_t b) {
    linkWords_[0] = a;
    linkWords_[1] = b;
  }
  int32_t GetLinkWord(int32_t index) const { return linkWords_[index & 1]; }

 private:
  bool Request(const kxPlayerActionRequest& request, bool force, bool checkPriority);
  int32_t GetPriorityOf(int32_t id) const;
  bool PriorityAllows(int32_t currentId, int32_t newId) const;
  bool PendingAllows(int32_t pendingId, int32_t newId, int32_t currentId) const;
  bool MaskOpens(int32_t id) const;
  void UpdateCancelMask();
  void ApplyPendingRequest();
  bool ChangeEndsMovement() const;
  void ChangeAction();
  void ResetClock();
  void AdvanceClock();
  bool ShouldRunComboWeightStep();
  bool IsAirborne() const;
  bool IsJumpLikeId(int32_t id) const;
  bool IsStepLikeId(int32_t id) const;
  bool IsPlainStyleAction(int32_t id) const;

  kxPlayerActionCommand* actions_[kActionCount] = {};
  // The running object a registration took out of the current action's
  // slot, until the next change ends and deletes it.
  kxPlayerActionCommand* retired_ = nullptr;
  int32_t retiredId_ = 0;
  int32_t enabled_[kActionCount];
  int32_t substitutionExempt_[kActionCount];
  int32_t hudCommandId_[kActionCount];
  kxActionComboWeight* comboWeight_ = nullptr;
  kxFrameCounter countdowns_[kCountdownCount];
  kxPlayer* owner_ = nullptr;
  kxPlayerActionRequest current_;
  kxPlayerActionRequest previous_;
  kxPlayerActionRequest pending_;
  int32_t clock_ = 0;
  int32_t previousClock_ = 0;
  int32_t clockStep_ = 0;
  int32_t pendingValid_ = 0;
  int32_t reservedActionId_ = 0;
  int32_t lastJumpLikeId_ = 0;
  uint32_t cancelMask_ = 0xFFFFFFFFu;
  zokxVector<kxCancelMaskEvent> cancelEvents_;
  int32_t cancelEventsFromAnimation_ = 0;
  kxActionFrameCount frameCounter_;
  int32_t linkWords_[2] = {0, 0};
};
