#include "arcade/kxscenearcadebattlemenu.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "arcade/kxuiarcadebattlemenu.h"
#include "system/ui/kxuicmnbase.h"
#include "mode/kxcmnmenumanager.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"

kxSceneArcadeBattleMenu::kxSceneArcadeBattleMenu() {
  static const Handler table[kStateCount] = {&LoadState, &FadeInState, &MenuState, &FadeOutState};
  SetStateTable(table, kStateCount);
  kxVersusModeManager::CreateInstance();
}

kxSceneArcadeBattleMenu::~kxSceneArcadeBattleMenu() { DeleteScreen(); }

void kxSceneArcadeBattleMenu::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  PopHeap();
}

void kxSceneArcadeBattleMenu::Begin(const char* /*previousName*/) {
  if (begun_ == 0) {
    PushHeap();
    BeginBase();
    PopHeap();
    begun_ = 1;
  }
  justBegun_ = 1;
  PlaySceneBgm(46, -1);
  PlaySceneBgm(42, -1);
  ChangeState(kLoad);
}

void kxSceneArcadeBattleMenu::OnSceneChanged(kxSceneChangeParamBase* /*param*/) {
  if (justBegun_ != 0) {
    justBegun_ = 0;
    return;
  }
  // The auto save has returned: the next update goes back.
  if (saving_ != 0) return;
  Begin(GetPreviousName());
}

void kxSceneArcadeBattleMenu::End() {
  DeleteScreen();
  DeleteTasks();
  PlaySceneBgm(43, -1);
  kxUiLoader::Release(kScreenClass);
  if (begun_ != 0) {
    PushHeap();
    EndBase();
    PopHeap();
    begun_ = 0;
  }
}

int32_t kxSceneArcadeBattleMenu::IsTutorialWanted() {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return 1;
  return save->options.tutorialSwitch != 0 || IsTutorialShown(save->tutorial.shown, kxUiArcadeBattleMenu::kTutorialFlag)
             ? 0
             : 1;
}

void kxSceneArcadeBattleMenu::CreateScreen() {
  if (screen_ == nullptr) {
    PushHeap();
    screen_ = kxNew<kxUiArcadeBattleMenu>();
    PopHeap();
    if (screen_ == nullptr) return;
  }
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const int32_t mode = duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
  screen_->ResetState();
  screen_->SetCursor(mode == 5 ? kxUiArcadeBattleMenu::kItemEndless : kxUiArcadeBattleMenu::kItemArcade);
  screen_->RequestOpenClose(2);
  screen_->SetTutorialPending(IsTutorialWanted());
}

void kxSceneArcadeBattleMenu::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneArcadeBattleMenu* self = static_cast<kxSceneArcadeBattleMenu*>(scene);
  // The moves made while the menu's files load wait for its cursor (the
  // menu takes them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) {
      menu->SetBackground(7);
      menu->shown = 1;
    }
    kxUiLoader::StartLoad(kScreenClass);
    LoadSoundSet(3, -1, -1);
    return;
  }
  if (phase != kFrame) return;
  if (kxUiLoader::IsReady(kScreenClass) == 0 || !IsSoundLoadIdle()) return;
  self->CreateScreen();
  self->ChangeState(kFadeIn);
}

void kxSceneArcadeBattleMenu::FadeInState(kxStateTableScene* scene, int32_t phase) {
  kxUiFade* fade = kxFramework::Get().fade;
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeIn(kFadeTime);
    return;
  }
  if (phase == kFrame && (fade == nullptr || fade->IsDone())) scene->ChangeState(kMenu);
}

void kxSceneArcadeBattleMenu::MenuState(kxStateTableScene* scene, int32_t phase) {
  kxSceneArcadeBattleMenu* self = static_cast<kxSceneArcadeBattleMenu*>(scene);
  if (phase == kEnter) {
    if (self->screen_ != nullptr) self->screen_->RequestOpenClose(0);
    return;
  }
  if (phase != kFrame) return;
  if (self->screen_ != nullptr && !self->screen_->IsClosed()) return;
  self->nextScene_ = self->screen_ != nullptr ? self->screen_->GetResult() : 0;
  self->ChangeState(kFadeOut);
}

void kxSceneArcadeBattleMenu::FadeOutState(kxStateTableScene* scene, int32_t phase) {
  kxSceneArcadeBattleMenu* self = static_cast<kxSceneArcadeBattleMenu*>(scene);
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
