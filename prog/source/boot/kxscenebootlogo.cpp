#include "boot/kxscenebootlogo.h"

#include <cstdio>

#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "cmn/kxgame.h"
#include "network/kxbuttonsetting.h"
#include "boot/kxbootinput.h"
#include "system/ui/kxuisimpledraw.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kJapanese = 0;
constexpr int32_t kSequenceJapanese[] = {1, 2, 3, 10, 6, 7, 8, 9};
constexpr int32_t kSequenceOther[] = {3, 10, 6, 7, 8, 9};

constexpr uint32_t kDisplayMask = 0xfffdfff4;

const kxSceneBootLogo::Logo kLogos[] = {
    {nullptr, 0, 0, 0},
    {"cesa", 3000, 0, 0},
    {"cautions", 3600, 0, 0},
    {"plj", 2000, 1, 1},
    {nullptr, 0, 0, 0},
    {nullptr, 0, 0, 0},
    {"kx5", 2000, 1, 1},
    {"dolby_digital", 2000, 1, 0},
    {"anniversary_anime", 2000, 1, 0},
    {"anniversary", 2000, 1, 0},
    {"criware", 2000, 1, 1},
};

kxSceneBootLogo* Self(kxStateTableScene* scene) { return static_cast<kxSceneBootLogo*>(scene); }
kxUiFade* Fade() { return kxFramework::Get().fade; }
bool FadeDone() {
  const kxUiFade* fade = Fade();
  return fade == nullptr || fade->IsDone();
}
void FadeIn(uint32_t time) {
  if (kxUiFade* fade = Fade()) fade->FadeIn(time);
}
void FadeOut(uint32_t time) {
  if (kxUiFade* fade = Fade()) fade->FadeOut(time);
}
void SetFadeColor(bool white) {
  if (kxUiFade* fade = Fade()) {
    const float v = white ? 1.0f : 0.0f;
    fade->SetColor(zokxColor(v, v, v, 1.0f));
  }
}

}  // namespace

const kxSceneBootLogo::Logo* kxSceneBootLogo::GetLogo(int32_t state) {
  if (state < 0 || state >= static_cast<int32_t>(sizeof kLogos / sizeof kLogos[0])) return nullptr;
  return kLogos[state].node != nullptr ? &kLogos[state] : nullptr;
}

const kxStateTableScene::Handler kxSceneBootLogo::kHandlers[kStateCount] = {
    &kxSceneBootLogo::State0,
    &kxSceneBootLogo::StateLogo,
    &kxSceneBootLogo::StateLogo,
    &kxSceneBootLogo::StateLogo,
    nullptr,
    nullptr,
    &kxSceneBootLogo::StateLogo,
    &kxSceneBootLogo::StateLogo,
    &kxSceneBootLogo::StateLogo,
    &kxSceneBootLogo::StateLogo,
    &kxSceneBootLogo::StateLogo,
    nullptr,
    &kxSceneBootLogo::StateEnd,
};

kxSceneBootLogo::kxSceneBootLogo() { SetStateTable(kHandlers, kStateCount); }

kxSceneBootLogo::~kxSceneBootLogo() {
  if (display_ != nullptr) {
    // The element stays in the default list until released.
    display_->Release();
    PushHeap();
    kxDelete(display_);
    PopHeap();
  }
}

void kxSceneBootLogo::SelectSequence() {
  const zokxSystem* system = zokxSystem::Get();
  if (system != nullptr && system->GetLanguage() == kJapanese) {
    SetSequence(kSequenceJapanese, static_cast<int32_t>(sizeof kSequenceJapanese / sizeof kSequenceJapanese[0]));
  } else {
    SetSequence(kSequenceOther, static_cast<int32_t>(sizeof kSequenceOther / sizeof kSequenceOther[0]));
  }
}

void kxSceneBootLogo::Begin(const char* /*previousName*/) {
  files_.AddFile(kLayoutFile);
  SelectSequence();
  if (zokxSystem* system = zokxSystem::Get()) system->AssignPlayerDevices(0);
  if (kxUiManager* ui = kxUiManager::Get(); ui != nullptr && ui->padInput != nullptr) ui->padInput->ResetSlots();
  PushHeap();
  display_ = new (__FILE__, __LINE__)
      kxUiSimpleDraw("kxUiSimpleDraw::Ctrl", 28, kDisplayMask, "kxUiSimpleDraw::Draw", 115, kDisplayMask);
  PopHeap();
  if (display_ != nullptr) display_->SetTasksEnable(0);
  SetFadeColor(false);
  FadeOut(0);
  carryOver_ = 0;
  ChangeState(0);
}

