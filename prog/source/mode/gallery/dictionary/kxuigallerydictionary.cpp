#include "mode/gallery/dictionary/kxuigallerydictionary.h"

#include <cmath>
#include <cstdio>

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxscreeninputmanager.h"
#include "math/zokxmatrix.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/kxgalleryscreenstates.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

constexpr const char* kDicFile = "data/ui/gallery/gallery.tgbin";
constexpr const char* kDicText = "data/ui/gallery/LANG/gallery_txt.tgbin";
constexpr const char* kDicKey = "data/ui/cmn/PLAT/cmn_key.tgbin";
constexpr const char* kDicCmn = "data/ui/cmn/cmn.tgbin";
constexpr const char* kDicMissingText = "dic dmy";
constexpr int32_t kDicTextLayer = 5;

const char* DicNode(char (&buffer)[32], const char* format, int32_t n) {
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

// The 54 rows: carrier, window, backdrop, nine content tabs, the cursors,
// the title, the shoulder and sort keys, nine tabs, nine lit tabs, nine tab
// marks, six row marks and the two row-area markers.
void DicPartTable(kxUiPartDesc (&rows)[kxUiGalleryDictionary::kPartCount]) {
  static char contentNodes[9][32];
  rows[0] = {kDicFile, "dmy_gallery_dictionary_top_in", nullptr, 0, -2, 0, 1, 1, 0};
  rows[1] = {kDicFile, "gallery_dictionary_window00", "dmy_window", 0, 0, 0, 1, 1, -1};
  rows[2] = {kDicFile, "gallery_bg_black00_in", nullptr, 0, -2, 0, 1, 1, 0};
  for (int32_t k = 0; k < 9; ++k)
    rows[3 + k] = {
        kDicText, "gallery_dictionary_part_txt", DicNode(contentNodes[k], "dmy_content_part_%02d", k), 0, 1, 0, 1, 0,
        -1};
  rows[12] = {kDicFile, "gallery_dictionary_cursor00", nullptr, 0, -2, 0, 0, 1, -1};
  rows[13] = {kDicFile, "gallery_dictionary_cursor01", nullptr, 0, -2, 0, 1, 1, -1};
  rows[14] = {kDicText, "gallery_dictionary_title_txt", "dmy_title", 0, 0, 0, 1, 1, 0};
  rows[15] = {kDicKey, "cmn_key_#000", "dmy_button_l1", 0, 1, 0, 1, 1, 0};
  rows[16] = {kDicKey, "cmn_key_#000", "dmy_button_r1", 0, 1, 0, 1, 1, 0};
  rows[17] = {kDicKey, "cmn_key_#000", "dmy_txt_sort_l", 0, 1, 0, 0, 0, -1};
  rows[18] = {kDicKey, "cmn_key_#000", "dmy_txt_sort_r", 0, 1, 0, 0, 0, -1};
  for (int32_t k = 0; k < 9; ++k) {
    rows[19 + k] = {kDicText, "gallery_dictionary_part_txt", nullptr, 0, -2, 0, 1, 1, k};
    rows[28 + k] = {kDicText, "gallery_dictionary_part_txt01", nullptr, 0, -2, 0, 1, 0, k};
    rows[37 + k] = {kDicCmn, "cmn_new_icon00", nullptr, 0, -2, 0, 0, 1, -1};
  }
  for (int32_t r = 0; r < 6; ++r) rows[46 + r] = {kDicCmn, "cmn_new_icon00", nullptr, 0, -2, 0, 0, 1, -1};
  rows[52] = {kDicCmn, "cmn_new_icon00", "dmy_txt_itemize_lt", 0, 1, 0, 1, 0, -1};
  rows[53] = {kDicCmn, "cmn_new_icon00", "dmy_txt_itemize_rb", 0, 1, 0, 1, 0, -1};
}

bool DicNodePosition(kxUiAnm* anm, const char* node, float* x, float* y, float* z) {
  zokxMatrix44 world;
  if (anm == nullptr || anm->GetNodeWorldMatrix(&world, zokxChunkKey::Make(node)) == 0) return false;
  *x = world.m[0][3];
  *y = world.m[1][3];
  if (z != nullptr) *z = world.m[2][3];
  return true;
}

bool DicAnmDone(const kxUiAnm* anm) { return anm == nullptr || anm->IsFinished() != 0; }

void DicPlayFrom0(kxUiAnm* anm, float speed) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetTime(0);
  anm->SetSpeed(speed);
  anm->Play();
}

