#include "mode/gallery/shop/kxscenegalleryshop.h"

#include "cmn/kxgame.h"
#include "memory/zokxmemory.h"
#include "mode/customcard/kxuicardlist.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/gallery/shop/kxuigalleryshop.h"
#include "mode/gallery/shop/kxuigalleryshopcategoryselect.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiloader.h"
#include "ui/kxuitransition.h"

namespace {

kxSceneGalleryShop* AsShop(kxStateTableScene* scene) { return static_cast<kxSceneGalleryShop*>(scene); }

bool ScreensLoaded() {
  return kxUiLoader::IsReady(kxUiGalleryShop::kClassName) != 0 && kxUiLoader::IsReady(kxUiCardList::kLoaderName) != 0;
}

}  // namespace

kxSceneGalleryShop::kxSceneGalleryShop() {
  static const Handler table[kStateCount] = {&StartLoadState, &CategoryState, &WaitFilesState,
                                             &ShopState,      &CardListState, &LeaveState};
  SetStateTable(table, kStateCount);
  // The card list reads the customisation character list.
  if (!IsCustomizeCharaListBuilt()) BuildCustomizeCharaListAll();
}

kxSceneGalleryShop::~kxSceneGalleryShop() {
  DeleteScreens();
  ResetCustomizeSelection();
}

void kxSceneGalleryShop::DeleteScreens() {
  DeleteCardList();
  PushHeap();
  if (shop_ != nullptr) {
    shop_->Close();
    delete shop_;
  }
  shop_ = nullptr;
  if (window_ != nullptr) delete window_;
  window_ = nullptr;
  if (files_ != nullptr) {
    files_->ReleaseAll();
    delete files_;
  }
  files_ = nullptr;
  PopHeap();
}

void kxSceneGalleryShop::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  PushHeap();
  files_ = new kxFileLoadListForUi();
  PopHeap();
  PlaySceneBgm(46, -1);
  PlaySceneBgm(38, -1);
  ChangeState(kStartLoad);
}

void kxSceneGalleryShop::End() {
  PlaySceneBgm(39, -1);
  DeleteScreens();
  DeleteTasks();
  kxUiLoader::Release(kxUiGalleryShop::kClassName);
  kxUiLoader::Release(kxUiCardList::kLoaderName);
  EndOnOwnHeap();
}

void kxSceneGalleryShop::StartLoadState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kxUiGalleryShop::kClassName);
    kxUiLoader::StartLoad(kxUiCardList::kLoaderName);
    return;
  }
  if (phase == kFrame) scene->ChangeState(kCategorySelect);
}

void kxSceneGalleryShop::CategoryState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryShop* self = AsShop(scene);
  if (phase == kEnter) {
    self->PushHeap();
    self->window_ = new kxUiGalleryShopCategorySelect();
    self->PopHeap();
    if (self->window_ == nullptr) return;
    self->window_->CreateDefault();
    self->window_->Open(self->category_);
    self->window_->kxUiTransition::Open();
    if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp()) {
      // The presets confirm and back, with their names.
      bar->Clear();
      bar->AddPreset(0);
      bar->AddPreset(6);
      bar->dirty = 1;
      bar->kxUiTransition::Open();
    }
    return;
  }
  if (phase == kLeave) {
    self->PushHeap();
    if (self->window_ != nullptr) delete self->window_;
    self->window_ = nullptr;
    self->PopHeap();
    return;
  }
  if (self->window_ == nullptr) {
    self->ChangeState(kGoBack);
    return;
  }
  // The moves made while the window leaves are the next screen's: the
  // shop's, or the gallery menu's (the window holds them on the frame it
  // is decided).
  const int32_t windowPhase = self->window_->GetPhase();
  if (windowPhase == kxUiTransition::kClosing || windowPhase == kxUiTransition::kClosed) kxUiCmnBase::HoldMenuMoves();
  if (windowPhase != kxUiTransition::kClosed) return;
  const int32_t chosen = self->window_->GetChosenCategory();
  if (chosen < 0) {
    self->ChangeState(kGoBack);
    return;
  }
  self->category_ = chosen;
  self->ChangeState(chosen == 4 ? kCardList : kWaitFiles);
}

void kxSceneGalleryShop::WaitFilesState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryShop* self = AsShop(scene);
  // The moves made while the shop's files load wait for its list.
  kxUiCmnBase::HoldMenuMoves();
  const bool loaded = ScreensLoaded() && (self->files_ == nullptr || self->files_->IsLoaded() != 0);
  if (phase == kEnter) {
    if (!loaded) kxGame::ShowLoadingIcon();
    return;
  }
  if (phase == kLeave) {
    kxGame::HideLoadingIcon();
    return;
  }
  if (loaded) self->ChangeState(kShop);
}

void kxSceneGalleryShop::ShopState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryShop* self = AsShop(scene);
  if (phase == kEnter) {
    self->PushHeap();
    self->shop_ = new kxUiGalleryShop();
    self->PopHeap();
    if (self->shop_ != nullptr) self->shop_->Open(self->category_);
    return;
  }
  if (phase == kLeave) {
    self->PushHeap();
    if (self->shop_ != nullptr) {
      self->shop_->Close();
      delete self->shop_;
    }
    self->shop_ = nullptr;
    self->PopHeap();
    return;
  }
  if (self->shop_ == nullptr || self->shop_->IsEnd()) self->ChangeState(kCategorySelect);
}

void kxSceneGalleryShop::CardListState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryShop* self = AsShop(scene);
  if (phase == kEnter) {
    self->PushHeap();
    self->cards_ = kxNew<kxUiCardList>();
    self->PopHeap();
    if (self->cards_ != nullptr) self->cards_->Reset();
    return;
  }
  if (phase == kLeave) {
    self->DeleteCardList();
    return;
  }
  if (self->cards_ == nullptr || self->cards_->IsClosed()) self->ChangeState(kCategorySelect);
}

void kxSceneGalleryShop::DeleteCardList() {
  if (cards_ == nullptr) return;
  PushHeap();
  kxDelete(cards_);
  PopHeap();
  cards_ = nullptr;
}

void kxSceneGalleryShop::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryShop* self = AsShop(scene);
  if (phase != kFrame || self->left_ != 0) return;
  self->left_ = 1;
  kxCmnMenuManager::GoToScene(0);
}
