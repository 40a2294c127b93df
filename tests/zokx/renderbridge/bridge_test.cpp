#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/rxthread.h"
#include "device/rxdevice.h"
#include "os/os.h"
#include "renderbridge/zorx.h"
#include "nullrenderengine.h"
#include "renderer/rxrenderer.h"

namespace {

// An auto-reset event owned by a test.
struct Event {
  zorxEvent e;
  Event() { zorxCreateEvent(&e); }
  ~Event() { zorxDestroyEvent(&e); }
  void set() { zorxSetEvent(&e); }
  void wait() { zorxWaitEvent(&e); }
};

// The recording null device, telling the test when a flip begins.
struct ObservedDevice : rxDeviceD3D11 {
  std::atomic<Event*> onFlip{nullptr};
  void NotifyFlip() override {
    if (Event* e = onFlip.exchange(nullptr)) e->set();
  }
};

std::atomic<bool> g_quit{false};
std::atomic<rxResult> g_startResult{kRxOk};
rxWindowParams g_config;

ObservedDevice* Observed() { return static_cast<ObservedDevice*>(testsupport::NullRenderEngineDevice()); }
rxRenderer* Renderer() { return testsupport::NullRenderEngineRenderer(); }

const zorxRenderEngineHooks kNullEngine{
    [](const rxWindowParams& c) -> rxResult {
      g_config = c;
      if (rxFailed(g_startResult.load())) return g_startResult.load();
      return testsupport::StartNullRenderEngine(c, new ObservedDevice());
    },
    [] { testsupport::StopNullRenderEngine(); },
    [] { return !g_quit.load(); },
};

// What the render thread saw, in execution order.
struct Log {
  std::mutex m;
  std::vector<std::string> entries;
  void add(const std::string& s) {
    std::lock_guard<std::mutex> l(m);
    entries.push_back(s);
  }
};
Log* g_log = nullptr;
void Record(rxDevice*, gpu::Device*, void* a) { g_log->add(static_cast<const char*>(a)); }

class Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    g_quit = false;
    zorxSetRenderEngineHooks(&kNullEngine);
    ASSERT_EQ(zorxInitialize(64, 32, 0, 0, 1), 0);
  }
  void TearDown() override {
    g_quit = false;
    zorxTerminate();
    zorxSetRenderEngineHooks(nullptr);
    g_log = nullptr;
  }
  // Hands the frame over and waits until it has executed.
  void flipAndWait() {
    zorxFlip();
    zorxFlip();
  }
  Log log;
};

TEST_F(Bridge, RenderThreadGetsItsDrawStateFromTheFirstCommand) {
  struct Seen {
    std::atomic<bool> state{false}, main{true};
    std::atomic<uint64_t> capacity{0};
  } seen;
  zorxRecordFunction(
      0, 33,
      [](rxDevice*, gpu::Device*, void* a) {
        Seen& s = *static_cast<Seen*>(a);
        s.state = zorxHasThreadDrawState();
        s.main = zorxIsMainThread();
        s.capacity = zorxGetThreadMatrixStack().capacity;
      },
      &seen);
  flipAndWait();
  EXPECT_TRUE(seen.state);
  EXPECT_FALSE(seen.main);
  EXPECT_EQ(seen.capacity, 32u);
  EXPECT_EQ(zorxGetFrameIntervalIndex(), 0u);
}

// Frame N runs on the render thread while N+1 records; the flip of N+1 waits
// for N to finish.
TEST_F(Bridge, OneFrameOfOverlap) {
  flipAndWait();
  struct Gate {
    Event entered, open;
    std::atomic<bool> done{false};
  } gate;
  zorxEnqueueFunction(
      [](rxDevice*, gpu::Device*, void* a) {
        Gate& g = *static_cast<Gate*>(a);
        g.entered.set();
        g.open.wait();
        g.done = true;
      },
      &gate);
  zorxFlip();
  gate.entered.wait();  // frame N is executing
  EXPECT_TRUE(zorxEnqueueFunction(&Record, (void*)"N+1") != nullptr);
  Event flipping;
  Observed()->onFlip = &flipping;
  std::thread opener([&] {
    flipping.wait();  // flip N+1 has begun while N is still held
    EXPECT_FALSE(gate.done);
    gate.open.set();
  });
  zorxFlipWaitInfo before{}, after{};
  ASSERT_EQ(zorxGetFlipWaitInfo(&before), 1);
  zorxFlip();
  EXPECT_TRUE(gate.done) << "the flip returned before the previous frame finished";
  opener.join();
  // The blocked flip is counted in the bridge's wait statistics.
  ASSERT_EQ(zorxGetFlipWaitInfo(&after), 1);
  EXPECT_EQ(after.frames, before.frames + 1);
  EXPECT_EQ(after.totalMicroseconds, before.totalMicroseconds + after.lastMicroseconds);
  zorxFlip();
  EXPECT_EQ(log.entries, std::vector<std::string>{"N+1"});
}

