#include "mode/story/kxscenestorygrandopening.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "mode/kxcmnmenumanager.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "ui/kxuifade.h"

namespace {

kxStoryMovieCalls& StoryMovie() {
  static kxStoryMovieCalls calls;
  return calls;
}

kxSceneStoryGrandOpening* GrandOpeningSelf(kxStateTableScene* scene) {
  return static_cast<kxSceneStoryGrandOpening*>(scene);
}

bool GrandOpeningFadeDone() {
  const kxUiFade* fade = kxFramework::Get().fade;
  return fade == nullptr || fade->IsDone();
}

void GrandOpeningReleaseMovie() {
  if (StoryMovie().stop != nullptr) StoryMovie().stop();
}

}  // namespace

void kxSetStoryMovieCalls(const kxStoryMovieCalls* calls) {
  StoryMovie() = calls != nullptr ? *calls : kxStoryMovieCalls{};
}

const kxStoryMovieCalls& kxGetStoryMovieCalls() { return StoryMovie(); }

kxSceneStoryGrandOpening::kxSceneStoryGrandOpening() {
  static const Handler table[kStateCount] = {&WaitFadeState, &MovieState, &StoppedState, &PopState};
  SetStateTable(table, kStateCount);
}

void kxSceneStoryGrandOpening::Begin(const char* /*previousName*/) { ChangeState(kWaitFade); }

void kxSceneStoryGrandOpening::End() {
  DeleteTasks();
  GrandOpeningReleaseMovie();
}

void kxSceneStoryGrandOpening::MovieCtrl() {
  if (StoryMovie().update != nullptr) StoryMovie().update();
}

void kxSceneStoryGrandOpening::MovieDraw() {
  if (StoryMovie().draw != nullptr) StoryMovie().draw();
}

void kxSceneStoryGrandOpening::ShowMenu(int32_t on) {
  kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  if (menu == nullptr) return;
  menu->shown = on;
  if (kxUiKeyHelpApp* keys = menu->GetKeyHelp()) keys->SetTasksEnable(on);
  if (kxUiScrollFontApp* title = menu->GetHelpLine()) title->SetTasksEnable(on);
}

void kxSceneStoryGrandOpening::WaitFadeState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame || !GrandOpeningFadeDone()) return;
  if (kxUiFade* fade = kxFramework::Get().fade) fade->active = 0;
  ShowMenu(0);
  scene->ChangeState(kMovie);
}

void kxSceneStoryGrandOpening::MovieState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryGrandOpening* self = GrandOpeningSelf(scene);
  if (phase == kEnter) {
    self->AddTask("kxMovie::Ctrl", 20, kMovieTaskMask, &MovieCtrl);
    self->AddTask("kxMovie::Draw", 95, kMovieTaskMask, &MovieDraw);
    if (StoryMovie().play != nullptr) StoryMovie().play(kMovieIndex, 1);
    return;
  }
  if (phase != kFrame) return;
  if (self->movieStarted_ == 0) {
    // Without a player, or for an index outside the movie table, the movie
    // has finished at once.
    const bool finished = StoryMovie().isFinished == nullptr || StoryMovie().isFinished() != 0;
    if (!finished) return;
    kxUiFade* fade = kxFramework::Get().fade;
    if (fade != nullptr) {
      fade->FadeOutDefault();
      fade->active = 1;
    }
    if (StoryMovie().setPaused != nullptr) StoryMovie().setPaused(1);
    self->movieStarted_ = 1;
    return;
  }
  if (!GrandOpeningFadeDone()) return;
  ShowMenu(1);
  scene->ChangeState(kStopped);
}

void kxSceneStoryGrandOpening::StoppedState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    GrandOpeningReleaseMovie();
    scene->DeleteTasks();
    return;
  }
  if (phase == kFrame && GrandOpeningFadeDone()) scene->ChangeState(kPop);
}

void kxSceneStoryGrandOpening::PopState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  scene->ChangeState(-1);
}
