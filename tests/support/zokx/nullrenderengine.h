// The render engine on the recording null device, started and stopped the
// way the render bridge's engine hooks call them. Tests that run the bridge,
// the system object or the library start-up without a GPU install
// `kNullRenderEngine` (or wrap the two functions to observe or fail a start).
#pragma once

#include "device/rxdevice.h"
#include "renderbridge/zorx.h"
#include "renderer/rxrenderer.h"

namespace testsupport {

// Creates `device` (a plain recording device when null; the engine owns it
// from here on), initialises it and starts a renderer with 256 KiB of
// command memory.
rxResult StartNullRenderEngine(const rxWindowParams& params, rxDeviceD3D11* device = nullptr);
// Stops the renderer and deletes the renderer and the device; does nothing
// when nothing was started.
void StopNullRenderEngine();

// The running engine's objects (null when stopped).
rxDeviceD3D11* NullRenderEngineDevice();
rxRenderer* NullRenderEngineRenderer();

// Start, stop, and a window that never closes.
extern const zorxRenderEngineHooks kNullRenderEngine;

}  // namespace testsupport
