#include "mode/gallery/imageviewer/kxscenegalleryimageviewer.h"

#include "cmn/kxgame.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/kxgalleryscreenstates.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/imageviewer/kxuigalleryimageviewer.h"
#include "mode/kxcmnmenumanager.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneGalleryImageViewer* AsImageViewerScene(kxStateTableScene* scene) {
  return static_cast<kxSceneGalleryImageViewer*>(scene);
}

}  // namespace

kxSceneGalleryImageViewer::kxSceneGalleryImageViewer() {
  static const Handler table[kStateCount] = {&LoadState, &PassState, &RunState, &ReturnState};
  SetStateTable(table, kStateCount);
}

kxSceneGalleryImageViewer::~kxSceneGalleryImageViewer() { DeleteScreen(); }

void kxSceneGalleryImageViewer::DeleteScreen() {
  PushHeap();
  if (screen_ != nullptr) kxDelete(screen_);
  screen_ = nullptr;
  if (thumbnails_ != nullptr) {
    thumbnails_->ReleaseAll();
    kxDelete(thumbnails_);
  }
  thumbnails_ = nullptr;
  PopHeap();
}

void kxSceneGalleryImageViewer::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  PlaySceneBgm(46, -1);
  PlaySceneBgm(34, -1);
  ChangeState(kLoad);
}

void kxSceneGalleryImageViewer::End() {
  PlaySceneBgm(35, -1);
  DeleteScreen();
  DeleteTasks();
  kxUiLoader::Release(kxUiGalleryImageViewer::kClassName);
  EndOnOwnHeap();
}

void kxSceneGalleryImageViewer::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryImageViewer* self = AsImageViewerScene(scene);
  const kxGalleryParam* table = GetGalleryParam();
  // The moves made while the grid loads wait for its cursor.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (table == nullptr) {
      self->ChangeState(kReturn);
      return;
    }
    kxUiLoader::StartLoad(kxUiGalleryImageViewer::kClassName);
    kxGame::ShowLoadingIcon();
    // The listed arts' thumbnails, in file order.
    self->PushHeap();
    if (self->thumbnails_ == nullptr) self->thumbnails_ = kxNew<kxFileLoadListForUi>();
    self->PopHeap();
    for (int32_t i = 0; self->thumbnails_ != nullptr && i < table->GetCount(); ++i) {
      const kxGalleryArtEntry* art = table->GetByIndex(i);
      if (art != nullptr && IsArtListed(i) && !art->thumbnailFile.empty() &&
          self->thumbnails_->Contains(art->thumbnailFile.c_str()) == 0)
        self->thumbnails_->AddFile(art->thumbnailFile.c_str());
    }
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kxUiGalleryImageViewer::kClassName) == 0) return;
  if (self->thumbnails_ != nullptr && self->thumbnails_->IsLoaded() == 0) return;
  kxGame::HideLoadingIcon();
  if (self->screen_ == nullptr) {
    self->PushHeap();
    self->screen_ = kxNew<kxUiGalleryImageViewer>();
    self->PopHeap();
  }
  if (self->screen_ != nullptr) self->screen_->Setup();
  self->ChangeState(kPass);
}

void kxSceneGalleryImageViewer::PassState(kxStateTableScene* scene, int32_t phase) {
  kxGalleryPassState(scene, phase, kRun);
}

void kxSceneGalleryImageViewer::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryImageViewer* self = AsImageViewerScene(scene);
  kxGalleryRunScreen(scene, phase, self->screen_, &self->result_, kReturn);
}

void kxSceneGalleryImageViewer::ReturnState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryImageViewer* self = AsImageViewerScene(scene);
  if (phase != kFrame || self->returned_ != 0) return;
  self->returned_ = 1;
  kxCmnMenuManager::GoToScene(self->result_);
}
