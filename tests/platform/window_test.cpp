#include "window/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "os/os.h"

namespace pw = platform::window;

namespace {

struct Seen {
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
  pw::MousePacket packet;
};

// Records every message; closes through the default procedure.
struct Recorder {
  std::vector<Seen> seen;
  static intptr_t Proc(pw::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    auto* self = static_cast<Recorder*>(window->UserData());
    Seen s{message, wparam, lparam, {}};
    if (message == pw::kMsgMouseInput) s.packet = *reinterpret_cast<const pw::MousePacket*>(lparam);
    self->seen.push_back(s);
    return pw::Window::DefaultProc(window, message, wparam, lparam);
  }
  std::vector<uint32_t> Messages() const {
    std::vector<uint32_t> out;
    for (const Seen& s : seen) out.push_back(s.message);
    return out;
  }
};

class ScriptedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pw::WindowDesc desc;
    desc.proc = &Recorder::Proc;
    desc.userData = &rec;
    window = pw::MakeScriptedWindow(desc);
    ASSERT_TRUE(window);
    ASSERT_EQ(rec.Messages(), std::vector<uint32_t>{pw::kMsgCreate});
    rec.seen.clear();
  }
  pw::Event Key(uint32_t usage, bool down, bool repeat = false) {
    pw::Event e;
    e.kind = pw::Event::Key;
    e.usage = usage;
    e.down = down;
    e.repeat = repeat;
    return e;
  }
  pw::Event Text(pw::Event::Kind kind, const std::string& text, int cursor = 0) {
    pw::Event e;
    e.kind = kind;
    e.text = text;
    e.cursor = cursor;
    return e;
  }
  Recorder rec;
  std::unique_ptr<pw::ScriptedWindow> window;
};

TEST_F(ScriptedWindowTest, PumpStopsAtQuitAndKeepsLaterMessages) {
  window->PostMessage(pw::kMsgPaint, 0, 0);
  window->PostQuit(3);
  window->PostMessage(pw::kMsgOverlay, 1, 0);
  EXPECT_FALSE(window->PumpMessages());
  EXPECT_EQ(rec.Messages(), std::vector<uint32_t>{pw::kMsgPaint});
  EXPECT_TRUE(window->PumpMessages());
  EXPECT_EQ(rec.Messages(), (std::vector<uint32_t>{pw::kMsgPaint, pw::kMsgOverlay}));
  EXPECT_EQ(rec.seen[1].wparam, 1u);
}

TEST_F(ScriptedWindowTest, CloseThroughDefaultProcDestroysOnce) {
  pw::Event close;
  close.kind = pw::Event::CloseRequest;
  window->Push(close);
  EXPECT_TRUE(window->PumpMessages());
  EXPECT_EQ(rec.Messages(), (std::vector<uint32_t>{pw::kMsgClose, pw::kMsgDestroy}));
  EXPECT_TRUE(window->IsDestroyed());
  window->Destroy();
  EXPECT_EQ(rec.seen.size(), 2u);
  EXPECT_EQ(window->Log(), std::vector<std::string>{"close"});
}

