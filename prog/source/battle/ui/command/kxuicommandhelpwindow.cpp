#include "battle/ui/command/kxuicommandhelpwindow.h"

#include <algorithm>
#include <cstdio>

#include "battle/ui/command/kxuilistcommon.h"
#include "cmntypeinfo.h"
#include "kxkernelmemory.h"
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
#include "ui/kxuisprite.h"

using namespace kxUiListCommon;

namespace {

using D = kxUiPartDesc;

const kxUiPartDesc kParts[kxUiCommandHelpWindow::kPartCount] = {
    {kxUiCommandHelpWindow::kFile, "dmy_cmn_command_content", nullptr, D::kAnm, D::kNoParent, 0, 1, 1, D::kKeepTime},
    {kxUiCommandHelpWindow::kFile, "cmn_command_black", "dmy_cmn_command_content", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kxUiCommandHelpWindow::kFile, "cmn_command_content_win", "dmy_cmn_command_content", D::kClump, 0, 0, 0, 1,
     D::kKeepTime},
};

// The text of a hash with the menu pad's buttons in place of the action
// icons.
zokxString PadText(int32_t hash) {
  const char* text = kxGetTextByHash(static_cast<uint32_t>(hash));
  zokxString out(text != nullptr ? text : "");
  kxReplaceActionIcons(out, MenuPad());
  return out;
}

}  // namespace

const kxUiCommandHelpWindow::IconRow kxUiCommandHelpWindow::kIcons[5] = {
    {0x200, 8}, {0x100, 7}, {0x80, 6}, {0x20, 5}, {0x40, 4},
};

kxUiCommandHelpWindow::kxUiCommandHelpWindow() = default;

kxUiCommandHelpWindow::~kxUiCommandHelpWindow() { kxUiCommandHelpWindow::ReleaseAll(); }

void kxUiCommandHelpWindow::ResetState() {
  kxUiCmnBase::ResetState();
  CreateParts(kParts, kPartCount, nullptr, 0, nullptr);
  // The dimming backdrop follows the content's place only, as wide as twice
  // its own radius.
  if (kxUiClump* black = IsKindOf<kxUiClump>(GetPart(kBlack))) {
    black->AttachTo(GetPart(kRoot), "dmy_cmn_command_content", "pos_only", 0);
    black->SetScale(2.0f * black->GetWidth(), 1.0f, 1.0f);
  }
  kxUiObject* content = GetPart(kContent);
  attention_ = MakeText(this, content, "dmy_txt_attention", 18.0f, 1);
  if (attention_ != nullptr) attention_->SetTextById("btlcmd_020");
  title_ = MakeScrollText(this, content, "dmy_command_title", 800.0f, 24.0f, 0.0f);
  notation_ = MakeScrollText(this, content, "dmy_command_icon", 800.0f, 24.0f, 0.0f);
  PushHeap();
  description_ = kxNew<kxUiPagedText>();
  if (description_ != nullptr) AddChild(description_);
  PopHeap();
  if (description_ != nullptr) {
    description_->Create(1, kElementLayer, 0);
    description_->Setup(content, "dmy_content_txt", "matrix", 0);
    description_->SetStyle(0, 24.0f, 0, 0, 12.0f);
    description_->width = 940.0f;
    description_->linesPerPage = kVisibleLines;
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
    scrollBar_->Attach(content, "dmy_scroll_top", "dmy_scroll_btm", 7, 1);
    scrollBar_->enabled = 0;
  }
  firstLine_ = 0;
  showing_ = 0;
}

void kxUiCommandHelpWindow::ReleaseAll() {
  RemoveIcons();
  PushHeap();
  kxDelete(scrollBar_);
  scrollBar_ = nullptr;
  kxDelete(keyHelp_);
  keyHelp_ = nullptr;
  PopHeap();
  attention_ = nullptr;
  title_ = notation_ = nullptr;
  description_ = nullptr;
  kxUiCmnBase::ReleaseAll();
}

void kxUiCommandHelpWindow::SetInputEnabled(int32_t on) {
  kxUiCmnBase::SetInputEnabled(on);
  if (on) {
    BringIn(keyHelp_);
  } else {
    TakeOut(keyHelp_);
  }
}

int32_t kxUiCommandHelpWindow::GetLineCount() const {
  return description_ != nullptr ? description_->GetLineCount() : 0;
}

void kxUiCommandHelpWindow::RemoveIcons() {
  for (Icon& icon : icons_)
    if (icon.sprite != nullptr) elements.Remove(icon.sprite);
  icons_.clear();
}

void kxUiCommandHelpWindow::PlaceRightToLeft(zokxVector<Icon>& icons, const float* widths) {
  float x = 0.0f;
  for (size_t i = 0; i < icons.size(); ++i) {
    x -= widths[i];
    icons[i].x = x;
  }
}

