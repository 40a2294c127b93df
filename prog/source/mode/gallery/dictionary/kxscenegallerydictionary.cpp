#include "mode/gallery/dictionary/kxscenegallerydictionary.h"

#include "cmn/kxgame.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/kxgalleryscreenstates.h"
#include "mode/gallery/dictionary/kxuigallerydictionary.h"
#include "mode/kxcmnmenumanager.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxfileloadlistforui.h"

namespace {

kxSceneGalleryDictionary* AsDictionaryScene(kxStateTableScene* scene) {
  return static_cast<kxSceneGalleryDictionary*>(scene);
}

}  // namespace

kxSceneGalleryDictionary::kxSceneGalleryDictionary() {
  static const Handler table[kStateCount] = {&LoadState, &PassState, &RunState, &ReturnState};
  SetStateTable(table, kStateCount);
}

kxSceneGalleryDictionary::~kxSceneGalleryDictionary() {
  PushHeap();
  if (screen_ != nullptr) kxDelete(screen_);
  screen_ = nullptr;
  if (files_ != nullptr) {
    files_->ReleaseAll();
    kxDelete(files_);
  }
  files_ = nullptr;
  PopHeap();
}

void kxSceneGalleryDictionary::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  PlaySceneBgm(46, -1);
  PlaySceneBgm(36, -1);
  ChangeState(kLoad);
}

void kxSceneGalleryDictionary::End() {
  PlaySceneBgm(37, -1);
  PushHeap();
  if (screen_ != nullptr) kxDelete(screen_);
  screen_ = nullptr;
  if (files_ != nullptr) {
    files_->ReleaseAll();
    kxDelete(files_);
  }
  files_ = nullptr;
  PopHeap();
  DeleteTasks();
  EndOnOwnHeap();
}

void kxSceneGalleryDictionary::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryDictionary* self = AsDictionaryScene(scene);
  // The moves made while the screen loads wait for its cursor.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    self->PushHeap();
    if (self->files_ == nullptr) self->files_ = kxNew<kxFileLoadListForUi>();
    self->PopHeap();
    if (self->files_ != nullptr) {
      self->files_->AddFile("data/ui/gallery/gallery.tgbin");
      self->files_->AddFile("data/ui/gallery/LANG/gallery_txt.tgbin");
    }
    return;
  }
  if (phase != kFrame || (self->files_ != nullptr && self->files_->IsLoaded() == 0)) return;
  kxGame::HideLoadingIcon();
  if (self->screen_ == nullptr) {
    self->PushHeap();
    self->screen_ = kxNew<kxUiGalleryDictionary>();
    self->PopHeap();
  }
  if (self->screen_ != nullptr) self->screen_->Setup();
  self->ChangeState(kPass);
}

void kxSceneGalleryDictionary::PassState(kxStateTableScene* scene, int32_t phase) {
  kxGalleryPassState(scene, phase, kRun);
}

void kxSceneGalleryDictionary::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryDictionary* self = AsDictionaryScene(scene);
  kxGalleryRunScreen(scene, phase, self->screen_, &self->result_, kReturn);
}

void kxSceneGalleryDictionary::ReturnState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryDictionary* self = AsDictionaryScene(scene);
  if (phase != kFrame || self->returned_ != 0) return;
  self->returned_ = 1;
  kxCmnMenuManager::GoToScene(self->result_);
}
