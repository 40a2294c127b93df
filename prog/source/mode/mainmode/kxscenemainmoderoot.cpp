#include "mode/mainmode/kxscenemainmoderoot.h"

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/story/kxuistoryframe.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "ui/kxfileloadlistforui.h"

kxSceneMainModeRoot* kxSceneMainModeRoot::running_ = nullptr;

namespace {

constexpr const char* kMainModeRootIntNames[6] = {
    kxSceneMainModeRoot::kShowTutorialName,   kxSceneMainModeRoot::kRuleTutorialName,
    kxSceneMainModeRoot::kSecretTutorialName, kxSceneMainModeRoot::kBossTutorialName,
    kxSceneMainModeRoot::kRewardTutorialName, kxSceneMainModeRoot::kBattleResultName};
// The save's tutorial numbers that clear the first, second, third and
// fifth of those values (the boss value has none).
constexpr int32_t kMainModeRootTutorialOf[6] = {6, 7, 8, -1, 10, -1};

kxSceneMainModeRoot* MainModeRootSelf(kxStateTableScene* scene) { return static_cast<kxSceneMainModeRoot*>(scene); }
kxSceneManager* MainModeRootScenes() { return kxFramework::Get().sceneManager; }

}  // namespace

kxSceneMainModeRoot::kxSceneMainModeRoot() {
  static const Handler table[kStateCount] = {&LoadState,      &LeaveState,   &BoardState,
                                             nullptr,         &PrepareState, &BattleState,
                                             &StoryDemoState, nullptr,       &AfterBattleState};
  SetStateTable(table, kStateCount);
  kxMainModeTelemetryTime(true);
}

kxSceneMainModeRoot::~kxSceneMainModeRoot() {
  kxMainModeTelemetryTime(false);
  if (running_ == this) running_ = nullptr;
  kxDelete(files_);
  files_ = nullptr;
}

void kxSceneMainModeRoot::Begin(const char* /*previousName*/) {
  if (const kxSaveData* save = GetSaveData()) {
    if (save->options.tutorialSwitch != 0)
      for (int32_t i : {0, 1, 2, 3, 4}) ints_[i] = 0;
    for (int32_t i = 0; i < 6; ++i)
      if (kMainModeRootTutorialOf[i] >= 0 && save->IsTutorialShown(kMainModeRootTutorialOf[i])) ints_[i] = 0;
  }
  storySelResult_ = 0;
  BeginOnOwnHeap();
  PushHeap();
  if (files_ == nullptr) files_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
    PushHeap();
    kxSharedOwnerRecord& owner = GetOwnerRecord();
    shared->Set(owner, kSelResultName, &storySelResult_);
    shared->Set(owner, kReturnTypeName, &storyReturnType_);
    shared->Set(owner, kxDuelSettingParam::kSharedName, &missions_);
    for (int32_t i = 0; i < 6; ++i) shared->Set(owner, kMainModeRootIntNames[i], &ints_[i]);
    PopHeap();
    registered_ = 1;
  }
  running_ = this;
  LoadSoundSet(8, -1, -1);
  PlaySceneBgm(4, -1);
  kxSetMainModeDuelMode(kMainModeDuel);
  ChangeState(kLoad);
}

void kxSceneMainModeRoot::End() {
  if (registered_ != 0) {
    if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
      PushHeap();
      kxSharedOwnerRecord& owner = GetOwnerRecord();
      shared->Remove(owner, kxDuelSettingParam::kSharedName);
      shared->Remove(owner, kReturnTypeName);
      shared->Remove(owner, kSelResultName);
      for (const char* name : kMainModeRootIntNames) shared->Remove(owner, name);
      PopHeap();
    }
    registered_ = 0;
  }
  DestroyStoryFrame();
  EndOnOwnHeap();
  if (running_ == this) running_ = nullptr;
  PlaySceneBgm(45, -1);
  UnloadSoundSet(8);
  UnloadSoundSet(9);
  DeleteTasks();
  if (files_ != nullptr) files_->ReleaseAll();
  missions_.Clear();
}

