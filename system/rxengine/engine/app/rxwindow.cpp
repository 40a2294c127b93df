#include "app/rxwindow.h"

#include <atomic>

#include "app/rxcomputecontextpool.h"
#include "effect/rxeffectreader.h"
#include "input/rxinputsystem.h"
#include "window/window.h"

namespace pw = platform::window;

namespace {
std::atomic<rxWindowProcHook> g_hook{nullptr};
std::atomic<rxWindowRequestSink*> g_requests{nullptr};
std::atomic<const rxWindowGraphicsHooks*> g_graphics{nullptr};
std::atomic<rxPlatformWindowFactory> g_factory{nullptr};
std::atomic<rxWindow*> g_current{nullptr};

const char kWindowName[] = "RXE_Sample";
const char kDeviceFailureText[] = "グラフィックデバイスの初期化に失敗しました\n";
const char kDeviceFailureTitle[] = "SYSTEM ERROR";
std::atomic<const char*> g_deviceFailureText{kDeviceFailureText};
}  // namespace

void rxSetWindowProcHook(rxWindowProcHook hook) { g_hook = hook; }
void rxSetWindowRequestSink(rxWindowRequestSink* sink) { g_requests = sink; }
void rxSetWindowGraphicsHooks(const rxWindowGraphicsHooks* hooks) { g_graphics = hooks; }
void rxSetPlatformWindowFactory(rxPlatformWindowFactory factory) { g_factory = factory; }
void rxSetDeviceFailureText(const char* text) {
  g_deviceFailureText.store(text != nullptr ? text : kDeviceFailureText);
}
const char* rxGetDeviceFailureText() { return g_deviceFailureText.load(); }
rxWindowProcHook rxGetWindowProcHook() { return g_hook; }
rxWindowRequestSink* rxGetWindowRequestSink() { return g_requests; }
const rxWindowGraphicsHooks* rxGetWindowGraphicsHooks() { return g_graphics; }

platform::window::Window* rxGetPlatformWindow() {
  rxWindow* window = g_current;
  return window ? window->GetPlatformWindow() : nullptr;
}

rxWindow* rxWindow::GetCurrent() { return g_current; }

rxComputeContextPoolBase* rxCurrentComputeContextPool() {
  rxWindow* w = rxWindow::GetCurrent();
  return w ? w->GetComputeContextPool() : nullptr;
}

rxWindow::rxWindow() { g_current = this; }

rxWindow::~rxWindow() {
  Destroy();
  rxWindow* self = this;
  g_current.compare_exchange_strong(self, nullptr);
}

rxResult rxWindow::Create(const rxWindowParams& params) {
  pw::WindowDesc desc;
  desc.title = kWindowName;
  desc.width = params.width;
  desc.height = params.height;
  desc.proc = &rxWindow::WindowProc;
  desc.userData = this;
  const rxPlatformWindowFactory factory = g_factory;
  m_platform = factory ? factory(desc) : pw::CreateWindow(desc);
  if (!m_platform) return kRxFail;
  m_mode = params.fullScreen ? 1 : 0;
  // A reserved word other than 0 skips the graphics start; no caller sets one.
  if (params.reserved != 0) return kRxFail;
  return StartGraphics(params);
}

rxResult rxWindow::StartGraphics(const rxWindowParams& params) {
  rxResult result = kRxOk;
  const rxWindowGraphicsHooks* graphics = g_graphics;
  if (graphics && graphics->start) {
    m_graphicsStarted = true;
    result = graphics->start(*this, params);
  }
  // The effect reader comes right after the device.
  if (rxSucceeded(result) && m_device && !m_effectReader) {
    m_effectReader = new rxEffectReader;
    m_ownsEffectReader = true;
  }
  if (rxSucceeded(result)) {
    m_computePool = new rxComputeContextPool;
    result = m_computePool->Initialize();
  }
  if (rxFailed(result)) {
    m_platform->ShowMessageBox(kDeviceFailureTitle, g_deviceFailureText.load());
    Destroy();
    return result;
  }
  m_reserved = params.reserved;
  return result;
}

void rxWindow::Destroy() {
  // The device and its context go before the window they draw into.
  const rxWindowGraphicsHooks* graphics = g_graphics;
  if (m_graphicsStarted && graphics && graphics->stop) graphics->stop(*this);
  m_graphicsStarted = false;
  if (m_platform) {
    if (m_mode == 1) m_platform->RestoreDesktopDisplayMode();
    m_platform->Destroy();
    m_platform.reset();
  }
  m_device = nullptr;
  if (m_ownsEffectReader) delete m_effectReader;
  m_ownsEffectReader = false;
  m_effectReader = nullptr;
  delete m_computePool;
  m_computePool = nullptr;
}

bool rxWindow::PumpMessages() { return m_platform ? m_platform->PumpMessages() : false; }

void rxWindow::EnterFullScreenDisplayMode() {
  const rxWindowGraphicsHooks* graphics = g_graphics;
  std::uint32_t width = 0, height = 0;
  if (!m_device || !m_platform || !graphics || !graphics->deviceSize || !graphics->deviceSize(*this, &width, &height))
    return;
  m_platform->SetFullScreenDisplayMode(static_cast<int>(width), static_cast<int>(height));
}

void rxWindow::SetWindowMode(std::int32_t mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  if (m_device && m_platform) {
    if (mode == 1)
      EnterFullScreenDisplayMode();
    else
      m_platform->RestoreDesktopDisplayMode();
  }
  if (rxWindowRequestSink* requests = g_requests) requests->RequestDisplayMode(mode == 1, mode == 2);
}

void rxWindow::RequestResizeBuffers(std::uint32_t width, std::uint32_t height) {
  rxWindowRequestSink* requests = g_requests;
  if (width && height && requests) requests->RequestResizeBuffers(width, height);
}

void rxWindow::RequestResizeTarget(std::uint32_t width, std::uint32_t height) {
  rxWindowRequestSink* requests = g_requests;
  if (width && height && requests) requests->RequestResizeTarget(width, height);
}

std::intptr_t rxWindow::WindowProc(platform::window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                                   std::intptr_t lparam) {
  if (rxWindowProcHook hook = g_hook)
    if ((hook(window, message, wparam, lparam) & 0xFF) == 0) return 0;
  rxWindow* self = g_current;
  switch (message) {
    case pw::kMsgCreate:
      // The window starts without text input.
      window->EnableTextInput(false);
      return 0;
    case pw::kMsgDestroy: window->PostQuit(0); return 0;
    case pw::kMsgActivate:
      // In exclusive full screen, losing activation minimises the window
      // and gives the desktop its display mode back; activation takes the
      // full-screen mode again.
      if (self && self->m_mode == 1) {
        if ((wparam & 0xFFFF) != pw::kInactive) {
          self->EnterFullScreenDisplayMode();
          if (rxWindowRequestSink* requests = g_requests) requests->RequestDisplayMode(true, false);
        } else {
          window->MinimizeWithoutActivating();
          window->RestoreDesktopDisplayMode();
        }
      }
      return 0;
    case pw::kMsgSysCommand: {
      // Neither the screen saver nor monitor power-off while the window is active.
      const std::uintptr_t command = wparam & 0xFFF0;
      if (command == pw::kSysCommandScreenSave || command == pw::kSysCommandMonitorPower) return 1;
      break;
    }
    default: break;
  }
  if (rxInputSystem::RouteWindowMessage(window, message, wparam, lparam))
    return pw::Window::DefaultProc(window, message, wparam, lparam);
  return 0;
}
