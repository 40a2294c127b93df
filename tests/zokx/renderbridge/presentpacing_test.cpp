// The screen settings that reach the device through the render bridge: the
// vertical-sync flag and the frame interval change what the device does at
// each present (the headless null device records its presents).
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "base/rxclock.h"
#include "device/rxdevice.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxscreen.h"
#include "renderer/rxrenderer.h"

namespace {

// The device's last present time, read on the render thread at the end of
// each executed frame (so it tells when the previous frame was presented).
struct PresentTimes {
  std::mutex m;
  std::vector<uint64_t> times;
};

void RecordPresentTime(rxDevice* device, gpu::Device*, void* argument) {
  auto* d3d = dynamic_cast<rxDeviceD3D11*>(device);
  if (d3d == nullptr) return;
  PresentTimes& t = *static_cast<PresentTimes*>(argument);
  std::lock_guard<std::mutex> l(t.m);
  t.times.push_back(d3d->LastPresentTime());
}

class BridgePresent : public ::testing::Test {
 protected:
  void SetUp() override {
    zorxSetRenderEngineHooks(nullptr);
    rxSetDeviceBackend(gpu::Backend::Null);
    ASSERT_EQ(zorxInitialize(64, 32, 0, 0, 1), 0);  // flags 0: vertical sync on
    ASSERT_NE(rxRenderer::Get(), nullptr);
    device = dynamic_cast<rxDeviceD3D11*>(rxRenderer::Get()->Device());
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override {
    zorxSetFrameInterval(0, 0, 0, 0, 1);
    zorxTerminate();
    rxSetDeviceBackend(gpu::Backend::GL);
  }
  // Runs `frames` frames and waits until the last one has executed.
  void RunFrames(int frames, PresentTimes* times = nullptr) {
    for (int i = 0; i < frames; ++i) {
      if (times != nullptr) zorxEnqueueFunctionStage4(&RecordPresentTime, times);
      zorxFlip();
    }
    zorxFlip();
  }
  std::vector<std::string> Presents() {
    std::vector<std::string> presents;
    for (const std::string& line : device->Gpu()->null()->log())
      if (line.rfind("present", 0) == 0) presents.push_back(line);
    return presents;
  }
  rxDeviceD3D11* device = nullptr;
};

TEST_F(BridgePresent, VSyncOffPresentsAtOnce) {
  RunFrames(2);
  ASSERT_FALSE(Presents().empty());
  EXPECT_EQ(Presents().back(), "present 1") << "the start-up flags ask for vertical sync";
  zorxSetVSync(0);
  device->Gpu()->null()->clearLog();
  RunFrames(3);
  const std::vector<std::string> presents = Presents();
  ASSERT_FALSE(presents.empty());
  for (const std::string& p : presents) EXPECT_EQ(p, "present 0");
  zorxSetVSync(1);
  device->Gpu()->null()->clearLog();
  RunFrames(2);
  ASSERT_FALSE(Presents().empty());
  EXPECT_EQ(Presents().back(), "present 1");
}

// With vertical sync, a frame interval of 2 (30 frames a second) spaces the
// presents at least two display periods (2 x 16,666 us) apart.
TEST_F(BridgePresent, FrameIntervalTwoSpacesThePresents) {
  zorxSetVSync(1);
  zorxSetFrameInterval(0, 0, 0, 0, 2);
  RunFrames(1);  // the interval command has run
  PresentTimes times;
  RunFrames(5, &times);
  std::lock_guard<std::mutex> l(times.m);
  ASSERT_GE(times.times.size(), 4u);
  for (size_t i = 2; i < times.times.size(); ++i)
    EXPECT_GE(times.times[i] - times.times[i - 1], 2u * 16666u) << "frame " << i;
}

}  // namespace
