#include "mode/gallery/charviewer/kxscenegallerycharviewer.h"

#include <algorithm>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxuigallerycharviewer.h"
#include "mode/gallery/kxscenegallery.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuifade.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuiloader.h"
#include "ui/kxuitransition.h"

namespace {

constexpr const char* kCvCmnFile = "data/ui/cmn/cmn.tgbin";
constexpr const char* kCvGalleryFile = "data/ui/gallery/gallery.tgbin";
constexpr int32_t kCvIconLayer = 5;
constexpr int32_t kCvOnlineRewardKind = 5;

kxSceneGalleryCharViewer* AsViewerScene(kxStateTableScene* scene) {
  return static_cast<kxSceneGalleryCharViewer*>(scene);
}

int32_t CvFileKey(const std::string& file) {
  static const char* const kKeys[] = {"5zuj01", "5zuj02", "5juw01", "5vaz01"};
  const std::string head = file.substr(0, 6);
  for (int32_t k = 0; k < 4; ++k)
    if (head == kKeys[k]) return k;
  return 99;
}

bool CvCardAllows(const kxCharViewerEntry& entry) {
  if (kxCustomCardParam::Get() == nullptr) return true;
  const kxCustomCardItem* card = kxCustomCardFind(kxCustomCardParam::HashName(entry.requiredCardName.c_str()));
  if (card == nullptr || card->info.kind != kCvOnlineRewardKind) return true;
  const kxSaveData* save = GetSaveData();
  const kxSaveItemEntry* record = save != nullptr ? save->GetCardRecord(card->info.id) : nullptr;
  if (record != nullptr && IsItemListed(record->state)) return true;
  const kxOnlineMissionManager* missions = kxOnlineMissionManager::Get();
  return missions != nullptr && missions->IsRewardCampaignStarted(entry.requiredCardName.c_str());
}

}  // namespace

std::vector<kxCharViewerCostume> CollectCharViewerCostumes(int32_t group) {
  std::vector<kxCharViewerCostume> out;
  const kxCharViewerParam* table = GetCharViewerParam();
  if (table == nullptr) return out;
  const int32_t n = table->GetVariantCount(group);
  for (int32_t k = 0; k < n; ++k) {
    const kxCharViewerEntry* entry = FindCharViewerEntry(group, k);
    if (entry == nullptr) continue;
    const int32_t owned = IsCharViewerModelOwned(group, k) != 0 ? 1 : 0;
    if (owned == 0 && (entry->unlock.kind == 3 || entry->unlock.kind == 4)) continue;
    if (!CvCardAllows(*entry)) continue;
    out.push_back({k, owned});
  }
  const kxCharViewerEntry* first = FindCharViewerEntry(group, 0);
  const auto costume = [group](const kxCharViewerCostume& c) {
    return FindCharViewerEntry(group, c.variant)->costumeIndex;
  };
  if (first != nullptr && first->charaId == 26) {
    std::stable_sort(out.begin(), out.end(), [&](const kxCharViewerCostume& a, const kxCharViewerCostume& b) {
      const int32_t ca = costume(a), cb = costume(b);
      if ((ca == -1) != (cb == -1)) return cb == -1;
      return ca < cb;
    });
  } else if (first != nullptr && first->charaId == 20) {
    std::stable_sort(out.begin(), out.end(), [&](const kxCharViewerCostume& a, const kxCharViewerCostume& b) {
      const int32_t ka = CvFileKey(FindCharViewerEntry(group, a.variant)->viewerFileName);
      const int32_t kb = CvFileKey(FindCharViewerEntry(group, b.variant)->viewerFileName);
      if (ka != kb) return ka < kb;
      return costume(a) < costume(b);
    });
  }
  // The labels and the window's values have 30 slots: the first 30 are listed.
  if (out.size() > static_cast<size_t>(kxUiVariationSelectWindow::kSlots))
    out.resize(static_cast<size_t>(kxUiVariationSelectWindow::kSlots));
  return out;
}

// ---- kxUiVariationSelectWindow

kxUiVariationSelectWindow::kxUiVariationSelectWindow()
    : kxUiSelectWindowApp("kxUiVariationSelectWindow::Ctrl", 28, 0, "kxUiVariationSelectWindow::Draw", 115, 0) {
  std::fill(std::begin(variantOfRow), std::end(variantOfRow), -1);
}

kxUiVariationSelectWindow::~kxUiVariationSelectWindow() {
  for (int32_t j = 0; j < kVisibleRows; ++j) newIcons[j] = lockIcons[j] = nullptr;
}

void kxUiVariationSelectWindow::MarkSeen(int32_t group, int32_t variant) {
  if (IsCharViewerModelNew(group, variant) == 0) return;
  if (kxSaveItemEntry* word = GetCharViewerSaveItem(group, variant))
    word->state = (word->state & ~kItemHaveMask) | kItemObtainedSeen;
}

