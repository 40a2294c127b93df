#include "sys/scene/kxsceneautosavecaution.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "sound/kxsndsys.h"
#include "network/kxbuttonsetting.h"
#include "sys/scene/kxbootinput.h"
#include "ui/kxuifade.h"
#include "zokxsystem.h"

// The warning's dialog belongs to the game's dialog widgets; until they
// exist the scene runs its steps without one (the close waits only for the
// fade).
void kxSceneAutoSaveCaution::Begin(const char* /*previousName*/) {
  step_ = 0;
  frameCounter_ = 0;
}

void kxSceneAutoSaveCaution::Update() {
  kxUiFade* fade = kxFramework::Get().fade;
  switch (step_) {
    case 0:
      if (fade != nullptr) fade->FadeInDefault();
      frameCounter_ = 0;
      step_ = 1;
      break;
    case 1: {
      ++frameCounter_;
      const zokxSystem* system = zokxSystem::Get();
      const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
      const bool timedOut = frameCounter_ > kWaitSeconds * rate;
      if (!timedOut && (kxReadBootTriggers() & kxGetDecideButton()) == 0) break;
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kDecideSound, -1);
      if (fade != nullptr) fade->FadeOutDefault();
      step_ = 2;
      break;
    }
    case 2:
      if (fade == nullptr || fade->IsDone()) step_ = 3;
      break;
    case 3:
    case 4: ++step_; break;
    case 5:
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
      break;
    default: break;
  }
}

void kxSceneAutoSaveCaution::End() { DeleteTasks(); }
