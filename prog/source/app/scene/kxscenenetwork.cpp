#include "network/scene/kxscenenetwork.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "network/kxnetonlinecheck.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetbattlescenectrl.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "boot/kxscenenetmatchingleave.h"
#include "boot/kxscenenetshutdown.h"
#include "app/kxcebankmanager.h"
#include "system/ui/cmn/kxuinetdialog.h"

namespace {
int32_t g_disconnectDialogRequested = 0;
kxSceneNetwork::OfflineQuery g_offlineQuery = nullptr;

// The mode time of online play.
constexpr int32_t kOnlineModeTime = 3;

kxSceneManager* NetworkScenes() { return kxFramework::Get().sceneManager; }

void SetDispatch(bool enabled) {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->SetEnabled(enabled ? 1 : 0);
}

void BeginModeTime() {
  if (kxCEBankManager* bank = kxGame::Get().owned.ceBank) bank->BeginModeTime(kOnlineModeTime);
}

void EndModeTime() {
  if (kxCEBankManager* bank = kxGame::Get().owned.ceBank) bank->EndModeTime(kOnlineModeTime);
}

// Offline when the framework's online check says so (or the query installed
// in its place).
bool NetworkOffline() {
  if (g_offlineQuery != nullptr) return g_offlineQuery();
  const kxNetOnlineCheck* check = kxFramework::Get().onlineCheck;
  return check != nullptr && check->IsOffline();
}

}  // namespace

kxSceneNetwork::kxSceneNetwork() {
  g_disconnectDialogRequested = 0;
  DestroyBattleSync();
  DeleteChoiceSync();
  BeginModeTime();
}

kxSceneNetwork::~kxSceneNetwork() {
  if (waitDialog_ != nullptr) {
    PushHeap();
    zokxDestroy(waitDialog_);
    PopHeap();
    waitDialog_ = nullptr;
  }
  DestroyBattleSync();
  // The choice exchange outlives the scene: the battle end, state 5 or the
  // next root scene deletes it.
  EndModeTime();
}

void kxSceneNetwork::SetOfflineQuery(OfflineQuery query) { g_offlineQuery = query; }

bool kxSceneNetwork::IsNetworkOffline() { return NetworkOffline(); }

bool kxSceneNetwork::IsDisconnectDialogRequested() { return g_disconnectDialogRequested != 0; }

void kxSceneNetwork::ResetOnlineFlow() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr) return;
  net->flowFlag4 = 0;
  net->flowFlag3 = 0;
  net->flowFlag1 = 0;
  net->flowFlag2 = 0;
  net->waitMode = 0;
  net->ClearPlayerRecords();
}

void kxSceneNetwork::Begin(const char* /*previousName*/) {
  kxFramework& fw = kxFramework::Get();
  fw.applicationFlags[0] = 0;
  PushHeap();
  BeginBase();
  PopHeap();
  // The online tutorial is offered unless an invitation brings the player
  // here.
  showTutorial_ = 1;
  if (fw.invitedParam != nullptr && fw.invitedParam->GetPending() != 0) showTutorial_ = 0;
  if (kxSharedObjectRegistry* shared = fw.sharedObjects) {
    shared->Set(GetOwnerRecord(), kShowTutorialName, &showTutorial_);
    shared->Set(GetOwnerRecord(), kMatchingResultName, &matchingResult_);
  }
  AddNetworkStep();
  if (waitDialog_ == nullptr) {
    PushHeap();
    waitDialog_ = ZOKX_NEW kxUiNetDialog();
    PopHeap();
    if (waitDialog_ != nullptr) waitDialog_->Create(kWaitDialogDepth);
  }
  if (kxNetManager* net = kxNetManager::GetInstance()) {
    net->LoadUiFiles();
    net->CreateMatchInfo();
  }
}

void kxSceneNetwork::End() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr) net->CloseSession();
  ReleaseInputHold();
  DeleteTasks();
  if (waitDialog_ != nullptr) {
    PushHeap();
    zokxDestroy(waitDialog_);
    PopHeap();
    waitDialog_ = nullptr;
  }
  // The choice exchange stays: the battle end may still be talking.
  DestroyBattleSync();
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->ResetRound();
  if (net != nullptr) net->DestroyInputRing();
  kxFramework& fw = kxFramework::Get();
  if (kxSharedObjectRegistry* shared = fw.sharedObjects) {
    shared->Remove(GetOwnerRecord(), kShowTutorialName);
    shared->Remove(GetOwnerRecord(), kMatchingResultName);
  }
  PushHeap();
  EndBase();
  PopHeap();
  if (net != nullptr) net->ReleaseMatchResources();
  fw.applicationFlags[0] = 1;
}

