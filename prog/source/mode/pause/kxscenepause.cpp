#include "mode/pause/kxscenepause.h"

#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"
#include "mode/pause/kxpauseduelhooks.h"
#include "mode/pause/kxtaskpause.h"
#include "mode/pause/kxuipause.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"

namespace {

kxScenePause* PauseSelf(kxStateTableScene* scene) { return static_cast<kxScenePause*>(scene); }

kxSceneManager* PauseScenes() { return kxFramework::Get().sceneManager; }

kxPadInput* PauseMenuPads() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

bool PausePractice() { return kxPauseDuelMode() == 3; }

void PauseClearArcadeBonus() {
  if (kxGetPauseDuelHooks().clearArcadeBonus != nullptr) kxGetPauseDuelHooks().clearArcadeBonus();
}

void PauseSendEvent(const char* name) {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->Send(kxEventNameHash(name), 0);
}

// Covers the screen in black: over `duration`, or the default time when 0.
void PauseFadeOut(uint32_t duration) {
  kxUiFade* fade = kxFramework::Get().fade;
  if (fade == nullptr) return;
  fade->SetColor(zokxColor(0.0f, 0.0f, 0.0f, 0.0f));
  if (duration != 0) {
    fade->FadeOut(duration);
  } else {
    fade->FadeOutDefault();
  }
}

bool PauseFadeDone() {
  const kxUiFade* fade = kxFramework::Get().fade;
  return fade == nullptr || fade->IsDone();
}

// An online match with an opponent the player can befriend.
bool PauseHasOnlineOpponent(const kxNetManager* net) {
  return net != nullptr && net->session != nullptr && net->session->GetState() == kxNetSession::kStatePlaying &&
         net->matchKind != 7;
}

}  // namespace

kxScenePause::kxScenePause() {
  static const Handler kTable[] = {&StateMenu,     &StateReopen, &StateWaitSessionEnd, &StateIdle,
                                   &StateSaveFade, &StateSave,   &StateLeave};
  SetStateTable(kTable, 7);
}

kxScenePause::~kxScenePause() {
  DeleteMenu();
  if (published_ != 0) {
    Unpublish();
    EndBase();
  }
}

void kxScenePause::Begin(const char* /*previousName*/) {
  BeginBase();
  // The cursor clip, the list screens and the practice settings find the
  // pause under this name.
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
    shared->Set<kxScenePause>(GetOwnerRecord(), kRegistryName, this);
    published_ = 1;
  }
  if (menu_ == nullptr) {
    menu_ = ZOKX_NEW kxUiPause("kxUiPause::Ctrl", 28, 0, "kxUiPause::Draw", 115, 0);
    if (menu_ != nullptr) menu_->ResetState();
  }
  OnPauseBegin();
  ChangeState(kStateReopen);
}

void kxScenePause::Update() {
  PreUpdate();
  kxStateTableScene::Update();
  if (!PausePractice() || GetState() == kStateLeave || practiceStart_ != 0) return;
  const kxPadInput* pads = kxTaskPause::GetPadInput();
  const uint32_t both = kxTaskPause::kButtonSelect | kxTaskPause::kButtonStart;
  if (pads != nullptr && (pads->GetHeld() & both) == both) {
    quickReset_ = 1;
    ChangeState(kStateLeave);
  }
}

void kxScenePause::Unpublish() {
  if (published_ == 0) return;
  published_ = 0;
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    shared->Remove(GetOwnerRecord(), kRegistryName);
}

void kxScenePause::DeleteMenu() {
  if (menu_ == nullptr) return;
  zokxDestroy(menu_);
  menu_ = nullptr;
}

void kxScenePause::End() {
  const bool wasPublished = published_ != 0;
  Unpublish();
  if (wasPublished) EndBase();
  DeleteMenu();
  DeleteTasks();
  if (blockMaskPushed_ != 0) {
    if (kxTaskManager* tasks = kxFramework::Get().taskManager) tasks->PopBlockMask();
    blockMaskPushed_ = 0;
  }
  OnPauseEnd();
}

