#include "boot/kxsceneautoload.h"

#include <cstdio>

#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "savedata/kxsaveutil.h"
#include "system/ui/cmn/kxsavemessage.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuisaveicon.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kAutoLoadCtrlPriority = 28, kAutoLoadDrawPriority = 115;

void AutoLoadClearFade() {
  if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeIn(0);
}

int32_t AutoLoadFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
}

}  // namespace

kxSceneAutoLoad::kxSceneAutoLoad() { message_ = ZOKX_NEW kxSaveMessage(); }

kxSceneAutoLoad::~kxSceneAutoLoad() {
  zokxDestroy(icon_);
  icon_ = nullptr;
  zokxDestroy(message_);
  message_ = nullptr;
}

void kxSceneAutoLoad::Begin(const char* /*previousName*/) {
  BeginBase();
  icon_ = ZOKX_NEW kxUiSaveIcon();
  if (icon_ != nullptr) {
    icon_->Create();
    icon_->Show();
  }
  AddTask("kxSceneAutoLoad::Ctrl", kAutoLoadCtrlPriority, 0, this, &kxSceneAutoLoad::IconCtrl);
  AddTask("kxSceneAutoLoad::Draw", kAutoLoadDrawPriority, 0, this, &kxSceneAutoLoad::IconDraw);
  kxSaveUtil::SetSaveDataReady(0);
  kxSaveUtil* util = kxSaveUtil::GetInstance();
  loadQueued_ = util != nullptr && util->Load(kxSaveUtil::kFileName) != 0 ? 1 : 0;
  state_ = kReading;
  step_ = 0;
  frameCounter_ = 0;
}

void kxSceneAutoLoad::End() {
  DeleteTasks();
  zokxDestroy(icon_);
  icon_ = nullptr;
  EndBase();
}

void kxSceneAutoLoad::IconCtrl() {
  if (icon_ != nullptr) icon_->Ctrl();
}

void kxSceneAutoLoad::IconDraw() {
  if (icon_ != nullptr) icon_->Draw();
}

void kxSceneAutoLoad::SetState(int32_t state) {
  state_ = state;
  step_ = 0;
  frameCounter_ = 0;
}

void kxSceneAutoLoad::SetStep(int32_t step) {
  step_ = step;
  frameCounter_ = 0;
}

void kxSceneAutoLoad::Finish() {
  if (icon_ != nullptr) icon_->Hide();
  SetState(kFinishing);
}

bool kxSceneAutoLoad::DecidePressed() const {
  uint32_t buttons = 0;
  if (kxUiKeyHelpApp* bar = message_ != nullptr ? message_->GetKeyHelp() : nullptr) buttons |= bar->HitTest();
  const kxUiManager* ui = kxFramework::Get().uiManager;
  if (ui != nullptr && ui->padInput != nullptr) buttons |= ui->padInput->GetTriggered();
  return (buttons & kxGetDecideButton()) != 0;
}

void kxSceneAutoLoad::Update() {
  switch (state_) {
    case kReading: UpdateReading(); break;
    case kDamaged: UpdateDamaged(); break;
    case kNewer: UpdateNewer(); break;
    case kUsable: UpdateUsable(); break;
    case kNoFile: UpdateNoFile(); break;
    case kFreshSave: UpdateFreshSave(); break;
    case kFinishing: UpdateFinishing(); break;
    default: break;
  }
  ++frameCounter_;
}

void kxSceneAutoLoad::UpdateReading() {
  kxSaveUtil* util = kxSaveUtil::GetInstance();
  // A read refused because another request of the save is in flight (a
  // write the start-up asked for) is asked again once that one is done:
  // the refusal says nothing of the file, and taking it for a missing one
  // would warn "no save" and write a fresh save over the player's.
  if (util != nullptr && loadQueued_ == 0) {
    loadQueued_ = util->Load(kxSaveUtil::kFileName) != 0 ? 1 : 0;
    return;
  }
  if (util != nullptr && !util->IsLoadFinished()) return;
  const kxSaveRequestParam& result = kxSaveRequestParam::Get();
  if (util == nullptr || result.values[0] == 0) {
    SetState(kNoFile);
  } else if (util->GetWorkCopy().IsNewerVersion()) {
    SetState(kNewer);
  } else if (util->GetWorkCopy().IsChecksumValid() && result.values[1] == 0) {
    util->CopyWorkCopyTo(GetSaveData());
    CopySaveDataToSnapshot();
    SetState(kUsable);
  } else {
    SetState(kDamaged);
  }
}

void kxSceneAutoLoad::UpdateDamaged() {
  if (message_ == nullptr) {
    kxSaveUtil::KeepReplacedFile(kxSaveUtil::kFileName, "is damaged");
    SetState(kFreshSave);
    return;
  }
  if (step_ == 0) {
    AutoLoadClearFade();
    // Said once, with the question: which file, why, and what "yes" does.
    if (reported_ == 0) {
      reported_ = 1;
      const bool partial = kxSaveRequestParam::Get().values[1] != 0;
      std::fprintf(stderr,
                   "save: \"%s\" is damaged (%s); the game asks whether to start a new save, which keeps it as "
                   "\"%s.bad\"\n",
                   kxSaveUtil::kFileName, partial ? "it cannot be read in full" : "its checksum does not match",
                   kxSaveUtil::kFileName);
    }
    message_->ShowBrokenError();
    SetStep(1);
  } else if (step_ == 1 && message_->IsClosed()) {
    // The player cannot go on without overwriting: "no" asks again.
    if (message_->GetChoice() == kxSaveMessage::kYes) {
      kxSaveUtil::KeepReplacedFile(kxSaveUtil::kFileName, nullptr);
      SetState(kFreshSave);
    } else {
      SetStep(0);
    }
  }
}

