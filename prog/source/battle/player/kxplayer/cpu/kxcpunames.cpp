#include "battle/player/kxplayer/cpu/kxcpunames.h"

const kxHashedName kxCpuBandNear("NEAR");
const kxHashedName kxCpuBandMiddle("MIDDLE");
const kxHashedName kxCpuBandFar("FAR");
const kxHashedName kxCpuBandNone("None");

const kxHashedName kxCpuStateNeutral("NEUTRAL");

const kxHashedName kxCpuNameNone("NONE");
const kxHashedName kxCpuNameZero("0");

const kxHashedName kxCpuKeyGuard("GUARD");
const kxHashedName kxCpuKeyGuardCh("GUARD_CH");
const kxHashedName kxCpuKeyJump("JUMP");
const kxHashedName kxCpuKeyThrow("THROW");
const kxHashedName kxCpuKeyAxisNear("AXIS_NEAR");
const kxHashedName kxCpuKeyAxisFar("AXIS_FAR");

const kxHashedName kxCpuParamGuardRate("GuardRate");
const kxHashedName kxCpuParamJustGuardRate("JustGuardRate");
const kxHashedName kxCpuParamNearInterval("NearInterval");
const kxHashedName kxCpuParamFarInterval("FarInterval");
const kxHashedName kxCpuParamRecoverDown("RecoverDown");
const kxHashedName kxCpuParamThrowCounter("ThrowCounter");
