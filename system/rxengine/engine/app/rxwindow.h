#pragma once
// The render engine's single top-level window: its procedure, message pump,
// window modes and the graphics objects that hang off it.

#include <cstdint>
#include <memory>

#include "base/rxwindowparams.h"
#include "base/rxresult.h"
#include "input/rxinputdevice.h"
#include "renderer/rxwindowrequestsink.h"

namespace platform::window {
class Window;
struct WindowDesc;
}  // namespace platform::window

class rxDeviceD3D11;
class rxEffectReader;
class rxComputeContextPool;
class rxWindow;

// The application's window-procedure hook: sees every message first; a
// result whose low byte is 0 means the message is handled.
using rxWindowProcHook = std::intptr_t (*)(platform::window::Window* window, std::uint32_t message,
                                           std::uintptr_t wparam, std::intptr_t lparam);
void rxSetWindowProcHook(rxWindowProcHook hook);
rxWindowProcHook rxGetWindowProcHook();

// How the window makes and drops the device and the effect reader; installed
// by the device code. Without hooks the window has no device.
struct rxWindowGraphicsHooks {
  // Creates the device (with the window and parameters), the effect reader
  // and initialises the device, storing them with SetDevice and
  // SetEffectReader; a negative result is the failing code.
  rxResult (*start)(rxWindow& window, const rxWindowParams& params) = nullptr;
  // Deletes the device, then the effect reader.
  void (*stop)(rxWindow& window) = nullptr;
  // The device's back-buffer size.
  bool (*deviceSize)(const rxWindow& window, std::uint32_t* width, std::uint32_t* height) = nullptr;
};
void rxSetWindowGraphicsHooks(const rxWindowGraphicsHooks* hooks);
const rxWindowGraphicsHooks* rxGetWindowGraphicsHooks();
// Installs the window's graphics hooks on the engine's device: the window's
// graphics start creates and initialises an rxDeviceD3D11 on its platform
// window.
void rxInstallDeviceGraphicsHooks();

// Makes the platform window (the SDL window by default; tests install a
// scripted one).
using rxPlatformWindowFactory = std::unique_ptr<platform::window::Window> (*)(const platform::window::WindowDesc& desc);
void rxSetPlatformWindowFactory(rxPlatformWindowFactory factory);

// The text of the box a failed graphics start shows (the engine's Japanese
// one until the application gives its own; null restores it). The text must
// outlive the window's creation.
void rxSetDeviceFailureText(const char* text);
const char* rxGetDeviceFailureText();

class rxWindow {
 public:
  // Becomes the process's current window.
  rxWindow();
  // Runs Destroy.
  virtual ~rxWindow();
  rxWindow(const rxWindow&) = delete;
  rxWindow& operator=(const rxWindow&) = delete;

  // Dispatches every queued message; false as soon as the quit message is
  // reached (later messages stay queued), true when the queue is empty.
  virtual bool PumpMessages();
  // Creates the window "RXE_Sample" with the parameters' client size, then
  // the graphics objects. 0 or a negative code.
  virtual rxResult Create(const rxWindowParams& params);
  // Restores the desktop display mode in exclusive full screen, destroys
  // the window and deletes the device, the effect reader and the pool.
  // Harmless when repeated.
  virtual void Destroy();
  virtual rxDeviceD3D11* GetDevice() const { return m_device; }
  virtual rxComputeContextPool* GetComputeContextPool() const { return m_computePool; }
  virtual rxEffectReader* GetEffectReader() const { return m_effectReader; }

  // 0 window, 1 exclusive full screen, 2 borderless; an unchanged mode
  // does nothing.
  void SetWindowMode(std::int32_t mode);
  std::int32_t GetWindowMode() const { return m_mode; }
  // Ignored for a zero size or without a renderer.
  void RequestResizeBuffers(std::uint32_t width, std::uint32_t height);
  void RequestResizeTarget(std::uint32_t width, std::uint32_t height);

  platform::window::Window* GetPlatformWindow() const { return m_platform.get(); }
  void SetDevice(rxDeviceD3D11* device) { m_device = device; }
  void SetEffectReader(rxEffectReader* reader) { m_effectReader = reader; }

  // The window procedure of the platform window.
  static std::intptr_t WindowProc(platform::window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                                  std::intptr_t lparam);
  static rxWindow* GetCurrent();

 private:
  rxResult StartGraphics(const rxWindowParams& params);
  void EnterFullScreenDisplayMode();

  rxDeviceD3D11* m_device = nullptr;
  rxEffectReader* m_effectReader = nullptr;
  bool m_ownsEffectReader = false;
  rxComputeContextPool* m_computePool = nullptr;
  std::unique_ptr<platform::window::Window> m_platform;
  std::int32_t m_mode = -1;
  std::uint32_t m_reserved = 0;
  bool m_graphicsStarted = false;
};
