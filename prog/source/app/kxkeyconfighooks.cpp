#include "app/kxkeyconfighooks.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "mode/option/kxkeyconfighooks.h"
#include "sys/kxconfigini.h"
#include "app/kxinputdevices.h"
#include "app/kxkeyconfigdefaults.h"

namespace {

const kxDuelParam* KeyConfigHookDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

}  // namespace

void kxInstallKeyConfigHooks() {
  kxKeyConfigHooks hooks;
  hooks.isCpuSide = [](int32_t side) {
    const kxDuelParam* param = KeyConfigHookDuelParam();
    const kxDuelInput* input = param != nullptr ? param->GetPlayerParam(side) : nullptr;
    return input != nullptr && input->IsCpu() ? 1 : 0;
  };
  hooks.getEntrantPad = [](int32_t side) {
    const kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
    return versus != nullptr ? versus->GetPlayerRow(side).padSlot : -1;
  };
  hooks.getKeyboardBindings = [](int32_t profile, int32_t set) { return GetKeyboardBindings(profile, set); };
  hooks.getRowKeySlot = &kxKeyConfig::GetRowKeySlot;
  hooks.getDefaultKey = &kxKeyConfig::GetDefaultKey;
  hooks.isNamedKey = [](int32_t code) {
    const kxKeyName* table = GetKeyNameTable();
    for (int i = 0; i < kKeyNameCount; ++i)
      if (table[i].code == code) return 1;
    return 0;
  };
  hooks.writeKeyboardBindings = [](int32_t profile, int32_t set) {
    WriteKeyboardBindings(GetConfigIniPath(), profile, set);
  };
  hooks.applyKeyBindings = &kxApplyKeyBindings;
  kxSetKeyConfigHooks(&hooks);
}
