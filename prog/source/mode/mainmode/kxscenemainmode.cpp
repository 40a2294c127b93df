#include "mode/mainmode/kxscenemainmode.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxscenemainmoderoot.h"
#include "mode/mainmode/kxuimainmode.h"
#include "mode/story/kxuistoryselectscenario.h"
#include "mode/tutorial/kxuitutorial.h"
#include "network/kxbuttonsetting.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"

namespace {

constexpr int32_t kBoardSceneCtrlPriority = 28, kBoardSceneDrawPriority = 115;
constexpr uint32_t kBoardSceneMask = 0xFFFDFFF4u;
// The skip key that ends the guide's line beside decide and cancel.
constexpr uint32_t kBoardSceneSkipKey = 8;

kxSceneMainMode* BoardSceneSelf(kxStateTableScene* scene) { return static_cast<kxSceneMainMode*>(scene); }

// A shared int of the root scene; null when it is missing.
int32_t* BoardSceneInt(const char* name) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  return shared != nullptr ? shared->Find(name)->Get<int32_t>() : nullptr;
}
// A missing value reads as 0.
int32_t BoardSceneReadInt(const char* name) {
  const int32_t* value = BoardSceneInt(name);
  return value != nullptr ? *value : 0;
}
void BoardSceneWriteInt(const char* name, int32_t value) {
  if (int32_t* target = BoardSceneInt(name)) *target = value;
}

kxUiKeyHelpApp* BoardSceneKeyHelp() {
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}
kxUiGuide* BoardSceneGuide() {
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  return menu != nullptr ? menu->GetGuide() : nullptr;
}
void BoardSceneBackground() {
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menu->SetBackground(2);
}

}  // namespace

kxSceneMainMode::kxSceneMainMode() {
  static const Handler table[kStateCount] = {&LoadState,       &OpenState,   &TutorialState, &BoardState,
                                             &SelectLoadState, &SelectState, &CloseState,    &LeaveState};
  SetStateTable(table, kStateCount);
}

kxSceneMainMode::~kxSceneMainMode() {
  DeleteSelect();
  DeleteTutorial();
  PushHeap();
  kxDelete(board_);
  board_ = nullptr;
  kxDelete(files_);
  files_ = nullptr;
  PopHeap();
}

void kxSceneMainMode::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  PushHeap();
  if (files_ == nullptr) files_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
  result_ = kLeaveMode;
  straightToSelect_ = BoardSceneReadInt(kxSceneMainModeRoot::kReturnTypeName) == kxSceneMainModeRoot::kReturnToSelect;
  ChangeState(kLoad);
}

void kxSceneMainMode::End() {
  // The common key help stays with the common menu: the screens below get
  // it back enabled.
  if (kxUiKeyHelpApp* keys = BoardSceneKeyHelp()) keys->SetEnable(1);
  DeleteSelect();
  DeleteTutorial();
  PushHeap();
  kxDelete(board_);
  board_ = nullptr;
  PopHeap();
  DeleteTasks();
  if (files_ != nullptr) files_->ReleaseAll();
  kxUiLoader::Release(kBoardClass);
  EndOnOwnHeap();
}

void kxSceneMainMode::DeleteSelect() {
  if (select_ == nullptr) return;
  PushHeap();
  kxDelete(select_);
  select_ = nullptr;
  PopHeap();
  kxUiLoader::Release(kSelectClass);
}

void kxSceneMainMode::DeleteTutorial() {
  if (tutorial_ == nullptr) return;
  PushHeap();
  kxDelete(tutorial_);
  tutorial_ = nullptr;
  PopHeap();
}

