#include "battle/ui/command/kxuicommandlist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/command/kxuibasiccommandlist.h"
#include "battle/ui/command/kxuicommandhelpwindow.h"
#include "battle/ui/command/kxuilistcommon.h"
#include "battle/ui/kxuibattlemanager.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "mode/pause/kxscenepause.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "std/zokxstring.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"

using namespace kxUiListCommon;

namespace {

using D = kxUiPartDesc;
constexpr const char* kFile = "data/ui/duel/btl_cmn.tgbin";
constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
constexpr const char* kKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
constexpr const char* kIconFile = "data/ui/duel/LANG/btl_cmn_txt.tgbin";
constexpr int32_t kTimeFrame1 = 100;

const kxUiPartDesc kParts[kxUiCommandList::kPartCount] = {
    {kFile, "btl_commandlist_dmy_in", nullptr, D::kAnm, D::kNoParent, 0, 1, 1, D::kKeepTime},
    {kCmnFile, "cmn_bg_02", "dmy_bg", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kFile, "btl_commandlist_window01", "dmy_window", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kFile, "btl_commandlist_arrow00", "dmy_arrow_l", D::kAnm, 2, 0, 0, 1, D::kKeepTime},
    {kFile, "btl_commandlist_arrow00", "dmy_arrow_r", D::kAnm, 2, 0, 0, 1, D::kKeepTime},
    {kKeyFile, "cmn_key_#000", "dmy_l1", D::kClump, 2, 0, 0, 1, D::kKeepTime},
    {kKeyFile, "cmn_key_#000", "dmy_r2", D::kClump, 2, 0, 0, 1, D::kKeepTime},
    {kCmnFile, "cmn_caption_window", nullptr, D::kClump, D::kNoParent, 0, 0, 0, D::kKeepTime},
    {kFile, "btl_commandlist_bar_category", "dmy_list_bar_category", D::kAnm, 2, 0, 1, 1, 0},
    {kFile, "btl_commandlist_bar_category", "dmy_list_bar_category", D::kAnm, 2, 0, 1, 1, 1},
    {kFile, "btl_commandlist_bar_category", "dmy_list_bar_category", D::kAnm, 2, 0, 1, 1, 2},
    {kFile, "btl_commandlist_bar_category", "dmy_list_bar_category", D::kAnm, 2, 0, 1, 1, 3},
    {kFile, "btl_commandlist_bar_category", "dmy_list_bar_category", D::kAnm, 2, 0, 1, 1, 4},
    {kFile, "btl_commandlist_bar_category", "dmy_list_bar_category", D::kAnm, 2, 0, 1, 1, 5},
};

const char* const kLegendLeftIds[] = {"btlcmd_013", "btlcmd_014", "btlcmd_015", "btlcmd_016",
                                      "btlcmd_017", "btlcmd_018", "btlcmd_019", "btlcmd_036"};
const char* const kLegendRightIds[] = {"btlcmd_024", "btlcmd_025", "btlcmd_026", "btlcmd_027",
                                       "btlcmd_028", "btlcmd_029", "btlcmd_030", "btlcmd_038"};

bool Bit(uint32_t flags, int32_t n) { return ((flags >> n) & 1u) != 0; }

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

// Sets an element's drawn flag alone (it keeps updating).
void SetDrawn(kxUiObject* element, bool on) {
  if (element != nullptr) element->visible = on ? 1 : 0;
}

void SetOffset(kxUiObject* element, float x, float y, float z) {
  if (element == nullptr) return;
  const zokxVector3 offset(x, y, z);
  element->SetOffset(&offset);
}

zokxString TextOf(const char* id) {
  const char* text = kxGetText(id);
  return zokxString(text != nullptr ? text : "");
}

}  // namespace

const kxUiCommandList::Section kxUiCommandList::kSections[kKinds] = {
    {"btl_commandlist_bar02", "btlcmd_005", 0}, {"btl_commandlist_bar05", "btlcmd_006", 3},
    {"btl_commandlist_bar06", "btlcmd_007", 4}, {"btl_commandlist_bar03", "btlcmd_008", 1},
    {"btl_commandlist_bar04", "btlcmd_009", 2}, {"btl_commandlist_bar03", "btlcmd_010", 1},
    {"btl_commandlist_bar07", "btlcmd_036", 5},
};

const char* const kxUiCommandList::kPageNames[kLists] = {
    "btlcmd_041", "btlcmd_039", "btlcmd_040", "btlcmd_042", "btlcmd_043", "btlcmd_044", "btlcmd_045", "btlcmd_046",
    "btlcmd_047", "btlcmd_048", "btlcmd_049", "btlcmd_050", "btlcmd_051", "btlcmd_052", "btlcmd_053",
};

kxUiCommandList::kxUiCommandList() = default;

