#include "boot/kxsceneautosave.h"

#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveutil.h"
#include "sound/kxsndsys.h"
#include "std/zokxstring.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuisaveicon.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuimanager.h"

namespace {

constexpr int32_t kAutoSaveCtrlPriority = 28, kAutoSaveDrawPriority = 115;
// The failure window stands in front of what is on screen.
constexpr float kAutoSaveWindowLift = 20.0f;

}  // namespace

kxSceneAutoSave::~kxSceneAutoSave() {
  zokxDestroy(icon_);
  icon_ = nullptr;
  zokxDestroy(failedWindow_);
  failedWindow_ = nullptr;
}

void kxSceneAutoSave::Begin(const char* /*previousName*/) { BeginBase(); }

void kxSceneAutoSave::End() {
  DeleteTasks();
  zokxDestroy(icon_);
  icon_ = nullptr;
  EndBase();
}

void kxSceneAutoSave::IconCtrl() {
  if (icon_ != nullptr) icon_->Ctrl();
}

void kxSceneAutoSave::IconDraw() {
  if (icon_ != nullptr) icon_->Draw();
}

void kxSceneAutoSave::OnSceneChanged(kxSceneChangeParamBase* param) {
  // A parameter of another class counts as none.
  const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param);
  showIcon_ = helper == nullptr || helper->value == 1 ? 1 : 0;
  kxSaveData* live = GetSaveData();
  kxSaveUtil* util = kxSaveUtil::GetInstance();
  if (live != nullptr) live->UpdateChecksum();
  // An unchanged record and a refused request write nothing and show
  // nothing.
  if (util == nullptr || live == nullptr || util->Save(0, kxSaveUtil::kFileName, live) == 0) {
    state_ = kFinishing;
    return;
  }
  state_ = kWriting;
  if (showIcon_ == 0) return;
  icon_ = ZOKX_NEW kxUiSaveIcon();
  if (icon_ != nullptr) {
    icon_->Create();
    icon_->Show();
  }
  AddTask("kxSceneAutoSave::Ctrl", kAutoSaveCtrlPriority, 0, this, &kxSceneAutoSave::IconCtrl);
  AddTask("kxSceneAutoSave::Draw", kAutoSaveDrawPriority, 0, this, &kxSceneAutoSave::IconDraw);
}

void kxSceneAutoSave::Finish() {
  if (icon_ != nullptr) icon_->Hide();
  state_ = kFinishing;
}

void kxSceneAutoSave::Update() {
  // The presses made while the game saves are for the screen it returns to;
  // the failure window takes its own.
  if (state_ == kWriting || state_ == kFinishing) kxUiCmnBase::HoldMenuMoves();
  switch (state_) {
    case kWriting: {
      kxSaveUtil* util = kxSaveUtil::GetInstance();
      if (util != nullptr && !util->IsWriteFinished()) break;
      const int32_t result =
          util != nullptr ? util->GetWriteResult(kxSaveUtil::kFileName) : kxSaveManager::kResultWriteFailed;
      if (result == kxSaveManager::kResultOk) {
        CopySaveDataToSnapshot();
        kxSaveUtil::SetSaveDataReady(1);
        Finish();
      } else if (result == kxSaveManager::kResultDiskFull) {
        kxSaveUtil::SetSaveDataReady(0);
        diskFull_ = 1;
        state_ = kBuildingWindow;
      } else {
        // The save does not exist: no snapshot, so the next automatic save
        // writes again; the storage has named the cause on stderr, and the
        // player is told once that this session will not be saved (the
        // automatic load's own first save is told by the load, below which
        // it runs).
        kxSaveUtil::SetSaveDataReady(0);
        const kxSceneManager* scenes = kxFramework::Get().sceneManager;
        const bool underLoad = scenes != nullptr && scenes->IsSceneInStack(kAutoLoadSceneId);
        if (!underLoad && util != nullptr && util->TakeCannotSaveNotice()) {
          diskFull_ = 0;
          state_ = kBuildingWindow;
        } else {
          Finish();
        }
      }
      break;
    }
    case kFinishing:
      if (icon_ != nullptr && !icon_->IsHidden()) break;
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
        scenes->ScenePop(kxSceneHelperChangeParam(kReturnValue));
      state_ = kIdle;
      break;
    case kBuildingWindow: BuildFailedWindow(); break;
    case kWindowShown: UpdateFailedWindow(); break;
    default: break;
  }
}

void kxSceneAutoSave::BuildFailedWindow() {
  zokxDestroy(failedWindow_);
  failedWindow_ = ZOKX_NEW kxUiSelectWindowApp("FailedWindow::Ctrl", kAutoSaveCtrlPriority, kFailedWindowMask,
                                               "FailedWindow::Draw", kAutoSaveDrawPriority, kFailedWindowMask);
  if (failedWindow_ != nullptr) {
    failedWindow_->CreateDefault();
    if (kxUiKeyHelpApp* bar = failedWindow_->GetKeyHelp()) bar->AddPreset(0);
    zokxString text;
    if (diskFull_ != 0) {
      kxTextReplaceString(text, kxGetText(kFullTextId), kNeededSpace);
    } else {
      text = kxGetText(kCannotSaveTextId);
    }
    failedWindow_->SetMessage(text.c_str());
    failedWindow_->soundFlags = 0;
    if (kxUiSelectListApp* list = failedWindow_->GetList()) list->flags &= ~kxUiSelectListApp::kCancel;
    const zokxVector3 at = failedWindow_->GetPosition();
    failedWindow_->SetPosition(at.x, at.y, at.z - kAutoSaveWindowLift);
    failedWindow_->kxUiTransition::Open();
  }
  state_ = kWindowShown;
}

void kxSceneAutoSave::UpdateFailedWindow() {
  if (failedWindow_ == nullptr) {
    Finish();
    return;
  }
  if (failedWindow_->GetCurrentPhase() == kxUiTransition::kOpened) {
    uint32_t buttons = 0;
    if (failedWindow_->keyHelp != nullptr) buttons |= failedWindow_->keyHelp->HitTest();
    const kxUiManager* ui = kxFramework::Get().uiManager;
    if (ui != nullptr && ui->padInput != nullptr) buttons |= ui->padInput->GetTriggered();
    if ((buttons & kxGetDecideButton()) != 0) {
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kConfirmSound, -1);
      failedWindow_->kxUiTransition::Close();
    }
    return;
  }
  if (failedWindow_->GetPhase() == kxUiTransition::kClosed) Finish();
}
