#include "mode/gallery/soundtest/kxscenesoundtestbgmplayer.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/kxgalleryscreenstates.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/gallery/soundtest/kxuisoundtestbgmplayer.h"
#include "sound/kxsndsys.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneSoundTestBgmPlayer* AsBgmPlayerScene(kxStateTableScene* scene) {
  return static_cast<kxSceneSoundTestBgmPlayer*>(scene);
}

}  // namespace

kxSceneSoundTestBgmPlayer::kxSceneSoundTestBgmPlayer() {
  static const Handler table[kStateCount] = {&LoadState, &PassState, &RunState, &ReturnState};
  SetStateTable(table, kStateCount);
}

kxSceneSoundTestBgmPlayer::~kxSceneSoundTestBgmPlayer() {
  DeleteScreen();
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->ResumeCategories();
}

void kxSceneSoundTestBgmPlayer::DeleteScreen() {
  if (screen_ == nullptr) return;
  PushHeap();
  kxDelete(screen_);
  screen_ = nullptr;
  PopHeap();
}

void kxSceneSoundTestBgmPlayer::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  ChangeState(kLoad);
}

void kxSceneSoundTestBgmPlayer::End() {
  DeleteScreen();
  DeleteTasks();
  kxUiLoader::Release(kxUiSoundTestBgmPlayer::kClassName);
  EndOnOwnHeap();
}

void kxSceneSoundTestBgmPlayer::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSoundTestBgmPlayer* self = AsBgmPlayerScene(scene);
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kxUiSoundTestBgmPlayer::kClassName);
    kxSoundTestSay(kGuideLine);
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kxUiSoundTestBgmPlayer::kClassName) == 0) return;
  kxGame::HideLoadingIcon();
  if (kxSoundTestGuideBusy(kxSoundTestTriggered())) return;
  if (self->screen_ == nullptr) {
    self->PushHeap();
    self->screen_ = kxNew<kxUiSoundTestBgmPlayer>();
    self->PopHeap();
  }
  if (self->screen_ != nullptr) self->screen_->ResetState();
  self->ChangeState(kPass);
}

void kxSceneSoundTestBgmPlayer::PassState(kxStateTableScene* scene, int32_t phase) {
  kxGalleryPassState(scene, phase, kRun);
}

void kxSceneSoundTestBgmPlayer::RunState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSoundTestBgmPlayer* self = AsBgmPlayerScene(scene);
  kxGalleryRunScreen(scene, phase, self->screen_, &self->result_, kReturn);
}

void kxSceneSoundTestBgmPlayer::ReturnState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSoundTestBgmPlayer* self = AsBgmPlayerScene(scene);
  if (phase != kFrame || self->popRequested_ != 0) return;
  if (kxSoundTestGuideBusy(0)) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) {
    scenes->ScenePop(kxSceneHelperChangeParam(0));
    self->popRequested_ = 1;
  }
}
