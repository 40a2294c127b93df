#include "system/ui/cmn/kxsavemessage.h"

#include "memory/zokxmemory.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "zokxsystem.h"

namespace {

// Transition steps of a duration in thirtieths of a second (10 frames for
// 5 at 60 frames per second).
int32_t SaveMessageSteps(int32_t thirtieths) {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  return static_cast<int32_t>(static_cast<float>(thirtieths) / (30.0f / static_cast<float>(rate)));
}

}  // namespace

kxSaveMessage::~kxSaveMessage() { DeleteWindow(); }

void kxSaveMessage::DeleteWindow() {
  if (window_ == nullptr) return;
  zokxDestroy(window_);
  window_ = nullptr;
}

void kxSaveMessage::ShowSaveNow() { Show(kNoButtons, "MSG_SaveNow", nullptr); }
void kxSaveMessage::ShowSaveFinish() { Show(kNoButtons, "MSG_SaveFinish", nullptr); }
void kxSaveMessage::ShowSaveWarn() { Show(kConfirmOnly, "MSG_SaveWarn", nullptr); }
void kxSaveMessage::ShowCannotSave() { Show(kConfirmOnly, "MSG_SaveCannotWrite", nullptr); }
void kxSaveMessage::ShowBrokenError() { Show(kYesNo, "MSG_SaveDataBrokenError", "MSG_Yes", kYes); }
void kxSaveMessage::ShowVersionError() { Show(kYesNo, "MSG_SaveDataVersionError", "MSG_Yes_002"); }
void kxSaveMessage::ShowVersionError2() { Show(kYesNo, "MSG_SaveDataVersionError_002", "MSG_Yes"); }

void kxSaveMessage::Show(Layout layout, const char* textId, const char* yesLabel, Choice startChoice) {
  DeleteWindow();
  window_ =
      ZOKX_NEW kxUiSelectWindowApp("HealthOutput::Ctrl", kCtrlPriority, 0, "HealthOutput::Draw", kDrawPriority, 0);
  if (window_ == nullptr) return;
  ++shown_;
  window_->Create(kFile, kFrameNode);
  switch (layout) {
    case kNoButtons:
      window_->SetMessageById(textId);
      if (kxIsSpaceSeparatedLanguage(-1)) {
        window_->SetMessageOffset(0.0f, 20.0f);
      } else {
        window_->SetMessageOffset(0.0f, 5.0f);
      }
      window_->soundFlags = 0;
      window_->SetSteps(SaveMessageSteps(5));
      break;
    case kConfirmOnly:
      if (kxUiKeyHelpApp* bar = window_->GetKeyHelp()) bar->AddPreset(0);
      window_->SetMessageById(textId);
      window_->soundFlags = 0;
      window_->SetSteps(SaveMessageSteps(15));
      break;
    case kYesNo:
      window_->SetTwoRows(yesLabel, "MSG_No");
      if (kxUiKeyHelpApp* bar = window_->GetKeyHelp()) bar->AddPreset(0);
      window_->SetMessageById(textId);
      if (kxUiSelectListApp* list = window_->GetList()) {
        list->SetIndex(startChoice);
        // The question has no way out but an answer.
        list->flags &= ~kxUiSelectListApp::kCancel;
      }
      window_->soundFlags = kxUiWindowApp::kSoundOnOpen | kxUiWindowApp::kSoundOnClose;
      window_->SetSteps(SaveMessageSteps(15));
      break;
  }
  window_->kxUiTransition::Open();
}

void kxSaveMessage::Close() {
  if (window_ != nullptr) window_->kxUiTransition::Close();
}

bool kxSaveMessage::IsOpen() const {
  return window_ == nullptr || window_->GetCurrentPhase() == kxUiTransition::kOpened;
}

bool kxSaveMessage::IsClosed() const { return window_ == nullptr || window_->GetPhase() == kxUiTransition::kClosed; }

int32_t kxSaveMessage::GetChoice() const {
  if (window_ == nullptr || window_->GetList() == nullptr) return kNo;
  return window_->GetList()->cursor;
}

kxUiKeyHelpApp* kxSaveMessage::GetKeyHelp() const { return window_ != nullptr ? window_->keyHelp : nullptr; }
