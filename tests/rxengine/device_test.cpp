#include "device/rxdevice.h"

#include "base/rxclock.h"
#include "os/os.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Window parameters of a small device on the given back end.
rxWindowParams params(gpu::Backend b, uint8_t vsync = 0, uint32_t frameRate = 60) {
  rxSetDeviceBackend(b);
  rxWindowParams p;
  p.width = 40;
  p.height = 20;
  p.vsync = vsync;
  p.frameRate = frameRate;
  return p;
}

void clearPresentCapture(rxDeviceD3D11& dev) {
  const float colour[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  dev.ClearBackBuffer(1 | 2 | 4, colour, 1.0f, 0);
  dev.Present();
  rxImage img;
  ASSERT_TRUE(dev.CaptureBackBuffer(img));
  EXPECT_EQ(img.width, 40u);
  EXPECT_EQ(img.height, 20u);
  EXPECT_EQ(img.format, 19u);
  EXPECT_EQ(img.rowPitch, 160u);
  ASSERT_EQ(img.byteSize, 160u * 20u);
  for (size_t i : {size_t(0), size_t(img.byteSize - 4)}) {
    EXPECT_EQ(img.pixels[i + 0], 0);
    EXPECT_EQ(img.pixels[i + 1], 255);
    EXPECT_EQ(img.pixels[i + 2], 0);
    EXPECT_EQ(img.pixels[i + 3], 255);
  }
}

TEST(RxDevice, ClearsPresentsAndCapturesOnTheNullDevice) {
  rxDeviceD3D11 dev;
  ASSERT_EQ(dev.Create(nullptr, params(gpu::Backend::Null)), kRxOk);
  EXPECT_EQ(dev.GetViewWidth(), 40);
  clearPresentCapture(dev);
  dev.ReleaseAll();
  dev.ReleaseAll();  // a second release does nothing
  rxImage img;
  EXPECT_FALSE(dev.CaptureBackBuffer(img));
}

// The display modes the device read when it was created are the current
// list while it lives; a list reads a device's modes in the display's order.
TEST(RxDevice, DisplayModeListIsTheLivingDevicesReadInTheDisplaysOrder) {
  {
    rxDeviceD3D11 dev;
    ASSERT_EQ(dev.Create(nullptr, params(gpu::Backend::Null)), kRxOk);
    EXPECT_EQ(&rxDisplayModeList::Current(), &dev.GetDisplayModeList());
    EXPECT_TRUE(rxDisplayModeList::Current().empty()) << "the null device reports none until told";
    ASSERT_NE(dev.Gpu()->null(), nullptr);
    dev.Gpu()->null()->setDisplayModes({{1920, 1080, 60000, 1001}, {1280, 720, 60, 1}, {1920, 1080, 60, 1}}, 60);
    rxDisplayModeList list;
    list.Read(*dev.Gpu());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].refreshNumerator, 60000u);
    EXPECT_EQ(list[1].width, 1280u);
    EXPECT_EQ(list[2].refreshDenominator, 1u);
    rxDisplayModeList::SetCurrent(&list);
    EXPECT_EQ(rxDisplayModeList::Current().size(), 3u);
    rxDisplayModeList::SetCurrent(&dev.GetDisplayModeList());
  }
  EXPECT_TRUE(rxDisplayModeList::Current().empty()) << "a destroyed list is no longer current";
}

TEST(RxDevice, SampleCountsAndFormatsDecideCreation) {
  struct Case {
    uint8_t msaa;
    uint32_t backBufferFormat;
    rxResult want;
  } cases[] = {
      {0, 19, kRxOk},
      {1, 19, kRxOk},
      {2, 19, kRxOk},
      {4, 19, kRxErrorDeviceCreate},  // multisampled swap chains are refused
      {3, 19, kRxErrorDeviceCreate},
      {1, 5, kRxErrorDeviceCreate},  // a format the device layer does not know
  };
  for (const Case& c : cases) {
    rxDeviceD3D11 dev;
    rxWindowParams p = params(gpu::Backend::Null);
    p.sampleCount = c.msaa;
    p.backBufferFormat = c.backBufferFormat;
    EXPECT_EQ(dev.Create(nullptr, p), c.want) << int(c.msaa) << " " << c.backBufferFormat;
  }
  EXPECT_EQ(rxFormatFromDxgi(gpu::Format::D24UnormS8), 0u);  // no engine number
  EXPECT_EQ(rxFormatFromDxgiCode(28), 19u);
  EXPECT_EQ(rxFormatFromDxgiCode(1), 0u);  // not in the table
  EXPECT_EQ(rxFormatToDxgiCode(69), 115u);
  EXPECT_EQ(rxFormatToDxgi(15), gpu::Format::D32FS8);
}

