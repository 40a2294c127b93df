#include "mode/gallery/kxscenegallery.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/kxuigallery.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/tutorial/kxuitutorial.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneGallery* AsGalleryScene(kxStateTableScene* scene) { return static_cast<kxSceneGallery*>(scene); }

// The common key help of the open menu: Confirm and Back, then tips.
void GalleryKeyHelpWithTips() {
  kxCmnMenuManager* manager = kxCmnMenuManager::Get();
  if (manager == nullptr) return;
  manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp()) bar->AddKey(18, kxGetText("tips_show"));
}

}  // namespace

kxSceneGallery* kxSceneGallery::current_ = nullptr;
int32_t kxSceneGallery::staffRollFlag_ = 0;

kxSceneGallery::kxSceneGallery() {
  static const Handler table[kStateCount] = {&LoadState,  &OpenState,  &TutorialState, &MenuState,
                                             &AboveState, &LeaveState, &FadeState};
  SetStateTable(table, kStateCount);
  current_ = this;
}

kxSceneGallery::~kxSceneGallery() {
  PushHeap();
  if (tutorial_ != nullptr) kxDelete(tutorial_);
  if (menu_ != nullptr) kxDelete(menu_);
  tutorial_ = nullptr;
  menu_ = nullptr;
  PopHeap();
  if (current_ == this) current_ = nullptr;
}

void kxSceneGallery::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  staffRollFlag_ = 0;
  PlaySceneBgm(46, -1);
  PlaySceneBgm(24, -1);
  ChangeState(kLoad);
}

void kxSceneGallery::End() {
  PlaySceneBgm(25, -1);
  PushHeap();
  if (tutorial_ != nullptr) kxDelete(tutorial_);
  if (menu_ != nullptr) kxDelete(menu_);
  tutorial_ = nullptr;
  menu_ = nullptr;
  PopHeap();
  DeleteTasks();
  kxUiLoader::Release(kxUiGallery::kClassName);
  EndOnOwnHeap();
}

void kxSceneGallery::OnSceneChanged(kxSceneChangeParamBase* /*param*/) {
  if (aboveRequested_ == 0) return;
  aboveRequested_ = 0;
  if (staffRollFlag_ != 0) RestoreCommonMenu();
  PlaySceneBgm(24, -1);
}

void kxSceneGallery::CreateMenu() {
  if (kxUiCmnMenu* frame = kxSoundTestCmnMenu()) frame->SetBackground(3);
  if (menu_ == nullptr) {
    PushHeap();
    menu_ = kxNew<kxUiGallery>();
    PopHeap();
  }
  if (menu_ != nullptr) menu_->Setup();
}

void kxSceneGallery::HideCommonMenu() {
  if (menu_ != nullptr) staffRollFlag_ = 1;
  kxUiCmnMenu* frame = kxSoundTestCmnMenu();
  if (frame == nullptr) return;
  frame->shown = 0;
  if (kxUiKeyHelpApp* bar = frame->GetKeyHelp()) bar->SetEnable(0);
  CloseWindow(frame);
}

void kxSceneGallery::RestoreCommonMenu() {
  if (menu_ == nullptr) {
    CreateMenu();
    if (menu_ != nullptr) menu_->RequestOpenClose(0);
  }
  staffRollFlag_ = 0;
  kxUiCmnMenu* frame = kxSoundTestCmnMenu();
  if (frame == nullptr) return;
  frame->shown = 1;
  if (kxUiKeyHelpApp* bar = frame->GetKeyHelp()) {
    bar->SetEnable(1);
    GalleryKeyHelpWithTips();
    bar->Refresh();
  }
  OpenWindow(frame);
}

void kxSceneGallery::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallery* self = AsGalleryScene(scene);
  // The moves made while the menu loads wait for its cursor.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kxUiGallery::kClassName);
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kxUiGallery::kClassName) == 0) return;
  kxGame::HideLoadingIcon();
  self->CreateMenu();
  self->ChangeState(kOpen);
}

