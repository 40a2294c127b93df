#pragma once
// Base of the special-move decorators: a special move that wraps another one
// (a move or another decorator) and changes one aspect of it. Every
// operation goes on to the wrapped object unless a decorator class changes
// it; the decorator keeps its own state machine, end request, cancel
// windows, posture rule and button strength. The decorator owns the object
// it wraps and deletes it with itself, so deleting the outermost object of a
// chain deletes the whole chain.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SpecialMove_Decorator : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SpecialMove_Decorator(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  ~kxPlAct_SpecialMove_Decorator() override;

  // The wrapped object (null for a decorator made without one).
  kxPlAct_SpecialMove* GetInner() const { return inner_; }
  // The first object down the chain that is no decorator by the class
  // registry; null when the chain ends in a decorator without an inner
  // object.
  kxPlAct_SpecialMove* GetInnermost() const;
  // A decorator without a test of its own asks the fighter first (a style
  // may refuse every decorated move while its second body is busy).
  bool IsExecutable(int32_t button) override;
  bool CallInnerIsExecutable(int32_t button);

  // ---- Forwarded to the wrapped object (each the special move's own
  // without one).
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  // Stamped on the decorator too, so that either answers the same frame.
  void SetStartFrame(int32_t frame) override;
  bool CtrlInterFrame() override;
  bool CanCancelInto(int32_t requestedId) override;
  bool CanStart(int32_t currentId) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanAttackHit(int32_t a, int32_t b, int32_t c) override;
  bool CanBeHit() override;
  void SetUseCancelEffect(int32_t flag) override;
  void ModifyHit(kxDamageInfo* hit) override;
  bool AllowsHitCamera() const override;
  bool AllowsOpponentHitCamera() const override;
  void CtrlInterFrameSub() override;
  int32_t GetStartFrame() override;
  uint32_t GetCancelBits(int32_t id) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  int32_t GetAirState() const override;
  void SetAttackFlags(uint32_t flags) override;
  void AddAttackFlags(uint32_t bits) override;
  void RemoveAttackFlags(uint32_t bits) override;
  uint32_t GetAttackFlags() const override;
  int32_t GetStartAnimationId() const override;
  void SetStartAnimationId(int32_t id) override;
  // The button is kept here as well, so that the decorator's own strength
  // rule answers the same bits.
  void SetButton(int32_t value) override;
  int32_t GetButton() const override;
  bool IsButtonHeld() const override;
  bool IsAirMove() override;
  void SetConditionFlags(uint32_t flags) override;
  uint32_t GetConditionFlags() const override;
  void SetIgnoreEndPosType(int32_t flag) override;
  void SetStartSetDirection(int32_t flag) override;
  bool ConsumesGauge(int32_t button) const override;
  bool IsReplacedWhenSealed() const override;
  bool KeepsRequestButton() const override;
  int32_t GetComboWeightIndexMode() const override;
  bool IsDirectAttackInvalidated() const override;
  void InvalidateDirectAttack() override;
  bool IsDerivedFired() const override;
  int32_t GetJumpDirection() const override;
  bool IsOwnBodyAttack() const override;
  // The end request is the decorator's own and also reaches the wrapped
  // object, whose start reads it (a move handed over with its end requested
  // plays no cancel effect, decorated or not).
  void RequestEnd() override;

  // ---- The decorator's own. The loader hands it its "Decorator" element:
  // LoadParameters reads it through ReadParameters, which reads nothing
  // here (decorator classes read their attributes).
  bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  // ---- Helpers of the decorator classes.
  // The wrapped move's button (the decorator's own without one).
  int32_t GetMoveButton() const { return inner_ != nullptr ? inner_->GetButton() : button; }
  // A decorator's follow-up on `target` (nothing on null): the move's
  // button, forced, without the cancel check, with the start frame.
  bool RequestFollowUp(kxPlayerActionManager* target, int32_t id, int32_t kind);

  // Three work words of a decorator (a rate and two words) that code
  // building a chain by hand sets, the fighter's super-attack start among
  // them.
  void SetWorkWords(float rate, int32_t a, int32_t b) {
    workRate = rate;
    workA = a;
    workB = b;
  }
  float workRate = 0.0f;
  int32_t workA = 0;
  int32_t workB = 0;
  // "Base"; a command-derived decorator says "Derived".
  const char* tag = "Base";

 private:
  kxPlAct_SpecialMove* inner_ = nullptr;
};
