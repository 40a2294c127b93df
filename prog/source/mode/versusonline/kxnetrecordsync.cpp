#include "mode/versusonline/kxnetrecordsync.h"

#include <cstring>

#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetonlinestorage.h"
#include "network/kxnetrecords.h"
#include "network/scene/kxscenenetwork.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"

namespace {

int32_t g_recordSyncFinished = 0;
int32_t g_recordSyncFailed = 0;
int32_t g_recordSyncFailure = 0;

// Where the status message of the settlement's write and the failure
// messages sit (the screen centre, and 120 below it).
constexpr float kCentreX = 640.0f, kCentreY = 360.0f, kSettlementY = 480.0f;

kxNetRecordSync* Self(void* self) { return static_cast<kxNetRecordSync*>(self); }

uint64_t LocalUser() {
  kxNetUserId id;
  kxNetGetLocalUserId(&id);
  return id.Get();
}

bool DialogClosed(const kxUiNetDialog* dialog) {
  return dialog == nullptr || dialog->GetPhase() == kxUiTransition::kClosed;
}

void WriteMatchingResult(int32_t value) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  if (shared == nullptr) return;
  if (auto* result = shared->Find(kxSceneNetwork::kMatchingResultName)->Get<kxNetMatchingResult>())
    result->value = value;
}

}  // namespace

const kxStateTableEntry kxNetRecordSync::kRows[kRowCount] = {
    {kStore, &kxNetRecordSync::EnterStore, &kxNetRecordSync::UpdateStore, nullptr, nullptr},
    {kRetry, &kxNetRecordSync::EnterRetry, &kxNetRecordSync::UpdateRetry, nullptr, nullptr},
    {kFailure, &kxNetRecordSync::EnterFailure, &kxNetRecordSync::UpdateFailure, nullptr, nullptr},
    {kLeaveOnline, &kxNetRecordSync::EnterLeaveOnline, &kxNetRecordSync::UpdateLeaveOnline, nullptr, nullptr},
    {kBackToRoot, nullptr, &kxNetRecordSync::UpdateBackToRoot, nullptr, nullptr},
    {kFinish, &kxNetRecordSync::EnterFinish, &kxNetRecordSync::UpdateFinish, nullptr, nullptr},
};

int32_t kxNetRecordSync::Finished() { return g_recordSyncFinished; }
int32_t kxNetRecordSync::Failed() { return g_recordSyncFailed; }
int32_t kxNetRecordSync::GetFailure() { return g_recordSyncFailure; }
void kxNetRecordSync::ClearFailure() { g_recordSyncFailed = g_recordSyncFailure = 0; }

kxNetRecordSync::kxNetRecordSync() {
  g_recordSyncFinished = 0;
  table_.count = kRowCount;
  table_.entries = kRows;
}

kxNetRecordSync::~kxNetRecordSync() { Release(); }

void kxNetRecordSync::Start() {
  Release();
  storage_ = new kxNetOnlineStorage();
  record_ = new uint8_t[kNetBattleRecordFileSize]();
  dialog_ = new kxUiNetDialog();
  dialog_->CreateDefault();
  dialog_->SetButtonKindQuiet(kxUiDialogApp::kOk);
  dialog_->SetPosition(dialog_->position.x, dialog_->position.y, kDialogDepth);
  g_recordSyncFailed = 0;
  g_recordSyncFailure = 0;
  table_.RequestState(kStore);
}

void kxNetRecordSync::Release() {
  delete storage_;
  storage_ = nullptr;
  delete[] record_;
  record_ = nullptr;
  delete retryWindow_;
  retryWindow_ = nullptr;
  delete dialog_;
  dialog_ = nullptr;
}

void kxNetRecordSync::Step() {
  if (table_.entries == nullptr) return;
  UpdateStateTable(&table_, this);
}

void kxNetRecordSync::Write() {
  kxNetBattleRecord record;
  if (kxNetManager* net = kxNetManager::GetInstance()) {
    net->BuildBattleRecord(&record);
    record.version = kNetBattleRecordVersion;
    net->SetBattleRecord(record);
  }
  std::memcpy(record_, &record, sizeof record);
  Store();
}

void kxNetRecordSync::Store() {
  kxNetSealBattleRecord(record_);
  storage_->WriteFile(LocalUser(), record_, kNetBattleRecordFileName, kNetBattleRecordFileSize, true);
}

