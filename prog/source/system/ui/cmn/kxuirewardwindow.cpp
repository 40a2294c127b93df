#include "system/ui/cmn/kxuirewardwindow.h"

#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"

kxUiRewardWindow::kxUiRewardWindow(const kxStateTableEntry* entries, int32_t count)
    : kxUiTaskBase(), kxUiAnmCtrlCallbackInterface(GetHeapId()) {
  phases.count = count;
  phases.entries = entries;
}

kxUiRewardWindow::kxUiRewardWindow(const kxStateTableEntry* entries, int32_t count, const char* ctrlName,
                                   int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName, int32_t drawPriority,
                                   uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      kxUiAnmCtrlCallbackInterface(GetHeapId()) {
  phases.count = count;
  phases.entries = entries;
}

void kxUiRewardWindow::Ctrl() {
  UpdateStateTable(&phases, static_cast<kxUiRewardWindow*>(this));
  elements.CtrlAll();
  kxUiObjectList::CtrlChildren(children);
}

void kxUiRewardWindow::Draw() {
  elements.RequestDrawAll();
  kxUiObjectList::DrawChildren(children);
}

void kxUiRewardWindow::ClearBasePointers() {
  shade = nullptr;
  window = nullptr;
}

void kxUiRewardWindow::Release() {
  // A bar the window only borrowed is not its child: it goes back at its
  // own depth.
  if (keyHelp != nullptr && ownKeyHelp == 0) keyHelp->SetDepth(savedKeyHelpDepth);
  PushHeap();
  DeleteChildren();
  PopHeap();
  keyHelp = nullptr;
  ownKeyHelp = 0;
  elements.Clear();
  ClearBasePointers();
}

void kxUiRewardWindow::FinishStart() {
  shade = elements.CreateSprite(nullptr, nullptr, kLayer);
  if (shade != nullptr) {
    kxUiSprite::MakeScreenShade(shade, 0.0f);
    shade->size = zokxVector2(1280.0f, 720.0f);
    shade->SetAlpha(0.0f);
  }

  depth = kDepth;
  if (window != nullptr) window->SetPosition(0.0f, 0.0f, depth);
  if (shade != nullptr) shade->SetPosition(0.0f, 0.0f, depth);
  RequestPhase(phases.count > 0 ? phases.entries[0].phase : 0);
}

kxUiKeyHelpApp* kxUiRewardWindow::CreateOwnKeyHelp() {
  if (keyHelp != nullptr) return nullptr;
  PushHeap();
  kxUiKeyHelpApp* bar = kxNew<kxUiKeyHelpApp>();
  if (bar != nullptr) children.push_back(bar);
  PopHeap();
  if (bar == nullptr) return nullptr;
  keyHelp = bar;
  ownKeyHelp = 1;
  bar->Setup();
  return bar;
}

void kxUiRewardWindow::PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

uint32_t kxUiRewardWindow::PadTriggered() {
  const kxUiManager* manager = kxFramework::Get().uiManager;
  return manager != nullptr && manager->padInput != nullptr ? manager->padInput->GetTriggered() : 0;
}

bool kxUiRewardWindow::ConfirmPressed() { return (PadTriggered() & kxGetDecideButton()) != 0; }

void kxUiRewardWindow::OpenWindowAndKeyHelp(float keyHelpDepth) {
  if (window != nullptr) {
    window->SetSpeed(1.0f);
    window->SetTime(0);
    window->Play();
  }
  if (keyHelp != nullptr) {
    keyHelp->kxUiTransition::Open();
    keyHelp->SetDepth(keyHelpDepth);
  }
}

void* kxUiRewardWindow::AdvanceWhenWindowDone(void* context) {
  kxUiRewardWindow* self = static_cast<kxUiRewardWindow*>(context);
  kxUiAnm* window = self->window;
  if (window == nullptr || window->IsFinished() != 0) {
    const int32_t phase = self->GetPhase();
    if (phase >= 0) self->RequestPhase(phase + 1);
  }
  if (window == nullptr || self->shade == nullptr) return nullptr;
  const int32_t end = window->GetEndTime();
  const float ratio = end > 0 ? static_cast<float>(window->GetTime()) / static_cast<float>(end) : 1.0f;
  self->shade->SetAlpha(kShadeAlpha * ratio);
  return nullptr;
}

void* kxUiRewardWindow::CloseWindow(void* context) {
  kxUiRewardWindow* self = static_cast<kxUiRewardWindow*>(context);
  if (self->window != nullptr) {
    self->window->SetSpeed(-1.0f);
    self->window->SetTime(self->window->GetEndTime());
    self->window->Play();
  }
  if (self->keyHelp != nullptr) self->keyHelp->kxUiTransition::Close();
  return nullptr;
}

void* kxUiRewardWindow::WaitConfirm(void* context) {
  // Confirm closes the window: the closing phase follows the shown one.
  kxUiRewardWindow* self = static_cast<kxUiRewardWindow*>(context);
  if (!self->ConfirmPressed()) return nullptr;
  PlaySound(kDecideSound);
  const int32_t phase = self->GetPhase();
  if (phase >= 0) self->RequestPhase(phase + 1);
  return nullptr;
}

// ---- kxSceneRewardWindow

kxSceneRewardWindow::~kxSceneRewardWindow() { DeleteWindow(); }

void kxSceneRewardWindow::DeleteWindow() {
  if (window_ == nullptr) return;
  zokxDestroy(window_);
  window_ = nullptr;
}

void kxSceneRewardWindow::Begin(const char* /*previousName*/) {
  BeginBase();
  DeleteWindow();
  window_ = MakeWindow();
  if (window_ != nullptr) window_->Start();
}

int32_t kxSceneRewardWindow::Step() {
  const int32_t phase = window_ != nullptr ? window_->GetPhase() : -1;
  if (phase < 0 || phase != window_->GetClosedPhase()) return phase;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  return phase;
}

void kxSceneRewardWindow::Update() { Step(); }

void kxSceneRewardWindow::End() {
  EndBase();
  DeleteWindow();
}
