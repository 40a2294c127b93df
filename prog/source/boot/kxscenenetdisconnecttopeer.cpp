#include "boot/kxscenenetdisconnecttopeer.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"
#include "network/kxnetmanager.h"
#include "boot/kxscenenetrecordsync.h"
#include "network/scene/kxscenenetwork.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuinetdialog.h"

namespace {

// The record is written again after a ranked match ended this way.
constexpr int32_t kRecordSyncAfterDisconnect = 2;

kxSceneManager* PeerLostScenes() { return kxFramework::Get().sceneManager; }

bool PeerLostSaveOnStack() {
  const kxSceneManager* scenes = PeerLostScenes();
  return scenes != nullptr && scenes->IsSceneInStack(kxSceneNetDisconnectToPeer::kAutoSaveScene);
}

}  // namespace

kxSceneNetDisconnectToPeer::~kxSceneNetDisconnectToPeer() { DeleteDialog(); }

void kxSceneNetDisconnectToPeer::DeleteDialog() {
  if (dialog_ == nullptr) return;
  PushHeap();
  zokxDestroy(dialog_);
  PopHeap();
  dialog_ = nullptr;
}

const char* kxSceneNetDisconnectToPeer::ChooseMessage() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr || net->session == nullptr) return "networkmode_048";
  if (net->endCode <= 0) return nullptr;
  net->RestorePadDevices();
  switch (net->endCode) {
    case 1: return "networkmode_305";
    case 4: return "networkmode_307";
    case 5: return "networkmode_048";
    case 6: kxSceneNetwork::ResetOnlineFlow(); return "networkmode_387";
    default: return nullptr;
  }
}

void kxSceneNetDisconnectToPeer::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopSoundsForDialog();
  if (kxTaskManager* tasks = kxFramework::Get().taskManager) {
    tasks->PushBlockMask(tasks->GetBlockMask() | 1u);
    blockPushed_ = 1;
  }
  state_ = kStart;
  PushHeap();
  dialog_ = ZOKX_NEW kxUiNetDialog();
  PopHeap();
  if (dialog_ != nullptr) {
    dialog_->Create(kDialogDepth);
    dialog_->SetSearchMode(0);
    dialog_->SetButtonKind(kxUiDialogApp::kOk, 1);
    dialog_->UsePad(0);
  }
}

void kxSceneNetDisconnectToPeer::Update() {
  if (popRequested_) return;
  switch (state_) {
    case kStart:
      if (kxNetGetMatchKind(kxNetManager::GetInstance() != nullptr ? kxNetManager::GetInstance()->session : nullptr) ==
          kxSceneNetwork::kRankedMatch)
        kxSceneNetRecordSync::Request(kRecordSyncAfterDisconnect);
      state_ = PeerLostSaveOnStack() ? kWaitSave : kSave;
      break;
    case kSave:
      RequestAutoSave();
      state_ = kMessage;
      break;
    case kWaitSave:
      if (!PeerLostSaveOnStack()) state_ = kMessage;
      break;
    case kMessage:
      if (const char* message = ChooseMessage()) {
        if (dialog_ != nullptr) dialog_->Open(message, 1);
      }
      if (dialog_ != nullptr) dialog_->Ctrl();
      state_ = kWaitMessage;
      break;
    case kWaitMessage:
      if (dialog_ == nullptr || dialog_->GetPhase() == kxUiTransition::kClosed) {
        DeleteDialog();
        state_ = kDone;
      }
      break;
    case kDone:
      kxGame::ResetOnlineState();
      if (kxSceneManager* scenes = PeerLostScenes()) scenes->ScenePop();
      popRequested_ = true;
      break;
    default: break;
  }
}

void kxSceneNetDisconnectToPeer::End() {
  DeleteTasks();
  DeleteDialog();
  if (blockPushed_ != 0) {
    if (kxTaskManager* tasks = kxFramework::Get().taskManager) tasks->PopBlockMask();
    blockPushed_ = 0;
  }
  PushHeap();
  EndBase();
  PopHeap();
}
