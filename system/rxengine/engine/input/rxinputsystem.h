#pragma once
// The render engine's input system: the four devices and the routing of
// window messages to them.

#include <cstdint>

#include "input/rxinputsystembase.h"

namespace platform::window {
class Window;
}

class rxInputSystem : public rxInputSystemBase {
 public:
  ~rxInputSystem() override;
  void EnableTextInput() override;
  void DisableTextInput() override;
  // Creates the device of each set flag bit (1 pads, 2 mouse, 4 keyboard,
  // 8 text input).
  void CreateDevices(std::uint32_t deviceFlags) override;
  // Becomes (or stops being) the current input system that the window
  // procedure routes to.
  void MakeCurrent(const rxEngineParams& params) override;
  void ClearCurrent() override;

  // Hands a window message to the devices of the current input system.
  // Returns true when the default window procedure should handle it too.
  static bool RouteWindowMessage(platform::window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                                 std::intptr_t lparam);
  static rxInputSystem* GetCurrent();
};
