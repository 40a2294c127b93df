#include "battle/ui/command/kxuitermlist.h"

#include <algorithm>
#include <cstdio>

#include "battle/ui/command/kxuilistcommon.h"
#include "cmntypeinfo.h"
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
#include "system/ui/draw/kxuipagedtext.h"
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
constexpr const char* kPictureFolder = "data/ui/duel/";
constexpr const char* kTextWithPicture = "dmy_term_txt";
constexpr const char* kTextAlone = "dmy_command_icon";
constexpr int32_t kPictureLines = 999;

const kxUiPartDesc kHelpParts[kxUiTernHelpWindow::kTermPartCount] = {
    {kCmnFile, "dmy_cmn_command_content", nullptr, D::kAnm, D::kNoParent, 0, 1, 1, D::kKeepTime},
    {kCmnFile, "cmn_command_black", "dmy_cmn_command_content", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kCmnFile, "cmn_command_content_win", "dmy_cmn_command_content", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kCmnFile, "cmn_command_content_win", "dmy_cmn_command_content", D::kClump, 0, 0, 0, 1, D::kKeepTime},
};

const kxUiPartDesc kListParts[kxUiTermList::kPartCount] = {
    {kFile, "btl_commandlist_dmy_in", nullptr, D::kAnm, D::kNoParent, 0, 1, 1, D::kKeepTime},
    {kCmnFile, "cmn_bg_02", "dmy_bg", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kFile, "btl_commandlist_window01", "dmy_window", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kFile, "btl_commandlist_arrow00", "dmy_arrow_l", D::kAnm, 2, 0, 0, 1, D::kKeepTime},
    {kFile, "btl_commandlist_arrow00", "dmy_arrow_r", D::kAnm, 2, 0, 0, 1, D::kKeepTime},
    {kKeyFile, "cmn_key_#000", "dmy_l1", D::kClump, 2, 0, 0, 1, D::kKeepTime},
    {kKeyFile, "cmn_key_#000", "dmy_r2", D::kClump, 2, 0, 0, 1, D::kKeepTime},
};

zokxString PadText(int32_t hash) {
  const char* text = kxGetTextByHash(static_cast<uint32_t>(hash));
  zokxString out(text != nullptr ? text : "");
  kxReplaceActionIcons(out, MenuPad());
  return out;
}

void SetOffset(kxUiObject* element, float x, float y, float z) {
  if (element == nullptr) return;
  const zokxVector3 offset(x, y, z);
  element->SetOffset(&offset);
}

}  // namespace

// ---- term help window

kxUiTernHelpWindow::~kxUiTernHelpWindow() { kxUiTernHelpWindow::ReleaseAll(); }

void kxUiTernHelpWindow::ResetState() {
  kxUiCmnBase::ResetState();
  CreateParts(kHelpParts, kTermPartCount, nullptr, 0, nullptr);
  if (kxUiClump* black = IsKindOf<kxUiClump>(GetPart(kBlack))) {
    black->AttachTo(GetPart(kRoot), "dmy_cmn_command_content", "pos_only", 0);
    black->SetScale(2.0f * black->GetWidth(), 1.0f, 1.0f);
  }
  title_ = MakeScrollText(this, GetPart(kContent), "dmy_command_title", 800.0f, 24.0f, 0.0f);
  PushHeap();
  description_ = kxNew<kxUiPagedText>();
  if (description_ != nullptr) AddChild(description_);
  PopHeap();
  textNode_ = kTextAlone;
  if (description_ != nullptr) {
    description_->Create(1, kElementLayer, 0);
    description_->Setup(GetPart(kTermContent), textNode_, "matrix", 0);
    description_->SetStyle(0, kGlyphSize, 0, 0, kLineSpacing);
    description_->width = 940.0f;
    description_->linesPerPage = kPictureLines;
  }
  if (scrollBar_ == nullptr) {
    PushHeap();
    scrollBar_ = kxNew<kxUiScrollBarApp>();
    PopHeap();
    if (scrollBar_ != nullptr) {
      scrollBar_->SetupDefault();
      scrollBar_->SetDepth(scrollBar_->depth - 110.0f);
    }
  }
  if (scrollBar_ != nullptr) {
    scrollBar_->Attach(GetPart(kContent), "dmy_scroll_top", "dmy_scroll_btm", 7, 1);
    scrollBar_->enabled = 0;
  }
  if (kxUiManager* ui = kxUiManager::Get()) ui->SetScreenRectDefaults(0, 185, 1280, 395, -80.0f, -50.0f);
  firstLine_ = 0;
  showing_ = 0;
}

