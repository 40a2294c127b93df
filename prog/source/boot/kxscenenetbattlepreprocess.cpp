#include "boot/kxscenenetbattlepreprocess.h"

#include <algorithm>

#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "mode/versusonline/kxnetrecordsync.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetmanager.h"
#include "savedata/kxsavedata.h"
#include "boot/kxscenenetonlinecheck.h"
#include "boot/kxscenenetrecordsync.h"
#include "boot/kxscenenetstartup.h"
#include "ui/kxuifade.h"

namespace {

kxSceneNetBattlePreProcess* AsPreProcess(kxStateTableScene* scene) {
  return static_cast<kxSceneNetBattlePreProcess*>(scene);
}

kxUiNetBattleManager* PreMenu() { return kxUiNetBattleManager::Get(); }
kxNetManager* PreNet() { return kxNetManager::GetInstance(); }

bool PreDialogClosed() { return PreMenu() == nullptr || PreMenu()->IsDialogClosed() != 0; }
bool PreDialogOpen() { return PreMenu() != nullptr && PreMenu()->IsDialogOpen() != 0; }

void PreDismissDialog() {
  if (PreMenu() != nullptr) PreMenu()->DismissDialog(1);
}

void PreRequestScene(int32_t id) {
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(id);
}

bool PreInvitationPending() {
  const kxInvitedParam* invited = kxFramework::Get().invitedParam;
  return invited != nullptr && invited->GetPending() != 0;
}

void PreCreateSession() {
  if (kxNetManager* net = PreNet()) net->CreateSession();
}

}  // namespace

kxSceneNetBattlePreProcess::kxSceneNetBattlePreProcess() {
  static const Handler table[kStateCount] = {
      &StartState,      &AfterStartupState,   &OnlineCheckState,  &AfterOnlineCheckState, &SessionMadeState,
      &FriendListState, &WaitFriendListState, &CloseMessageState, &ReadRecordState,       &AfterRecordState,
      &NoticesState,    &PenaltyState,        &FinishState,       &FailedState,           nullptr,
  };
  SetStateTable(table, kStateCount);
}

const char* kxSceneNetBattlePreProcess::PenaltyNotice(int32_t level) {
  return kPenaltyNotices[std::clamp(level, 0, kMaxPenaltyLevel)];
}

void kxSceneNetBattlePreProcess::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  popRequested_ = 0;
  if (PreMenu() != nullptr) PreMenu()->ShowDialog(kWaitMessage, 1, kxUiNetBattleManager::kBusy);
  ChangeState(kStart);
}

void kxSceneNetBattlePreProcess::End() {
  DeleteTasks();
  EndOnOwnHeap();
}

void kxSceneNetBattlePreProcess::Pop(int32_t failed) {
  if (popRequested_ != 0) return;
  popRequested_ = 1;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  if (failed != 0) {
    scenes->ScenePop(kxSceneHelperChangeParam(kFailureParam));
  } else {
    scenes->ScenePop();
  }
}

void kxSceneNetBattlePreProcess::StartState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattlePreProcess* self = AsPreProcess(scene);
  if (phase != kFrame) return;
  const kxNetManager* net = PreNet();
  if (net == nullptr || net->session == nullptr) {
    PreRequestScene(kStartupScene);
    self->Next();
    self->noticeFlags_ = -2;
    self->firstEntry_ = 1;
  } else {
    self->ChangeState(kFriendList);
    self->noticeFlags_ = -1;
    self->firstEntry_ = 0;
  }
}

void kxSceneNetBattlePreProcess::AfterStartupState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  const int32_t error = kxSceneNetStartup::GetStartupError();
  if (error != 0 || kxSceneNetStartup::GetStartupErrorDetail() != 0) {
    if (PreMenu() != nullptr) PreMenu()->ShowError(error);
    scene->ChangeState(kFailed);
    return;
  }
  // An invitation being followed has checked the connection already.
  if (PreInvitationPending()) {
    scene->ChangeState(kSessionMade);
    PreCreateSession();
  } else {
    scene->ChangeState(kOnlineCheck);
  }
}

void kxSceneNetBattlePreProcess::OnlineCheckState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  PreRequestScene(kOnlineCheckScene);
  AsPreProcess(scene)->Next();
}

void kxSceneNetBattlePreProcess::AfterOnlineCheckState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  switch (kxSceneNetOnlineCheck::GetResult()) {
    case kxSceneNetOnlineCheck::kPassed:
      PreCreateSession();
      AsPreProcess(scene)->Next();
      break;
    case kxSceneNetOnlineCheck::kFailed: scene->ChangeState(kFailed); break;
    default: break;
  }
}

void kxSceneNetBattlePreProcess::SessionMadeState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) AsPreProcess(scene)->Next();
}

void kxSceneNetBattlePreProcess::FriendListState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (PreMenu() != nullptr) PreMenu()->CreateFriendList();
  AsPreProcess(scene)->Next();
}

