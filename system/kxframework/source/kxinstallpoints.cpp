#include "kxinstallpoints.h"

#include "eos/kxeos.h"
#include "kxbridgehooks.h"
#include "kxenginesystemhooks.h"
#include "kxframework.h"
#include "kxfwservicehooks.h"
#include "kxkeyicon.h"
#include "kxscreeninputmanager.h"
#include "kxtaskdrawstate.h"
#include "kxtaskmanager.h"
#include "ui/kxuiloader.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"

namespace {

const kxEngineSystemHooks& Engine() { return kxGetEngineSystemHooks(); }
const kxScreenInputHooks& Input() { return kxGetScreenInputHooks(); }

const kxInstallPoint kPoints[] = {
    {"kxEngineSystemHooks (system object)", "kxInstallSystemObjectHooks",
     [] {
       const kxEngineSystemHooks& h = Engine();
       return h.setSystemEventCallback != nullptr && h.pollPlatform != nullptr && h.endFrame != nullptr &&
              h.setInputOwner != nullptr && h.setFrameRate != nullptr && h.getFrameRate != nullptr &&
              h.setActiveState != nullptr && h.setOverlayFlag != nullptr;
     }},
    {"kxEngineSystemHooks.sendOverlayMessage", "GameMain", [] { return Engine().sendOverlayMessage != nullptr; }},
    {"kxScreenInputHooks (system object)", "kxInstallSystemObjectHooks",
     [] {
       const kxScreenInputHooks& h = Input();
       return h.getPointerRecord != nullptr && h.getFrameRate != nullptr && h.getConfirmMask != nullptr &&
              h.getCancelMask != nullptr;
     }},
    {"kxScreenInputHooks.windowToReference", "kxInstallSystemObjectHooks",
     [] { return Input().windowToReference != nullptr; }},
    {"kxScreenInputHooks.showCursor", "GameMain", [] { return Input().showCursor != nullptr; }},
    {"kxSetBridgeHooks", "kxInstallSystemObjectHooks",
     [] { return kxGetBridgeHooks().setClearColor != nullptr && kxGetBridgeHooks().flip != nullptr; }},
    {"kxSetTaskDrawStateOps", "kxInstallSystemObjectHooks",
     [] {
       const kxTaskDrawStateOps& o = kxGetTaskDrawStateOps();
       return o.setupWorkerThread != nullptr && o.currentDrawEnv != nullptr && o.createDrawEnv != nullptr &&
              o.makeCurrent != nullptr;
     }},
    {"kxTaskManager worker hooks", "kxSceneGameRoot",
     [] {
       const kxTaskManager* tasks = kxFramework::Get().taskManager;
       return tasks != nullptr && tasks->HasWorkerHooks();
     }},
    {"kxFwServiceHooks (framework services)", "kxFramework",
     [] {
       const kxFwServiceHooks& h = kxGetFwServiceHooks();
       return h.initZSort != nullptr && h.createUiResources != nullptr && h.createUiSound != nullptr &&
              h.createFade != nullptr && h.createParentalControl != nullptr;
     }},
    {"kxFwServiceHooks .createCollision, .destroyCollision", "kxInstallCollisionManagerHooks",
     [] {
       const kxFwServiceHooks& h = kxGetFwServiceHooks();
       return h.createCollision != nullptr && h.destroyCollision != nullptr && kxFramework::Get().collision != nullptr;
     }},
    {"kxFwServiceHooks .createSave, .destroySave", "kxInstallSaveManagerHooks",
     [] {
       const kxFwServiceHooks& h = kxGetFwServiceHooks();
       return h.createSave != nullptr && h.destroySave != nullptr && kxFramework::Get().saveManager != nullptr;
     }},
    {"kxFwServiceHooks .createNetStartup, .createOnlineCheck, .initOnline, .onlineTick, .shutdownOnline and "
     "their destructions",
     "kxInstallNetServiceHooks",
     [] {
       const kxFwServiceHooks& h = kxGetFwServiceHooks();
       return h.createNetStartup != nullptr && h.destroyNetStartup != nullptr && h.createOnlineCheck != nullptr &&
              h.destroyOnlineCheck != nullptr && h.initOnline != nullptr && h.onlineTick != nullptr &&
              h.shutdownOnline != nullptr && kxFramework::Get().netStartup != nullptr &&
              kxFramework::Get().onlineCheck != nullptr && kxEos::Get(false) != nullptr;
     }},
    {"kxFwServiceHooks .systemDialogStep", "kxInstallSystemDialogHooks",
     [] { return kxGetFwServiceHooks().systemDialogStep != nullptr; }},
    {"kxFwServiceHooks .installNavigationCallbacks, .createNavigation, .destroyNavigation, "
     ".removeNavigationCallbacks",
     "kxInstallNavigationHooks",
     [] {
       const kxFwServiceHooks& h = kxGetFwServiceHooks();
       return h.installNavigationCallbacks != nullptr && h.removeNavigationCallbacks != nullptr &&
              h.createNavigation != nullptr && h.destroyNavigation != nullptr &&
              kxFramework::Get().navigation != nullptr;
     }},
    {"RegisterUiFactory (screen classes)", "kxRegisterUiClassFactories",
     [] { return kxUiLoader::GetMap() != nullptr && kxUiLoader::Find("kxUiTitle") != nullptr; }},
    {"kxUiSprite::SetScreenSizeSource", "kxInstallUiElementHooks",
     [] { return kxUiSprite::GetScreenSizeSource() != nullptr; }},
    {"kxUiObjectHelper::SetFontAppMaker", "kxInstallUiElementHooks",
     [] { return kxUiObjectHelper::GetFontAppMaker() != nullptr; }},
    {"kxSetKeyIconHooks .isOnlineDuel, .configuredSlot, .keyBindings", "kxInstallUiElementHooks",
     [] {
       const kxKeyIconHooks& h = kxGetKeyIconHooks();
       return h.isOnlineDuel != nullptr && h.configuredSlot != nullptr && h.keyBindings != nullptr;
     }},
};

}  // namespace

const kxInstallPoint* kxGetInstallPoints(uint32_t* count) {
  *count = static_cast<uint32_t>(sizeof kPoints / sizeof kPoints[0]);
  return kPoints;
}
