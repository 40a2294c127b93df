#include "mode/story/kxscenestoryselectscenario.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/story/kxuistoryselectscenario.h"
#include "ui/kxuifade.h"

namespace {

constexpr int32_t kSelectSceneCtrlPriority = 28, kSelectSceneDrawPriority = 115;

kxSceneStorySelectScenario* SelectSceneSelf(kxStateTableScene* scene) {
  return static_cast<kxSceneStorySelectScenario*>(scene);
}

}  // namespace

kxSceneStorySelectScenario::kxSceneStorySelectScenario() {
  static const Handler table[kStateCount] = {&LoadState, &CreatedState, &RunState, &LeaveState};
  SetStateTable(table, kStateCount);
}

kxSceneStorySelectScenario::~kxSceneStorySelectScenario() { DeleteScreen(); }

void kxSceneStorySelectScenario::DeleteScreen() {
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  PopHeap();
}

void kxSceneStorySelectScenario::Begin(const char* /*previousName*/) {
  if (filesAdded_ == 0) {
    filesAdded_ = 1;
    kxUiStorySelectScenario::AddLoadFiles(&files_);
  }
  fadeWanted_ = 1;
  ChangeState(kLoad);
}

void kxSceneStorySelectScenario::OnSceneChanged(kxSceneChangeParamBase* /*param*/) { Begin(GetPreviousName()); }

void kxSceneStorySelectScenario::End() {
  DeleteScreen();
  DeleteTasks();
  files_.ReleaseAll();
}

void kxSceneStorySelectScenario::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStorySelectScenario* self = SelectSceneSelf(scene);
  if (phase != kFrame || self->files_.IsLoaded() == 0) return;
  if (self->screen_ == nullptr) {
    self->PushHeap();
    self->screen_ = kxNew<kxUiStorySelectScenario>("kxUiStorySelectScenario::Ctrl", kSelectSceneCtrlPriority, 0u,
                                                   "kxUiStorySelectScenario::Draw", kSelectSceneDrawPriority, 0u);
    self->PopHeap();
  }
  if (self->screen_ != nullptr) self->screen_->Reset();
  scene->ChangeState(kCreated);
}

void kxSceneStorySelectScenario::CreatedState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kRun);
}

void kxSceneStorySelectScenario::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStorySelectScenario* self = SelectSceneSelf(scene);
  if (phase == kEnter) {
    if (self->screen_ != nullptr) self->screen_->RequestOpenClose(0);
    return;
  }
  if (phase != kFrame) return;
  if (self->screen_ != nullptr && !self->screen_->IsClosed()) return;
  self->result_ = self->screen_ != nullptr ? self->screen_->GetResult() : 0;
  self->fadeWanted_ = self->result_ == 0 ? 2 : 1;
  scene->ChangeState(kLeave);
}

void kxSceneStorySelectScenario::LeaveState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStorySelectScenario* self = SelectSceneSelf(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  if (phase == kEnter) {
    if (self->fadeWanted_ == 1 && fade != nullptr) fade->FadeOut(kFadeTime);
    return;
  }
  if (phase != kFrame) return;
  if (self->fadeWanted_ == 1 && fade != nullptr && !fade->IsDone()) return;
  const int32_t value = self->result_ == 0 ? 2 : 1;
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) shared->SetInt("storySelResult", &value);
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  scene->ChangeState(-1);
}
