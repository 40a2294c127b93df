#include "nullrenderengine.h"

namespace testsupport {
namespace {

rxDeviceD3D11* g_device = nullptr;
rxRenderer* g_renderer = nullptr;

}  // namespace

rxResult StartNullRenderEngine(const rxWindowParams& params, rxDeviceD3D11* device) {
  rxSetDeviceBackend(gpu::Backend::Null);
  g_device = device != nullptr ? device : new rxDeviceD3D11();
  if (rxFailed(g_device->Create(nullptr, params))) return kRxErrorDeviceCreate;
  g_device->Initialize();
  g_renderer = new rxRenderer(g_device, 256 * 1024);
  return g_renderer->Start();
}

void StopNullRenderEngine() {
  delete g_renderer;
  g_renderer = nullptr;
  if (g_device != nullptr) g_device->ReleaseAll();
  delete g_device;
  g_device = nullptr;
}

rxDeviceD3D11* NullRenderEngineDevice() { return g_device; }
rxRenderer* NullRenderEngineRenderer() { return g_renderer; }

const zorxRenderEngineHooks kNullRenderEngine{
    [](const rxWindowParams& params) { return StartNullRenderEngine(params); },
    [] { StopNullRenderEngine(); },
    [] { return true; },
};

}  // namespace testsupport
