#include "option/kxuilicensewindow.h"

#include "kxframework.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuipagedtext.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kLicenseCtrlPriority = 28, kLicenseDrawPriority = 115;
constexpr uint32_t kLicenseScrollMask = 0xFFFBFFFDu;
constexpr uint32_t kLicenseUp = 0x10, kLicenseDown = 0x40;
constexpr int32_t kLicenseCloseKeyPreset = 8;
constexpr float kLicenseBarShorter = 110.0f;

using LicensePart = kxUiPartDesc;
const kxUiPartDesc kLicenseParts[kxUiLicenseWindow::kPartCount] = {
    {kxUiLicenseWindow::kFile, "dmy_cmn_command_content", nullptr, LicensePart::kAnm, LicensePart::kNoParent, 0, 1, 1,
     LicensePart::kKeepTime},
    {kxUiLicenseWindow::kFile, "cmn_command_black", "dmy_cmn_command_content", LicensePart::kClump, 0, 0, 0, 1,
     LicensePart::kKeepTime},
    {kxUiLicenseWindow::kFile, "cmn_command_content_win", "dmy_cmn_command_content", LicensePart::kClump, 0, 0, 0, 1,
     LicensePart::kKeepTime},
};

kxUiKeyHelpApp* LicenseKeyHelp() {
  kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

}  // namespace

kxUiLicenseWindow::kxUiLicenseWindow()
    : kxUiCmnBase("kxUiLicenseWindow::Ctrl", kLicenseCtrlPriority, 0, "kxUiLicenseWindow::Draw", kLicenseDrawPriority,
                  0) {}

kxUiLicenseWindow::~kxUiLicenseWindow() { kxUiLicenseWindow::ReleaseAll(); }

void kxUiLicenseWindow::ReleaseAll() {
  // The title and the body are child screens.
  title_ = nullptr;
  body_ = nullptr;
  kxUiCmnBase::ReleaseAll();
  if (scrollBar_ != nullptr) {
    PushHeap();
    kxDelete(scrollBar_);
    PopHeap();
    scrollBar_ = nullptr;
  }
}

void kxUiLicenseWindow::ResetState() {
  kxUiCmnBase::ResetState();
  PushHeap();
  CreateParts(kLicenseParts, kPartCount, nullptr, 0, nullptr);
  PopHeap();
  kxUiObject* window = GetPart(kWindow);
  if (window != nullptr) {
    const zokxVector3 front(0.0f, 0.0f, -100.0f);
    window->SetOffset(&front);
  }
  if (kxUiObject* black = GetPart(kBlack); black != nullptr && black->GetKind() == kxUiPartDesc::kClump) {
    auto* clump = static_cast<kxUiClump*>(black);
    clump->AttachTo(GetPart(kRoot), "dmy_cmn_command_content", "pos_only", 0);
    clump->SetScale(2.0f * clump->GetWidth(), 1.0f, 1.0f);
    const zokxVector3 behind(0.0f, 0.0f, 10.0f);
    clump->SetOffset(&behind);
  }
  PushHeap();
  if (title_ == nullptr) {
    title_ = kxNew<kxUiScrollFontApp>();
    if (title_ != nullptr) {
      title_->CreateDefault(0, kElementLayer);
      // The default set-up brings the help line's frame, a band across the
      // top of the screen in front of the options' title: the title goes
      // without it.
      title_->SetFrameVisible(0);
      AddChild(title_);
    }
  }
  if (body_ == nullptr) {
    body_ = kxNew<kxUiPagedText>();
    if (body_ != nullptr) {
      body_->Create(1, kElementLayer, 0);
      AddChild(body_);
    }
  }
  if (scrollBar_ == nullptr) {
    scrollBar_ = kxNew<kxUiScrollBarApp>("kxUiScrollBarApp::Ctrl", kLicenseCtrlPriority, kLicenseScrollMask,
                                         "kxUiScrollBarApp::Draw", kLicenseDrawPriority, kLicenseScrollMask);
    if (scrollBar_ != nullptr) scrollBar_->SetupDefault();
  }
  PopHeap();
  if (title_ != nullptr) {
    title_->Setup(window, "dmy_command_title", nullptr, nullptr, 1, 0);
    title_->SetGlyphSize(kTitleSize, kTitleSize);
    title_->SetScrollEnable(0);
    title_->areaWidth = kTitleWidth;
  }
  if (body_ != nullptr) {
    // The body's lines start at the window's left text edge (the icon node
    // stands at its centre, where the lines would run out of the frame).
    body_->Setup(window, "dmy_content_txt", "matrix", 0);
    body_->SetStyle(0, kBodySize, 0, 0, 8.0f);
    body_->width = kBodyWidth;
    body_->linesPerPage = kVisibleLines;
  }
  if (scrollBar_ != nullptr) {
    scrollBar_->SetLength(scrollBar_->length - kLicenseBarShorter);
    scrollBar_->Attach(window, "dmy_scroll_top", "dmy_scroll_btm", 7, 0);
    scrollBar_->enabled = 0;
  }
  firstLine_ = 0;
  open_ = 0;
}

void kxUiLicenseWindow::SetTitle(const char* text) {
  if (title_ != nullptr) title_->SetText(text != nullptr ? text : "");
}

