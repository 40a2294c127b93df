// The back-end independent part of the window: the message queue, the pump,
// the translation of device events into messages, the headless and the
// scripted windows.
#include "window/window.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "input/input.h"
#include "os/os.h"

namespace platform::window {

namespace {

constexpr uint32_t kUsageF10 = 67;
constexpr uint32_t kUsageLeftAlt = 226;
constexpr uint32_t kUsageRightAlt = 230;

// Decodes UTF-8 into code points; each malformed byte gives U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  static const uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
  std::vector<uint32_t> out;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t extra;
    uint32_t cp;
    if (lead < 0x80) {
      extra = 0, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07u;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = i + extra < n;
    for (size_t k = 1; ok && k <= extra; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

int32_t CountUtf8Characters(const std::string& text) {
  int32_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

struct Window::Queued {
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
  MousePacket packet;
  bool hasPacket;
};

struct Window::Queue {
  std::mutex lock;
  std::deque<Queued> items;
};

Window::Window(const WindowDesc& desc, bool headless)
    : m_proc(desc.proc), m_userData(desc.userData), m_headless(headless), m_queue(new Queue) {}

Window::~Window() = default;

void Window::SendCreate() { SendMessage(kMsgCreate, 0, 0); }

intptr_t Window::SendMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return m_proc ? m_proc(this, message, wparam, lparam) : DefaultProc(this, message, wparam, lparam);
}

void Window::PostMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  QueueMessage(message, wparam, lparam, nullptr);
}

void Window::PostQuit(int exitCode) { PostMessage(kMsgQuit, static_cast<uintptr_t>(exitCode), 0); }

void Window::QueueMessage(uint32_t message, uintptr_t wparam, intptr_t lparam, const MousePacket* packet) {
  Queued item{message, wparam, lparam, packet ? *packet : MousePacket{}, packet != nullptr};
  std::lock_guard<std::mutex> guard(m_queue->lock);
  m_queue->items.push_back(item);
}

bool Window::PumpMessages() {
  PollEvents();
  // SIGTERM and SIGINT close the window as the user would; one request for
  // every signal that came since the last pump.
  const uint64_t quitSignals = os::QuitSignalCount();
  if (quitSignals != m_quitSignalsSeen) {
    m_quitSignalsSeen = quitSignals;
    if (quitSignals != 0) {
      Event close;
      close.kind = Event::CloseRequest;
      QueueEvent(close);
    }
  }
  for (;;) {
    Queued item;
    {
      std::lock_guard<std::mutex> guard(m_queue->lock);
      if (m_queue->items.empty()) return true;
      item = m_queue->items.front();
      m_queue->items.pop_front();
    }
    if (item.message == kMsgQuit) return false;
    const intptr_t lparam = item.hasPacket ? reinterpret_cast<intptr_t>(&item.packet) : item.lparam;
    SendMessage(item.message, item.wparam, lparam);
  }
}

intptr_t Window::DefaultProc(Window* window, uint32_t message, uintptr_t, intptr_t) {
  if (message == kMsgClose && window) window->Destroy();
  return 0;
}

void Window::Destroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  SendMessage(kMsgDestroy, 0, 0);
  CloseNative();
}

bool Window::QueryInputDevice(uintptr_t handle, InputDeviceInfo* info) const {
  for (const auto& entry : m_inputDevices) {
    if (entry.first == handle) {
      if (info) *info = entry.second;
      return true;
    }
  }
  return false;
}

bool Window::IsKeyDown(uint32_t usage) const {
  return usage < 256 && (m_keysDown[usage >> 6] >> (usage & 63) & 1) != 0;
}

void Window::SetImeOpen(bool open) {
  m_imeOpen = open;
  QueueMessage(kMsgImeNotify, kImeNotifySetOpenStatus, 0, nullptr);
}

void Window::QueueText(const std::string& utf8) {
  for (uint32_t cp : DecodeUtf8(utf8)) {
    if (cp >= 0x10000) {
      const uint32_t v = cp - 0x10000;
      QueueMessage(kMsgChar, 0xD800 + (v >> 10), 0, nullptr);
      QueueMessage(kMsgChar, 0xDC00 + (v & 0x3FF), 0, nullptr);
    } else {
      QueueMessage(kMsgChar, cp, 0, nullptr);
    }
  }
}

void Window::EndComposition() {
  m_composing = false;
  m_compString.clear();
  m_compCursor = 0;
  m_compClauseEnd = 0;
  QueueMessage(kMsgImeEndComposition, 0, 0, nullptr);
}

void Window::QueueEvent(const Event& event) {
  switch (event.kind) {
    case Event::Key: {
      const uint32_t usage = event.usage;
      const bool altBefore = IsKeyDown(kUsageLeftAlt) || IsKeyDown(kUsageRightAlt);
      if (usage < 256) {
        const uint64_t bit = uint64_t{1} << (usage & 63);
        if (event.down)
          m_keysDown[usage >> 6] |= bit;
        else
          m_keysDown[usage >> 6] &= ~bit;
      }
      const bool altNow = IsKeyDown(kUsageLeftAlt) || IsKeyDown(kUsageRightAlt);
      // System keys: F10, Alt itself and every key while Alt is held.
      const bool system = usage == kUsageF10 || (event.down ? altNow : altBefore);
      const uint32_t message =
          event.down ? (system ? kMsgSysKeyDown : kMsgKeyDown) : (system ? kMsgSysKeyUp : kMsgKeyUp);
      QueueMessage(message, usage,
                   KeyParam::Make(platform::input::ScanCodeFromDeviceUsage(usage), event.repeat && event.down),
                   nullptr);
      break;
    }
    case Event::Text:
      if (m_composing) {
        m_compResult = event.text;
        QueueMessage(kMsgImeComposition, 0, kCompResultString, nullptr);
      } else {
        QueueText(event.text);
      }
      break;
    case Event::TextEditing:
      if (event.text.empty()) {
        if (m_composing) {
          m_compString.clear();
          m_compCursor = 0;
          m_compClauseEnd = 0;
          QueueMessage(kMsgImeComposition, 0, kCompString | kCompClause | kCompCursorPos, nullptr);
          EndComposition();
        }
        break;
      }
      if (!m_composing) {
        m_composing = true;
        QueueMessage(kMsgImeStartComposition, 0, 0, nullptr);
      }
      m_compString = event.text;
      m_compCursor = event.cursor;
      m_compClauseEnd = CountUtf8Characters(event.text);
      QueueMessage(kMsgImeComposition, 0, kCompString | kCompClause | kCompCursorPos, nullptr);
      break;
    case Event::MouseButton: {
      static const uint16_t kDown[6] = {
          0, kMouseLeftDown, kMouseRightDown, kMouseMiddleDown, kMouseButton4Down, kMouseButton5Down};
      if (event.button < 1 || event.button > 5) break;
      MousePacket packet;
      // Each button's up flag is the bit above its down flag.
      packet.buttonFlags = event.down ? kDown[event.button] : static_cast<uint16_t>(kDown[event.button] << 1);
      packet.hasPosition = true;
      packet.x = event.x;
      packet.y = event.y;
      QueueMessage(kMsgMouseInput, 0, 0, &packet);
      break;
    }
    case Event::MouseWheel: {
      MousePacket packet;
      packet.buttonFlags = kMouseWheel;
      int32_t delta = event.notches * kWheelDelta;
      if (delta > 32767) delta = 32767;
      if (delta < -32768) delta = -32768;
      packet.wheelDelta = static_cast<int16_t>(delta);
      QueueMessage(kMsgMouseInput, 0, 0, &packet);
      break;
    }
    case Event::MouseMotion: {
      MousePacket packet;
      packet.hasPosition = true;
      packet.x = event.x;
      packet.y = event.y;
      QueueMessage(kMsgMouseInput, 0, 0, &packet);
      break;
    }
    case Event::Focus: QueueMessage(kMsgActivate, event.down ? kActive : kInactive, 0, nullptr); break;
    case Event::Minimized: QueueMessage(kMsgActivate, kInactive | (uintptr_t{1} << 16), 0, nullptr); break;
    case Event::Exposed: QueueMessage(kMsgPaint, 0, 0, nullptr); break;
    case Event::CloseRequest: QueueMessage(kMsgClose, 0, 0, nullptr); break;
    case Event::ControllerAdded:
      QueueMessage(kMsgDeviceChange, kDeviceArrival, static_cast<intptr_t>(event.handle), nullptr);
      break;
    case Event::ControllerRemoved:
      QueueMessage(kMsgDeviceChange, kDeviceRemoval, static_cast<intptr_t>(event.handle), nullptr);
      break;
    case Event::InputDeviceAdded:
      if (!QueryInputDevice(event.handle, nullptr))
        m_inputDevices.push_back({event.handle, InputDeviceInfo{event.text, event.inputKind}});
      QueueMessage(kMsgInputDeviceChange, kDeviceArrival, static_cast<intptr_t>(event.handle), nullptr);
      break;
    case Event::InputDeviceRemoved:
      for (size_t i = 0; i < m_inputDevices.size(); ++i) {
        if (m_inputDevices[i].first == event.handle) {
          m_inputDevices.erase(m_inputDevices.begin() + static_cast<ptrdiff_t>(i));
          break;
        }
      }
      QueueMessage(kMsgInputDeviceChange, kDeviceRemoval, static_cast<intptr_t>(event.handle), nullptr);
      break;
    case Event::Raw: QueueMessage(event.message, event.wparam, event.lparam, nullptr); break;
  }
}

// ---------------------------------------------------------------------------
// Headless window.

namespace {
class HeadlessWindow final : public Window {
 public:
  explicit HeadlessWindow(const WindowDesc& desc) : Window(desc, true), m_width(desc.width), m_height(desc.height) {}
  ~HeadlessWindow() override { Destroy(); }
  void SetTitle(const std::string&) override {}
  void SetFullScreenDisplayMode(int, int) override {}
  void RestoreDesktopDisplayMode() override {}
  void ApplyWindowMode(WindowMode) override {}
  void MinimizeWithoutActivating() override {}
  void GetClientSize(int* width, int* height) const override {
    if (width) *width = m_width;
    if (height) *height = m_height;
  }
  void* NativeHandle() const override { return nullptr; }
  void ShowMessageBox(const std::string& title, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  }
  void EnableTextInput(bool) override {}
  void Start() { SendCreate(); }

