#include "mode/gallery/shop/kxuigalleryshop.h"

#include <cstdio>

#include "kxcmnutil.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/kxgalleryscreenstates.h"
#include "mode/gallery/shop/kxgalleryshoplists.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/mainmode/kxuixowindow.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiscrolltext.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuicmnbase.h"
#include "system/ui/draw/kxuifontapp.h"
#include "tgbin/zokxchunk.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
constexpr const char* kKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
constexpr const char* kGoldNode = "cmn_jpoint_window00";
constexpr const char* kCmnTextFile = "data/ui/cmn/LANG/cmn_txt.tgbin";

constexpr int32_t kTextLayer = 5;
// The item names' scroll area, the description's wrap widths (the wide
// row window's side window, or under the seven rows) and its area height.
constexpr float kNameWidth = 540.0f;
constexpr float kDescriptionWidthSide = 243.0f, kDescriptionWidthBelow = 690.0f;
constexpr float kDescriptionHeight = 140.0f;
constexpr float kThumbnailScale = 2.0f / 3.0f;

bool HasThumbnail(int32_t category) { return category == 0 || category == 2; }

// The screen position of a node of the element.
bool NodeAt(kxUiObject* element, const char* node, zokxVector3* out) {
  if (element == nullptr) return false;
  const zokxTransformNode* n = element->FindNode(zokxChunkKey::Make(node));
  if (n == nullptr) return false;
  *out = n->GetWorldMatrix().GetTranslation();
  return true;
}

int32_t KeyIconOf(int32_t button) {
  const kxUiManager* ui = kxFramework::Get().uiManager;
  return ui != nullptr ? ui->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr) : 0;
}

