#pragma once
// What every input device offers the input system, and the window it reads.

namespace platform::window {
class Window;
}  // namespace platform::window

// The platform window of the current rxWindow, or null; the devices read
// their events and states from it. Defined with the window.
platform::window::Window* rxGetPlatformWindow();

class rxInputDevice {
 public:
  virtual ~rxInputDevice() = default;
  virtual bool Initialize() = 0;
  virtual void Update() = 0;
};
