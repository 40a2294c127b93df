#include "network/kxsystemdialog.h"

#include "file/zokxsysfile.h"
#include "kxfwservicehooks.h"
#include "memory/zokxmemory.h"
#include "ui/kxuiselectwindow.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kCtrlPriority = 60;
constexpr int32_t kDrawPriority = 112;

void StepSystemDialog() { kxSystemDialog::Get()->Update(); }

}  // namespace

kxSystemDialog* kxSystemDialog::Get() {
  static kxSystemDialog dialog;
  return &dialog;
}

kxSystemDialog::kxSystemDialog() { pad_.ResetSlots(); }

kxSystemDialog::~kxSystemDialog() { Release(); }

void kxSystemDialog::Release() {
  zokxDestroy(window_);
  window_ = nullptr;
  state_ = kIdle;
  result_ = kNoResult;
}

int32_t kxSystemDialog::Open(int32_t kind, int32_t defaultChoice, const char* text) {
  if (state_ != kIdle) return 1;
  int32_t choice = defaultChoice == 1 ? 1 : 0;
  if (kind == kOk) choice = 0;  // the only row
  window_ = ZOKX_NEW kxUiSelectWindow("kxSceneAdvBattleMapSelectWindow::Ctrl", kCtrlPriority, 0,
                                      "kxSceneAdvBattleMapSelectWindow::Draw", kDrawPriority, 0);
  window_->Setup();
  if (kind == kOk) {
    window_->AddItem("MSG_OK", true, true);
  } else {
    window_->AddItem("MSG_Yes", true, true);
    window_->AddItem("MSG_No", true, false);
  }
  window_->SetTitle(text != nullptr ? text : "");
  // Only a choice closes the box: a cancel would answer for the player.
  window_->DisableCancel();
  if (window_->list != nullptr) {
    window_->list->SetInput(&pad_);
    window_->list->cursor = choice;
  }
  window_->Open(false);
  window_->SetPosition(window_->position.x, window_->position.y, kDepth);
  state_ = kOpen;
  result_ = kNoResult;
  if (zokxSystem* system = zokxSystem::Get()) {
    savedOwner_ = static_cast<uint32_t>(system->GetInputOwner()) & 0xFFFFu;
    system->SetInputOwner(kInputOwner);
  }
  return 0;
}

void kxSystemDialog::Update() {
  switch (state_) {
    case kOpen:
      pad_.Update();
      if (window_ != nullptr && window_->GetPhase() != kxUiTransition::kClosed) return;
      result_ = window_ != nullptr && window_->GetResult() == 1 ? kSecondChoice : kFirstChoice;
      zokxDestroy(window_);
      window_ = nullptr;
      state_ = kClosing;
      return;
    case kClosing:
      if (zokxSystem* system = zokxSystem::Get(); system != nullptr && savedOwner_ != kNoSavedOwner)
        system->SetInputOwner(static_cast<int32_t>(savedOwner_));
      state_ = kIdle;
      return;
    default: return;
  }
}

void kxSystemDialog::ShowFileError() { ++fileErrors_; }

void kxInstallSystemDialogHooks() {
  zokxSetSysFileErrorDialog([] { kxSystemDialog::Get()->ShowFileError(); });
  kxFwServiceHooks hooks = kxGetFwServiceHooks();
  hooks.systemDialogStep = &StepSystemDialog;
  kxSetFwServiceHooks(&hooks);
}
