#include "boot/kxscenenettopracticewait.h"

#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattleloadingctrl.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetworkwrapper.h"
#include "network/scene/kxscenenetwork.h"
#include "boot/kxscenenetmatchingleave.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "ui/kxuifade.h"

namespace {

constexpr int32_t kTrainingDuelMode = 3;

kxDuelParam* PracticeDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

void SetMenuDialogSound(uint32_t flags) {
  kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
  if (menu != nullptr && menu->GetDialog() != nullptr) menu->GetDialog()->soundFlags = flags;
}

}  // namespace

kxSceneNetToPracticeWait::~kxSceneNetToPracticeWait() { DeleteDialog(); }

void kxSceneNetToPracticeWait::NewDialog(int32_t searchMode, int32_t buttons, const char* textId) {
  DeleteDialog();
  PushHeap();
  dialog_ = ZOKX_NEW kxUiNetDialog();
  PopHeap();
  if (dialog_ == nullptr) return;
  dialog_->Create(kDialogDepth);
  dialog_->SetSearchMode(searchMode);
  dialog_->SetButtonKindQuiet(buttons);
  dialog_->Dismiss();
  dialog_->Open(textId, 1);
}

void kxSceneNetToPracticeWait::DeleteDialog() {
  if (dialog_ == nullptr) return;
  PushHeap();
  zokxDestroy(dialog_);
  PopHeap();
  dialog_ = nullptr;
}

void kxSceneNetToPracticeWait::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOutDefault();
  state_ = kStart;
}

void kxSceneNetToPracticeWait::Update() {
  if (kxSceneNetwork::IsNetworkOffline()) return;
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr) return;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  kxNetSession* session = net->session;
  switch (state_) {
    case kStart:
      NewDialog(1, kxUiDialogApp::kNoKeys, "networkmode_095");
      state_ = kWaitLeft;
      if (session != nullptr && session->GetState() != kxNetSession::kStateIdle) {
        if (scenes != nullptr) scenes->SceneChange(kxSceneNetMatchingLeave::kSceneId, kxNetSessionChangeParam(session));
        net->localSide = -1;
        net->ClearPlayerRecords();
      }
      break;
    case kWaitLeft:
      if (session == nullptr || session->GetState() == kxNetSession::kStateIdle) {
        state_ = kCreate;
        kxUiNetBattleManager::Create();
      }
      break;
    case kCreate: {
      SetMenuDialogSound(0);
      kxDuelParam* duel = PracticeDuelParam();
      kxOnlineMatchCondition* conditions = duel != nullptr ? &duel->onlineConditions : nullptr;
      const int32_t kind = net->pendingDuelMode == kxNetworkWrapper::kDuelModeOnline0 ? 0 : 1;
      state_ = kxNetworkWrapper::CreateLobby(kind, conditions) != 0 ? kPollCreate : kReturn;
      break;
    }
    case kPollCreate:
      switch (kxNetworkWrapper::PollCreate()) {
        case 1:
          SetDuelReturnType(kLobbyMadeReturnType);
          state_ = kReturn;
          break;
        case 2:
        case 3: state_ = kFailed; break;
        default: break;
      }
      break;
    case kFailed:
      NewDialog(0, kxUiDialogApp::kOk, "networkmode_048");
      state_ = kWaitFailureClosed;
      break;
    case kWaitFailureClosed:
      if (dialog_ == nullptr || dialog_->GetPhase() == kxUiTransition::kClosed) {
        SetDuelReturnType(0);
        state_ = kReturn;
      }
      break;
    case kReturn:
      // Asked again every frame until the pop is taken.
      if (scenes != nullptr) scenes->ScenePopTo(kBattleRootScene);
      SetMenuDialogSound(1);
      break;
    default: break;
  }
}

void kxSceneNetToPracticeWait::End() {
  if (kxSceneNetwork::IsNetworkOffline()) {
    if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeInDefault();
    if (kxUiNetBattleManager* menu = kxUiNetBattleManager::Get()) {
      if (menu->IsDialogOpen() != 0) menu->DismissDialog(1);
      menu->RemoveListeners();
    }
    kxSceneNetwork::ResetOnlineFlow();
  } else {
    if (kxNetManager* net = kxNetManager::GetInstance()) net->waitMode = 2;
    if (kxDuelParam* duel = PracticeDuelParam()) {
      duel->SetMode(kTrainingDuelMode);
      if (kxDuelInput* side0 = duel->GetPlayerParam(0)) side0->SetCpuFlag(0);
      if (kxDuelInput* side1 = duel->GetPlayerParam(1)) side1->SetCpuFlag(1);
      duel->ReloadRule();
    }
  }
  if (dialog_ != nullptr) dialog_->Close();
  DeleteDialog();
  DeleteTasks();
  PushHeap();
  EndBase();
  PopHeap();
}
