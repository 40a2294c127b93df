#include "renderer/rxrenderer.h"

#include "app/rxtestapp.h"
#include "app/rxwindow.h"
#include "base/rxthread.h"
#include "device/rxdevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The engine device on the recording null device, with the stop
// notification observable.
struct ObservedDevice : rxDeviceD3D11 {
  std::atomic<bool> stopNotified{false};
  void NotifyStop() override { stopNotified = true; }
};

// An auto-reset engine event owned by a test.
struct Event {
  rxEvent e;
  Event() { rxCreateEvent(&e, nullptr); }
  ~Event() { rxDestroyEvent(&e); }
  void set() { rxSetEvent(&e); }
  void wait() { rxWaitEvent(&e); }
};

// Holds the render thread inside a frame until the test opens the gate.
struct GateCommand final : rxDrawCommand {
  GateCommand(Event* entered, Event* gate, std::atomic<bool>* done) : entered(entered), gate(gate), done(done) {}
  const char* GetClassName() const override { return "rxDrawCommand_Gate"; }
  const char* GetName() const override { return "Gate"; }
  void Execute() override {
    entered->set();
    gate->wait();
    *done = true;
  }
  Event *entered, *gate;
  std::atomic<bool>* done;
};

struct FlagCommand final : rxDrawCommand {
  FlagCommand(std::atomic<bool>* flag, const std::atomic<bool>* watched, std::atomic<bool>* sawWatched)
      : flag(flag), watched(watched), sawWatched(sawWatched) {}
  const char* GetClassName() const override { return "rxDrawCommand_Flag"; }
  const char* GetName() const override { return "Flag"; }
  void Execute() override {
    if (watched) *sawWatched = watched->load();
    *flag = true;
  }
  std::atomic<bool>* flag;
  const std::atomic<bool>* watched;
  std::atomic<bool>* sawWatched;
};

struct Tracked : rxGpuObject {
  Tracked(std::atomic<bool>* deleted, Event* onDelete) : deleted(deleted), onDelete(onDelete) {}
  ~Tracked() override {
    *deleted = true;
    if (onDelete) onDelete->set();
  }
  std::atomic<bool>* deleted;
  Event* onDelete;
};

struct Requested : rxGpuObject {
  explicit Requested(std::vector<int>* seen) : seen(seen) {}
  void OnRequest(uint8_t argument) override { seen->push_back(argument); }
  std::vector<int>* seen;
};

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::Null);
    rxWindowParams p;
    p.width = 64;
    p.height = 32;
    ASSERT_EQ(device.Create(nullptr, p), kRxOk);
    device.Initialize();
    renderer = std::make_unique<rxRenderer>(&device, 64 * 1024);
    ASSERT_EQ(renderer->Start(), kRxOk);
    swap();  // after the start-up frame
    renderer->Kick(true);
    swap();
    device.Gpu()->null()->clearLog();
  }
  void TearDown() override {
    renderer.reset();
    device.ReleaseAll();
  }
  // As the bridge's flip does: spin on the swap, sort the lists now in the
  // execute slot, hand out new lists.
  void swap() {
    while (!renderer->TrySwap()) {
    }
    if (list) list->SortByKey();
    list = renderer->AcquireList();
  }
  std::vector<std::string> log() { return device.Gpu()->null()->log(); }

  ObservedDevice device;
  std::unique_ptr<rxRenderer> renderer;
  rxCommandList* list = nullptr;
};

// The render thread executes an empty frame as soon as it starts; a swap
// never succeeds before that frame is done.
TEST(Renderer, FirstSwapWaitsForTheStartUpFrame) {
  rxDeviceD3D11 device;
  rxSetDeviceBackend(gpu::Backend::Null);
  rxWindowParams p;
  ASSERT_EQ(device.Create(nullptr, p), kRxOk);
  for (int i = 0; i < 20; ++i) {
    rxRenderer renderer(&device, 4096);
    renderer.Start();
    while (!renderer.TrySwap()) {
    }
    EXPECT_EQ(renderer.FramesExecuted(), 1u);
  }
}

TEST_F(RendererTest, TrySwapRefusesWhileTheFrameExecutes) {
  Event entered, gate;
  std::atomic<bool> done{false};
  list->New<GateCommand>(1, &entered, &gate, &done);
  swap();
  renderer->Kick(true);
  entered.wait();
  device.Gpu()->null()->clearLog();
  EXPECT_TRUE(renderer->IsExecuting());
  EXPECT_FALSE(renderer->TrySwap());
  EXPECT_TRUE(log().empty()) << "a refused swap presents nothing";
  gate.set();
  swap();
  EXPECT_TRUE(done);
  auto l = log();
  EXPECT_NE(std::find(l.begin(), l.end(), "present 0"), l.end());
}

