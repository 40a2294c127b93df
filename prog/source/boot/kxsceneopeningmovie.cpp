#include "boot/kxsceneopeningmovie.h"

#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "movie/zokxcrisofdec2manager.h"
#include "middleware/movie.h"
#include "network/kxbuttonsetting.h"
#include "sys/kxmovie.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"

namespace {

constexpr int32_t kOpeningCtrlPriority = 20, kOpeningDrawPriority = 95;

void OpeningClearFade(bool cover) {
  kxUiFade* fade = kxFramework::Get().fade;
  if (fade == nullptr) return;
  fade->SetColor(zokxColor(0.0f, 0.0f, 0.0f, 0.0f));
  if (cover) {
    fade->FadeOut(0);
  } else {
    fade->FadeIn(0);
  }
}

bool OpeningFadeDone() {
  const kxUiFade* fade = kxFramework::Get().fade;
  return fade == nullptr || fade->IsDone();
}

}  // namespace

kxSceneOpeningMovie::kxSceneOpeningMovie() {
  static const Handler table[kStateCount] = {&FadeClear, &PlayMovieState, &FadeOutExit};
  SetStateTable(table, kStateCount);
}

kxSceneOpeningMovie::~kxSceneOpeningMovie() = default;

void kxSceneOpeningMovie::Begin(const char* /*previousName*/) {
  BeginBase();
  ChangeState(kFadeClear);
}

void kxSceneOpeningMovie::End() {
  StopMovie(&kxGetMovieState());
  DeleteTasks();
  EndBase();
}

bool kxSceneOpeningMovie::IsSkipPressed() {
  uint32_t buttons = 0;
  const kxUiManager* ui = kxFramework::Get().uiManager;
  if (ui != nullptr && ui->padInput != nullptr) buttons |= ui->padInput->GetTriggered();
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) buttons |= pointer->GetButtonTriggers();
  return (buttons & (kxGetDecideButton() | kSkipBit)) != 0;
}

bool kxSceneOpeningMovie::IsMovieOver() {
  zokxCriSofdec2Manager* movies = zokxCriSofdec2Manager::Get();
  if (movies == nullptr || movies->GetPlayer() == nullptr) return true;
  if (movies->GetPlayer()->GetStatus() == mwmovie::Status::Error) return true;
  return IsMovieFinished(&kxGetMovieState()) != 0;
}

void kxSceneOpeningMovie::CtrlMovie() { UpdateMovie(&kxGetMovieState()); }

void kxSceneOpeningMovie::DrawMovieTask() { DrawMovie(&kxGetMovieState(), 0, 0, 0); }

void kxSceneOpeningMovie::FadeClear(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    OpeningClearFade(false);
  } else if (phase == kFrame && OpeningFadeDone()) {
    scene->ChangeState(kPlayMovie);
  }
}

void kxSceneOpeningMovie::PlayMovieState(kxStateTableScene* scene, int32_t phase) {
  auto* self = static_cast<kxSceneOpeningMovie*>(scene);
  if (phase == kEnter) {
    self->AddTask("kxSceneOpeningMovie::CtrlMovie", kOpeningCtrlPriority, 0, self, &kxSceneOpeningMovie::CtrlMovie);
    self->AddTask("kxSceneOpeningMovie::DrawMovie", kOpeningDrawPriority, 0, self, &kxSceneOpeningMovie::DrawMovieTask);
    if (PlayMovie(&kxGetMovieState(), kMovieId, 1) == 0) self->ended_ = 1;
    return;
  }
  if (phase != kFrame) return;
  if (self->ended_ != 0 || IsMovieOver() || IsSkipPressed()) scene->ChangeState(kFadeOutExit);
}

void kxSceneOpeningMovie::FadeOutExit(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    OpeningClearFade(true);
    return;
  }
  if (phase != kFrame || !OpeningFadeDone()) return;
  scene->DeleteTasks();
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  scene->ChangeState(kStateCount);
}
