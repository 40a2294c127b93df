#pragma once
// Installs what the battle scene needs of the shell: the stage's world
// object in the game's second object world and the stop of every speaking
// line; and the network layer's question for the running duel's game mode.

void kxInstallBattleSceneHooks();
