#pragma once
// The render bridge: the engine's drawing front end on the render engine.
// Start-up, the once-a-frame flip and shutdown, and the bridge's two threads
// (frame-start worker and vertical-blank ticker).

#include <cstdint>

#include "base/rxresult.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxthread.h"
#include "renderbridge/zorxviewstate.h"

// What the bridge asks of the render engine at start-up.
struct zorxRendererConfig {
  uint16_t width = 1280, height = 720;
  uint8_t vsync = 1;      // the device's initial wait-for-vertical-blank flag
  uint8_t optionB = 0;    // passed through
  uint32_t frameRate = 60;
  uint32_t depthStencilFormat = 15;
  uint8_t fullscreen = 0;  // exclusive full screen at start
};

// The render engine's start, stop and message pump. The defaults start a
// headless OpenGL device with the renderer and pump nothing; the application
// layer installs its window's versions.
struct zorxRenderEngineHooks {
  // Creates the device and the renderer (rxRenderer::Get afterwards) and
  // starts its render thread; a negative result on failure.
  rxResult (*initialize)(const zorxRendererConfig& config) = nullptr;
  void (*shutdown)() = nullptr;
  // The window's messages: false once a quit message arrived.
  bool (*pumpMessages)() = nullptr;
};
// Null restores the defaults; the hooks object must outlive its use.
void zorxSetRenderEngineHooks(const zorxRenderEngineHooks* hooks);

// Fills the renderer configuration from the flags (bit 7: no vsync, bit 13:
// exclusive full screen, bit 19: option B) and the divisor.
zorxRendererConfig zorxMakeRendererConfig(int width, int height, uint32_t flags, uint32_t divisor);
// The bridge result for a failed render-engine start.
int zorxMapStartResult(rxResult result);

// 0 on success, else 1, 256, 257, 512 or 4096 by the render engine's failure.
int zorxInitialize(int width, int height, int unused, uint32_t flags, uint32_t divisor);
void zorxFlip();
void zorxTerminate();

void zorxSetFrameInterval(int, int, int, int, uint32_t divisor);
float zorxGetFrameRate();
float zorxGetFrameTime();
// The device frame-interval index last set on the render thread (0, 1, 2).
uint32_t zorxGetFrameIntervalIndex();
struct zorxCommandMemoryInfo {
  uint32_t free;
  uint32_t reserved;
};
int zorxGetCommandMemoryInfo(zorxCommandMemoryInfo* out);
int zorxGetEmptyMemoryInfo(uint64_t* out);
uint32_t zorxGetRenderTime();
// Replaces the 60 Hz callback; (null, null) stops the calls.
void zorxSetVSyncCallback(void (*callback)(void*), void* argument);

// The bridge's own threads (zorxInitialize and zorxTerminate use them).
void zorxStartVSyncThread();
void zorxStopVSyncThread();
void zorxStartFrameStartWorker();
void zorxStopFrameStartWorker();

// The tick of the vertical-blank thread in microseconds.
constexpr uint64_t kZorxVSyncPeriod = 16666;
