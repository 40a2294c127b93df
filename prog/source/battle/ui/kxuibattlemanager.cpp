#include "battle/ui/kxuibattlemanager.h"

namespace {

kxUiBattleManager* g_instance = nullptr;

}  // namespace

kxUiBattleManager* kxUiBattleManager::Get() { return g_instance; }

void kxUiBattleManager::SetInstance(kxUiBattleManager* manager) { g_instance = manager; }
