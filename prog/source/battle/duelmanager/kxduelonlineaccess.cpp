// The online menus' access to the duel parameters.
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "mode/versusonline/kxonlineduelaccess.h"

namespace {
kxDuelParam* OnlineDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}
}  // namespace

kxOnlineMatchCondition* kxOnlineDuelConditions() {
  kxDuelParam* param = OnlineDuelParam();
  return param != nullptr ? &param->onlineConditions : nullptr;
}

void kxOnlineDuelReset() {
  if (kxDuelParam* param = OnlineDuelParam()) param->Reset();
}

void kxOnlineDuelSetMode(int32_t mode) {
  if (kxDuelParam* param = OnlineDuelParam()) param->SetMode(mode);
}

int32_t kxOnlineDuelGetMode() {
  const kxDuelParam* param = OnlineDuelParam();
  return param != nullptr ? param->GetMode() : -1;
}

void kxOnlineDuelSetRoundCount(int32_t rounds) {
  if (kxDuelParam* param = OnlineDuelParam()) param->GetRule().SetRoundCount(static_cast<int8_t>(rounds));
}

void kxOnlineDuelSetTimeLimit(int32_t seconds) {
  if (kxDuelParam* param = OnlineDuelParam()) param->GetRule().SetTimeLimit(static_cast<int16_t>(seconds));
}

int32_t kxOnlineDuelGetRoundCount() {
  const kxDuelParam* param = OnlineDuelParam();
  return param != nullptr ? param->GetRule().roundCount : -1;
}

int32_t kxOnlineDuelGetTimeLimit() {
  const kxDuelParam* param = OnlineDuelParam();
  return param != nullptr ? param->GetRule().timeLimit : -1;
}

void kxOnlineDuelSetCpuFlag(int32_t side, int32_t cpu) {
  if (kxDuelParam* param = OnlineDuelParam())
    if (kxDuelInput* input = param->GetPlayerParam(side)) input->SetCpuFlag(cpu);
}

void kxOnlineDuelReloadRule() {
  if (kxDuelParam* param = OnlineDuelParam()) param->ReloadRule();
}