kxUiCommandList::kxUiCommandList(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                 int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiCommandList::~kxUiCommandList() { kxUiCommandList::ReleaseAll(); }

int32_t kxUiCommandList::GetFighterStyle(int32_t charaId) {
  const kxPlayerParamRow* row = GetDuelPlayerParam(charaId);
  return row != nullptr ? row->battleStyle : 0;
}

void kxUiCommandList::BuildPages(const zokxVector<const kxCommandListEntry*>& own,
                                 const zokxVector<const kxCommandListEntry*>& support, int32_t charaId, int32_t style,
                                 zokxVector<Page>* pages) {
  pages->clear();
  zokxVector<PageEntry> lists[kLists];
  for (size_t i = 0; i < own.size(); ++i) {
    const kxCommandListEntry* e = own[i];
    if (e == nullptr || e->kind == 7) continue;
    const PageEntry item{static_cast<int32_t>(i), e, e->kind};
    const uint32_t f = e->flags;
    auto add = [&](int32_t list) { lists[list].push_back(item); };
    switch (charaId) {
      case 13:
        if (!Bit(f, 12)) add(5);
        if (!Bit(f, 2)) add(6);
        continue;
      case 20:
        if (Bit(f, 2)) add(1);
        if (Bit(f, 1)) add(2);
        if (Bit(f, 15)) add(9);
        continue;
      case 31:
        if (!Bit(f, 14)) add(7);
        if (!Bit(f, 13)) add(8);
        continue;
      case 88:
        if (Bit(f, 2)) add(1);
        if (Bit(f, 3)) add(0);
        if (Bit(f, 16)) add(10);
        continue;
      case 99:
        if (!Bit(f, 18)) add(11);
        if (!Bit(f, 17)) add(12);
        continue;
      case 100:
        if (!Bit(f, 20)) add(13);
        if (!Bit(f, 19)) add(14);
        continue;
      default: break;
    }
    switch (style) {
      case 1:
      case 2:
      case 3:
      case 6: add(1); break;
      case 4:
      case 8:
        if (Bit(f, 2)) add(1);
        if (Bit(f, 1)) add(2);
        if (!Bit(f, 1) && !Bit(f, 2)) add(1);
        break;
      case 5:
        if (Bit(f, 2)) add(1);
        if (Bit(f, 3)) add(0);
        break;
      case 7:
        if (!Bit(f, 10)) add(3);
        if (!Bit(f, 11)) add(4);
        break;
      default: break;
    }
  }
  // The support character's moves join every list that has moves.
  for (size_t i = 0; i < support.size(); ++i) {
    const kxCommandListEntry* e = support[i];
    if (e == nullptr || e->kind != 7) continue;
    for (zokxVector<PageEntry>& list : lists)
      if (!list.empty()) list.push_back(PageEntry{static_cast<int32_t>(i), e, e->kind});
  }
  // Other kinds first, then 6, 4, 7, 5, 1, 2, 3, each group in collection
  // order: every pass moves its kind behind the others.
  static constexpr int32_t kOrder[kKinds] = {6, 4, 7, 5, 1, 2, 3};
  for (int32_t n = 0; n < kLists; ++n) {
    zokxVector<PageEntry>& list = lists[n];
    if (list.empty()) continue;
    for (int32_t kind : kOrder)
      std::stable_partition(list.begin(), list.end(), [kind](const PageEntry& p) { return p.kind != kind; });
    pages->push_back(Page{n, list});
  }
}

kxUiObject* kxUiCommandList::GetHeadingBar(int32_t kind) const {
  if (kind < 1 || kind > kKinds) return nullptr;
  return GetPart(kHeading0 + kSections[kind - 1].slot);
}

kxUiFontApp* kxUiCommandList::GetHeadingTitle(int32_t kind) const {
  if (kind < 1 || kind > kKinds) return nullptr;
  return headingTitles_[kSections[kind - 1].slot];
}

void kxUiCommandList::SetHeadingDrawn(int32_t kind, bool on) {
  // A title is an element of its own on its bar: it is drawn with the bar,
  // or every slot's title would stand over the others at the bars' rest.
  SetDrawn(GetHeadingBar(kind), on);
  SetDrawn(GetHeadingTitle(kind), on);
}

const kxUiCommandList::PageEntry* kxUiCommandList::EntryAt(int32_t index) const {
  if (currentPage_ == nullptr || index < 0 || static_cast<size_t>(index) >= currentPage_->size()) return nullptr;
  return &(*currentPage_)[static_cast<size_t>(index)];
}

void kxUiCommandList::ResetState() {
  kxUiCmnBase::ResetState();
  // The side the menu's pad plays; in the versus mode of two local players
  // the side of the human player who uses that pad.
  const int32_t pad = MenuPad();
  side_ = pad;
  kxDuelManager* duel = Duel();
  const int32_t mode = duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
  if (duel != nullptr && mode == 14) {
    for (int32_t s = 0; s < 2; ++s) {
      const kxDuelInput* p = duel->GetDuelParam().GetPlayerParam(s);
      if (p != nullptr && !p->IsCpu() && p->GetSlot() == pad) side_ = s;
    }
  }
  notationPad_ = side_;
  const kxDuelInput* player = duel != nullptr ? duel->GetDuelParam().GetPlayerParam(side_ == 1 ? 1 : 0) : nullptr;
  charaId_ = player != nullptr ? player->GetCharaId() : 0;
  if (charaId_ == 0) charaId_ = 17;
  if (side_ == 0 && mode == 3) {
    checkMode_ = 1;
    checkedIndex_ = kxUiBattleManager::GetSideCommandId(0);
  } else {
    checkMode_ = 0;
    checkedIndex_ = -1;
  }
  emptyAbove_ = 0;
  bottomAligned_ = 0;
  basicShown_ = 0;
  legendShown_ = 0;

  CreateParts(kParts, kPartCount, nullptr, 0, nullptr);
  CreateRows();

  kxUiObject* window = GetPart(kWindow);
  texts_[kCharaName] = MakeText(this, window, "dmy_char_name", 24.0f, 4);
  texts_[kListType] = MakeText(this, window, "dmy_list_type", 22.0f, 4);
  texts_[kPageText] = MakeText(this, window, "dmy_page", 22.0f, 7);
  // The header stands on the window's dark blue: light letters.
  for (int32_t t : {kCharaName, kListType, kPageText})
    if (texts_[t] != nullptr) texts_[t]->SetColorRGB(1.0f, 1.0f, 1.0f);
  texts_[kLegendLeft] = MakeText(this, nullptr, nullptr, 22.0f, 0);
  texts_[kLegendRight] = MakeText(this, nullptr, nullptr, 22.0f, 0);
  texts_[5] = MakeText(this, window, "dmy_txt_attention", 18.0f, 1);
  if (texts_[5] != nullptr) {
    texts_[5]->SetTextById("btlcmd_020");
    // Light on the window's dark blue (the default black did not read).
    texts_[5]->SetColorRGB(1.0f, 1.0f, 1.0f);
  }

  if (keyHelp_ == nullptr) {
    PushHeap();
    keyHelp_ = kxNew<kxUiKeyHelpApp>();
    PopHeap();
    if (keyHelp_ != nullptr) keyHelp_->Setup();
  }
  FillKeyHelp();
  if (scrollBar_ == nullptr) {
    PushHeap();
    scrollBar_ = kxNew<kxUiScrollBarApp>();
    PopHeap();
    if (scrollBar_ != nullptr) scrollBar_->SetupDefault();
  }
  if (scrollBar_ != nullptr) scrollBar_->Attach(window, "dmy_scrollbar00_top", "dmy_scrollbar00_bottom", 7, 1);
  CreateLegend();
  ShowLegend(false);
  TakeOut(keyHelp_);

  PushHeap();
  if (basicList_ == nullptr) basicList_ = kxNew<kxUiBasicCommandList>();
  if (helpWindow_ == nullptr) helpWindow_ = kxNew<kxUiCommandHelpWindow>();
  PopHeap();
  if (basicList_ != nullptr) basicList_->ResetState();
  if (helpWindow_ != nullptr) helpWindow_->ResetState();

  // Pages of the fighter's moves, with its support character's.
  zokxVector<const kxCommandListEntry*> own, support;
  if (const kxCommandListParam* table = kxCommandListParam::Get()) {
    own = table->GetList(GetCharaCode(charaId_));
    const int32_t supportId = player != nullptr ? player->GetSupportId() : 0;
    if (supportId != 0) support = table->GetList(GetCharaCode(supportId));
  }
  BuildPages(own, support, charaId_, GetFighterStyle(charaId_), &pages_);
  page_ = 0;
  pageWrap_ = 1;
  pageCount_ = static_cast<int32_t>(pages_.size());
  if (texts_[kCharaName] != nullptr)
    texts_[kCharaName]->SetText(charaId_ == 93 ? GetCharaShortNameTextById(charaId_) : GetCharaNameTextById(charaId_));
  EnterPage();
  LayoutHeader();
  LayoutRows();
  if (kxUiManager* ui = kxUiManager::Get()) ui->SetScreenRectDefaults(0, 135, 1280, 449, -249.0f, -240.0f);
}

void kxUiCommandList::CreateRows() {
  kxUiObject* window = GetPart(kWindow);
  for (int32_t r = 0; r < kRows; ++r) {
    RowRecord& row = rows_[r];
    row = RowRecord{};
    const float y = kRowStep * static_cast<float>(r);
    row.base = elements.CreateAnmAttached(kFile, "btl_commandlist_bar02", "dmy_list_bar", window, "matrix");
    SetOffset(row.base, 0.0f, y, 0.1f * static_cast<float>(r));
    // The base bar carries the row's texts and icons; it is never drawn.
    SetDrawn(row.base, false);
    if (checkMode_ != 0)
      row.check = elements.CreateAnmAttached(kCmnFile, "cmn_check_icon00", "dmy_check", row.base, "matrix");
    row.name = MakeScrollText(this, row.base, "dmy_name", 750.0f, 24.0f, -7.0f);
    row.notation = MakeScrollText(this, row.base, "dmy_command", 950.0f, 24.0f, -6.0f);
    for (kxUiScrollFontApp* text : {row.name, row.notation})
      if (text != nullptr) text->delay = 3500;
    if (row.notation != nullptr && row.notation->GetText() != nullptr) row.notation->GetText()->SetOffsetXY(0.0f, 5.0f);
    for (int32_t k = 0; k < kKinds; ++k) {
      row.kindBars[k] = elements.CreateAnmAttached(kFile, kSections[k].rowBar, "dmy_list_bar", window, "matrix");
      SetOffset(row.kindBars[k], 0.0f, y, 0.1f * static_cast<float>(r));
      SetDrawn(row.kindBars[k], false);
    }
    row.y = y;
  }
  // A title on each heading bar: the title of the last kind of its slot.
  for (int32_t j = 0; j < 7; ++j) {
    headingTitles_[j] = nullptr;
    const int32_t part = j < 6 ? kHeading0 + j : kHeading0 + 1;
    const char* title = nullptr;
    for (const Section& s : kSections)
      if (s.slot == j) title = s.title;
    if (title == nullptr) continue;
    headingTitles_[j] = MakeText(this, GetPart(part), "dmy_title", 22.0f, 4);
    if (headingTitles_[j] != nullptr) headingTitles_[j]->SetTextById(title);
  }
}

void kxUiCommandList::CreateLegend() {
  kxUiFontApp* left = texts_[kLegendLeft];
  kxUiFontApp* right = texts_[kLegendRight];
  // The symbols as the rows show them: the action icons as the pad's.
  auto join = [this](const char* const* ids, size_t n) {
    zokxString out;
    for (size_t i = 0; i < n; ++i) {
      if (i > 0) out += "\n";
      out += TextOf(ids[i]);
    }
    kxReplaceActionIcons(out, notationPad_);
    return out;
  };
  const zokxString leftText = join(kLegendLeftIds, 8), rightText = join(kLegendRightIds, 8);
  // Light letters on the legend's black frame (the default black left the
  // frame looking empty).
  for (kxUiFontApp* text : {left, right})
    if (text != nullptr) text->SetColorRGB(1.0f, 1.0f, 1.0f);
  float w = 0.0f, h = 0.0f, rightWidth = 0.0f;
  if (left != nullptr) {
    left->SetText(leftText.c_str());
    const zokxVector2 size = left->MeasureString(leftText.c_str());
    w += size.x;
    h = size.y;
  }
  if (right != nullptr) {
    right->SetText(rightText.c_str());
    rightWidth = right->MeasureString(rightText.c_str()).x;
    w += rightWidth;
  }
  float depth = -20.0f;
  if (kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot))) {
    zokxMatrix44 world;
    if (root->GetNodeWorldMatrix(&world, zokxChunkKey::Make("dmy_window")) != 0) depth = world.m[2][3] - 20.0f;
  }
  // A gap between the symbols and their meanings: the symbols' measure
  // leaves out part of their icons, and the columns touched.
  constexpr float kColumnGap = 24.0f;
  w += kColumnGap;
  const float y = (720.0f - h) / 2.0f;
  if (left != nullptr) left->SetTextPosition(1181.0f - w, y, depth);
  if (right != nullptr) right->SetTextPosition(1181.0f - rightWidth, y, depth);
  if (kxUiClump* caption = IsKindOf<kxUiClump>(GetPart(kCaption))) {
    caption->SetPosition(1181.0f - w / 2.0f, 360.0f, depth + 1.0f);
    const float radius = caption->GetWidth(), height = caption->GetHeight();
    caption->SetScale(radius > 0.0f ? (w + 80.0f) / radius : 1.0f, height > 0.0f ? (h + 180.0f) / height : 1.0f, 1.0f);
  }
}