kxSaveItemEntry* DicEntryWord(const kxDictionaryEntry& entry) {
  kxSaveData* save = GetSaveData();
  return save != nullptr ? save->collection.GetDictionaryEntry(entry.unlock.id) : nullptr;
}

}  // namespace

kxUiGalleryDictionary::kxUiGalleryDictionary()
    : kxUiCmnBase("kxUiGalleryDictionary::Ctrl", 28, 0, "kxUiGalleryDictionary::Draw", 115, 0) {}

kxUiGalleryDictionary::~kxUiGalleryDictionary() {
  // The bar follows the window part: it goes first.
  controls_.Release();
  ReleaseAll();
}

bool kxUiGalleryDictionary::IsEntryVisible(const kxDictionaryEntry& entry) {
  const kxSaveItemEntry* word = DicEntryWord(entry);
  return word != nullptr && IsItemObtained(word->state);
}

bool kxUiGalleryDictionary::IsEntryNew(const kxDictionaryEntry& entry) {
  const kxSaveItemEntry* word = DicEntryWord(entry);
  return word != nullptr && IsItemObtainedAndNew(word->state);
}

void kxUiGalleryDictionary::MarkEntrySeen(const kxDictionaryEntry& entry) {
  if (!IsEntryNew(entry)) return;
  kxSaveItemEntry* word = DicEntryWord(entry);
  word->state = (word->state & ~kItemHaveMask) | kItemObtainedSeen;
}

kxUiAnm* kxUiGalleryDictionary::Part(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

int32_t kxUiGalleryDictionary::GetNonEmptyCount() const {
  int32_t n = 0;
  for (const auto& list : lists_)
    if (!list.empty()) ++n;
  return n;
}

const kxDictionaryEntry* kxUiGalleryDictionary::GetCurrentEntry() const {
  const auto& list = lists_[category_];
  return list_.cursor >= 0 && list_.cursor < static_cast<int32_t>(list.size()) ? list[list_.cursor] : nullptr;
}

bool kxUiGalleryDictionary::IsTabNewShown(int32_t k) const {
  const kxUiAnm* mark = Part(kTabNew0 + k);
  return mark != nullptr && mark->visible != 0;
}

bool kxUiGalleryDictionary::IsRowNewShown(int32_t r) const {
  const kxUiAnm* mark = Part(kRowNew0 + r);
  return mark != nullptr && mark->visible != 0;
}

void kxUiGalleryDictionary::BuildLists() {
  for (auto& list : lists_) list.clear();
  const kxDictionaryParam* table = GetDictionaryParam();
  if (table == nullptr) return;
  for (int32_t i = 0; i < table->GetCount(); ++i) {
    const kxDictionaryEntry* entry = table->GetByIndex(i);
    if (entry == nullptr || !IsEntryVisible(*entry)) continue;
    for (int32_t k = 0; k < kCategories; ++k)
      if (entry->categories[k] != 0) lists_[k].push_back(entry);
  }
}

void kxUiGalleryDictionary::Setup() {
  kxUiCmnBase::ResetState();
  category_ = 0;
  controls_.Release();
  kxUiPartDesc rows[kPartCount];
  DicPartTable(rows);
  CreateParts(rows, kPartCount, nullptr, 0, nullptr);
  for (int32_t part = kTabNew0; part < kRowNew0 + kRows; ++part)
    if (kxUiAnm* mark = Part(part)) mark->SetVisible(0);
  BuildLists();
  angle_ = 0.0f;
  pulse_ = kPulseMin;
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu())
    if (kxUiScrollFontApp* line = menu->GetHelpLine()) line->SetText(kxGetText("gallery_dic_h000"));
  float right = listLeft_ + 350.0f, y = 0.0f;
  DicNodePosition(Part(kWindow), "dmy_txt_itemize_lt", &listLeft_, &y, nullptr);
  DicNodePosition(Part(kWindow), "dmy_txt_itemize_rb", &right, &y, nullptr);
  for (kxUiScrollFontApp*& row : rowTexts_) {
    if (row == nullptr) {
      PushHeap();
      row = kxNew<kxUiScrollFontApp>();
      if (row != nullptr) {
        row->Create(2, 0, kDicTextLayer);
        AddChild(row);
      }
      PopHeap();
    }
    if (row == nullptr) continue;
    row->SetScrollEnable(0);
    row->SetScrollSpeed(1, 1);
    row->areaWidth = right - listLeft_;
    if (kxUiFontApp* text = row->GetText()) text->SetAnchor(1);
    row->shown = 0;
  }
  if (titleText_ == nullptr && (titleText_ = kxUiFontApp::CreateText(-1, kDicTextLayer, -1)) != nullptr)
    elements.Add(titleText_);
  if (bodyText_ == nullptr && (bodyText_ = kxUiFontApp::CreateText(-1, kDicTextLayer, -1)) != nullptr) {
    elements.Add(bodyText_);
    bodyText_->SetSize(kBodyGlyph, kBodyGlyph);
    bodyText_->SetColorRGB(1.0f, 1.0f, 1.0f);
    // The body wraps inside the content pane right of the list; unwrapped,
    // a sentence of the story ran off the pane and the screen.
    bodyText_->SetFit(2, kBodyWidth);
    if (GetPart(kWindow) != nullptr) bodyText_->Setup(GetPart(kWindow), "dmy_content_txt_lt", "pos", 0);
  }
  FillList();
}