void kxUiTernHelpWindow::ReleaseAll() {
  picture_ = nullptr;
  if (kxUiManager* ui = kxUiManager::Get()) ui->ClearScreenRect(0);
  kxUiCommandHelpWindow::ReleaseAll();
}

void kxUiTernHelpWindow::Show() {
  showing_ = 1;
  if (kxUiObject* part = GetPart(kContent)) part->SetVisible(1);
  // The second content part only carries the picture and the text.
  if (kxUiObject* part = GetPart(kTermContent)) {
    part->SetVisible(1);
    part->visible = 0;
  }
  SetState(kCmnOpenStart);
}

void kxUiTernHelpWindow::SetContent(const kxTermListEntry& term) {
  if (title_ != nullptr) title_->SetText(kxGetTextByHash(static_cast<uint32_t>(term.nameTextHash)));
  if (picture_ != nullptr) elements.Remove(picture_);
  picture_ = nullptr;
  kxUiObject* holder = GetPart(kTermContent);
  if (!term.imageFile.empty()) {
    const zokxString path = zokxString(kPictureFolder) + term.imageFile;
    picture_ = MakeSprite(elements, path.c_str(), term.imageNode.c_str());
    if (picture_ != nullptr) {
      picture_->AttachTo(holder, "dmy_term_img", "matrix", 1);
      const float ratio = kxUiFontApp::GetLineRatio();
      picture_->size = zokxVector2(picture_->size.x * ratio, picture_->size.y * ratio);
      picture_->anchor = 4;  // centred on its node
      picture_->SetPosition(0.0f, 0.0f, -5.0f);
    }
    // A term with a picture file keeps its text below the picture's place,
    // also when the picture is missing.
    textNode_ = kTextWithPicture;
  } else {
    textNode_ = kTextAlone;
  }
  if (description_ != nullptr) {
    description_->Setup(holder, textNode_, "matrix", 0);
    description_->linesPerPage = picture_ != nullptr || !term.imageFile.empty() ? kPictureLines : kVisibleUnits;
    description_->SetText(PadText(term.contentTextHash).c_str(), 0);
  }
  SetOffset(GetPart(kContent), 0.0f, 0.0f, -100.0f);
  SetOffset(holder, 0.0f, 0.0f, -150.0f);
  if (holder != nullptr) holder->visible = 0;
  SetOffset(GetPart(kBlack), 0.0f, 0.0f, 10.0f);
  firstLine_ = 0;
  if (scrollBar_ != nullptr) scrollBar_->enabled = 0;
}

int32_t kxUiTernHelpWindow::ScrollUnits() const { return GetLineCount() + (picture_ != nullptr ? kPictureUnits : 0); }

bool kxUiTernHelpWindow::ScrollBy(int32_t dir) {
  const int32_t units = ScrollUnits();
  if (units <= kVisibleUnits) return false;
  const int32_t next = std::clamp(firstLine_ + dir, 0, units - kVisibleUnits);
  if (next == firstLine_) return false;
  firstLine_ = next;
  if (picture_ != nullptr) {
    // Picture and text move up together, one line at a time.
    SetOffset(GetPart(kTermContent), 0.0f, -static_cast<float>(firstLine_) * (kGlyphSize + kLineSpacing), -150.0f);
  } else if (description_ != nullptr) {
    description_->ShowPage(firstLine_);
  }
  if (scrollBar_ != nullptr) scrollBar_->SetPosition(static_cast<float>(firstLine_));
  return true;
}

// ---- term list

const kxUiTermList::Layout kxUiTermList::kLayouts[2] = {
    {4, "btl_commandlist_bar01", "dmy_term_list_bar01", 84.0f, "dmy_name"},
    {8, "btl_termlist_bar00", "dmy_term_list_bar00", 56.0f, "dmy_term_txt"},
};

kxUiTermList::kxUiTermList() = default;

