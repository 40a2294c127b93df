#pragma once
// The fighters' own hooks of the battle loading, installed at start-up: one
// row per fighter that brings files of its own (its colour textures, its
// extra files, its stage files). A fighter class adds its row to the table.

#include <cstdint>

#include "battle/kxbattleloadingctrl.h"

struct kxFighterLoadingHooks {
  int32_t charaId;
  kxBattleLoadingCtrl::ColourHook colour;
  kxBattleLoadingCtrl::FileHook file;
  kxBattleLoadingCtrl::StageHook stage;
};

// The rows, in id order.
const kxFighterLoadingHooks* kxGetFighterLoadingHooks(uint32_t* count);
// Installs every row's hooks with the battle loading (a null entry leaves
// that id's empty hook).
void kxInstallFighterLoadingHooks();
// Every row's hooks are the ones the battle loading holds.
bool kxFighterLoadingHooksInstalled();
