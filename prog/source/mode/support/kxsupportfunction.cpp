#include "mode/support/kxsupportfunction.h"

#include <vector>

#include "database/kxdatabasesupportitem.h"
#include "kxkernelmemory.h"
#include "kxrandom.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/support/kxsupportitem.h"
#include "std/zokxstring.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"

namespace {

constexpr int32_t kCtrlPriority = 28, kDrawPriority = 115;
constexpr float kWindowDepth = -90.0f;
// Frames of the paying step before the wait dialog shows, and the least
// time it stays open.
constexpr int32_t kWaitDialogDelay = 9, kWaitDialogLeast = 20;
constexpr int32_t kApplyFrames = 15;
// Key-help presets.
constexpr int32_t kPresetConfirm = 0, kPresetCancel = 1;

enum Step : int32_t { kConfirm = 0, kPay = 1, kRefusedMessage = 2, kApply = 3, kSettle = 4, kDone = 5 };

constexpr const char* kSettingConfirmCtrl = "kxUiSelectWindowApp@kxSupportFunctionSetting::Ctrl";
constexpr const char* kSettingConfirmDraw = "kxUiSelectWindowApp@kxSupportFunctionSetting::Draw";
constexpr const char* kSettingDialogCtrl = "kxUiDialogApp@kxSupportFunctionSetting::Ctrl";
constexpr const char* kSettingDialogDraw = "kxUiDialogApp@kxSupportFunctionSetting::Draw";
constexpr const char* kRandomDialogCtrl = "kxUiDialogApp@kxSupportFunctionRandom::Ctrl";
constexpr const char* kRandomDialogDraw = "kxUiDialogApp@kxSupportFunctionRandom::Draw";

bool PhaseIs(const kxUiTransition* t, int32_t phase) { return t != nullptr && t->GetPhase() == phase; }

}  // namespace

kxSupportFunction::~kxSupportFunction() { DeleteWindows(); }

void kxSupportFunction::Begin(const kxDatabaseSupportItemRecord* record) {
  item = record;
  ChangeStep(kConfirm);
}

void kxSupportFunction::End() { DeleteWindows(); }

void kxSupportFunction::Update() {
  if (steps_ != nullptr && step >= 0 && step < kStepCount) steps_[step](this, kFrame);
}

void kxSupportFunction::ChangeStep(int32_t next) {
  if (steps_ == nullptr) return;
  if (step >= 0 && step < kStepCount) steps_[step](this, kLeave);
  step = next;
  if (step >= 0 && step < kStepCount) steps_[step](this, kEnter);
}