void kxUiCommandList::ShowLegend(bool on) {
  legendShown_ = on ? 1 : 0;
  for (kxUiObject* element : {static_cast<kxUiObject*>(texts_[kLegendLeft]),
                              static_cast<kxUiObject*>(texts_[kLegendRight]), GetPart(kCaption)})
    if (element != nullptr) element->SetVisible(on ? 1 : 0);
}

void kxUiCommandList::FillKeyHelp() {
  if (keyHelp_ == nullptr) return;
  keyHelp_->Clear();
  if (checkMode_ != 0) keyHelp_->AddKey(6, kxGetText("btlcmd_011"));
  keyHelp_->AddKey(3, kxGetText("btlcmd_012"));
  keyHelp_->AddKey(18, kxGetText("btlcmd_021"));
  keyHelp_->AddKey(29, kxGetText("btlcmd_032"));
  keyHelp_->AddKey(2, kxGetText("btlcmd_033"));
  keyHelp_->AddPreset(8);
  keyHelp_->Refresh();
}

void kxUiCommandList::EnterPage() {
  currentPage_ = page_ >= 0 && page_ < pageCount_ ? &pages_[static_cast<size_t>(page_)].entries : nullptr;
  const int32_t count = currentPage_ != nullptr ? static_cast<int32_t>(currentPage_->size()) : 0;
  cursor_ = {0, count, 1};
  pointerRow_ = {0, std::min(count, kRows), 0};
  top_ = 0;
}

