#include "mode/customize/kxuicustomizeghost.h"

#include <cstring>

#include "kxpadinput.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

uint32_t GhostPadPressed() {
  const kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
}

bool IsClosedWindow(const kxUiTransition* window) {
  return window == nullptr || window->GetPhase() == kxUiTransition::kClosed;
}

void ConfirmAndBack(kxUiKeyHelpApp* bar) {
  if (bar == nullptr) return;
  bar->AddPreset(0);
  bar->AddPreset(6);
}

}  // namespace

const kxUiCustomizeGhost::StateEntry kxUiCustomizeGhost::kStates[kGhostStateCount] = {
    {&kxUiCustomizeGhost::EnterCharacter, &kxUiCustomizeGhost::FrameCharacter},
    {&kxUiCustomizeGhost::EnterEditing, &kxUiCustomizeGhost::FrameEditing},
    {&kxUiCustomizeGhost::EnterClosingWindow, &kxUiCustomizeGhost::FrameClosingWindow},
    {&kxUiCustomizeGhost::EnterSaving, &kxUiCustomizeGhost::FrameSaving},
    {&kxUiCustomizeGhost::EnterAfterDecide, &kxUiCustomizeGhost::FrameAfterDecide},
    {&kxUiCustomizeGhost::EnterAfterCancel, &kxUiCustomizeGhost::FrameAfterCancel},
    {&kxUiCustomizeGhost::EnterReturnToDefault, &kxUiCustomizeGhost::FrameReturnToDefault},
};

kxUiCustomizeGhost::kxUiCustomizeGhost()
    : kxUiCmnBase("kxUiCustomizeGhost::Ctrl", 28, 0, "kxUiCustomizeGhost::Draw", 115, 0) {}

kxUiCustomizeGhost::~kxUiCustomizeGhost() {
  Release();
  ReleaseAll();
}

const char* kxUiCustomizeGhost::RowHelpText(int32_t row) {
  static const char* const kTexts[5] = {"customize_h036", "customize_h037", "customize_h038", "customize_h038",
                                        "customize_h039"};
  return row >= 0 && row < 5 ? kTexts[row] : nullptr;
}

void kxUiCustomizeGhost::Open() {
  kxUiCmnBase::ResetState();
  current_ = -1;
  Request(kEditing);
  PushHeap();
  if (record_ == nullptr) {
    record_ = kxNew<kxSaveGhostSettings>();
    if (record_ != nullptr) ResetGhostSettings(record_);
  }
  if (const kxSaveGhostSettings* saved = GetGhostSettings(); saved != nullptr && record_ != nullptr) *record_ = *saved;
  if (settingWindow_ == nullptr) {
    settingWindow_ = kxCreateGhostSettingWindow();
    if (settingWindow_ != nullptr) AddChild(settingWindow_);
  }
  PopHeap();
  kxUiSelectWindowApp* window = settingWindow_;
  if (window == nullptr) return;
  if (kxUiKeyHelpApp* bar = window->GetKeyHelp()) {
    bar->Clear();
    ConfirmAndBack(bar);
  }
  if (kxUiScrollFontApp* help = window->GetDescription()) help->SetText(kxGetText("customize_h035"));
  if (record_ != nullptr) {
    charaId_ = static_cast<int32_t>(record_->model);
    kxGhostSettingSetCharacter(window, charaId_);
    for (int32_t row = 0; row < 5; ++row)
      kxGhostSettingSetRow(window, row, static_cast<int32_t>(record_->settings[row]));
  }
  helpRow_ = window->GetList() != nullptr ? window->GetList()->cursor : 0;
}

void kxUiCustomizeGhost::Release() {
  DeleteCharaWindow();
  if (record_ != nullptr) {
    PushHeap();
    kxDelete(record_);
    PopHeap();
    record_ = nullptr;
  }
}

bool kxUiCustomizeGhost::IsModified() {
  const kxSaveGhostSettings* saved = GetGhostSettings();
  if (saved == nullptr || record_ == nullptr) return false;
  if (settingWindow_ != nullptr) {
    record_->model = static_cast<uint32_t>(charaId_);
    for (int32_t row = 0; row < 5; ++row)
      record_->settings[row] = static_cast<uint32_t>(kxGhostSettingGetRow(settingWindow_, row));
  }
  return std::memcmp(record_, saved, sizeof(kxSaveGhostSettings)) != 0;
}

