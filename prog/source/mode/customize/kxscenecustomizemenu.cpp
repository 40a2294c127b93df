#include "mode/customize/kxscenecustomizemenu.h"

#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/customize/kxuicustomizemenu.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/tutorial/kxuitutorial.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "sound/kxsoundsystem.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/kxuicmnbase.h"
#include "tgbin/zokxfileloadlist.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"

namespace {

constexpr uint32_t kCharaFileTaskMask = 0xFFFDFFFDu;
constexpr int32_t kCharaFileTaskPriority = 21;
constexpr int32_t kMenuBackground = 5;

kxSceneCustomizeMenu* AsMenuScene(kxStateTableScene* scene) { return static_cast<kxSceneCustomizeMenu*>(scene); }

// Music 69 asked of one of the music players: the customisation music
// goes on over it instead of the situation that stops the players.
bool IsMusic69Requested() {
  const kxSoundSystem* sound = kxSoundSystem::Get();
  return sound != nullptr && sound->IsMusicRequested(69) != 0;
}

}  // namespace

kxSceneCustomizeMenu* kxSceneCustomizeMenu::current_ = nullptr;

kxSceneCustomizeMenu::kxSceneCustomizeMenu() {
  static const Handler table[kStateCount] = {&LoadState, &OpenState, &TutorialState, &MenuState, &GoState};
  SetStateTable(table, kStateCount);
}

kxSceneCustomizeMenu::~kxSceneCustomizeMenu() {
  PushHeap();
  DeleteTutorial();
  if (menu_ != nullptr) kxDelete(menu_);
  menu_ = nullptr;
  if (uiFiles_ != nullptr) kxDelete(uiFiles_);
  uiFiles_ = nullptr;
  if (charaFiles_ != nullptr) kxDelete(charaFiles_);
  charaFiles_ = nullptr;
  if (commonFiles_ != nullptr) kxDelete(commonFiles_);
  commonFiles_ = nullptr;
  PopHeap();
  if (current_ == this) current_ = nullptr;
}

void kxSceneCustomizeMenu::Begin(const char* /*previousName*/) {
  current_ = this;
  BeginOnOwnHeap();
  PushHeap();
  if (uiFiles_ == nullptr) uiFiles_ = kxNew<kxFileLoadListForUi>();
  if (charaFiles_ == nullptr) charaFiles_ = kxNew<zokxFileLoadList>();
  if (commonFiles_ == nullptr) commonFiles_ = kxNew<zokxFileLoadList>();
  PopHeap();
  if (!IsMusic69Requested()) PlaySceneBgm(46, -1);
  PlaySceneBgm(30, -1);
  ChangeState(kLoad);
  kxSetMainModeDuelMode(kDuelMode);
}

void kxSceneCustomizeMenu::End() {
  EndOnOwnHeap();
  PushHeap();
  if (menu_ != nullptr) kxDelete(menu_);
  menu_ = nullptr;
  DeleteTutorial();
  PopHeap();
  DeleteTasks();
  if (uiFiles_ != nullptr) uiFiles_->ReleaseAll();
  if (charaFiles_ != nullptr) charaFiles_->Clear();
  if (commonFiles_ != nullptr) commonFiles_->Clear();
  if (current_ == this) current_ = nullptr;
  PlaySceneBgm(31, -1);
}

void kxSceneCustomizeMenu::OnSceneChanged(kxSceneChangeParamBase* param) {
  if (menu_ != nullptr) menu_->RefreshNewMarks();
  const auto* resume = IsKindOf<kxSceneHelperChangeParam>(param);
  if (resume != nullptr && resume->value != 0) {
    OpenMenu();
    ChangeState(kOpen);
    return;
  }
  // Entered, or back from a scene that did not ask to resume: start over
  // (the scene's owner scope is attached once, in Begin).
  current_ = this;
  if (!IsMusic69Requested()) PlaySceneBgm(46, -1);
  PlaySceneBgm(30, -1);
  ChangeState(kLoad);
  kxSetMainModeDuelMode(kDuelMode);
}

void kxSceneCustomizeMenu::StartCharaLoad() {
  AddTask("LoadCharacterFile", kCharaFileTaskPriority, kCharaFileTaskMask, this,
          &kxSceneCustomizeMenu::LoadCharacterFileTask);
}

void kxSceneCustomizeMenu::ReleaseCharaFiles() {
  DeleteTasks();
  if (charaFiles_ != nullptr) charaFiles_->Clear();
}

void kxSceneCustomizeMenu::LoadCharacterFileTask() { kxCustomizeLoadCharacterFiles(charaFiles_); }

void kxSceneCustomizeMenu::DeleteTutorial() {
  if (tutorial_ == nullptr) return;
  PushHeap();
  kxDelete(tutorial_);
  PopHeap();
  tutorial_ = nullptr;
}

void kxSceneCustomizeMenu::OpenMenu() {
  if (kxUiCmnMenu* frame = kxSoundTestCmnMenu()) frame->SetBackground(kMenuBackground);
  if (menu_ == nullptr) {
    PushHeap();
    menu_ = kxNew<kxUiCustomizeMenu>();
    PopHeap();
    if (menu_ != nullptr) menu_->Setup();
  } else {
    menu_->RequestOpenClose(0);
  }
  if (menu_ != nullptr) menu_->SetInputEnabled(0);
}