void kxUiGalleryDictionary::FillList() {
  const int32_t count = static_cast<int32_t>(lists_[category_].size());
  list_.Reset(count);
  if (list_.visibleRows > kRows) list_.visibleRows = kRows;
  previousRow_ = 0;
  // The bar follows the window's nodes in place and opacity.
  if (controls_.GetScrollBar() == nullptr)
    controls_.CreateScrollBar(GetPart(kWindow), count,
                              kxUiScrollBarApp::kFollowPosition | kxUiScrollBarApp::kFollowAlpha);
  else
    controls_.SetScrollRange(count);
  controls_.ShowScrollBar(true);
}

void kxUiGalleryDictionary::SetBody(const char* body) {
  if (bodyText_ == nullptr || body_ == body) return;
  body_ = body;
  bodyText_->SetSize(kBodyGlyph, kBodyGlyph);
  bodyText_->SetText(body_.c_str());
  if (bodyText_->GetTextHeight() > kBodyMaxHeight) bodyText_->SetSize(kBodySmallGlyph, kBodySmallGlyph);
}

void kxUiGalleryDictionary::StepCategory(int32_t d) {
  // With no entry in any category no step can land: the category stays.
  if (GetNonEmptyCount() == 0) return;
  const int32_t step = d > 0 ? 1 : -1;
  for (int32_t n = d > 0 ? d : -d; n > 0; --n) {
    do {
      category_ = (category_ + step + kCategories) % kCategories;
    } while (lists_[category_].empty());
  }
}

void kxUiGalleryDictionary::ClearMarkUnderCursor() {
  if (const kxDictionaryEntry* entry = GetCurrentEntry()) MarkEntrySeen(*entry);
}

void kxUiGalleryDictionary::ChangeCategory(int32_t d) {
  kxSoundTestPlaySound(0);
  ClearMarkUnderCursor();
  StepCategory(d);
  FillList();
}