// The newer file is kept as it is: the game goes on with a reset record and
// writes nothing in this run (a save of the reset record would overwrite
// the newer file), and the title goes on with it instead of asking again.
void kxSceneAutoLoad::KeepNewerFile() {
  if (kxSaveData* live = GetSaveData()) live->Reset();
  if (kxSaveUtil* util = kxSaveUtil::GetInstance()) util->SetSaveEnabled(0);
  std::fprintf(stderr, "save: \"%s\" is of a newer version; it is kept untouched and the game goes on without saving\n",
               kxSaveUtil::kFileName);
  kxSaveUtil::SetSaveDataReady(0);
  // The player is told that this session's progress will not be saved.
  kxSaveUtil* util = kxSaveUtil::GetInstance();
  if (message_ != nullptr && util != nullptr && util->TakeCannotSaveNotice()) {
    message_->ShowCannotSave();
    SetStep(kCannotSaveShown);
    return;
  }
  Finish();
}

bool kxSceneAutoLoad::UpdateCannotSave() {
  if (step_ == kCannotSaveShown) {
    // Only a press once it stands open closes it: a press still held from
    // the question before must not take the notice away unseen.
    if (message_->IsOpen() && DecidePressed()) {
      message_->Close();
      SetStep(kCannotSaveClosing);
    }
    return false;
  }
  return message_->IsClosed();
}

void kxSceneAutoLoad::UpdateNewer() {
  if (message_ == nullptr) {
    KeepNewerFile();
    return;
  }
  if (step_ == kCannotSaveShown || step_ == kCannotSaveClosing) {
    if (UpdateCannotSave()) Finish();
    return;
  }
  switch (step_) {
    case 0:
      AutoLoadClearFade();
      message_->ShowVersionError();
      SetStep(20);
      break;
    case 20:
      if (!message_->IsClosed()) break;
      if (message_->GetChoice() == kxSaveMessage::kYes) {
        message_->ShowVersionError2();
        SetStep(21);
      } else {
        KeepNewerFile();
      }
      break;
    case 21:
      if (!message_->IsClosed()) break;
      if (message_->GetChoice() == kxSaveMessage::kYes) {
        // Overwriting is asked for: a newer file kept by an earlier load of
        // this run no longer holds the saving back.
        if (kxSaveUtil* util = kxSaveUtil::GetInstance()) util->SetSaveEnabled(1);
        kxSaveUtil::KeepReplacedFile(kxSaveUtil::kFileName, "is of a newer version");
        SetState(kFreshSave);
      } else {
        KeepNewerFile();
      }
      break;
    default: break;
  }
}

void kxSceneAutoLoad::UpdateUsable() {
  ApplySaveOptions();
  kxSaveUtil::SetSaveDataReady(1);
  Finish();
}

void kxSceneAutoLoad::UpdateNoFile() {
  if (message_ == nullptr) {
    SetState(kFreshSave);
    return;
  }
  switch (step_) {
    case 0:
      AutoLoadClearFade();
      message_->ShowSaveWarn();
      SetStep(1);
      break;
    case 1:
      if (DecidePressed()) {
        message_->Close();
        SetStep(2);
      }
      break;
    case 2:
      if (!message_->IsClosed()) break;
      if (icon_ != nullptr) icon_->Show();
      SetState(kFreshSave);
      break;
    default: break;
  }
}

void kxSceneAutoLoad::UpdateFreshSave() {
  switch (step_) {
    case 0: {
      if (message_ != nullptr) message_->ShowSaveNow();
      SetStep(1);
      if (kxSaveData* live = GetSaveData()) live->Reset();
      // The automatic save goes above this scene and shows no icon of its
      // own; this scene waits below it.
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
        scenes->SceneChange(kAutoSaveSceneId, kxSceneHelperChangeParam(0));
      break;
    }
    case 1: SetStep(2); break;
    case 2:
      if (message_ == nullptr || message_->IsOpen()) {
        if (message_ != nullptr) message_->Close();
        SetStep(3);
      }
      break;
    case 3:
      if (message_ != nullptr && !message_->IsClosed()) break;
      if (kxSaveUtil::IsSaveDataReady() != 0) {
        if (message_ != nullptr) message_->ShowSaveFinish();
        kxSaveRequestParam::Set(1, 0, 0);
        SetStep(4);
      } else {
        // The first write failed (a full disk, a folder that cannot be
        // written): nothing is reported as saved. Asking again at the next
        // title would fail the same way for ever, so the game goes on with
        // the fresh record and without saving, and says so once.
        kxSaveUtil* util = kxSaveUtil::GetInstance();
        if (util != nullptr) util->SetSaveEnabled(0);
        std::fprintf(stderr, "save: \"%s\" cannot be written; the game goes on without saving\n",
                     kxSaveUtil::kFileName);
        if (message_ != nullptr && util != nullptr && util->TakeCannotSaveNotice()) {
          message_->ShowCannotSave();
          SetStep(kCannotSaveShown);
        } else {
          SetState(kUsable);
        }
      }
      break;
    case kCannotSaveShown:
    case kCannotSaveClosing:
      if (UpdateCannotSave()) SetState(kUsable);
      break;
    case 4:
      if (frameCounter_ > AutoLoadFrameRate() * 120 / 60) {
        if (message_ != nullptr) message_->Close();
        SetState(kUsable);
      }
      break;
    default: break;
  }
}

void kxSceneAutoLoad::UpdateFinishing() {
  if (icon_ != nullptr && !icon_->IsHidden()) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
    scenes->ScenePop(kxSceneHelperChangeParam(kReturnValue));
  state_ = kIdle;
}