void kxSceneNetwork::AddNetworkStep() {
  AddTask("kxSceneNetwork::Ctrl", kStepPriority, kStepMask, this, &kxSceneNetwork::NetworkStep);
}

void kxSceneNetwork::ReleaseInputHold() {
  if (inputWaitHeld_ == 0) return;
  if (kxTaskManager* tasks = kxFramework::Get().taskManager) tasks->PopBlockMask();
  inputWaitHeld_ = 0;
  SetDispatch(true);
}

void kxSceneNetwork::NetworkStep() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr && net->session != nullptr) net->session->Update();
  // The leaderboard upload advances with the frames of online play.
  if (net != nullptr) net->UpdateRanking();
  // A lost connection is watched for in the menus too, before any lobby.
  if (NetworkOffline()) {
    if (g_disconnectDialogRequested == 0) {
      if (kxSceneManager* scenes = NetworkScenes()) scenes->SceneChange(kDisconnectDialogScene);
      g_disconnectDialogRequested = 1;
    }
    ResetOnlineFlow();
  }
  kxNetFreeBattleSync* sync = GetBattleSync();
  auto view = [&]() {
    SyncView v;
    if (sync != nullptr) {
      v.running = sync->IsRunning();
      v.stalled = sync->IsStalled();
      v.endState = sync->GetEndState();
    }
    return v;
  };
  if (sync != nullptr && sync->IsRunning()) {
    sync->Update();
    // Once the battle scene runs, its tasks wait as for a late input until
    // the ring reaches the battle's first frame.
    SyncView hold = view();
    if (kxNetBattleSceneCtrl::GetInstance() != nullptr && net != nullptr && net->inputRing != nullptr &&
        net->inputRing->position < kBattleStartFrame)
      hold.stalled = true;
    ApplyInputHold(hold);
  }
  if (net != nullptr && net->inputRing != nullptr && net->inputRing->position >= kFrameLimit && sync != nullptr &&
      sync->IsRunning())
    sync->Stop(0);
  ApplyWaitMessage(view());
  if (kxNetChoiceSync* choice = GetChoiceSync()) choice->Update();
}

void kxSceneNetwork::ApplyInputHold(const SyncView& sync) {
  kxTaskManager* tasks = kxFramework::Get().taskManager;
  if (inputWaitHeld_ != 0 && !sync.stalled) {
    if (tasks != nullptr) tasks->PopBlockMask();
    inputWaitHeld_ = 0;
    waitFrames_ = 0;
    SetDispatch(true);
  } else if (inputWaitHeld_ == 0 && sync.stalled) {
    if (tasks != nullptr) tasks->PushBlockMask(tasks->GetBlockMask() | 1u);
    inputWaitHeld_ = 1;
    SetDispatch(false);
  }
}

void kxSceneNetwork::ApplyWaitMessage(const SyncView& sync) {
  if (!sync.running) return;
  // The end of the synchronisation ends the battle whether or not the
  // waiting message could be made.
  if (sync.endState != kxNetFreeBattleSync::kEndRunning) {
    kxUiNetDialog::CloseIfOpen(waitDialog_);
    if (kxNetManager* net = kxNetManager::GetInstance()) net->endCode = 6;
    ResetOnlineFlow();
  } else if (sync.stalled) {
    ++waitFrames_;
    if (waitFrames_ > kWaitThreshold) kxUiNetDialog::ShowWaitIfClosed(waitDialog_);
  } else {
    kxUiNetDialog::CloseIfOpen(waitDialog_);
  }
}

int32_t kxSceneNetwork::ReadMatchingResult() const {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  if (shared == nullptr) return matchingResult_.value;
  const kxNetMatchingResult* result = shared->Find(kMatchingResultName)->Get<kxNetMatchingResult>();
  return result != nullptr ? result->value : kNoResult;
}

void kxSceneNetwork::WriteMatchingResult(int32_t value) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  kxNetMatchingResult* result =
      shared != nullptr ? shared->Find(kMatchingResultName)->Get<kxNetMatchingResult>() : &matchingResult_;
  if (result != nullptr) result->value = value;
}

