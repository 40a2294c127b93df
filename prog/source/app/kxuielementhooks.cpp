#include "app/kxuielementhooks.h"

#include "battle/kxbattleresultrecord.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxkeyconfig.h"
#include "kxkeyicon.h"
#include "network/kxnetworkwrapper.h"
#include "savedata/kxsavedata.h"
#include "sys/kxconfigini.h"
#include "sys/kxgameservicehooks.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuiicontext.h"
#include "ui/kxuiiconmarkup.h"
#include "ui/kxuisprite.h"

namespace {

// The configured size; a width or height of 0 (the desktop's size) leaves
// the caller's value.
void ConfiguredScreenSize(int32_t* width, int32_t* height) {
  const kxScreenSetting& setting = GetScreenSetting();
  if (setting.width > 0 && setting.height > 0) {
    *width = setting.width;
    *height = setting.height;
  }
}

bool IsOnlineDuel() { return kxNetworkWrapper::IsOnlineDuel(); }

// The button index the player's pad profile (of the second key-configuration
// block, as key icons ask) assigns to the action.
int32_t ConfiguredSlot(int32_t player, int32_t action) {
  return KeyConfigAssignedButton(FindKeyConfigProfile(GetSaveData(), 1, player, nullptr), action);
}

const int32_t* KeyBindings(int32_t profile, int32_t set) { return GetKeyboardBindings(profile, set); }

// Both icon tables read the icon table file of the start-up once it is
// loaded, and forget it when the game's resident data go.
void SetupIconTables() {
  kxLoadIconTable();
  kxLoadFrameworkIconTable();
}
void ReleaseIconTables() {
  kxClearIconTable();
  kxClearFrameworkIconTable();
}

// The point reward window's view of the last battle: the result record's
// overall grade and the current duel's game mode.
int32_t LastOverallGrade() { return kxBattleResultRecord::GetLastGrade(kxBattleResultRecord::kOverallGrade); }
int32_t CurrentDuelMode() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}

}  // namespace

void kxInstallUiElementHooks() {
  kxUiSprite::SetScreenSizeSource(&ConfiguredScreenSize);
  kxKeyIconHooks keyIcons;
  keyIcons.isOnlineDuel = &IsOnlineDuel;
  keyIcons.configuredSlot = &ConfiguredSlot;
  keyIcons.keyBindings = &KeyBindings;
  kxSetKeyIconHooks(keyIcons);
  kxInstallFontAppMaker();
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.setupFontTables = &SetupIconTables;
  hooks.releaseFonts = &ReleaseIconTables;
  kxSetGameServiceHooks(&hooks);
  kxUiPointReward::BattleSource battle;
  battle.overallGrade = &LastOverallGrade;
  battle.duelMode = &CurrentDuelMode;
  battle.endlessWins = &kxVersusModeManager::GetCurrentWinCount;
  kxUiPointReward::SetBattleSource(battle);
}