void kxUiCustomizeGhost::OnOpen() {
  if (requested_ >= 0) {
    current_ = requested_;
    requested_ = -1;
    if (current_ < kGhostStateCount) (this->*kStates[current_].enter)();
  }
  if (current_ >= 0 && current_ < kGhostStateCount) (this->*kStates[current_].frame)();
}

void kxUiCustomizeGhost::CloseScreen() { SetState(kCmnClosing); }

void kxUiCustomizeGhost::DeleteCharaWindow() {
  if (charaWindow_ == nullptr) return;
  PushHeap();
  kxDelete(charaWindow_);
  PopHeap();
  charaWindow_ = nullptr;
}

void kxUiCustomizeGhost::ShowRowHelp(int32_t row) {
  const char* text = RowHelpText(row);
  if (text == nullptr || settingWindow_ == nullptr) return;
  if (kxUiScrollFontApp* help = settingWindow_->GetDescription()) help->SetText(kxGetText(text));
}

void kxUiCustomizeGhost::SetWindowBarsOpen(bool open) {
  if (settingWindow_ == nullptr) return;
  if (kxUiKeyHelpApp* bar = settingWindow_->GetKeyHelp()) {
    if (open) {
      bar->Open();
    } else {
      bar->RequestPhase(kxUiTransition::kClosed);
    }
  }
  if (kxUiScrollFontApp* help = settingWindow_->GetDescription()) {
    if (open) {
      help->transition.Open();
    } else {
      help->transition.RequestPhase(kxUiTransition::kClosed);
    }
  }
}

void kxUiCustomizeGhost::OpenMessageBox(const char* textId) {
  if (messageBox_ != nullptr) return;
  PushHeap();
  messageBox_ = kxNew<kxUiSelectWindowApp>();
  if (messageBox_ != nullptr) AddChild(messageBox_);
  PopHeap();
  if (messageBox_ == nullptr) return;
  messageBox_->CreateDefault();
  messageBox_->SetYesNoMessage(textId, 0, 1);
  if (kxUiSelectListApp* list = messageBox_->GetList()) list->cursor = 0;
  messageBox_->kxUiTransition::Open();
  if (kxUiKeyHelpApp* bar = messageBox_->GetKeyHelp()) {
    bar->Clear();
    ConfirmAndBack(bar);
  }
}

int32_t kxUiCustomizeGhost::TakeMessageAnswer() {
  if (messageBox_ == nullptr || !IsClosedWindow(messageBox_)) return -1;
  const kxUiSelectListApp* list = messageBox_->GetList();
  const int32_t decided = list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
  const kxUiSelectListApp::Row* row = list != nullptr && decided >= 0 ? list->GetRow(decided) : nullptr;
  const int32_t yes = decided == 0 && row != nullptr && row->id == 0 ? 1 : 0;
  children.remove(messageBox_);
  PushHeap();
  kxDelete(messageBox_);
  PopHeap();
  messageBox_ = nullptr;
  return yes;
}

void kxUiCustomizeGhost::EnterCharacter() {
  if (charaWindow_ == nullptr) {
    PushHeap();
    charaWindow_ = OpenCustomizeCharaWindow(-1);
    PopHeap();
  }
  if (charaWindow_ != nullptr) {
    if (kxUiSelectListApp* list = charaWindow_->GetList()) {
      const int32_t count = GetCustomizeCharaCount();
      for (int32_t i = 0; i < count; ++i)
        if (GetCustomizeCharaId(i) == charaId_) {
          list->SetCursor(i, 0);
          break;
        }
    }
    if (kxUiScrollFontApp* own = charaWindow_->GetDescription()) own->shown = 0;
  }
  if (settingWindow_ != nullptr) settingWindow_->SetInputEnabled(0);
  SetWindowBarsOpen(false);
  kxSoundTestSetHelpLine("customize_h004");
}

void kxUiCustomizeGhost::FrameCharacter() {
  if (charaWindow_ != nullptr && !IsClosedWindow(charaWindow_)) return;
  const kxUiSelectListApp* list = charaWindow_ != nullptr ? charaWindow_->GetList() : nullptr;
  const int32_t row = list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
  if (static_cast<uint32_t>(row) < 0xFFFFFFFEu) {
    charaId_ = GetCustomizeCharaId(row);
    if (settingWindow_ != nullptr) kxGhostSettingSetCharacter(settingWindow_, charaId_);
  }
  if (settingWindow_ != nullptr) settingWindow_->SetInputEnabled(1);
  SetWindowBarsOpen(true);
  ShowRowHelp(helpRow_);
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  Request(kEditing);
  DeleteCharaWindow();
}