// The part rows of a category: art and models use the wide window with the
// side window, art its own side window.
void MakePartTable(int32_t category, kxUiPartDesc* rows) {
  const bool pictured = HasThumbnail(category);
  const kxUiPartDesc table[kxUiGalleryShop::kPartCount] = {
      {kxUiGalleryShop::kFile, "dmy_gallery_shop_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 1, 0, 1,
       -1},
      {kxUiGalleryShop::kFile, pictured ? "story_support_window01" : "story_support_window00",
       pictured ? "dmy_window00" : "dmy_window", kxUiPartDesc::kClump, 0, 1, 0, 1, -1},
      {kxUiGalleryShop::kTextFile, "story_txt_support_item_name", "dmy_tex_txt_01", kxUiPartDesc::kClump, 1, 1, 0, 1,
       -1},
      {kxUiGalleryShop::kTextFile, "story_txt_support_gold", "dmy_tex_txt_02", kxUiPartDesc::kClump, 1, 1, 0, 1, -1},
      {kxUiGalleryShop::kFile, "shop_title_window00", "dmy_title", kxUiPartDesc::kClump, 0, 1, 0, 1, -1},
      {kKeyFile, "cmn_key_#000", "dmy_l1", kxUiPartDesc::kClump, 4, 1, 0, 1, -1},
      {kKeyFile, "cmn_key_#000", "dmy_r1", kxUiPartDesc::kClump, 4, 1, 0, 1, -1},
      {kxUiGalleryShop::kFile, "story_support_cursor00", "dmy_cur_01", kxUiPartDesc::kAnm, 1, 1, 0, 1, -1},
      {kCmnFile, "dmy_cmn_title_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 1, 0, 1, -1},
      {kxUiGalleryShop::kTextFile, "story_txt_title_shop_art", "dmy_title", kxUiPartDesc::kClump, 8, 1, 0, 0, -1},
      {kxUiGalleryShop::kTextFile, "story_txt_title_shop_bgm", "dmy_title", kxUiPartDesc::kClump, 8, 1, 0, 0, -1},
      {kxUiGalleryShop::kTextFile, "story_txt_title_shop_model", "dmy_title", kxUiPartDesc::kClump, 8, 1, 0, 0, -1},
      {kxUiGalleryShop::kTextFile, "story_txt_title_shop_voice", "dmy_title", kxUiPartDesc::kClump, 8, 1, 0, 0, -1},
      {kxUiGalleryShop::kFile, category == 0 ? "story_support_window03" : "story_support_window02", "dmy_window01",
       kxUiPartDesc::kClump, 0, 1, 0, pictured ? 1u : 0u, -1},
      {kCmnFile, "dmy_cmn_jpoint_window_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 1, 0, 1, -1},
  };
  for (int32_t i = 0; i < kxUiGalleryShop::kPartCount; ++i) rows[i] = table[i];
}

std::string FormatInt(const char* textId, int32_t value) {
  char number[16];
  std::snprintf(number, sizeof(number), "%d", static_cast<int>(value));
  return ReplaceShopString(kxGetText(textId), number);
}

bool WindowClosed(const kxUiTransition* window) {
  return window == nullptr || window->GetPhase() == kxUiTransition::kClosed;
}

int32_t Decided(kxUiSelectWindowApp* window) {
  const kxUiSelectListApp* list = window != nullptr ? window->GetList() : nullptr;
  return list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
}

template <class T>
void DeleteWindow(T*& window) {
  if (window != nullptr) zokxDestroy(window);
  window = nullptr;
}

}  // namespace

kxUiGalleryShop::kxUiGalleryShop() : kxUiTaskBase("kxUiGalleryShop::Ctrl", 28, 0, "kxUiGalleryShop::Draw", 115, 0) {}

kxUiGalleryShop::~kxUiGalleryShop() {
  DeleteChildren();
  PushHeap();
  for (kxUiScrollFontApp*& name : nameTexts_) {
    kxDelete(name);
    name = nullptr;
  }
  if (descriptionText_ != nullptr) kxDelete(descriptionText_);
  if (scrollBar_ != nullptr) kxDelete(scrollBar_);
  if (rowPointer_ != nullptr) kxDelete(rowPointer_);
  PopHeap();
  descriptionText_ = nullptr;
  scrollBar_ = nullptr;
  rowPointer_ = nullptr;
  thumbnail_ = nullptr;
  // The parts own the gold window.
  parts_.ReleaseAll();
  gold_ = nullptr;
  if (thumbnails_ != nullptr) {
    thumbnails_->ReleaseAll();
    delete thumbnails_;
  }
}

const char* kxUiGalleryShop::StateName(int32_t state) {
  static const char* const kNames[kStateCount] = {
      "In",           "Out", "End", "MainSelect", "MainConfirm", "MainSelectPage", "TogetherList", "TogetherConfirm",
      "TogetherError"};
  return state >= 0 && state < kStateCount ? kNames[state] : "";
}

int32_t kxUiGalleryShop::GetPageCount() const { return list_ != nullptr ? list_->GetPageCount() : 0; }

int32_t kxUiGalleryShop::GetItemCount() const { return list_ != nullptr ? list_->GetItemCount(page_) : 0; }

void kxUiGalleryShop::Open(int32_t category) {
  category_ = category;
  visibleRows_ = HasThumbnail(category) ? 10 : 7;
  MakePartTable(category, partTable_);
  PushHeap();
  parts_.CreateParts(partTable_, kPartCount, nullptr, 0, nullptr);
  CreateRowElements();
  CreateTexts();
  gold_ = new kxUiXoWindow(5);
  if (thumbnails_ == nullptr) thumbnails_ = new kxFileLoadListForUi();
  PopHeap();
  if (gold_ != nullptr) {
    gold_->Load(kCmnFile, kGoldNode);
    parts_.Add(gold_);
    if (kxUiObject* goldIn = parts_.GetPart(kPartGoldIn)) gold_->AttachTo(goldIn, "dmy_jpoint_window", "matrix", 1);
    gold_->CreateText();
    gold_->Refresh();
  }
  list_ = CreateShopList(category);
  list_->Build();
  list_->Sort(0);
  page_ = 0;
  cursor_ = 0;
  windowRow_ = 0;
  seenPage_ = 0;
  seenItem_ = 0;
  rows_.assign(visibleRows_, Row{});
  if (scrollBar_ != nullptr)
    scrollBar_->SetRange(static_cast<float>(GetItemCount()), static_cast<float>(visibleRows_), 0);
  const int32_t titlePart = kPartTitleArt + (category >= 0 && category <= 3 ? category : 0);
  parts_.SetPartVisible(titlePart, 1);
  pageKeysShown_ = GetPageCount() > 1;
  if (!pageKeysShown_) {
    for (int32_t part : {kPartKeyL, kPartKeyR, kPartTitleWindow}) parts_.SetPartVisible(part, 0);
    if (pageTitleText_ != nullptr) pageTitleText_->SetVisible(0);
    if (kxUiObject* window = parts_.GetPart(kPartWindow))
      if (kxUiObject* in = parts_.GetPart(kPartIn))
        static_cast<kxUiClump*>(window)->AttachTo(in, "dmy_window_only", "matrix", 1);
  }
  if (kxUiAnm* cursorPart = static_cast<kxUiAnm*>(parts_.GetPart(kPartCursor))) {
    const zokxVector3 lift(0.0f, 3.0f, 0.1f), stretch(1.0f, 1.1f, 1.0f);
    cursorPart->SetOffset(&lift);
    cursorPart->SetPostScale(stretch);
  }
  Refresh(true);
  kxSoundTestSay(kGuideOpen);
  requested_ = kIn;
}

void kxUiGalleryShop::Close() {
  ClearMark(page_, cursor_);
  list_.reset();
  DeleteThumbnail();
  if (thumbnails_ != nullptr) thumbnails_->ReleaseAll();
}

void kxUiGalleryShop::Ctrl() {
  UpdateThumbnail();
  StepStates();
  parts_.CtrlAll();
  for (const auto& [part, button] : {std::pair{kPartKeyL, 5}, std::pair{kPartKeyR, 4}})
    if (kxUiClump* key = static_cast<kxUiClump*>(parts_.GetPart(part)); key != nullptr && key->GetClump() != nullptr)
      key->GetClump()->SetModelPattern(static_cast<uint32_t>(KeyIconOf(button)));
  for (kxUiScrollFontApp* name : nameTexts_)
    if (name != nullptr) name->Ctrl();
  if (descriptionText_ != nullptr) descriptionText_->Ctrl();
  if (scrollBar_ != nullptr) scrollBar_->Ctrl();
  for (kxUiTransition* child : std::initializer_list<kxUiTransition*>{confirm_, listWindow_, pageWindow_})
    if (child != nullptr) static_cast<kxUiWindowApp*>(child)->Ctrl();
  if (error_ != nullptr) error_->Ctrl();
}

void kxUiGalleryShop::Draw() {
  parts_.RequestDrawAll();
  for (kxUiScrollFontApp* name : nameTexts_)
    if (name != nullptr) name->Draw();
  if (descriptionText_ != nullptr) descriptionText_->Draw();
  if (scrollBar_ != nullptr) scrollBar_->Draw();
  for (kxUiSelectWindowApp* child : {confirm_, listWindow_, pageWindow_})
    if (child != nullptr) child->Draw();
  if (error_ != nullptr) error_->Draw();
}

void kxUiGalleryShop::StepStates() {
  if (requested_ >= 0) {
    const int32_t next = requested_;
    requested_ = -1;
    if (state_ >= 0) Leave(state_);
    state_ = next;
    frames_ = 0;
    Enter(state_);
  }
  Update(state_);
  ++frames_;
}

void kxUiGalleryShop::Enter(int32_t state) {
  switch (state) {
    case kIn:
    case kOut:
      for (int32_t part :
           {static_cast<int32_t>(kPartIn), static_cast<int32_t>(kPartTitleIn), static_cast<int32_t>(kPartGoldIn)})
        parts_.PlayPart(part, state == kOut ? 1 : 0);
      if (state == kOut) {
        if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp()) bar->kxUiTransition::Close();
        kxSoundTestSay(kGuideLeave);
      }
      break;
    case kMainSelect: SetMainKeyHelp(); break;
    case kMainConfirm:
      StopNameScrolling();
      confirm_ = MakeYesNo(kxGetText("gallery_shop_sys001"));
      SetWindowKeyHelp(kWindowConfirm | kWindowCancel);
      kxSoundTestSay(kGuideAsk);
      break;
    case kTogetherConfirm:
      StopNameScrolling();
      confirm_ = MakeYesNo(FormatInt("gallery_shop_sys011", total_));
      SetWindowKeyHelp(kWindowConfirm | kWindowCancel);
      kxSoundTestSay(kGuideAsk);
      break;
    case kMainSelectPage:
    case kTogetherList: {
      StopNameScrolling();
      PushHeap();
      kxUiSelectWindowApp* window = kxNew<kxUiSelectWindowApp>();
      PopHeap();
      if (window == nullptr) break;
      window->CreateDefault();
      window->SetTitleById(state == kTogetherList ? "gallery_shop_sys010" : "gallery_shop_sys004");
      // The rows keep pointers to their texts: the names live with the screen.
      std::vector<std::string>& texts = state == kTogetherList ? togetherNames_ : pageNames_;
      texts.clear();
      if (state == kTogetherList) {
        for (int32_t item : selection_) {
          texts.emplace_back();
          list_->GetName(page_, item, &texts.back());
        }
      } else {
        for (int32_t p = 0; p < GetPageCount(); ++p) {
          texts.emplace_back();
          list_->GetPageTitle(p, &texts.back());
        }
      }
      for (size_t i = 0; i < texts.size(); ++i) window->AddRow(texts[i].c_str(), 0, i == 0 ? 1 : 0);
      if (state == kMainSelectPage)
        if (kxUiSelectListApp* list = window->GetList()) list->cursor = page_;
      window->kxUiTransition::Open();
      (state == kTogetherList ? listWindow_ : pageWindow_) = window;
      SetWindowKeyHelp(state == kTogetherList ? kWindowConfirm | kWindowCancel : kWindowConfirm | kWindowBack);
      break;
    }
    case kTogetherError:
      StopNameScrolling();
      PushHeap();
      error_ = kxNew<kxUiDialogApp>();
      PopHeap();
      if (error_ != nullptr) {
        error_->CreateDefault();
        error_->SetOkButton();
        error_->Open(errorTextId_, 1);
      }
      SetWindowKeyHelp(kWindowConfirm);
      kxSoundTestPlaySound(5);
      break;
    default: break;
  }
}

