#include "mode/story/kxscenestorymission.h"

#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/story/kxuistorymission.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"

namespace {

kxStoryMissionScreenMaker g_storyMissionMaker = nullptr;

kxSceneStoryMissionBase* MissionSceneSelf(kxStateTableScene* scene) {
  return static_cast<kxSceneStoryMissionBase*>(scene);
}

bool MissionSceneFadeDone() {
  const kxUiFade* fade = kxFramework::Get().fade;
  return fade == nullptr || fade->IsDone();
}

}  // namespace

void kxSetStoryMissionScreenMaker(kxStoryMissionScreenMaker maker) { g_storyMissionMaker = maker; }

kxSceneStoryMissionBase::kxSceneStoryMissionBase(int32_t secret) : secret_(secret) {
  static const Handler table[kStateCount] = {&LoadState, &FadeInState, &RunState, &LeaveState};
  SetStateTable(table, kStateCount);
}

kxSceneStoryMissionBase::~kxSceneStoryMissionBase() { DeleteScreen(); }

void kxSceneStoryMissionBase::DeleteScreen() {
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  PopHeap();
}

void kxSceneStoryMissionBase::End() {
  DeleteScreen();
  DeleteTasks();
  kxUiLoader::Release(kScreenClass);
}

void kxSceneStoryMissionBase::ReadParam(kxSceneChangeParamBase* param) {
  const kxSceneHelperChangeParam* value = IsKindOf<kxSceneHelperChangeParam>(param);
  fromAbove_ = value != nullptr && value->value == 1 ? 1 : 0;
}

void kxSceneStoryMissionBase::OpenScreen() {
  if (screen_ == nullptr && g_storyMissionMaker != nullptr) {
    PushHeap();
    screen_ = secret_ != 0 ? g_storyMissionMaker("kxSceneStorySecretMission::Ctrl", "kxSceneStorySecretMission::Draw",
                                                 fromAbove_)
                           : g_storyMissionMaker("kxUiStoryMission::Ctrl", "kxUiStoryMission::Draw", 0);
    PopHeap();
  }
  if (screen_ != nullptr) screen_->ResetState();
}

void kxSceneStoryMissionBase::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryMissionBase* self = MissionSceneSelf(scene);
  if (phase == kEnter) {
    if (self->fromAbove_ == 0) {
      if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOut(0);
      kxUiLoader::StartLoad(kScreenClass);
      if (self->secret_ == 0) kxGame::ShowLoadingIcon();
    }
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kScreenClass) == 0) return;
  if (self->secret_ == 0) kxGame::HideLoadingIcon();
  self->OpenScreen();
  scene->ChangeState(kFadeIn);
}

void kxSceneStoryMissionBase::FadeInState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryMissionBase* self = MissionSceneSelf(scene);
  if (phase == kEnter) {
    if (self->fromAbove_ == 0)
      if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeIn(kFadeTime);
    return;
  }
  if (phase == kFrame && MissionSceneFadeDone()) scene->ChangeState(kRun);
}

void kxSceneStoryMissionBase::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryMissionBase* self = MissionSceneSelf(scene);
  if (phase == kEnter) {
    if (self->screen_ != nullptr) self->screen_->RequestOpenClose(0);
    return;
  }
  if (phase != kFrame) return;
  if (self->screen_ != nullptr && !self->screen_->IsClosed()) return;
  self->nextScene_ = self->screen_ != nullptr ? self->screen_->GetResult() : 0;
  scene->ChangeState(kLeave);
}

void kxSceneStoryMissionBase::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryMissionBase* self = MissionSceneSelf(scene);
  if (phase == kEnter) {
    if (self->fromAbove_ == 0 || self->nextScene_ == 0)
      if (kxUiFade* fade = kxFramework::Get().fade) fade->FadeOut(kFadeTime);
    return;
  }
  if (phase != kFrame || !MissionSceneFadeDone()) return;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  const int32_t next = self->nextScene_;
  if (next == 0) {
    scenes->ScenePopTo(kRootScene);
  } else if (scenes->FindSceneLevel(next) < 0) {
    scenes->ScenePushNow(next);
  } else if (self->fromAbove_ != 0) {
    scenes->ScenePop();
  } else {
    kxSetStoryMissionDuelReturn();
    scenes->ScenePopTo(next);
  }
  scene->ChangeState(-1);
}

void kxSceneStoryMission::Begin(const char* /*previousName*/) {
  LoadSoundSet(kSoundSet, -1, -1);
  ChangeState(kLoad);
}

void kxSceneStoryMission::OnSceneChanged(kxSceneChangeParamBase* param) {
  ReadParam(param);
  if (screen_ == nullptr) return;
  // Back from the secret mission list, which hid the menu on its way out:
  // the menu shows again with its key help.
  if (kxUiStoryMission* mission = dynamic_cast<kxUiStoryMission*>(screen_))
    if (mission->IsMissionMenuHidden() != 0) mission->SetMissionMenuHidden(0);
  screen_->SetInputEnabled(1);
}

void kxSceneStorySecretMission::Begin(const char* /*previousName*/) { ChangeState(kLoad); }

void kxSceneStorySecretMission::OnSceneChanged(kxSceneChangeParamBase* param) {
  ReadParam(param);
  Begin(GetPreviousName());
}
