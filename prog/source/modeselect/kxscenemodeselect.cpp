#include "modeselect/kxscenemodeselect.h"

#include "app/rxwindow.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "modeselect/kxuimodeselect.h"
#include "network/kxinvitedparam.h"
#include "sound/kxsndsys.h"
#include "network/kxnetworkwrapper.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "window/window.h"
#include "zokxsystem.h"

namespace {

kxSceneModeSelect* g_modeSelect = nullptr;

kxSceneModeSelect* AsModeSelectScene(kxStateTableScene* scene) { return static_cast<kxSceneModeSelect*>(scene); }

kxUiCmnMenu* ModeSelectCmnMenu() { return kxCmnMenuManager::CurrentMenu(); }

bool ModeSelectJoinPending() {
  const kxInvitedParam* invited = kxFramework::Get().invitedParam;
  return invited != nullptr && invited->GetPending() != 0;
}

}  // namespace

kxSceneModeSelect::kxSceneModeSelect() {
  static const Handler table[kStateCount] = {&LoadState,  &FadeInState, &MenuState,
                                             &LeaveState, &AwayState,   &InvitationState};
  SetStateTable(table, kStateCount);
  g_modeSelect = this;
}

kxSceneModeSelect::~kxSceneModeSelect() {
  if (g_modeSelect == this) g_modeSelect = nullptr;
  kxGame::Get().invitationReady = 0;
  messages_.clear();
  DeleteScreen();
}

kxSceneModeSelect* kxSceneModeSelect::GetInstance() { return g_modeSelect; }

void kxSceneModeSelect::ReleaseScreen() {
  if (g_modeSelect == nullptr) return;
  g_modeSelect->DeleteScreen();
  kxUiLoader::Release(kxUiModeSelect::kLoaderClass);
}

void kxSceneModeSelect::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  PopHeap();
}

void kxSceneModeSelect::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    kxGameProperty::Set(*shared, GetOwnerRecord(), kOnlineMissionName, &onlineMission_);
  PopHeap();
  begun_ = 1;
  messages_.clear();
  ChangeState(ModeSelectJoinPending() ? kInvitation : kLoad);
}

void kxSceneModeSelect::End() {
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    shared->Remove(GetOwnerRecord(), kOnlineMissionName);
  DeleteScreen();
  DeleteTasks();
  PlaySceneBgm(4, -1);
  kxUiLoader::Release(kxUiModeSelect::kLoaderClass);
  if (begun_ != 0) {
    PushHeap();
    EndBase();
    PopHeap();
    begun_ = 0;
  }
}

void kxSceneModeSelect::OnSceneChanged(kxSceneChangeParamBase* /*param*/) {
  if (ModeSelectJoinPending()) return;
  kxUiCmnBase::HoldMenuMoves();
  PlaySceneBgm(3, -1);
  if (GetState() < 0) ChangeState(kLoad);
}

void kxSceneModeSelect::BuildScreen() {
  if (screen_ == nullptr) {
    PushHeap();
    screen_ = kxNew<kxUiModeSelect>();
    PopHeap();
    if (screen_ == nullptr) return;
  }
  screen_->ResetState();
  screen_->SetCursor(cursor_);
  screen_->SetFirstDisplay(firstDisplay_);
  firstDisplay_ = 0;
  // A battle that could not load came back here: its message comes first.
  std::string failedLoad = kxGame::TakeFailedLoadMessage();
  if (!failedLoad.empty()) messages_.push_front(failedLoad);
  while (!messages_.empty()) {
    screen_->PushMessage(messages_.front());
    messages_.pop_front();
  }
}

void kxSceneModeSelect::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneModeSelect* self = AsModeSelectScene(scene);
  if (phase == kEnter) {
    if (kxUiCmnMenu* menu = ModeSelectCmnMenu()) {
      menu->SetBackground(0);
      menu->shown = 1;
    }
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
      manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
    if (self->fadeOnReturn_ != 0)
      if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOut(0);
    kxUiLoader::StartLoad(kxUiModeSelect::kLoaderClass);
    LoadSoundSet(3, -1, -1);
    kxUiCmnBase::HoldMenuMoves();
    return;
  }
  if (phase != kFrame) return;
  // The presses made while the screen loads are the menu's, once it opens.
  kxUiCmnBase::HoldMenuMoves();
  if (kxUiLoader::IsReady(kxUiModeSelect::kLoaderClass) == 0 || !IsSoundLoadIdle()) return;
  self->BuildScreen();
  if (zokxSystem* system = zokxSystem::Get()) system->AssignPlayerDevices(0);
  scene->ChangeState(kFadeIn);
}

