#include "mode/gallery/soundtest/kxscenegallerysoundtest.h"

#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/soundtest/kxuicmngallery.h"
#include "mode/gallery/soundtest/kxuigallerysoundtest.h"
#include "mode/kxcmnmenumanager.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneGallerySoundTest* AsSoundTestScene(kxStateTableScene* scene) {
  return static_cast<kxSceneGallerySoundTest*>(scene);
}

}  // namespace

kxSceneGallerySoundTest::kxSceneGallerySoundTest() {
  static const Handler table[kStateCount] = {&LoadState, &PassState, &RunState, &ReturnState};
  SetStateTable(table, kStateCount);
}

kxSceneGallerySoundTest::~kxSceneGallerySoundTest() {
  PushHeap();
  if (frame_ != nullptr) kxDelete(frame_);
  if (menu_ != nullptr) kxDelete(menu_);
  frame_ = nullptr;
  menu_ = nullptr;
  PopHeap();
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->ResumeAllPlayers();
}

void kxSceneGallerySoundTest::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  ChangeState(kLoad);
}

void kxSceneGallerySoundTest::End() {
  DeleteTasks();
  kxUiLoader::Release(kxUiGallerySoundTest::kClassName);
  EndOnOwnHeap();
}

void kxSceneGallerySoundTest::CreateScreens() {
  PushHeap();
  if (frame_ == nullptr)
    frame_ = kxNew<kxUiCmnGallery>("kxUiCmnGallery::Ctrl", 28, 0u, "kxUiCmnGallery::Draw", 115, 0u);
  if (menu_ == nullptr) menu_ = kxNew<kxUiGallerySoundTest>();
  PopHeap();
  for (kxUiCmnBase* screen : {static_cast<kxUiCmnBase*>(frame_), static_cast<kxUiCmnBase*>(menu_)}) {
    if (screen == nullptr) continue;
    screen->ResetState();
    screen->RequestOpenClose(2);
  }
}

void kxSceneGallerySoundTest::OnSceneChanged(kxSceneChangeParamBase* param) {
  if (menu_ != nullptr) menu_->UpdateNewIcons();
  if (GetState() == kRun && opened_ != 0 && menu_ != nullptr) {
    const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param);
    menu_->RequestOpenClose(helper != nullptr && helper->value != 0 ? 0 : kxUiGallerySoundTest::kRequestReopen);
    opened_ = 0;
    nextScene_ = 0;
  }
  PlaySceneBgm(kGalleryMusicSituation, -1);
}

void kxSceneGallerySoundTest::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallerySoundTest* self = AsSoundTestScene(scene);
  // The moves made while the menu loads wait for its cursor (the menu takes
  // them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kxUiGallerySoundTest::kClassName);
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kxUiGallerySoundTest::kClassName) == 0) return;
  kxGame::HideLoadingIcon();
  self->CreateScreens();
  if (self->menu_ != nullptr) self->menu_->UpdateNewIcons();
  self->ChangeState(kPass);
}

void kxSceneGallerySoundTest::PassState(kxStateTableScene* scene, int32_t phase) {
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kFrame) scene->ChangeState(kRun);
}

void kxSceneGallerySoundTest::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallerySoundTest* self = AsSoundTestScene(scene);
  if (phase == kEnter) {
    if (self->frame_ != nullptr) self->frame_->RequestOpenClose(0);
    if (self->menu_ != nullptr) self->menu_->RequestOpenClose(0);
    return;
  }
  if (phase != kFrame || self->opened_ != 0) return;
  kxUiGallerySoundTest* menu = self->menu_;
  const bool closed = menu == nullptr || menu->IsClosed();
  bool leftWithBack = false;
  if (menu != nullptr && menu->GetDoneFlag() != 0) {
    self->nextScene_ = menu->GetResult();
    leftWithBack = self->nextScene_ == 0;
  }
  if (closed) {
    if (self->nextScene_ != 0) {
      if (menu != nullptr) menu->SetInputEnabled(0);
      self->opened_ = 1;
      kxCmnMenuManager::GoToScene(self->nextScene_);
    } else {
      self->ChangeState(kReturn);
    }
  }
  if (leftWithBack && self->frame_ != nullptr && self->frame_->GetDoneFlag() != 0) self->frame_->RequestOpenClose(1);
}

void kxSceneGallerySoundTest::ReturnState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGallerySoundTest* self = AsSoundTestScene(scene);
  if (phase != kFrame || self->returned_ != 0) return;
  self->returned_ = 1;
  kxCmnMenuManager::GoToScene(self->nextScene_);
}