TEST_F(ScriptedWindowTest, KeyMessagesCarryUsageScanCodeAndSystemFlag) {
  struct Row {
    const char* name;
    std::vector<pw::Event> events;
    uint32_t message;  // of the last message
    uintptr_t usage;
    uint16_t scanCode;
    bool repeat;
  };
  const std::vector<Row> rows = {
      {"letter a", {Key(4, true)}, pw::kMsgKeyDown, 4, 0x1E, false},
      {"auto-repeat", {Key(4, true, true)}, pw::kMsgKeyDown, 4, 0x1E, true},
      {"right ctrl is extended", {Key(228, true)}, pw::kMsgKeyDown, 228, 0xE01D, false},
      {"caps lock has no scan code", {Key(57, true)}, pw::kMsgKeyDown, 57, 0, false},
      {"F10 is a system key", {Key(67, true)}, pw::kMsgSysKeyDown, 67, 0x44, false},
      {"alt itself", {Key(226, true)}, pw::kMsgSysKeyDown, 226, 0x38, false},
      {"F4 while alt held", {Key(230, true), Key(61, true)}, pw::kMsgSysKeyDown, 61, 0x3E, false},
      {"alt released", {Key(226, true), Key(226, false)}, pw::kMsgSysKeyUp, 226, 0x38, false},
      {"key up after alt released", {Key(226, true), Key(226, false), Key(5, false)}, pw::kMsgKeyUp, 5, 0x30, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    rec.seen.clear();
    for (const pw::Event& e : row.events) window->Push(e);
    ASSERT_TRUE(window->PumpMessages());
    ASSERT_EQ(rec.seen.size(), row.events.size());
    const Seen& last = rec.seen.back();
    EXPECT_EQ(last.message, row.message);
    EXPECT_EQ(last.wparam, row.usage);
    EXPECT_EQ(pw::KeyParam::ScanCode(last.lparam), row.scanCode);
    EXPECT_EQ(pw::KeyParam::Repeat(last.lparam), row.repeat);
    for (uint32_t usage : {4u, 226u, 228u, 230u, 67u, 61u, 57u}) window->Push(Key(usage, false));
    window->PumpMessages();
  }
}

TEST_F(ScriptedWindowTest, KeyDownStateFollowsEvents) {
  window->Push(Key(225, true));
  window->PumpMessages();
  EXPECT_TRUE(window->IsKeyDown(225));
  EXPECT_FALSE(window->IsKeyDown(229));
  window->Push(Key(225, false));
  window->PumpMessages();
  EXPECT_FALSE(window->IsKeyDown(225));
}

TEST_F(ScriptedWindowTest, TypedTextBecomesUtf16CharMessages) {
  window->Push(Text(pw::Event::Text, "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"));  // a é あ 😀
  window->PumpMessages();
  std::vector<uintptr_t> units;
  for (const Seen& s : rec.seen) {
    EXPECT_EQ(s.message, pw::kMsgChar);
    units.push_back(s.wparam);
  }
  EXPECT_EQ(units, (std::vector<uintptr_t>{0x61, 0xE9, 0x3042, 0xD83D, 0xDE00}));
}

TEST_F(ScriptedWindowTest, CompositionEventsBecomeImeMessages) {
  window->Push(Text(pw::Event::TextEditing, "\xE3\x81\x8B", 1));  // か
  window->Push(Text(pw::Event::TextEditing, "\xE3\x81\x8B\xE3\x81\xAA", 2));
  window->PumpMessages();
  ASSERT_EQ(rec.Messages(),
            (std::vector<uint32_t>{pw::kMsgImeStartComposition, pw::kMsgImeComposition, pw::kMsgImeComposition}));
  EXPECT_EQ(rec.seen[1].lparam, pw::kCompString | pw::kCompClause | pw::kCompCursorPos);
  EXPECT_EQ(window->CompositionCursor(), 2);
  EXPECT_EQ(window->CompositionClauseEnd(), 2);
  rec.seen.clear();
  // Commit: the result, then the composition is emptied and ends.
  window->Push(Text(pw::Event::Text, "\xE5\x8B\x9D"));
  window->Push(Text(pw::Event::TextEditing, ""));
  window->PumpMessages();
  ASSERT_EQ(rec.Messages(),
            (std::vector<uint32_t>{pw::kMsgImeComposition, pw::kMsgImeComposition, pw::kMsgImeEndComposition}));
  EXPECT_EQ(rec.seen[0].lparam, pw::kCompResultString);
  EXPECT_EQ(window->CompositionResult(), "\xE5\x8B\x9D");
  EXPECT_EQ(window->CompositionString(), "");
  // Outside a composition, text is typed text again.
  rec.seen.clear();
  window->Push(Text(pw::Event::Text, "x"));
  window->PumpMessages();
  EXPECT_EQ(rec.Messages(), std::vector<uint32_t>{pw::kMsgChar});
}

TEST_F(ScriptedWindowTest, MouseEventsBecomePackets) {
  pw::Event e;
  e.kind = pw::Event::MouseButton;
  e.button = 2;
  e.down = true;
  e.x = 10;
  e.y = 20;
  window->Push(e);
  e.down = false;
  window->Push(e);
  e.kind = pw::Event::MouseWheel;
  e.notches = -2;
  window->Push(e);
  window->PumpMessages();
  ASSERT_EQ(rec.seen.size(), 3u);
  EXPECT_EQ(rec.seen[0].packet.buttonFlags, pw::kMouseRightDown);
  EXPECT_TRUE(rec.seen[0].packet.hasPosition);
  EXPECT_EQ(rec.seen[0].packet.x, 10);
  EXPECT_EQ(rec.seen[1].packet.buttonFlags, pw::kMouseRightUp);
  EXPECT_EQ(rec.seen[2].packet.buttonFlags, pw::kMouseWheel);
  EXPECT_EQ(rec.seen[2].packet.wheelDelta, -240);
}

TEST_F(ScriptedWindowTest, WindowEventsAndDevices) {
  pw::Event e;
  e.kind = pw::Event::Minimized;
  window->Push(e);
  e.kind = pw::Event::Focus;
  e.down = true;
  window->Push(e);
  e.kind = pw::Event::InputDeviceAdded;
  e.handle = 7;
  e.text = "RDP_KBD#1";
  e.inputKind = pw::InputDeviceKind::Keyboard;
  window->Push(e);
  e.kind = pw::Event::ControllerAdded;
  e.handle = 3;
  window->Push(e);
  window->PumpMessages();
  ASSERT_EQ(rec.Messages(), (std::vector<uint32_t>{pw::kMsgActivate, pw::kMsgActivate, pw::kMsgInputDeviceChange,
                                                   pw::kMsgDeviceChange}));
  EXPECT_EQ(rec.seen[0].wparam, pw::kInactive | (uintptr_t{1} << 16));
  EXPECT_EQ(rec.seen[1].wparam, pw::kActive);
  pw::InputDeviceInfo info;
  ASSERT_TRUE(window->QueryInputDevice(7, &info));
  EXPECT_EQ(info.name, "RDP_KBD#1");
  EXPECT_EQ(rec.seen[3].wparam, pw::kDeviceArrival);
}

TEST(WindowBackends, HeadlessWindowPumpsPostedMessages) {
  Recorder rec;
  pw::WindowDesc desc;
  desc.proc = &Recorder::Proc;
  desc.userData = &rec;
  desc.width = 320;
  desc.height = 200;
  auto window = pw::CreateHeadlessWindow(desc);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->IsHeadless());
  int w = 0, h = 0;
  window->GetClientSize(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  window->PostMessage(pw::kMsgOverlay, 0, 0);
  EXPECT_TRUE(window->PumpMessages());
  window->PostQuit(0);
  EXPECT_FALSE(window->PumpMessages());
  EXPECT_EQ(rec.Messages(), (std::vector<uint32_t>{pw::kMsgCreate, pw::kMsgOverlay}));
  EXPECT_EQ(pw::CreateHeadlessWindow(pw::WindowDesc{}), nullptr);
}

// SIGTERM and SIGINT reach every window as one close request each, as a
// click on the close button would; the descriptor stays readable from the
// first signal on, and removing the handlers restores the old ones.
TEST(WindowQuitSignals, EachSignalClosesEveryWindowOnce) {
  struct sigaction before = {};
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &before), 0);
  ASSERT_TRUE(os::InstallQuitSignals());
  EXPECT_FALSE(os::InstallQuitSignals());
  Recorder headlessSeen, scriptedSeen;
  pw::WindowDesc desc;
  desc.proc = &Recorder::Proc;
  desc.userData = &headlessSeen;
  auto headless = pw::CreateHeadlessWindow(desc);
  desc.userData = &scriptedSeen;
  auto scripted = pw::MakeScriptedWindow(desc);
  ASSERT_TRUE(headless && scripted);
  auto closes = [](const Recorder& r) {
    size_t n = 0;
    for (const Seen& s : r.seen) n += s.message == pw::kMsgClose ? 1 : 0;
    return n;
  };
  const int descriptor = os::QuitSignalDescriptor();
  ASSERT_GE(descriptor, 0);
  pollfd wait{descriptor, POLLIN, 0};
  EXPECT_EQ(poll(&wait, 1, 0), 0) << "readable before any signal";

  struct Step {
    const char* name;
    int signal;  // 0: only pump
    size_t closes;
  } const steps[] = {
      {"SIGTERM", SIGTERM, 1},
      {"no new signal", 0, 1},
      {"SIGINT", SIGINT, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.signal != 0) {
      ASSERT_EQ(raise(step.signal), 0);
    }
    EXPECT_TRUE(headless->PumpMessages());
    EXPECT_TRUE(scripted->PumpMessages());
    EXPECT_EQ(closes(headlessSeen), step.closes);
    EXPECT_EQ(closes(scriptedSeen), step.closes);
    EXPECT_EQ(poll(&wait, 1, 0), 1);
  }
  EXPECT_EQ(os::QuitSignalCount(), 2u);

  os::RemoveQuitSignals();
  EXPECT_EQ(os::QuitSignalCount(), 0u);
  EXPECT_EQ(poll(&wait, 1, 0), 0) << "still readable after the removal";
  struct sigaction after = {};
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// Opens a real window on the X display (run under xvfb-run).
TEST(WindowGpu, OpensAndClosesRealWindow) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
  // The test environment asks for SDL's offscreen driver; this test wants X.
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Recorder rec;
  pw::WindowDesc desc;
  desc.title = "window test";
  desc.width = 320;
  desc.height = 240;
  desc.proc = &Recorder::Proc;
  desc.userData = &rec;
  auto window = pw::CreateWindow(desc);
  if (before)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(window);
  ASSERT_FALSE(window->IsHeadless());
  ASSERT_NE(window->NativeHandle(), nullptr);
  int w = 0, h = 0;
  window->GetClientSize(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_TRUE(window->PumpMessages());
  window->PostMessage(pw::kMsgClose, 0, 0);
  EXPECT_TRUE(window->PumpMessages());
  EXPECT_TRUE(window->IsDestroyed());
  EXPECT_EQ(window->NativeHandle(), nullptr);
  const auto messages = rec.Messages();
  EXPECT_EQ(messages.front(), pw::kMsgCreate);
  EXPECT_EQ(messages.back(), pw::kMsgDestroy);
}

}  // namespace