void kxUiVariationSelectWindow::OnCreated() {
  kxUiSelectWindowApp::OnCreated();
  if (list != nullptr) list->SetVisibleRows(kVisibleRows, true);
  for (int32_t j = 0; j < kVisibleRows; ++j) {
    if (newIcons[j] == nullptr && (newIcons[j] = elements.CreateAnm(kCvCmnFile, "cmn_new_icon00", kCvIconLayer))) {
      newIcons[j]->Stop();
      newIcons[j]->SetVisible(0);
    }
    if (lockIcons[j] == nullptr &&
        (lockIcons[j] = elements.CreateAnm(kCvGalleryFile, "gallery_icon_lock", kCvIconLayer)) != nullptr)
      lockIcons[j]->SetVisible(0);
  }
}

void kxUiVariationSelectWindow::OnLayout() {
  kxUiSelectWindowApp::OnLayout();
  listOffset.x = -(requestedSize.x / 2 - 50.0f);
  listOffset.y = 0.0f;
}

void kxUiVariationSelectWindow::OnCtrl() {
  kxUiSelectWindowApp::OnCtrl();
  if (list == nullptr) return;
  if (list->cursor != lastCursor) {
    MarkSeen(group, VariantOfRow(lastCursor));
    lastCursor = list->cursor;
  }
  int32_t t = 0;
  for (kxUiAnm* icon : newIcons)
    if (icon != nullptr && icon->visible != 0) {
      t = icon->GetTime();
      break;
    }
  const int32_t first = list->cursor - list->windowRow;
  const float rowHeight = GetRowTextHeight();
  for (int32_t j = 0; j < kVisibleRows; ++j) {
    const int32_t item = first + j;
    const int32_t v = item < list->itemCount ? VariantOfRow(item) : -1;
    if (kxUiAnm* icon = newIcons[j]) {
      const int32_t show = v >= 0 && IsCharViewerModelNew(group, v) != 0 ? 1 : 0;
      if (show != icon->visible) {
        icon->SetVisible(show);
        if (show != 0) {
          icon->SetTime(t);
          icon->Play();
        } else {
          icon->Stop();
        }
      }
    }
    if (kxUiAnm* lock = lockIcons[j])
      lock->SetVisible(v >= 0 && IsCharViewerModelOwned(group, v) == 0 && IsCharViewerModelShopOnly(group, v) != 0 ? 1
                                                                                                                   : 0);
    zokxVector2 rowPos(position.x, position.y);
    list->GetRowPosition(&rowPos, j);
    for (kxUiAnm* icon : {newIcons[j], lockIcons[j]})
      if (icon != nullptr) icon->SetPosition(rowPos.x - 25.0f, rowPos.y + rowHeight / 2 + 3.0f, position.z - 0.5f);
  }
}

void kxUiVariationSelectWindow::OnDraw() { kxUiSelectWindowApp::OnDraw(); }

void kxUiVariationSelectWindow::OnClosingEntered() {
  kxUiSelectWindowApp::OnClosingEntered();
  if (list != nullptr) MarkSeen(group, VariantOfRow(list->cursor));
}

// ---- kxSceneGalleryCharViewer

kxSceneGalleryCharViewer::kxSceneGalleryCharViewer() {
  static const Handler table[kStateCount] = {&LoadState,  &ReturnState, &ListState,    &LoadModelState, &ViewState,
                                             &LeaveState, &FadeInState, &FadeOutState, &CostumeState};
  SetStateTable(table, kStateCount);
}

kxSceneGalleryCharViewer::~kxSceneGalleryCharViewer() { End(); }

void kxSceneGalleryCharViewer::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  kxSoundTestSetHelpLine("gallery_model_h000");
  PlaySceneBgm(46, -1);
  PlaySceneBgm(32, -1);
  ChangeState(kLoad);
}

void kxSceneGalleryCharViewer::End() {
  commonFiles_.Clear();
  if (ended_ == 0) {
    ended_ = 1;
    PlaySceneBgm(33, -1);
  }
  PushHeap();
  if (listScreen_ != nullptr) kxDelete(listScreen_);
  listScreen_ = nullptr;
  PopHeap();
  DeleteVariationWindow();
  viewer_.End();
  DeleteTasks();
  files_.ReleaseAll();
  kxUiLoader::Release(kxUiGalleryCharViewer::kClassName);
  kxGame::HideLoadingIcon();
}

