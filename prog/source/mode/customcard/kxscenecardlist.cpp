#include "mode/customcard/kxscenecardlist.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/customcard/kxuicardlist.h"
#include "mode/customize/kxcustomizeselection.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneCardList* AsCardList(kxStateTableScene* scene) { return static_cast<kxSceneCardList*>(scene); }

}  // namespace

kxSceneCardList::kxSceneCardList() {
  static const Handler table[kStateCount] = {&LoadState, &CreateState, &RunState, &EndState};
  SetStateTable(table, kStateCount);
  BuildCustomizeCharaList();
}

kxSceneCardList::~kxSceneCardList() {
  DeleteScreen();
  ResetCustomizeSelection();
}

void kxSceneCardList::Begin(const char* /*previousName*/) {
  BeginBase();
  popQueued_ = false;
  ChangeState(kLoad);
}

void kxSceneCardList::End() {
  DeleteTasks();
  DeleteScreen();
  kxUiLoader::Release(kxUiCardList::kLoaderName);
  EndBase();
}

void kxSceneCardList::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  PopHeap();
  screen_ = nullptr;
}

void kxSceneCardList::LoadState(kxStateTableScene* scene, int32_t phase) {
  // The moves made while the list's files load wait for its character
  // window (it takes them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kxUiCardList::kLoaderName);
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kxUiCardList::kLoaderName) == 0) return;
  kxGame::HideLoadingIcon();
  scene->ChangeState(kCreate);
}

void kxSceneCardList::CreateState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCardList* self = AsCardList(scene);
  if (phase != kFrame) return;
  if (self->screen_ == nullptr) {
    self->PushHeap();
    self->screen_ = kxNew<kxUiCardList>();
    self->PopHeap();
  }
  if (self->screen_ != nullptr) self->screen_->Reset();
  self->ChangeState(kRun);
}

void kxSceneCardList::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCardList* self = AsCardList(scene);
  if (phase == kFrame) {
    if (self->screen_ == nullptr || self->screen_->IsClosed()) self->ChangeState(kEnd);
    return;
  }
  if (phase == kLeave) self->DeleteScreen();
}

void kxSceneCardList::EndState(kxStateTableScene* scene, int32_t phase) {
  kxSceneCardList* self = AsCardList(scene);
  if (phase == kEnter) {
    RequestAutoSave();
    return;
  }
  // The frame runs once the automatic save's scene above has gone.
  if (phase != kFrame || self->popQueued_) return;
  self->popQueued_ = true;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop(kxSceneHelperChangeParam(1));
}
