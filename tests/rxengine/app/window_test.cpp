#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/rxcomputecontextpool.h"
#include "app/rxtestapp.h"
#include "compute/rxcomputecontext.h"
#include "input/rxkeyboard.h"

namespace pw = platform::window;

namespace {

// Records the requests the window sends to the renderer.
struct RecordingRequests : rxWindowRequestSink {
  std::vector<std::string> log;
  void RequestDisplayMode(bool fullScreen, bool borderless) override {
    log.push_back(std::string("display ") + (fullScreen ? "1" : "0") + (borderless ? "1" : "0"));
  }
  void RequestResizeBuffers(std::uint32_t w, std::uint32_t h) override {
    log.push_back("buffers " + std::to_string(w) + "x" + std::to_string(h));
  }
  void RequestResizeTarget(std::uint32_t w, std::uint32_t h) override {
    log.push_back("target " + std::to_string(w) + "x" + std::to_string(h));
  }
};

// A stand-in device: any non-null pointer, with the back-buffer size of the parameters.
struct FakeDevice {
  static rxResult startResult;
  static std::uint32_t width, height;
  static int stops;
  static rxResult Start(rxWindow& window, const rxWindowParams& params) {
    width = params.width;
    height = params.height;
    if (rxSucceeded(startResult)) window.SetDevice(reinterpret_cast<rxDeviceD3D11*>(&width));
    return startResult;
  }
  static void Stop(rxWindow& window) {
    ++stops;
    window.SetDevice(nullptr);
  }
  static bool Size(const rxWindow&, std::uint32_t* w, std::uint32_t* h) {
    *w = width;
    *h = height;
    return true;
  }
};
rxResult FakeDevice::startResult = 0;
std::uint32_t FakeDevice::width = 0, FakeDevice::height = 0;
int FakeDevice::stops = 0;
const rxWindowGraphicsHooks kFakeGraphics{&FakeDevice::Start, &FakeDevice::Stop, &FakeDevice::Size};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeDevice::startResult = 0;
    FakeDevice::stops = 0;
    rxSetWindowGraphicsHooks(&kFakeGraphics);
    rxSetWindowRequestSink(&requests);
  }
  void TearDown() override {
    rxSetWindowProcHook(nullptr);
    rxSetWindowRequestSink(nullptr);
    rxSetWindowGraphicsHooks(nullptr);
  }
  RecordingRequests requests;
};

