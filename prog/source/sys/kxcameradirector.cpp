#include "sys/kxcameradirector.h"

#include "cmn/kxgameutil.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sys/kxgameservicehooks.h"

void CameraDirectorCtrl() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  if (screens == nullptr) return;
  for (uint32_t screen = 0; screen < 2; ++screen)
    if (kxCmnCameraTable* table = screens->GetCameraTable(screen)) table->Update();
}

void kxInstallCameraDirectorHook() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.cameraDirectorCtrl = &CameraDirectorCtrl;
  kxSetGameServiceHooks(&hooks);
}
