#include "mode/arcade/kxarcademanager.h"

namespace {

kxArcadeManager* g_arcadeManager = nullptr;

}  // namespace

kxArcadeManager* kxArcadeManager::GetInstance() { return g_arcadeManager; }

void kxArcadeManager::SetInstance(kxArcadeManager* manager) { g_arcadeManager = manager; }
