#include "system/ui/kxuicmnbase.h"

#include "kxpadinput.h"
#include "sound/kxsndsys.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

uint32_t CmnBasePressedButtons() {
  const kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
}

void CmnBasePlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void CmnBaseOpen(kxUiTransition* transition) {
  if (transition == nullptr) return;
  const int32_t phase = transition->GetPhase();
  if (phase != kxUiTransition::kOpening && phase != kxUiTransition::kOpened) transition->Open();
}

void CmnBaseClose(kxUiTransition* transition) {
  if (transition != nullptr) transition->Close();
}

}  // namespace

void kxUiCmnBase::Ctrl() {
  UpdateState();
  kxUiObjectBase::Ctrl();
}

void kxUiCmnBase::HoldMenuPresses() {
  const kxUiManager* ui = kxUiManager::Get();
  if (ui != nullptr && ui->padInput != nullptr) ui->padInput->HoldPresses();
}

void kxUiCmnBase::HoldMenuMoves() {
  const kxUiManager* ui = kxUiManager::Get();
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t choices = system != nullptr ? system->confirmMask | system->cancelMask : 0;
  if (ui != nullptr && ui->padInput != nullptr) ui->padInput->HoldPresses(~choices);
}

void kxUiCmnBase::UpdateState() {
  // A screen that leaves does not take the presses made meanwhile: they wait
  // for the screen that takes input next (the one it returns to).
  if (state == kCmnClosing) HoldMenuMoves();
  switch (state) {
    case kCmnOpenStart: OnOpenStart(); break;
    case kCmnOpening: OnOpening(); break;
    case kCmnOpen: OnOpen(); break;
    case kCmnClosing: OnClosed(); break;
    case kCmnClosed: WhileClosed(); break;
    default: break;
  }
}

void kxUiCmnBase::ResetState() {
  kxUiObjectBase::ResetState();
  SetResult(0);
  SetInputEnabled(0);
  cancelled_ = 0;
  done_ = 0;
}

void kxUiCmnBase::OnOpening() {
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiCmnBase::OnOpen() {
  if (!IsInputEnabled()) return;
  const uint32_t pressed = CmnBasePressedButtons();
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t decide = system != nullptr ? system->confirmMask : 0;
  const uint32_t cancel = system != nullptr ? system->cancelMask : 0;
  if ((pressed & decide) != 0) {
    CmnBasePlaySound(kSoundDecide);
    return;
  }
  if ((pressed & cancel) != 0) {
    CmnBasePlaySound(kSoundCancel);
    cancelled_ = 1;
    SetResult(0);
    SetState(kCmnClosing);
  }
}

void OpenKeyHelp(kxUiCmnBase* screen) { CmnBaseOpen(screen->GetKeyHelpTransition()); }
void CloseKeyHelp(kxUiCmnBase* screen) { CmnBaseClose(screen->GetKeyHelpTransition()); }
void OpenWindow(kxUiCmnBase* screen) { CmnBaseOpen(screen->GetWindowTransition()); }
void CloseWindow(kxUiCmnBase* screen) { CmnBaseClose(screen->GetWindowTransition()); }
