#include "sys/scene/kxscenenetrecordsync.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "sys/scene/kxscenenetmatchingleave.h"

int32_t kxSceneNetRecordSync::Request(int32_t mode) {
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
    scenes->SceneChange(kSceneId, kxNetSessionChangeParam(mode));
  return 1;
}
