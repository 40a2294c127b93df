#include "mode/versusonline/kxuipasswordsettingwindow.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "kxframework.h"
#include "kxpadinput.h"
#include "kxrandom.h"
#include "kxscreeninputmanager.h"
#include "model/zokxtransformnode.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxmessagetext.h"

namespace {

constexpr int32_t kPartLayer = 5;
constexpr float kKeyHelpDepth = -200.0f;
constexpr const char* kGuideText = "networkmode_180";

void DigitNode(char* out, size_t size, int32_t index) {
  std::snprintf(out, size, "dmy_num%02d", static_cast<int32_t>(static_cast<uint32_t>(index) % 99u) + 1);
}

}  // namespace

kxUiPasswordSettingWindow::kxUiPasswordSettingWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiWindowApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiPasswordSettingWindow::~kxUiPasswordSettingWindow() {
  Release();
  delete keyHelp_;
  delete guide_;
}

void kxUiPasswordSettingWindow::Setup() {
  Create(kFile, kFrameNode);
  if (message != nullptr && frame != nullptr) {
    autoPlaceMessage = 0;
    message->SetAnchor(4);
    message->SetColorRGB(1.0f, 1.0f, 1.0f);
    message->Setup(frame, "dmy_txt", "pos", 1);
  }
  PushHeap();
  if (cursor_ == nullptr) cursor_ = elements.CreateAnm(kFile, kCursorNode, kPartLayer);
  if (upperArrow_ == nullptr) upperArrow_ = elements.CreateAnm(kFile, kArrowNode, kPartLayer);
  if (lowerArrow_ == nullptr) lowerArrow_ = elements.CreateAnm(kFile, kArrowNode, kPartLayer);
  PopHeap();
  const zokxVector3 behind(0.0f, 0.0f, -1.0f);
  struct Arrow {
    kxUiAnm* anm;
    const char* node;
    zokxVector3 scale;
  };
  const Arrow arrows[] = {{upperArrow_, "cmn_arrow_top", zokxVector3(-1.0f, 1.0f, 1.0f)},
                          {lowerArrow_, "cmn_arrow_btm", zokxVector3(1.0f, -1.0f, 1.0f)}};
  for (const Arrow& a : arrows) {
    if (a.anm == nullptr) continue;
    a.anm->AttachTo(cursor_, a.node, "pos", 0);
    a.anm->SetOffset(&behind);
    a.anm->SetTime(0);
    a.anm->Stop();
    a.anm->SetPostScale(a.scale);
  }
  if (cursor_ != nullptr) {
    cursor_->SetLoop(1);
    cursor_->Play();
  }
  for (int32_t i = 0; i < kDigitCount; ++i) {
    if (digitTexts_[i] != nullptr) continue;
    PushHeap();
    kxUiFontApp* text = kxUiFontApp::CreateText(-1, kPartLayer, -1);
    PopHeap();
    digitTexts_[i] = text;
    if (text == nullptr) continue;
    elements.Add(text);
    text->SetSize(30.0f, 30.0f);
    text->SetAnchor(4);
    text->SetColorRGB(1.0f, 1.0f, 1.0f);
    char node[24];
    DigitNode(node, sizeof node, i);
    text->Setup(frame, node, "pos", 1);
  }
  if (keyHelp_ == nullptr) {
    PushHeap();
    keyHelp_ = new kxUiKeyHelpApp();
    PopHeap();
    keyHelp_->Setup();
    keyHelp_->SetDepth(kKeyHelpDepth);
    keyHelp_->RequestPhase(kxUiTransition::kClosed);
  }
  if (guide_ == nullptr) {
    PushHeap();
    guide_ = new kxUiScrollFontApp();
    PopHeap();
    guide_->CreateDefault(1, kPartLayer);
    guide_->SetPosition(guide_->position.x, guide_->position.y, kKeyHelpDepth);
    guide_->SetTextById(kGuideText);
    guide_->transition.RequestPhase(kxUiTransition::kClosed);
  }
  SetEntryPartsVisible(0);
  RefreshDigits();
}

void kxUiPasswordSettingWindow::Release() {
  for (kxUiAnm** part : {&cursor_, &upperArrow_, &lowerArrow_}) {
    if (*part == nullptr) continue;
    elements.Remove(*part);
    *part = nullptr;
  }
}

void kxUiPasswordSettingWindow::SetMode(int32_t mode) {
  mode_ = mode == kEntry ? kEntry : kDisplay;
  if (mode_ == kEntry) {
    SetMessageById("networkmode_179", 0);
    for (int8_t& d : digits_) d = static_cast<int8_t>(kxRandomUInt() % 10u);
    RefreshDigits();
  } else {
    SetMessageById("networkmode_178", 0);
  }
  if (keyHelp_ == nullptr) return;
  keyHelp_->Clear();
  if (mode_ == kEntry) {
    keyHelp_->AddPreset(6);  // "MSG_Back"
    keyHelp_->AddPreset(0);  // "MSG_Confirm"
    keyHelp_->AddKey(15, kxGetText("networkmode_183"));
    keyHelp_->AddKey(14, kxGetText("networkmode_182"));
  } else {
    keyHelp_->AddPreset(7);  // "MSG_Close" on the decide key
  }
}

