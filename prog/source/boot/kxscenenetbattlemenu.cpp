#include "boot/kxscenenetbattlemenu.h"

#include <cstdio>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxpadquery.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "modeselect/kxscenemodeselect.h"
#include "network/kxnetmanager.h"
#include "network/scene/kxscenenetwork.h"
#include "renderbridge/zorxthread.h"
#include "sound/kxsndsys.h"
#include "boot/kxscenenetshutdown.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneNetBattleMenu* AsNetMenuScene(kxStateTableScene* scene) { return static_cast<kxSceneNetBattleMenu*>(scene); }

void WriteMenuMatchingResult(int32_t value) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  if (shared == nullptr) return;
  if (kxNetMatchingResult* result = shared->Find(kxSceneNetwork::kMatchingResultName)->Get<kxNetMatchingResult>())
    result->value = value;
}

bool MenuFadeDone() {
  const kxUiFade* fade = kxFramework::Get().fade;
  return fade == nullptr || fade->IsDone();
}

void MenuFadeOut(uint32_t time) {
  if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOut(time);
}

void PopMenuOnce(int32_t* popRequested) {
  if (*popRequested != 0) return;
  *popRequested = 1;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
}

}  // namespace

kxSceneNetBattleMenu::kxSceneNetBattleMenu() {
  static const Handler table[kStateCount] = {&LoadState,  &PreProcessState, &ReturnToMenuState, &MenusState, nullptr,
                                             &MatchState, &ShutdownState,   &TrainingState,     &EndState};
  SetStateTable(table, kStateCount);
}

kxSceneNetBattleMenu::~kxSceneNetBattleMenu() { ReleaseFiles(); }

void kxSceneNetBattleMenu::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  popRequested_ = 0;
  kxUiNetBattleManager::Create();
  if (uiFiles_ == nullptr) uiFiles_ = kxNew<kxFileLoadListForUi>();
  // The menus' files are the match select's and the rankings screen's; a
  // screen this program does not have adds none.
  for (const char* name : kFileClasses)
    if (const auto* factory = dynamic_cast<const kxUiClassFactory*>(kxUiLoader::Find(name)))
      factory->AddFilesTo(uiFiles_);
  LoadSoundSet(kSoundSet, -1, -1);
  ChangeState(kLoad);
}

void kxSceneNetBattleMenu::ReleaseFiles() {
  if (uiFiles_ == nullptr) return;
  uiFiles_->ReleaseAll();
  kxDelete(uiFiles_);
  uiFiles_ = nullptr;
}

void kxSceneNetBattleMenu::End() {
  PlaySceneBgm(41, -1);
  if (kxUiNetBattleManager* menu = kxUiNetBattleManager::Get()) menu->ReleaseAll();
  kxUiNetBattleManager::Destroy();
  DeleteTasks();
  if (uiFiles_ != nullptr) uiFiles_->ReleaseAll();
  // The list goes only once no load can still report to it.
  while (!zokxTgbinDocManager::Get().AreLoadsFinished()) zorxSleep(2);
  ReleaseFiles();
  EndOnOwnHeap();
}

void kxSceneNetBattleMenu::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param);
  if (helper != nullptr && helper->value == 1) ChangeState(kEnd);
}

void kxSceneNetBattleMenu::StartMenuMusic() {
  const kxSndSys* sound = kxSndSys::GetInstance();
  const auto loaded = [sound](int32_t id) { return sound != nullptr && sound->IsBgmLoaded(id); };
  if (loaded(45)) PlaySceneBgm(4, -1);
  if (loaded(1)) PlaySceneBgm(8, -1);
  if (!loaded(74)) PlaySceneBgm(40, -1);
}

