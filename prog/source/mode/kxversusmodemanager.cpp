#include "mode/kxversusmodemanager.h"

#include "mode/kxbattleresultparam.h"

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

int32_t kxVersusModeManager::CalcBattleGold(int32_t totalGrade) {
  const kxBattleResultParam* param = kxBattleResultParam::Get();
  return param != nullptr ? param->GetGp(totalGrade) : 0;
}

int32_t kxVersusModeManager::CalcTournamentGold(bool /*finalMatch*/, bool /*won*/, bool /*semiFinal*/) {
  // The tournament's own formula comes with the tournament mode.
  return 0;
}

int32_t kxVersusModeManager::CalcTournamentPrize(int32_t rank) {
  const kxBattleResultParam* param = kxBattleResultParam::Get();
  return param != nullptr ? param->GetTournamentFirstChampionGp(rank) : 0;
}
