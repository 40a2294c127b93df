#include "battle/ui/kxuibattlemanager.h"

kxUiBattleManager* kxUiBattleManager::Get() {
  static kxUiBattleManager manager;
  return &manager;
}