bool kxSceneNetwork::LeaveOnSignOutOrDisconnect() {
  if (kxFramework::Get().signOutPending == 0 && g_disconnectDialogRequested == 0) return false;
  state_ = kLeaving;
  return true;
}

void kxSceneNetwork::Update() {
  kxSceneManager* scenes = NetworkScenes();
  kxNetManager* net = kxNetManager::GetInstance();
  // A match found while the player waited in training: back to the menu,
  // whatever the state (a request for a scene on the stack is ignored).
  if (net != nullptr && net->flowFlag4 != 0) {
    if (scenes != nullptr) scenes->SceneChange(kFirstOnlineScene);
    state_ = kMenu;
    return;
  }
  switch (state_) {
    case kStart:
      if (scenes != nullptr) scenes->SceneChange(kFirstOnlineScene);
      state_ = kMenu;
      break;
    case kMenu: UpdateMenuReturn(); break;
    case kBattle: UpdateBattleReturn(); break;
    case kLobbyLeave: UpdateLobbyLeft(); break;
    case kLeaving: state_ = kShutdown; break;
    case kShutdown: RequestShutdown(); break;
    case kShutdownWait: state_ = kDone; break;
    case kDone:
      if (scenes != nullptr) scenes->ScenePop();
      break;
    default: break;
  }
}

void kxSceneNetwork::UpdateMenuReturn() {
  if (LeaveOnSignOutOrDisconnect()) return;
  kxSceneManager* scenes = NetworkScenes();
  kxNetManager* net = kxNetManager::GetInstance();
  switch (ReadMatchingResult()) {
    case kNoResult: state_ = kDone; break;
    case kLeaveOnline: state_ = kLeaving; break;
    case kMatchMade:
      if (net != nullptr) {
        const bool host = net->session != nullptr && net->session->IsHost();
        net->localSide = host ? 0 : 1;
        if (host) net->session->SetLobbyClosed(true);
      }
      if (scenes != nullptr) scenes->SceneChange(kBattleRootScene);
      state_ = kBattle;
      break;
    case kTrainingWait:
      if (scenes != nullptr) scenes->SceneChange(kBattleRootScene);
      WriteMatchingResult(kNoResult);
      state_ = net != nullptr && net->waitMode == 2 ? kBattle : kStart;
      break;
    default: break;
  }
}

void kxSceneNetwork::UpdateBattleReturn() {
  kxTaskManager* tasks = kxFramework::Get().taskManager;
  if (inputWaitHeld_ != 0) {
    if (tasks != nullptr && tasks->GetBlockMask() != 0) {
      tasks->PopBlockMask();
      SetDispatch(true);
    }
    inputWaitHeld_ = 0;
  }
  kxUiNetDialog::CloseIfOpen(waitDialog_);
  kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr) {
    net->localSide = -1;
    net->ClearPlayerRecords();
  }
  if (LeaveOnSignOutOrDisconnect()) return;
  kxSceneManager* scenes = NetworkScenes();
  kxNetSession* session = net != nullptr ? net->session : nullptr;
  if (session == nullptr) {
    if (scenes != nullptr) scenes->SceneChange(kMatchingLeaveScene, kxNetSessionChangeParam(nullptr));
    state_ = kLobbyLeave;
    return;
  }
  const int32_t kind = kxNetGetMatchKind(session);
  if (kind == kRankedMatch && ReadMatchingResult() == kLeaveOnline) {
    state_ = kLeaving;
    return;
  }
  // A match kind 4 or 5 waits here and is looked at again next frame.
  if (kind == 4 || kind == 5) return;
  if (scenes != nullptr) scenes->SceneChange(kMatchingLeaveScene, kxNetSessionChangeParam(session));
  state_ = kLobbyLeave;
}

void kxSceneNetwork::UpdateLobbyLeft() {
  if (LeaveOnSignOutOrDisconnect()) return;
  if (kxNetManager* net = kxNetManager::GetInstance()) net->CloseSession();
  if (kxSceneManager* scenes = NetworkScenes()) scenes->SceneChange(kFirstOnlineScene);
  state_ = kMenu;
}

void kxSceneNetwork::RequestShutdown() {
  kxSceneNetShutdown::Request(1);
  if (kxNetFreeBattleSync* sync = GetBattleSync(); sync != nullptr && sync->IsRunning()) sync->Stop(1);
  DeleteChoiceSync();
  ResetOnlineFlow();
  state_ = kShutdownWait;
}
