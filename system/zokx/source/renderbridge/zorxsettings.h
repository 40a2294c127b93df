#pragma once
// The bridge's start-up sizes and its two dynamic buffer rings.
//
// Before zorxInitialize the engine system hands the bridge seven sizes of its
// start-up parameter block (zorxPreInitialize); zorxInitialize makes the two
// rings from them and the flip turns the rings every frame.

#include <cstdint>

class zorxDynamicBuffer;

struct zorxSettings {
  uint32_t renderEngineSizeA = 0;
  uint32_t renderEngineSizeB = 0;
  uint32_t cpuRingCapacity = 0xA00000;
  uint32_t gpuRingCapacity = 0xF00000;
  uint32_t spareValue = 0x100000;  // stored, never read
  uint32_t renderEngineSizeC = 0;
  uint32_t ringGrowth = 0x100000;
};

// The growth of both rings (and the spare value) when the block gives none.
constexpr uint32_t kZorxRingGrowth = 0x100000;

// The render engine's sizes when the block leaves them 0.
constexpr uint32_t kZorxDefaultSizeA = 0x40000000;
constexpr uint32_t kZorxDefaultSizeB = 0x40000000;
constexpr uint32_t kZorxDefaultSizeC = 0x20000000;

// Stores the sizes (a zero size A, B or C becomes the render engine's
// default) and creates the draw context when there is none.
void zorxPreInitialize(uint32_t sizeA, uint32_t sizeB, uint32_t cpuRingCapacity, uint32_t gpuRingCapacity,
                       uint32_t spareValue, uint32_t sizeC, uint32_t growth);
// Deletes the draw context and the settings.
void zorxPreShutdown();
// Null before zorxPreInitialize.
const zorxSettings* zorxGetSettings();

// The rings, null outside zorxInitialize..zorxTerminate.
zorxDynamicBuffer* zorxGetCpuRing();
zorxDynamicBuffer* zorxGetGpuRing();
// Made by zorxInitialize (CPU ring first) from the settings, or from the
// defaults above without zorxPreInitialize; released by zorxTerminate.
void zorxCreateDynamicBuffers();
void zorxReleaseDynamicBuffers();