void kxSceneMainMode::OnSceneChanged(kxSceneChangeParamBase* /*param*/) {
  kxUiKeyHelpApp* keys = BoardSceneKeyHelp();
  if (BoardSceneReadInt(kxSceneMainModeRoot::kShowTutorialName) == 0 && keys != nullptr) keys->SetEnable(0);
  if ((GetState() == kSelectLoad || GetState() == kSelect) && select_ != nullptr) {
    select_->SetInputEnabled(1);
    SetupMainModeKeyHelp();
    // Back from a list opened over the standing panel screen (the missions),
    // the screen takes its bar back with its keys; one not yet open shows
    // its bar itself once it is.
    if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) {
      kxUiTransition* bar = menu->GetKeyHelpTransition();
      if (select_->GetState() == kxUiCmnBase::kCmnOpen && bar != nullptr)
        bar->Open();
      else
        CloseKeyHelp(menu);
    }
  }
  PlaySceneBgm(44, -1);
  LoadSoundSet(3, -1, -1);
  LoadSoundSet(8, -1, -1);
}

void kxSceneMainMode::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainMode* self = BoardSceneSelf(scene);
  // The moves made while the board's files load wait for its cursor (the
  // board takes them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kBoardClass);
    if (kxUiLoader::IsReady(kBoardClass) == 0) kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kBoardClass) == 0) return;
  kxGame::HideLoadingIcon();
  self->PushHeap();
  self->board_ = kxNew<kxUiMainMode>("kxUiMainMode::Ctrl", kBoardSceneCtrlPriority, kBoardSceneMask,
                                     "kxUiMainMode::Draw", kBoardSceneDrawPriority, kBoardSceneMask);
  self->PopHeap();
  if (self->board_ != nullptr) self->board_->Create();
  scene->ChangeState(kOpen);
}

void kxSceneMainMode::OpenState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainMode* self = BoardSceneSelf(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (fade != nullptr && fade->opacity > 0.0f) fade->FadeInDefault();
    BoardSceneBackground();
    self->openStep_ = 0;
    return;
  }
  if (phase != kFrame) return;
  if (self->openStep_ == 0) {
    if (fade != nullptr && !fade->IsDone()) return;
    self->openStep_ = 1;
  }
  if (self->openStep_ == 1) {
    if (self->board_ != nullptr && !self->board_->IsOpened()) return;
    self->openStep_ = 2;
  }
  const kxSaveData* save = GetSaveData();
  if (save != nullptr && save->IsTutorialShown(kIntroTutorial))
    BoardSceneWriteInt(kxSceneMainModeRoot::kShowTutorialName,
                       BoardSceneReadInt(kxSceneMainModeRoot::kBossTutorialName));
  // A missing value reads as 0: the board goes on without the tutorial.
  scene->ChangeState(BoardSceneReadInt(kxSceneMainModeRoot::kShowTutorialName) != 0 ? kTutorial : kBoard);
}

void kxSceneMainMode::TutorialState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainMode* self = BoardSceneSelf(scene);
  if (phase == kEnter) {
    if (BoardSceneReadInt(kxSceneMainModeRoot::kShowTutorialName) != 0) {
      self->PushHeap();
      self->tutorial_ = kxNew<kxUiTutorial>("kxUiTutorial::Ctrl", kBoardSceneCtrlPriority, kBoardSceneMask,
                                            "kxUiTutorial::Draw", kBoardSceneDrawPriority, kBoardSceneMask);
      self->PopHeap();
      if (self->tutorial_ != nullptr) {
        self->tutorial_->Reset();
        self->tutorial_->LoadTutorial(kTutorialName);
        self->tutorial_->SetOffset(-30.0f);
        // In front of the board, its header and its info box, as the main
        // mode's other screens hang their tutorials.
        self->tutorial_->SetDepth(-200.0f);
      }
      if (kxSaveData* save = GetSaveData()) save->SetTutorialShown(kIntroTutorial, 1);
      BoardSceneWriteInt(kxSceneMainModeRoot::kShowTutorialName, 0);
    }
    if (self->board_ != nullptr) self->board_->SetInputEnabled(0);
    return;
  }
  if (phase == kFrame) {
    if (self->tutorial_ != nullptr && !self->tutorial_->IsClosed()) return;
    if (self->board_ != nullptr && !self->board_->IsOpened()) return;
    scene->ChangeState(kBoard);
    return;
  }
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  if (kxUiKeyHelpApp* keys = BoardSceneKeyHelp()) keys->SetEnable(1);
  self->DeleteTutorial();
}

