#pragma once
// The names the CPU opponent compares its data with, built once by the
// start-up initialisers and kept until exit.

#include <cstdint>

#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

// Distance bands (row Position, situation band). "None" is no band; given to
// kxCpuActionTable::ResetUseCounts it stands for all three.
extern const kxHashedName kxCpuBandNear;    // "NEAR"
extern const kxHashedName kxCpuBandMiddle;  // "MIDDLE"
extern const kxHashedName kxCpuBandFar;     // "FAR"
extern const kxHashedName kxCpuBandNone;    // "None"

// Opponent states (row OpStatus, situation state); "NEUTRAL" is the state
// of a fresh situation. "CONNECT" marks rows that only run as the follow-up
// of another row.
extern const kxHashedName kxCpuStateNeutral;  // "NEUTRAL"
extern const kxHashedName kxCpuStateDown;     // "DOWN"
extern const kxHashedName kxCpuStateAerial;   // "AERIAL"
extern const kxHashedName kxCpuStateCounter;  // "COUNTER"
extern const kxHashedName kxCpuStateAttack;   // "ATTACK"
extern const kxHashedName kxCpuStateConnect;  // "CONNECT"

// "NONE": the Combo of a row without one. "0": the empty entry of a row's
// Cond, Act and Combo texts, and the StiffCond and NextCond of a row without
// them.
extern const kxHashedName kxCpuNameNone;  // "NONE"
extern const kxHashedName kxCpuNameZero;  // "0"

// Keys of the built-in rows of the common CPU data.
extern const kxHashedName kxCpuKeyGuard;     // "GUARD"
extern const kxHashedName kxCpuKeyGuardCh;   // "GUARD_CH"
extern const kxHashedName kxCpuKeyJump;      // "JUMP"
extern const kxHashedName kxCpuKeyThrow;     // "THROW"
extern const kxHashedName kxCpuKeyAxisNear;  // "AXIS_NEAR"
extern const kxHashedName kxCpuKeyAxisFar;   // "AXIS_FAR"

// The BaseParam attributes with a field of their own.
extern const kxHashedName kxCpuParamGuardRate;      // "GuardRate"
extern const kxHashedName kxCpuParamJustGuardRate;  // "JustGuardRate"
extern const kxHashedName kxCpuParamNearInterval;   // "NearInterval"
extern const kxHashedName kxCpuParamFarInterval;    // "FarInterval"
extern const kxHashedName kxCpuParamRecoverDown;    // "RecoverDown"
extern const kxHashedName kxCpuParamThrowCounter;   // "ThrowCounter"

// Contact keys a row's Combo tests before its second step ("NONE" above
// lets every second step go).
extern const kxHashedName kxCpuComboHit;      // "HIT"
extern const kxHashedName kxCpuComboGuard;    // "GUARD"
extern const kxHashedName kxCpuComboGuardCh;  // "GUARDCH"

// What a row's StiffCond asks of the row's outcome before the wait after it
// applies ("0" above: always): it ended normally, or by a damage reaction.
extern const kxHashedName kxCpuStiffSucceed;  // "SUCCEED"
extern const kxHashedName kxCpuStiffFailed;   // "FAILED"
// What a row's NextCond asks before its Next row is linked ("0": never).
extern const kxHashedName kxCpuNextAlways;   // "ALWAYS"
extern const kxHashedName kxCpuNextHit;      // "HIT": an attack of the row hit
extern const kxHashedName kxCpuNextGuard;    // "GUARD": one was guarded, standing or crouching
extern const kxHashedName kxCpuNextGuardSt;  // "GUARD_ST"
extern const kxHashedName kxCpuNextGuardCh;  // "GUARD_CH"

// Guard strategy names.
extern const char* const kxCpuStrategyDefault;  // "DEFAULT"
extern const char* const kxCpuStrategySecond;   // "SECOND"
extern const char* const kxCpuStrategyAll;      // "ALL"
extern const char* const kxCpuStrategyNone;     // "NONE"

// Pattern names besides the difficulties: "TEST" and "NONE" (test duels),
// and "DEFAULT", the pattern a test duel starts with.
extern const char* const kxCpuPatternTest;     // "TEST"
extern const char* const kxCpuPatternNone;     // "NONE"
extern const char* const kxCpuPatternDefault;  // "DEFAULT"

// A difficulty is the name of the pattern a computer-controlled fighter
// plays, chosen by its side's CPU level byte: "VERYEASY", "EASY", "DEFAULT",
// "HARD", "VERYHARD", "SPECIAL1" ... "SPECIAL5" for the levels 0-9, and
// "VERYEASY" for every other value.
static constexpr int32_t kxCpuDifficultyCount = 10;
const char* kxCpuDifficultyName(int32_t level);
// Empties the list and appends the ten difficulty names in level order.
void kxCpuListAllLevelNames(zokxVector<zokxString>* out);
// The ten difficulty names, then "TEST" and "NONE".
void kxCpuListTestPatternNames(zokxVector<zokxString>* out);
// The patterns a computer-controlled fighter loads in a duel: the ten
// difficulties in practice (duel mode 3), those and "TEST" and "NONE" in
// the test duel (mode 10), else the difficulty of the side's CPU level.
// The duel's loading requests the same files the controller reads.
void kxCpuListDuelPatternNames(int32_t duelMode, int32_t level, zokxVector<zokxString>* out);
