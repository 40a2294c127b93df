// The window's graphics hooks on the engine's device: the window's graphics
// start creates and initialises an rxDeviceD3D11 on its platform window, with
// the device services, and its stop deletes it.
#include "app/rxwindow.h"
#include "device/rxdevice.h"
#include "draw/rxbridgecommands.h"
#include "window/window.h"

namespace {

rxResult startGraphics(rxWindow& window, const rxWindowParams& params) {
  platform::window::Window* pw = window.GetPlatformWindow();
  rxDeviceD3D11* device = new rxDeviceD3D11();
  rxResult r = device->Create(pw ? pw->NativeHandle() : nullptr, params);
  if (rxFailed(r)) {
    delete device;
    return r;
  }
  r = rxStartDeviceServices(device);
  if (rxFailed(r)) {
    rxStopDeviceServices(device);
    delete device;
    return r;
  }
  device->Initialize();
  window.SetDevice(device);
  return kRxOk;
}

void stopGraphics(rxWindow& window) {
  rxStopDeviceServices(window.GetDevice());
  delete window.GetDevice();
  window.SetDevice(nullptr);
}

bool deviceSize(const rxWindow& window, uint32_t* width, uint32_t* height) {
  rxDeviceD3D11* d = window.GetDevice();
  if (!d) return false;
  *width = d->GetWidth();
  *height = d->GetHeight();
  return true;
}

const rxWindowGraphicsHooks kHooks{startGraphics, stopGraphics, deviceSize};
}  // namespace

void rxInstallDeviceGraphicsHooks() { rxSetWindowGraphicsHooks(&kHooks); }
