#pragma once
// The single application object: the achievement list given to the
// platform, the sound system and movie manager, the invitation dialog, the
// boot scene name, the suspend task that reacts to the window becoming
// inactive, and the application init parameters.

#include <atomic>
#include <cstdint>

#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "app/kxappinitparam.h"

class SystemDialogInvited;
class kxTask;

class kxApplication : public zokxStlAllocator {
 public:
  static constexpr int32_t kAchievementCount = 46;
  static constexpr int32_t kTaskSlotCount = 4;
  static constexpr int32_t kSuspendTaskSlot = 3;
  static constexpr uint32_t kSuspendBlockMask = 0xFFFF;
  // The network root scene: while it is on the stack suspension only mutes.
  static constexpr int32_t kNetworkRootSceneId = 61;

  kxApplication();
  ~kxApplication() override;

  // Returns the result of the closing PopHeap (0).
  int32_t Initialize();
  int32_t Terminate();
  // Achievements, the render-thread id command, the command line's lobby
  // join and the suspend task.
  void RegisterAchievements();
  // The suspend task: called every frame at priority 0.
  void CtrlSuspend();
  int32_t IsSuspended() const { return suspended; }
  // Ends a suspend pause early; sound stays muted until the reasons clear.
  void ReleaseSuspendPause();

  // The lobby id of a "+connect_lobby <id>" switch in the command line, or 0.
  static int64_t ParseConnectLobby(const char* commandLine);
  // The process command line (arguments joined by single spaces).
  static void SetCommandLine(const char* commandLine);
  static const char* GetCommandLine();
  // "ACHIEVEMENT_ID_nn" for 0..45, else null.
  static const char* GetAchievementName(int32_t index);
  // Unlocks achievement n (0-45), also again: the framework's achievement
  // manager takes it when there is one, else the application counts it.
  static void UnlockAchievement(int32_t n);
  // The unlocks counted while no achievement manager existed.
  static int32_t GetUnmanagedUnlocks(int32_t n);
  static void ClearUnmanagedUnlocks();

  SystemDialogInvited* invitedDialog = nullptr;
  zokxString bootSceneName;
  kxAppInitParam initParam;
  kxTask* tasks[kTaskSlotCount] = {};
  // Written on the render thread by a queued command.
  std::atomic<uint32_t> renderThreadId{0};
  int32_t suspendPausePushed = 0;
  int32_t suspended = 0;
  int32_t terminating = 0;
};

// The process's application object.
kxApplication& GetApplication();
