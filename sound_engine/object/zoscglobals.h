// The engine-wide values every object reads besides the common settings:
// the level conversions between gains, powers, decibels, pitch ratios and
// cents, the client-coordinate conversion applied to every position and
// orientation the client hands over, the distance factor, the engine-side
// setters of the speaker mode and the coordinate system, and the small
// queries of the engine state (no checks, no locks).
#pragma once

#include <cstdint>

#include "core/zoscmath3d.h"
#include "core/zoscresult.h"

class zoscObject;

// 20 log10(gain) for a gain above 0, else the level floor (-90 dB unless
// the configuration sets another).
float zoscDecibel(float gain);
// 10 log10(power) for a power above 0, else the level floor.
float zoscPowerToDb(float power);
float zoscDbToPower(float db);
float zoscDbToGain(float db);
float zoscRatioToCents(float ratio);
float zoscCentsToRatio(float cents);
// A filter amount 0..1 to a cutoff in Hz: about 20 Hz x 1000^x, 24,000 Hz
// from 1 up, 0 from 0 down.
float zoscNormToCutoff(float amount);
// A linear level 0..1 to decibels along the volume curve of the common
// settings (the floor at 0, the knee level at the knee position, 0 dB at 1).
float zoscVolumeCurveDb(float level);
// A linear level to decibels by curve: 1 plain gain, 2 sine, 3 circular,
// 4 linear in decibels, any other the volume curve.
float zoscGainToDb(float level, uint32_t curve);

// The client-coordinate conversion: the conversion matrix when the common
// settings ask for it, else z negated in coordinate mode 1.
zoscVec3 zoscConvertVector(float x, float y, float z);
// The same for an orientation matrix: multiplied by the conversion matrix,
// else its third row negated in coordinate mode 1.
void zoscConvertMatrix(zoscMat44& m);

// The factor the voices multiply their scaled listener distance by (1.0 at
// program start).
void zoscSetDistanceFactor(float factor);
float zoscGetDistanceFactor();

// The speaker mode (0-3) and the coordinate system (0-1) without the
// client's checks; both mark the global parameters changed.
void zoscEngineSetSpeakerMode(uint32_t mode);
void zoscEngineSetCoordinateSystem(uint32_t mode);

// Queries of the engine state.
uint32_t zoscGetSpeakerMode();
uint32_t zoscGetOutputChannels();
uint32_t zoscGetPeriodMicroseconds();
uint32_t zoscGetStreamChunkSize();
uint32_t zoscGetStreamBufferCount();
uint64_t zoscGetStreamRequestValue();
uint32_t zoscGetGeneration();
bool zoscIsCoreRunning();
float zoscGetLevelOffsetDb();
float zoscGetFloorDb();
float zoscGetSecondFloorDb();
float zoscGetDistanceScale();
float zoscGetSpeedOfSound();
float zoscGetDopplerLimit();
uint32_t zoscGetEngineValue();
zoscObject* zoscGetPauseGroup();
zoscObject* zoscGetMusicMuteGroup();

// Engine-side lookups under the object-list lock.
zoscObject* zoscFindBus(const char* name);
zoscObject* zoscFindGroup(const char* name);
zoscObject* zoscFindGroupById(int32_t id);
zoscObject* zoscFindBank(const char* name);
zoscObject* zoscFindBankById(int32_t id);
// "stop" with fade 0, or "kyof" with the given fade, to the master group:
// every voice stops or is released. 0x80000011 without a master group.
zoscResult zoscStopAll();
zoscResult zoscReleaseAll(uint32_t fadeMs);
