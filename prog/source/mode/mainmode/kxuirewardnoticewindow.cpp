#include "mode/mainmode/kxuirewardnoticewindow.h"

#include <algorithm>
#include <cstdio>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"

namespace {

constexpr int32_t kNoticeLayer = 5;
// The window's height with the icon and with a cut-in, and a cut-in
// window's least width.
constexpr float kNoticeIconHeight = 387.0f;
constexpr float kNoticeCutInHeight = 300.0f, kNoticeCutInWidth = 512.0f;

std::string NoticeCutInName(const char* pattern, const std::string& code) {
  char path[128];
  std::snprintf(path, sizeof path, pattern, code.c_str());
  return path;
}

}  // namespace

kxUiRewardNoticeWindow::kxUiRewardNoticeWindow() = default;

kxUiRewardNoticeWindow::kxUiRewardNoticeWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                               const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiWindowApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiRewardNoticeWindow::~kxUiRewardNoticeWindow() {
  // The window's child list deletes the bar.
  keyHelp_ = nullptr;
  cutInFiles_.ReleaseAll();
}

void kxUiRewardNoticeWindow::ForgetNoticeParts() {
  layout_ = icon_ = effect_ = nullptr;
  rewardText_ = nullptr;
}

void kxUiRewardNoticeWindow::CreateParts(int32_t unused, const char* file, const char* node) {
  kxUiWindowApp::CreateParts(unused, file, node);
  cutInFiles_.ReleaseAll();
  pendingCutIn_.clear();
  layout_ =
      elements.CreateAnmAttached(kFile, kLayoutNode, "cmn_menu_window_center", frame, "pos_only", 0, kNoticeLayer);
  icon_ = elements.CreateAnmAttached(kFile, kIconNode, "dmy_reward_icon", layout_, "matrix", 0, kNoticeLayer);
  if (icon_ != nullptr) {
    const zokxVector3 offset(0.0f, 0.0f, -5.0f);
    icon_->SetOffset(&offset);
  }
  effect_ = elements.CreateAnmAttached(kFile, kEffectInNode, "dmy_reward_icon", layout_, "matrix", 0, kNoticeLayer);
  PushHeap();
  rewardText_ = kxUiFontApp::CreateText(-1, kNoticeLayer, -1);
  PopHeap();
  if (rewardText_ != nullptr) {
    elements.Add(rewardText_);
    rewardText_->SetAnchor(3);
    const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    rewardText_->SetColor(yellow, 1);
    rewardText_->Setup(layout_, "dmy_txt_reward", "matrix", 0);
    rewardText_->visible = 0;
  }
}

void kxUiRewardNoticeWindow::ReleaseParts() {
  kxUiWindowApp::ReleaseParts();
  keyHelp_ = nullptr;
  ForgetNoticeParts();
  cutInFiles_.ReleaseAll();
  pendingCutIn_.clear();
}

bool kxUiRewardNoticeWindow::IconShown() const { return icon_ != nullptr && icon_->active != 0 && icon_->visible != 0; }

void kxUiRewardNoticeWindow::SetIcon(int32_t kind) {
  pendingCutIn_.clear();
  if (kind < 0 || kind == kCharacterPicture) {
    if (icon_ != nullptr) icon_->SetVisible(0);
    if (effect_ != nullptr) effect_->SetVisible(0);
    return;
  }
  if (effect_ != nullptr) effect_->SetVisible(1);
  if (icon_ != nullptr) {
    icon_->SetVisible(1);
    icon_->ReplaceFile(kFile, kIconNode);
    icon_->SetTime(GetIconFrame(kind) * 3000 / 30);
    icon_->Hold();
  }
}

