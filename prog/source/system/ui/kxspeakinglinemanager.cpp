#include "system/ui/kxspeakinglinemanager.h"

namespace {
kxSpeakingLineManager* g_manager = nullptr;
}

kxSpeakingLineManager* kxSpeakingLineManager::GetInstance() { return g_manager; }
void kxSpeakingLineManager::SetInstance(kxSpeakingLineManager* instance) { g_manager = instance; }