// Two threads record under shared sequences: the frame runs in key order,
// equal keys in the order the threads registered.
TEST_F(Bridge, TwoThreadsExecuteInKeyOrder) {
  struct Worker {
    Event go, recorded, finish;
  } w;
  zorxThread t;
  zorxInitThread(&t);
  zorxCreateThread(
      &t,
      [](void* a) -> uint32_t {
        Worker& w = *static_cast<Worker*>(a);
        zorxRegisterDrawThread();
        w.go.wait();
        zorxSyncThreadContext();  // the main thread's current sequence
        zorxEnqueueFunction(&Record, (void*)"W1");
        zorxNextSequence();
        zorxEnqueueFunction(&Record, (void*)"W2");
        w.recorded.set();
        w.finish.wait();
        zorxUnregisterDrawThread();
        return 0;
      },
      &w, 0, 0, 0, "recording worker", -1);
  flipAndWait();  // the worker's first list is now in the record slot
  zorxNextSequence();
  zorxEnqueueFunction(&Record, (void*)"M1");
  w.go.set();
  w.recorded.wait();
  zorxEnqueueFunctionStage1(&Record, (void*)"M1 stage 1");
  zorxNextSequence();
  zorxEnqueueFunction(&Record, (void*)"M3");
  flipAndWait();
  w.finish.set();
  zorxJoinThread(&t);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"M1", "W1", "M1 stage 1", "W2", "M3"}));
}

