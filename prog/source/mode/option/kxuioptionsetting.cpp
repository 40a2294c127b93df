#include "mode/option/kxuioptionsetting.h"

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "mode/agreement/kxuiagreement.h"
#include "mode/option/kxoptionsettingservices.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

// The page's one part: the black backdrop of the option scenes.
const kxUiPartDesc kOptionSettingParts[] = {
    {kxUiOptionSetting::kFile, kxUiOptionSetting::kBackgroundNode, nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent,
     0, 0, 1, 0},
};

// The game mode the option scenes set.
constexpr int32_t kOptionSettingSceneMode = 11;

bool OptionSettingInMode11() { return kxOptionGetGameMode() == kOptionSettingSceneMode; }

kxUiSelectWindowApp* OptionSettingMakeWindow() {
  kxUiSelectWindowApp* window =
      ZOKX_NEW kxUiSelectWindowApp(kxUiOptionSetting::kWindowCtrlTask, 28, kxUiOptionSetting::kWindowTaskMask,
                                   kxUiOptionSetting::kWindowDrawTask, 115, kxUiOptionSetting::kWindowTaskMask);
  if (window == nullptr) return nullptr;
  // Built closed, so hidden until a page opens it.
  window->CreateDefault();
  window->GetKeyHelp();
  return window;
}

void OptionSettingDestroyWindow(kxUiSelectWindowApp*& window) {
  if (window == nullptr) return;
  zokxDestroy(window);
  window = nullptr;
}

}  // namespace