void kxUiLicenseWindow::SetBody(const char* text) {
  if (body_ != nullptr) body_->SetText(text != nullptr ? text : "", 0);
  firstLine_ = 0;
  if (body_ != nullptr) body_->ShowPage(0);
  if (scrollBar_ != nullptr) scrollBar_->enabled = 0;
}

int32_t kxUiLicenseWindow::GetLineCount() const { return body_ != nullptr ? body_->GetLineCount() : 0; }

void kxUiLicenseWindow::Open() {
  open_ = 1;
  if (kxUiObject* window = GetPart(kWindow)) window->SetVisible(1);
  SetState(kCmnOpenStart);
}

void kxUiLicenseWindow::Scroll(int32_t delta) {
  const int32_t lines = GetLineCount();
  if (lines <= kVisibleLines) return;
  int32_t next = firstLine_ + delta;
  next = next < 0 ? 0 : next > lines - kVisibleLines ? lines - kVisibleLines : next;
  if (next == firstLine_) return;
  firstLine_ = next;
  if (body_ != nullptr) body_->ShowPage(firstLine_);
  UpdateScrollBar();
}

void kxUiLicenseWindow::UpdateScrollBar() {
  if (scrollBar_ == nullptr) return;
  scrollBar_->SetRange(static_cast<float>(GetLineCount()), static_cast<float>(kVisibleLines), 0);
  scrollBar_->SetPosition(static_cast<float>(firstLine_));
}

void kxUiLicenseWindow::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (scrollBar_ != nullptr && scrollBar_->enabled != 0) scrollBar_->Ctrl();
}

void kxUiLicenseWindow::Draw() {
  // The title and the body follow the window's nodes by position only: once
  // the window has closed they would stand on over the menu that owns it,
  // so nothing of the window is drawn until it opens again.
  if (open_ == 0) return;
  kxUiCmnBase::Draw();
  if (scrollBar_ != nullptr && scrollBar_->enabled != 0) scrollBar_->Draw();
}

void kxUiLicenseWindow::OnOpenStart() {
  if (kxUiObject* root = GetPart(kRoot); root != nullptr && root->GetKind() == kxUiPartDesc::kAnm) {
    auto* anm = static_cast<kxUiAnm*>(root);
    anm->SetVisible(1);
    anm->SetSpeed(kOpenSpeed);
    anm->SetTime(0);
    anm->Play();
    const zokxVector3 offset(-640.0f, -340.0f, 0.0f);
    anm->SetOffset(&offset);
  }
  if (scrollBar_ != nullptr) scrollBar_->enabled = 1;
  UpdateScrollBar();
  SetState(kCmnOpening);
}

void kxUiLicenseWindow::OnOpening() {
  kxUiObject* root = GetPart(kRoot);
  if (root != nullptr && root->GetKind() == kxUiPartDesc::kAnm && static_cast<kxUiAnm*>(root)->IsFinished() == 0)
    return;
  if (kxUiKeyHelpApp* bar = LicenseKeyHelp()) {
    bar->Clear();
    bar->AddPreset(kLicenseCloseKeyPreset);
    bar->SetDepth(kKeyHelpOpenDepth);
  }
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiLicenseWindow::OnOpen() {
  if (!IsInputEnabled()) return;
  const kxUiManager* ui = kxUiManager::Get();
  const kxPadInput* pad = ui != nullptr ? ui->padInput : nullptr;
  kxUiKeyHelpApp* bar = LicenseKeyHelp();
  const uint32_t clicked = bar != nullptr ? bar->HitTest() : 0;
  const uint32_t pressed = clicked | (pad != nullptr ? pad->GetTriggered() : 0);
  uint32_t repeat = clicked | (pad != nullptr ? pad->GetRepeat() : 0);
  const zokxSystem* system = zokxSystem::Get();
  if (system != nullptr)
    if (const zokxMouseInput* mouse = system->GetInputRecord(0, 2)) {
      if (mouse->moveWheel < 0) repeat |= kLicenseDown;
      if (mouse->moveWheel > 0) repeat |= kLicenseUp;
    }
  if (system != nullptr && (pressed & system->cancelMask) != 0) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(2, -1);
    SetState(kCmnClosing);
    SetInputEnabled(0);
    if (kxUiObject* root = GetPart(kRoot); root != nullptr && root->GetKind() == kxUiPartDesc::kAnm) {
      auto* anm = static_cast<kxUiAnm*>(root);
      anm->SetSpeed(-kOpenSpeed);
      anm->Play();
    }
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
      manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
    if (bar != nullptr) {
      bar->SetDepth(kKeyHelpClosedDepth);
      bar->AddKey(2, kxGetText("option_t034"));
      bar->Refresh();
    }
    return;
  }
  if ((repeat & kLicenseDown) != 0) {
    Scroll(1);
  } else if ((repeat & kLicenseUp) != 0) {
    Scroll(-1);
  }
}

void kxUiLicenseWindow::OnClosed() {
  kxUiObject* root = GetPart(kRoot);
  if (root != nullptr && root->GetKind() == kxUiPartDesc::kAnm && static_cast<kxUiAnm*>(root)->IsFinished() == 0)
    return;
  open_ = 0;
  if (scrollBar_ != nullptr) scrollBar_->enabled = 0;
  SetState(kCmnClosed);
}