TEST_F(WindowTest, ZeroSizeCreatesTheDefaultSize) {
  rxWindowParams params;
  params.width = 0;
  params.height = 0;
  rxTestApp t(params, false);
  ASSERT_EQ(t.result, 0u);
  int w = 0, h = 0;
  t.window->GetClientSize(&w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  EXPECT_EQ(FakeDevice::width, 1280u);
  EXPECT_EQ(t.app.GetWindow()->GetWindowMode(), 0);
  EXPECT_NE(t.app.GetWindow()->GetDevice(), nullptr);
  EXPECT_NE(t.app.GetWindow()->GetComputeContextPool(), nullptr);
  EXPECT_EQ(t.window->Log(), std::vector<std::string>{"text off"});  // starts without text input
}

TEST_F(WindowTest, DeviceFailureShowsTheBoxAndDestroysTheWindow) {
  FakeDevice::startResult = 0x80010010u;
  rxTestApp t(rxWindowParams{}, false);
  EXPECT_EQ(t.result, 0x80010010u);
  EXPECT_EQ(t.app.GetWindow(), nullptr);
  EXPECT_EQ(FakeDevice::stops, 1);
}

TEST_F(WindowTest, UnchangedModeSendsNoRequest) {
  rxTestApp t(rxWindowParams{}, false);
  rxWindow& window = *t.app.GetWindow();
  t.window->ClearLog();
  window.SetWindowMode(0);
  EXPECT_TRUE(requests.log.empty());
  EXPECT_TRUE(t.window->Log().empty());
  window.SetWindowMode(2);
  window.SetWindowMode(2);
  window.SetWindowMode(1);
  window.SetWindowMode(0);
  EXPECT_EQ(requests.log, (std::vector<std::string>{"display 01", "display 10", "display 00"}));
  EXPECT_EQ(t.window->Log(), (std::vector<std::string>{"desktop", "fullscreen 1280x720", "desktop"}));
  window.RequestResizeBuffers(0, 600);
  window.RequestResizeTarget(800, 0);
  window.RequestResizeBuffers(800, 600);
  window.RequestResizeTarget(1024, 768);
  EXPECT_EQ(requests.log.back(), "target 1024x768");
  EXPECT_EQ(requests.log.size(), 5u);
}

TEST_F(WindowTest, ActivationInExclusiveFullScreen) {
  rxWindowParams params;
  params.fullScreen = 1;
  rxTestApp t(params, false);
  ASSERT_EQ(t.app.GetWindow()->GetWindowMode(), 1);
  t.window->ClearLog();
  pw::Event e;
  e.kind = pw::Event::Focus;
  e.down = false;
  t.window->Push(e);
  t.Frame();
  EXPECT_EQ(t.window->Log(), (std::vector<std::string>{"minimize", "desktop"}));
  e.down = true;
  t.window->Push(e);
  t.Frame();
  EXPECT_EQ(t.window->Log().back(), "fullscreen 1280x720");
  EXPECT_EQ(requests.log, std::vector<std::string>{"display 10"});
  // In window mode activation is ignored.
  t.app.GetWindow()->SetWindowMode(0);
  t.window->ClearLog();
  requests.log.clear();
  t.window->Push(e);
  pw::Event minimised;
  minimised.kind = pw::Event::Minimized;
  t.window->Push(minimised);
  t.Frame();
  EXPECT_TRUE(t.window->Log().empty());
  EXPECT_TRUE(requests.log.empty());
}

// The hook sees every message first and can stop it.
struct HookLog {
  static std::vector<std::uint32_t> seen;
  static std::intptr_t result;
  static std::intptr_t Hook(pw::Window*, std::uint32_t message, std::uintptr_t, std::intptr_t) {
    seen.push_back(message);
    return message == pw::kMsgDestroy ? result : 1;
  }
};
std::vector<std::uint32_t> HookLog::seen;
std::intptr_t HookLog::result = 0;

TEST_F(WindowTest, HookReturningZeroStopsProcessing) {
  struct Row {
    std::intptr_t hookResult;
    bool quits;
  };
  for (const Row& row : {Row{0, false}, Row{0x100, false}, Row{1, true}}) {
    SCOPED_TRACE(row.hookResult);
    HookLog::seen.clear();
    HookLog::result = row.hookResult;
    rxSetWindowProcHook(&HookLog::Hook);
    rxTestApp t(rxWindowParams{}, false);
    EXPECT_EQ(HookLog::seen.front(), pw::kMsgCreate);
    t.window->PushRaw(pw::kMsgClose);
    t.window->PushRaw(pw::kMsgPaint);
    // Close destroys the window; its destroy message posts the quit
    // message unless the hook handled it.
    EXPECT_EQ(t.Frame(), !row.quits);
    EXPECT_EQ(HookLog::seen,
              (std::vector<std::uint32_t>{pw::kMsgCreate, pw::kMsgClose, pw::kMsgDestroy, pw::kMsgPaint}));
    rxSetWindowProcHook(nullptr);
  }
}

TEST_F(WindowTest, PumpReturnsFalseOnQuitAndKeepsTheRest) {
  rxTestApp t(rxWindowParams{}, false);
  t.window->PostQuit(0);
  t.window->PostMessage(pw::kMsgPaint, 0, 0);
  rxWindow& window = *t.app.GetWindow();
  EXPECT_FALSE(window.PumpMessages());
  EXPECT_TRUE(window.PumpMessages());
}

TEST_F(WindowTest, SystemCommandsAndMenuKeys) {
  rxTestApp t;
  pw::Window* w = t.window;
  EXPECT_EQ(rxWindow::WindowProc(w, pw::kMsgSysCommand, pw::kSysCommandScreenSave, 0), 1);
  EXPECT_EQ(rxWindow::WindowProc(w, pw::kMsgSysCommand, pw::kSysCommandMonitorPower | 2, 0), 1);
  EXPECT_EQ(rxWindow::WindowProc(w, pw::kMsgActivate, pw::kActive, 0), 0);
  struct Row {
    std::uint32_t message;
    std::uintptr_t usage;
    bool defaultHandling;
  };
  const Row rows[] = {
      {pw::kMsgSysKeyDown, 226, false}, {pw::kMsgSysKeyUp, 230, false}, {pw::kMsgSysKeyDown, 67, false},
      {pw::kMsgKeyDown, 67, false},     {pw::kMsgSysKeyDown, 61, true}, {pw::kMsgKeyDown, 4, true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(rxInputSystem::RouteWindowMessage(w, row.message, row.usage, 0x38), row.defaultHandling) << row.usage;
  // F10 and Alt still reach the keyboard.
  t.Frame();
  EXPECT_EQ(t.Input().GetKeyboard()->GetState(0)->pressed[0], 226);
}

TEST(ComputeContextPool, TakeAndReturnFirstInFirstOut) {
  rxComputeContextPool pool;
  EXPECT_EQ(pool.Take(), nullptr);
  ASSERT_EQ(pool.Initialize(), 0u);
  std::vector<rxComputeContext*> out;
  for (int i = 0; i < 32; ++i) out.push_back(pool.Take());
  for (rxComputeContext* c : out) EXPECT_NE(c, nullptr);
  EXPECT_EQ(pool.Take(), nullptr);
  pool.Return(out[5]);
  pool.Return(out[2]);
  EXPECT_EQ(pool.Take(), out[5]);
  EXPECT_EQ(pool.Take(), out[2]);

  // With all out, TakeWait blocks until contexts come back; two waiters
  // both get one when two come back.
  rxComputeContext* got[2] = {nullptr, nullptr};
  std::thread a([&] { got[0] = pool.TakeWait(); });
  std::thread b([&] { got[1] = pool.TakeWait(); });
  pool.Return(out[7]);
  pool.Return(out[9]);
  a.join();
  b.join();
  EXPECT_NE(got[0], nullptr);
  EXPECT_NE(got[1], nullptr);
  EXPECT_NE(got[0], got[1]);
  rxComputeContextPool empty;
  EXPECT_EQ(empty.TakeWait(), nullptr) << "a pool without contexts never blocks";
}

}  // namespace