kxUiKeyHelpApp* kxSupportFunction::KeyHelp() const {
  if (keyHelp != nullptr) return keyHelp;
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

void kxSupportFunction::ShowConfirmKeys() {
  kxUiKeyHelpApp* bar = KeyHelp();
  if (bar == nullptr) return;
  bar->Clear();
  bar->AddPreset(kPresetConfirm);
  bar->AddPreset(kPresetCancel);
  bar->Refresh();
}

void kxSupportFunction::CloseKeyHelp() {
  if (kxUiKeyHelpApp* bar = KeyHelp()) bar->kxUiTransition::Close();
}

void kxSupportFunction::OpenMessage(const char* ctrlName, const char* drawName, const char* text, int32_t byId) {
  if (message_ == nullptr) {
    message_ = kxNew<kxUiDialogApp>(ctrlName, kCtrlPriority, 0u, drawName, kDrawPriority, 0u);
    if (message_ == nullptr) return;
    message_->CreateDefault();
    message_->SetOkButton();
  }
  lastMessage_ = text != nullptr ? text : "";
  message_->Open(text, byId);
  message_->SetPosition(message_->position.x, message_->position.y, kWindowDepth);
}

bool kxSupportFunction::SettleWaitDialog() {
  if (wait_ == nullptr) return true;
  if (PhaseIs(wait_, kxUiTransition::kOpened) && waitCounter_ >= kWaitDialogLeast) wait_->Dismiss();
  return PhaseIs(wait_, kxUiTransition::kClosed);
}

void kxSupportFunction::DeleteWindows() {
  kxDelete(confirm_);
  confirm_ = nullptr;
  kxDelete(message_);
  message_ = nullptr;
  kxDelete(wait_);
  wait_ = nullptr;
}

void kxSupportFunction::ConfirmStep(kxSupportFunction* self, int32_t phase) {
  if (phase == kEnter) {
    self->confirm_ =
        kxNew<kxUiSelectWindowApp>(kSettingConfirmCtrl, kCtrlPriority, 0u, kSettingConfirmDraw, kDrawPriority, 0u);
    if (self->confirm_ == nullptr) {
      self->ChangeStep(kFinalStep);
      return;
    }
    self->confirm_->CreateDefault();
    self->confirm_->SetYesNoMessage(kxSupportDuelMode() == 2 ? "story_support_sys_000" : "campaign_sys_0113", 0, 1);
    self->confirm_->kxUiTransition::Open();
    self->confirm_->SetPosition(self->confirm_->position.x, self->confirm_->position.y, kWindowDepth);
    self->ShowConfirmKeys();
    return;
  }
  if (phase == kLeave) {
    kxDelete(self->confirm_);
    self->confirm_ = nullptr;
    return;
  }
  if (!PhaseIs(self->confirm_, kxUiTransition::kClosed)) return;
  const kxUiSelectListApp* list = self->confirm_->GetList();
  self->ChangeStep(list != nullptr && list->decided == 0 ? kPay : kFinalStep);
}

void kxSupportFunction::PayStep(kxSupportFunction* self, int32_t phase) {
  if (phase == kEnter) {
    self->applyRequested = 1;
    self->windowDone = 0;
    self->CloseKeyHelp();
    self->waitCounter_ = 0;
    return;
  }
  if (phase == kLeave) {
    kxDelete(self->wait_);
    self->wait_ = nullptr;
    return;
  }
  ++self->waitCounter_;
  if (self->exchange != kPaid && self->exchange != kRefused) {
    if (self->waitCounter_ > kWaitDialogDelay && self->wait_ == nullptr) {
      self->wait_ = kxNew<kxUiNetDialog>();
      if (self->wait_ != nullptr) {
        self->wait_->CreateDefault();
        self->wait_->SetSearchMode(1);
        self->wait_->Open("campaign_sys_0041", 1);
      }
    }
    return;
  }
  if (!self->SettleWaitDialog()) return;
  self->ChangeStep(self->exchange == kPaid ? kApply : kRefusedMessage);
}

void kxSupportFunction::RefusedStep(kxSupportFunction* self, int32_t phase) {
  if (phase == kEnter) {
    self->OpenMessage(kSettingDialogCtrl, kSettingDialogDraw, "campaign_net_0007", 1);
    return;
  }
  if (phase == kFrame && (self->message_ == nullptr || PhaseIs(self->message_, kxUiTransition::kClosed)))
    self->ChangeStep(kFinalStep);
}

void kxSupportFunction::SettleStep(kxSupportFunction* self, int32_t phase) {
  if (phase == kEnter) {
    self->waitCounter_ = 0;
    self->CloseKeyHelp();
    return;
  }
  if (phase != kFrame) return;
  ++self->waitCounter_;
  if (self->SettleWaitDialog()) self->ChangeStep(kDone);
}

// Setting function.

kxSupportFunctionSetting::kxSupportFunctionSetting() {
  static const StepHandler table[kStepCount] = {&ConfirmStep, &PayStep,  &RefusedStep, &ApplyStep,
                                                &SettleStep,  &DoneStep, &FinalStep};
  SetSteps(table);
}

void kxSupportFunctionSetting::Begin(const kxDatabaseSupportItemRecord* record) {
  item = record;
  if (autoApply != 0) {
    if (record != nullptr) SetSupportItem(record->id, 1, 1);
    step = kFinalStep;
    return;
  }
  ChangeStep(kConfirm);
}

void kxSupportFunctionSetting::ApplyStep(kxSupportFunction* base, int32_t phase) {
  auto* self = static_cast<kxSupportFunctionSetting*>(base);
  if (phase == kEnter) {
    self->exchange = kApplied;
    if (self->item != nullptr) SetSupportItem(self->item->id, 1, 1);
    self->counter_ = 0;
    return;
  }
  if (phase != kFrame) return;
  if (self->counter_ < kApplyFrames)
    ++self->counter_;
  else
    self->ChangeStep(kSettle);
}

void kxSupportFunctionSetting::DoneStep(kxSupportFunction* base, int32_t phase) {
  auto* self = static_cast<kxSupportFunctionSetting*>(base);
  if (phase == kEnter) {
    self->OpenMessage(kSettingDialogCtrl, kSettingDialogDraw, "campaign_support_0004", 1);
    return;
  }
  if (phase == kFrame && (self->message_ == nullptr || PhaseIs(self->message_, kxUiTransition::kClosed)))
    self->ChangeStep(kFinalStep);
}

// Random function.

kxSupportFunctionRandom::kxSupportFunctionRandom() {
  static const StepHandler table[kStepCount] = {&ConfirmStep, &PayStep,    &RefusedStep, &PickStep,
                                                &SettleStep,  &ResultStep, &FinalStep};
  SetSteps(table);
}

kxSupportFunctionRandom::~kxSupportFunctionRandom() { DeleteChild(); }

void kxSupportFunctionRandom::DeleteChild() {
  if (child_ == nullptr) return;
  child_->End();
  kxDelete(child_);
  child_ = nullptr;
}

void kxSupportFunctionRandom::End() {
  DeleteChild();
  kxSupportFunction::End();
}

void kxSupportFunctionRandom::Draw() {
  if (child_ != nullptr) child_->Draw();
}

void kxSupportFunctionRandom::PickStep(kxSupportFunction* base, int32_t phase) {
  auto* self = static_cast<kxSupportFunctionRandom*>(base);
  if (phase == kEnter) {
    std::vector<int32_t> candidates;
    for (int32_t id : kxRandomSupportCandidates)
      if (IsRandomSupportCandidate(id)) candidates.push_back(id);
    if (candidates.empty()) {
      // Nothing left to pick (the window refuses the item before paying
      // while this holds): the purchase is refused so that the window
      // gives the gold back instead of waiting for an item.
      self->exchange = kRefused;
      return;
    }
    self->picked_ = candidates[kxRandomInt(static_cast<uint32_t>(candidates.size() - 1))];
    const kxDatabaseSupportItemRecord* picked = kxDatabaseSupportItem::GetInstance().Find(self->picked_);
    self->child_ = CreateSupportFunction(picked);
    if (self->child_ != nullptr) {
      self->child_->autoApply = 1;
      self->child_->keyHelp = self->keyHelp;
      self->child_->helpText = self->helpText;
      self->child_->Begin(picked);
    }
    self->exchange = kApplied;
    return;
  }
  if (phase == kLeave) {
    self->DeleteChild();
    return;
  }
  if (self->child_ == nullptr) {
    self->ChangeStep(kFinalStep);
    return;
  }
  self->child_->Update();
  if (self->child_->IsFinished()) self->ChangeStep(kSettle);
}

void kxSupportFunctionRandom::ResultStep(kxSupportFunction* base, int32_t phase) {
  auto* self = static_cast<kxSupportFunctionRandom*>(base);
  if (phase == kEnter) {
    const kxDatabaseSupportItemRecord* picked = kxDatabaseSupportItem::GetInstance().Find(self->picked_);
    const int32_t mode = kxSupportDuelMode();
    const char* name = "";
    if (picked != nullptr && mode == 2) name = kxGetText(picked->texts[0]);
    if (picked != nullptr && mode == 8) name = kxGetText(picked->texts[2]);
    zokxString text;
    kxTextFormat(text, kxGetText("campaign_support_0003"), "%s", name != nullptr ? name : "");
    self->OpenMessage(kRandomDialogCtrl, kRandomDialogDraw, text.c_str(), 0);
    return;
  }
  if (phase == kFrame && (self->message_ == nullptr || PhaseIs(self->message_, kxUiTransition::kClosed)))
    self->ChangeStep(kFinalStep);
}

kxSupportFunction* CreateSupportFunction(const kxDatabaseSupportItemRecord* record) {
  if (record == nullptr) return nullptr;
  switch (GetSupportFunctionKind(record->id)) {
    case kSupportFunctionRandom: return kxNew<kxSupportFunctionRandom>();
    case kSupportFunctionDefault: return kxNew<kxSupportFunctionDefault>();
    default: return kxNew<kxSupportFunctionSetting>();
  }
}