void kxScenePause::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param);
  const int32_t value = helper != nullptr ? helper->value : 0;
  returnedValue_ = value;
  quickReset_ = 0;
  const int32_t accept = AcceptReturnValue(value);
  if (leaving_ != 0) {
    // The automatic save has returned.
    ChangeState(kStateLeave);
  } else if (accept != 0) {
    if (value == 17 && practiceStart_ != 0) {
      // The practice settings opened from practice start were left
      // unchanged: the pause ends with them.
      practiceStart_ = 0;
      ChangeState(kStateIdle);
      if (kxSceneManager* scenes = PauseScenes()) scenes->ScenePop();
    } else {
      practiceStart_ = 0;
      reopened_ = 1;
      ChangeState(kStateReopen);
    }
  } else if (value == 15 || value == 14) {
    practiceStart_ = 1;
    ChangeState(kStateReopen);
  } else if (value == 16) {
    quickReset_ = 1;
    if (menu_ != nullptr) menu_->drawPlate = 0;
    ChangeState(kStateLeave);
  } else {
    // The practice settings were changed: the battle takes them over at once.
    practiceStart_ = 0;
    ChangeState(kStateIdle);
    if (kxSceneManager* scenes = PauseScenes()) scenes->ScenePop();
  }
  if (accept != 0) SetMenuKeyHelpEnabled(1);
}

void kxScenePause::SetMenuFrameDirection(int32_t direction) {
  if (menu_ != nullptr) menu_->SetFrameDirection(direction);
}

void kxScenePause::SetMenuPlate(int32_t dark) {
  if (menu_ != nullptr) menu_->SetPlate(dark);
}

void kxScenePause::SetMenuKeyHelpEnabled(int32_t on) {
  if (menu_ != nullptr) menu_->SetKeyHelpEnabled(on);
}

void kxScenePause::PushPauseBlockMask(uint32_t bits) {
  kxTaskManager* tasks = kxFramework::Get().taskManager;
  if (tasks == nullptr || blockMaskPushed_ != 0) return;
  tasks->PushBlockMask(tasks->GetBlockMask() | bits);
  blockMaskPushed_ = 1;
}

void kxScenePause::StateMenu(kxStateTableScene* scene, int32_t phase) {
  kxScenePause* self = PauseSelf(scene);
  if (phase == kEnter) {
    if (self->practiceStart_ != 0) {
      if (kxPadInput* pads = PauseMenuPads()) pads->UseOnlySlot(0);
      if (kxSceneManager* scenes = PauseScenes())
        scenes->SceneChange(kPracticeSettingScene, kxSceneHelperChangeParam(15));
      return;
    }
    if (self->menu_ != nullptr) {
      self->menu_->Open(self->GetMenuKind());
      if (self->reopened_ != 0) self->menu_->RestoreCursor();
    }
    self->reopened_ = 0;
    return;
  }
  if (phase != kFrame || self->practiceStart_ != 0) return;
  if (self->IsBusy() != 0) return;
  const kxPadInput* pads = PauseMenuPads();
  kxNetManager* net = kxNetManager::GetInstance();
  if (pads != nullptr && (pads->GetTriggered() & kButtonL1) != 0 && self->menu_ != nullptr &&
      !self->menu_->IsConfirming() && PauseHasOnlineOpponent(net))
    net->session->RequestFriend(net->opponentId);
  if (self->menu_ != nullptr && self->menu_->IsClosed()) self->ActOnResult(self->menu_->GetMenuResult());
}

void kxScenePause::ActOnResult(int32_t result) {
  kxSceneManager* scenes = PauseScenes();
  if (scenes == nullptr) return;
  switch (result) {
    case 0:
    case 5:
      ChangeState(kStateIdle);
      scenes->ScenePop();
      return;
    case 2:
    case 3: ChangeState(GetMenuKind() == 3 ? kStateSaveFade : kStateLeave); return;
    case 6:
      ChangeState(kStateIdle);
      scenes->SceneChangeNow(kKeyConfigScene);
      return;
    case 7:
      ChangeState(kStateIdle);
      scenes->SceneChangeNow(kCommandListScene);
      return;
    case 9:
    case 10:
      ChangeState(kStateIdle);
      scenes->SceneChange(kOptionBattleScene, kxSceneHelperChangeParam(0));
      return;
    case 13:
      ChangeState(kStateIdle);
      scenes->SceneChangeNow(kPracticeSettingScene);
      return;
    case 14:
      ChangeState(kStateReopen);
      scenes->SceneChange(kMissionListScene);
      return;
    case 15:
      ChangeState(kStateReopen);
      scenes->SceneChange(kSecretMissionListScene, kxSceneHelperChangeParam(1));
      return;
    case 21:
      ChangeState(kStateIdle);
      scenes->SceneChangeNow(kTermListScene);
      return;
    default: ChangeState(kStateLeave); return;
  }
}

