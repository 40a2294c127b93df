#pragma once
// The names the CPU opponent compares its data with, built once by the
// start-up initialisers and kept until exit.

#include "battle/player/kxplayer/cpu/kxhashedname.h"

// Distance bands (row Position, situation band). "None" is no band; given to
// kxCpuActionTable::ResetUseCounts it stands for all three.
extern const kxHashedName kxCpuBandNear;    // "NEAR"
extern const kxHashedName kxCpuBandMiddle;  // "MIDDLE"
extern const kxHashedName kxCpuBandFar;     // "FAR"
extern const kxHashedName kxCpuBandNone;    // "None"

// Opponent state of a fresh situation.
extern const kxHashedName kxCpuStateNeutral;  // "NEUTRAL"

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