void kxUiCommandList::LayoutHeader() {
  const bool several = pageCount_ >= 2;
  if (kxUiClump* window = IsKindOf<kxUiClump>(GetPart(kWindow)))
    if (zokxTransformNode* node = window->FindNode(zokxChunkKey::Make("btl_commandlist_window00_01")))
      node->value = several ? 1.0f : 0.0f;
  for (int32_t part = kArrowL; part <= kKeyR; ++part)
    if (kxUiObject* element = GetPart(part)) element->SetVisible(several ? 1 : 0);
  if (several) {
    const Page& page = pages_[static_cast<size_t>(page_)];
    if (texts_[kListType] != nullptr) texts_[kListType]->SetTextById(kPageNames[page.listNumber]);
    if (texts_[kPageText] != nullptr) {
      char a[16], b[16];
      std::snprintf(a, sizeof a, "%d", page_ + 1);
      std::snprintf(b, sizeof b, "%d", pageCount_);
      const char* strings[2] = {a, b};
      zokxString ratio;
      kxTextReplaceStrings(ratio, TextOf("cmn_ratio").c_str(), strings, 2);
      texts_[kPageText]->SetText(ratio.c_str());
    }
  }
  const bool listShown = basicShown_ == 0;
  for (int32_t t : {kCharaName, kListType, kPageText})
    if (texts_[t] != nullptr) texts_[t]->SetVisible(listShown && (t == kCharaName || several) ? 1 : 0);
  scrollBarVisible_ = listShown ? 1 : 0;
  for (int32_t part = kWindow; part <= kKeyR; ++part)
    if (part == kWindow || several) SetDrawn(GetPart(part), listShown);
}

