#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "memory/zokxmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SpecialMove_Decorator, "kxPlAct_SpecialMove_Decorator", kxPlAct_SpecialMove);

kxPlAct_SpecialMove_Decorator::kxPlAct_SpecialMove_Decorator(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), inner_(inner) {}

kxPlAct_SpecialMove_Decorator::~kxPlAct_SpecialMove_Decorator() {
  zokxDestroy(inner_);
  inner_ = nullptr;
}

kxPlAct_SpecialMove* kxPlAct_SpecialMove_Decorator::GetInnermost() const {
  kxPlAct_SpecialMove* at = inner_;
  // The class registry tells a decorator; the three decorators registered
  // as plain special moves end the walk like a move does.
  while (at != nullptr) {
    kxPlAct_SpecialMove_Decorator* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(at);
    if (decorator == nullptr) return at;
    at = decorator->inner_;
  }
  return nullptr;
}

bool kxPlAct_SpecialMove_Decorator::CallInnerIsExecutable(int32_t button) {
  return inner_ != nullptr ? inner_->IsExecutable(button) : kxPlAct_SpecialMove::IsExecutable(button);
}

void kxPlAct_SpecialMove_Decorator::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (inner_ != nullptr)
    inner_->Begin(previousId, previous);
  else
    kxPlAct_SpecialMove::Begin(previousId, previous);
}

void kxPlAct_SpecialMove_Decorator::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (inner_ != nullptr)
    inner_->End(nextId, next);
  else
    kxPlAct_SpecialMove::End(nextId, next);
}

void kxPlAct_SpecialMove_Decorator::SetStartFrame(int32_t frame) {
  kxPlAct_SpecialMove::SetStartFrame(frame);
  if (inner_ != nullptr) inner_->SetStartFrame(frame);
}

bool kxPlAct_SpecialMove_Decorator::Ctrl() { return inner_ != nullptr ? inner_->Ctrl() : kxPlAct_SpecialMove::Ctrl(); }

bool kxPlAct_SpecialMove_Decorator::CtrlInput() {
  return inner_ != nullptr ? inner_->CtrlInput() : kxPlAct_SpecialMove::CtrlInput();
}

bool kxPlAct_SpecialMove_Decorator::CtrlInterFrame() {
  return inner_ != nullptr ? inner_->CtrlInterFrame() : kxPlAct_SpecialMove::CtrlInterFrame();
}

bool kxPlAct_SpecialMove_Decorator::OnMotionEvent(int32_t kind, int32_t parameter) {
  return inner_ != nullptr ? inner_->OnMotionEvent(kind, parameter)
                           : kxPlAct_SpecialMove::OnMotionEvent(kind, parameter);
}

void kxPlAct_SpecialMove_Decorator::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (inner_ != nullptr)
    inner_->PostBegin(previousId, previous);
  else
    kxPlAct_SpecialMove::PostBegin(previousId, previous);
}

void kxPlAct_SpecialMove_Decorator::SetButton(int32_t value) {
  kxPlAct_SpecialMove::SetButton(value);
  if (inner_ != nullptr) inner_->SetButton(value);
}

bool kxPlAct_SpecialMove_Decorator::RequestFollowUp(kxPlayerActionManager* target, int32_t id, int32_t kind) {
  return target != nullptr && target->RequestActionEx(id, GetMoveButton(), true, false, kind, GetStartFrame());
}
