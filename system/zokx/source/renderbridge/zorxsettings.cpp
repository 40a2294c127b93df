#include "renderbridge/zorxsettings.h"

#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"

namespace {
zorxSettings* g_settings = nullptr;
zorxDynamicBuffer* g_cpuRing = nullptr;
zorxDynamicBuffer* g_gpuRing = nullptr;
}  // namespace

void zorxPreInitialize(uint32_t sizeA, uint32_t sizeB, uint32_t cpuRingCapacity, uint32_t gpuRingCapacity,
                       uint32_t spareValue, uint32_t sizeC, uint32_t growth) {
  if (!g_settings) g_settings = new zorxSettings;
  g_settings->renderEngineSizeA = sizeA ? sizeA : kZorxDefaultSizeA;
  g_settings->renderEngineSizeB = sizeB ? sizeB : kZorxDefaultSizeB;
  g_settings->cpuRingCapacity = cpuRingCapacity;
  g_settings->gpuRingCapacity = gpuRingCapacity;
  g_settings->spareValue = spareValue;
  g_settings->renderEngineSizeC = sizeC ? sizeC : kZorxDefaultSizeC;
  g_settings->ringGrowth = growth;
  zorxCreateDrawContext();
}

void zorxPreShutdown() {
  zorxDestroyDrawContext();
  delete g_settings;
  g_settings = nullptr;
}

const zorxSettings* zorxGetSettings() { return g_settings; }

zorxDynamicBuffer* zorxGetCpuRing() { return g_cpuRing; }
zorxDynamicBuffer* zorxGetGpuRing() { return g_gpuRing; }

void zorxCreateDynamicBuffers() {
  const zorxSettings defaults;
  const zorxSettings& s = g_settings ? *g_settings : defaults;
  if (!g_cpuRing) {
    g_cpuRing = new zorxDynamicBuffer();
    g_cpuRing->Create(s.cpuRingCapacity, s.ringGrowth);
  }
  if (!g_gpuRing) {
    g_gpuRing = new zorxDynamicBuffer(1);
    g_gpuRing->Create(s.gpuRingCapacity, s.ringGrowth);
  }
}

void zorxReleaseDynamicBuffers() {
  for (zorxDynamicBuffer** ring : {&g_cpuRing, &g_gpuRing}) {
    if (!*ring) continue;
    (*ring)->ReleaseBuffers();
    delete *ring;
    *ring = nullptr;
  }
}