void kxUiCommandHelpWindow::SetContent(const kxCommandHelpContent& content) {
  if (title_ != nullptr) title_->SetText(kxGetTextByHash(static_cast<uint32_t>(content.nameTextHash)));
  if (notation_ != nullptr) notation_->SetText(PadText(content.notationTextHash).c_str());
  if (description_ != nullptr) description_->SetText(PadText(content.descriptionTextHash).c_str(), 0);

  RemoveIcons();
  float widths[5] = {};
  for (const IconRow& row : kIcons) {
    if ((content.flags & row.mask) == 0) continue;
    char name[40];
    std::snprintf(name, sizeof name, "btl_commandlist_txt_icon%02d", row.number);
    kxUiSprite* sprite = MakeSprite(elements, kIconFile, name);
    if (sprite == nullptr) continue;
    sprite->AttachTo(GetPart(kContent), "dmy_command_txt_icon", "matrix", 1);
    widths[icons_.size()] = sprite->size.x;
    icons_.push_back(Icon{row.number, sprite, 0.0f});
  }
  PlaceRightToLeft(icons_, widths);
  for (const Icon& icon : icons_)
    if (icon.sprite != nullptr) icon.sprite->SetPosition(icon.x, -icon.sprite->size.y / 2.0f, 0.0f);

  const zokxVector3 contentOffset(0.0f, 0.0f, -100.0f), blackOffset(0.0f, 0.0f, 10.0f);
  if (kxUiObject* part = GetPart(kContent)) part->SetOffset(&contentOffset);
  if (kxUiObject* part = GetPart(kBlack)) part->SetOffset(&blackOffset);
  firstLine_ = 0;
  if (scrollBar_ != nullptr) scrollBar_->enabled = 0;
}

void kxUiCommandHelpWindow::Show() {
  showing_ = 1;
  if (kxUiObject* part = GetPart(kContent)) part->SetVisible(1);
  SetState(kCmnOpenStart);
}

void kxUiCommandHelpWindow::PlayRoot(float speed, bool fromStart) {
  kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot));
  if (root == nullptr) return;
  root->SetVisible(1);
  root->SetSpeed(speed);
  if (fromStart) root->SetTime(0);
  root->Play();
}

bool kxUiCommandHelpWindow::RootEnded() const {
  const kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot));
  return root == nullptr || root->IsFinished() != 0;
}

void kxUiCommandHelpWindow::OnOpenStart() {
  PlayRoot(5.0f, true);
  if (kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot))) {
    const zokxVector3 offset(-640.0f, -340.0f, 0.0f);
    root->SetOffset(&offset);
  }
  SetState(kCmnOpening);
}

void kxUiCommandHelpWindow::OnOpening() {
  if (!RootEnded()) return;
  if (keyHelp_ == nullptr) {
    PushHeap();
    keyHelp_ = kxNew<kxUiKeyHelpApp>();
    PopHeap();
    if (keyHelp_ != nullptr) {
      keyHelp_->Setup();
      TakeOut(keyHelp_);
      keyHelp_->SetDepth(keyHelp_->position.z - 110.0f);
    }
  }
  if (keyHelp_ != nullptr) {
    keyHelp_->Clear();
    if (ScrollUnits() > VisibleUnits()) keyHelp_->AddKey(15, kxGetText("btlcmd_035"));
    keyHelp_->AddPreset(8);
    keyHelp_->Refresh();
  }
  SetInputEnabled(1);
  if (scrollBar_ != nullptr) {
    scrollBar_->enabled = 1;
    scrollBar_->SetRange(static_cast<float>(ScrollUnits()), static_cast<float>(VisibleUnits()), 0);
    scrollBar_->SetPosition(static_cast<float>(firstLine_));
  }
  SetState(kCmnOpen);
}

void kxUiCommandHelpWindow::OnOpen() {
  if (!IsInputEnabled()) return;
  const uint32_t clicks = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  const uint32_t pressed = clicks | Triggered();
  uint32_t repeat = clicks | Repeat();
  const int32_t wheel = Wheel();
  if (wheel < 0) repeat |= kDown;
  if (wheel > 0) repeat |= kUp;
  if ((pressed & CancelButtons()) != 0) {
    PlaySound(kSoundCancel);
    SetState(kCmnClosing);
    SetInputEnabled(0);
    PlayRoot(-5.0f, false);
    return;
  }
  if ((repeat & kDown) != 0) {
    ScrollBy(1);
  } else if ((repeat & kUp) != 0) {
    ScrollBy(-1);
  }
}

bool kxUiCommandHelpWindow::ScrollBy(int32_t dir) {
  const int32_t lines = GetLineCount();
  if (lines <= kVisibleLines) return false;
  const int32_t next = std::clamp(firstLine_ + dir, 0, lines - kVisibleLines);
  if (next == firstLine_) return false;
  firstLine_ = next;
  if (description_ != nullptr) description_->ShowPage(firstLine_);
  if (scrollBar_ != nullptr) scrollBar_->SetPosition(static_cast<float>(firstLine_));
  return true;
}

void kxUiCommandHelpWindow::OnClosed() {
  if (!RootEnded()) return;
  showing_ = 0;
  SetState(kCmnClosed);
}

void kxUiCommandHelpWindow::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (scrollBar_ != nullptr && scrollBar_->enabled != 0) scrollBar_->Ctrl();
  if (keyHelp_ != nullptr) keyHelp_->Ctrl();
}

void kxUiCommandHelpWindow::Draw() {
  // Closed, the window's parts shrink to its centre but its texts keep
  // their size: nothing of it is drawn until it is shown again.
  if (showing_ == 0) return;
  kxUiCmnBase::Draw();
  if (scrollBar_ != nullptr && scrollBar_->enabled != 0) scrollBar_->Draw();
  if (IsKeyHelpShown(keyHelp_)) keyHelp_->Draw();
}