kxUiTermList::kxUiTermList(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                           int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiTermList::~kxUiTermList() { kxUiTermList::ReleaseAll(); }

const kxUiTermList::RowRecord& kxUiTermList::GetRow(int32_t layout, int32_t j) const {
  static const RowRecord kNone;
  const zokxVector<RowRecord>& rows = rows_[layout == 0 ? 0 : 1];
  return j >= 0 && static_cast<size_t>(j) < rows.size() ? rows[static_cast<size_t>(j)] : kNone;
}

void kxUiTermList::ResetState() {
  kxUiCmnBase::ResetState();
  CreateParts(kListParts, kPartCount, nullptr, 0, nullptr);
  kxUiObject* window = GetPart(kWindow);
  for (int32_t l = 0; l < 2; ++l) {
    const Layout& layout = kLayouts[l];
    rows_[l].clear();
    for (int32_t j = 0; j < layout.rows; ++j) {
      RowRecord row;
      row.bar = elements.CreateAnmAttached(kFile, layout.bar, layout.node, window, "matrix");
      SetOffset(row.bar, 0.0f, layout.step * static_cast<float>(j), 0.1f * static_cast<float>(j));
      row.name = MakeScrollText(this, row.bar, layout.textNode, 800.0f, 24.0f, -2.0f);
      row.second = MakeScrollText(this, row.bar, "dmy_command", 800.0f, 24.0f, -4.0f);
      if (row.second != nullptr && row.second->GetText() != nullptr) row.second->GetText()->SetOffsetXY(0.0f, 5.0f);
      Hide(row.bar);
      rows_[l].push_back(row);
    }
  }
  texts_[0] = MakeText(this, window, "dmy_char_name", 24.0f, 4);
  if (texts_[0] != nullptr) texts_[0]->SetTextById("option_t037");
  texts_[1] = MakeText(this, window, "dmy_list_type", 22.0f, 4);
  texts_[2] = MakeText(this, window, "dmy_page", 22.0f, 7);
  // The header stands on the window's dark blue: light letters.
  for (kxUiFontApp* text : texts_)
    if (text != nullptr) text->SetColorRGB(1.0f, 1.0f, 1.0f);
  if (keyHelp_ == nullptr) {
    PushHeap();
    keyHelp_ = kxNew<kxUiKeyHelpApp>();
    PopHeap();
    if (keyHelp_ != nullptr) keyHelp_->Setup();
  }
  if (keyHelp_ != nullptr) {
    keyHelp_->Clear();
    if (inBattle_ != 0) keyHelp_->AddKey(18, kxGetText("btlcmd_021"));
    keyHelp_->AddKey(29, kxGetText("btlcmd_032"));
    keyHelp_->AddPreset(8);
    keyHelp_->Refresh();
  }
  if (scrollBar_ == nullptr) {
    PushHeap();
    scrollBar_ = kxNew<kxUiScrollBarApp>();
    PopHeap();
    if (scrollBar_ != nullptr) scrollBar_->SetupDefault();
  }
  if (scrollBar_ != nullptr) scrollBar_->Attach(window, "dmy_scrollbar00_top", "dmy_scrollbar00_bottom", 7, 1);
  TakeOut(keyHelp_);
  if (helpWindow_ == nullptr) {
    PushHeap();
    helpWindow_ = kxNew<kxUiTernHelpWindow>();
    PopHeap();
  }
  if (helpWindow_ != nullptr) helpWindow_->ResetState();
  page_ = 0;
  pageCount_ = kPageCount;
  pageWrap_ = 1;
  LayoutHeader();
  EnterPage();
  LayoutRows();
}

void kxUiTermList::ReleaseAll() {
  PushHeap();
  kxDelete(scrollBar_);
  scrollBar_ = nullptr;
  kxDelete(keyHelp_);
  keyHelp_ = nullptr;
  kxDelete(helpWindow_);
  helpWindow_ = nullptr;
  kxDelete(selectList_);
  selectList_ = nullptr;
  PopHeap();
  rows_[0].clear();
  rows_[1].clear();
  terms_.clear();
  for (kxUiFontApp*& text : texts_) text = nullptr;
  if (kxUiManager* ui = kxUiManager::Get()) ui->ClearScreenRect(0);
  kxUiCmnBase::ReleaseAll();
}

void kxUiTermList::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

void kxUiTermList::SetInputEnabled(int32_t on) {
  kxUiCmnBase::SetInputEnabled(on);
  if (on) {
    BringIn(keyHelp_);
  } else {
    TakeOut(keyHelp_);
  }
}

void kxUiTermList::EnterPage() {
  terms_.clear();
  if (const kxTermListParam* table = kxTermListParam::Get()) terms_ = table->GetList(page_);
  const int32_t count = static_cast<int32_t>(terms_.size());
  const int32_t rows = kLayouts[kPageLayouts[page_]].rows;
  cursor_ = {0, count, 1};
  pointerRow_ = {0, std::min(count, rows), 0};
  top_ = 0;
}

void kxUiTermList::LayoutHeader() {
  const bool several = pageCount_ >= 2;
  if (kxUiClump* window = IsKindOf<kxUiClump>(GetPart(kWindow)))
    if (zokxTransformNode* node = window->FindNode(zokxChunkKey::Make("btl_commandlist_window00_01")))
      node->value = several ? 1.0f : 0.0f;
  for (int32_t part = kArrowL; part <= kKeyR; ++part)
    if (kxUiObject* element = GetPart(part)) element->SetVisible(several ? 1 : 0);
  for (int32_t t = 1; t < 3; ++t)
    if (texts_[t] != nullptr) texts_[t]->SetVisible(several ? 1 : 0);
  if (texts_[1] != nullptr) texts_[1]->SetTextById(kPageNames[page_]);
  if (texts_[2] != nullptr) {
    char a[16], b[16];
    std::snprintf(a, sizeof a, "%d", page_ + 1);
    std::snprintf(b, sizeof b, "%d", pageCount_);
    const char* strings[2] = {a, b};
    const char* ratio = kxGetText("cmn_ratio");
    zokxString text;
    kxTextReplaceStrings(text, ratio != nullptr ? ratio : "", strings, 2);
    texts_[2]->SetText(text.c_str());
  }
  scrollBarVisible_ = 1;
}

void kxUiTermList::LayoutRows() {
  for (zokxVector<RowRecord>& rows : rows_)
    for (RowRecord& row : rows) Hide(row.bar);
  const int32_t count = cursor_.count;
  if (count <= 0) return;
  zokxVector<RowRecord>& rows = rows_[kPageLayouts[page_]];
  for (size_t i = 0; i < rows.size(); ++i) {
    RowRecord& row = rows[i];
    const int32_t index = top_ + static_cast<int32_t>(i);
    if (index >= count) continue;
    const bool cursorRow = index == cursor_.value;
    ShowAt(row.bar, cursorRow ? 100 : 0);
    const kxTermListEntry* term = terms_[static_cast<size_t>(index)];
    // A text that fits its area starts at the area's left end on every row:
    // the cursor's row scrolls only a text too long for it.
    auto startAtLeft = [](kxUiScrollFontApp* text) {
      if (text->textWidth <= text->areaWidth) text->offset = 0.0f;
    };
    if (row.name != nullptr) {
      row.name->SetText(kxGetTextByHash(static_cast<uint32_t>(term->nameTextHash)));
      row.name->SetScrollEnable(cursorRow ? 1 : 0);
      startAtLeft(row.name);
    }
    if (row.second != nullptr) {
      // A term without a second line clears the row's (it may hold another
      // term's from an earlier layout).
      row.second->SetText(term->subTextHash != 0 ? PadText(term->subTextHash).c_str() : "");
      row.second->SetScrollEnable(cursorRow ? 1 : 0);
      startAtLeft(row.second);
    }
  }
  if (scrollBar_ != nullptr) {
    scrollBar_->SetRange(static_cast<float>(count), static_cast<float>(kLayouts[1].rows), 0);
    scrollBar_->SetPosition(static_cast<float>(top_));
  }
}

void kxUiTermList::OnOpenStart() {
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

void kxUiTermList::OnOpening() {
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
      NodePosition(GetPart(kWindow), kLayouts[1].node, &x, &y);
      selectList_->SetRowSize(1053.0f, 120.0f);
      for (int32_t i = 0; i < kLayouts[1].rows; ++i)
        selectList_->SetRowPosition(x, y + kLayouts[1].step * static_cast<float>(i), i);
      selectList_->ComputeBounds();
      selectList_->indexRecord = &cursor_;
      selectList_->windowRecord = &pointerRow_;
      selectList_->hoverEnabled = 0;  // the rows are hit-tested by their areas below
    }
  }
  LayoutRows();
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiTermList::MoveCursor(int32_t dir, bool freshPress) {
  const int32_t next = StepCursor(cursor_.value, cursor_.count, dir, freshPress);
  if (next == cursor_.value) return;
  PlaySound(kSoundCursor);
  cursor_.value = next;
  pointerRow_.value = std::clamp(pointerRow_.value + dir, 0, std::max(pointerRow_.count - 1, 0));
  top_ = ScrollTop(top_, cursor_.value, cursor_.count, kLayouts[1].rows, dir);
  LayoutRows();
}

void kxUiTermList::Close() {
  SetState(kCmnClosing);
  SetInputEnabled(0);
  if (kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot))) {
    root->SetSpeed(-1.0f);
    root->Play();
  }
}