void kxNetRecordSync::Repair() {
  std::memset(record_, 0, kNetBattleRecordFileSize);
  kxNetBattleRecord fresh;
  fresh.version = kNetBattleRecordVersion;
  std::memcpy(record_, &fresh, sizeof fresh);
  if (kxNetManager* net = kxNetManager::GetInstance()) net->SetBattleRecord(fresh);
  Store();
}

void kxNetRecordSync::ShowStatus(const char* textId) {
  shownText_ = textId;
  if (dialog_ == nullptr) return;
  dialog_->SetButtonKind(kxUiDialogApp::kNoKeys, 1);
  dialog_->SetSearchMode(1);
  dialog_->Open(textId, 1);
}

void kxNetRecordSync::Fail() {
  g_recordSyncFailed = 1;
  g_recordSyncFailure = storage_->GetResult();
  table_.RequestState(mode_ == kAfterDisconnect || mode_ == kAfterSettlement ? kRetry : kFailure);
  if (kxUiNetBattleManager* menus = kxUiNetBattleManager::Get()) menus->DismissDialog(1);
}

// ---- row 0: the read or the write, with the status message

void* kxNetRecordSync::EnterStore(void* self) {
  kxNetRecordSync& sync = *Self(self);
  kxNetManager* net = kxNetManager::GetInstance();
  switch (sync.mode_) {
    case kRead:
      sync.storage_->ReadFile(LocalUser(), sync.record_, kNetBattleRecordFileName, kNetBattleRecordFileSize, nullptr,
                              true);
      sync.ShowStatus("network_sys_129");
      break;
    case kArmPenalty:
      if (net != nullptr) net->SetPenaltyPending(1);
      sync.Write();
      sync.ShowStatus("network_sys_136");
      break;
    case kAfterDisconnect:
      if (net != nullptr) net->SetPenaltyPending(0);
      sync.Write();
      if (sync.dialog_ != nullptr) sync.dialog_->UsePad(0);
      sync.ShowStatus("network_sys_136");
      break;
    case kAfterSettlement:
      if (net != nullptr) net->SetPenaltyPending(0);
      sync.Write();
      if (sync.dialog_ != nullptr) sync.dialog_->SetPosition(kCentreX, kSettlementY, kDialogDepth);
      sync.ShowStatus("network_sys_136");
      break;
    default:
      sync.Write();
      sync.ShowStatus("network_sys_136");
      break;
  }
  return nullptr;
}

void* kxNetRecordSync::UpdateStore(void* self) {
  kxNetRecordSync& sync = *Self(self);
  if (sync.storage_->GetResult() != kxNetOnlineStorage::kOk) {
    sync.Fail();
    return nullptr;
  }
  kxNetManager* net = kxNetManager::GetInstance();
  switch (sync.mode_) {
    case kRead: {
      kxNetBattleRecord record;
      if (kxNetVerifyBattleRecord(kRead, sync.record_, &record) != kNetRecordValid) {
        // Missing, short, damaged or of another version: a fresh record is
        // stored, and the next update verifies and applies it.
        sync.Repair();
        return nullptr;
      }
      if (net != nullptr) net->ApplyBattleRecord(record);
      break;
    }
    case kArmPenalty:
      // The stored copy carries the pending penalty: the next entry into
      // online play reads it back unless the match ends properly.
      if (net != nullptr) net->SetRecordSyncState(1);
      break;
    case kAfterDisconnect:
    case kAfterSettlement:
      if (net != nullptr) net->SetRecordSyncState(0);
      break;
    default: break;
  }
  g_recordSyncFailed = 0;
  g_recordSyncFailure = 0;
  sync.table_.RequestState(kFinish);
  return nullptr;
}

// ---- row 1: the question whether to write again

