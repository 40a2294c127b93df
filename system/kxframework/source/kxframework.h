// Root object of the framework: one static object of the process that owns
// the framework's managers. The rest of the program reaches the event, task
// and scene managers and the shared-object registry through its fields.
//
// The application calls Initialize once, then Run until it returns (a quit
// system event), pops every scene, shuts itself down and calls Terminate.
#pragma once

#include <cstdint>

#include "kxtask.h"

class kxEventManager;
class kxSceneManager;
class kxSharedObjectRegistry;
class kxTaskManager;
class kxScreenInputManager;
class kxFwInitParam;
// Services of other subsystems that the framework holds; they stay null until
// their subsystems create them here.
class kxTrophyManager;
class kxPresenceManager;
class kxSaveManager;
class kxCollisionManager;
class kxNetStartup;
class kxNetOnlineCheck;
class kxMessageManager;
class kxUiResourceManager;
class kxUiManager;
class kxUiFade;
class kxInvitedParam;
class kxRecastNavigation;
class kxParentalControl;

class kxFramework : public kxTaskBase {
 public:
  // System events of the engine system.
  enum SystemEvent : int64_t {
    kEventQuit = 1,
    kEventOverlayOpened = 2,
    kEventOverlayClosed = 3,
    kEventLobbyJoin = 4,
    kEventSignedOut = 5,
  };
  // Bits of inactiveReasons.
  static constexpr int32_t kInactiveOverlay = 1;
  static constexpr int32_t kInactiveWindow = 2;
  static constexpr int32_t kAppHeapId = 1;
  static constexpr int32_t kUiHeapId = 2;
  static constexpr int32_t kRootSceneId = 1;

  // The process's one framework object.
  static kxFramework& Get();

  // Reads frameRate and rootScene of the start record.
  void Initialize(const kxFwInitParam& params);
  // The frame loop: returns after the iteration in which running became 0.
  void Run();
  // One iteration of the frame loop.
  void RunFrame();
  void Terminate();

  static void OnSystemEvent(int64_t kind, int64_t argument, void* framework);

  void Suspend() { suspended = 1; }
  void Resume() { suspended = 0; }
  int32_t IsSuspended() const { return suspended; }
  bool AddInactiveReasons(int32_t bits);
  bool RemoveInactiveReasons(int32_t bits);
  // 3000 x timeScale / frame rate units of 1/3000 s.
  int32_t GetFrameTime() const;

  int32_t running = 1;
  kxSceneManager* sceneManager = nullptr;
  kxTaskManager* taskManager = nullptr;
  kxSharedObjectRegistry* sharedObjects = nullptr;
  kxTrophyManager* trophies = nullptr;
  kxPresenceManager* presence = nullptr;
  kxSaveManager* saveManager = nullptr;
  kxCollisionManager* collision = nullptr;
  kxNetStartup* netStartup = nullptr;
  kxNetOnlineCheck* onlineCheck = nullptr;
  kxMessageManager* messages = nullptr;
  kxEventManager* eventManager = nullptr;
  kxUiResourceManager* uiResources = nullptr;
  kxUiManager* uiManager = nullptr;
  kxUiFade* fade = nullptr;
  kxInvitedParam* invitedParam = nullptr;
  kxRecastNavigation* navigation = nullptr;
  kxScreenInputManager* screenInput = nullptr;
  kxParentalControl* parentalControl = nullptr;
  int32_t applicationSceneId = 0;
  int32_t signOutPending = 0;
  int32_t suspended = 0;
  int32_t inactiveReasons = 0;
  // Kept for the application: [0] is the pause-allowed flag (cleared while
  // the network root scene runs).
  int32_t applicationFlags[2] = {1, 1};
  float timeScale = 1.0f;

 private:
  // A static object of the process: built without a heap, whatever the caller
  // of the first Get has pushed.
  kxFramework() : kxTaskBase(0) {}
};
