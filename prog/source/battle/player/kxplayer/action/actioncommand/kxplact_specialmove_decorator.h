#pragma once
// Base of the special-move decorators: a special move that wraps another one
// (a move or another decorator) and changes one aspect of it. The decorator
// owns the object it wraps and deletes it with itself, so deleting the
// outermost object of a chain deletes the whole chain.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SpecialMove_Decorator : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SpecialMove_Decorator(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  ~kxPlAct_SpecialMove_Decorator() override;

  // The wrapped object (null for a decorator made without one).
  kxPlAct_SpecialMove* GetInner() const { return inner_; }
  // The first object down the chain that is no decorator; null when the
  // chain ends in a decorator without an inner object.
  kxPlAct_SpecialMove* GetInnermost() const;
  // Whether the move may start is the wrapped object's answer.
  bool IsExecutable(int32_t button) override { return CallInnerIsExecutable(button); }
  bool CallInnerIsExecutable(int32_t button);

  // The steps of the move are the wrapped object's; a decorator replaces
  // the few it changes. Without a wrapped object each is the special
  // move's own.
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void SetStartFrame(int32_t frame) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  bool CtrlInterFrame() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // The button of the request goes to the wrapped object too.
  void SetButton(int32_t value) override;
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
