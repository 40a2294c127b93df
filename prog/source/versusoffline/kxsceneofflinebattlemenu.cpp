#include "versusoffline/kxsceneofflinebattlemenu.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "versusoffline/kxuiofflinebattlemenu.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneOfflineBattleMenu* AsOfflineMenuScene(kxStateTableScene* scene) {
  return static_cast<kxSceneOfflineBattleMenu*>(scene);
}

}  // namespace

kxSceneOfflineBattleMenu::kxSceneOfflineBattleMenu() {
  static const Handler table[kStateCount] = {&LoadState, &FadeInState, &MenuState, &FadeOutState};
  SetStateTable(table, kStateCount);
  kxVersusModeManager::CreateInstance();
}

kxSceneOfflineBattleMenu::~kxSceneOfflineBattleMenu() { DeleteScreen(); }

void kxSceneOfflineBattleMenu::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  PopHeap();
}

void kxSceneOfflineBattleMenu::Begin(const char* /*previousName*/) {
  if (begun_ == 0) {
    PushHeap();
    BeginBase();
    PopHeap();
    begun_ = 1;
  }
  justBegun_ = 1;
  PlaySceneBgm(46, -1);
  PlaySceneBgm(40, -1);
  ChangeState(kLoad);
}

void kxSceneOfflineBattleMenu::OnSceneChanged(kxSceneChangeParamBase* /*param*/) {
  // The request that entered this scene has just run Begin; any later one
  // that leaves it on top is a return from a mode above.
  if (justBegun_ != 0) {
    justBegun_ = 0;
    return;
  }
  // The auto save has returned: the next update goes back.
  if (saving_ != 0) return;
  Begin(GetPreviousName());
}

void kxSceneOfflineBattleMenu::End() {
  DeleteScreen();
  DeleteTasks();
  PlaySceneBgm(27, -1);
  kxUiLoader::Release(kScreenClass);
  PushHeap();
  EndBase();
  PopHeap();
  begun_ = 0;
}

void kxSceneOfflineBattleMenu::CreateScreen() {
  if (screen_ == nullptr) {
    PushHeap();
    screen_ = kxNew<kxUiOfflineBattleMenu>();
    PopHeap();
    if (screen_ == nullptr) return;
  }
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const int32_t cursor = CursorForMode(duel != nullptr ? duel->GetDuelParam().GetMode() : 0);
  screen_->ResetState();
  screen_->SetCursor(cursor);
  screen_->RequestOpenClose(2);
  tutorialWanted_ = IsTutorialWanted();
  screen_->SetTutorialRequested(tutorialWanted_);
}

int32_t kxSceneOfflineBattleMenu::CursorForMode(int32_t gameMode) {
  if (gameMode == 13) return kxUiOfflineBattleMenu::kItemTeam;
  if (gameMode == 14) return kxUiOfflineBattleMenu::kItemTournament;
  return kxUiOfflineBattleMenu::kItemFree;
}

int32_t kxSceneOfflineBattleMenu::IsTutorialWanted() {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return 1;
  return save->options.tutorialSwitch != 0 || IsTutorialShown(save->tutorial.shown, 3) ? 0 : 1;
}

void kxSceneOfflineBattleMenu::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneOfflineBattleMenu* self = AsOfflineMenuScene(scene);
  if (phase == kEnter) {
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) {
      // The mode select hides the common menu as it leaves for this one;
      // its key bar and its guide are this menu's, so it is shown again.
      if (kxUiCmnMenu* menu = manager->GetMenu()) {
        menu->SetBackground(6);
        menu->shown = 1;
      }
      manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
    }
    kxUiLoader::StartLoad(kScreenClass);
    LoadSoundSet(3, -1, -1);
    return;
  }
  if (phase != kFrame) return;
  // The moves made while the menu loads and fades in (back from a battle
  // too) wait for its cursor.
  kxUiCmnBase::HoldMenuMoves();
  if (kxUiLoader::IsReady(kScreenClass) == 0 || !IsSoundLoadIdle()) return;
  self->CreateScreen();
  self->ChangeState(kFadeIn);
}

void kxSceneOfflineBattleMenu::FadeInState(kxStateTableScene* scene, int32_t phase) {
  kxUiFade* fade = kxFramework::Get().fade;
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeIn(kFadeTime);
    return;
  }
  if (phase == kFrame && (fade == nullptr || fade->IsDone())) scene->ChangeState(kMenu);
}

void kxSceneOfflineBattleMenu::MenuState(kxStateTableScene* scene, int32_t phase) {
  kxSceneOfflineBattleMenu* self = AsOfflineMenuScene(scene);
  if (phase == kEnter) {
    if (self->screen_ != nullptr) self->screen_->RequestOpenClose(0);
    return;
  }
  if (phase != kFrame) return;
  if (self->screen_ != nullptr && !self->screen_->IsClosed()) return;
  self->nextScene_ = self->screen_ != nullptr ? self->screen_->GetResult() : 0;
  self->ChangeState(kFadeOut);
}

void kxSceneOfflineBattleMenu::FadeOutState(kxStateTableScene* scene, int32_t phase) {
  kxSceneOfflineBattleMenu* self = AsOfflineMenuScene(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeOut(kFadeTime);
    return;
  }
  if (phase != kFrame || (fade != nullptr && !fade->IsDone())) return;
  self->DeleteScreen();
  if (kxCmnMenuManager::SaveBeforeModeSelect(self->saving_, self->nextScene_)) return;
  self->ChangeState(-1);
  kxCmnMenuManager::GoToScene(self->nextScene_);
}
