#include "battle/player/kxplayer/action/actioncommand/kxplact_supportentry.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SupportEntry, "kxPlAct_SupportEntry", kxPlayerActionCommand);

namespace {

constexpr int32_t kEventLanded = 9;

}  // namespace

kxPlAct_SupportEntry::kxPlAct_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_SupportEntry::BeginAirborne(kxPlayerActionCommand& action) {
  if (kxPlayer* owner = action.GetOwner()) owner->SetGroundState(kxCharacterBase::kInAir);
}

void kxPlAct_SupportEntry::CtrlAirborne(kxPlayerActionCommand& action) {
  kxPlayer* owner = action.GetOwner();
  if (owner == nullptr) return;
  owner->moveFraction = 0.0f;
  if (owner->GetMovement().verticalSpeed > 0.0f) return;
  if (owner->IsAnmEnd()) action.GetManager()->RequestAction(kPlActFall, 0);
}

void kxPlAct_SupportEntry::OnLandingEvent(kxPlayerActionCommand& action, int32_t kind) {
  if (kind == kEventLanded) action.GetManager()->RequestAction(kPlActLand, 0);
}

void kxPlAct_SupportEntry::StartEntryAnm() {
  if (owner == nullptr) return;
  if (owner->HasAnm(kFrontAnm))
    PlayAnm(kFrontAnm);
  else if (owner->HasAnm(kBackAnm))
    PlayAnm(kBackAnm);
}

void kxPlAct_SupportEntry::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  BeginAirborne(*this);
  StartEntryAnm();
  owner->PlayVoiceSlot(kEntryVoice, 0, 1.0f);
  owner->SetLandingStiffness(-1, -1);
}

void kxPlAct_SupportEntry::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner != nullptr) owner->ResetHeight();
}

bool kxPlAct_SupportEntry::CtrlInterFrame() {
  if (owner != nullptr) owner->moveFraction = 0.0f;
  return true;
}

bool kxPlAct_SupportEntry::OnMotionEvent(int32_t kind, int32_t) {
  OnLandingEvent(*this, kind);
  return true;
}

bool kxPlAct_SupportEntry::Ctrl() {
  CtrlAirborne(*this);
  return true;
}