float kxUiCommandList::RowBaseY() const {
  float x = 0.0f, y = 0.0f;
  NodePosition(GetPart(kWindow), "dmy_list_bar", &x, &y);
  return y;
}

void kxUiCommandList::PlaceIcons(RowRecord& row, uint32_t flags) {
  for (kxUiSprite* sprite : row.icons)
    if (sprite != nullptr) elements.Remove(sprite);
  row.icons.clear();
  float x = 0.0f;
  for (const kxUiCommandHelpWindow::IconRow& icon : kxUiCommandHelpWindow::kIcons) {
    if ((flags & icon.mask) == 0) continue;
    char name[40];
    std::snprintf(name, sizeof name, "btl_commandlist_txt_icon%02d", icon.number);
    kxUiSprite* sprite = MakeSprite(elements, kIconFile, name);
    if (sprite == nullptr) continue;
    sprite->AttachTo(row.base, "dmy_icon", "matrix", 1);
    x -= sprite->size.x;
    sprite->SetPosition(x, -sprite->size.y / 2.0f, 0.0f);
    row.icons.push_back(sprite);
  }
}

void kxUiCommandList::LayoutRows(int32_t depth) {
  const int32_t count = cursor_.count;
  for (int32_t kind = 1; kind <= kKinds; ++kind) SetHeadingDrawn(kind, false);

  // Top-aligned pass.
  bool headingDrawn[kKinds + 1] = {};
  int32_t gap = 0, prev = 0;
  for (int32_t r = 0; r < kRows; ++r) {
    RowRecord& row = rows_[r];
    const PageEntry* item = EntryAt(top_ + r);
    const bool shown = basicShown_ == 0 && r < count && item != nullptr;
    row.shown = shown;
    if (!shown) {
      for (kxUiObject* bar : row.kindBars) SetDrawn(bar, false);
      for (kxUiScrollFontApp* text : {row.name, row.notation})
        if (text != nullptr) text->SetText("");
      PlaceIcons(row, 0);
      prev = 0;
      continue;
    }
    const int32_t kind = item->kind;
    const bool cursorRow = top_ + r == cursor_.value;
    if (kind != prev && r > 0) gap = static_cast<int32_t>(static_cast<float>(gap) + kHeadingGap);
    const float y = kRowStep * static_cast<float>(r) + static_cast<float>(gap);
    row.y = y;
    SetOffset(row.base, 0.0f, y, 0.1f * static_cast<float>(r));
    for (int32_t k = 0; k < kKinds; ++k) {
      kxUiObject* bar = row.kindBars[k];
      SetOffset(bar, 0.0f, y, 0.1f * static_cast<float>(r));
      if (k + 1 == kind) {
        ShowAt(bar, cursorRow ? kTimeFrame1 : 0);
      } else {
        SetDrawn(bar, false);
      }
    }
    if (kind != 0 && kind != prev) {
      if (kxUiObject* heading = GetHeadingBar(kind)) {
        SetHeadingDrawn(kind, true);
        SetOffset(heading, 0.0f, y, 0.1f * static_cast<float>(r));
        if (kind >= 1 && kind <= kKinds) headingDrawn[kind] = true;
      }
    }
    const kxCommandListEntry* e = item->entry;
    // Only the cursor's row scrolls, and only a text wider than its area: a
    // scrolling text that fits stands centred, which set the cursor's name
    // and input apart from the rows under it.
    const auto scrollIfWide = [cursorRow](kxUiScrollFontApp* text) {
      text->SetScrollEnable(cursorRow && text->textWidth > text->areaWidth ? 1 : 0);
    };
    if (row.name != nullptr) {
      row.name->SetText(kxGetTextByHash(static_cast<uint32_t>(e->nameTextHash)));
      scrollIfWide(row.name);
    }
    if (row.notation != nullptr) {
      const char* text = kxGetTextByHash(static_cast<uint32_t>(e->notationTextHash));
      zokxString notation(text != nullptr ? text : "");
      kxReplaceActionIcons(notation, notationPad_);
      row.notation->SetText(notation.c_str());
      scrollIfWide(row.notation);
    }
    PlaceIcons(row, e->flags);
    prev = kind;
  }

  // Bottom-aligned pass: from the last row upwards.
  if (bottomAligned_ != 0) {
    int32_t d = 0, below = 0;
    for (int32_t r = kRows - 1; r >= 0; --r) {
      const PageEntry* item = EntryAt(top_ + r);
      const int32_t e = item != nullptr ? item->kind : below;
      bool boundary = false;
      if (below != 0 && below != e && r < kRows - 1 - emptyAbove_) {
        d = static_cast<int32_t>(static_cast<float>(d) - kHeadingGap);
        boundary = true;
      }
      RowRecord& row = rows_[r];
      const float y = kRowStep * static_cast<float>(r + emptyAbove_) + static_cast<float>(d);
      row.y = y;
      SetOffset(row.base, 0.0f, y, 0.1f * static_cast<float>(r));
      for (kxUiObject* bar : row.kindBars) SetOffset(bar, 0.0f, y, 0.1f * static_cast<float>(r));
      if (below != 0 && below != e) {
        if (kxUiObject* heading = GetHeadingBar(below)) {
          SetOffset(heading, 0.0f,
                    kRowStep * static_cast<float>(emptyAbove_ + r + 1) + static_cast<float>(d) + kHeadingGap,
                    0.1f * static_cast<float>(r));
          SetHeadingDrawn(below, boundary);
        }
      }
      below = e;
    }
    if (const PageEntry* first = EntryAt(top_)) {
      if (kxUiObject* heading = GetHeadingBar(first->kind)) {
        SetOffset(heading, 0.0f, kRowStep * static_cast<float>(emptyAbove_) + static_cast<float>(d), -0.0f);
        SetHeadingDrawn(first->kind, first->kind >= 1 && first->kind <= kKinds && headingDrawn[first->kind]);
      }
    }
  }

  // Keep the cursor's row inside the window.
  const int32_t cursorSlot = cursor_.value - top_;
  const float y = cursorSlot >= 0 && cursorSlot < kRows ? rows_[cursorSlot].y : 0.0f;
  bool settled = false;
  if (bottomAligned_ != 0 || emptyAbove_ != 0) {
    if (y < -kHeadingGap || cursor_.value == 0) {
      // Back above the top: top-aligned from the cursor again.
      bottomAligned_ = 0;
      emptyAbove_ = 0;
      top_ = std::clamp(cursor_.value, 0, std::max(count - kRows, 0));
      if (depth < 4) {
        LayoutRows(depth + 1);
        return;
      }
      settled = true;
    } else if (bottomAligned_ != 0 && emptyAbove_ == 0) {
      settled = true;
    }
  }
  if (!settled && y > kBottomAlignY) {
    // The cursor's row would stand too low: lay out upwards from it.
    bottomAligned_ = 1;
    emptyAbove_ = 0;
    top_ = cursor_.value - (kRows - 1);
    if (top_ < 0) emptyAbove_ = (kRows - 1) - cursor_.value;
    top_ = std::clamp(top_, 0, std::max(count - kRows, 0));
    if (depth < 4) {
      LayoutRows(depth + 1);
      return;
    }
  }

  // The headings of the basic page are hidden.
  if (basicShown_ != 0) {
    for (int32_t part = kHeading0; part < kPartCount; ++part) SetDrawn(GetPart(part), false);
    for (kxUiFontApp* title : headingTitles_) SetDrawn(title, false);
  }
  LayoutChecks();
  if (scrollBar_ != nullptr) {
    float offset = 0.0f;
    if (count != top_ + kRows) offset = emptyAbove_ > 0 ? 0.25f : (bottomAligned_ != 0 ? 0.5f : 0.0f);
    scrollBar_->SetRange(static_cast<float>(count), static_cast<float>(kRows), 0);
    scrollBar_->SetPosition(static_cast<float>(top_) + offset);
  }
}

