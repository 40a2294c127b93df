#include "boot/kxsceneautosavecaution.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "boot/kxbootinput.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifade.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kCtrlPriority = 28, kDrawPriority = 115;
constexpr uint32_t kTaskMask = 0xFFFDFFF4u;

}  // namespace

// ---- kxUiAutoSaveCaution

kxUiAutoSaveCaution::kxUiAutoSaveCaution()
    : kxUiDialogApp("kxUiAutoSaveCaution::Ctrl", kCtrlPriority, kTaskMask, "kxUiAutoSaveCaution::Draw", kDrawPriority,
                    kTaskMask) {}

void kxUiAutoSaveCaution::CreateParts(int32_t unused, const char* file, const char* node) {
  kxUiDialogApp::CreateParts(unused, file, node);
  saveIcon_ = elements.CreateClump(kFile, kSaveIconNode, kLayer);
  SetBackdropVisible(0);
}

void kxUiAutoSaveCaution::SetSize(float w, float h) { kxUiDialogApp::SetSize(w, h + kIconRoom); }

void kxUiAutoSaveCaution::OnLayout() {
  if (saveIcon_ == nullptr) return;
  zokxVector2 origin;
  GetOrigin(&origin, 0);
  saveIcon_->SetPosition(origin.x + requestedSize.x / 2.0f, origin.y + requestedSize.y - kIconFromBottom,
                         position.z - kIconDepth);
}

void kxUiAutoSaveCaution::OnOpeningEntered() {
  SetBackdropVisible(1);
  kxUiDialogApp::OnOpeningEntered();
}

void kxUiAutoSaveCaution::RequestClose() {
  const int32_t phase = GetPhase();
  if (phase == kOpening) {
    closePending_ = 1;
  } else {
    kxUiTransition::Close();
  }
}

void kxUiAutoSaveCaution::Ctrl() {
  kxUiDialogApp::Ctrl();
  if (CurrentPhase() != kOpened) return;
  if (delay_ > 0) --delay_;
  if (closePending_ != 0 && delay_ == 0) {
    closePending_ = 0;
    kxUiTransition::Close();
  }
}

// ---- kxSceneAutoSaveCaution

kxSceneAutoSaveCaution::~kxSceneAutoSaveCaution() { DeleteDialog(); }

void kxSceneAutoSaveCaution::DeleteDialog() {
  if (dialog_ == nullptr) return;
  zokxDestroy(dialog_);
  dialog_ = nullptr;
}

void kxSceneAutoSaveCaution::Begin(const char* /*previousName*/) {
  step_ = 0;
  frameCounter_ = 0;
  // Without a dialog the scene still runs its steps; the close then waits
  // only for the fade.
  dialog_ = ZOKX_NEW kxUiAutoSaveCaution();
  if (dialog_ == nullptr) return;
  dialog_->CreateDefault();
  dialog_->Layout();
  if (kxUiFontApp* message = dialog_->GetMessage()) message->SetLineAlign(1);
  // The scene reads the decide press itself.
  dialog_->SetButtonKindQuiet(kxUiDialogApp::kNoKeys);
  if (kxUiKeyHelpApp* bar = dialog_->GetKeyHelp()) {
    bar->Clear();
    bar->AddPreset(kxUiAutoSaveCaution::kSkipPreset);
    bar->SetEnable(1);
  }
}

void kxSceneAutoSaveCaution::Update() {
  kxUiFade* fade = kxFramework::Get().fade;
  switch (step_) {
    case 0:
      if (fade != nullptr) fade->FadeInDefault();
      if (dialog_ != nullptr) dialog_->Open(kxUiAutoSaveCaution::kTextId, 1);
      frameCounter_ = 0;
      step_ = 1;
      break;
    case 1: {
      ++frameCounter_;
      const zokxSystem* system = zokxSystem::Get();
      const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
      const bool timedOut = frameCounter_ > kWaitSeconds * rate;
      if (!timedOut && (kxReadBootTriggers() & kxGetDecideButton()) == 0) break;
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kDecideSound, -1);
      if (dialog_ != nullptr) dialog_->RequestClose();
      if (fade != nullptr) fade->FadeOutDefault();
      step_ = 2;
      break;
    }
    case 2: {
      const bool dialogDone = dialog_ == nullptr || dialog_->GetPhase() >= kxUiTransition::kClosing;
      if (dialogDone && (fade == nullptr || fade->IsDone())) step_ = 3;
      break;
    }
    case 3:
    case 4: ++step_; break;
    case 5:
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
      break;
    default: break;
  }
}

void kxSceneAutoSaveCaution::End() {
  DeleteTasks();
  DeleteDialog();
}