void kxUiGalleryDictionary::RequestOpenClose(int32_t kind) {
  if (kind == 0) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

void kxUiGalleryDictionary::OnOpenStart() {
  // The presses made while the screen comes in wait for it: it takes them,
  // in their order, once it opens.
  HoldMenuPresses();
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  if (menu != nullptr) {
    const kxUiAnm* first = IsKindOf<kxUiAnm>(menu->GetPart(kxUiCmnMenu::kBgTransition));
    if (first != nullptr && first->visible != 0 && first->IsFinished() == 0) return;
  }
  DicPlayFrom0(Part(kTopIn), 1.0f);
  DicPlayFrom0(Part(kBackdrop), 1.0f);
  keyHelpSet_ = 0;
  SetState(kCmnOpening);
}

void kxUiGalleryDictionary::OnOpening() {
  if (keyHelpSet_ == 0) {
    keyHelpSet_ = 1;
    if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
      if (kxUiKeyHelpApp* bar = menu->GetKeyHelp()) {
        bar->Clear();
        bar->AddKey(30, kxGetText("MSG_Back"));
      }
      OpenKeyHelp(menu);
      OpenWindow(menu);
    }
  }
  if (!DicAnmDone(Part(kTopIn))) {
    HoldMenuPresses();
    return;
  }
  if (!controls_.HasPointerRows()) {
    // Six hit rows over the list's rows, reaching to the scroll bar.
    float barX = kListX + 350.0f, barY = 0.0f;
    DicNodePosition(Part(kWindow), kxSoundTestListControls::kTopNode, &barX, &barY, nullptr);
    const float dx = barX - kListX, pitch = rowHeight_ + kRowGap;
    controls_.CreatePointerRowsAt(kListX + dx / 2.0f, kListY + pitch / 2.0f, pitch, dx, rowHeight_, kRows);
  }
  if (kxUiAnm* cursor = Part(kCursor)) {
    DicPlayFrom0(cursor, 1.0f);
    cursor->SetLoop(1);
  }
  SetInputEnabled(1);
  SetState(kCmnOpen);
  kxSoundTestSay(kGuideOpen);
}

void kxUiGalleryDictionary::OnOpen() {
  if (!IsInputEnabled()) return;
  uint32_t buttons = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  bool categoryChanged = false;
  const kxSoundTestListControls::PointerStep rows = controls_.UpdatePointer(list_);
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  const int32_t nonEmpty = GetNonEmptyCount();
  if (pointer != nullptr) {
    const int32_t tab = pointer->HitTestArea(nonEmpty == kCategories ? "Category9" : "Category8");
    for (int32_t k = 0; k < kCategories; ++k) {
      const float s = k == tab ? 1.15f : 1.0f;
      for (int32_t part : {kLitTab0 + k, kTab0 + k})
        if (kxUiAnm* anm = Part(part)) anm->SetScale(s, s, 1.0f);
    }
    if (tab >= 0 && tab < nonEmpty && pointer->IsActive() != 0 &&
        pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0) {
      // Area n is the n-th non-empty category.
      int32_t target = -1;
      for (int32_t k = 0, seen = 0; k < kCategories; ++k)
        if (!lists_[k].empty() && seen++ == tab) target = k;
      if (target != category_) {
        ChangeCategory(target - category_);
        categoryChanged = true;
      }
    }
    const int32_t left = pointer->HitTestArea("ButtonL"), right = pointer->HitTestArea("ButtonR");
    if (kxUiAnm* l = Part(kButtonL)) l->SetScale(left >= 0 ? 1.15f : 1.0f, left >= 0 ? 1.15f : 1.0f, 1.0f);
    if (kxUiAnm* r = Part(kButtonR)) r->SetScale(right >= 0 ? 1.15f : 1.0f, right >= 0 ? 1.15f : 1.0f, 1.0f);
    if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
      if (left >= 0) buttons |= kPrevCategoryBit;
      if (right >= 0) buttons |= kNextCategoryBit;
    }
  }
  if (kxSoundTestCancel(buttons)) {
    kxSoundTestPlaySound(2);
    ClearMarkUnderCursor();
    for (int32_t part : {kTopIn, kBackdrop}) {
      if (kxUiAnm* anm = Part(part)) {
        anm->SetSpeed(-1.0f);
        anm->Play();
      }
    }
    SetCancelled(1);
    SetResult(0);
    SetState(kCmnClosing);
    kxSoundTestSay(kGuideBack);
    return;
  }
  if ((buttons & (kPrevCategoryBit | kNextCategoryBit)) != 0) {
    ChangeCategory((buttons & kPrevCategoryBit) != 0 ? -1 : 1);
    categoryChanged = true;
  }
  const int32_t delta = (repeat & kxSoundTestList::kPadDown) != 0 ? 1
                        : (repeat & kxSoundTestList::kPadUp) != 0 ? -1
                                                                  : 0;
  if (!categoryChanged && rows.moved) {
    list_.cursor = rows.cursor;
    list_.windowRow = rows.windowRow;
    kxSoundTestPlaySound(0);
  } else if (!categoryChanged && delta != 0 && list_.MoveByPad(delta, buttons)) {
    kxSoundTestPlaySound(0);
  }
  if (list_.cursor != previousRow_ && !categoryChanged) {
    const auto& list = lists_[category_];
    if (previousRow_ >= 0 && previousRow_ < static_cast<int32_t>(list.size())) MarkEntrySeen(*list[previousRow_]);
  }
  previousRow_ = list_.cursor;
  angle_ += kPulseStep;
  if (angle_ >= 360.0f) angle_ -= 360.0f;
  pulse_ = std::sin(angle_ * 3.14159265f / 180.0f) * (kPulseMax - kPulseMin) + kPulseMin;
}

