#include "battle/ui/command/kxuibasiccommandlist.h"

#include <algorithm>
#include <cstdio>

#include "battle/ui/command/kxuicommandhelpwindow.h"
#include "battle/ui/command/kxuilistcommon.h"
#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxscreeninputmanager.h"
#include "std/zokxstring.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "zokxhash.h"

using namespace kxUiListCommon;

namespace {

using D = kxUiPartDesc;
constexpr const char* kFile = "data/ui/duel/btl_cmn.tgbin";

const kxUiPartDesc kParts[kxUiBasicCommandList::kPartCount] = {
    {kFile, "btl_commandlist_dmy_in", nullptr, D::kAnm, D::kNoParent, 0, 1, 1, D::kKeepTime},
    {kFile, "btl_commandlist_window01", "dmy_window", D::kClump, 0, 0, 0, 1, D::kKeepTime},
};

int32_t IdHash(const char* id) { return static_cast<int32_t>(NameCrc32String(id)); }

}  // namespace

const kxUiBasicCommandList::Row kxUiBasicCommandList::kRows[kRowCount] = {
    {"btlcmd_cmn_001", "btlcmd_h_001", ""},
    {"btlcmd_cmn_002", "btlcmd_h_002", ""},
    {"btlcmd_cmn_003", "btlcmd_h_003", ""},
    {"btlcmd_cmn_004", "btlcmd_h_004", ""},
    {"btlcmd_cmn_005", "btlcmd_h_005", ""},
    {"btlcmd_cmn_006", "btlcmd_h_006", ""},
    {"btlcmd_cmn_007", "btlcmd_h_007", ""},
    {"btlcmd_cmn_026", "btlcmd_h_026", ""},
    {"btlcmd_cmn_008", "btlcmd_h_008", ""},
    {"btlcmd_cmn_009", "btlcmd_h_009", "btlcmd_detail_009"},
    {"btlcmd_cmn_022", "btlcmd_h_022", "btlcmd_detail_022"},
    {"btlcmd_cmn_010", "btlcmd_h_010", ""},
    {"btlcmd_cmn_011", "btlcmd_h_011", ""},
    {"btlcmd_cmn_012", "btlcmd_h_012", ""},
    {"btlcmd_cmn_013", "btlcmd_h_013", ""},
    {"btlcmd_cmn_014", "btlcmd_h_014", ""},
    {"btlcmd_cmn_015", "btlcmd_h_015", "btlcmd_detail_015"},
    {"btlcmd_cmn_016", "btlcmd_h_016", "btlcmd_detail_016"},
    {"btlcmd_cmn_017", "btlcmd_h_017", ""},
    {"btlcmd_cmn_027", "btlcmd_h_027", "btlcmd_detail_027"},
    {"btlcmd_cmn_028", "btlcmd_h_028", "btlcmd_detail_028"},
    {"btlcmd_cmn_018", "btlcmd_h_018", "btlcmd_detail_018"},
    {"btlcmd_cmn_019", "btlcmd_h_019", "btlcmd_detail_019"},
    {"btlcmd_cmn_024", "btlcmd_h_024", "btlcmd_detail_024"},
    {"btlcmd_cmn_025", "btlcmd_h_025", "btlcmd_detail_025"},
    {"btlcmd_cmn_023", "btlcmd_h_023", "btlcmd_detail_023"},
    {"btlcmd_cmn_020", "btlcmd_h_020", ""},
    {"btlcmd_cmn_021", "btlcmd_h_021", ""},
};

kxUiBasicCommandList::kxUiBasicCommandList() = default;

kxUiBasicCommandList::~kxUiBasicCommandList() { kxUiBasicCommandList::ReleaseAll(); }

