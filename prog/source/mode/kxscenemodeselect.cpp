#include "mode/kxscenemodeselect.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "ui/kxuiloader.h"

void kxSceneModeSelect::ReleaseScreen() {
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr || scenes->FindSceneLevel(kSceneId) < 0) return;
  kxUiLoader::Release("kxUiModeSelect");
}