 protected:
  void PollEvents() override {}
  void CloseNative() override {}

 private:
  int m_width, m_height;
};
}  // namespace

std::unique_ptr<Window> CreateHeadlessWindow(const WindowDesc& desc) {
  if (!desc.proc) return nullptr;
  auto window = std::make_unique<HeadlessWindow>(desc);
  window->Start();
  return window;
}

// ---------------------------------------------------------------------------
// Scripted window.

ScriptedWindow::ScriptedWindow(const WindowDesc& desc)
    : Window(desc, true), m_width(desc.width), m_height(desc.height) {}

ScriptedWindow::~ScriptedWindow() { Destroy(); }

void ScriptedWindow::Start() { SendCreate(); }

void ScriptedWindow::Push(const Event& event) { m_pending.push_back(event); }

void ScriptedWindow::PushRaw(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  Event event;
  event.kind = Event::Raw;
  event.message = message;
  event.wparam = wparam;
  event.lparam = lparam;
  Push(event);
}

void ScriptedWindow::PushImeOpen(bool open) {
  PollEvents();
  SetImeOpen(open);
}

void ScriptedWindow::PollEvents() {
  std::vector<Event> events;
  events.swap(m_pending);
  for (const Event& event : events) QueueEvent(event);
}

void ScriptedWindow::CloseNative() { m_log.push_back("close"); }

void ScriptedWindow::SetTitle(const std::string& title) { m_log.push_back("title " + title); }

void ScriptedWindow::SetFullScreenDisplayMode(int width, int height) {
  m_log.push_back("fullscreen " + std::to_string(width) + "x" + std::to_string(height));
}

void ScriptedWindow::RestoreDesktopDisplayMode() { m_log.push_back("desktop"); }

void ScriptedWindow::ApplyWindowMode(WindowMode mode) {
  m_log.push_back("mode " + std::to_string(static_cast<int>(mode)));
}

void ScriptedWindow::MinimizeWithoutActivating() { m_log.push_back("minimize"); }

void ScriptedWindow::GetClientSize(int* width, int* height) const {
  if (width) *width = m_width;
  if (height) *height = m_height;
}

void ScriptedWindow::ShowMessageBox(const std::string& title, const std::string& text) {
  m_log.push_back("box " + title + ": " + text);
}

void ScriptedWindow::EnableTextInput(bool enable) { m_log.push_back(enable ? "text on" : "text off"); }

std::unique_ptr<ScriptedWindow> MakeScriptedWindow(const WindowDesc& desc) {
  if (!desc.proc) return nullptr;
  auto window = std::make_unique<ScriptedWindow>(desc);
  window->Start();
  return window;
}

}  // namespace platform::window