void kxUiBasicCommandList::ResetState() {
  kxUiObjectBase::ResetState();
  cursor_ = {0, kRowCount, 1};
  pointerRow_ = {0, kVisibleRows, 1};
  CreateParts(kParts, kPartCount, nullptr, 0, nullptr);
  kxUiObject* window = GetPart(kWindow);
  for (int32_t i = 0; i < kVisibleRows; ++i) {
    char node[32];
    std::snprintf(node, sizeof node, "dmy_list_bar01_%02d", i);
    Slot& slot = slots_[i];
    slot.bar = elements.CreateAnmAttached(kFile, "btl_commandlist_bar01", node, window, "matrix");
    slot.name = MakeScrollText(this, slot.bar, "dmy_name", 800.0f, 24.0f, -2.0f);
    slot.notation = MakeScrollText(this, slot.bar, "dmy_command", 800.0f, 24.0f, -4.0f);
    if (slot.notation != nullptr && slot.notation->GetText() != nullptr)
      slot.notation->GetText()->SetOffsetXY(0.0f, 5.0f);
  }
  if (kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot))) {
    root->SetVisible(1);
    root->SetTime(root->GetEndTime());
    root->Hold();
  }
  title_ = MakeText(this, window, "dmy_list_type", 22.0f, 4);
  if (title_ != nullptr) title_->SetTextById("btlcmd_033");
  if (scrollBar_ == nullptr) {
    PushHeap();
    scrollBar_ = kxNew<kxUiScrollBarApp>();
    PopHeap();
    if (scrollBar_ != nullptr) scrollBar_->SetupDefault();
  }
  if (scrollBar_ != nullptr) scrollBar_->Attach(window, "dmy_scrollbar00_top", "dmy_scrollbar00_bottom", 7, 1);
  SetScrollBarVisible(false);
  top_ = 0;
  if (helpWindow_ == nullptr) {
    PushHeap();
    helpWindow_ = kxNew<kxUiCommandHelpWindow>();
    PopHeap();
  }
  if (helpWindow_ != nullptr) helpWindow_->ResetState();
  Refresh();
}

void kxUiBasicCommandList::ReleaseAll() {
  PushHeap();
  kxDelete(scrollBar_);
  scrollBar_ = nullptr;
  kxDelete(selectList_);
  selectList_ = nullptr;
  kxDelete(helpWindow_);
  helpWindow_ = nullptr;
  PopHeap();
  keyHelp_ = nullptr;
  title_ = nullptr;
  for (Slot& slot : slots_) slot = Slot{};
  kxUiObjectBase::ReleaseAll();
}

void kxUiBasicCommandList::CreateSelectList() {
  if (selectList_ == nullptr) {
    PushHeap();
    selectList_ = kxNew<kxUiListPointer>();
    PopHeap();
    if (selectList_ != nullptr) {
      selectList_->SetRowSize(1049.0f, 86.0f);
      for (int32_t i = 0; i < kVisibleRows; ++i)
        selectList_->SetRowPosition(640.0f, 211.0f + 82.0f * static_cast<float>(i), i);
      selectList_->ComputeBounds();
      selectList_->indexRecord = &cursor_;
      selectList_->windowRecord = &pointerRow_;
    }
  }
  state = kOpened;
}

bool kxUiBasicCommandList::IsRootAnimationDone() const {
  const kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot));
  return root == nullptr || root->IsFinished() != 0;
}

void kxUiBasicCommandList::PlayOut() {
  kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot));
  if (root == nullptr) return;
  root->SetTime(root->GetEndTime());
  root->SetSpeed(-1.0f);
  root->Play();
}

void kxUiBasicCommandList::ResetCursor() {
  cursor_.value = 0;
  pointerRow_.value = 0;
  top_ = 0;
  Refresh();
}

void kxUiBasicCommandList::AttachKeyHelp(kxUiKeyHelpApp* bar) {
  keyHelp_ = bar;
  FillKeyHelp();
}

void kxUiBasicCommandList::SetScrollBarVisible(bool on) { scrollBarVisible_ = on ? 1 : 0; }

void kxUiBasicCommandList::FillKeyHelp() {
  const int32_t row = std::clamp(cursor_.value, 0, kRowCount - 1);
  hasDetail_ = kRows[row].detail[0] != '\0' ? 1 : 0;
  if (keyHelp_ == nullptr) return;
  keyHelp_->Clear();
  keyHelp_->AddKey(3, kxGetText("btlcmd_012"));
  keyHelp_->AddKey(18, kxGetText("btlcmd_021"));
  keyHelp_->AddKey(2, kxGetText("btlcmd_034"));
  if (hasDetail_ != 0) keyHelp_->AddKey(29, kxGetText("btlcmd_032"));
  keyHelp_->AddPreset(8);
  keyHelp_->Refresh();
}