void kxUiGalleryShop::Update(int32_t state) {
  switch (state) {
    case kIn:
      if (kxSoundTestAnmFinished(static_cast<const kxUiAnm*>(parts_.GetPart(kPartIn)))) {
        RequestState(kMainSelect);
      } else {
        // The presses made while the shop comes in wait for its list.
        kxUiCmnBase::HoldMenuPresses();
      }
      break;
    case kOut: UpdateOut(); break;
    case kMainSelect: UpdateMainSelect(); break;
    case kMainConfirm: UpdateConfirm(false); break;
    case kTogetherConfirm: UpdateConfirm(true); break;
    case kMainSelectPage: UpdatePageWindow(); break;
    case kTogetherList: UpdateTogetherList(); break;
    case kTogetherError:
      if (WindowClosed(error_)) RequestState(kMainSelect);
      break;
    default: break;
  }
}

void kxUiGalleryShop::Leave(int32_t state) {
  switch (state) {
    case kIn: CreateRowPointer(); break;
    case kMainConfirm:
    case kTogetherConfirm: DeleteWindow(confirm_); break;
    case kMainSelectPage: DeleteWindow(pageWindow_); break;
    case kTogetherList: DeleteWindow(listWindow_); break;
    case kTogetherError: DeleteWindow(error_); break;
    default: break;
  }
}

