#include "app/systemdialoginvited.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"
#include "network/kxnetmanager.h"
#include "network/kxnetworkwrapper.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxuifade.h"

namespace {

kxInvitedParam* Invited() { return kxFramework::Get().invitedParam; }

bool InvitationPending() {
  const kxInvitedParam* invited = Invited();
  return invited != nullptr && invited->GetPending() != 0;
}

void MarkPending() {
  if (kxInvitedParam* invited = Invited()) invited->SetPending(1);
}

void ForgetRequest() {
  if (kxInvitedParam* invited = Invited()) invited->RestorePrevious();
}

void PreparePlate(kxUiFade* fade) {
  fade->SetColor(zokxColor{1.0f, 1.0f, 1.0f, 0.0f});
  fade->SetDepth(SystemDialogInvited::kFadeDepth);
}

}  // namespace

SystemDialogInvited::SystemDialogInvited() : kxTaskBase(CurrentHeapId()) {
  AddTask("SystemDialogInvited:Execute", kTaskPriority, kMask, this, &SystemDialogInvited::Execute);
  if (kxInvitedParam* invited = Invited()) invited->SetHandler(this);
}

SystemDialogInvited::~SystemDialogInvited() {
  kxInvitedParam* invited = Invited();
  if (invited != nullptr && invited->GetHandler() == this) invited->SetHandler(nullptr);
  if (frozen_ != 0) Unfreeze();
  SetSystemFlags(0);
  DeleteTasks();
  if (window_ != nullptr) {
    PushHeap();
    zokxDestroy(window_);
    PopHeap();
    window_ = nullptr;
  }
}

bool SystemDialogInvited::DisconnectPending() {
  const kxNetManager* net = kxNetManager::GetInstance();
  return net != nullptr && net->endCode > 0;
}

bool SystemDialogInvited::IsShowing() const {
  if (showing_ != 0) return true;
  return window_ != nullptr && (state_ != kIdle || window_->GetPhase() == kxUiTransition::kOpened);
}

void SystemDialogInvited::OnInvited(uint64_t /*lobbyId*/) {
  if (window_ != nullptr && (state_ != kIdle || window_->GetPhase() != kxUiTransition::kClosed)) return;
  state_ = kAsk;
  Freeze();
}

void SystemDialogInvited::Freeze() {
  kxFramework& fw = kxFramework::Get();
  if (fw.sceneManager != nullptr) {
    fw.sceneManager->holdRequests = 1;
    fw.sceneManager->backgroundMode = 1;
  }
  if (fw.taskManager != nullptr) fw.taskManager->PushBlockMask(kFreezeMask);
  ++frozen_;
}

void SystemDialogInvited::Unfreeze() {
  kxFramework& fw = kxFramework::Get();
  if (fw.sceneManager != nullptr) {
    fw.sceneManager->holdRequests = 0;
    fw.sceneManager->backgroundMode = 0;
  }
  // Only a mask this handler pushed is popped.
  if (frozen_ > 0) {
    if (fw.taskManager != nullptr) fw.taskManager->PopBlockMask();
    --frozen_;
  }
}

void SystemDialogInvited::Accept() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr) net->flowValue = 1;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->holdRequests = 0;
  const int32_t recordState = net != nullptr ? net->GetRecordSyncState() : 1;
  kxGame::ReturnToBootRoot();
  // The record already read stays read.
  if (net != nullptr && recordState == 0) net->SetRecordSyncState(0);
}

void SystemDialogInvited::Decline() {
  ForgetRequest();
  if (kxInvitedParam* invited = Invited()) invited->ClearPending();
  Unfreeze();
  state_ = kIdle;
}

void SystemDialogInvited::SetSystemFlags(int32_t on) {
  kxUiWindowApp::SystemWindowShowing = on;
  kxNetworkWrapper::SetSystemDialogShowing(on);
}

void SystemDialogInvited::CreateWindow() {
  if (window_ != nullptr) return;
  PushHeap();
  window_ = ZOKX_NEW kxUiSelectWindowApp("SystemWindowType::Ctrl", 28, kMask, "SystemWindowType::Draw", 115, kMask);
  PopHeap();
  if (window_ == nullptr) return;
  window_->CreateDefault();
  window_->SetListInput(&padInput_);
  window_->SetYesNoMessage(kQuestion, 0, 1);
  window_->SetPosition(window_->position.x, window_->position.y, kWindowDepth);
  if (kxUiKeyHelpApp* help = window_->GetKeyHelp()) {
    help->AddPreset(0);
    help->AddPreset(1);
    help->ignoreSystemDialog = 1;
  }
  window_->systemWindow = 1;
}

