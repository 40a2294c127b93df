#include "system/ui/cmn/kxuinetdialog.h"

#include "ui/kxuiclump.h"
#include "zokxsystem.h"

namespace {

int32_t NetDialogSteps(int32_t thirtieths) {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  return static_cast<int32_t>(static_cast<float>(thirtieths) / (30.0f / static_cast<float>(rate)));
}

}  // namespace

kxUiNetDialog::kxUiNetDialog()
    : kxUiDialogApp("kxUiNetDialog::Ctrl", 28, kTaskMask, "kxUiNetDialog::Draw", 115, kTaskMask) {}

void kxUiNetDialog::Create() { CreateDefault(); }

void kxUiNetDialog::SetWaitMode(int32_t on) {
  waitMode_ = on;
  if (frame != nullptr) frame->SetVisible(on != 0 ? 0 : 1);
  SetBackdropVisible(on != 0 ? 0 : 1);
  SetSteps(NetDialogSteps(on != 0 ? 4 : 5));
}

void kxUiNetDialog::Close() {
  if (GetPhase() == kOpening) {
    closePending_ = 1;
  } else {
    kxUiTransition::Close();
  }
}

void kxUiNetDialog::OnCtrl() {
  kxUiDialogApp::OnCtrl();
  if (closePending_ != 0 && CurrentPhase() == kOpened) {
    closePending_ = 0;
    kxUiTransition::Close();
  }
}