void* kxNetRecordSync::EnterRetry(void* self) {
  kxNetRecordSync& sync = *Self(self);
  if (sync.retryWindow_ == nullptr) {
    sync.retryWindow_ = new kxUiSelectWindowApp("kxUiSelectWindowApp::Ctrl", 28, kxUiNetDialog::kTaskMask,
                                                "kxUiSelectWindowApp::Draw", 115, kxUiNetDialog::kTaskMask);
    sync.retryWindow_->CreateDefault();
    sync.retryWindow_->SetPosition(sync.retryWindow_->position.x, sync.retryWindow_->position.y, kRetryDepth);
    if (kxUiKeyHelpApp* help = sync.retryWindow_->GetKeyHelp()) help->AddPreset(0);
  }
  sync.retryWindow_->SetYesNoMessage("network_sys_140", 0, 1);
  if (sync.retryWindow_->list != nullptr) sync.retryWindow_->list->cursor = 0;
  sync.retryWindow_->Open();
  if (sync.dialog_ != nullptr) sync.dialog_->Dismiss();
  return nullptr;
}

void* kxNetRecordSync::UpdateRetry(void* self) {
  kxNetRecordSync& sync = *Self(self);
  if (sync.retryWindow_ != nullptr && sync.retryWindow_->GetPhase() != kxUiTransition::kClosed) return nullptr;
  const int32_t decided =
      sync.retryWindow_ != nullptr && sync.retryWindow_->list != nullptr ? sync.retryWindow_->list->decided : -1;
  sync.table_.RequestState(decided == 0 ? kStore : kFailure);
  return nullptr;
}

// ---- row 2: the failure message, confirmed by the player

void* kxNetRecordSync::EnterFailure(void* self) {
  kxNetRecordSync& sync = *Self(self);
  kxNetManager* net = kxNetManager::GetInstance();
  const char* message = "network_sys_137";
  switch (sync.mode_) {
    case kRead:
      message = g_recordSyncFailure == kxNetOnlineStorage::kCloudDisabled ? "network_sys_142" : "network_sys_131";
      break;
    case kArmPenalty:
      message = "network_sys_134";
      // Not stored: the match must not start with a penalty armed.
      if (net != nullptr) net->SetPenaltyPending(0);
      break;
    case kAfterDisconnect:
    case kAfterSettlement: message = "network_sys_138"; break;
    default: break;
  }
  if (net != nullptr) net->SetRecordSyncState(1);
  sync.shownText_ = message;
  if (sync.dialog_ != nullptr) {
    sync.dialog_->SetPosition(kCentreX, kCentreY, kDialogDepth);
    sync.dialog_->SetButtonKind(kxUiDialogApp::kOk, 1);
    sync.dialog_->SetSearchMode(0);
    sync.dialog_->Open(message, 1);
  }
  return nullptr;
}

void* kxNetRecordSync::UpdateFailure(void* self) {
  kxNetRecordSync& sync = *Self(self);
  if (!DialogClosed(sync.dialog_)) return nullptr;
  switch (sync.mode_) {
    case kRead: sync.table_.RequestState(kLeaveOnline); break;
    case kAfterPenalty: sync.table_.RequestState(kFinish); break;
    default: sync.table_.RequestState(kBackToRoot); break;
  }
  return nullptr;
}

// ---- row 3: leaving online play after a failed read

void* kxNetRecordSync::EnterLeaveOnline(void* self) {
  kxNetRecordSync& sync = *Self(self);
  sync.ShowStatus("networkmode_095");
  if (kxNetManager* net = kxNetManager::GetInstance()) net->ResetServicesIfRequested();
  return nullptr;
}

void* kxNetRecordSync::UpdateLeaveOnline(void* self) {
  kxNetRecordSync& sync = *Self(self);
  if (kxNetManager* net = kxNetManager::GetInstance()) net->CloseSession();
  if (sync.dialog_ != nullptr) sync.dialog_->Dismiss();
  sync.table_.RequestState(kFinish);
  return nullptr;
}

// ---- row 4: back to the online root, which ends online play

void* kxNetRecordSync::UpdateBackToRoot(void* /*self*/) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopAllSound();
  WriteMatchingResult(kxSceneNetwork::kLeaveOnline);
  // Asked again every frame until the pop has taken this worker's owner.
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePopTo(kOnlineRootScene);
  return nullptr;
}

// ---- row 5: done once the message has closed

void* kxNetRecordSync::EnterFinish(void* self) {
  kxNetRecordSync& sync = *Self(self);
  if (sync.dialog_ != nullptr) sync.dialog_->Dismiss();
  return nullptr;
}

void* kxNetRecordSync::UpdateFinish(void* self) {
  if (DialogClosed(Self(self)->dialog_)) g_recordSyncFinished = 1;
  return nullptr;
}