void kxSceneMainMode::BoardState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainMode* self = BoardSceneSelf(scene);
  kxUiMainMode* board = self->board_;
  if (phase == kEnter) {
    // The common key help may have been switched off on the way back from
    // a scene above: the board's own key help comes back with its input.
    if (kxUiKeyHelpApp* keys = BoardSceneKeyHelp()) keys->SetEnable(1);
    if (board == nullptr) return;
    if (self->returningFromSelect_ != 0) {
      board->ResumeInput();
      self->returningFromSelect_ = 0;
    } else {
      board->TakeInput();
    }
    return;
  }
  if (phase != kFrame || board == nullptr) return;
  if (board->tutorialRequested == 1) {
    board->tutorialRequested = 2;
    BoardSceneWriteInt(kxSceneMainModeRoot::kShowTutorialName, 1);
    scene->ChangeState(kTutorial);
    return;
  }
  if (self->straightToSelect_ != 0 && board->IsOpened()) {
    board->decided = 1;
    board->decisionIsPanel = 1;
  }
  if (board->decided == 0) return;
  if (board->decisionIsPanel != 0) {
    board->StopInput();
    self->straightToSelect_ = 0;
    self->result_ = kFight;
    scene->ChangeState(kSelectLoad);
  } else {
    self->result_ = kLeaveMode;
    scene->ChangeState(kClose);
  }
}

void kxSceneMainMode::SelectLoadState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kSelectClass);
    kxGame::ShowLoadingIcon();
    return;
  }
  if (phase != kFrame) return;
  kxUiGuide* guide = BoardSceneGuide();
  const bool talking = kxCmnMenuManager::IsGuideTalking(guide);
  if (talking) {
    const kxUiManager* ui = kxUiManager::Get();
    const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
    if ((pressed & (kxGetDecideButton() | kxGetCancelButton() | kBoardSceneSkipKey)) != 0) guide->StopVoice();
  }
  if (kxUiLoader::IsReady(kSelectClass) == 0) return;
  kxGame::HideLoadingIcon();
  if (!talking) scene->ChangeState(kSelect);
}

void kxSceneMainMode::SelectState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainMode* self = BoardSceneSelf(scene);
  if (phase == kEnter) {
    self->PushHeap();
    self->select_ =
        kxNew<kxUiStorySelectScenario>("kxUiStorySelectScenario::Ctrl", kBoardSceneCtrlPriority, kBoardSceneMask,
                                       "kxUiStorySelectScenario::Draw", kBoardSceneDrawPriority, kBoardSceneMask);
    self->PopHeap();
    if (self->select_ != nullptr) {
      self->select_->Reset();
      self->select_->RequestOpenClose(0);
    }
    BoardSceneBackground();
    self->returningFromSelect_ = 1;
    return;
  }
  if (phase == kFrame) {
    if (self->select_ != nullptr && !self->select_->IsClosed()) return;
    scene->ChangeState(self->select_ != nullptr && self->select_->decided == 1 ? kLeave : kBoard);
    return;
  }
  if (self->select_ != nullptr && self->select_->decided != 1) self->DeleteSelect();
}

void kxSceneMainMode::CloseState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainMode* self = BoardSceneSelf(scene);
  if (phase == kEnter) {
    if (self->board_ != nullptr) self->board_->Close();
  } else if (phase == kFrame) {
    if (self->board_ == nullptr || self->board_->IsClosed()) scene->ChangeState(kLeave);
  }
}

void kxSceneMainMode::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainMode* self = BoardSceneSelf(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeOut(kLeaveFadeTime);
    PlaySceneBgm(45, -1);
    return;
  }
  if (phase != kFrame) return;
  const kxSndSys* sound = kxSndSys::GetInstance();
  if (sound != nullptr && sound->IsBgmPlaying(0)) return;
  if (fade != nullptr && !fade->IsDone()) return;
  if (self->result_ == kFight) UnloadSoundSet(3);
  BoardSceneWriteInt(kxSceneMainModeRoot::kSelResultName, self->result_);
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  scene->ChangeState(-1);
}
