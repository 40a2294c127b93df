#include "system/ui/cmn/kxuinetdialog.h"

#include <cstring>

#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "zokxsystem.h"

namespace {

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
}

int32_t TransitionSteps(int32_t thirtieths) {
  return static_cast<int32_t>(static_cast<float>(thirtieths) / (30.0f / static_cast<float>(FrameRate())));
}

}  // namespace

kxUiNetDialog::kxUiNetDialog()
    : kxUiDialogApp("kxUiNetDialog::Ctrl", 28, kTaskMask, "kxUiNetDialog::Draw", 115, kTaskMask) {}

kxUiNetDialog::kxUiNetDialog(const char* ctrlName, int32_t ctrlPriority, const char* drawName, int32_t drawPriority,
                             uint32_t mask)
    : kxUiDialogApp(ctrlName, ctrlPriority, mask, drawName, drawPriority, mask) {}

int32_t kxUiNetDialog::DefaultMinShowFrames() {
  static const int32_t frames = static_cast<int32_t>(static_cast<float>(FrameRate()) * 0.5f);
  return frames;
}

void kxUiNetDialog::Create(float depth) {
  CreateParts(1, kFile, kFrameNode);
  SetButtonKindQuiet(kNoKeys);
  SetPosition(position.x, position.y, depth);
  Dismiss();
}

void kxUiNetDialog::OnCreated() {
  searchIcon_ = elements.CreateClump(kFile, kSearchIconNode, kLayer);
  if (searchIcon_ != nullptr) searchIcon_->SetVisible(0);
  SetSearchMode(1);
  SetPosition(position.x, position.y, kDefaultDepth);
  minShowFrames_ = DefaultMinShowFrames();
}

void kxUiNetDialog::Dismiss() {
  const int32_t phase = GetPhase();
  if (phase == kOpening || phase == kOpened) {
    closeRequested_ = 1;
    return;
  }
  closeRequested_ = 0;
  RequestPhase(kClosed);
}

void kxUiNetDialog::SetSearchMode(int32_t on) {
  searchMode_ = on;
  SetSize(baseSize_.x, baseSize_.y);
  SetSteps(TransitionSteps(on != 0 ? 4 : 5));
  if (frame != nullptr) frame->SetVisible(on != 0 ? 0 : 1);
  SetBackdropVisible(on != 0 ? 0 : 1);
}

void kxUiNetDialog::SetSize(float w, float h) {
  baseSize_ = zokxVector2(w, h);
  if (searchMode_ != 0) {
    const bool multiLine = message != nullptr && std::strchr(message->GetText().c_str(), '\n') != nullptr;
    h += multiLine ? kIconRoomMultiLine : kIconRoom;
  }
  kxUiDialogApp::SetSize(w, h);
}

void kxUiNetDialog::OnLayout() {
  if (searchIcon_ == nullptr) return;
  // Centred in the room left below the text.
  zokxVector2 origin;
  GetOrigin(&origin, 0);
  searchIcon_->SetPosition(origin.x + requestedSize.x * 0.5f, origin.y + requestedSize.y - kIconBottomOffset,
                           position.z - 8.0f);
}

void kxUiNetDialog::SetIconVisible(int32_t visible) {
  if (searchIcon_ != nullptr) searchIcon_->SetVisible(visible);
}

// A new opening forgets an earlier dismissal; one that comes after the
// request, before the opening has begun, still closes the dialog.
void kxUiNetDialog::OnOpenRequested() {
  closeRequested_ = 0;
  kxUiDialogApp::OnOpenRequested();
}

void kxUiNetDialog::OnOpenedEntered() {
  SetIconVisible(searchMode_ != 0 ? 1 : 0);
  showCountdown_ = minShowFrames_;
  kxUiDialogApp::OnOpenedEntered();
}

void kxUiNetDialog::OnClosingEntered() {
  SetIconVisible(0);
  kxUiDialogApp::OnClosingEntered();
}

void kxUiNetDialog::OnCtrl() {
  if (CurrentPhase() != kOpened) return;
  kxUiDialogApp::OnCtrl();
  if (showCountdown_ > 0) --showCountdown_;
  if (GetPhase() == kOpened && closeRequested_ != 0 && showCountdown_ == 0) {
    closeRequested_ = 0;
    kxUiTransition::Close();
  }
}

void kxUiNetDialog::CloseIfOpen(kxUiNetDialog* dialog) {
  if (dialog != nullptr && dialog->GetPhase() == kOpened) dialog->kxUiTransition::Close();
}

void kxUiNetDialog::OpenIfClosed(kxUiNetDialog* dialog, const char* textId) {
  if (dialog != nullptr && dialog->GetPhase() == kClosed) dialog->Open(textId, 1);
}

void kxUiNetDialog::ShowWaitIfClosed(kxUiNetDialog* dialog) { OpenIfClosed(dialog, kWaitMessage); }