namespace {

// Without a usable video driver the window falls back to a headless one and
// says why in SDL's own words.
TEST(WindowSdl, FallbackToHeadlessLogsSdlsReason) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "qel-no-such-driver", 1);
  Recorder rec;
  pw::WindowDesc desc;
  desc.width = 64;
  desc.height = 48;
  desc.openGL = false;
  desc.proc = &Recorder::Proc;
  desc.userData = &rec;
  testing::internal::CaptureStderr();
  auto window = pw::CreateWindow(desc);
  const std::string err = testing::internal::GetCapturedStderr();
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->IsHeadless());
  EXPECT_NE(err.find("window: SDL_InitSubSystem(SDL_INIT_VIDEO): "), std::string::npos) << err;
  EXPECT_NE(err.find("qel-no-such-driver"), std::string::npos) << "SDL's text names the driver: " << err;
}

// SDL's offscreen driver gives a real SDL window without a display: events
// pushed into SDL's queue come out as messages.
TEST(WindowSdl, PushedSdlEventsBecomeMessages) {
  Recorder rec;
  pw::WindowDesc desc;
  desc.width = 64;
  desc.height = 48;
  desc.openGL = false;
  desc.proc = &Recorder::Proc;
  desc.userData = &rec;
  auto window = pw::CreateWindow(desc);
  ASSERT_TRUE(window);
  if (window->IsHeadless()) GTEST_SKIP() << "no SDL video driver";
  EXPECT_TRUE(window->PumpMessages());
  rec.seen.clear();

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_PushEvent(&e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_CAPSLOCK;
  SDL_PushEvent(&e);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  SDL_PushEvent(&wheel);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->NativeHandle()));
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  EXPECT_TRUE(window->PumpMessages());

  std::vector<Seen> keys;
  std::vector<uint32_t> rest;
  for (const Seen& s : rec.seen) {
    if (s.message == pw::kMsgKeyDown)
      keys.push_back(s);
    else if (s.message != pw::kMsgActivate && s.message != pw::kMsgPaint)
      rest.push_back(s.message);
  }
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].wparam, 4u);
  EXPECT_EQ(pw::KeyParam::ScanCode(keys[0].lparam), 0x1E);
  EXPECT_EQ(keys[1].wparam, 57u);
  EXPECT_EQ(pw::KeyParam::ScanCode(keys[1].lparam), 0);
  EXPECT_EQ(rest, (std::vector<uint32_t>{pw::kMsgMouseInput, pw::kMsgClose, pw::kMsgDestroy}));
  EXPECT_TRUE(window->IsDestroyed());
}

}  // namespace
