#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "device/rxdevice.h"
#include "fw/zokxvibration.h"
#include "gameservice/gameservice.h"
#include "nullrenderengine.h"
#include "os/os.h"
#include "draw/rxbridgecommands.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxdrawstate.h"
#include "texture/rxrendertargetset.h"
#include "renderer/rxrenderer.h"
#include "testtempdir.h"
#include "zokxsysnotify.h"
#include "effects/zokxlayer.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "recordingpassops.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;

namespace {

// ---- pieces without a display ----------------------------------------------------------

TEST(SystemFrameRate, RatesThatDoNotDivideSixtyBecomeSixty) {
  zokxSystem sys;
  EXPECT_EQ(sys.GetFrameRate(), 30);
  for (uint32_t rate : {0u, 7u, 61u, 120u}) {
    sys.SetFrameRate(rate);
    EXPECT_EQ(sys.GetFrameRate(), 60) << rate;
    EXPECT_EQ(sys.GetDisplayInterval(), 1u);
  }
  for (uint32_t rate : {1u, 2u, 3u, 4u, 5u, 6u, 10u, 12u, 15u, 20u, 30u, 60u}) {
    sys.SetFrameRate8(static_cast<uint8_t>(rate));
    EXPECT_EQ(sys.GetFrameRate(), rate);
    EXPECT_EQ(sys.GetDisplayInterval(), 60 / rate);
  }
}

TEST(SystemScreen, LargestSixteenByNineInside) {
  const struct {
    uint32_t w, h, fw, fh;
  } rows[] = {{1920, 1200, 1920, 1080},
              {1280, 720, 1280, 720},
              {800, 600, 800, 450},
              {2560, 1080, 1920, 1080},
              {1366, 768, 1365, 768}};
  for (const auto& r : rows) {
    uint32_t w = 0, h = 0;
    zokxFit16x9(r.w, r.h, &w, &h);
    EXPECT_EQ(w, r.fw) << r.w << "x" << r.h;
    EXPECT_EQ(h, r.fh) << r.w << "x" << r.h;
  }
  // An explicit size applies at the next apply, then resize callbacks run in order.
  zokxSystem sys;
  std::vector<int> calls;
  auto cb = [](void* u) {
    static_cast<std::vector<int>*>(u)->push_back(static_cast<int>(static_cast<std::vector<int>*>(u)->size()));
  };
  sys.AddResizeCallback(cb, &calls);
  auto second = sys.AddResizeCallback(cb, &calls);
  sys.SetScreenSize(1920, 1200);
  EXPECT_TRUE(sys.IsScreenChangePending());
  sys.ApplyScreenSize();
  EXPECT_EQ(sys.GetScreenWidth(), 1920u);
  EXPECT_EQ(sys.GetScreenHeight(), 1080u);
  EXPECT_EQ(sys.GetRenderHeight(), 1080u);
  EXPECT_FALSE(sys.IsScreenChangePending());
  EXPECT_EQ(calls, (std::vector<int>{0, 1}));
  sys.RemoveResizeCallback(second);
  sys.SetWindowSize(800, 600);
  sys.ApplyScreenSize();  // the window's size without an explicit one
  EXPECT_EQ(sys.GetScreenHeight(), 450u);
  EXPECT_EQ(calls.size(), 3u);
}

// A screen size that gives the render size in force keeps the render
// targets (their resize callbacks do not run); another size makes them again.
TEST(SystemScreen, AnUnchangedRenderSizeKeepsTheTargets) {
  zokxSetRenderTargetOps(&testsupport::NoRenderTargetOps());
  zokxRenderTextureManager::Initialize();
  zokxRenderTexture* t = zokxRenderTextureManager::GetInstance()->CreateTexture(1280, 720, 1, 0);
  int resizes = 0;
  t->SetResizeCallback([](zokxRenderTexture*, void* n) { ++*static_cast<int*>(n); }, &resizes);
  zokxSystem sys;
  const struct {
    uint32_t w, h;
    int resizes;
  } rows[] = {{1280, 720, 1}, {1280, 720, 1}, {1280, 800, 1}, {1920, 1080, 2}};
  for (const auto& r : rows) {
    sys.SetScreenSize(r.w, r.h);
    sys.ApplyScreenSize();
    EXPECT_EQ(resizes, r.resizes) << r.w << "x" << r.h;
  }
  zokxRenderTextureManager::Shutdown();
  zokxSetRenderTargetOps(nullptr);
}

// Frames of 10 ms at 60 frames per second sleep 6 ms; after a 100 ms frame
// the next fast frames do not sleep while the 14 latest recorded times plus
// the current one reach 15 targets (240 ms).
TEST(SystemPacing, SleepsTheRestOfTheTargetUntilTheRingIsOverBudget) {
  os::FakeClock clock(5000000);
  zokxFramePacer pacer;
  auto frame = [&](uint32_t ms) {
    clock.AdvanceMilliseconds(ms);
    return pacer.Pace(1);
  };
  pacer.Pace(1);  // first call starts the clock
  for (int i = 0; i < 20; ++i) EXPECT_EQ(frame(10), 6u) << i;
  EXPECT_EQ(pacer.Sum(), 15u * 16u);
  EXPECT_EQ(frame(100), 0u);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(frame(10), 0u) << "fast frame " << i;
  EXPECT_EQ(frame(10), 6u);  // the slow frame has left the ring
  EXPECT_EQ(frame(10), 6u);
  // 30 frames per second: target 33 ms; a frame over target never sleeps.
  EXPECT_EQ(frame(10), 6u);
  EXPECT_EQ(pacer.Pace(2), 33u);
  EXPECT_EQ(frame(40), 0u);
}

// Free running (headless runs on the null device): no frame sleeps, and every
// frame is recorded as one target long whatever the clock says.
TEST(SystemPacing, FreeRunningNeverSleeps) {
  os::FakeClock clock(5000000);
  zokxFramePacer pacer;
  pacer.SetFreeRunning(true);
  pacer.Pace(1);
  const uint64_t sleepsBefore = clock.SleepCalls();
  for (uint32_t ms : {0u, 1u, 10u, 100u, 2u}) {
    clock.AdvanceMilliseconds(ms);
    EXPECT_EQ(pacer.Pace(2), 0u) << ms;
  }
  EXPECT_EQ(clock.SleepCalls(), sleepsBefore);
  pacer.SetFreeRunning(false);
  clock.AdvanceMilliseconds(10);
  EXPECT_EQ(pacer.Pace(2), 23u);
}

// Free running, a frame marked as waiting on the other machine waits
// through the waiter, which ends it once the answer comes; a run of waiting
// frames keeps the frame interval (its n-th frame ends between n - 1 and n
// targets after the run began) however soon each answer comes, and a frame
// that did not wait ends the run. Paced frames are counted too.
TEST(SystemPacing, WaitingFramesKeepTheIntervalAndEndWithTheAnswer) {
  os::FakeClock clock(5000000);
  static uint32_t asked, answerAfter;
  zokxFramePacer pacer;
  pacer.SetFreeRunning(true);
  pacer.SetWaiter([](uint32_t ms) {
    asked = ms;
    os::Sleep(answerAfter != 0 && answerAfter < ms ? answerAfter : ms);
  });
  pacer.Pace(1);
  const struct {
    const char* name;
    uint32_t frameMs;
    bool waiting;
    uint32_t answerAfter;  // 0: no answer within the wait
    uint32_t asked;
    uint32_t slept;
  } rows[] = {
      {"a played frame", 4, false, 0, 0, 0},
      {"the run's first frame ends with the answer", 4, true, 5, 12, 5},
      {"the second waits for its earliest end, then for the answer", 1, true, 2, 16, 6 + 2},
      {"the third, long, waits for the rest of its latest end", 20, true, 0, 10, 10},
      {"the fourth, past its latest end, does not wait", 30, true, 0, 0, 0},
      {"a played frame ends the run", 1, false, 0, 0, 0},
      {"a new run's first frame ends with the answer", 4, true, 5, 12, 5},
  };
  int64_t waiting = 0;
  for (const auto& r : rows) {
    clock.AdvanceMilliseconds(r.frameMs);
    asked = 0;
    answerAfter = r.answerAfter;
    if (r.waiting) pacer.MarkWaiting();
    waiting += r.waiting;
    EXPECT_EQ(pacer.Pace(1), r.slept) << r.name;
    EXPECT_EQ(asked, r.asked) << r.name;
    EXPECT_EQ(pacer.WaitingFrames(), waiting) << r.name;
  }
  // Without a waiter a waiting frame sleeps; paced waiting frames count too.
  pacer.SetWaiter(nullptr);
  clock.AdvanceMilliseconds(1);
  EXPECT_EQ(pacer.Pace(1), 0u);
  pacer.MarkWaiting();
  clock.AdvanceMilliseconds(6);
  EXPECT_EQ(pacer.Pace(1), 10u);
  pacer.SetFreeRunning(false);
  pacer.MarkWaiting();
  clock.AdvanceMilliseconds(6);
  EXPECT_EQ(pacer.Pace(1), 10u);
  EXPECT_EQ(pacer.WaitingFrames(), waiting + 2);
}

TEST(SystemTime, PendingTicksStopAtSixHundred) {
  zokxSystem sys;
  for (int i = 0; i < 1200; ++i) zokxSystem::OnVsyncTick(&sys);  // 20 s without a frame
  EXPECT_EQ(sys.GetPendingTicks(), 600u);
  EXPECT_EQ(sys.GetPendingUnits(), 30000);
}

TEST(SystemRegion, CountryLists) {
  const struct {
    const char* country;
    int32_t region;
  } rows[] = {{"JP", 0}, {"US", 1}, {"BR", 1}, {"MS", 1}, {"FR", 2}, {"NU", 2},  {"RU", 2},   {"KR", 3},
              {"CC", 3}, {"MM", 3}, {"RE", 3}, {"ZZ", 2}, {"jp", 2}, {"JPN", 2}, {nullptr, 2}};
  for (const auto& r : rows) EXPECT_EQ(zokxRegionFromCountry(r.country), r.region) << (r.country ? r.country : "null");
}

TEST(SystemMemory, UsageAddsAndSubtractsWithoutGoingNegative) {
  zokxMemoryUsage category;
  zokxMemoryUsage delta;
  delta.bytes[0] = 100;
  delta.bytes[2] = 7;
  zokxSystem::AddMemoryUsage(&category, delta, 2);
  zokxSystem::AddMemoryUsage(&category, delta, 1);
  EXPECT_EQ(category.bytes[0], 200u);
  EXPECT_EQ(category.bytes[2], 14u);
  EXPECT_EQ(category.count, 3u);
  delta.bytes[0] = 250;
  zokxSystem::SubMemoryUsage(&category, delta, 5);
  EXPECT_EQ(category.bytes[0], 0u);
  EXPECT_EQ(category.bytes[2], 7u);
  EXPECT_EQ(category.count, 0u);

  // A measured call stores before minus after per kind; growth gives 0.
  static uint64_t available[4];
  const uint64_t start[4] = {1000, 50, 0, 9};
  std::copy(start, start + 4, available);
  zokxSystemHooks hooks;
  hooks.availableMemory = [](int kind) { return available[kind]; };
  zokxSystem::SetHooks(&hooks);
  zokxSystem sys;
  zokxMemoryUsage used;
  sys.MeasureGpuCall(
      &used, true,
      [](void*) {
        available[0] -= 300;
        available[1] += 10;
        available[3] -= 9;
      },
      nullptr);
  zokxSystem::SetHooks(nullptr);
  EXPECT_EQ(used.bytes[0], 300u);
  EXPECT_EQ(used.bytes[1], 0u);
  EXPECT_EQ(used.bytes[2], 9u);
  EXPECT_EQ(sys.TextureQualityFlag(), 0x80u);
}

// ---- platform notifications --------------------------------------------------------------

struct Events {
  std::vector<std::pair<int64_t, int64_t>> seen;
  static void Record(int64_t event, int64_t data, void* self) {
    static_cast<Events*>(self)->seen.emplace_back(event, data);
  }
};

TEST(SystemEvents, NotificationsMapToSystemEvents) {
  zokxSystem sys;
  Events events;
  sys.SetSystemEventCallback(&Events::Record, &events);
  const struct {
    int32_t notification;
    int64_t data;
    int32_t event;
  } rows[] = {{103, 3, 0}, {331, 1, 2}, {331, 0, 3}, {333, 77, 4}, {999, 5, 0}, {103, 6, 1}};
  for (const auto& r : rows) {
    EXPECT_EQ(sys.MapPlatformEvent(r.notification, r.data), r.event) << r.notification;
    ASSERT_FALSE(events.seen.empty());
    EXPECT_EQ(events.seen.back(), (std::pair<int64_t, int64_t>(r.event, r.data)));
    EXPECT_EQ(sys.IsQuitRequested(), r.event == 1) << r.notification;
  }
  EXPECT_EQ(events.seen.size(), 6u);  // event 0 is delivered too
  zokxSystem other;
  EXPECT_EQ(other.MapPlatformEvent(kZokxNotifyWindowClosed, 0), kZokxEventQuit);
  EXPECT_TRUE(other.IsQuitRequested());

  // The locale stays when supported, else the fallback; no list changes nothing.
  const uint32_t supported[] = {0x0411, 0x0409};
  other.SetLocale(0x0409);
  other.ClampLocale(supported, 2, 0x0411);
  EXPECT_EQ(other.GetLocale(), 0x0409u);
  other.SetLocale(0x040C);
  other.ClampLocale(nullptr, 0, 0x0411);
  EXPECT_EQ(other.GetLocale(), 0x040Cu);
  other.ClampLocale(supported, 2, 0x0411);
  EXPECT_EQ(other.GetLocale(), 0x0411u);
}

// The service's notifications reach the handlers once a frame: each kind at
// most once with its last value, a join leaving a disconnection of the same
// frame to be announced as well.
TEST(SystemNotify, PumpAnnouncesEachKindOncePerFrame) {
  zokxSysNotify notify;
  notify.RegisterPlatformCallbacks();
  std::vector<std::pair<int32_t, int64_t>> seen;
  notify.AddHandler(
      42,
      [](int32_t n, int64_t d, void* u) {
        static_cast<std::vector<std::pair<int32_t, int64_t>>*>(u)->emplace_back(n, d);
      },
      &seen);
  auto post = [](gs::NoticeKind kind, uint64_t lobby, uint8_t overlay, int32_t result, uint32_t content) {
    gs::Notice n{kind};
    n.lobbyId = lobby;
    n.overlayActive = overlay;
    n.result = result;
    n.contentId = content;
    gs::PostNotice(n);
  };
  auto frame = [&] {
    seen.clear();
    gs::RunCallbacks();
    notify.Pump();
    return seen;
  };
  using V = std::vector<std::pair<int32_t, int64_t>>;
  EXPECT_EQ(frame(), V{});

  const uint64_t lobby = gs::MakeLobbyId(9);
  post(gs::NoticeKind::kServersDisconnected, 0, 0, 6, 0);
  post(gs::NoticeKind::kOverlayActivated, 0, 1, 0, 0);
  post(gs::NoticeKind::kOverlayActivated, 0, 0, 0, 0);
  post(gs::NoticeKind::kLobbyJoinRequested, lobby, 0, 0, 0);
  post(gs::NoticeKind::kContentInstalled, 0, 0, 0, 480);
  EXPECT_EQ(frame(), (V{{333, static_cast<int64_t>(lobby)}, {331, 0}, {103, 6}, {1005, 0}}));
  EXPECT_EQ(frame(), V{});

  // An invalid lobby id is held back until a valid one replaces it.
  post(gs::NoticeKind::kLobbyJoinRequested, gs::MakeId(0, 7, gs::kAccountUser, 1), 0, 0, 0);
  EXPECT_EQ(frame(), V{});
  EXPECT_NE(notify.PendingLobbyId(), 0u);
  EXPECT_EQ(frame(), V{});
  post(gs::NoticeKind::kLobbyJoinRequested, lobby, 0, 0, 0);
  EXPECT_EQ(frame(), (V{{333, static_cast<int64_t>(lobby)}}));

  notify.UnregisterPlatformCallbacks();
  post(gs::NoticeKind::kServersDisconnected, 0, 0, 6, 0);
  EXPECT_EQ(frame(), V{});
}

// One frame per row: the notices the service posts, then what every
// listener hears from the pump, whatever code it was added with.
TEST(SystemNotify, EveryListenerHearsEachFramesNotices) {
  using V = std::vector<std::pair<int32_t, int64_t>>;
  struct Listener {
    V heard;
    static void Hear(int32_t n, int64_t d, void* u) { static_cast<Listener*>(u)->heard.emplace_back(n, d); }
  };
  zokxSysNotify notify;
  notify.RegisterPlatformCallbacks();
  Listener first, second;
  notify.AddHandler(0, &Listener::Hear, &first);
  notify.AddHandler(1005, &Listener::Hear, &second);  // the code selects nothing

  const uint64_t lobby = gs::MakeLobbyId(4);
  auto join = [](uint64_t id) {
    gs::Notice n{gs::NoticeKind::kLobbyJoinRequested};
    n.lobbyId = id;
    n.friendId = gs::MakeUserId(7);
    return n;
  };
  auto overlay = [](uint8_t active) {
    gs::Notice n{gs::NoticeKind::kOverlayActivated};
    n.overlayActive = active;
    return n;
  };
  auto lost = [](int32_t result) {
    gs::Notice n{gs::NoticeKind::kServersDisconnected};
    n.result = result;
    return n;
  };
  struct Frame {
    const char* name;
    std::vector<gs::Notice> posted;
    V heard;
  };
  const Frame frames[] = {
      {"nothing pending", {}, {}},
      {"disconnection and overlay: overlay first", {lost(6), overlay(1)}, {{331, 1}, {103, 6}}},
      {"an invalid lobby id is held back", {join(gs::MakeId(0, 7, gs::kAccountUser, 1))}, {}},
      {"still held the next frame", {}, {}},
      {"a join and a disconnection of one frame are both announced",
       {lost(6), join(lobby)},
       {{333, static_cast<int64_t>(lobby)}, {103, 6}}},
      {"result 1 reports nothing", {lost(1)}, {}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    first.heard.clear();
    second.heard.clear();
    for (const gs::Notice& n : f.posted) gs::PostNotice(n);
    gs::RunCallbacks();
    notify.Pump();
    EXPECT_EQ(first.heard, f.heard);
    EXPECT_EQ(second.heard, f.heard);
  }
  notify.UnregisterPlatformCallbacks();
}

// ---- the system object with a display on the recording null device ----------------------

struct Steps {
  std::mutex m;
  std::vector<std::string> names;
  bool recording = false;
  void Add(const char* s) {
    std::lock_guard<std::mutex> l(m);
    if (recording) names.push_back(s);
  }
};
Steps* g_steps = nullptr;
uint64_t g_mainThread = 0;

std::atomic<bool> g_failStart{false};

const zorxRenderEngineHooks kNullEngine{
    [](const rxWindowParams& c) -> rxResult {
      if (g_failStart.load()) return kRxErrorDeviceCreate;
      return testsupport::StartNullRenderEngine(c);
    },
    [] { testsupport::StopNullRenderEngine(); },
    [] {
      if (g_steps) g_steps->Add("flip");
      return true;
    },
};

const zokxInputDeviceLayer kNoDevices{
    [](uint32_t) { return 0; },
    [](uint32_t) {
      if (g_steps) g_steps->Add("input");
      return 0;
    },
    [](int, void*) { return 0; },
    [](int) -> const char* { return nullptr; },
    [](int, int, float) {},
    [](uint32_t, uint32_t) {},
};

class SystemObject : public ::testing::Test {
 protected:
  void SetUp() override {
    g_steps = &steps;
    g_mainThread = os::CurrentThreadId();
    zorxSetRenderEngineHooks(&kNullEngine);
    zokxSetInputDeviceLayer(&kNoDevices);
    zokxSystemHooks h;
    h.renderLayers = [] { g_steps->Add("layers"); };
    h.updateDrawEnv = [] { g_steps->Add("drawenv update"); };
    h.finishDrawEnv = [] { g_steps->Add("drawenv finish"); };
    h.updateSoundEngine = [] { g_steps->Add("sound engine"); };
    h.updateDrawCommandBuffer = [] { g_steps->Add("draw commands"); };
    h.updateSoundManager = [] { g_steps->Add("sound manager"); };
    h.layersResized = [](uint32_t w, uint32_t h) {
      g_steps->Add(("layers resized " + std::to_string(w) + "x" + std::to_string(h)).c_str());
    };
    zokxSystem::SetHooks(&h);
    sys = zokxSystem::Create();
  }
  void TearDown() override {
    if (sys->IsInitialized()) sys->Terminate();
    zokxSystem::Destroy();
    zokxSystem::SetHooks(nullptr);
    zokxSetInputDeviceLayer(nullptr);
    zorxSetRenderEngineHooks(nullptr);
    gs::Shutdown();
    g_steps = nullptr;
  }
  zokxSystemParams Params() {
    zokxSystemParams p;
    p.width = 640;
    p.height = 400;
    p.windowed = 1;
    return p;
  }
  Steps steps;
  zokxSystem* sys = nullptr;
};

TEST_F(SystemObject, EndFrameRunsItsStepsInOrder) {
  // The pacing sleep of the main thread is seen through the fake clock,
  // installed before the bridge's threads start and kept until they end.
  os::FakeClock clock(1000);
  ASSERT_EQ(sys->Initialize(Params()), 1);
  EXPECT_EQ(sys->Initialize(Params()), 0);  // twice fails
  EXPECT_EQ(sys->GetScreenWidth(), 640u);
  EXPECT_EQ(sys->GetScreenHeight(), 360u);
  EXPECT_EQ(sys->GetDisplayFlags(), 0x0A00u | 0x80u);
  EXPECT_NE(zokxGetCloseHook(), nullptr);
  EXPECT_NE(zokxVibration::Get(), nullptr);
  EXPECT_STREQ(sys->GetSystemDataDirectory(), "disc:data/system/");
  // The bridge's threads sleep on the same fake clock and move it on; at one
  // frame a second the pacing target (a second) is far beyond what they can
  // add between the pacer's two clock reads, so the main thread always sleeps.
  sys->SetFrameRate(1);

  clock.SetSleepObserver(
      [](void*, uint32_t) {
        if (os::CurrentThreadId() == g_mainThread) g_steps->Add("pace");
      },
      nullptr);
  g_zokxEndOfFrame.store(0);
  steps.recording = true;
  sys->EndFrame();
  steps.recording = false;
  clock.SetSleepObserver(nullptr, nullptr);
  const std::vector<std::string> want = {"layers",         "drawenv update", "flip",          "pace",         "input",
                                         "drawenv finish", "sound engine",   "draw commands", "sound manager"};
  EXPECT_EQ(steps.names, want);
  EXPECT_EQ(g_zokxEndOfFrame.load(), 1);

  // A pending screen change: cleared twice with flips, applied, flipped twice.
  steps.names.clear();
  sys->SetScreenSize(800, 600);
  steps.recording = true;
  sys->RenderFrame();
  steps.recording = false;
  const std::vector<std::string> change = {"layers", "drawenv update",         "flip", "flip",
                                           "flip",   "layers resized 800x450", "flip", "flip"};
  EXPECT_EQ(steps.names, change);
  sys->Terminate();
  EXPECT_EQ(zokxVibration::Get(), nullptr);
  EXPECT_EQ(zokxGetCloseHook(), nullptr);
}

// The render-target binds recorded on the calling thread's list, in
// recording order: 1 the back buffer, 2 the off-screen target, 3 another set
// (the system's scene target).
std::vector<int32_t> TargetBinds(const rxRenderTargetSet* offscreen) {
  std::vector<int32_t> binds;
  rxCommandList* list = zorxGetCommandList();
  for (auto* n = list != nullptr ? list->FirstRun() : nullptr; n != nullptr; n = list->NextRun(n))
    for (rxDrawCommand* c = n->command; c != nullptr; c = c->next)
      if (c->kind == 22) {
        const auto* bind = static_cast<const rxDrawCommand_SetRenderTarget*>(c);
        binds.push_back(bind->targetKind == 2 ? (bind->renderTarget == offscreen ? 2 : 3) : bind->targetKind);
      }
  return binds;
}

// The draw object of a screen: remembers the sequence it applied its state in.
struct ScreenState : zokxScreenDrawObject {
  void ApplyState() override { appliedIn = zorxGetSequence(); }
  uint32_t appliedIn = 0;
};

// A screen binds the off-screen target in off-screen mode and the main
// target otherwise, applies its state and then begins a new sequence; the
// end of a frame in off-screen mode also clears the off-screen target.
TEST_F(SystemObject, ScreenTargetsAndTheOffscreenClear) {
  os::FakeClock clock(1000);  // the frame's pacing sleep passes at once
  ASSERT_EQ(sys->Initialize(Params()), 1);
  rxRenderTargetSet offscreen;
  struct Case {
    const char* name;
    int32_t mode;
    bool hasTarget;
    int32_t bound;
  };
  const Case cases[] = {
      {"main target", 0, true, 1},
      {"off-screen mode", 1, true, 2},
      {"off-screen mode without a target", 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sys->SetOffscreenMode(c.mode);
    sys->SetOffscreenTarget(c.hasTarget ? &offscreen : nullptr);
    zorxFlip();  // an empty list
    ScreenState state;
    const uint32_t before = zorxGetSequence();
    sys->BindScreenTarget(&state);
    EXPECT_EQ(TargetBinds(&offscreen), std::vector<int32_t>{c.bound});
    EXPECT_EQ(state.appliedIn, before) << "the state is applied before the new sequence";
    EXPECT_GT(zorxGetSequence(), before);
  }

  // The clears of the end of a frame (recorded after its flip, for the next
  // frame): the main target, then in off-screen mode the off-screen target
  // and back to the main one; then the scene target is cleared and bound as
  // the frame's default target.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sys->SetOffscreenMode(c.mode);
    sys->SetOffscreenTarget(c.hasTarget ? &offscreen : nullptr);
    sys->EndFrame();
    const std::vector<int32_t> want =
        c.bound == 2 ? std::vector<int32_t>{1, 2, 1, 3, 3} : std::vector<int32_t>{1, 3, 3};
    EXPECT_EQ(TargetBinds(&offscreen), want);
  }
  sys->SetOffscreenMode(0);
  sys->SetOffscreenTarget(nullptr);
  sys->Terminate();  // the bridge's threads end while the fake clock exists
}

// A layer pass copies the scene depth into the scene copy target only while
// something reads that target: the copy is a full-screen draw before every
// pass.
TEST_F(SystemObject, LayerPassesCopyTheSceneDepthOnlyForReaders) {
  os::FakeClock clock(1000);
  ASSERT_EQ(sys->Initialize(Params()), 1);
  zokxLayer layer("LAYER", nullptr);
  auto passBinds = [&] {
    zorxFlip();
    layer.BeginPass();
    layer.EndPass();
    return TargetBinds(nullptr).size();
  };
  const size_t alone = passBinds();
  EXPECT_EQ(zokxGetSceneTargets().copy, nullptr);
  sys->AddSceneCopyReader();
  sys->AddSceneCopyReader();
  EXPECT_EQ(zokxGetSceneTargets().copy, sys->GetSceneCopyTarget());
  // The copy binds the copy target, then the default target again.
  EXPECT_EQ(passBinds(), alone + 2);
  sys->RemoveSceneCopyReader();
  EXPECT_EQ(passBinds(), alone + 2) << "one reader is left";
  sys->RemoveSceneCopyReader();
  sys->RemoveSceneCopyReader();  // one more than were added: no effect
  EXPECT_EQ(passBinds(), alone);
  sys->AddSceneCopyReader();
  EXPECT_EQ(passBinds(), alone + 2);
  sys->RemoveSceneCopyReader();
  sys->Terminate();
}

// The main view exists once the display is up and starts every frame over
// the whole logical screen with a 45-degree perspective and the identity
// view, whatever a screen made of it during the frame.
TEST_F(SystemObject, FrameEndResetsTheMainView) {
  os::FakeClock clock(1000);  // the frame's pacing sleep passes at once
  ASSERT_EQ(sys->Initialize(Params()), 1);
  zokxView* view = sys->GetMainView();
  ASSERT_NE(view, nullptr);
  zokxMatrix44 moved = zokxMatrix44::IdentityMatrix();
  moved.m[3][0] = 5.0f;
  view->SetViewport(10, 20, 100, 50);
  view->SetFov(moved, 90.0f);
  sys->EndFrame();
  EXPECT_EQ(view->viewportX, 0.0f);
  EXPECT_EQ(view->viewportY, 0.0f);
  EXPECT_EQ(view->viewportWidth, 640.0f);
  EXPECT_EQ(view->viewportHeight, 360.0f);
  EXPECT_EQ(view->minDepth, 0.0f);
  EXPECT_EQ(view->maxDepth, 1.0f);
  EXPECT_EQ(view->fov, 45.0f);
  EXPECT_EQ(view->view.m[3][0], 0.0f);
  EXPECT_EQ(zokxView::GetCurrent(), view);
  sys->Terminate();
  EXPECT_EQ(sys->GetMainView(), nullptr);
}

TEST_F(SystemObject, PendingTimeIsConsumedOncePerFrame) {
  ASSERT_EQ(sys->Initialize(Params()), 1);
  zorxSetVSyncCallback(nullptr, nullptr);  // the test ticks by hand
  sys->EndFrame();
  const int32_t before = sys->GetRunningTime();
  for (int i = 0; i < 1200; ++i) zokxSystem::OnVsyncTick(sys);
  sys->EndFrame();
  EXPECT_EQ(sys->GetFrameDelta(), 30000);
  EXPECT_EQ(sys->GetRunningTime(), before + 30000);
  EXPECT_EQ(sys->GetPendingTicks(), 0u);
  sys->PauseGameTime();
  const int32_t game = sys->GetGameTime();
  zokxSystem::OnVsyncTick(sys);
  sys->EndFrame();
  EXPECT_EQ(sys->GetGameTime(), game);
  EXPECT_EQ(sys->GetRunningTime(), before + 30050);
}

// The service's disconnection "logged in elsewhere" quits through the
// framework's callback; the region comes from the user's country.
TEST_F(SystemObject, NotificationSetsQuitAndRegionFollowsTheCountry) {
  testsupport::TestTempDir dir;
  ASSERT_TRUE(dir.WriteFile("gs.ini", "[user]\ncountry=KR\n"));
  ASSERT_TRUE(gs::Start((dir / "gs.ini").c_str()));
  ASSERT_EQ(sys->Initialize(Params()), 1);
  EXPECT_EQ(sys->GetRegion(), 3);
  Events events;
  sys->SetSystemEventCallback(&Events::Record, &events);
  gs::Notice n{gs::NoticeKind::kServersDisconnected};
  n.result = 3;
  gs::PostNotice(n);
  sys->PollPlatform();
  EXPECT_FALSE(sys->IsQuitRequested());
  n.result = gs::kResultLoggedInElsewhere;
  gs::PostNotice(n);
  sys->PollPlatform();
  EXPECT_TRUE(sys->IsQuitRequested());
  EXPECT_EQ(events.seen, (std::vector<std::pair<int64_t, int64_t>>{{0, 3}, {1, 6}}));
  // The window procedure's close hook maps to quit too.
  EXPECT_EQ(zokxGetCloseHook()(kZokxNotifyWindowClosed, 0, nullptr), kZokxEventQuit);
}

TEST_F(SystemObject, FailsWithoutADisplay) {
  g_failStart = true;
  EXPECT_EQ(sys->Initialize(Params()), 0);
  g_failStart = false;
  EXPECT_FALSE(sys->IsInitialized());
  EXPECT_EQ(zokxVibration::Get(), nullptr);
}

TEST_F(SystemObject, RegionIsJapanWithoutTheService) {
  ASSERT_EQ(sys->Initialize(Params()), 1);
  EXPECT_EQ(sys->GetRegion(), 0);
}

}  // namespace