TEST_F(Bridge, QuitMessageLeavesTheFrameUnstarted) {
  flipAndWait();
  zorxEnqueueFunction(&Record, (void*)"after quit");
  g_quit = true;
  zorxFlip();
  EXPECT_FALSE(Renderer()->Busy());
  const uint64_t executed = Renderer()->FramesExecuted();
  zorxFlip();
  EXPECT_EQ(Renderer()->FramesExecuted(), executed);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(Bridge, FlipGathersCommandMemory) {
  zorxEnqueueFunction(&Record, (void*)"x");
  zorxFlip();
  zorxCommandMemoryInfo info{};
  EXPECT_EQ(zorxGetCommandMemoryInfo(&info), 1);
  EXPECT_GE(info.reserved, 256u * 1024u);
  EXPECT_LT(info.free, info.reserved);
  uint64_t empty = 5;
  EXPECT_EQ(zorxGetEmptyMemoryInfo(&empty), 1);
  EXPECT_EQ(empty, 0u);
}

TEST_F(Bridge, FrameDivisorSetsRatesAndTheIntervalIndex) {
  const struct {
    uint32_t divisor;
    float rate;
    uint32_t engineRate, index;
  } cases[] = {{1, 59.94f, 60, 0}, {2, 29.97f, 30, 1}, {3, 19.98f, 20, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(zorxMakeRendererConfig(64, 32, 0, c.divisor).frameRate, c.engineRate);
    zorxSetFrameInterval(0, 0, 0, 0, c.divisor);
    flipAndWait();
    EXPECT_FLOAT_EQ(zorxGetFrameRate(), c.rate);
    EXPECT_FLOAT_EQ(zorxGetFrameTime(), 1000000.0f / c.rate);
    EXPECT_EQ(zorxGetFrameIntervalIndex(), c.index);
  }
  zorxSetFrameInterval(0, 0, 0, 0, 1);
}

TEST_F(Bridge, ClearRecordsViewportScissorClearViewportScissorInOneRun) {
  flipAndWait();
  zorxSetViewport(0, 0, 64, 32, 0, 1);
  zorxSetClearColor(0.5f, 0.25f, 0, 1);
  struct Case {
    float x, y, w, h;
    uint32_t flags;
    int32_t wantFlags, hasRect;
    zorxScreenRect rect;
  } cases[] = {
      {0, 0, 64, 32, 7, 7, 0, {}},
      {10, 5, 20, 10, 1, 1, 1, {10, 5, 30, 15, 0, 0, 1}},
      {0, 0, 64, 32, 8, 0, 0, {}},
  };
  for (const Case& c : cases) {
    zorxSetViewport(c.x, c.y, c.w, c.h, 0, 1);
    zorxNextSequence();
    rxDrawCommand_SetScreenScissor* last = zorxClear(c.flags);
    rxCommandList* list = zorxGetCommandList();
    rxCommandList::Node* run = list->FirstRun();
    for (rxCommandList::Node* n = run; n; n = list->NextRun(n)) run = n;
    std::vector<uint32_t> kinds;
    const rxDrawCommand_Clear* clear = nullptr;
    for (rxDrawCommand* cmd = run->command; cmd; cmd = cmd->next) {
      kinds.push_back(cmd->kind);
      EXPECT_EQ(cmd->key, zorxMakeSortKey(zorxGetSequence(), 0, 0));
      if (cmd->kind == 1) clear = static_cast<const rxDrawCommand_Clear*>(cmd);
    }
    EXPECT_EQ(kinds, (std::vector<uint32_t>{19, 20, 1, 19, 20}));
    EXPECT_EQ(run->command->tail, last);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->flags, c.wantFlags);
    EXPECT_EQ(clear->method, c.hasRect);
    EXPECT_EQ(clear->colour[1], 0.25f);
    EXPECT_EQ(clear->target, 0);
    if (c.hasRect) {
      EXPECT_EQ(clear->rect.left, c.rect.left);
      EXPECT_EQ(clear->rect.top, c.rect.top);
      EXPECT_EQ(clear->rect.right, c.rect.right);
      EXPECT_EQ(clear->rect.bottom, c.rect.bottom);
      EXPECT_EQ(clear->rect.space, 0u);
    }
  }
  zorxSetViewport(0, 0, 64, 32, 0, 1);
  flipAndWait();
}

TEST_F(Bridge, WindowRequestsReachTheRenderEngine) {
  rxCommandQueue& q = *rxCommandQueue::Get();
  zorxSetBackBufferSize(0, 720);
  zorxSetWindowSize(1280, 0);
  EXPECT_FALSE(q.resizeBuffersPending);
  EXPECT_FALSE(q.resizeTargetPending);
  zorxSetWindowMode(true, true);
  EXPECT_TRUE(q.displayModePending);
  EXPECT_TRUE(q.fullscreen);
  EXPECT_FALSE(q.borderless);
  zorxSetWindowMode(false, true);
  EXPECT_TRUE(q.borderless);
  zorxSetBackBufferSize(48, 24);
  EXPECT_TRUE(q.resizeBuffersPending);
  EXPECT_EQ(q.width, 48u);
  zorxSetWindowMode(false, false);
  flipAndWait();
}

TEST(BridgeStart, FailedRenderEngineStartMapsItsResultAndCreatesNothing) {
  const struct {
    rxResult engine;
    int bridge;
  } cases[] = {{0x80000000u, 1},   {0x80010010u, 256},  {0x80010011u, 257},
               {0x80010012u, 512}, {0x80010003u, 4096}, {0x80000001u, 4096}};
  for (const auto& c : cases) EXPECT_EQ(zorxMapStartResult(c.engine), c.bridge);
  EXPECT_EQ(zorxMapStartResult(0), 0);

  zorxSetRenderEngineHooks(&kNullEngine);
  g_startResult = 0x80010011u;
  EXPECT_EQ(zorxInitialize(64, 32, 0, 0x80 | 0x2000 | 0x80000, 2), 257);
  g_startResult = kRxOk;
  zorxSetRenderEngineHooks(nullptr);
  EXPECT_EQ(g_config.vsync, 0);
  EXPECT_EQ(g_config.fullScreen, 1);
  EXPECT_EQ(g_config.rendererFlag, 1);
  EXPECT_EQ(g_config.frameRate, 30u);
  EXPECT_EQ(g_config.depthStencilFormat, 15u);
  EXPECT_EQ(rxRenderer::Get(), nullptr);
  zorxDrawContext* dc = zorxGetDrawContext();
  if (dc) {
    EXPECT_EQ(dc->vsync.thread.started, 0);
    EXPECT_EQ(dc->frameStart.thread.started, 0);
  }
}

TEST(BridgeStart, TerminateRunsItsFinalCommandLast) {
  Log log;
  g_log = &log;
  zorxSetRenderEngineHooks(&kNullEngine);
  ASSERT_EQ(zorxInitialize(64, 32, 0, 0, 1), 0);
  zorxDrawContext& dc = *zorxGetDrawContext();
  // A high sequence at the last stage, recorded before the final command.
  zorxGetThreadDrawContext()->sequence = (1u << 29) - 1;
  zorxRecordFunction(
      zorxMakeSortKey((1u << 29) - 1, 7, 0xFFFFFFFEu), 33,
      [](rxDevice*, gpu::Device*, void*) {
        g_log->add(zorxHasThreadDrawState() ? "late command with draw state" : "after release");
      },
      nullptr);
  zorxTerminate();
  zorxSetRenderEngineHooks(nullptr);
  EXPECT_EQ(log.entries, std::vector<std::string>{"late command with draw state"});
  EXPECT_TRUE(dc.contexts.empty());
  EXPECT_EQ(dc.vsync.thread.started, 0);
  g_log = nullptr;
}

// The vertical-blank thread calls back every 16,666 microseconds: sixty calls
// span one second of the fake clock, however the sleeps fall.
TEST(BridgeVSync, TicksAtSixtyHertzOnTheFakeClock) {
  os::FakeClock clock(1000);
  struct Ticks {
    std::vector<uint64_t> times;
    Event sixtyOne;
  } ticks;
  zorxSetVSyncCallback(
      [](void* a) {
        Ticks& t = *static_cast<Ticks*>(a);
        if (t.times.size() < 61) {
          t.times.push_back(os::NowMicroseconds());
          if (t.times.size() == 61) t.sixtyOne.set();
        }
      },
      &ticks);
  zorxStartVSyncThread();
  ticks.sixtyOne.wait();
  zorxSetVSyncCallback(nullptr, nullptr);  // the thread keeps ticking without calls
  zorxStopVSyncThread();
  ASSERT_EQ(ticks.times.size(), 61u);
  const uint64_t span = ticks.times[60] - ticks.times[0];
  EXPECT_GE(span, 60u * 16666u - 1000u);
  EXPECT_LE(span, 60u * 16666u + 1000u);
  for (size_t i = 1; i < ticks.times.size(); ++i) {
    EXPECT_GE(ticks.times[i] - ticks.times[i - 1], 15666u);
    EXPECT_LE(ticks.times[i] - ticks.times[i - 1], 17666u);
  }
}

}  // namespace

namespace {

// Replacing the vertical-blank callback returns only after a call in
// progress has returned, so its owner may go right afterwards.
TEST(BridgeVSync, ClearingTheCallbackWaitsForACallInProgress) {
  struct Call {
    Event entered, release, clearing;
    std::atomic<int> calls{0};
    std::atomic<bool> returned{false};
  } call;
  zorxSetVSyncCallback(
      [](void* a) {
        Call& c = *static_cast<Call*>(a);
        if (c.calls.fetch_add(1) != 0) return;
        c.entered.set();
        c.release.wait();
        c.returned = true;
      },
      &call);
  zorxStartVSyncThread();
  call.entered.wait();
  bool returnedWhenCleared = false;
  std::thread clearer([&] {
    call.clearing.set();
    zorxSetVSyncCallback(nullptr, nullptr);
    returnedWhenCleared = call.returned.load();
  });
  call.clearing.wait();
  call.release.set();
  clearer.join();
  zorxStopVSyncThread();
  EXPECT_TRUE(returnedWhenCleared);
}

}  // namespace