void kxUiBasicCommandList::Refresh() {
  for (int32_t i = 0; i < kVisibleRows; ++i) {
    const int32_t index = top_ + i;
    const bool selected = index == cursor_.value;
    Slot& slot = slots_[i];
    if (slot.bar != nullptr) {
      ShowAt(slot.bar, selected ? 100 : 0);
      const zokxVector3 offset(0.0f, 0.0f, selected ? -0.1f : 0.0f);
      slot.bar->SetOffset(&offset);
    }
    if (index < 0 || index >= kRowCount) continue;
    const Row& row = kRows[index];
    if (slot.name != nullptr) {
      slot.name->SetText(kxGetText(row.name));
      slot.name->SetScrollEnable(selected ? 1 : 0);
      slot.name->ResetScroll();
    }
    if (slot.notation != nullptr) {
      const char* text = kxGetText(row.notation);
      zokxString notation(text != nullptr ? text : "");
      kxReplaceActionIcons(notation, MenuPad());
      slot.notation->SetText(notation.c_str());
      slot.notation->SetScrollEnable(selected ? 1 : 0);
      slot.notation->ResetScroll();
    }
  }
  if (scrollBar_ != nullptr) {
    scrollBar_->SetRange(static_cast<float>(kRowCount), static_cast<float>(kVisibleRows), 0);
    scrollBar_->SetPosition(static_cast<float>(top_));
  }
}

void kxUiBasicCommandList::MoveCursor(int32_t dir, bool freshPress) {
  const int32_t next = StepCursor(cursor_.value, kRowCount, dir, freshPress);
  if (next == cursor_.value) return;
  PlaySound(kSoundCursor);
  cursor_.value = next;
  top_ = ScrollTop(top_, cursor_.value, kRowCount, kVisibleRows, dir);
  // The pointer row is the cursor's place in the visible rows.
  pointerRow_.value = cursor_.value - top_;
  Refresh();
  FillKeyHelp();
}

void kxUiBasicCommandList::UpdateInput() {
  if (helpWindow_ != nullptr && helpWindow_->IsShowing()) return;
  FixKeyHelp(keyHelp_);
  const uint32_t clicks = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  const uint32_t pressed = clicks | Triggered();
  const uint32_t repeat = Repeat();

  const int32_t before = cursor_.value;
  if (selectList_ != nullptr && selectList_->Update() != 0 && cursor_.value != before) {
    top_ = std::clamp(top_ + (cursor_.value > before ? 1 : -1), 0, kRowCount - kVisibleRows);
    top_ = std::clamp(top_, cursor_.value - (kVisibleRows - 1), cursor_.value);
    pointerRow_.value = cursor_.value - top_;
    Refresh();
    FillKeyHelp();
  }

  // Only the visible rows' areas select a row.
  int32_t hovered = -1;
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput)
    hovered = pointer->HitTestArea("BasicCommandList");
  if (hovered >= kVisibleRows || top_ + hovered >= kRowCount) hovered = -1;
  if (hovered >= 0 && PointerActive() && top_ + hovered != cursor_.value) {
    pointerRow_.value = hovered;
    cursor_.value = top_ + hovered;
    Refresh();
    FillKeyHelp();
  }

  if ((pressed & DecideButtons()) != 0 || (hovered >= 0 && PointerLeftDown())) {
    const Row& row = kRows[std::clamp(cursor_.value, 0, kRowCount - 1)];
    if (row.detail[0] != '\0' && helpWindow_ != nullptr) {
      kxCommandHelpContent content;
      content.nameTextHash = IdHash(row.name);
      content.notationTextHash = IdHash(row.notation);
      content.descriptionTextHash = IdHash(row.detail);
      helpWindow_->SetContent(content);
      helpWindow_->Show();
      TakeOut(keyHelp_);
      PlaySound(kSoundDecide);
    }
    return;
  }
  if ((repeat & kDown) != 0) {
    MoveCursor(1, (pressed & kDown) != 0);
  } else if ((repeat & kUp) != 0) {
    MoveCursor(-1, (pressed & kUp) != 0);
  }
}

void kxUiBasicCommandList::Ctrl() {
  UpdateInput();
  kxUiObjectBase::Ctrl();
  if (scrollBar_ != nullptr && scrollBarVisible_ != 0) scrollBar_->Ctrl();
  if (helpWindow_ != nullptr) helpWindow_->Ctrl();
}

void kxUiBasicCommandList::Draw() {
  kxUiObjectBase::Draw();
  if (scrollBar_ != nullptr && scrollBarVisible_ != 0) scrollBar_->Draw();
  if (helpWindow_ != nullptr) helpWindow_->Draw();
}
