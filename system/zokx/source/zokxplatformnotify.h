#pragma once
// The platform-notification hook of the application's window procedure. The
// system object registers its notification mapper here during its start-up;
// the window procedure calls it with notification 16 when the window is
// closed, and the system object turns that into the framework's quit event.

#include <cstdint>

// The window message that caused a notification.
struct zokxWindowMessageRecord {
  void* window;
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
};

constexpr int32_t kZokxNotifyWindowClose = 16;

using zokxPlatformNotifyFn = int64_t (*)(int32_t notification, int64_t data, const zokxWindowMessageRecord* record);
// Null removes the hook.
void SetPlatformNotifyCallback(zokxPlatformNotifyFn callback);
zokxPlatformNotifyFn GetPlatformNotifyCallback();