void kxSceneGallery::OpenState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallery* self = AsGalleryScene(scene);
  if (phase == kEnter) {
    self->decided_ = 0;
    if (self->menu_ != nullptr) self->menu_->RequestOpenClose(0);
    if (kxUiCmnMenu* frame = kxSoundTestCmnMenu()) frame->RequestOpenClose(0);
    return;
  }
  // Presses made while the menu opens (or while the screen above it left)
  // wait for the menu.
  if (phase == kFrame) kxUiCmnBase::HoldMenuPresses();
  if (phase != kFrame || self->menu_ == nullptr || !self->menu_->IsOpened()) return;
  self->menu_->SetInputEnabled(0);
  self->ChangeState(kTutorial);
}

void kxSceneGallery::TutorialState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallery* self = AsGalleryScene(scene);
  kxUiGallery* menu = self->menu_;
  const bool tips = menu != nullptr && menu->IsTipsRequested();
  kxSaveData* save = GetSaveData();
  if (phase == kEnter) {
    if (save != nullptr && IsTutorialShown(save->tutorial.shown, kTutorialEntry)) self->showTutorial_ = 0;
    if (menu != nullptr && self->showTutorial_ == 0 && tips) {
      self->showTutorial_ = 1;
      if (kxUiCmnMenu* frame = kxSoundTestCmnMenu()) CloseWindow(frame);
      menu->SetInputEnabled(0);
    }
    if (save != nullptr && save->options.tutorialSwitch != 0 && !tips) self->showTutorial_ = 0;
    if (self->showTutorial_ != 0) {
      self->PushHeap();
      self->tutorial_ =
          kxNew<kxUiTutorial>("kxUiTutorial::Ctrl", 28, 0xFFFFFFFFu, "kxUiTutorial::Draw", 115, 0xFFFFFFFFu);
      self->PopHeap();
      if (self->tutorial_ != nullptr) {
        self->tutorial_->Reset();
        self->tutorial_->LoadTutorial("GALLERY");
        self->tutorial_->SetOffset(-30);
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
  GalleryKeyHelpWithTips();
  if (kxUiCmnMenu* frame = kxSoundTestCmnMenu()) {
    OpenKeyHelp(frame);
    OpenWindow(frame);
  }
  if (self->tutorial_ != nullptr) {
    self->PushHeap();
    kxDelete(self->tutorial_);
    self->PopHeap();
    self->tutorial_ = nullptr;
  }
  if (!tips) kxSoundTestSay(kGuideGreeting);
  if (menu != nullptr) menu->ClearTipsRequest();
}

void kxSceneGallery::MenuState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallery* self = AsGalleryScene(scene);
  if (kxUiFade* fade = kxFramework::Get().fade) fade->Reset();
  if (phase != kFrame) return;
  kxUiGallery* menu = self->menu_;
  if (menu != nullptr && menu->IsClosed()) {
    self->selection_ = menu->GetResult();
    self->decided_ = 1;
  }
  if (menu != nullptr && menu->IsTipsRequested()) {
    self->ChangeState(kTutorial);
    return;
  }
  if (self->decided_ == 0) return;
  self->ChangeState(self->selection_ == kStaffRollScene ? kFadeForStaffRoll : kAbove);
}

void kxSceneGallery::AboveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallery* self = AsGalleryScene(scene);
  if (phase == kEnter) {
    if (self->selection_ == 0) {
      self->ChangeState(kLeave);
      return;
    }
    self->aboveRequested_ = 1;
    // The menu stays drawn under the screen above; its marks would show
    // through that screen's panels.
    if (self->menu_ != nullptr) self->menu_->HideNewIcons();
    if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(self->selection_);
    return;
  }
  if (phase == kFrame && self->aboveRequested_ == 0) {
    kxUiCmnBase::HoldMenuMoves();
    self->ChangeState(kOpen);
  }
}

void kxSceneGallery::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallery* self = AsGalleryScene(scene);
  if (phase == kEnter) {
    self->saveRequested_ = 1;
    RequestAutoSave();
    return;
  }
  if (phase != kFrame || self->saveRequested_ != 1) return;
  self->saveRequested_ = 2;
  kxCmnMenuManager::GoToScene(self->selection_);
}

void kxSceneGallery::FadeState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallery* self = AsGalleryScene(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeOut(kStaffRollFade);
    return;
  }
  if (phase != kFrame || (fade != nullptr && !fade->IsDone())) return;
  self->HideCommonMenu();
  self->ChangeState(kAbove);
}
