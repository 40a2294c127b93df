#pragma once
// Parameters of the window and the graphics device, and the engine
// parameters that start the render engine.

#include <cstdint>

struct rxWindowParams {
  std::uint32_t reserved = 0;  // must stay 0
  std::uint16_t width = 1280;  // client area and back-buffer size
  std::uint16_t height = 720;
  std::uint16_t viewWidth = 0;          // a second size kept by the device; 0 = width
  std::uint16_t viewHeight = 0;         // 0 = height
  std::uint32_t backBufferFormat = 19;  // engine format number
  std::uint8_t vsync = 0;
  std::uint8_t rendererFlag = 0;
  std::uint32_t frameRate = 30;
  std::uint32_t depthStencilFormat = 15;  // engine format number
  std::uint8_t fullScreen = 0;            // start in exclusive full screen
  std::uint8_t sampleCount = 1;           // 0 to 2: no multisampling
};

// Device flags of the input system: which of its four devices exist.
enum rxInputDeviceFlags : std::uint32_t {
  kRxInputPads = 1,
  kRxInputMouse = 2,
  kRxInputKeyboard = 4,
  kRxInputTextInput = 8,
  kRxInputAll = 15,
};

struct rxInputParams {
  std::uint32_t deviceFlags = kRxInputAll;
  std::uint32_t unused0 = 200;  // carried for the caller, not read
  std::uint32_t unused1 = 100;
};

struct rxEngineParams {
  rxInputParams input;
  rxWindowParams window;
};