void kxUiGalleryShop::DeleteChildren() {
  DeleteWindow(confirm_);
  DeleteWindow(listWindow_);
  DeleteWindow(pageWindow_);
  DeleteWindow(error_);
}

kxUiSelectWindowApp* kxUiGalleryShop::MakeYesNo(const std::string& message) {
  PushHeap();
  kxUiSelectWindowApp* window = kxNew<kxUiSelectWindowApp>();
  PopHeap();
  if (window == nullptr) return nullptr;
  window->CreateDefault();
  confirmText_ = message;
  window->SetYesNoMessage(confirmText_.c_str(), 0, 0);
  if (kxUiSelectListApp* list = window->GetList()) list->cursor = 0;
  window->kxUiTransition::Open();
  return window;
}

void kxUiGalleryShop::SetMainKeyHelp() {
  kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  if (bar == nullptr) return;
  bar->Clear();
  bar->AddKey(29, kxGetText("MSG_Decide"));
  bar->AddKey(30, kxGetText("MSG_Back"));
  bar->AddKey(2, kxGetText("gallery_shop_sys009"));
  if (GetPageCount() > 1) bar->AddKey(3, kxGetText(category_ == 3 ? "gallery_shop_sys003" : "gallery_shop_sys002"));
  bar->dirty = 1;
  if (bar->GetPhase() == kxUiTransition::kClosing || bar->GetPhase() == kxUiTransition::kClosed)
    bar->kxUiTransition::Open();
  kxSoundTestSetHelpLine("gallery_shop_h006");
}

void kxUiGalleryShop::SetWindowKeyHelp(uint32_t keys) {
  kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  if (bar == nullptr) return;
  bar->Clear();
  if ((keys & kWindowConfirm) != 0) bar->AddPreset(0);
  if ((keys & kWindowCancel) != 0) bar->AddPreset(1);
  if ((keys & kWindowBack) != 0) bar->AddPreset(6);
  bar->dirty = 1;
  if (bar->GetPhase() == kxUiTransition::kClosing || bar->GetPhase() == kxUiTransition::kClosed)
    bar->kxUiTransition::Open();
}

bool kxUiGalleryShop::IsShort(int32_t price) const {
  return GetSaveData() != nullptr && kxUiXoWindow::GetGold() < price;
}

bool kxUiGalleryShop::CanBuy(int32_t item) const {
  if (list_ == nullptr || list_->GetItem(page_, item) == nullptr) return false;
  return !list_->IsBought(page_, item) && !list_->IsLocked(page_, item) && !IsShort(list_->GetPrice(page_, item));
}

void kxUiGalleryShop::Buy(const std::vector<int32_t>& items, int32_t price) {
  for (int32_t item : items) list_->SetBought(page_, item, true);
  ReportCollection();
  ++collectionReports_;
  if (price > 0) {
    if (gold_ != nullptr) {
      gold_->AddGold(-price);
    } else if (kxSaveData* save = GetSaveData()) {
      const int32_t gold = kxUiXoWindow::GetGold();
      save->collection.gold = static_cast<uint32_t>(gold > price ? gold - price : 0);
    }
  }
}

