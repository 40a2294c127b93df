#include "system/ui/cmn/kxuidialogapp.h"

#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxuimanager.h"

namespace {

// The bar preset of each entry index.
constexpr int32_t kEntryPresets[kxUiDialogApp::kEntryCount] = {5, 1, 0, 7};

}  // namespace

kxUiDialogApp::kxUiDialogApp() = default;

kxUiDialogApp::kxUiDialogApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                             int32_t drawPriority, uint32_t drawMask)
    : kxUiWindowApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiDialogApp::~kxUiDialogApp() {
  // The window's child list deletes the bar.
  keyHelp = nullptr;
  if (padInput != nullptr) {
    PushHeap();
    zokxDestroy(padInput);
    PopHeap();
    padInput = nullptr;
  }
}

kxUiKeyHelpApp* kxUiDialogApp::GetKeyHelp() {
  if (keyHelp != nullptr) return keyHelp;
  PushHeap();
  kxUiKeyHelpApp* bar = kxNew<kxUiKeyHelpApp>();
  if (bar != nullptr) children.push_back(bar);
  PopHeap();
  if (bar == nullptr) return nullptr;
  keyHelp = bar;
  if (padInput != nullptr) bar->padInput = padInput;
  bar->Setup();
  return bar;
}

void kxUiDialogApp::UsePad(int32_t pad) {
  if (padInput == nullptr) {
    PushHeap();
    padInput = ZOKX_NEW kxPadInput();
    PopHeap();
    if (padInput == nullptr) return;
    if (keyHelp != nullptr) keyHelp->padInput = padInput;
  }
  padInput->UseOnlySlot(pad);
}

void kxUiDialogApp::UseAllPads() {
  if (padInput != nullptr) padInput->ResetSlots();
}

void kxUiDialogApp::Open(const char* text, int32_t byId) {
  if (byId != 0) {
    SetMessageById(text, 1);
  } else {
    SetMessage(text, 1);
  }
  kxUiTransition::Open();
}

void kxUiDialogApp::ShowKeyHelpEntry(int32_t index) {
  if (keyHelp == nullptr || index < 0 || index >= kEntryCount) return;
  const uint32_t bit = 1u << index;
  if ((keyHelpEntryMask & bit) == 0) {
    keyHelpEntries[index] = keyHelp->AddPreset(kEntryPresets[index]);
    keyHelpEntryMask |= bit;
  } else {
    keyHelp->SetEntryVisible(1, keyHelpEntries[index]);
  }
}

void kxUiDialogApp::SetupKeyHelp(int32_t kind) {
  kxUiKeyHelpApp* bar = GetKeyHelp();
  if (bar == nullptr) return;
  bar->SetAllVisible(0);
  switch (kind) {
    case kOk: ShowKeyHelpEntry(0); break;
    case kCancel: ShowKeyHelpEntry(1); break;
    case kConfirmCancel:
      ShowKeyHelpEntry(2);
      ShowKeyHelpEntry(1);
      break;
    case kClose: ShowKeyHelpEntry(3); break;
    case kNoKeys: bar->SetEnable(0); return;
    default: break;
  }
  bar->SetEnable(1);
}

void kxUiDialogApp::SetButtonKind(int32_t kind, int32_t withKeyHelp) {
  buttonKind = kind;
  if (withKeyHelp != 0 && kind != kNoKeys) {
    SetupKeyHelp(kind);
  } else if (keyHelp != nullptr) {
    keyHelp->SetEnable(0);
  }
}

void kxUiDialogApp::SetButtonKindQuiet(int32_t kind) {
  buttonKind = kind;
  if (keyHelp != nullptr) keyHelp->SetEnable(0);
}

void kxUiDialogApp::SetOkButton() {
  buttonKind = kOk;
  SetupKeyHelp(kOk);
}

void kxUiDialogApp::OnCtrl() {
  if (CurrentPhase() != kOpened) return;
  uint32_t mask = 0;
  switch (buttonKind) {
    case kOk:
    case kClose: mask = kxGetDecideButton(); break;
    case kCancel: mask = kxGetCancelButton(); break;
    case kConfirmCancel: mask = kxGetDecideButton() | kxGetCancelButton(); break;
    default: return;
  }
  uint32_t pressed = 0;
  if (padInput != nullptr) {
    padInput->Update();
    pressed = padInput->GetTriggered();
    if (keyHelp != nullptr) pressed |= keyHelp->HitTest();
  } else {
    kxUiManager* manager = kxFramework::Get().uiManager;
    if (manager != nullptr && manager->padInput != nullptr) pressed = manager->padInput->GetTriggered();
    if (kxScreenInputManager* pointer = kxFramework::Get().screenInput) pressed |= pointer->GetButtonTriggers();
  }
  if ((mask & pressed) == 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kDecideSound, -1);
  kxUiTransition::Close();
}

void kxUiDialogApp::OnOpenRequested() {
  if (keyHelp == nullptr) return;
  keyHelp->SetDepth(position.z);
  keyHelp->kxUiTransition::Open();
}

void kxUiDialogApp::OnCloseRequested() {
  if (keyHelp != nullptr) keyHelp->kxUiTransition::Close();
}