void kxSceneGalleryCharViewer::CreateListScreen() {
  if (listScreen_ != nullptr) return;
  PushHeap();
  listScreen_ = kxNew<kxUiGalleryCharViewer>();
  PopHeap();
  if (listScreen_ == nullptr) return;
  listScreen_->Setup();
  listScreen_->RequestOpenClose(2);
  listScreen_->SetTasksEnable(0);
}

void kxSceneGalleryCharViewer::OpenListScreen() {
  if (listScreen_ == nullptr) return;
  listScreen_->SetTasksEnable(1);
  listScreen_->RequestOpenClose(0);
}

void kxSceneGalleryCharViewer::PreloadCommonFiles() {
  for (const char* path : {"data/effect/ecmn.tgbin", "data/spc/0cmn01bod1.tgbin", "data/spc/1cmn01bod1.tgbin"})
    commonFiles_.AddInCurrentHeap(path);
}

void kxSceneGalleryCharViewer::DeleteVariationWindow() {
  if (variationWindow_ == nullptr) return;
  PushHeap();
  zokxDestroy(variationWindow_);
  PopHeap();
  variationWindow_ = nullptr;
}

void kxSceneGalleryCharViewer::CreateVariationWindow() {
  if (listScreen_ == nullptr || GetCharViewerParam() == nullptr) return;
  DeleteVariationWindow();
  PushHeap();
  variationWindow_ = ZOKX_NEW kxUiVariationSelectWindow();
  PopHeap();
  kxUiVariationSelectWindow* window = variationWindow_;
  if (window == nullptr) return;
  window->CreateDefault();
  window->SetPosition(window->position.x, window->position.y, window->position.z - 0.1f);
  const int32_t group = listScreen_->GetCurrentGroup();
  const std::vector<kxCharViewerCostume> costumes = CollectCharViewerCostumes(group);
  window->group = group;
  window->SetTitleById("gallery_model_t000");
  for (size_t r = 0; r < costumes.size(); ++r) {
    const int32_t v = costumes[r].variant;
    std::string& label = variationLabels_[r];
    zokxString name;
    label.clear();
    if (GetCharViewerDisplayName(group, v, name) != 0) label = name.c_str();
    window->variantOfRow[r] = v;
    window->AddRow(label.c_str(), 0, r == 0 ? 1 : 0);
  }
  if (kxUiSelectListApp* list = window->GetList()) {
    for (size_t r = 0; r < costumes.size(); ++r) list->SetRowEnabled(static_cast<int32_t>(r), costumes[r].owned);
    list->SetVisibleRows(kxUiVariationSelectWindow::kVisibleRows, true);
  }
  window->kxUiTransition::Open();
}

void kxSceneGalleryCharViewer::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryCharViewer* self = AsViewerScene(scene);
  // The moves made while the list's files load wait for its cursor (the
  // list takes them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kxUiGalleryCharViewer::kClassName);
    return;
  }
  if (phase == kLeave) {
    self->OpenListScreen();
    return;
  }
  if (self->files_.IsLoaded() == 0 || kxUiLoader::IsReady(kxUiGalleryCharViewer::kClassName) == 0) return;
  self->CreateListScreen();
  kxSoundTestSay(kGuideOpen);
  self->ChangeState(kList);
}

void kxSceneGalleryCharViewer::ReturnState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryCharViewer* self = AsViewerScene(scene);
  if (phase == kEnter) {
    self->viewer_.DisableTasks();
    return;
  }
  if (phase != kFrame) return;
  self->viewer_.End();
  if (kxSceneGallery* gallery = kxSceneGallery::GetCurrent()) gallery->RestoreCommonMenu();
  self->nextState_ = kList;
  self->ChangeState(kFadeIn);
}

void kxSceneGalleryCharViewer::ListState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryCharViewer* self = AsViewerScene(scene);
  kxUiGalleryCharViewer* list = self->listScreen_;
  if (phase == kEnter) {
    kxSoundTestSetHelpLine("gallery_model_h000");
    if (list != nullptr && list->chosenVariant < 0) list->SetResult(0);
    self->PreloadCommonFiles();
    return;
  }
  if (phase != kFrame) return;
  if (list != nullptr && !list->IsClosed() && list->GetResult() == 0) return;
  self->returnScene_ = list != nullptr ? list->GetResult() : 0;
  self->ChangeState(self->returnScene_ != 0 ? kCostume : kLeaveScene);
}

void kxSceneGalleryCharViewer::LoadModelState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryCharViewer* self = AsViewerScene(scene);
  if (phase == kEnter) {
    if (self->listScreen_ != nullptr) self->listScreen_->SetTasksEnable(0);
    if (kxSceneGallery* gallery = kxSceneGallery::GetCurrent()) gallery->HideCommonMenu();
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame || self->viewer_.IsLoaded() == 0) return;
  kxGame::HideLoadingIcon();
  self->nextState_ = kView;
  self->ChangeState(kFadeIn);
}