void kxUiGalleryShop::ChooseTogether() {
  selection_.clear();
  total_ = 0;
  const int32_t gold = GetSaveData() != nullptr ? kxUiXoWindow::GetGold() : 0x7FFFFFFF;
  for (int32_t i = 0; i < GetItemCount(); ++i) {
    if (list_->IsBought(page_, i) || list_->IsLocked(page_, i)) continue;
    const int32_t price = list_->GetPrice(page_, i);
    if (static_cast<int64_t>(total_) + price > gold) continue;
    selection_.push_back(i);
    total_ += price;
  }
}

void kxUiGalleryShop::UpdateMainSelect() {
  uint32_t buttons = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  // A row clicked with the pointer decides it (the cursor is already there).
  bool pointerMoved = false;
  const bool rowClicked = UpdateRowPointer(&pointerMoved);
  if (kxSoundTestCancel(buttons)) {
    kxSoundTestPlaySound(2);
    RequestState(kOut);
    return;
  }
  if (rowClicked || kxSoundTestDecide(buttons)) {
    if (CanBuy(cursor_)) {
      kxSoundTestPlaySound(1);
      RequestState(kMainConfirm);
    } else if (list_ != nullptr && cursor_ < GetItemCount() && !list_->IsBought(page_, cursor_) &&
               !list_->IsLocked(page_, cursor_)) {
      // Short of gold: the refusal says why (a decide that only sounded
      // the refusal left the player guessing).
      errorTextId_ = kShortOfGoldText;
      RequestState(kTogetherError);
    } else {
      kxSoundTestPlaySound(5);
    }
    return;
  }
  if ((buttons & kTogetherBit) != 0) {
    ChooseTogether();
    errorTextId_ = kNothingAffordableText;
    RequestState(selection_.empty() ? kTogetherError : kTogetherList);
    return;
  }
  if ((buttons & kPageWindowBit) != 0) {
    if (GetPageCount() >= 2) RequestState(kMainSelectPage);
    return;
  }
  if (GetPageCount() > 1 && (repeat & (kPrevPageBit | kNextPageBit)) != 0) {
    ChangePage((repeat & kPrevPageBit) != 0 ? -1 : 1);
    return;
  }
  // A click on a page key's area steps the page; the key icon grows while hit.
  if (GetPageCount() > 1)
    if (kxScreenInputManager* screen = kxFramework::Get().screenInput)
      if (screen->IsActive() != 0 && screen->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
        const bool back = screen->IsInAreaScaled(kClassName, "ButtonLB", parts_.GetPart(kPartKeyL), 1.0f, 1.15f) >= 0;
        const bool forward =
            screen->IsInAreaScaled(kClassName, "ButtonRB", parts_.GetPart(kPartKeyR), 1.0f, 1.15f) >= 0;
        if (back != forward) {
          ChangePage(back ? -1 : 1);
          return;
        }
      }
  if (GetItemCount() >= 2 && !pointerMoved) {
    const int32_t delta = (repeat & kDownBit) != 0 ? 1 : (repeat & kUpBit) != 0 ? -1 : 0;
    if (delta != 0) MoveCursor(delta);
  }
}

bool kxUiGalleryShop::MoveCursor(int32_t delta) {
  const int32_t count = GetItemCount();
  const int32_t next = cursor_ + delta;
  if (count < 2 || next < 0 || next >= count) return false;
  cursor_ = next;
  windowRow_ += delta;
  if (windowRow_ < 0) windowRow_ = 0;
  if (windowRow_ >= visibleRows_) windowRow_ = visibleRows_ - 1;
  kxSoundTestPlaySound(0);
  TrackNewMark();
  Refresh(true);
  return true;
}

bool kxUiGalleryShop::ChangePage(int32_t delta) {
  const int32_t count = GetPageCount();
  if (count < 2) return false;
  page_ = ((page_ + delta) % count + count) % count;
  cursor_ = 0;
  windowRow_ = 0;
  if (scrollBar_ != nullptr)
    scrollBar_->SetRange(static_cast<float>(GetItemCount()), static_cast<float>(visibleRows_), 0);
  kxSoundTestPlaySound(0);
  TrackNewMark();
  Refresh(true);
  return true;
}

void kxUiGalleryShop::ClearMark(int32_t page, int32_t item) {
  if (list_ != nullptr && list_->IsNew(page, item)) list_->SetNew(page, item, false);
}

void kxUiGalleryShop::TrackNewMark() {
  if (seenPage_ != page_ || seenItem_ != cursor_) ClearMark(seenPage_, seenItem_);
  seenPage_ = page_;
  seenItem_ = cursor_;
}

void kxUiGalleryShop::UpdateConfirm(bool together) {
  if (!WindowClosed(confirm_)) return;
  const bool yes = Decided(confirm_) == 0;
  if (yes) {
    if (together)
      Buy(selection_, total_);
    else
      Buy({cursor_}, list_->GetPrice(page_, cursor_));
    kxSoundTestSay(kGuideBought);
  } else {
    kxSoundTestSay(kGuideDeclined);
  }
  Refresh(together ? !yes : false);
  RequestState(kMainSelect);
}

