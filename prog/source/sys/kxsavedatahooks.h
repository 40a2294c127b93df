#pragma once
// The save record's part of the start-up: kxInstallSaveDataHooks puts the
// record's start-up reset into the game service hooks (resetSaveRecord, run
// by the game root right after the permanent frame tasks are registered),
// which resets the live record and then hands the pad input its key-preset
// lookups. The game's start-up calls it.

void kxInstallSaveDataHooks();
// The resetSaveRecord hook.
void kxResetSaveRecordAtStartup();
