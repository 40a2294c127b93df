// The framework root's calls on services that other subsystems own: the
// engine's depth-sort queues, the device layer's key repeat, navigation,
// collision, the platform's presence, save, achievement and online services,
// and the user-interface resources, sound hooks and fade. Each owner
// installs its entries; an entry left null is skipped (a creation entry left
// null leaves its framework field null). The user-interface entries and the
// parental-control query start out as the framework's own services.
#pragma once

#include <cstdint>

class kxPresenceManager;
class kxSaveManager;
class kxCollisionManager;
class kxNetStartup;
class kxNetOnlineCheck;
class kxRecastNavigation;
class kxParentalControl;
class kxUiResourceManager;
class kxUiSoundHooks;
class kxUiFade;
class kxTrophyManager;
struct kxCollisionManagerParam;

// The framework's own user-interface services: each creation makes the
// object in the current heap (the fade also creates its plate); each
// destruction deletes it.
kxUiResourceManager* kxCreateUiResourceManager();
void kxDestroyUiResourceManager(kxUiResourceManager* resources);
kxUiSoundHooks* kxCreateUiSoundHooks();
void kxDestroyUiSoundHooks(kxUiSoundHooks* sound);
kxUiFade* kxCreateUiFade();
void kxDestroyUiFade(kxUiFade* fade);
// The framework's own parental-control query of the local game service.
kxParentalControl* kxCreateParentalControl();
void kxDestroyParentalControl(kxParentalControl* control);

// The framework's own presence manager: created in the current heap; the
// destruction stops it (clearing the published status) and deletes it.
kxPresenceManager* kxCreatePresenceManager();
void kxDestroyPresenceManager(kxPresenceManager* presence);
// The framework's "Trophy" task body (network/kxtrophymanager.h).
void kxStepTrophies(kxTrophyManager* trophies);

// The engine's z-sort lists, one per queue.
void kxInitZSort(uint32_t queueCount);

struct kxFwServiceHooks {
  // Start-up, in the framework's order.
  void (*initZSort)(uint32_t queueCount) = &kxInitZSort;
  void (*setRepeatTiming)(uint32_t firstDelayMs, uint32_t intervalMs) = nullptr;
  void (*installNavigationCallbacks)() = nullptr;
  kxPresenceManager* (*createPresence)() = &kxCreatePresenceManager;
  // Creates the save manager and starts its worker.
  kxSaveManager* (*createSave)() = nullptr;
  kxCollisionManager* (*createCollision)(const kxCollisionManagerParam& param) = nullptr;
  kxNetStartup* (*createNetStartup)() = nullptr;
  kxNetOnlineCheck* (*createOnlineCheck)() = nullptr;
  kxRecastNavigation* (*createNavigation)() = nullptr;
  kxParentalControl* (*createParentalControl)() = &kxCreateParentalControl;
  void (*initOnline)() = nullptr;
  // In the UI heap.
  kxUiResourceManager* (*createUiResources)() = &kxCreateUiResourceManager;
  kxUiSoundHooks* (*createUiSound)() = &kxCreateUiSoundHooks;
  kxUiFade* (*createFade)() = &kxCreateUiFade;

  // Per frame: the platform system dialog and the achievement manager (the
  // framework's tasks "SystemDialog" and "Trophy"), and the online services
  // after the scenes.
  void (*systemDialogStep)() = nullptr;
  void (*trophyStep)(kxTrophyManager* trophies) = &kxStepTrophies;
  void (*onlineTick)() = nullptr;

  // Shutdown: each shuts its object down and deletes it.
  void (*destroyFade)(kxUiFade* fade) = &kxDestroyUiFade;
  void (*destroyUiSound)(kxUiSoundHooks* sound) = &kxDestroyUiSoundHooks;
  void (*destroyUiResources)(kxUiResourceManager* resources) = &kxDestroyUiResourceManager;
  void (*destroyCollision)(kxCollisionManager* collision) = nullptr;
  void (*destroySave)(kxSaveManager* save) = nullptr;  // its worker ends
  void (*destroyPresence)(kxPresenceManager* presence) = &kxDestroyPresenceManager;
  void (*destroyNavigation)(kxRecastNavigation* navigation) = nullptr;
  void (*destroyOnlineCheck)(kxNetOnlineCheck* check) = nullptr;
  void (*destroyNetStartup)(kxNetStartup* startup) = nullptr;
  void (*destroyParentalControl)(kxParentalControl* control) = &kxDestroyParentalControl;
  void (*shutdownOnline)() = nullptr;
  void (*removeNavigationCallbacks)() = nullptr;
};

// Installs the hooks (copied); null removes them.
void kxSetFwServiceHooks(const kxFwServiceHooks* hooks);
const kxFwServiceHooks& kxGetFwServiceHooks();

// The UI sound hooks the framework creates (null while there is none).
kxUiSoundHooks* kxGetUiSoundHooks();
