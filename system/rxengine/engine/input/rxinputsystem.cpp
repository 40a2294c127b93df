#include "input/rxinputsystem.h"

#include <atomic>

#include "input/rxkeyboard.h"
#include "input/rxmouse.h"
#include "input/rxpadmanager.h"
#include "input/rxtextinput.h"
#include "window/window.h"

namespace {
// Read by the window procedure, which may run before the input system exists.
std::atomic<rxInputSystem*> g_current{nullptr};

constexpr std::uintptr_t kUsageF10 = 67;
constexpr std::uintptr_t kUsageLeftAlt = 226;
constexpr std::uintptr_t kUsageRightAlt = 230;
}  // namespace

rxInputSystem::~rxInputSystem() {
  // The base destructor would call ClearCurrent of the base only.
  Shutdown();
}

void rxInputSystem::EnableTextInput() {
  if (m_textInput) m_textInput->Enable();
}

void rxInputSystem::DisableTextInput() {
  if (m_textInput) m_textInput->Disable();
}

void rxInputSystem::CreateDevices(std::uint32_t deviceFlags) {
  if ((deviceFlags & 1) && !m_pads) m_pads = new rxPadManager;
  if ((deviceFlags & 2) && !m_mouse) m_mouse = new rxMouse;
  if ((deviceFlags & 4) && !m_keyboard) m_keyboard = new rxKeyboard;
  if ((deviceFlags & 8) && !m_textInput) m_textInput = new rxTextInput;
}

void rxInputSystem::MakeCurrent(const rxEngineParams&) { g_current = this; }

void rxInputSystem::ClearCurrent() {
  rxInputSystem* self = this;
  g_current.compare_exchange_strong(self, nullptr);
}

rxInputSystem* rxInputSystem::GetCurrent() { return g_current; }

bool rxInputSystem::RouteWindowMessage(platform::window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                                       std::intptr_t lparam) {
  using namespace platform::window;
  rxInputSystem* system = g_current;
  if (!system) return true;
  switch (message) {
    case kMsgInputDeviceChange:
      if (system->m_mouse) system->m_mouse->OnDeviceChange(wparam, static_cast<std::uintptr_t>(lparam));
      if (system->m_keyboard) system->m_keyboard->OnDeviceChange(wparam, static_cast<std::uintptr_t>(lparam));
      return true;
    case kMsgMouseInput:
      if (system->m_mouse) system->m_mouse->OnRawInput(reinterpret_cast<const MousePacket*>(lparam));
      return true;
    case kMsgKeyDown:
    case kMsgKeyUp:
    case kMsgSysKeyDown:
    case kMsgSysKeyUp:
      if (system->m_keyboard) system->m_keyboard->OnKeyMessage(message, wparam, lparam);
      // F10 and Alt would open the window menu.
      return !(wparam == kUsageF10 || wparam == kUsageLeftAlt || wparam == kUsageRightAlt);
    case kMsgDeviceChange:
      if (system->m_pads) system->m_pads->OnDeviceChange(wparam, lparam);
      return true;
    default: return system->m_textInput ? system->m_textInput->HandleMessage(window, message, wparam, lparam) : true;
  }
}
