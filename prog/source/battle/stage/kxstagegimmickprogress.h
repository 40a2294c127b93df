#pragma once
// The save data's record of the stage gimmicks: the stages where a gimmick
// was set off and where one hit a fighter, and their statistics counters.
// Each call credits a side; only a side a local player controls counts,
// only a listed, available stage of version 100 or below is marked, and
// nothing happens without a save record or a duel.

#include <cstdint>

// The trigger mark of the duel's stage (counter 33), and counter 34 once
// every available stage holds its mark.
void RecordGimmickTriggerProgress(int32_t side);
// The same with the hit mark and counters 35 and 36.
void RecordGimmickHitProgress(int32_t side);
