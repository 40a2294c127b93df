#include "mode/kxscenemodeselect.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "ui/kxuiloader.h"

void kxSceneModeSelect::ReleaseScreen() {
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr || scenes->FindSceneLevel(kSceneId) < 0) return;
  kxUiLoader::Release("kxUiModeSelect");
}

void kxSceneModeSelect::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
}

void kxSceneModeSelect::Update() {
  // Only the top scene is updated, so this runs on the first frame and on
  // every frame the menu above has been popped back to this scene.
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr || scenes->GetPendingRequest() != nullptr) return;
  scenes->SceneChange(kOfflineBattleMenuScene);
  ++requests_;
}

void kxSceneModeSelect::End() {
  PushHeap();
  EndBase();
  PopHeap();
}
