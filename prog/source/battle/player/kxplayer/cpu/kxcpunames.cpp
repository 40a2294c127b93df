#include "battle/player/kxplayer/cpu/kxcpunames.h"

const kxHashedName kxCpuBandNear("NEAR");
const kxHashedName kxCpuBandMiddle("MIDDLE");
const kxHashedName kxCpuBandFar("FAR");
const kxHashedName kxCpuBandNone("None");

const kxHashedName kxCpuStateNeutral("NEUTRAL");
const kxHashedName kxCpuStateDown("DOWN");
const kxHashedName kxCpuStateAerial("AERIAL");
const kxHashedName kxCpuStateCounter("COUNTER");
const kxHashedName kxCpuStateAttack("ATTACK");
const kxHashedName kxCpuStateConnect("CONNECT");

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

const kxHashedName kxCpuComboHit("HIT");
const kxHashedName kxCpuComboGuard("GUARD");
const kxHashedName kxCpuComboGuardCh("GUARDCH");

const kxHashedName kxCpuStiffSucceed("SUCCEED");
const kxHashedName kxCpuStiffFailed("FAILED");
const kxHashedName kxCpuNextAlways("ALWAYS");
const kxHashedName kxCpuNextHit("HIT");
const kxHashedName kxCpuNextGuard("GUARD");
const kxHashedName kxCpuNextGuardSt("GUARD_ST");
const kxHashedName kxCpuNextGuardCh("GUARD_CH");

const char* const kxCpuStrategyDefault = "DEFAULT";
const char* const kxCpuStrategySecond = "SECOND";
const char* const kxCpuStrategyAll = "ALL";
const char* const kxCpuStrategyNone = "NONE";

const char* const kxCpuPatternTest = "TEST";
const char* const kxCpuPatternNone = "NONE";
const char* const kxCpuPatternDefault = "DEFAULT";

namespace {

constexpr const char* kDifficultyNames[kxCpuDifficultyCount] = {
    "VERYEASY", "EASY", "DEFAULT", "HARD", "VERYHARD", "SPECIAL1", "SPECIAL2", "SPECIAL3", "SPECIAL4", "SPECIAL5"};

}  // namespace

const char* kxCpuDifficultyName(int32_t level) {
  return level >= 0 && level < kxCpuDifficultyCount ? kDifficultyNames[level] : kDifficultyNames[0];
}

void kxCpuListAllLevelNames(zokxVector<zokxString>* out) {
  out->clear();
  for (const char* name : kDifficultyNames) out->emplace_back(name);
}

void kxCpuListTestPatternNames(zokxVector<zokxString>* out) {
  kxCpuListAllLevelNames(out);
  out->emplace_back(kxCpuPatternTest);
  out->emplace_back(kxCpuPatternNone);
}

void kxCpuListDuelPatternNames(int32_t duelMode, int32_t level, zokxVector<zokxString>* out) {
  if (duelMode == 3) {
    kxCpuListAllLevelNames(out);
  } else if (duelMode == 10) {
    kxCpuListTestPatternNames(out);
  } else {
    out->clear();
    out->emplace_back(kxCpuDifficultyName(level));
  }
}
