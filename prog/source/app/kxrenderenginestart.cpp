#include "app/kxrenderenginestart.h"

#include "app/rxapplication.h"
#include "app/rxwindow.h"
#include "app/rxplatform.h"
#include "device/rxdevice.h"
#include "renderbridge/zorx.h"
#include "renderer/rxrenderer.h"

namespace {

rxApplication* g_application = nullptr;
rxRenderer* g_renderer = nullptr;
bool g_platformStarted = false;

void Stop() {
  if (g_renderer != nullptr) g_renderer->Stop();
  delete g_renderer;
  g_renderer = nullptr;
  if (g_application != nullptr) g_application->Release();
  delete g_application;
  g_application = nullptr;
  if (g_platformStarted) rxPlatformStop();
  g_platformStarted = false;
}

rxResult Start(const rxWindowParams& params) {
  rxPlatformStart(rxPlatformParams{});
  g_platformStarted = true;
  rxInstallDeviceGraphicsHooks();
  g_application = new rxApplication();
  rxResult result = g_application->Create(params);
  rxWindow* window = g_application->GetWindow();
  if (rxFailed(result) || window == nullptr || window->GetDevice() == nullptr) {
    Stop();
    return rxFailed(result) ? result : kRxFail;
  }
  g_renderer = new rxRenderer(window->GetDevice());
  result = g_renderer->Start();
  if (rxFailed(result)) Stop();
  return result;
}

bool Pump() {
  rxWindow* window = rxWindow::GetCurrent();
  return window != nullptr ? window->PumpMessages() : true;
}

const zorxRenderEngineHooks kHooks{&Start, &Stop, &Pump};

}  // namespace

void kxInstallRenderEngineStart() { zorxSetRenderEngineHooks(&kHooks); }
void kxRemoveRenderEngineStart() { zorxSetRenderEngineHooks(nullptr); }