void kxUiGalleryShop::UpdatePageWindow() {
  if (!WindowClosed(pageWindow_)) return;
  const int32_t chosen = Decided(pageWindow_);
  if (chosen >= 0 && chosen != page_) ChangePage(chosen - page_);
  Refresh(chosen >= 0);
  RequestState(kMainSelect);
}

void kxUiGalleryShop::UpdateTogetherList() {
  if (!WindowClosed(listWindow_)) return;
  if (Decided(listWindow_) < 0) {
    Refresh(false);
    RequestState(kMainSelect);
    return;
  }
  RequestState(kTogetherConfirm);
}

void kxUiGalleryShop::UpdateOut() {
  const uint32_t buttons = kxSoundTestTriggered();
  const bool speaking = kxSoundTestGuideBusy(buttons);
  if (kxSoundTestAnmFinished(static_cast<const kxUiAnm*>(parts_.GetPart(kPartIn))) && !speaking) RequestState(kEnd);
}

void kxUiGalleryShop::Refresh(bool thumbnail) {
  if (list_ == nullptr) return;
  list_->GetPageTitle(page_, &pageTitle_);
  if (pageTitleText_ != nullptr) pageTitleText_->SetText(pageTitle_.c_str());
  const int32_t count = GetItemCount();
  for (int32_t r = 0; r < visibleRows_; ++r) {
    Row& row = rows_[r];
    row = Row{};
    const int32_t i = cursor_ - windowRow_ + r;
    if (i >= 0 && i < count) {
      row.filled = true;
      row.item = i;
      const int32_t price = list_->GetPrice(page_, i);
      const bool bought = list_->IsBought(page_, i), locked = list_->IsLocked(page_, i);
      const bool isShort = IsShort(price);
      row.white = bought || (!locked && !isShort);
      row.newShown = list_->IsNew(page_, i);
      row.purchased = bought;
      row.emphasised = !bought && !locked && !isShort;
      if (locked) {
        row.name = kxGetText("cmn_unknown");
        row.price = row.name;
      } else {
        list_->GetName(page_, i, &row.name);
        row.price = bought ? kxGetText("gallery_shop_sys000") : FormatInt("unit_num_gold", price);
      }
    }
    const uint32_t colour = row.white ? kWhiteText : kGreyText;
    if (kxUiScrollFontApp* name = GetNameText(r)) {
      name->SetText(row.name.c_str());
      if (kxUiFontApp* font = name->GetText()) {
        // The scroll text keeps the alpha of its fade.
        font->SetColorBytes(colour, 0);
        font->SetOutline(row.emphasised ? 1 : 0);
        font->SetVisible(row.filled ? 1 : 0);
      }
      // Only the cursor's row scrolls; the others stand at their start.
      const bool scrolls = row.filled && r == windowRow_;
      if (!scrolls) name->ResetScroll();
      name->SetScrollEnable(scrolls ? 1 : 0);
    }
    if (kxUiFontApp* price = GetPriceText(r)) {
      price->SetText(row.price.c_str());
      price->SetColorBytes(colour, 1);
      price->SetOutline(row.emphasised ? 1 : 0);
      price->SetVisible(row.filled ? 1 : 0);
    }
  }
  ShowRowElements();
  description_.clear();
  list_->GetDescription(page_, cursor_, &description_);
  if (descriptionText_ != nullptr) descriptionText_->SetText(description_.c_str());
  if (thumbnail && HasThumbnail(category_)) {
    std::string file, node;
    if (!list_->GetThumbnail(page_, cursor_, &file, &node)) {
      file.clear();
      node.clear();
    }
    if (file != thumbnailFile_ || node != thumbnailNode_) {
      if (thumbnails_ != nullptr && !file.empty() && thumbnails_->Contains(file.c_str()) == 0) {
        PushHeap();
        thumbnails_->AddFile(file.c_str());
        PopHeap();
      }
      DeleteThumbnail();
      thumbnailFile_ = file;
      thumbnailNode_ = node;
    }
  }
  if (scrollBar_ != nullptr) scrollBar_->SetPosition(static_cast<float>(cursor_ - windowRow_));
  if (kxUiObject* cursorPart = parts_.GetPart(kPartCursor))
    if (kxUiObject* window = parts_.GetPart(kPartWindow)) {
      char node[32];
      std::snprintf(node, sizeof(node), "dmy_cur_%02d", static_cast<int>(windowRow_ + 1));
      static_cast<kxUiAnm*>(cursorPart)->AttachTo(window, node, "matrix", 1);
    }
}