void kxUiTermList::OnOpen() {
  if (!IsInputEnabled()) return;
  if (helpWindow_ != nullptr && helpWindow_->IsShowing()) return;
  FixKeyHelp(keyHelp_);
  const uint32_t clicks = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  uint32_t pressed = clicks | Triggered();
  const uint32_t repeat = Repeat();
  const int32_t count = cursor_.count;
  const int32_t rows = kLayouts[1].rows;

  const int32_t before = cursor_.value;
  if (selectList_ != nullptr && selectList_->Update() != 0 && cursor_.value != before) {
    top_ = std::clamp(top_ + (cursor_.value > before ? 1 : -1), 0, std::max(count - rows, 0));
    LayoutRows();
  }
  if (kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    const int32_t h = pointer->HitTestArea("kxUiTermList", "TermList");
    // Only the rows that hold a term select one.
    if (h >= 0 && h < rows && top_ + h < count && PointerActive()) {
      if (top_ + h != cursor_.value) {
        cursor_.value = top_ + h;
        pointerRow_.value = h;
        LayoutRows();
      }
      if (PointerLeftDown()) pressed |= kRowClick;
    }
    const float scaleOn = 1.15f, scaleOff = 1.0f;
    const bool left = pointer->IsInAreaScaled("kxUiTermList", "ButtonL", GetPart(kKeyL), scaleOff, scaleOn) >= 0;
    const bool right = pointer->IsInAreaScaled("kxUiTermList", "ButtonR", GetPart(kKeyR), scaleOff, scaleOn) >= 0;
    if (PointerLeftDown()) {
      if (left) pressed |= kPrevPageL;
      if (right) pressed |= kNextPageR;
    }
  }

  if ((pressed & kBackToGame) != 0) {
    if (inBattle_ == 0) return;
    PlaySound(kSoundCancel);
    SetResult(0);
    if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
      if (kxScenePause* pause = shared->Find("scene_battle_pause")->Get<kxScenePause>()) pause->SetMenuPlate(0);
    Close();
    return;
  }
  if ((pressed & CancelButtons()) != 0) {
    PlaySound(kSoundCancel);
    SetResult(1);
    Close();
    return;
  }
  if ((repeat & (kDown | kUp)) != 0) {
    if ((repeat & kDown) != 0) {
      MoveCursor(1, (pressed & kDown) != 0);
    } else {
      MoveCursor(-1, (pressed & kUp) != 0);
    }
    return;
  }
  const bool next = (pressed & (kCheck | kNextPageR)) != 0, previous = (pressed & (kPrevPage | kPrevPageL)) != 0;
  if (next || previous) {
    const int32_t turned = WrapIndex(page_ + (next ? 1 : -1), pageCount_, pageWrap_);
    if (turned != page_) {
      PlaySound(kSoundCursor);
      page_ = turned;
      EnterPage();
      LayoutHeader();
      LayoutRows();
    }
    return;
  }
  if ((pressed & DecideButtons()) != 0 && cursor_.value < count && helpWindow_ != nullptr) {
    helpWindow_->SetContent(*terms_[static_cast<size_t>(cursor_.value)]);
    helpWindow_->Show();
    TakeOut(keyHelp_);
    PlaySound(kSoundDecide);
  }
}