void kxUiGalleryDictionary::OnClosed() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  if (kxSoundTestGuideBusy(kxSoundTestTriggered())) return;
  if (!DicAnmDone(Part(kTopIn))) return;
  SetState(kCmnClosed);
}

void kxUiGalleryDictionary::Ctrl() {
  Layout();
  kxUiCmnBase::Ctrl();
  controls_.Ctrl();
  kxGallerySetKeyIcon(Part(kButtonL), 5);
  kxGallerySetKeyIcon(Part(kButtonL + 2), 5);
  kxGallerySetKeyIcon(Part(kButtonR), 4);
  kxGallerySetKeyIcon(Part(kButtonR + 2), 4);
}

void kxUiGalleryDictionary::Draw() {
  kxUiCmnBase::Draw();
  controls_.Draw();
}

void kxUiGalleryDictionary::Layout() {
  const auto& list = lists_[category_];
  // The list, its tabs and the entry fade with the window's own opacity
  // once the screen has come in; the pulse only keeps its count.
  const kxUiAnm* window = Part(kWindow);
  const float alpha = DicAnmDone(Part(kTopIn)) && window != nullptr ? window->GetAlpha() : 0.0f;
  const int32_t first = list_.FirstVisible();
  controls_.SetScrollPosition(first);
  const float pitch = rowHeight_ + kRowGap;
  for (int32_t r = 0; r < kRows; ++r) {
    kxUiAnm* mark = Part(kRowNew0 + r);
    if (mark != nullptr) mark->SetVisible(0);
    const int32_t w = first + r;
    kxUiScrollFontApp* row = rowTexts_[r];
    const float y = kListY + pitch * static_cast<float>(r);
    if (w >= static_cast<int32_t>(list.size())) {
      if (row != nullptr) row->shown = 0;
      continue;
    }
    if (mark != nullptr && IsEntryNew(*list[w])) {
      mark->SetVisible(1);
      mark->SetScale(0.8f, 0.8f, 1.0f);
      mark->SetPosition(listLeft_ - 16.0f, y + rowHeight_ / 2, -50.0f);
      mark->SetAlpha(alpha);
    }
    if (row != nullptr) {
      row->shown = 1;
      row->SetText(kxGetText(list[w]->titleTextId.c_str()));
      row->SetGlyphSize(26.0f, 26.0f);
      row->SetPosition(listLeft_, y + rowHeight_ / 2, -50.0f);
      if (kxUiFontApp* text = row->GetText()) {
        text->SetAnchor(1);
        text->SetAlpha(alpha);
      }
      // Only the cursor's row scrolls; the others stand at their start.
      if (w == list_.cursor)
        row->SetScrollSpeed(0, 0);
      else
        row->SetScrollSpeed(1, 1);
    }
  }
  if (kxUiAnm* cursor = Part(kCursor)) {
    const float y = kListY + pitch * static_cast<float>(list_.cursor - first);
    cursor->SetPosition(listLeft_, y + rowHeight_ / 2, -50.0f);
    cursor->SetAlpha(alpha);
    cursor->SetVisible(list.empty() ? 0 : 1);
  }
  if (const kxDictionaryEntry* entry = GetCurrentEntry()) {
    const char* t = entry->titleTextId.empty() ? kDicMissingText : kxGetText(entry->titleTextId.c_str());
    const char* b = entry->bodyTextId.empty() ? kDicMissingText : kxGetText(entry->bodyTextId.c_str());
    title_ = t;
    SetBody(b);
    if (kxUiAnm* part = Part(kContentTab0)) {
      part->SetVisible(1);
      part->SetFrame(category_);
      part->SetAlpha(alpha);
    }
  }
  if (titleText_ != nullptr) {
    if (GetPart(kWindow) != nullptr) titleText_->Setup(GetPart(kWindow), "dmy_content_char_neme", "pos", 0);
    titleText_->SetSize(40.0f, 40.0f);
    // Light on the content pane's dark blue, as the body is.
    titleText_->SetColorRGB(1.0f, 1.0f, 1.0f);
    titleText_->SetAnchor(1);
    titleText_->SetAlpha(alpha);
    titleText_->SetText(title_.c_str());
  }
  float xL = 150.0f, y = 200.0f, z = 0.0f, xR = 1130.0f, yR = 0.0f;
  DicNodePosition(Part(kWindow), "dmy_txt_sort_l", &xL, &y, &z);
  DicNodePosition(Part(kWindow), "dmy_txt_sort_r", &xR, &yR, nullptr);
  const int32_t nonEmpty = GetNonEmptyCount();
  const float u = nonEmpty > 0 ? (xR - xL) / static_cast<float>(nonEmpty) : 0.0f;
  for (int32_t k = 0, c = 0; k < kCategories; ++k) {
    kxUiAnm* tab = Part(kTab0 + k);
    kxUiAnm* lit = Part(kLitTab0 + k);
    kxUiAnm* mark = Part(kTabNew0 + k);
    if (lit != nullptr) lit->SetAlpha(0.0f);
    bool anyNew = false;
    for (const kxDictionaryEntry* entry : lists_[k]) anyNew = anyNew || IsEntryNew(*entry);
    if (mark != nullptr) {
      mark->SetVisible(anyNew ? 1 : 0);
      mark->SetAlpha(alpha);
    }
    if (lists_[k].empty()) {
      if (tab != nullptr) tab->SetVisible(0);
      if (lit != nullptr) lit->SetVisible(0);
      continue;
    }
    const float x = xL + (static_cast<float>(c) + 0.5f) * u;
    ++c;
    if (tab != nullptr) {
      tab->SetVisible(1);
      tab->SetPosition(x, y, z);
      tab->SetFrame(k);
      tab->SetAlpha(alpha);
    }
    if (lit != nullptr) {
      lit->SetVisible(k == category_ ? 1 : 0);
      lit->SetPosition(x, y, z - 1.0f);
      lit->SetFrame(k);
      if (k == category_) lit->SetAlpha(alpha);
    }
    if (k == category_)
      if (kxUiAnm* tabCursor = Part(kTabCursor)) tabCursor->SetPosition(x, y, z - 1.0f);
    if (mark != nullptr) {
      mark->SetScale(0.8f, 0.8f, 1.0f);
      mark->SetPosition(x - 32.0f, y - 16.0f, z - 2.0f);
    }
  }
}
