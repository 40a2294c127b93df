#pragma once
// The save record's part of the start-up: kxInstallSaveDataHooks puts the
// record's start-up reset into the game service hooks (resetSaveRecord, run
// by the game root right after the permanent frame tasks are registered),
// which resets the live record and then hands the pad input its key-preset
// lookups; the play-time mark (startPlayTime, when the permanent frame tasks
// are registered) and the play-time task (measurePlayTime); and the
// achievement unlock of the save record's counters (the application's
// UnlockAchievement). The game's start-up calls it.

#include <cstdint>

void kxInstallSaveDataHooks();
// The resetSaveRecord hook; it also installs the online battle's key
// mapper (KeyConfigMapKeyboard).
void kxResetSaveRecordAtStartup();

// The battle buttons of a slot's keyboard bits through the slot's battle
// key preset (unchanged without a record).
uint32_t KeyConfigMapKeyboard(int32_t slot, uint32_t keyboardBits);