void kxScenePause::StateReopen(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kStateMenu);
}

void kxScenePause::StateWaitSessionEnd(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase != kFrame) return;
  const kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr && net->session != nullptr && !net->session->IsEnded()) return;
  if (kxSceneManager* scenes = PauseScenes()) scenes->ScenePopTo(kModeSelectScene);
  PauseSendEvent("PauseOff");
}

void kxScenePause::StateIdle(kxStateTableScene* /*scene*/, int32_t /*phase*/) {}

void kxScenePause::StateSaveFade(kxStateTableScene* scene, int32_t phase) {
  kxScenePause* self = PauseSelf(scene);
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    PauseFadeOut(0);
    self->OnLeaveMenu();
    return;
  }
  if (phase == kFrame && PauseFadeDone()) {
    self->leaving_ = 1;
    self->ChangeState(kStateSave);
  }
}

void kxScenePause::StateSave(kxStateTableScene* /*scene*/, int32_t phase) {
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) RequestAutoSave();
}

void kxScenePause::StateLeave(kxStateTableScene* scene, int32_t phase) {
  kxScenePause* self = PauseSelf(scene);
  // The moves made while the pause fades out are for the screen it leaves
  // for (the character select, the mode select), once that takes input.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (self->leaving_ == 0) {
      PauseFadeOut(self->quickReset_ != 0 ? kQuickResetFade : 0);
      self->OnLeaveMenu();
    }
    return;
  }
  if (phase == kFrame && PauseFadeDone()) self->Leave();
}

void kxScenePause::Leave() {
  if (menu_ == nullptr) return;
  kxSceneManager* scenes = PauseScenes();
  if (scenes == nullptr) return;
  kxNetManager* net = kxNetManager::GetInstance();
  const int32_t result = menu_->GetMenuResult();
  // Leaving once: the requests below end this scene.
  ChangeState(kStateIdle);
  if (quickReset_ != 0 || result == 1) {
    SetReturnType(2);
    scenes->ScenePopTo(kBattleScene);
  } else if (result == 2) {
    SetReturnType(5);
    if (net != nullptr) net->selectionReturnFlag = 1;
    scenes->ScenePopTo(kBattleRootScene);
    if (net != nullptr) net->battleFlag = 0;
  } else if (result == 3) {
    SetReturnType(6);
    if (net != nullptr && net->session != nullptr) {
      net->session->Leave();
      net->ClearSessionFlags();
      PauseClearArcadeBonus();
      ChangeState(kStateWaitSessionEnd);
      return;
    }
    scenes->ScenePopTo(kModeSelectScene);
  } else if (result == 4) {
    SetReturnType(7);
    scenes->ScenePopTo(kBattleRootScene);
  } else if (result == 16 || result == 17) {
    const int32_t story = result == 16 ? 0 : 1;
    if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) shared->SetInt("StoryReturnType", &story);
    scenes->ScenePopTo(kMainModeRootScene);
  } else if (result >= 18 && result <= 20) {
    SetReturnType(16);
    scenes->ScenePopTo(kBattleRootScene);
  } else {
    scenes->ScenePopTo(kBattleScene);
  }
  PauseSendEvent("PauseOff");
  if (result == 2 || result == 3) PauseClearArcadeBonus();
}

void kxScenePauseNotBattle::OnPauseBegin() {
  if (kxPadInput* pads = PauseMenuPads()) pads->UseOnlySlot(pads->lastPad);
  PushPauseBlockMask(kPauseBlockBit);
}

void kxScenePauseNotBattle::OnPauseEnd() {
  if (kxPadInput* pads = PauseMenuPads()) {
    pads->UseOnlySlot(0);
    pads->SetSlot(1);
  }
}