// The page title on the title window; per row the name (a scrolling text)
// and the price; the description box; the scroll bar beside the rows.
void kxUiGalleryShop::CreateTexts() {
  kxUiObject* window = parts_.GetPart(kPartWindow);
  kxUiObjectList& list = parts_.GetElements();
  const zokxSystem* system = zokxSystem::Get();
  const int32_t language = system != nullptr ? system->GetLanguage() : 0;
  PushHeap();
  if ((pageTitleText_ = kxUiFontApp::CreateText(-1, kTextLayer, -1)) != nullptr) {
    list.Add(pageTitleText_);
    if (kxUiObject* titleWindow = parts_.GetPart(kPartTitleWindow))
      pageTitleText_->Setup(titleWindow, "dmy_txt_title", "matrix", 1);
    pageTitleText_->SetAnchor(4);
    pageTitleText_->SetColorBytes(kWhiteText, 1);
    pageTitleText_->SetOutline(1);
    pageTitleText_->SetRubySpace(0);
    pageTitleText_->SetSize(24.0f, 24.0f);
  }
  nameTexts_.assign(visibleRows_, nullptr);
  priceTexts_.assign(visibleRows_, nullptr);
  for (int32_t r = 0; r < visibleRows_; ++r) {
    char node[32];
    std::snprintf(node, sizeof node, "dmy_txt_title_%02d", static_cast<int>(r + 1));
    if (kxUiScrollFontApp* name = kxNew<kxUiScrollFontApp>()) {
      nameTexts_[r] = name;
      name->CreateDefault(0, kTextLayer);
      if (window != nullptr) name->Setup(window, node, nullptr, nullptr, 0, 1);
      name->areaWidth = kNameWidth;
      name->SetScrollEnable(0);
      name->SetFrameVisible(0);
      if (kxUiFontApp* font = name->GetText()) {
        font->SetRubySpace(1);
        font->SetAnchor(1);
        font->SetColorBytes(kWhiteText, 1);
        font->SetOutline(1);
      }
    }
    std::snprintf(node, sizeof node, "dmy_txt_point_%02d", static_cast<int>(r + 1));
    if (kxUiFontApp* price = kxUiFontApp::CreateText(-1, kTextLayer, -1)) {
      priceTexts_[r] = price;
      list.Add(price);
      if (window != nullptr) price->Setup(window, node, "matrix", 1);
      price->SetAnchor(7);
      price->SetColorBytes(kWhiteText, 1);
      price->SetRubySpace(1);
      price->SetTextPosition(70.0f, 0.0f, 0.01f);
    }
  }
  if ((descriptionText_ = kxNew<kxUiScrollText>()) != nullptr) {
    descriptionText_->CreateParts();
    const bool side = HasThumbnail(category_);
    if (kxUiObject* box = side ? parts_.GetPart(kPartSideWindow) : window)
      descriptionText_->AttachTo(box, side ? "dmy_txt" : "dmy_txt_content");
    descriptionText_->SetScale(1.0f);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    descriptionText_->SetColor(white);
    descriptionText_->SetRuby(language == 0 && category_ != 2 ? 1 : 0);
    descriptionText_->SetOutline(0);
    descriptionText_->SetMetrics(kDescriptionHeight, descriptionText_->GetRuby() != 0 ? 26.5f : 13.0f, 15.0f, 5.0f,
                                 10.0f);
    descriptionText_->SetWrapWidth(side ? kDescriptionWidthSide : kDescriptionWidthBelow);
  }
  if ((scrollBar_ = kxNew<kxUiScrollBarApp>()) != nullptr) {
    scrollBar_->SetupDefault();
    if (window != nullptr) scrollBar_->Attach(window, "dmy_scrollbar00_top", "dmy_scrollbar00_bottom", 7, 1);
  }
  PopHeap();
}

void kxUiGalleryShop::StopNameScrolling() {
  for (kxUiScrollFontApp* name : nameTexts_)
    if (name != nullptr) name->SetScrollEnable(0);
}

// Each row's area is centred on its cursor node, as high as the rows lie
// apart and as wide as from the check marks to the scroll bar.
void kxUiGalleryShop::CreateRowPointer() {
  if (rowPointer_ != nullptr) return;
  kxUiObject* window = parts_.GetPart(kPartWindow);
  zokxVector3 first, second, bar, icon;
  if (!NodeAt(window, "dmy_cur_01", &first) || !NodeAt(window, "dmy_cur_02", &second) ||
      !NodeAt(window, "dmy_scrollbar00_top", &bar) || !NodeAt(window, "dmy_icon_01", &icon))
    return;
  PushHeap();
  rowPointer_ = kxNew<kxUiListPointer>();
  PopHeap();
  if (rowPointer_ == nullptr) return;
  rowPointer_->SetRowSize(bar.x - icon.x, second.y - first.y);
  for (int32_t r = 0; r < visibleRows_; ++r) {
    char node[32];
    std::snprintf(node, sizeof node, "dmy_cur_%02d", static_cast<int>(r + 1));
    zokxVector3 at;
    if (NodeAt(window, node, &at)) rowPointer_->SetRowPosition(at.x, at.y, r);
  }
  rowPointer_->ComputeBounds();
  rowPointer_->indexRecord = &itemRecord_;
  rowPointer_->windowRecord = &windowRecord_;
}