void kxUiPasswordSettingWindow::SetNumber(int32_t n) {
  if (n < 0) n = 0;
  if (n > 999999999) n = 999999999;
  char text[16];
  std::snprintf(text, sizeof text, "%09d", n);
  for (int32_t i = 0; i < kDigitCount; ++i) digits_[i] = static_cast<int8_t>(text[i] - '0');
  RefreshDigits();
}

int32_t kxUiPasswordSettingWindow::GetNumber() const {
  std::stringstream stream;
  for (int8_t d : digits_) stream << static_cast<int32_t>(d);
  int32_t n = 0;
  stream >> n;
  return n;
}

void kxUiPasswordSettingWindow::Open() {
  confirmed_ = 0;
  kxUiTransition::Open();
  if (mode_ == kEntry && guide_ != nullptr) guide_->transition.Open();
  if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Open();
}

void kxUiPasswordSettingWindow::OnOpenedEntered() {
  kxUiWindowApp::OnOpenedEntered();
  if (message != nullptr) message->SetVisible(1);
  if (mode_ == kEntry) {
    current_ = 0;
    MoveCursor();
  }
  SetEntryPartsVisible(mode_ == kEntry ? 1 : 0);
}

void kxUiPasswordSettingWindow::OnClosingEntered() {
  kxUiWindowApp::OnClosingEntered();
  SetEntryPartsVisible(0);
  if (mode_ == kEntry && guide_ != nullptr) guide_->transition.Close();
  if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Close();
}

void kxUiPasswordSettingWindow::OnCtrl() {
  if (CurrentPhase() != kOpened) return;
  const uint32_t touched = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0u;
  uint32_t pressed = touched, repeated = touched;
  const kxUiManager* manager = kxFramework::Get().uiManager;
  if (manager != nullptr && manager->padInput != nullptr) {
    pressed |= manager->padInput->GetTriggered();
    repeated |= manager->padInput->GetRepeat();
  }
  if (mode_ == kEntry) {
    if (kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
      const int32_t over = pointer->HitTestArea(kAreaGroup, "Num");
      if (over >= 0 && over < kDigitCount && pointer->IsActive() != 0 && over != current_) {
        current_ = over;
        MoveCursor();
        PlaySound(kSoundCursor);
      }
      if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
        if (pointer->HitTestArea(kAreaGroup, "ArrowUP") >= 0) {
          repeated |= kUp;
        } else if (pointer->HitTestArea(kAreaGroup, "ArrowDown") >= 0) {
          repeated |= kDown;
        }
      }
    }
  }
  if ((pressed & kxGetDecideButton()) != 0) {
    confirmed_ = 1;
    Close();
    PlaySound(kSoundDecide);
    return;
  }
  if ((pressed & kxGetCancelButton()) != 0) {
    if (mode_ == kEntry) {
      Close();
      PlaySound(kSoundCancel);
    }
    return;
  }
  if (mode_ != kEntry) return;
  const uint32_t keys = repeated & 0xFFu;
  if ((keys & kUp) != 0) {
    Restart(lowerArrow_);
    digits_[current_] = static_cast<int8_t>(digits_[current_] == 9 ? 0 : digits_[current_] + 1);
    RefreshDigits();
  } else if ((keys & kDown) != 0) {
    Restart(upperArrow_);
    digits_[current_] = static_cast<int8_t>(digits_[current_] == 0 ? 9 : digits_[current_] - 1);
    RefreshDigits();
  } else if ((keys & kLeft) != 0) {
    current_ = current_ == 0 ? kDigitCount - 1 : current_ - 1;
    MoveCursor();
  } else if ((keys & kRight) != 0) {
    current_ = current_ == kDigitCount - 1 ? 0 : current_ + 1;
    MoveCursor();
  } else {
    return;
  }
  PlaySound(kSoundCursor);
}

void kxUiPasswordSettingWindow::RefreshDigits() {
  for (int32_t i = 0; i < kDigitCount; ++i)
    if (digitTexts_[i] != nullptr) digitTexts_[i]->SetTextF("%d", digits_[i]);
}

void kxUiPasswordSettingWindow::MoveCursor() {
  if (cursor_ == nullptr || frame == nullptr) return;
  char node[24];
  DigitNode(node, sizeof node, current_);
  const zokxTransformNode* n = frame->FindNode(zokxChunkKey::Make(node));
  if (n == nullptr) return;
  const zokxVector3 p = n->GetWorldMatrix().GetTranslation();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
  cursor_->SetOffset(&p);
}

void kxUiPasswordSettingWindow::SetEntryPartsVisible(int32_t visible) {
  for (kxUiAnm* part : {cursor_, upperArrow_, lowerArrow_})
    if (part != nullptr) part->SetVisible(visible);
}

void kxUiPasswordSettingWindow::PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void kxUiPasswordSettingWindow::Restart(kxUiAnm* arrow) {
  if (arrow == nullptr) return;
  arrow->SetTime(0);
  arrow->Play();
}