void kxSceneNetBattleMenu::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattleMenu* self = AsNetMenuScene(scene);
  if (phase == kEnter) {
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase == kLeave) {
    kxGame::HideLoadingIcon();
    const kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
    const int32_t* mission =
        shared != nullptr ? shared->Find(kxSceneModeSelect::kOnlineMissionName)->Get<int32_t>() : nullptr;
    if (mission == nullptr || *mission == 0) {
      if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeIn(kFadeTime);
    }
    return;
  }
  // A file that failed to load would hold the menu on its loading icon for
  // good: online play is left instead.
  kxNetManager* net = kxNetManager::GetInstance();
  const char* failed = self->uiFiles_ != nullptr ? self->uiFiles_->GetFailedPath() : nullptr;
  if (failed == nullptr && net != nullptr && net->uiFiles != nullptr) failed = net->uiFiles->GetFailedPath();
  if (failed != nullptr) {
    std::fprintf(stderr, "online menu: %s did not load; leaving online play\n", failed);
    self->ChangeState(kEnd);
    return;
  }
  if (self->uiFiles_ != nullptr && self->uiFiles_->IsLoaded() == 0) return;
  if (net != nullptr && !net->AreUiFilesLoaded()) return;
  if (!IsSoundLoadIdle()) return;
  if (net != nullptr) net->CreateResultTable();
  if (kxUiNetBattleManager* menu = kxUiNetBattleManager::Get()) menu->CreateScreens();
  StartMenuMusic();
  self->ChangeState(kPreProcess);
}

void kxSceneNetBattleMenu::PreProcessState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (kxNetManager* net = kxNetManager::GetInstance()) net->endCode = 0;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(kPreProcessScene);
  scene->ChangeState(kReturnToMenu);
}

void kxSceneNetBattleMenu::ReturnToMenuState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (kxUiNetBattleManager* menu = kxUiNetBattleManager::Get()) menu->ReturnToMatchSelect();
  scene->ChangeState(kMenus);
}

void kxSceneNetBattleMenu::MenusState(kxStateTableScene* scene, int32_t phase) {
  kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
  if (phase != kFrame || menu == nullptr) return;
  switch (menu->GetCurrentScreen()) {
    case kVsOnlineMatchStart: scene->ChangeState(kMatch); return;
    case kVsOnlineLeave: scene->ChangeState(kShutdown); return;
    case kVsOnlineTraining: scene->ChangeState(kTraining); return;
    default: break;
  }
  // The code waits on a screen this program does not have: the back key
  // leaves the menu.
  if (menu->GetPendingScreen() == kVsOnlineNoRequest && menu->GetScreen(menu->GetCurrentScreen()) == nullptr &&
      menu->IsDialogClosed() != 0) {
    menu->ShowKeys({3});
    menu->OpenKeyHelp();
    if ((menu->GetPressedButtons() & kxGetCancelButton()) != 0) menu->RequestScreen(kVsOnlineLeave);
  }
}

void kxSceneNetBattleMenu::MatchState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattleMenu* self = AsNetMenuScene(scene);
  if (phase == kEnter) {
    if (kxUiNetBattleManager* menu = kxUiNetBattleManager::Get()) menu->PrepareMatch();
    return;
  }
  if (phase == kFrame) PopMenuOnce(&self->popRequested_);
}

void kxSceneNetBattleMenu::ShutdownState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    kxSceneNetShutdown::Request(1);
    return;
  }
  if (phase == kFrame) scene->ChangeState(kEnd);
}

void kxSceneNetBattleMenu::TrainingState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattleMenu* self = AsNetMenuScene(scene);
  if (phase == kEnter) {
    MenuFadeOut(kFadeTime);
    return;
  }
  if (phase != kFrame || !MenuFadeDone() || self->popRequested_ != 0) return;
  WriteMenuMatchingResult(kxSceneNetwork::kTrainingWait);
  PopMenuOnce(&self->popRequested_);
}

void kxSceneNetBattleMenu::EndState(kxStateTableScene* scene, int32_t phase) {
  kxSceneNetBattleMenu* self = AsNetMenuScene(scene);
  if (phase == kEnter) {
    MenuFadeOut(kFadeTime);
    return;
  }
  if (phase == kFrame && MenuFadeDone()) PopMenuOnce(&self->popRequested_);
}
