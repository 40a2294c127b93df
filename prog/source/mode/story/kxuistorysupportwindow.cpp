#include "mode/story/kxuistorysupportwindow.h"

#include <algorithm>
#include <cstdio>

#include "cmn/kxgame.h"
#include "database/kxdatabasesupportitem.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxuixowindow.h"
#include "mode/support/kxsupportfunction.h"
#include "mode/support/kxsupportitem.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "std/zokxstring.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuilistpointer.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "model/zokxtransformnode.h"

namespace {

constexpr int32_t kLayer = 5;
constexpr int32_t kPresetConfirm = 0, kPresetBack = 6;
constexpr const char* kHelpText = "story_h005";
// The name texts' area.
constexpr float kNameWidth = 500.0f;
// Not usable here: listed after every usable item.
constexpr int32_t kUnusableSortOffset = 100;

using W = kxUiStorySupportWindow;
constexpr kxUiPartDesc kScreenParts[W::kScreenPartCount] = {
    {W::kMenuFile, "story_support_window00", "dmy_window", kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1, -1},
    {W::kTextFile, "story_txt_title_support", "dmy_title", kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1, -1},
    {W::kTextFile, "story_txt_support_window00", "dmy_tex_txt_01", kxUiPartDesc::kClump, 0, 0, 0, 1, -1},
    {W::kTextFile, "story_txt_support_gold", "dmy_tex_txt_02", kxUiPartDesc::kClump, 0, 0, 0, 1, -1},
    {W::kMenuFile, "story_support_cursor00", "dmy_cur_01", kxUiPartDesc::kAnm, 0, 0, 0, 1, -1},
    {W::kMenuFile, "story_support_img_eff", "dmy_image", kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0, 0},
};
enum OpeningRow : int32_t { kMenuIn = 0, kImageIn = 1, kTitleIn = 2, kGoldIn = 3, kOpeningCount = 4 };
constexpr kxUiPartDesc kOpeningParts[kOpeningCount] = {
    {W::kMenuFile, "dmy_story_support_menu_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0, 0},
    {W::kMenuFile, "dmy_story_support_menu_img_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0, 0},
    {W::kCmnFile, "dmy_cmn_title_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0, 0},
    {W::kCmnFile, "dmy_cmn_xooint_window_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0, 0},
};

// The process-wide preload of the story mission screen.
kxFileLoadListForUi* g_preload = nullptr;
int32_t g_preloadInUse = 0;

void AddWindowFiles(kxFileLoadListForUi* list) {
  for (const char* path : {W::kCmnFile, W::kMenuFile, W::kTextFile, W::kPictureFile}) list->AddFile(path);
}

bool PreloadPending() { return g_preloadInUse != 0 && g_preload != nullptr && g_preload->IsLoaded() == 0; }

void WindowSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

kxPadInput* WindowPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

const kxUiCmnMenu* CommonMenu() { return kxCmnMenuManager::CurrentMenu(); }

void OpenTransition(kxUiTransition* t) {
  if (t == nullptr) return;
  const int32_t phase = t->GetPhase();
  if (phase == kxUiTransition::kClosing || phase == kxUiTransition::kClosed) t->Open();
}

kxUiAnm* AsAnm(kxUiObject* object) { return dynamic_cast<kxUiAnm*>(object); }

// Makes an animation or a clump follow a node of the target.
void Follow(kxUiObject* part, kxUiObject* target, const char* node, const char* mode) {
  if (part == nullptr || target == nullptr) return;
  if (kxUiAnm* anm = dynamic_cast<kxUiAnm*>(part)) {
    anm->AttachTo(target, node, mode, 0);
  } else if (kxUiClump* clump = dynamic_cast<kxUiClump*>(part)) {
    clump->AttachTo(target, node, mode, 0);
  }
}

// The screen position of a node of the element.
bool NodeAt(kxUiObject* element, const char* node, zokxVector3* out) {
  if (element == nullptr) return false;
  const zokxTransformNode* n = element->FindNode(zokxChunkKey::Make(node));
  if (n == nullptr) return false;
  *out = n->GetWorldMatrix().GetTranslation();
  return true;
}

}  // namespace

void PreloadSupportWindowFiles() {
  if (g_preload == nullptr) g_preload = kxNew<kxFileLoadListForUi>();
  if (g_preload != nullptr) AddWindowFiles(g_preload);
  g_preloadInUse = 1;
}

void ReleaseSupportWindowFiles() {
  if (g_preloadInUse != 0 && g_preload != nullptr) {
    g_preload->ReleaseAll();
    kxDelete(g_preload);
    g_preload = nullptr;
  }
  g_preloadInUse = 0;
}

kxUiStorySupportWindow::kxUiStorySupportWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                               const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiStorySupportWindow::~kxUiStorySupportWindow() { kxUiStorySupportWindow::ReleaseAll(); }

int32_t kxUiStorySupportWindow::AddFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  AddWindowFiles(list);
  g_preloadInUse = 0;
  return 1;
}

void kxUiStorySupportWindow::Reset() {
  kxUiCmnBase::ResetState();
  phase_ = kLoading;
  if (PreloadPending()) {
    kxGame::ShowLoadingIcon();
    return;
  }
  Build();
}

void kxUiStorySupportWindow::Build() {
  if (built_ != 0) return;
  PushHeap();
  frameParts_.CreateParts(kOpeningParts, kOpeningCount, nullptr, 0, nullptr);
  CreateParts(kScreenParts, kScreenPartCount, nullptr, 0, nullptr);
  Follow(GetPart(kWindowPart), frameParts_.GetPart(kMenuIn), "dmy_window", "matrix");
  Follow(GetPart(1), frameParts_.GetPart(kTitleIn), "dmy_title", "pos");
  Follow(GetPart(kAppliedPart), frameParts_.GetPart(kImageIn), "dmy_image", "matrix");
  kxUiObject* window = GetPart(kWindowPart);
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    char node[40];
    std::snprintf(node, sizeof node, "dmy_icon_%02d", r + 1);
    kxUiObjectList& rowList = rowParts_.GetElements();
    setLabels_[r] = rowList.CreateClumpAttached(kTextFile, "story_txt_support_set", node, window, "matrix");
    if (setLabels_[r] != nullptr) setLabels_[r]->SetVisible(0);
    newIcons_[r] = rowList.CreateAnmAttached(kCmnFile, "cmn_new_icon00", node, window, "matrix");
    if (newIcons_[r] != nullptr) {
      AsAnm(newIcons_[r])->Play();
      newIcons_[r]->SetVisible(0);
    }
    std::snprintf(node, sizeof node, "dmy_txt_point_%02d", r + 1);
    priceTexts_[r] = kxUiFontApp::CreateText(-1, kLayer, -1);
    if (priceTexts_[r] != nullptr) {
      elements.Add(priceTexts_[r]);
      if (window != nullptr) priceTexts_[r]->Setup(window, node, "matrix", 0);
      priceTexts_[r]->SetTextPosition(40.0f, 0.0f, 0.0f);
      priceTexts_[r]->SetAnchor(7);
    }
    std::snprintf(node, sizeof node, "dmy_txt_title_%02d", r + 1);
    nameTexts_[r] = kxNew<kxUiScrollFontApp>();
    if (nameTexts_[r] != nullptr) {
      nameTexts_[r]->CreateDefault(0, kLayer);
      if (window != nullptr) nameTexts_[r]->Setup(window, node, nullptr, nullptr, 0, 1);
      nameTexts_[r]->areaWidth = kNameWidth;
      nameTexts_[r]->SetScrollEnable(0);
      nameTexts_[r]->SetFrameVisible(0);
      if (kxUiFontApp* font = nameTexts_[r]->GetText()) font->SetAnchor(1);
    }
  }
  descriptionText_ = kxUiFontApp::CreateText(-1, kLayer, -1);
  if (descriptionText_ != nullptr) {
    elements.Add(descriptionText_);
    if (window != nullptr) descriptionText_->Setup(window, "dmy_txt_content", "matrix", 0);
    descriptionText_->SetAnchor(1);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    descriptionText_->SetColor(white, 1);
  }
  goldWindow_ = new kxUiXoWindow(kLayer);
  if (goldWindow_ != nullptr) {
    goldWindow_->Load(kxUiXoWindow::kFile, kxUiXoWindow::kNode);
    elements.Add(goldWindow_);
    if (kxUiObject* in = frameParts_.GetPart(kGoldIn)) goldWindow_->AttachTo(in, "dmy_xooint_window", "matrix", 1);
    goldWindow_->CreateText();
  }
  scrollBar_ = kxNew<kxUiScrollBarApp>();
  if (scrollBar_ != nullptr) {
    scrollBar_->SetupDefault();
    if (window != nullptr) scrollBar_->Attach(window, "dmy_scrollbar00_top", "dmy_scrollbar00_bottom", 7, 1);
  }
  const kxUiCmnMenu* menu = CommonMenu();
  if (menu == nullptr || menu->GetKeyHelp() == nullptr) {
    ownKeyHelp_ = kxNew<kxUiKeyHelpApp>();
    if (ownKeyHelp_ != nullptr) {
      ownKeyHelp_->Setup();
      ownKeyHelp_->kxUiTransition::Close();
      AddChild(ownKeyHelp_);
    }
  }
  PopHeap();
  BuildList();
  RefreshRows();
  ShowPicture();
  built_ = 1;
}

void kxUiStorySupportWindow::BuildList() {
  const kxDatabaseSupportItem& items = kxDatabaseSupportItem::GetInstance();
  std::vector<std::pair<int32_t, int32_t>> keyed;
  for (int32_t id = 0; id < kxSupportItemIdCount; ++id) {
    const kxDatabaseSupportItemRecord* record = items.Find(id);
    if (record == nullptr || record->values[0] <= 0 || record->last != 0) continue;
    const int32_t key = record->values[2] + (IsSupportItemUsable(record, itemKind_) ? 0 : kUnusableSortOffset);
    keyed.emplace_back(key, id);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  itemIds_.clear();
  for (const auto& k : keyed) itemIds_.push_back(k.second);
  cursor_.SetItemCount(static_cast<int32_t>(itemIds_.size()), true);
  cursor_.SetVisibleRows(kVisibleRows, true);
  if (scrollBar_ != nullptr)
    scrollBar_->SetRange(static_cast<float>(itemIds_.size()), static_cast<float>(kVisibleRows), 0);
}

const kxDatabaseSupportItemRecord* kxUiStorySupportWindow::CursorRecord() const {
  const int32_t index = cursor_.cursor;
  if (index < 0 || index >= static_cast<int32_t>(itemIds_.size())) return nullptr;
  return kxDatabaseSupportItem::GetInstance().Find(itemIds_[index]);
}

int32_t kxUiStorySupportWindow::CheckSelectable(int32_t index) const {
  const kxDatabaseSupportItemRecord* record = index >= 0 && index < static_cast<int32_t>(itemIds_.size())
                                                  ? kxDatabaseSupportItem::GetInstance().Find(itemIds_[index])
                                                  : nullptr;
  return GetSupportItemRefusal(record, itemKind_, kxUiXoWindow::GetGold());
}

void kxUiStorySupportWindow::RefreshRows() {
  kxDatabaseSupportItem& items = kxDatabaseSupportItem::GetInstance();
  if (const kxDatabaseSupportItemRecord* record = CursorRecord()) items.UpdateSaveState(record->id);
  if (kxUiAnm* cursorPart = AsAnm(GetPart(kCursorPart))) {
    char node[40];
    std::snprintf(node, sizeof node, "dmy_cur_%02d", cursor_.windowRow + 1);
    cursorPart->AttachTo(GetPart(kWindowPart), node, "matrix", 0);
    const zokxVector3 lift(0.0f, 0.0f, 0.1f);
    cursorPart->SetOffset(&lift);
  }
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    RowView& row = rows_[r];
    row = RowView{};
    const int32_t index = cursor_.cursor - cursor_.windowRow + r;
    const kxDatabaseSupportItemRecord* record =
        index >= 0 && index < static_cast<int32_t>(itemIds_.size()) ? items.Find(itemIds_[index]) : nullptr;
    if (record != nullptr) {
      row.itemId = record->id;
      const char* name = kxGetText(record->texts[0]);
      row.name = name != nullptr ? name : "";
      zokxString price;
      kxTextFormat(price, kxGetText("unit_num_gold"), "%d", static_cast<int32_t>(record->values[1]));
      row.price = price.c_str();
      row.grey = CheckSelectable(index) != kSupportSelectable ? 1 : 0;
      row.setLabel = IsSupportItemSet(record->id) != 0 ? 1 : 0;
    }
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f}, grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    if (kxUiScrollFontApp* name = nameTexts_[r]) {
      if (kxUiFontApp* font = name->GetText()) {
        // The scroll text keeps the alpha of its fade.
        font->SetColorBytes(row.grey != 0 ? 0x808080FFu : 0xFFFFFFFFu, 0);
        font->SetVisible(record != nullptr ? 1 : 0);
      }
      name->SetText(row.name.c_str());
      // Only the cursor's row scrolls a long name.
      name->SetScrollEnable(r == cursor_.windowRow ? 1 : 0);
    }
    if (kxUiFontApp* price = priceTexts_[r]) {
      price->SetText(row.price.c_str());
      price->SetColor(row.grey != 0 ? grey : white, 1);
      price->SetVisible(record != nullptr ? 1 : 0);
    }
    if (setLabels_[r] != nullptr) setLabels_[r]->SetVisible(row.setLabel);
    if (newIcons_[r] != nullptr) newIcons_[r]->SetVisible(0);
  }
  const kxDatabaseSupportItemRecord* record = CursorRecord();
  const char* text = record != nullptr ? kxGetText(record->texts[1]) : "";
  description_ = text != nullptr ? text : "";
  if (descriptionText_ != nullptr) descriptionText_->SetText(description_.c_str());
  if (scrollBar_ != nullptr) scrollBar_->SetPosition(static_cast<float>(cursor_.cursor - cursor_.windowRow));
}

void kxUiStorySupportWindow::ShowPicture() {
  PushHeap();
  if (picture_ != nullptr) {
    elements.Remove(picture_);
    picture_ = nullptr;
  }
  const kxDatabaseSupportItemRecord* record = CursorRecord();
  if (record != nullptr && !PreloadPending()) {
    char node[40];
    std::snprintf(node, sizeof node, "support_char_%02d", record->id + 1);
    picture_ = elements.CreateClumpAttached(kPictureFile, node, "dmy_image", frameParts_.GetPart(kImageIn), "matrix");
    if (frameParts_.GetPart(kImageIn) != nullptr) frameParts_.PlayPart(kImageIn, 0);
    if (picture_ != nullptr) picture_->Ctrl();
  }
  PopHeap();
}

kxUiKeyHelpApp* kxUiStorySupportWindow::KeyHelp() const {
  if (ownKeyHelp_ != nullptr) return ownKeyHelp_;
  const kxUiCmnMenu* menu = CommonMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

kxUiScrollFontApp* kxUiStorySupportWindow::HelpLine() const {
  const kxUiCmnMenu* menu = CommonMenu();
  return menu != nullptr ? menu->GetHelpLine() : nullptr;
}

void kxUiStorySupportWindow::SetupKeyHelp() {
  if (kxUiKeyHelpApp* bar = KeyHelp()) {
    OpenTransition(bar);
    bar->SetEnable(1);
    bar->Clear();
    bar->AddPreset(kPresetConfirm);
    bar->AddPreset(kPresetBack);
    bar->Refresh();
  }
  if (kxUiScrollFontApp* help = HelpLine()) help->SetText(kxGetText(kHelpText));
}

void kxUiStorySupportWindow::CreateRowPointer() {
  if (rowPointer_ != nullptr) return;
  kxUiObject* window = GetPart(kWindowPart);
  zokxVector3 first, second, bar;
  if (!NodeAt(window, "dmy_txt_title_01", &first) || !NodeAt(window, "dmy_txt_title_02", &second) ||
      !NodeAt(window, "dmy_scrollbar00_top", &bar))
    return;
  PushHeap();
  rowPointer_ = kxNew<kxUiListPointer>();
  PopHeap();
  if (rowPointer_ == nullptr) return;
  // Rows as high as the name nodes lie apart, reaching to the scroll bar.
  const float height = second.y - first.y, width = bar.x - first.x;
  rowPointer_->SetRowSize(width, height);
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    char node[40];
    std::snprintf(node, sizeof node, "dmy_txt_title_%02d", r + 1);
    zokxVector3 at;
    if (NodeAt(window, node, &at)) rowPointer_->SetRowPosition(at.x + width / 2.0f, at.y, r);
  }
  rowPointer_->ComputeBounds();
  rowPointer_->cursor = &cursor_;
}

void kxUiStorySupportWindow::SetRootOffset(const zokxVector3& offset) {
  rootOffset_ = offset;
  if (kxUiObject* window = GetPart(kWindowPart)) {
    window->SetOffset(&rootOffset_);
    window->MarkDirty();
  }
}

void kxUiStorySupportWindow::Decide() {
  const kxDatabaseSupportItemRecord* record = CursorRecord();
  if (record == nullptr) return;
  PushHeap();
  purchase_ = CreateSupportFunction(record);
  PopHeap();
  if (purchase_ == nullptr) return;
  purchasePrice_ = static_cast<int32_t>(static_cast<uint32_t>(record->values[1]));
  purchase_->keyHelp = KeyHelp();
  purchase_->helpText = HelpLine();
  PushHeap();
  purchase_->Begin(record);
  PopHeap();
  UpdatePurchase();
  RefreshRows();
}

void kxUiStorySupportWindow::Close() { frameParts_.PlayAllParts(1); }

void kxUiStorySupportWindow::UpdatePurchase() {
  if (purchase_ == nullptr) return;
  PushHeap();
  purchase_->Update();
  PopHeap();
  if (purchase_->applyRequested != 0 && purchase_->windowDone == 0) {
    if (purchase_->exchange == kxSupportFunction::kNothing || purchase_->exchange == kxSupportFunction::kPaying) {
      if (purchase_->exchange == kxSupportFunction::kNothing && goldWindow_ != nullptr)
        goldWindow_->AddGold(-purchasePrice_);
      purchase_->exchange = kxSupportFunction::kPaid;
      return;
    }
    if (purchase_->exchange == kxSupportFunction::kRefused) {
      // The function could not use the item it was paid for: the gold
      // goes back.
      if (goldWindow_ != nullptr) goldWindow_->AddGold(purchasePrice_);
      purchase_->windowDone = 1;
      RefreshRows();
    } else if (purchase_->exchange == kxSupportFunction::kApplied) {
      purchase_->windowDone = 1;
      if (kxUiAnm* effect = AsAnm(GetPart(kAppliedPart))) {
        effect->SetTime(0);
        effect->SetVisible(1);
        effect->Play();
      }
      RefreshRows();
      WindowSound(kSoundApplied);
      OnApplied();
    } else {
      return;
    }
  }
  if (!purchase_->IsFinished()) return;
  if (purchase_->applyRequested == 0) OnCancelled();
  PushHeap();
  purchase_->End();
  kxDelete(purchase_);
  PopHeap();
  purchase_ = nullptr;
  SetupKeyHelp();
  RefreshRows();
}

void kxUiStorySupportWindow::Select() {
  kxPadInput* pad = WindowPad();
  kxUiKeyHelpApp* bar = KeyHelp();
  uint32_t word = (pad != nullptr ? pad->GetTriggered() : 0) | (bar != nullptr ? bar->HitTest() : 0);
  const int32_t before = cursor_.cursor;
  // The pointer moves the cursor to the row under it; a click decides it.
  if (rowPointer_ != nullptr && !itemIds_.empty() && rowPointer_->Update() != 0 && rowPointer_->clicked >= 0)
    word |= kxGetDecideButton();
  if ((word & kxGetDecideButton()) != 0) {
    if (cursor_.cursor != before) {
      ShowPicture();
      RefreshRows();
    }
    if (CheckSelectable(cursor_.cursor) == kSupportSelectable) {
      WindowSound(kSoundConfirm);
      Decide();
    } else {
      WindowSound(kSoundRefused);
    }
    return;
  }
  if ((word & kxGetCancelButton()) != 0) {
    phase_ = kClosingPhase;
    WindowSound(kSoundBack);
    if (bar != nullptr) bar->kxUiTransition::Close();
    Close();
    return;
  }
  int32_t moved = 0;
  cursor_.Update(moved);
  if (moved != 0 || cursor_.cursor != before) {
    WindowSound(kSoundMove);
    ShowPicture();
    RefreshRows();
  }
}

void kxUiStorySupportWindow::FrameUpdate() {
  if (purchase_ != nullptr) {
    UpdatePurchase();
    if (purchase_ != nullptr) return;
  }
  switch (phase_) {
    case kLoading:
      if (PreloadPending()) return;
      kxGame::HideLoadingIcon();
      Build();
      frameParts_.PlayAllParts(0);
      ShowPicture();
      phase_ = kOpeningPhase;
      WindowSound(kSoundOpen);
      return;
    case kOpeningPhase:
      if (!frameParts_.AreAllPartsFinished()) return;
      CreateRowPointer();
      phase_ = kSelecting;
      SetupKeyHelp();
      return;
    case kSelecting:
      if (inputEnabled_ != 0) Select();
      return;
    case kClosingPhase:
      if (frameParts_.AreAllPartsFinished() && CanFinishClosing()) closed_ = 1;
      return;
    default: return;
  }
}

void kxUiStorySupportWindow::Ctrl() {
  FrameUpdate();
  frameParts_.CtrlAll();
  kxUiObjectBase::Ctrl();
  for (kxUiScrollFontApp* name : nameTexts_)
    if (name != nullptr) name->Ctrl();
  if (scrollBar_ != nullptr) scrollBar_->Ctrl();
  rowParts_.CtrlAll();
}

void kxUiStorySupportWindow::Draw() {
  kxUiObjectBase::Draw();
  for (kxUiScrollFontApp* name : nameTexts_)
    if (name != nullptr) name->Draw();
  if (scrollBar_ != nullptr) scrollBar_->Draw();
  if (purchase_ != nullptr) purchase_->Draw();
  rowParts_.RequestDrawAll();
}

void kxUiStorySupportWindow::ReleaseAll() {
  ApplySupportItemsToDuel();
  PushHeap();
  if (purchase_ != nullptr) {
    purchase_->End();
    kxDelete(purchase_);
    purchase_ = nullptr;
  }
  kxDelete(scrollBar_);
  scrollBar_ = nullptr;
  for (kxUiScrollFontApp*& name : nameTexts_) {
    kxDelete(name);
    name = nullptr;
  }
  kxDelete(rowPointer_);
  rowPointer_ = nullptr;
  PopHeap();
  rowParts_.ReleaseAll();
  frameParts_.ReleaseAll();
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    setLabels_[r] = newIcons_[r] = nullptr;
    priceTexts_[r] = nullptr;
  }
  descriptionText_ = nullptr;
  picture_ = nullptr;
  goldWindow_ = nullptr;
  ownKeyHelp_ = nullptr;
  built_ = 0;
  kxUiObjectBase::ReleaseAll();
}

// With the guide.

uint32_t kxUiStorySupportWindowWithGuide::GetGuideTalkKey(int32_t moment) {
  static constexpr uint32_t kKeys[5] = {0x6CB41B36u, 0x1BF79AE3u, 0x9BB057E7u, 0xB6B64FE7u, 0x734CAC51u};
  return moment >= 0 && moment <= kCancelled ? kKeys[moment] : 0xFFFFFFFFu;
}

void kxUiStorySupportWindowWithGuide::Talk(int32_t moment) {
  const uint32_t key = GetGuideTalkKey(moment);
  if (key == 0xFFFFFFFFu) return;
  lastGuideLine_ = key;
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->GuideTalk(key);
}

void kxUiStorySupportWindowWithGuide::Reset() {
  kxUiStorySupportWindow::Reset();
  Talk(kOpened);
}

void kxUiStorySupportWindowWithGuide::Decide() {
  kxUiStorySupportWindow::Decide();
  Talk(kDecided);
}

void kxUiStorySupportWindowWithGuide::Close() {
  kxUiStorySupportWindow::Close();
  Talk(kLeft);
}