void kxSceneMainModeRoot::SetStoryReturnType(int32_t type) {
  if (running_ != nullptr) running_->storyReturnType_ = type;
}

void kxSceneMainModeRoot::SetMainModeMatchResult(int32_t result) {
  if (running_ != nullptr) running_->matchResult_ = result;
}

int32_t kxSceneMainModeRoot::GetMainModeMatchResult() { return running_ != nullptr ? running_->matchResult_ : 0; }

bool kxSceneMainModeRoot::ConfigureMainModeBattle() {
  // The current panel comes from the save and the tables: one that is not
  // in the table starts no battle.
  const MainModePanelParam* panel = FindMainModePanel(-1, -1);
  if (panel == nullptr || !kxConfigureMainModeDuel(*panel, &missions_)) return false;
  matchResult_ = 0;
  storyReturnType_ = -1;
  return true;
}

void kxSceneMainModeRoot::StartBattle() {
  if (!ConfigureMainModeBattle()) {
    ChangeState(kBoard);
    return;
  }
  if (kxSceneManager* scenes = MainModeRootScenes()) scenes->SceneChange(kBattleRootScene);
}

void kxSceneMainModeRoot::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainModeRoot* self = MainModeRootSelf(scene);
  if (phase != kFrame) return;
  self->missions_.Load();
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menu->SetBackground(2);
  scene->ChangeState(kBoard);
}

void kxSceneMainModeRoot::LeaveState(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase == kEnter) {
    RequestAutoSave();
  } else if (phase == kFrame) {
    if (kxSceneManager* scenes = MainModeRootScenes()) scenes->ScenePop();
  }
}

void kxSceneMainModeRoot::BoardState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainModeRoot* self = MainModeRootSelf(scene);
  if (phase == kEnter) {
    self->storySelResult_ = 0;
    if (kxSceneManager* scenes = MainModeRootScenes()) scenes->SceneChange(kBoardScene);
    return;
  }
  if (phase != kFrame) return;
  if (self->storySelResult_ == 1)
    scene->ChangeState(kPrepare);
  else if (self->storySelResult_ == 2)
    scene->ChangeState(kLeave);
}

void kxSceneMainModeRoot::PrepareState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kBattle);
}

void kxSceneMainModeRoot::BattleState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainModeRoot* self = MainModeRootSelf(scene);
  if (phase == kEnter) {
    if (!self->ConfigureMainModeBattle()) {
      // Changing state inside an enter runs the board state's enter now.
      scene->ChangeState(kBoard);
      return;
    }
    if (kxSceneManager* scenes = MainModeRootScenes()) scenes->SceneChange(kBattleRootScene);
  } else if (phase == kFrame) {
    scene->ChangeState(kAfterBattle);
  }
}

void kxSceneMainModeRoot::StoryDemoState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainModeRoot* self = MainModeRootSelf(scene);
  if (phase == kEnter) {
    self->storySelResult_ = 0;
    // The demo takes value 1 as the mark of a demo after a battle.
    if (kxSceneManager* scenes = MainModeRootScenes())
      scenes->SceneChange(kStoryDemoScene, kxSceneHelperChangeParam(1));
  } else if (phase == kFrame) {
    scene->ChangeState(kAfterBattle);
  }
}

void kxSceneMainModeRoot::AfterBattleState(kxStateTableScene* scene, int32_t phase) {
  kxSceneMainModeRoot* self = MainModeRootSelf(scene);
  if (phase == kEnter) {
    self->countdown_ = kBattleCountdown;
    return;
  }
  if (phase != kFrame) return;
  if (self->countdown_ > 0) {
    --self->countdown_;
    return;
  }
  if (self->storyReturnType_ == kReturnStoryDemo) {
    scene->ChangeState(kStoryDemo);
  } else if (self->storyReturnType_ == kReturnRematch) {
    self->StartBattle();
  } else {
    scene->ChangeState(kBoard);
  }
}
