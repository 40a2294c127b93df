#include "object/zoscglobals.h"

#include <atomic>
#include <cmath>

#include "object/zoscengine.h"
#include "object/zosctapwrappers.h"

namespace {

// Written once at program start; the voices read it every period.
std::atomic<float> gDistanceFactor{1.0f};

zoscObject* GlobalsMasterGroup() { return zoscFindByName(kZoscListGroups, "System_MasterGroup"); }

}  // namespace

float zoscDecibel(float gain) {
  if (gain > 0.0f) return 20.0f * std::log10(gain);
  return zoscEngine().common.floorDb;
}

float zoscPowerToDb(float power) {
  if (power > 0.0f) return 10.0f * std::log10(power);
  return zoscEngine().common.floorDb;
}

float zoscDbToPower(float db) { return std::exp(db * 0.2302585f); }

float zoscDbToGain(float db) { return std::exp(db * 0.11512925f); }

float zoscRatioToCents(float ratio) { return std::log(ratio) * 1200.0f * 1.4426954f; }

float zoscCentsToRatio(float cents) { return std::exp(cents * 0.0005776225f); }

float zoscNormToCutoff(float amount) {
  if (amount >= 1.0f) return 24000.0f;
  if (amount > 0.0f) return std::exp(amount * 6.907755f + 2.9933603f);
  return 0.0f;
}

float zoscVolumeCurveDb(float level) {
  const zoscCommonSettings& common = zoscEngine().common;
  if (level <= 0.0f) return common.floorDb;
  const float knee = common.kneePosition;
  if (level > knee) return common.kneeLevelDb / (knee - 1.0f) * (level - 1.0f);
  return (common.kneeLevelDb - common.floorDb) / knee * level + common.floorDb;
}

float zoscGainToDb(float level, uint32_t curve) {
  switch (curve) {
    case 1: return zoscDecibel(level);
    case 2: return zoscDecibel(std::sin(level * 1.5707964f));
    case 3: return zoscDecibel(std::sqrt(1.0f - (level - 1.0f) * (level - 1.0f)));
    case 4: return (1.0f - level) * zoscEngine().common.floorDb;
    default: return zoscVolumeCurveDb(level);
  }
}

zoscVec3 zoscConvertVector(float x, float y, float z) {
  const zoscCommonSettings& common = zoscEngine().common;
  if (common.useMatrix != 0) {
    const float* m = common.matrix;
    return {m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
            m[8] * x + m[9] * y + m[10] * z + m[11]};
  }
  if (common.coordinateMode == 1) return {x, y, -z};
  return {x, y, z};
}

void zoscConvertMatrix(zoscMat44& m) {
  const zoscCommonSettings& common = zoscEngine().common;
  if (common.useMatrix != 0) {
    zoscMat44 conversion;
    for (int i = 0; i < 16; ++i) conversion.m[i] = common.matrix[i];
    zoscMat44Multiply(m, m, conversion);
    return;
  }
  if (common.coordinateMode == 1) {
    for (int column = 0; column < 4; ++column) m.At(2, column) = -m.At(2, column);
  }
}

void zoscSetDistanceFactor(float factor) { gDistanceFactor.store(factor, std::memory_order_relaxed); }

float zoscGetDistanceFactor() { return gDistanceFactor.load(std::memory_order_relaxed); }

void zoscEngineSetSpeakerMode(uint32_t mode) {
  zoscEngine().speakerMode = mode;
  zoscSetFoldDownMode(mode);  // the mixer's copy, read by the tap wrappers
  zoscEngine().globalsChanged.store(true, std::memory_order_release);
}

void zoscEngineSetCoordinateSystem(uint32_t mode) {
  zoscEngine().common.coordinateMode = mode;
  zoscEngine().globalsChanged.store(true, std::memory_order_release);
}

uint32_t zoscGetSpeakerMode() { return zoscEngine().speakerMode; }
uint32_t zoscGetOutputChannels() { return zoscEngine().channels; }
uint32_t zoscGetPeriodMicroseconds() { return zoscEngine().periodMicroseconds; }
uint32_t zoscGetStreamChunkSize() { return zoscEngine().streamChunkSize; }
uint32_t zoscGetStreamBufferCount() { return zoscEngine().streamBufferCount; }
uint64_t zoscGetStreamRequestValue() { return zoscEngine().streamRequestValue; }
uint32_t zoscGetGeneration() { return zoscEngine().generation.load(std::memory_order_acquire); }
bool zoscIsCoreRunning() { return zoscEngine().coreRunning.load(std::memory_order_acquire); }
float zoscGetLevelOffsetDb() { return zoscEngine().common.levelOffsetDb; }
float zoscGetFloorDb() { return zoscEngine().common.floorDb; }
float zoscGetSecondFloorDb() { return zoscEngine().common.secondFloorDb; }
float zoscGetDistanceScale() { return zoscEngine().common.distanceScale; }
float zoscGetSpeedOfSound() { return zoscEngine().common.speedOfSound; }
float zoscGetDopplerLimit() { return zoscEngine().common.dopplerLimit; }
uint32_t zoscGetEngineValue() { return zoscEngine().common.engineValue; }
zoscObject* zoscGetPauseGroup() { return zoscEngine().pauseGroup; }
zoscObject* zoscGetMusicMuteGroup() { return zoscEngine().musicMuteGroup; }

zoscObject* zoscFindBus(const char* name) { return zoscFindByName(kZoscListBuses, name); }
zoscObject* zoscFindGroup(const char* name) { return zoscFindByName(kZoscListGroups, name); }
zoscObject* zoscFindGroupById(int32_t id) { return zoscFindById(kZoscListGroups, id); }
zoscObject* zoscFindBank(const char* name) { return zoscFindByName(kZoscListBanks, name); }
zoscObject* zoscFindBankById(int32_t id) { return zoscFindById(kZoscListBanks, id); }

zoscResult zoscStopAll() {
  zoscObject* master = GlobalsMasterGroup();
  if (master == nullptr) return kZoscNotFound;
  return zoscPostTwo(master, zoscFourCC("stop"), 0, 0);
}

zoscResult zoscReleaseAll(uint32_t fadeMs) {
  zoscObject* master = GlobalsMasterGroup();
  if (master == nullptr) return kZoscNotFound;
  return zoscPostTwo(master, zoscFourCC("kyof"), fadeMs, 0);
}