void kxUiCustomizeGhost::EnterEditing() {
  kxUiSelectWindowApp* window = settingWindow_;
  if (window == nullptr) return;
  const int32_t phase = window->GetPhase();
  if (phase != kxUiTransition::kOpening && phase != kxUiTransition::kOpened) window->kxUiTransition::Open();
  if (kxUiKeyHelpApp* bar = window->GetKeyHelp()) {
    bar->Clear();
    ConfirmAndBack(bar);
    bar->AddKey(3, kxGetText("ghost_h002"));
    bar->AddPreset(9);
    bar->Refresh();
  }
}

void kxUiCustomizeGhost::FrameEditing() {
  kxUiSelectWindowApp* window = settingWindow_;
  if (window == nullptr) return;
  if (window->GetPhase() == kxUiTransition::kOpened) {
    uint32_t pressed = GhostPadPressed();
    if (kxUiKeyHelpApp* bar = window->GetKeyHelp()) pressed |= bar->HitTest();
    const zokxSystem* system = zokxSystem::Get();
    if (system != nullptr && (pressed & system->confirmMask) != 0) {
      pendingState_ = kAfterDecide;
      Request(kClosingWindow);
    } else if (system != nullptr && (pressed & system->cancelMask) != 0) {
      pendingState_ = kAfterCancel;
      Request(kClosingWindow);
    } else if ((pressed & kCharacterBit) != 0) {
      Request(kCharacter);
    } else if ((pressed & kDefaultBit) != 0) {
      pendingState_ = kReturnToDefault;
      Request(kClosingWindow);
    }
  }
  const int32_t row = window->GetList() != nullptr ? window->GetList()->cursor : helpRow_;
  if (row != helpRow_) {
    helpRow_ = row;
    ShowRowHelp(row);
  }
}

void kxUiCustomizeGhost::EnterClosingWindow() {
  if (settingWindow_ != nullptr) settingWindow_->kxUiTransition::Close();
}

void kxUiCustomizeGhost::FrameClosingWindow() {
  if (IsClosedWindow(settingWindow_)) Request(pendingState_);
}

void kxUiCustomizeGhost::EnterSaving() {
  kxSaveGhostSettings* saved = GetGhostSettings();
  if (saved != nullptr && record_ != nullptr) *saved = *record_;
  RequestAutoSave();
}

void kxUiCustomizeGhost::FrameSaving() { CloseScreen(); }

void kxUiCustomizeGhost::EnterAfterDecide() {
  if (IsModified()) OpenMessageBox("ghost_h000");
}

void kxUiCustomizeGhost::FrameAfterDecide() {
  if (messageBox_ == nullptr) {
    CloseScreen();
    return;
  }
  const int32_t answer = TakeMessageAnswer();
  if (answer >= 0) Request(answer == 1 ? kSaving : kEditing);
}

void kxUiCustomizeGhost::EnterAfterCancel() {
  if (IsModified()) OpenMessageBox("ghost_h001");
}

void kxUiCustomizeGhost::FrameAfterCancel() {
  if (messageBox_ == nullptr) {
    Request(kAfterDecide);
    return;
  }
  const int32_t answer = TakeMessageAnswer();
  if (answer == 1) {
    CloseScreen();
  } else if (answer == 0) {
    Request(kEditing);
  }
}

void kxUiCustomizeGhost::EnterReturnToDefault() {
  OpenMessageBox("MSG_ReturnToDefaultConfirm");
  if (settingWindow_ != nullptr) settingWindow_->SetInputEnabled(0);
}

void kxUiCustomizeGhost::FrameReturnToDefault() {
  const int32_t answer = messageBox_ != nullptr ? TakeMessageAnswer() : 0;
  if (answer < 0) return;
  if (answer == 1) {
    charaId_ = kDefaultChara;
    if (settingWindow_ != nullptr) kxGhostSettingSetCharacter(settingWindow_, kDefaultChara);
    kxSoundTestPlaySound(86);
  }
  if (settingWindow_ != nullptr) settingWindow_->SetInputEnabled(1);
  ShowRowHelp(helpRow_);
  Request(kEditing);
}
