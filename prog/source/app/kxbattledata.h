#pragma once
// The battle data of the start-up: the fighter tables of kxGame (player
// parameters, load lists, damage parameters and effects, the animation-name
// map), the support-character data and the support-item database, requested in the game root's common
// set-up, built once every file has arrived, released at its end.
//
// kxInstallBattleDataHooks puts these into the game service hooks
// (requestBattleData, releaseBattleData, areBattleDataLoaded, battleDataFailedPath,
// setupBattleData, terminateBattleData) with the mode tables' set-up
// (setupModeParams); the game's start-up calls it.

#include <cstdint>

// Requests every table's files, in the order player parameters (codes,
// strings, rows), load lists, damage parameters, damage effects, effect
// parameters, then fills the animation-name map and requests the
// support-item and support-character files. 0, or the failure code of the first failure checked
// in the order support-character data 6, effect parameters 5, damage
// effects 4, damage parameters 3, load lists 2, player parameters 1.
int32_t kxRequestBattleData();
// Releases the support-item database, the failing object and every object
// requested before it.
void kxReleaseBattleData(int32_t failureCode);
// Every requested file has arrived (a failed load counts as arrived).
bool kxAreBattleDataLoaded();
// The first requested file (in request order) whose load failed, or null:
// the start-up ends naming it instead of waiting.
const char* kxBattleDataFailedPath();
// Builds the tables and releases their documents.
void kxSetupBattleData();
// Empties every table (the game root's end).
void kxTerminateBattleData();
// The resident mode tables read their loaded files: the glossary.
void kxSetupModeParams();

void kxInstallBattleDataHooks();
