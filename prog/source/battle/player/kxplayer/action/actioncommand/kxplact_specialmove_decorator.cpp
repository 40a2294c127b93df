#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

#include "battle/player/kxplayer.h"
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

bool kxPlAct_SpecialMove_Decorator::IsExecutable(int32_t button) {
  return (owner == nullptr || owner->AllowsDecoratedMove()) && CallInnerIsExecutable(button);
}

bool kxPlAct_SpecialMove_Decorator::CallInnerIsExecutable(int32_t button) {
  return inner_ != nullptr ? inner_->IsExecutable(button) : kxPlAct_SpecialMove::IsExecutable(button);
}

// ---- Forwarding. Without a wrapped object each operation is the special
// move's own.
#define KX_FORWARD(call) (inner_ != nullptr ? inner_->call : kxPlAct_SpecialMove::call)

void kxPlAct_SpecialMove_Decorator::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  KX_FORWARD(Begin(previousId, previous));
}
void kxPlAct_SpecialMove_Decorator::End(int32_t nextId, kxPlayerActionCommand* next) {
  // The decorator's own state and end request go back to their start too.
  kxPlayerActionCommand::End(nextId, next);
  KX_FORWARD(End(nextId, next));
}
void kxPlAct_SpecialMove_Decorator::SetStartFrame(int32_t frame) {
  kxPlAct_SpecialMove::SetStartFrame(frame);
  if (inner_ != nullptr) inner_->SetStartFrame(frame);
}
bool kxPlAct_SpecialMove_Decorator::CtrlInterFrame() { return KX_FORWARD(CtrlInterFrame()); }
bool kxPlAct_SpecialMove_Decorator::CanCancelInto(int32_t requestedId) {
  return KX_FORWARD(CanCancelInto(requestedId));
}
bool kxPlAct_SpecialMove_Decorator::CanStart(int32_t currentId) { return KX_FORWARD(CanStart(currentId)); }
bool kxPlAct_SpecialMove_Decorator::OnMotionEvent(int32_t kind, int32_t parameter) {
  return KX_FORWARD(OnMotionEvent(kind, parameter));
}
void kxPlAct_SpecialMove_Decorator::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  KX_FORWARD(PostBegin(previousId, previous));
}
bool kxPlAct_SpecialMove_Decorator::CanAttackHit(int32_t a, int32_t b, int32_t c) {
  return KX_FORWARD(CanAttackHit(a, b, c));
}
bool kxPlAct_SpecialMove_Decorator::CanBeHit() { return KX_FORWARD(CanBeHit()); }
void kxPlAct_SpecialMove_Decorator::SetUseCancelEffect(int32_t flag) { KX_FORWARD(SetUseCancelEffect(flag)); }
void kxPlAct_SpecialMove_Decorator::ModifyHit(kxDamageInfo* hit) { KX_FORWARD(ModifyHit(hit)); }
bool kxPlAct_SpecialMove_Decorator::AllowsHitCamera() const { return KX_FORWARD(AllowsHitCamera()); }
bool kxPlAct_SpecialMove_Decorator::AllowsOpponentHitCamera() const { return KX_FORWARD(AllowsOpponentHitCamera()); }
void kxPlAct_SpecialMove_Decorator::CtrlInterFrameSub() { KX_FORWARD(CtrlInterFrameSub()); }
int32_t kxPlAct_SpecialMove_Decorator::GetStartFrame() { return KX_FORWARD(GetStartFrame()); }
uint32_t kxPlAct_SpecialMove_Decorator::GetCancelBits(int32_t id) { return KX_FORWARD(GetCancelBits(id)); }
bool kxPlAct_SpecialMove_Decorator::Ctrl() { return KX_FORWARD(Ctrl()); }
bool kxPlAct_SpecialMove_Decorator::CtrlInput() { return KX_FORWARD(CtrlInput()); }
int32_t kxPlAct_SpecialMove_Decorator::GetAirState() const { return KX_FORWARD(GetAirState()); }
void kxPlAct_SpecialMove_Decorator::SetAttackFlags(uint32_t flags) { KX_FORWARD(SetAttackFlags(flags)); }
void kxPlAct_SpecialMove_Decorator::AddAttackFlags(uint32_t bits) { KX_FORWARD(AddAttackFlags(bits)); }
void kxPlAct_SpecialMove_Decorator::RemoveAttackFlags(uint32_t bits) { KX_FORWARD(RemoveAttackFlags(bits)); }
uint32_t kxPlAct_SpecialMove_Decorator::GetAttackFlags() const { return KX_FORWARD(GetAttackFlags()); }
int32_t kxPlAct_SpecialMove_Decorator::GetStartAnimationId() const { return KX_FORWARD(GetStartAnimationId()); }
void kxPlAct_SpecialMove_Decorator::SetStartAnimationId(int32_t id) { KX_FORWARD(SetStartAnimationId(id)); }
void kxPlAct_SpecialMove_Decorator::SetButton(int32_t value) {
  kxPlAct_SpecialMove::SetButton(value);
  if (inner_ != nullptr) inner_->SetButton(value);
}
int32_t kxPlAct_SpecialMove_Decorator::GetButton() const { return KX_FORWARD(GetButton()); }
bool kxPlAct_SpecialMove_Decorator::IsButtonHeld() const { return KX_FORWARD(IsButtonHeld()); }
bool kxPlAct_SpecialMove_Decorator::IsAirMove() { return KX_FORWARD(IsAirMove()); }
void kxPlAct_SpecialMove_Decorator::SetConditionFlags(uint32_t flags) { KX_FORWARD(SetConditionFlags(flags)); }
uint32_t kxPlAct_SpecialMove_Decorator::GetConditionFlags() const { return KX_FORWARD(GetConditionFlags()); }
void kxPlAct_SpecialMove_Decorator::SetIgnoreEndPosType(int32_t flag) { KX_FORWARD(SetIgnoreEndPosType(flag)); }
void kxPlAct_SpecialMove_Decorator::SetStartSetDirection(int32_t flag) { KX_FORWARD(SetStartSetDirection(flag)); }
bool kxPlAct_SpecialMove_Decorator::ConsumesGauge(int32_t button) const { return KX_FORWARD(ConsumesGauge(button)); }
bool kxPlAct_SpecialMove_Decorator::IsReplacedWhenSealed() const { return KX_FORWARD(IsReplacedWhenSealed()); }
bool kxPlAct_SpecialMove_Decorator::KeepsRequestButton() const { return KX_FORWARD(KeepsRequestButton()); }
int32_t kxPlAct_SpecialMove_Decorator::GetComboWeightIndexMode() const { return KX_FORWARD(GetComboWeightIndexMode()); }
bool kxPlAct_SpecialMove_Decorator::IsDirectAttackInvalidated() const {
  return KX_FORWARD(IsDirectAttackInvalidated());
}
void kxPlAct_SpecialMove_Decorator::InvalidateDirectAttack() { KX_FORWARD(InvalidateDirectAttack()); }
bool kxPlAct_SpecialMove_Decorator::IsDerivedFired() const { return KX_FORWARD(IsDerivedFired()); }
int32_t kxPlAct_SpecialMove_Decorator::GetJumpDirection() const { return KX_FORWARD(GetJumpDirection()); }
bool kxPlAct_SpecialMove_Decorator::IsOwnBodyAttack() const { return KX_FORWARD(IsOwnBodyAttack()); }

void kxPlAct_SpecialMove_Decorator::RequestEnd() {
  kxPlAct_SpecialMove::RequestEnd();
  if (inner_ != nullptr) inner_->RequestEnd();
}

#undef KX_FORWARD

bool kxPlAct_SpecialMove_Decorator::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  (void)data;
  return ReadParameters(element);
}

bool kxPlAct_SpecialMove_Decorator::ReadParameters(const cmnXmlElement* element) {
  (void)element;
  return true;
}

bool kxPlAct_SpecialMove_Decorator::RequestFollowUp(kxPlayerActionManager* target, int32_t id, int32_t kind) {
  return target != nullptr && target->RequestActionEx(id, GetMoveButton(), true, false, kind, GetStartFrame());
}
