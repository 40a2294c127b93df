#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <vector>

#include "device/rxdevice.h"
#include "renderbridge/zorx.h"

namespace {

// The centre pixel of the back buffer, captured at the end of each frame.
struct Captures {
  std::mutex m;
  std::vector<std::array<uint8_t, 4>> pixels;
};

void Capture(rxDevice* device, gpu::Device*, void* argument) {
  Captures& c = *static_cast<Captures*>(argument);
  rxImage img;
  if (!device || !device->CaptureBackBuffer(img) || img.pixels.empty()) return;
  const size_t at = (img.height / 2) * img.rowPitch + (img.width / 2) * 4;
  std::lock_guard<std::mutex> l(c.m);
  c.pixels.push_back({img.pixels[at], img.pixels[at + 1], img.pixels[at + 2], img.pixels[at + 3]});
}

// Three frames cleared to three colours through the bridge on the OpenGL
// device read back in the order they were flipped.
TEST(BridgeGpu, FlippedFramesClearInOrder) {
  zorxSetRenderEngineHooks(nullptr);  // the default: a headless device
  rxSetDeviceBackend(gpu::Backend::GL);
  ASSERT_EQ(zorxInitialize(64, 32, 0, 0x80, 1), 0);
  zorxSetViewport(0, 0, 64, 32, 0, 1);
  Captures captures;
  const float colours[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (const auto& c : colours) {
    zorxNextSequence();
    zorxSetClearColor(c[0], c[1], c[2], c[3]);
    zorxClear(7);
    zorxEnqueueFunctionStage4(&Capture, &captures);
    zorxFlip();
  }
  zorxTerminate();
  const std::vector<std::array<uint8_t, 4>> want = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  EXPECT_EQ(captures.pixels, want);
}

}  // namespace