kxUiOptionSetting::kxUiOptionSetting(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiOptionSetting::~kxUiOptionSetting() {
  ReleaseAll();
  PushHeap();
  itemIds_ = zokxVector<int32_t>();
  PopHeap();
}

void kxUiOptionSetting::ResetState() {
  kxUiCmnBase::ResetState();
  DeleteWindows();
  itemWindow_ = OptionSettingMakeWindow();
  confirmWindow_ = OptionSettingMakeWindow();
  attentionWindow_ = OptionSettingMakeWindow();
  if (itemWindow_ != nullptr && itemWindow_->list != nullptr) {
    // The help line is the window's; the list shows the row's help in it.
    kxUiSelectListApp* list = itemWindow_->list;
    list->DeleteDescription();
    list->description = itemWindow_->GetDescription();
    list->ownsDescription = 0;
    // A click on a row only moves the cursor there.
    list->flags &= ~kxUiSelectListApp::kPointerDecide;
  }
  if (OptionSettingInMode11()) {
    CreateParts(kOptionSettingParts, 1, nullptr, 0, nullptr);
    if (kxUiAnm* background = IsKindOf<kxUiAnm>(GetPart(0))) {
      background->SetVisible(1);
      background->Play();
    }
  }
  optionState_ = kBrowse;
  interactive_ = 1;
}

void kxUiOptionSetting::SetUpItemWindow(const char* titleId, int32_t rowKind, const kxOptionItem* items, int32_t count,
                                        int32_t byId) {
  if (itemWindow_ == nullptr) return;
  itemWindow_->SetTitleById(titleId);
  itemWindow_->SetRowKind(rowKind);
  itemWindow_->SetItems(items, count, byId, 1);
  const zokxSystem* system = zokxSystem::Get();
  itemWindow_->SetCancelMask(system != nullptr ? system->cancelMask : 0);
  itemWindow_->Open();
  if (kxUiKeyHelpApp* bar = itemWindow_->GetKeyHelp()) {
    bar->Clear();
    bar->AddPreset(kPresetDefault);
    bar->AddPreset(kPresetConfirm);
    bar->AddPreset(kPresetBack);
    bar->dirty = 1;
  }
}

void kxUiOptionSetting::ReleaseAll() {
  kxUiCmnBase::ReleaseAll();
  DeleteWindows();
  kxUiLoader::Release(kAgreementClass);
}

void kxUiOptionSetting::DeleteWindows() {
  OptionSettingDestroyWindow(itemWindow_);
  OptionSettingDestroyWindow(confirmWindow_);
  OptionSettingDestroyWindow(attentionWindow_);
  if (agreement_ != nullptr) {
    zokxDestroy(agreement_);
    agreement_ = nullptr;
  }
}

void kxUiOptionSetting::OnOpening() {
  kxUiCmnBase::OnOpening();
  // Only the item list reacts to confirm and back.
  SetInputEnabled(0);
}

void kxUiOptionSetting::OnClosed() {
  kxUiCmnBase::OnClosed();
  if (accepted_ == 1) StoreValues();
}

void kxUiOptionSetting::Ctrl() {
  kxUiCmnBase::Ctrl();
  StepOptionState();
}

void kxUiOptionSetting::ClosePage() {
  SetCancelled(1);
  SetResult(0);
  SetState(kCmnClosing);
}

void kxUiOptionSetting::StepOptionState() {
  switch (optionState_) {
    case kBrowse:
      if (itemWindow_ == nullptr) return;
      if (interactive_ == 1 && GetDecision() != kNoDecision) interactive_ = 0;
      // Decided or left: the moves made while the list closes are for the
      // screen the page returns to.
      if (interactive_ == 0) HoldMenuMoves();
      if (interactive_ == 0 && itemWindow_->GetPhase() == kxUiTransition::kClosed && keepOpen_ == 0) {
        ClosePage();
        optionState_ = kFinished;
      }
      break;
    case kLeaveForDefault:
      if (itemWindow_ == nullptr || itemWindow_->GetPhase() == kxUiTransition::kClosed) {
        OpenConfirm("MSG_ReturnToDefaultConfirm");
        optionState_ = kConfirmDefault;
      }
      break;
    case kConfirmDefault: UpdateConfirm(); break;
    case kAgreementRequest:
      if (kxUiLoader::IsReady(kAgreementClass) == 0) kxUiLoader::StartLoad(kAgreementClass);
      optionState_ = kAgreementLoad;
      break;
    case kAgreementLoad: {
      if (kxUiLoader::IsReady(kAgreementClass) == 0) return;
      agreement_ = ZOKX_NEW kxUiAgreementData();
      if (agreement_ == nullptr) return;
      agreement_->Open();
      const kxSaveData* save = GetSaveData();
      agreement_->SetAgreePreselected(save != nullptr && save->GetDataAnalysisConsent() ? 1 : 0);
      optionState_ = kAgreementShow;
      break;
    }
    case kAgreementShow:
      if (agreement_ == nullptr || !agreement_->IsEnded()) return;
      ClosePage();
      optionState_ = kFinished;
      if (kxSaveData* save = GetSaveData()) save->SetDataAnalysisConsent(agreement_->GetAgreed() != 0 ? 1 : 0);
      kxOptionNotifyConsentChanged();
      break;
    default: break;
  }
}

bool kxUiOptionSetting::CheckDefaultKey() {
  if (optionState_ != kBrowse || interactive_ == 0 || itemWindow_ == nullptr) return false;
  const uint32_t clicks = itemWindow_->keyHelp != nullptr ? itemWindow_->keyHelp->HitTest() : 0u;
  const kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0u;
  if (((clicks | pressed) & kDefaultAction) == 0) return false;
  itemWindow_->Close();
  optionState_ = kLeaveForDefault;
  return true;
}

void kxUiOptionSetting::OpenConfirm(const char* textId) {
  if (confirmWindow_ == nullptr) return;
  confirmWindow_->SetYesNoMessage(textId, 0, 1);
  if (kxUiKeyHelpApp* bar = confirmWindow_->GetKeyHelp()) {
    bar->Clear();
    bar->AddPreset(kPresetConfirm);
    bar->AddPreset(kPresetBack);
  }
  confirmWindow_->Open();
}

void kxUiOptionSetting::UpdateConfirm() {
  if (confirmWindow_ != nullptr) {
    if (confirmWindow_->GetPhase() != kxUiTransition::kClosed) return;
    // Yes is the first row; no, back and anything else keep the rows.
    if (confirmWindow_->list != nullptr && confirmWindow_->list->decided == 0) LoadValues(true);
  }
  if (itemWindow_ != nullptr) {
    itemWindow_->Open();
    if (kxUiSelectListApp* list = itemWindow_->list) list->RefreshDescription(list->cursor);
  }
  optionState_ = kBrowse;
}

kxUiSelectListApp* kxUiOptionSetting::GetItemList() const {
  return itemWindow_ != nullptr ? itemWindow_->list : nullptr;
}

int32_t kxUiOptionSetting::GetDecision() const {
  const kxUiSelectListApp* list = GetItemList();
  return list != nullptr ? list->decided : kNoDecision;
}

int32_t kxUiOptionSetting::GetRowCursor(int32_t row) const {
  const kxUiSelectListApp* list = GetItemList();
  return list != nullptr ? list->GetValueIndex(row) : -1;
}

int32_t kxUiOptionSetting::GetRowValue(int32_t row) const {
  const kxUiSelectListApp* list = GetItemList();
  return list != nullptr ? list->GetSelectedValueId(row) : -1;
}

void kxUiOptionSetting::SetRowCursor(int32_t row, int32_t index) {
  if (kxUiSelectListApp* list = GetItemList()) list->SetValueIndex(row, index);
}

void kxUiOptionSetting::SetRowCursorByValue(int32_t row, int32_t value) {
  if (kxUiSelectListApp* list = GetItemList()) list->SelectValueById(row, value);
}

int32_t kxUiOptionSetting::RowOf(int32_t itemId) const {
  for (size_t i = 0; i < itemIds_.size(); ++i)
    if (itemIds_[i] == itemId) return static_cast<int32_t>(i);
  return -1;
}