void kxUiCommandList::LayoutChecks() {
  for (int32_t r = 0; r < kRows; ++r) {
    kxUiObject* check = rows_[r].check;
    if (check == nullptr) continue;
    const PageEntry* item = EntryAt(top_ + r);
    if (basicShown_ != 0 || r >= cursor_.count || item == nullptr) {
      check->SetVisible(0);
      continue;
    }
    ShowAt(check, item->listIndex == checkedIndex_ ? kTimeFrame1 : 0);
    check->SetVisible(item->entry->checkable != 0 ? 1 : 0);
  }
}

void kxUiCommandList::ReleaseAll() {
  PushHeap();
  kxDelete(scrollBar_);
  scrollBar_ = nullptr;
  kxDelete(keyHelp_);
  keyHelp_ = nullptr;
  kxDelete(basicList_);
  basicList_ = nullptr;
  kxDelete(helpWindow_);
  helpWindow_ = nullptr;
  kxDelete(selectList_);
  selectList_ = nullptr;
  PopHeap();
  pages_.clear();
  currentPage_ = nullptr;
  for (RowRecord& row : rows_) row = RowRecord{};
  for (kxUiFontApp*& text : texts_) text = nullptr;
  for (kxUiFontApp*& title : headingTitles_) title = nullptr;
  if (kxUiManager* ui = kxUiManager::Get()) ui->ClearScreenRect(0);
  kxUiCmnBase::ReleaseAll();
}

