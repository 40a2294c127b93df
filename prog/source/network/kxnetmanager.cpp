#include "network/kxnetmanager.h"

namespace {
kxNetManager* g_netManager = nullptr;
}

kxNetManager* kxNetManager::GetInstance() { return g_netManager; }
void kxNetManager::SetInstance(kxNetManager* manager) { g_netManager = manager; }