void kxSceneModeSelect::FadeInState(kxStateTableScene* scene, int32_t phase) {
  kxSceneModeSelect* self = AsModeSelectScene(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (self->fadeOnReturn_ != 0 && fade != nullptr) fade->FadeIn(kFadeTime);
    return;
  }
  if (phase == kFrame) kxUiCmnBase::HoldMenuMoves();
  if (phase == kFrame && (self->fadeOnReturn_ == 0 || fade == nullptr || fade->IsDone())) scene->ChangeState(kMenu);
}

void kxSceneModeSelect::MenuState(kxStateTableScene* scene, int32_t phase) {
  kxSceneModeSelect* self = AsModeSelectScene(scene);
  if (phase == kEnter) {
    if (kxUiCmnMenu* menu = ModeSelectCmnMenu()) menu->RequestOpenClose(0);
    if (self->screen_ != nullptr) self->screen_->RequestOpenClose(0);
    return;
  }
  if (phase == kLeave) {
    if (kxUiCmnMenu* menu = ModeSelectCmnMenu()) menu->HideInfoBar();
    return;
  }
  kxGame::Get().invitationReady = 1;
  if (self->screen_ != nullptr && !self->screen_->IsClosed()) return;
  self->chosenScene_ = self->screen_ != nullptr ? self->screen_->GetResult() : 0;
  self->fadeOnReturn_ = self->screen_ != nullptr && !self->screen_->IsFadeOnLeave() ? 0 : 1;
  scene->ChangeState(kLeaving);
}

void kxSceneModeSelect::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneModeSelect* self = AsModeSelectScene(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  // From the frame the screen has closed: the moves are for the scene chosen.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if ((self->chosenScene_ == 0 || self->fadeOnReturn_ != 0) && fade != nullptr) fade->FadeOut(kFadeTime);
    return;
  }
  if (phase != kFrame) return;
  const bool noFade = self->chosenScene_ != 0 && self->fadeOnReturn_ == 0;
  if (!noFade && fade != nullptr && !fade->IsDone()) return;
  int32_t quit = 0;
  if (self->screen_ != nullptr) {
    self->cursor_ = self->screen_->GetCursor();
    quit = self->screen_->IsQuitRequested();
    self->screen_->ReleaseAll();
  }
  kxUiCmnMenu* menu = ModeSelectCmnMenu();
  if (self->cursor_ >= kxUiModeSelect::kOffline && self->cursor_ <= kxUiModeSelect::kPractice && menu != nullptr) {
    menu->shown = 0;
    if (kxUiKeyHelpApp* bar = menu->GetKeyHelp()) bar->Clear();
  }
  // Quitting asks the game window to close, which the application turns
  // into its quit event.
  if (quit != 0)
    if (rxWindow* window = rxWindow::GetCurrent())
      if (platform::window::Window* platformWindow = window->GetPlatformWindow())
        platformWindow->SendMessage(platform::window::kMsgClose, 0, 0);
  if (self->chosenScene_ != 0) {
    kxCmnMenuManager::GoToScene(self->chosenScene_);
  } else {
    if (menu != nullptr) menu->shown = 0;
    self->chosenScene_ = kBootRootScene;
    if (kxSceneManager* scenes = kxFramework::Get().sceneManager) {
      if (scenes->IsSceneInStack(kBootRootScene))
        scenes->ScenePopTo(kBootRootScene);
      else
        scenes->ScenePop();
    }
    self->fadeOnReturn_ = 1;
  }
  scene->ChangeState(kAway);
}

void kxSceneModeSelect::AwayState(kxStateTableScene* scene, int32_t phase) {
  // The scene asked for comes next: the moves made meanwhile are its.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kFrame) scene->ChangeState(kLoad);
}

void kxSceneModeSelect::InvitationState(kxStateTableScene* scene, int32_t phase) {
  kxSceneModeSelect* self = AsModeSelectScene(scene);
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (phase == kEnter) {
    if (scenes != nullptr) scenes->SceneChange(kxUiModeSelect::kOnlineCheckScene);
    return;
  }
  if (phase != kFrame) return;
  if (!ModeSelectJoinPending()) {
    scene->ChangeState(kLoad);
    return;
  }
  const int32_t result = kxNetworkWrapper::GetUseCheckResult();
  if (result == kxUiModeSelect::kNetAllowed || result == kxUiModeSelect::kNetRestricted) {
    if (scenes != nullptr && scenes->GetCurrentSceneId() == kSceneId) scenes->SceneChangeNow(kOnlineScene);
  } else if (result == kxUiModeSelect::kNetCheckFailed) {
    self->messages_.push_back(kxGetText("contentscheck_08_PC"));
    if (kxInvitedParam* invited = kxFramework::Get().invitedParam) invited->ClearPending();
    scene->ChangeState(kLoad);
  }
}