void SystemDialogInvited::ShowQuestion() {
  padInput_.ResetSlots();
  SetSystemFlags(1);
  if (kxScreenInputManager* pointer = kxFramework::Get().screenInput) pointer->Suspend();
  CreateWindow();
  if (window_ != nullptr) {
    if (window_->list != nullptr) window_->list->cursor = 1;
    window_->Open();
  }
  state_ = kAsking;
}

int32_t SystemDialogInvited::ChosenItem() const {
  if (window_ == nullptr || window_->list == nullptr) return 1;
  const int32_t decided = window_->list->decided;
  return decided >= 0 ? decided : (decided == kxUiSelectListApp::kNothing ? window_->list->cursor : 1);
}

void SystemDialogInvited::Execute() {
  if (state_ == kIdle) return;
  PushHeap();
  switch (state_) {
    case kUnfreeze:
      Unfreeze();
      state_ = kIdle;
      if (InvitationPending()) {
        if (DisconnectPending() || acceptAllowed_ == 0)
          state_ = kWaitJoin;
        else
          Accept();
      }
      break;
    case kWaitAsk:
      if (!DisconnectPending()) {
        state_ = kAsk;
        Freeze();
      }
      break;
    case kWaitAccept:
      if (!DisconnectPending()) {
        Freeze();
        state_ = kAccepted;
      }
      break;
    case kAsk:
      if (DisconnectPending()) {
        Unfreeze();
        state_ = kWaitAsk;
      } else {
        ShowQuestion();
      }
      break;
    case kAsking: {
      if (DisconnectPending()) {
        Unfreeze();
        if (window_ == nullptr) {
          SetSystemFlags(0);
          if (kxScreenInputManager* pointer = kxFramework::Get().screenInput) pointer->Resume();
          state_ = kWaitAsk;
        } else if (window_->GetPhase() == kxUiTransition::kClosed) {
          SetSystemFlags(0);
          if (ChosenItem() == 0) {
            MarkPending();
            state_ = kWaitAccept;
          } else if (InvitationPending()) {
            state_ = kIdle;
          } else {
            // Unfreeze ran above; Decline pops no second mask.
            Decline();
          }
        } else {
          state_ = kWaitAsk;
        }
        break;
      }
      padInput_.Update();
      // The window's own control task steps it (it is not blocked by the
      // freeze): stepping it here as well would read each press twice.
      if (window_ == nullptr || window_->GetPhase() == kxUiTransition::kClosed) {
        SetSystemFlags(0);
        if (kxScreenInputManager* pointer = kxFramework::Get().screenInput) pointer->Resume();
        if (ChosenItem() == 0) {
          MarkPending();
          kxFramework::Get().signOutPending = 0;
          state_ = kAccepted;
        } else if (InvitationPending()) {
          ForgetRequest();
          Unfreeze();
          state_ = kIdle;
        } else {
          Decline();
        }
      }
      break;
    }
    case kAccepted: state_ = kFadeStart; break;
    case kFadeStart:
      if (acceptAllowed_ == 1) {
        state_ = kFading;
        if (kxUiFade* fade = kxFramework::Get().fade) {
          PreparePlate(fade);
          fade->FadeOutDefault();
        }
      } else {
        if (kxNetManager* net = kxNetManager::GetInstance()) net->ClearPlayerRecords();
        state_ = kUnfreeze;
      }
      break;
    case kFading: {
      kxUiFade* fade = kxFramework::Get().fade;
      if (fade != nullptr) fade->Update();
      if (fade == nullptr || fade->IsDone()) {
        if (kxNetManager* net = kxNetManager::GetInstance()) net->ClearPlayerRecords();
        state_ = kUnfreeze;
      }
      break;
    }
    case kWaitJoin:
      if (DisconnectPending() || acceptAllowed_ == 0) break;
      if (kxUiFade* fade = kxFramework::Get().fade) {
        if (!fade->IsDone()) {
          PreparePlate(fade);
          fade->FadeOut(0);
          fade->Update();
        }
      }
      Accept();
      state_ = kIdle;
      break;
    default: break;
  }
  PopHeap();
}