void kxSceneGalleryCharViewer::ViewState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryCharViewer* self = AsViewerScene(scene);
  if (phase == kEnter) {
    self->viewer_.RequestState(kxGalleryCharViewer::kInit);
    return;
  }
  if (phase != kFrame || self->viewer_.GetRequestedState() != kxGalleryCharViewer::kEnd) return;
  self->nextState_ = kReturnFromViewer;
  self->ChangeState(kFadeOut);
}

void kxSceneGalleryCharViewer::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryCharViewer* self = AsViewerScene(scene);
  if (phase != kFrame || self->left_ != 0) return;
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  if (kxCmnMenuManager::IsGuideTalking(menu != nullptr ? menu->GetGuide() : nullptr)) return;
  self->left_ = 1;
  kxCmnMenuManager::GoToScene(self->returnScene_);
}

void kxSceneGalleryCharViewer::Fade(kxSceneGalleryCharViewer* self, int32_t phase, bool in) {
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr) {
      if (in) {
        fade->FadeIn(kFadeUnits);
      } else {
        fade->FadeOut(kFadeUnits);
      }
    }
    if (in && self->nextState_ == kList) kxSoundTestSetHelpLine("gallery_model_h000");
    return;
  }
  if (phase == kLeave) {
    if (self->nextState_ == kList) self->OpenListScreen();
    self->nextState_ = kLeaveScene;
    return;
  }
  if (fade == nullptr || fade->IsDone()) self->ChangeState(self->nextState_);
}

void kxSceneGalleryCharViewer::FadeInState(kxStateTableScene* scene, int32_t phase) {
  Fade(AsViewerScene(scene), phase, true);
}

void kxSceneGalleryCharViewer::FadeOutState(kxStateTableScene* scene, int32_t phase) {
  Fade(AsViewerScene(scene), phase, false);
}

void kxSceneGalleryCharViewer::CostumeState(kxStateTableScene* scene, int32_t phase) {
  kxSceneGalleryCharViewer* self = AsViewerScene(scene);
  if (self->listScreen_ == nullptr) return;
  if (phase == kEnter) {
    kxSoundTestSetHelpLine("gallery_model_h002");
    self->CreateVariationWindow();
    kxUiVariationSelectWindow* window = self->variationWindow_;
    if (window != nullptr && window->GetList() != nullptr && self->savedCursor_ >= 0 && self->savedRow_ >= 0) {
      window->GetList()->SetCursor(self->savedCursor_, self->savedRow_);
      window->lastCursor = self->savedCursor_;
    }
    self->awaitingChoice_ = 1;
    return;
  }
  if (phase == kFrame) self->CostumeFrame();
}

void kxSceneGalleryCharViewer::CostumeFrame() {
  kxUiVariationSelectWindow* window = variationWindow_;
  kxUiGalleryCharViewer* list = listScreen_;
  if (window == nullptr) {
    kxUiCmnMenu* menu = kxSoundTestCmnMenu();
    if (list->IsClosed() && !kxCmnMenuManager::IsGuideTalking(menu != nullptr ? menu->GetGuide() : nullptr)) {
      nextState_ = kLoadModel;
      ChangeState(kFadeOut);
    }
    return;
  }
  kxUiSelectListApp* rows = window->GetList();
  const int32_t decided = rows != nullptr ? rows->decided : kxUiSelectListApp::kNothing;
  const bool closed = window->GetPhase() == kxUiTransition::kClosed;
  if (decided >= 0) {
    bool failed = false;
    if (awaitingChoice_ != 0) {
      kxSoundTestSay(kGuideChosen);
      awaitingChoice_ = 0;
      savedCursor_ = rows->cursor;
      savedRow_ = rows->windowRow;
      const int32_t variant = window->VariantOfRow(decided);
      list->chosenVariant = variant;
      if (kxCharViewerParam* table = GetCharViewerParam()) table->SetSelection(list->GetCurrentGroup(), variant);
      if (viewer_.Begin() == 0) {
        viewer_.End();
        savedCursor_ = savedRow_ = list->chosenVariant = -1;
        failed = true;
        DeleteVariationWindow();
        ChangeState(kList);
        return;
      }
    }
    if (!failed && closed) list->RequestOpenClose(1);
  } else if (decided == kxUiSelectListApp::kCancelled) {
    if (awaitingChoice_ != 0) {
      kxSoundTestSay(kGuideBack);
      awaitingChoice_ = 0;
    }
    if (closed) {
      savedCursor_ = savedRow_ = list->chosenVariant = -1;
      DeleteVariationWindow();
      ChangeState(kList);
      return;
    }
  }
  if (closed) DeleteVariationWindow();
}
