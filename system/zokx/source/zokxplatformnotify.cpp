#include "zokxplatformnotify.h"

#include <atomic>

namespace {
std::atomic<zokxPlatformNotifyFn> g_callback{nullptr};
}

void SetPlatformNotifyCallback(zokxPlatformNotifyFn callback) { g_callback.store(callback); }
zokxPlatformNotifyFn GetPlatformNotifyCallback() { return g_callback.load(); }