void kxSceneNetBattlePreProcess::WaitFriendListState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (PreMenu() == nullptr || PreMenu()->IsFriendListReady()) AsPreProcess(scene)->Next();
}

void kxSceneNetBattlePreProcess::CloseMessageState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (PreDialogOpen()) {
    PreDismissDialog();
  } else if (PreDialogClosed()) {
    AsPreProcess(scene)->Next();
  }
}

void kxSceneNetBattlePreProcess::ReadRecordState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattlePreProcess* self = AsPreProcess(scene);
  if (phase == kEnter) {
    if (self->firstEntry_ == 0) return;
    kxNetManager* net = PreNet();
    if (net != nullptr && net->GetRecordSyncState() != 0) {
      kxSceneNetRecordSync::Request(kxNetRecordSync::kRead);
    } else {
      if (net != nullptr) net->SaveBattleRecordIfRequested();
      kxNetRecordSync::ClearFailure();
    }
    return;
  }
  if (phase == kFrame) self->Next();
}

void kxSceneNetBattlePreProcess::AfterRecordState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattlePreProcess* self = AsPreProcess(scene);
  if (phase != kFrame) return;
  if (self->firstEntry_ != 0 && (kxNetRecordSync::Failed() != 0 || kxNetRecordSync::GetFailure() != 0)) {
    self->ChangeState(kFailed);
  } else {
    self->Next();
  }
}

void kxSceneNetBattlePreProcess::NoticeFrame() {
  if (!PreDialogClosed()) return;
  if (noticeFlags_ == -2) {
    noticeFlags_ = 0;
    Next();
    return;
  }
  if (noticeFlags_ == -1) {
    Next();
    return;
  }
  // Bit 0 would ask for the parental-control notice; nothing sets it.
  if (noticeFlags_ > 0 && (noticeFlags_ & 1) != 0) {
    noticeFlags_ &= ~1;
    if (PreMenu() != nullptr) PreMenu()->ShowDialogWithKeys(kParentalNotice, 1, kxUiNetBattleManager::kDecideCloses);
    return;
  }
  Next();
}

void kxSceneNetBattlePreProcess::NoticesState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattlePreProcess* self = AsPreProcess(scene);
  if (phase == kEnter) {
    PreDismissDialog();
    self->NoticeFrame();
    return;
  }
  if (phase == kFrame) self->NoticeFrame();
}

void kxSceneNetBattlePreProcess::PenaltyState(kxStateTableScene* scene, int32_t phase) {
  kxNetManager* net = PreNet();
  if (phase == kEnter) {
    if (net != nullptr && net->GetPenaltyState()[1] != 0) {
      if (PreMenu() != nullptr)
        PreMenu()->ShowDialogWithKeys(PenaltyNotice(net->GetPenaltyState()[0]), 1, kxUiNetBattleManager::kDecideCloses);
    } else {
      PreDismissDialog();
    }
    return;
  }
  if (phase != kFrame || !PreDialogClosed()) return;
  if (net != nullptr && net->GetPenaltyState()[1] != 0) {
    kxNetBattleRecord& record = net->battleRecord;
    record.penaltyLevel = static_cast<uint8_t>(record.penaltyLevel + 1);
    net->SetPenaltyPending(0);
    if (record.penaltyLevel > kMaxPenaltyLevel) {
      record.penaltyLevel = kMaxPenaltyLevel;
      // Left while already at the highest level: counted as an abandon.
      if (kxSaveData* save = GetSaveData())
        save->profile.onlineCounter40 = std::min(save->profile.onlineCounter40 + 1, kMaxAbandons);
    }
    if (PreMenu() != nullptr) PreMenu()->CloseKeyHelp();
    kxSceneNetRecordSync::Request(kxNetRecordSync::kAfterPenalty);
  }
  AsPreProcess(scene)->Next();
}

void kxSceneNetBattlePreProcess::FinishState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattlePreProcess* self = AsPreProcess(scene);
  if (phase == kEnter) {
    PreDismissDialog();
    return;
  }
  if (phase != kFrame || !PreDialogClosed() || self->popRequested_ != 0) return;
  if (kxNetManager* net = PreNet()) net->RefreshLocalProfile();
  self->Pop(0);
}

void kxSceneNetBattlePreProcess::FailedState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattlePreProcess* self = AsPreProcess(scene);
  if (phase == kEnter) {
    kxUiFade* fade = kxFramework::Get().fade;
    if (fade != nullptr && fade->IsCovered()) fade->FadeIn(kFailureFadeTime);
    if (PreMenu() != nullptr) PreMenu()->OpenKeyHelp();
    return;
  }
  if (phase != kFrame) return;
  if (PreDialogOpen()) {
    PreDismissDialog();
  } else if (PreDialogClosed()) {
    self->Pop(1);
  }
}