void kxUiTermList::OnClosed() {
  const kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot));
  if (root == nullptr || root->IsFinished() != 0) SetState(kCmnClosed);
}

void kxUiTermList::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (scrollBar_ != nullptr && scrollBarVisible_ != 0) scrollBar_->Ctrl();
  if (keyHelp_ != nullptr) keyHelp_->Ctrl();
  if (helpWindow_ != nullptr) helpWindow_->Ctrl();
  if (kxPadInput* pad = Pad()) {
    const int32_t buttons[2] = {5, 4};
    for (int32_t i = 0; i < 2; ++i)
      if (kxUiClump* key = IsKindOf<kxUiClump>(GetPart(kKeyL + i)))
        if (key->GetClump() != nullptr)
          key->GetClump()->SetModelPattern(
              static_cast<uint32_t>(pad->GetKeyIconNumber(buttons[i], 0, 1, -1, -1, 1, 0, nullptr)));
  }
}

void kxUiTermList::Draw() {
  kxUiCmnBase::Draw();
  if (scrollBar_ != nullptr && scrollBarVisible_ != 0) scrollBar_->Draw();
  if (IsKeyHelpShown(keyHelp_)) keyHelp_->Draw();
  if (helpWindow_ != nullptr) helpWindow_->Draw();
}