void kxUiCommandList::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

void kxUiCommandList::SetInputEnabled(int32_t on) {
  kxUiCmnBase::SetInputEnabled(on);
  if (on) {
    BringIn(keyHelp_);
  } else {
    TakeOut(keyHelp_);
  }
}

void kxUiCommandList::OnOpenStart() {
  if (kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot))) {
    root->SetVisible(1);
    root->SetSpeed(1.0f);
    root->SetTime(0);
    root->Play();
  }
  // The presses made while the window comes in wait for it: it takes them,
  // in their order, once it opens.
  HoldMenuPresses();
  SetState(kCmnOpening);
}

void kxUiCommandList::OnOpening() {
  const kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot));
  if (root != nullptr && root->IsFinished() == 0) {
    HoldMenuPresses();
    return;
  }
  if (selectList_ == nullptr) {
    PushHeap();
    selectList_ = kxNew<kxUiListPointer>();
    PopHeap();
    if (selectList_ != nullptr) {
      float x = 640.0f, y = 0.0f;
      NodePosition(GetPart(kWindow), "dmy_list_bar", &x, &y);
      selectList_->SetRowSize(1053.0f, 120.0f);
      for (int32_t r = 0; r < kRows; ++r) selectList_->SetRowPosition(x, y + kRowStep * static_cast<float>(r), r);
      selectList_->ComputeBounds();
      selectList_->indexRecord = &cursor_;
      selectList_->windowRecord = &pointerRow_;
      selectList_->hoverEnabled = 0;  // the rows are hit-tested by their bars below
    }
  }
  if (basicList_ != nullptr) basicList_->CreateSelectList();
  LayoutRows();
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiCommandList::MoveCursor(int32_t dir, bool freshPress) {
  const int32_t next = StepCursor(cursor_.value, cursor_.count, dir, freshPress);
  if (next == cursor_.value) return;
  PlaySound(kSoundCursor);
  cursor_.value = next;
  pointerRow_.value = std::clamp(pointerRow_.value + dir, 0, std::max(pointerRow_.count - 1, 0));
  top_ = ScrollTop(top_, cursor_.value, cursor_.count, kRows, dir);
  LayoutRows();
}

void kxUiCommandList::Close() {
  if (checkMode_ != 0) kxUiBattleManager::ShowSideCommand(0, checkedIndex_);
  SetState(kCmnClosing);
  SetInputEnabled(0);
  if (kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot))) {
    root->SetSpeed(-1.0f);
    root->Play();
  }
  if (basicShown_ != 0 && basicList_ != nullptr) basicList_->PlayOut();
}

