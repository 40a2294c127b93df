#pragma once
// The render bridge: the engine's drawing front end on the render engine.
// Start-up, the once-a-frame flip and shutdown, and the bridge's two threads
// (frame-start worker and vertical-blank ticker).

#include <cstdint>

#include "base/rxwindowparams.h"
#include "base/rxresult.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxinput.h"
#include "renderbridge/zorxrenderstate.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxthread.h"
#include "renderbridge/zorxviewstate.h"

// The render engine's start, stop and message pump. The default start makes
// a headless device (the render engine's current back end) with the renderer;
// the default pump is the current window's, when there is one. The
// application layer installs versions that start the engine with its window.
struct zorxRenderEngineHooks {
  // Creates the device and the renderer (rxRenderer::Get afterwards) and
  // starts its render thread; a negative result on failure.
  rxResult (*initialize)(const rxWindowParams& params) = nullptr;
  void (*shutdown)() = nullptr;
  // The window's messages: false once a quit message arrived.
  bool (*pumpMessages)() = nullptr;
};
// Null restores the defaults; the hooks object must outlive its use.
void zorxSetRenderEngineHooks(const zorxRenderEngineHooks* hooks);
// Whether hooks other than the defaults (a headless device) are installed.
bool zorxHasRenderEngineHooks();

// Fills the render engine's window parameters from the flags (bit 7: no vsync, bit 13:
// exclusive full screen, bit 19: option B) and the divisor.
rxWindowParams zorxMakeRendererConfig(int width, int height, uint32_t flags, uint32_t divisor);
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
// How long the flips waited for the render thread (zorxFlipWaitInfo);
// 0 without a draw context.
int zorxGetFlipWaitInfo(zorxFlipWaitInfo* out);
uint32_t zorxGetRenderTime();
// Replaces the 60 Hz callback; (null, null) stops the calls.
void zorxSetVSyncCallback(void (*callback)(void*), void* argument);
bool zorxHasVSyncCallback();

// The bridge's own threads (zorxInitialize and zorxTerminate use them).
void zorxStartVSyncThread();
void zorxStopVSyncThread();
void zorxStartFrameStartWorker();
void zorxStopFrameStartWorker();

// The tick of the vertical-blank thread in microseconds.
constexpr uint64_t kZorxVSyncPeriod = 16666;