TEST(RxDevice, RefreshRateIsTheDesktopRateOrTheLastModeOfTheSize) {
  using M = gpu::DisplayMode;
  struct Case {
    const char* name;
    std::vector<M> modes;
    uint32_t desktopHz;
    uint32_t wantNum, wantDen;
  } cases[] = {
      {"desktop rate wins", {{40, 20, 50, 1}, {40, 20, 60000, 1001}, {40, 20, 75, 1}}, 60, 60000, 1001},
      {"none at desktop rate: last of the size", {{40, 20, 50, 1}, {40, 20, 75, 1}, {80, 20, 60, 1}}, 60, 75, 1},
      {"no mode of the size", {{80, 40, 60, 1}}, 60, 0, 1},
      {"empty list", {}, 60, 0, 1},
  };
  for (const Case& c : cases) {
    M m = rxDeviceD3D11::ChooseRefreshRate(c.modes, 40, 20, c.desktopHz);
    EXPECT_EQ(m.refreshNumerator, c.wantNum) << c.name;
    EXPECT_EQ(m.refreshDenominator, c.wantDen) << c.name;
  }
  // Creation takes the modes from the device layer.
  rxDeviceD3D11 dev;
  rxWindowParams p = params(gpu::Backend::Null);
  ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
  EXPECT_EQ(dev.RefreshRate().refreshNumerator, 0u);
}

// Sleep(0) while pacing advances the fake clock by one millisecond.
struct PacingClock {
  os::FakeClock clock{1000000};
  PacingClock() {
    clock.SetSleepObserver([](void* c, uint32_t) { static_cast<os::FakeClock*>(c)->AdvanceMicroseconds(1000); },
                           &clock);
    rxInitClock();
  }
  ~PacingClock() { rxTermClock(); }
};

TEST(RxDevice, PresentPacesToTheFrameRateOnlyWithVsync) {
  struct Case {
    uint8_t vsync;
    uint32_t frameRate;
    uint64_t minGap;
  } cases[] = {{1, 60, 16666}, {1, 30, 33332}, {1, 20, 49998}, {0, 30, 0}};
  for (const Case& c : cases) {
    PacingClock pc;
    rxDeviceD3D11 dev;
    ASSERT_EQ(dev.Create(nullptr, params(gpu::Backend::Null, c.vsync, c.frameRate)), kRxOk);
    dev.Initialize();
    uint64_t start = rxGetMicroseconds();
    dev.Present();
    uint64_t first = rxGetMicroseconds();
    pc.clock.AdvanceMicroseconds(5000);  // a short frame
    dev.Present();
    uint64_t second = rxGetMicroseconds();
    if (c.minGap == 0) {
      EXPECT_EQ(pc.clock.SleepCalls(), 0u) << "no wait without vsync";
      EXPECT_EQ(second - first, 5000u);
    } else {
      EXPECT_GE(first - start, c.minGap) << c.frameRate;
      EXPECT_GE(second - first, c.minGap) << c.frameRate;
      EXPECT_LT(second - first, c.minGap + 1000) << "waits no longer than one sleep past";
      EXPECT_EQ(dev.LastPresentTime(), second);
    }
    auto log = dev.Gpu()->null()->log();
    EXPECT_EQ(log.back(), c.vsync ? "present 1" : "present 0");
  }
}

TEST(RxDevice, PresentFollowsAFullScreenChangeMadeBehindItsBack) {
  rxDeviceD3D11 dev;
  ASSERT_EQ(dev.Create(nullptr, params(gpu::Backend::Null)), kRxOk);
  dev.Present();
  dev.Gpu()->null()->clearLog();
  dev.Present();  // nothing changed: no resize
  EXPECT_EQ(dev.Gpu()->null()->log(), (std::vector<std::string>{"present 0"}));
  dev.Gpu()->setFullscreen(true);
  dev.Gpu()->null()->clearLog();
  dev.Present();
  auto log = dev.Gpu()->null()->log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "resizeTarget 40 20");
  EXPECT_EQ(log.back(), "present 0");
  EXPECT_TRUE(dev.RecordedFullscreen());
}

TEST(RxDeviceGpu, ClearsPresentsAndCapturesOnLlvmpipe) {
  rxDeviceD3D11 dev;
  ASSERT_EQ(dev.Create(nullptr, params(gpu::Backend::GL)), kRxOk);
  ASSERT_EQ(dev.Initialize(), kRxOk);
  clearPresentCapture(dev);
  uint64_t us = ~0ull;
  dev.BeginGpuTiming();
  dev.EndGpuTiming(&us);
  EXPECT_LT(us, 10'000'000u);
}

}  // namespace