TEST_F(RendererTest, ReleasedObjectIsDeletedOnlyAfterItsFrameExecuted) {
  Event entered, gate, deletedEvent;
  std::atomic<bool> deleted{false}, ran{false}, sawDeleted{true}, prevDone{false};
  // Frame N-1 is executing while frame N records and releases the object.
  list->New<GateCommand>(1, &entered, &gate, &prevDone);
  swap();
  renderer->Kick(true);
  entered.wait();
  list->New<FlagCommand>(2, &ran, &deleted, &sawDeleted);
  renderer->ReleaseDeferred(new Tracked(&deleted, &deletedEvent));
  gate.set();
  swap();  // frame N-1 done and recycled
  EXPECT_FALSE(deleted) << "frame N has not executed yet";
  renderer->Kick(true);  // frame N executes, then recycles
  deletedEvent.wait();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(sawDeleted) << "the command of frame N saw the object alive";
  swap();
}

TEST_F(RendererTest, RequestsApplyAfterPresentInTheirOrder) {
  rxCommandQueue* q = rxCommandQueue::Get();
  ASSERT_NE(q, nullptr);
  std::vector<int> seen;
  Requested a(&seen), b(&seen);
  q->RequestResizeBuffers(640, 360);
  q->RequestResizeTarget(640, 360);
  q->RequestDisplayMode(false, true);
  q->Push(&a, 7);
  q->Push(&b, 9);
  swap();
  auto l = log();
  auto at = [&](const std::string& s) {
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i] == s) return int(i);
    return -1;
  };
  ASSERT_EQ(l.front(), "present 0");
  EXPECT_LT(0, at("setBorderless 1"));
  EXPECT_LT(at("setBorderless 1"), at("resizeTarget 640 360"));
  EXPECT_LT(at("resizeTarget 640 360"), at("backBuffer 640 360"));
  EXPECT_EQ(seen, (std::vector<int>{7, 9}));
  EXPECT_EQ(device.GetWidth(), 640);
  // Nothing pending: the swap only presents.
  renderer->Kick(true);
  swap();
  device.Gpu()->null()->clearLog();
  renderer->Kick(true);
  swap();
  auto only = log();
  std::vector<std::string> presents;
  for (auto& s : only)
    if (s.rfind("set", 0) != 0 && s.rfind("begin", 0) != 0 && s.rfind("end", 0) != 0) presents.push_back(s);
  EXPECT_EQ(presents, (std::vector<std::string>{"present 0"}));
}

TEST_F(RendererTest, OtherThreadsGetTheDeviceOnlyBetweenFrames) {
  Event entered, gate;
  std::atomic<bool> done{false}, sawDone{false};
  list->New<GateCommand>(1, &entered, &gate, &done);
  swap();
  renderer->Kick(true);
  entered.wait();
  std::thread other([&] {
    renderer->LockDevice();
    sawDone = done.load();
    renderer->UnlockDevice();
  });
  gate.set();
  other.join();
  EXPECT_TRUE(sawDone) << "the device lock is held while commands execute";
  swap();
}

TEST_F(RendererTest, StopWaitsForTheFrameInFlightAndDrainsTheDestroyQueue) {
  Event entered, gate;
  std::atomic<bool> done{false}, ran{false}, sawStop{true}, neverRan{false};
  std::atomic<bool> deletedA{false}, deletedB{false};
  list->New<GateCommand>(1, &entered, &gate, &done);
  list->New<FlagCommand>(2, &ran, &device.stopNotified, &sawStop);
  renderer->ReleaseDeferred(new Tracked(&deletedA, nullptr));
  swap();
  renderer->Kick(true);
  entered.wait();
  // The next frame records, but is never kicked.
  list->New<FlagCommand>(3, &neverRan, nullptr, nullptr);
  renderer->ReleaseDeferred(new Tracked(&deletedB, nullptr));
  std::thread stopper([&] { renderer->Stop(); });
  gate.set();
  stopper.join();
  EXPECT_TRUE(done);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(sawStop) << "the frame finished before the device heard of the stop";
  EXPECT_TRUE(device.stopNotified);
  EXPECT_FALSE(neverRan);
  EXPECT_TRUE(deletedA);
  EXPECT_TRUE(deletedB);
  EXPECT_FALSE(renderer->IsExecuting());
}

}  // namespace

namespace {

// The window's graphics start makes the device, and the window's requests
// reach the renderer's queue and apply at the next swap.
TEST(RendererWithWindow, WindowStartsTheDeviceAndQueuesItsRequests) {
  rxSetDeviceBackend(gpu::Backend::Null);
  rxInstallDeviceGraphicsHooks();
  rxWindowParams p;
  p.width = 48;
  p.height = 24;
  {
    rxTestApp app(p, false);
    ASSERT_EQ(app.result, kRxOk);
    rxWindow* window = rxWindow::GetCurrent();
    ASSERT_NE(window, nullptr);
    rxDeviceD3D11* device = window->GetDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetWidth(), 48);
    rxRenderer renderer(device, 4096);
    renderer.Start();
    window->RequestResizeBuffers(96, 40);
    while (!renderer.TrySwap()) {
    }
    EXPECT_EQ(device->GetWidth(), 96);
    EXPECT_EQ(device->GetHeight(), 40);
  }
  rxSetWindowGraphicsHooks(nullptr);
}

}  // namespace
