#pragma once
// The fighters' own hooks of the battle loading, installed at start-up: one
// row per fighter class that brings files of its own (its colour textures,
// its extra files, its stage files). A fighter class adds its row to the
// table in kxfighterhooks.cpp.

#include <cstdint>

#include "battle/kxbattleloadingctrl.h"

struct kxFighterLoadHooks {
  int32_t charaId;
  kxBattleLoadingCtrl::ColourHook colour;
  kxBattleLoadingCtrl::FileHook file;
  kxBattleLoadingCtrl::StageHook stage;
};

// The rows, in id order.
const kxFighterLoadHooks* kxGetFighterLoadHooks(uint32_t* count);
// Installs every row's hooks with the battle loading (a null entry leaves
// that id's empty hook).
void kxInstallFighterLoadHooks();
// Every row's hooks are the ones the battle loading holds.
bool kxFighterLoadHooksInstalled();
