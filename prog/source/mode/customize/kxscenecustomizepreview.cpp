#include "mode/customize/kxscenecustomizepreview.h"

#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/customize/kxuicustomizepreview.h"
#include "mode/customize/kxuicustomizesoundeffect.h"
#include "mode/kxcmnmenumanager.h"
#include "sound/kxsndsys.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

kxSceneCustomizePreview::kxSceneCustomizePreview() : kxSceneCustomizeSoundEffect(0) {}

kxSceneCustomizePreview::~kxSceneCustomizePreview() {
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menu->shown = 1;
  if (preview_ != nullptr) {
    PushHeap();
    kxDelete(preview_);
    PopHeap();
  }
  preview_ = nullptr;
}

void kxSceneCustomizePreview::OpenScreen() {
  kxSceneCustomizeSoundEffect::OpenScreen();
  if (preview_ == nullptr) {
    PushHeap();
    preview_ = kxNew<kxUiCustomizePreview>();
    PopHeap();
  }
  if (preview_ != nullptr) preview_->Open();
  const kxCustomizeSelection* selection = GetCustomizeSelection();
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 30;
  const kxCustomizePreviewFrames frames =
      kxReadCustomizePreviewFrames(tables_.FindRecord(selection->firstAnimationId), rate);
  letteringFrame_ = frames.lettering;
  lineFrame_ = frames.line;
  if (preview_ != nullptr) preview_->SetLine(selection->lineTextId, -1);
  if (screen_ != nullptr) {
    screen_->SetEditing(0);
    screen_->SetLetteringFrozen(1);
  }
  counter_ = 0;
  finished_ = 0;
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menu->shown = 0;
}

void kxSceneCustomizePreview::OpenState() {
  kxSceneCustomizeSoundEffect::OpenState();
  if (preview_ != nullptr) preview_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
}

void kxSceneCustomizePreview::RunScreen() {
  kxSceneCustomizeSoundEffect::RunScreen();
  if (GetState() != kRun || preview_ == nullptr) return;
  const kxUiManager* ui = kxUiManager::Get();
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  if (system != nullptr && (pressed & system->confirmMask) != 0) {
    counter_ = 0;
    finished_ = 0;
    editor_.ResetAnimation();
  }
  const kxSndSys* sound = kxSndSys::GetInstance();
  const bool voice = sound != nullptr && sound->IsBgmPlaying(kVoiceChannel);
  if (screen_ != nullptr) screen_->SetEditing(counter_ > lineFrame_ && !voice ? 1 : 0);
  if (finished_ == 0) {
    if (counter_ == letteringFrame_ && screen_ != nullptr) {
      screen_->SetLetteringFrozen(0);
      screen_->RestartLettering();
    }
    if (counter_ == lineFrame_) preview_->SpeakLine();
    // The loop once the move has played out; the preview is over once both
    // frames have passed as well.
    if (editor_.IsMainAnimationDone()) {
      editor_.PlayLoopAnimation();
      if (counter_ > letteringFrame_ && counter_ > lineFrame_) finished_ = 1;
    }
    ++counter_;
  }
  if (preview_->IsClosed()) {
    nextScene_ = preview_->GetResult();
    ChangeState(kLeave);
  }
}