void kxSceneBootLogo::Update() {
  pressedBits_ = kxReadBootTriggers();
  kxStateTableScene::Update();
}

void kxSceneBootLogo::End() {
  DeleteTasks();
  if (display_ != nullptr) {
    // The element stays in the default list until released.
    display_->Release();
    PushHeap();
    kxDelete(display_);
    PopHeap();
    display_ = nullptr;
  }
  if (zokxSystem* system = zokxSystem::Get()) system->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  SetFadeColor(false);
  if (kxUiFade* fade = Fade()) fade->Reset();
  files_.ReleaseAll();
}

bool kxSceneBootLogo::IsPressed() const { return (pressedBits_ & (kxGetDecideButton() | kPressBit)) != 0; }

void kxSceneBootLogo::HideLogo() {
  if (display_ == nullptr) return;
  display_->Release();
  display_->SetTasksEnable(0);
}

void kxSceneBootLogo::NextLogo() {
  ++sequencePosition_;
  HideLogo();
  ChangeState(sequencePosition_ < sequenceLength_ ? sequence_[sequencePosition_] : kEndState);
}

void kxSceneBootLogo::State0(kxStateTableScene* scene, int32_t phase) {
  kxSceneBootLogo* self = Self(scene);
  if (phase != kFrame) return;
  // A layout that failed never arrives: waiting would keep the screen
  // covered for ever. The logos are skipped, as when their display cannot
  // be made, and the game goes on to the title; the failure is named once.
  if (const char* failed = self->files_.GetFailedPath()) {
    if (self->layoutFailureReported_ == 0)
      std::fprintf(stderr, "kxSceneBootLogo: cannot load \"%s\"; the logos are skipped\n", failed);
    self->layoutFailureReported_ = 1;
    kxUiLoader::StartLoad("kxUiModeSelect");
    self->sequencePosition_ = self->sequenceLength_;
    self->ChangeState(kEndState);
    return;
  }
  if (!self->files_.IsLoaded()) return;
  self->sequencePosition_ = -1;
  kxUiLoader::StartLoad("kxUiModeSelect");
  self->NextLogo();
}

void kxSceneBootLogo::StateLogo(kxStateTableScene* scene, int32_t phase) {
  kxSceneBootLogo* self = Self(scene);
  const Logo* logo = GetLogo(self->GetState());
  if (logo == nullptr) return;
  if (phase == kEnter) {
    if (self->display_ != nullptr) {
      self->display_->SetElement(kLayoutFile, logo->node, kxUiSimpleDraw::kSprite);
      self->display_->FitSpriteToScreen();
      self->display_->SetTasksEnable(1);
    }
    self->step_ = 0;
    self->elapsed_ = 0;
    return;
  }
  if (phase == kLeave) {
    self->HideLogo();
    return;
  }

  const bool press = logo->skippable != 0 && self->IsPressed();
  switch (self->step_) {
    case 0:
      if (self->carryOver_ != 0) {
        self->carryOver_ = 0;
        FadeIn(0);
        self->step_ = 2;
        break;
      }
      FadeIn(kFadeTime);
      self->step_ = 1;
      return;
    case 1:
      if (press) FadeIn(0);
      if (FadeDone()) self->step_ = 2;
      return;
    case 2: break;
    case 3:
      if (press) {
        self->carryOver_ = 1;
        FadeOut(0);
        self->NextLogo();
      } else if (FadeDone()) {
        self->NextLogo();
      }
      return;
    default: return;
  }

  // Step 2: the logo stays for its time.
  const int32_t time = logo->timeMs * 3;
  if (self->display_ == nullptr) {
    self->elapsed_ = time;
  } else {
    const zokxSystem* system = zokxSystem::Get();
    const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
    self->elapsed_ += static_cast<int32_t>(3000.0f * kxGame::Get().timeScale / static_cast<float>(rate));
  }
  if (self->elapsed_ >= time) {
    const bool last = self->sequencePosition_ == self->sequenceLength_ - 1;
    SetFadeColor(logo->whiteFade != 0 && !last);
    FadeOut(kFadeTime);
    self->step_ = 3;
  } else if (press) {
    self->carryOver_ = 1;
    self->NextLogo();
  }
}

void kxSceneBootLogo::StateEnd(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase != kFrame) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
}
