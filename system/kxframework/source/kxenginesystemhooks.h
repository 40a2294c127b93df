// The calls the framework root makes on the engine system object: the
// platform poll and the end of frame of every frame, its system-event
// callback, input owner, frame rate, active state, overlay flag and the
// overlay window message. The system object installs them; every hook left
// out does nothing (the frame rate then reads 60).
#pragma once

#include <cstdint>

using kxSystemEventFn = void (*)(int64_t kind, int64_t argument, void* user);

struct kxEngineSystemHooks {
  void (*setSystemEventCallback)(kxSystemEventFn callback, void* user) = nullptr;
  // Platform callbacks and notifications; system events are delivered from here.
  void (*pollPlatform)() = nullptr;
  // Renders, flips, paces the frame and reads input for the next one.
  void (*endFrame)() = nullptr;
  void (*setInputOwner)(int32_t owner) = nullptr;
  // A rate above 60 or not dividing 60 becomes 60.
  void (*setFrameRate)(int32_t rate) = nullptr;
  int32_t (*getFrameRate)() = nullptr;
  // 0 inactive, 1 active.
  void (*setActiveState)(int32_t active) = nullptr;
  void (*setOverlayFlag)(int32_t shown) = nullptr;
  // Sends the overlay window message (0x8110) synchronously to the game
  // window; wParam 0 opened, 1 closed.
  void (*sendOverlayMessage)(int32_t wParam) = nullptr;
};

// Installs the hooks (copied); null removes them.
void kxSetEngineSystemHooks(const kxEngineSystemHooks* hooks);
const kxEngineSystemHooks& kxGetEngineSystemHooks();

// Fills the hooks above and the screen input manager's engine hooks from the
// engine's system object (zokxSystem::Get() at the time of each call). The
// application calls it once after the engine library has started. The
// overlay window message and the cursor are the application's and stay as
// they are.
void kxInstallSystemObjectHooks();
