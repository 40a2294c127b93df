#include "sound/zokxsoundsys.h"

#include <atomic>

namespace {
std::atomic<zokxSoundSys*> g_instance{nullptr};
}

zokxSoundSys* zokxSoundSys::Get() { return g_instance.load(); }
void zokxSoundSys::SetInstance(zokxSoundSys* instance) { g_instance.store(instance); }