bool kxUiGalleryShop::UpdateRowPointer(bool* moved) {
  *moved = false;
  const int32_t count = GetItemCount();
  if (rowPointer_ == nullptr || count <= 0) return false;
  itemRecord_ = {cursor_, count, 0};
  windowRecord_ = {windowRow_, visibleRows_, 0};
  if (rowPointer_->Update() == 0) return false;
  if (itemRecord_.value != cursor_ || windowRecord_.value != windowRow_) {
    cursor_ = itemRecord_.value;
    windowRow_ = windowRecord_.value;
    *moved = true;
    kxSoundTestPlaySound(0);
    TrackNewMark();
    Refresh(true);
  }
  return rowPointer_->clicked >= 0;
}

void kxUiGalleryShop::DeleteThumbnail() {
  if (thumbnail_ == nullptr) return;
  parts_.Remove(thumbnail_);
  thumbnail_ = nullptr;
}

// On the row window, per row n: the check and new marks at "dmy_icon_n", the
// purchased label at "dmy_get_n", each a little in front of the window.
void kxUiGalleryShop::CreateRowElements() {
  rowChecks_.assign(visibleRows_, nullptr);
  rowNewMarks_.assign(visibleRows_, nullptr);
  rowLabels_.assign(visibleRows_, nullptr);
  kxUiObject* window = parts_.GetPart(kPartWindow);
  if (window == nullptr) return;
  kxUiObjectList& list = parts_.GetElements();
  const zokxVector3 checkOffset(0, 3, 0), newOffset(0, 3, -10), labelOffset(0, 3, -9);
  for (int32_t r = 0; r < visibleRows_; ++r) {
    char icon[24], get[24];
    std::snprintf(icon, sizeof icon, "dmy_icon_%02d", static_cast<int>(r + 1));
    std::snprintf(get, sizeof get, "dmy_get_%02d", static_cast<int>(r + 1));
    if (kxUiAnm* check = list.CreateAnmAttached(kCmnFile, "cmn_check_icon00", icon, window, "matrix")) {
      check->SetOffset(&checkOffset);
      check->SetVisible(0);
      rowChecks_[r] = check;
    }
    if (kxUiAnm* mark = list.CreateAnmAttached(kCmnFile, "cmn_new_icon00", icon, window, "matrix")) {
      mark->SetOffset(&newOffset);
      mark->Play();
      mark->SetVisible(0);
      rowNewMarks_[r] = mark;
    }
    if (kxUiClump* label = list.CreateClumpAttached(kCmnTextFile, "cmn_txt_get", get, window, "matrix")) {
      label->SetOffset(&labelOffset);
      label->SetVisible(0);
      rowLabels_[r] = label;
    }
  }
}

void kxUiGalleryShop::ShowRowElements() {
  for (int32_t r = 0; r < visibleRows_ && r < static_cast<int32_t>(rows_.size()); ++r) {
    const Row& row = rows_[r];
    if (kxUiObject* mark = RowElement(rowNewMarks_, r)) mark->SetVisible(row.filled && row.newShown ? 1 : 0);
    if (kxUiObject* label = RowElement(rowLabels_, r)) label->SetVisible(row.filled && row.purchased ? 1 : 0);
  }
}

// Once the cursor item's thumbnail file has loaded and holds its picture,
// the picture shows on the side window at two thirds of its size.
void kxUiGalleryShop::UpdateThumbnail() {
  if (thumbnail_ != nullptr || !HasThumbnail(category_) || thumbnails_ == nullptr || thumbnailFile_.empty()) return;
  const char* file = thumbnailFile_.c_str();
  if (thumbnails_->IsFileLoaded(file) == 0 ||
      FindChunkIn(file, &zokxChunkTypeTexture, zokxChunkKey::Make(thumbnailNode_.c_str())) == nullptr)
    return;
  kxUiObject* side = parts_.GetPart(kPartSideWindow);
  PushHeap();
  thumbnail_ = parts_.GetElements().CreateSprite(file, thumbnailNode_.c_str(), kTextLayer);
  PopHeap();
  if (thumbnail_ == nullptr) return;
  thumbnail_->size = zokxVector2(thumbnail_->size.x * kThumbnailScale, thumbnail_->size.y * kThumbnailScale);
  thumbnail_->anchor = 4;
  if (side != nullptr)
    thumbnail_->AttachTo(side, category_ == 0 ? "dmy_thumbnail_2d" : "dmy_thumbnail_3d", "matrix", 1);
}
