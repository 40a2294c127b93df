#include "mode/kxversusmodemanager.h"

namespace {

kxVersusModeManager* g_instance = nullptr;

}  // namespace

kxVersusModeManager* kxVersusModeManager::Get() { return g_instance; }

kxVersusModeManager* kxVersusModeManager::Create() {
  if (g_instance == nullptr) g_instance = new kxVersusModeManager();
  return g_instance;
}

void kxVersusModeManager::Destroy() {
  delete g_instance;
  g_instance = nullptr;
}

int32_t kxVersusModeManager::GetCurrentWinCount() { return g_instance != nullptr ? g_instance->winCount : 0; }

const kxVersusModeManager::PlayerRow& kxVersusModeManager::GetPlayerRow(int32_t row) const {
  static const PlayerRow kEmpty;
  return row == 0 || row == 1 ? rows[row] : kEmpty;
}