void kxUiRewardNoticeWindow::SetRewardText(const char* text) {
  if (rewardText_ == nullptr) return;
  // Binding the text resets its layout parameters: bind before fitting.
  const bool withIcon = IconShown();
  if (withIcon) rewardText_->Setup(layout_, "dmy_txt_reward", "matrix", 0);
  rewardText_->SetFit(0, 0.0f);
  const char* shown = text != nullptr ? text : "";
  rewardText_->SetText(shown);
  float width = rewardText_->MeasureTextWidth(shown);
  if (kxGame::GetLanguage() != kxGame::kJapanese && width >= kWrapWidth) {
    rewardText_->SetFit(2, kWrapWidth);
    width = rewardText_->MeasureTextWidth(shown);
  }
  const float needed = width + 2.0f * GetMargins().x;
  if (needed > requestedSize.x) SetSize(needed, requestedSize.y);
  if (message != nullptr) message->SetAnchor(3);

  if (withIcon) {
    rewardText_->visible = 1;
    if (message != nullptr) {
      message->Setup(layout_, "dmy_txt", "matrix", 0);
      message->SetAnchor(4);
    }
    SetSize(requestedSize.x, kNoticeIconHeight);
    return;
  }
  // Without an icon the message keeps the window's own placement and the
  // reward text stays hidden below it.
  autoPlaceMessage = 1;
  Layout();
  rewardText_->SetTextPosition(messagePos.x, messagePos.y + 2.0f * GetMargins().y, position.z - 1.0f);
  rewardText_->visible = 0;
  rewardText_->SetAlpha(1.0f);
}

void kxUiRewardNoticeWindow::SetCutIn(const char* code) {
  if (icon_ == nullptr || code == nullptr) return;
  const std::string name = code;
  cutInFiles_.AddFile(NoticeCutInName("data/ui/duel/cutin/cutin_%s.tgbin", name).c_str());
  pendingCutIn_ = name;
  if (message != nullptr) {
    message->Setup(layout_, "dmy_txt", "matrix", 0);
    message->SetAnchor(4);
  }
  SetSize(std::max(requestedSize.x, kNoticeCutInWidth), kNoticeCutInHeight);
}

void kxUiRewardNoticeWindow::OnCtrl() {
  if (CurrentPhase() != kOpened) return;
  if (effect_ != nullptr && effect_->active != 0 && effect_->visible != 0 && effect_->IsFinished() != 0 &&
      effect_->IsLooping() == 0) {
    effect_->ReplaceFile(kFile, kEffectLoopNode);
    effect_->SetTime(0);
    effect_->SetLoop(1);
    effect_->Play();
  }
  if (!pendingCutIn_.empty() && cutInFiles_.IsLoaded() != 0 && icon_ != nullptr) {
    icon_->SetVisible(1);
    icon_->ReplaceFile(NoticeCutInName("data/ui/duel/cutin/cutin_%s.tgbin", pendingCutIn_).c_str(),
                       NoticeCutInName("cutin_%s", pendingCutIn_).c_str());
    icon_->SetTime(0);
    pendingCutIn_.clear();
  }
  uint32_t pressed = 0;
  const kxUiManager* manager = kxFramework::Get().uiManager;
  if (manager != nullptr && manager->padInput != nullptr) pressed = manager->padInput->GetTriggered();
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) pressed |= pointer->GetButtonTriggers();
  if ((pressed & kxGetDecideButton()) == 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kDecideSound, -1);
  kxUiTransition::Close();
}

void kxUiRewardNoticeWindow::OnOpenRequested() {
  if (keyHelp_ == nullptr) {
    PushHeap();
    kxUiKeyHelpApp* bar = kxNew<kxUiKeyHelpApp>();
    if (bar != nullptr) children.push_back(bar);
    PopHeap();
    if (bar != nullptr) {
      keyHelp_ = bar;
      bar->Setup();
      bar->SetAllVisible(0);
      bar->AddPreset(5);  // "MSG_OK"
      bar->SetEnable(1);
    }
  }
  if (keyHelp_ != nullptr) {
    keyHelp_->SetDepth(position.z);
    keyHelp_->kxUiTransition::Open();
  }
  if (layout_ != nullptr) layout_->SetVisible(1);
  if (effect_ != nullptr) {
    effect_->ReplaceFile(kFile, kEffectInNode);
    effect_->SetLoop(0);
    effect_->SetTime(0);
    effect_->Play();
  }
}

void kxUiRewardNoticeWindow::OnOpenedEntered() {
  kxUiWindowApp::OnOpenedEntered();
  // A notice without an icon keeps its (empty) reward line hidden.
  if (rewardText_ != nullptr && IconShown()) rewardText_->visible = 1;
}

void kxUiRewardNoticeWindow::OnClosingEntered() {
  kxUiWindowApp::OnClosingEntered();
  if (rewardText_ != nullptr) rewardText_->visible = 0;
  // A cut-in notice hides its picture as it closes.
  if (effect_ != nullptr && effect_->visible == 0 && icon_ != nullptr) icon_->SetVisible(0);
}

void kxUiRewardNoticeWindow::OnCloseRequested() {
  if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Close();
}
