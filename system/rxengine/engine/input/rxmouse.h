#pragma once
// The mouse: buttons, double clicks, wheel notches and the cursor position,
// read from the window's mouse reports.

#include <cstdint>
#include <vector>

#include "input/rxinputdevice.h"
#include "input/rxmousestatebase.h"

namespace platform::window {
struct MousePacket;
}

class rxMouseState : public rxMouseStateBase {
 public:
  // Once per frame: the frame's pressed and released buttons and the wheel,
  // then double clicks.
  void Update() override;

  std::uint8_t connected = 0;
  std::int16_t x = 0, y = 0;  // client coordinates
  std::int16_t wheel = 0;     // accumulated notches since start
  std::uint32_t pendingPressed = 0;
  std::uint32_t pendingReleased = 0;
  std::int32_t wheelAccumulator = 0;  // raw delta, 120 per notch
};

class rxMouse : public rxInputDevice {
 public:
  ~rxMouse() override;
  // Creates the state record. False when there is no application window.
  bool Initialize() override;
  void Update() override;
  virtual rxMouseState* GetState(int index);

  // A mouse arrived (kind 1) or left (2).
  void OnDeviceChange(std::uintptr_t kind, std::uintptr_t device);
  // One mouse report.
  void OnRawInput(const platform::window::MousePacket* packet);

 private:
  rxMouseState* m_state = nullptr;
  std::vector<std::uintptr_t> m_devices;
};
