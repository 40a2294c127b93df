#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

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
