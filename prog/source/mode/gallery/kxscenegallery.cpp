#include "mode/gallery/kxscenegallery.h"

#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "sound/kxsndsys.h"

void kxSceneGallery::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  PlaySceneBgm(46, -1);
  PlaySceneBgm(24, -1);
}

void kxSceneGallery::Update() {
  if (leaving_ != 0 || opened_ != 0) return;
  const uint32_t triggered = kxSoundTestTriggered();
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  const bool left = pointer != nullptr && pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
  const bool right = pointer != nullptr && pointer->IsButtonTriggered(kxScreenInputManager::kRightButton) != 0;
  if (kxSoundTestDecide(triggered) || left) {
    kxSoundTestPlaySound(1);
    opened_ = 1;
    kxCmnMenuManager::GoToScene(kSoundTestScene);
  } else if (kxSoundTestCancel(triggered) || right) {
    kxSoundTestPlaySound(2);
    leaving_ = 1;
    kxCmnMenuManager::GoToScene(0);
  }
}

void kxSceneGallery::OnSceneChanged(kxSceneChangeParamBase* /*param*/) {
  opened_ = 0;
  PlaySceneBgm(24, -1);
}

void kxSceneGallery::End() {
  PlaySceneBgm(25, -1);
  EndOnOwnHeap();
}
