#include "mode/customize/kxscenecustomizeghost.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/customize/kxuicustomizeghost.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneCustomizeGhost* AsGhostScene(kxStateTableScene* scene) { return static_cast<kxSceneCustomizeGhost*>(scene); }

}  // namespace

kxSceneCustomizeGhost::kxSceneCustomizeGhost() {
  static const Handler table[kStateCount] = {&LoadState, &ReadyState, &RunState, &LeaveState};
  SetStateTable(table, kStateCount);
  BuildCustomizeCharaList();
  PushHeap();
  files_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
}

kxSceneCustomizeGhost::~kxSceneCustomizeGhost() {
  DeleteScreen();
  ResetCustomizeSelection();
  PushHeap();
  if (files_ != nullptr) kxDelete(files_);
  files_ = nullptr;
  PopHeap();
}

void kxSceneCustomizeGhost::Begin(const char* /*previousName*/) {
  BeginBase();
  popQueued_ = false;
  ChangeState(kLoad);
}

void kxSceneCustomizeGhost::End() {
  DeleteScreen();
  DeleteTasks();
  if (files_ != nullptr) files_->ReleaseAll();
  kxUiLoader::Release(kSettingWindowClass);
  EndBase();
}

void kxSceneCustomizeGhost::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  PopHeap();
  screen_ = nullptr;
}

void kxSceneCustomizeGhost::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeGhost* self = AsGhostScene(scene);
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kSettingWindowClass);
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kSettingWindowClass) == 0) return;
  kxGame::HideLoadingIcon();
  if (self->screen_ == nullptr) {
    self->PushHeap();
    self->screen_ = kxNew<kxUiCustomizeGhost>();
    self->PopHeap();
  }
  if (self->screen_ != nullptr) self->screen_->Open();
  self->ChangeState(kReady);
}

void kxSceneCustomizeGhost::ReadyState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kRun);
}

void kxSceneCustomizeGhost::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeGhost* self = AsGhostScene(scene);
  if (phase == kEnter) {
    if (self->screen_ != nullptr) self->screen_->RequestOpenClose(0);
    return;
  }
  if (phase == kFrame && (self->screen_ == nullptr || self->screen_->IsClosed())) self->ChangeState(kLeave);
}

void kxSceneCustomizeGhost::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCustomizeGhost* self = AsGhostScene(scene);
  if (phase != kFrame) return;
  self->DeleteScreen();
  // One pop: a second request would take the scene below as well.
  if (self->popQueued_) return;
  self->popQueued_ = true;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop(kxSceneHelperChangeParam(1));
}