void kxUiCommandList::OnOpen() {
  if (!IsInputEnabled()) return;
  if (helpWindow_ != nullptr && helpWindow_->IsShowing()) return;
  if (basicList_ != nullptr && basicList_->GetHelpWindow() != nullptr && basicList_->GetHelpWindow()->IsShowing())
    return;
  FixKeyHelp(keyHelp_);
  const uint32_t clicks = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  uint32_t pressed = clicks | Triggered();
  const uint32_t repeat = Repeat();
  const int32_t count = cursor_.count;

  if (basicShown_ == 0) {
    const int32_t before = cursor_.value;
    if (selectList_ != nullptr && selectList_->Update() != 0 && cursor_.value != before) {
      const int32_t dir = cursor_.value > before ? 1 : -1;
      pointerRow_.value = std::clamp(pointerRow_.value + dir, 0, std::max(pointerRow_.count - 1, 0));
      top_ = ScrollTop(top_, cursor_.value, count, kRows, dir);
      LayoutRows();
    }
    const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
    kxScreenInputManager* mutablePointer = kxFramework::Get().screenInput;
    if (pointer != nullptr && mutablePointer->IsInRect(110, 130, 1170, 585) != 0) {
      const float baseY = RowBaseY();
      // Only the slots that hold a move are hit-tested: a page of fewer
      // than five moves leaves the others empty.
      for (int32_t r = 0; r < kRows && r < count; ++r) {
        const float y = baseY + rows_[r].y;
        if (mutablePointer->IsInRect(640 - 525, static_cast<int32_t>(y - 40.0f), 640 + 525,
                                     static_cast<int32_t>(y + 40.0f)) == 0)
          continue;
        if (PointerLeftDown()) pressed |= kRowClick;
        if (PointerActive() && top_ + r != cursor_.value) {
          cursor_.value = top_ + r;
          pointerRow_.value = r;
          LayoutRows();
        }
        break;
      }
      if (PointerLeftDown()) {
        if (pointer->HitTestAreaScaled("ButtonL", GetPart(kKeyL), 1.0f, 1.15f) >= 0) pressed |= kPrevPageL;
        if (pointer->HitTestAreaScaled("ButtonR", GetPart(kKeyR), 1.0f, 1.15f) >= 0) pressed |= kNextPageR;
      }
    }
  }

  if (checkMode_ != 0 && (pressed & kCheck) != 0 && basicShown_ == 0) {
    const PageEntry* item = EntryAt(cursor_.value);
    if (item != nullptr && item->entry->checkable != 0) {
      checkedIndex_ = checkedIndex_ == item->listIndex ? -1 : item->listIndex;
      LayoutChecks();
      PlaySound(kSoundDecide);
    } else {
      PlaySound(kSoundRefused);
    }
    return;
  }
  if ((pressed & kBackToGame) != 0) {
    PlaySound(kSoundCancel);
    ShowLegend(false);
    SetResult(0);
    if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
      if (kxScenePause* pause = shared->Find("scene_battle_pause")->Get<kxScenePause>()) pause->SetMenuPlate(0);
    Close();
    return;
  }
  if ((pressed & CancelButtons()) != 0) {
    PlaySound(kSoundCancel);
    ShowLegend(false);
    SetResult(1);
    Close();
    return;
  }
  if ((pressed & kLegend) != 0) {
    PlaySound(kSoundLegend);
    ShowLegend(legendShown_ == 0);
    return;
  }
  if ((repeat & (kDown | kUp)) != 0) {
    if (basicShown_ == 0) {
      if ((repeat & kDown) != 0) {
        MoveCursor(1, (pressed & kDown) != 0);
      } else {
        MoveCursor(-1, (pressed & kUp) != 0);
      }
    }
    return;
  }
  const bool next = (pressed & (kCheck | kNextPageR)) != 0, previous = (pressed & (kPrevPage | kPrevPageL)) != 0;
  if ((next || previous) && basicShown_ == 0) {
    const int32_t turned = pageCount_ > 0 ? WrapIndex(page_ + (next ? 1 : -1), pageCount_, pageWrap_) : page_;
    if (turned != page_) {
      PlaySound(kSoundCursor);
      page_ = turned;
      EnterPage();
      LayoutHeader();
      bottomAligned_ = 0;
      emptyAbove_ = 0;
      LayoutRows();
    }
    return;
  }
  if ((pressed & DecideButtons()) != 0 && basicShown_ == 0) {
    const PageEntry* item = EntryAt(cursor_.value);
    if (item != nullptr && helpWindow_ != nullptr) {
      kxCommandHelpContent content;
      content.nameTextHash = item->entry->nameTextHash;
      content.notationTextHash = item->entry->notationTextHash;
      content.descriptionTextHash = item->entry->descriptionTextHash;
      content.flags = item->entry->flags;
      helpWindow_->SetContent(content);
      helpWindow_->Show();
      TakeOut(keyHelp_);
      PlaySound(kSoundDecide);
    }
    return;
  }
  if ((pressed & kToggleBasic) != 0) {
    PlaySound(kSoundDecide);
    basicShown_ = basicShown_ == 0 ? 1 : 0;
    if (basicList_ != nullptr) {
      basicList_->SetScrollBarVisible(basicShown_ != 0);
      basicList_->ResetCursor();
      basicList_->AttachKeyHelp(keyHelp_);
    }
    EnterPage();
    LayoutHeader();
    bottomAligned_ = 0;
    emptyAbove_ = 0;
    LayoutRows();
    if (basicShown_ == 0) FillKeyHelp();
  }
}

void kxUiCommandList::OnClosed() {
  bool ended = true;
  if (basicShown_ != 0 && basicList_ != nullptr) {
    ended = basicList_->IsRootAnimationDone();
  } else if (const kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot))) {
    ended = root->IsFinished() != 0;
  }
  if (ended) SetState(kCmnClosed);
}

void kxUiCommandList::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (scrollBar_ != nullptr && scrollBarVisible_ != 0) scrollBar_->Ctrl();
  if (keyHelp_ != nullptr) keyHelp_->Ctrl();
  if (basicShown_ != 0 && basicList_ != nullptr) basicList_->Ctrl();
  if (helpWindow_ != nullptr) helpWindow_->Ctrl();
  // The page keys' caps show the player's device's buttons.
  if (kxPadInput* pad = Pad()) {
    const int32_t buttons[2] = {5, 4};
    for (int32_t i = 0; i < 2; ++i)
      if (kxUiClump* key = IsKindOf<kxUiClump>(GetPart(kKeyL + i)))
        if (key->GetClump() != nullptr)
          key->GetClump()->SetModelPattern(
              static_cast<uint32_t>(pad->GetKeyIconNumber(buttons[i], 0, 1, -1, -1, 1, 0, nullptr)));
  }
}

void kxUiCommandList::Draw() {
  if (basicShown_ != 0 && basicList_ != nullptr) basicList_->Draw();
  if (helpWindow_ != nullptr) helpWindow_->Draw();
  kxUiCmnBase::Draw();
  if (scrollBar_ != nullptr && scrollBarVisible_ != 0) scrollBar_->Draw();
  if (IsKeyHelpShown(keyHelp_)) keyHelp_->Draw();
}