void kxSceneCustomizeMenu::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeMenu* self = AsMenuScene(scene);
  // The moves made while the menu loads wait for its cursor.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (kxUiCmnMenu* frame = kxSoundTestCmnMenu()) frame->shown = 1;
    if (self->commonFiles_ != nullptr) {
      self->commonFiles_->AddInCurrentHeap("data/effect/ecmn.tgbin");
      self->commonFiles_->AddInCurrentHeap("data/spc/0cmn01bod1.tgbin");
      self->commonFiles_->AddInCurrentHeap("data/spc/1cmn01bod1.tgbin");
    }
    if (self->uiFiles_ != nullptr) {
      for (const char* path : {"data/ui/duel/gion/gion.tgbin", "data/param/battle/gion/gion.bin.tgbin",
                               "data/ui/customize/customize.tgbin", "data/ui/customize/LANG/customize_txt.tgbin"})
        if (self->uiFiles_->Contains(path) == 0) self->uiFiles_->AddFile(path);
    }
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame || (self->uiFiles_ != nullptr && self->uiFiles_->IsLoaded() == 0)) return;
  kxGame::HideLoadingIcon();
  self->OpenMenu();
  self->ChangeState(kOpen);
}

void kxSceneCustomizeMenu::OpenState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeMenu* self = AsMenuScene(scene);
  if (phase == kEnter) {
    if (self->menu_ != nullptr) self->menu_->RequestOpenClose(0);
    if (kxUiCmnMenu* frame = kxSoundTestCmnMenu()) frame->RequestOpenClose(0);
    return;
  }
  // Presses made while the menu opens (or while the screen above it left)
  // wait for the menu.
  if (phase == kFrame) kxUiCmnBase::HoldMenuPresses();
  if (phase == kFrame && (self->menu_ == nullptr || self->menu_->IsOpened())) self->ChangeState(kTutorial);
}

void kxSceneCustomizeMenu::TutorialState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeMenu* self = AsMenuScene(scene);
  kxUiCustomizeMenu* menu = self->menu_;
  kxSaveData* save = GetSaveData();
  if (phase == kEnter) {
    if (save != nullptr && IsTutorialShown(save->tutorial.shown, kTutorialEntry)) self->showTutorial_ = 0;
    if (menu != nullptr && self->showTutorial_ == 0 && menu->IsTutorialRequested()) {
      self->showTutorial_ = 1;
      if (kxUiCmnMenu* frame = kxSoundTestCmnMenu()) CloseWindow(frame);
      menu->SetInputEnabled(0);
    }
    if (self->showTutorial_ != 0) {
      self->PushHeap();
      self->tutorial_ =
          kxNew<kxUiTutorial>("kxUiTutorial::Ctrl", 28, 0xFFFFFFFFu, "kxUiTutorial::Draw", 115, 0xFFFFFFFFu);
      self->PopHeap();
      if (self->tutorial_ != nullptr) {
        self->tutorial_->Reset();
        self->tutorial_->LoadTutorial("CUSTOMIZE");
        self->tutorial_->SetOffset(-30.0f);
        self->tutorial_->SetDepth(-200.0f);
      }
      self->showTutorial_ = 0;
      if (save != nullptr) SetTutorialShown(save->tutorial.shown, kTutorialEntry, 1);
    }
    return;
  }
  if (phase == kFrame) {
    if (self->tutorial_ != nullptr && !self->tutorial_->IsClosed()) return;
    kxUiCmnBase::HoldMenuPresses();
    self->ChangeState(kMenu);
    return;
  }
  if (menu != nullptr) menu->SetInputEnabled(1);
  self->DeleteTutorial();
  if (kxUiCmnMenu* frame = kxSoundTestCmnMenu()) {
    OpenKeyHelp(frame);
    OpenWindow(frame);
  }
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) {
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
    if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp()) bar->AddKey(18, kxGetText("tips_show"));
  }
  if (menu == nullptr || !menu->IsTutorialRequested()) kxSoundTestSay(kGuideGreeting);
  if (menu != nullptr) menu->ClearTutorialRequest();
}

void kxSceneCustomizeMenu::MenuState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeMenu* self = AsMenuScene(scene);
  if (phase != kFrame) return;
  kxUiCustomizeMenu* menu = self->menu_;
  const bool closed = menu != nullptr && menu->IsClosed();
  if (closed) self->nextScene_ = menu->GetResult();
  if (menu != nullptr && menu->IsTutorialRequested()) {
    self->ChangeState(kTutorial);
  } else if (menu == nullptr || closed) {
    self->ChangeState(kGo);
  }
}

void kxSceneCustomizeMenu::GoState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeMenu* self = AsMenuScene(scene);
  // The change is asked for once; the scene above (or the pop) follows.
  if (phase != kEnter) return;
  const int32_t item = self->menu_ != nullptr ? self->menu_->GetSelectedItem() : 0;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (self->nextScene_ != 0 && (item == 1 || item == 2) && scenes != nullptr) {
    scenes->SceneChange(self->nextScene_);
  } else {
    kxCmnMenuManager::GoToScene(self->nextScene_);
  }
}
