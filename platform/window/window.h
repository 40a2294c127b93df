// The application window and its message pump.
//
// One top-level window with a window procedure that receives every message,
// in the style of a classic desktop message loop: the owner creates the
// window with its procedure, pumps the queue once per frame and lets the
// default procedure handle what it does not want. Back ends:
//   - SDL2 (a real window under X, or SDL's offscreen driver),
//   - a headless window with the same interface when no video driver starts,
//   - a scripted window whose event queue tests fill (MakeScriptedWindow).
// Everything runs on the thread that created the window, except PostMessage,
// which any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::window {

class Window;

// A window procedure: returns the message's result. The default procedure
// (Window::DefaultProc) gives the standard handling.
using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Message codes and their parameters.
enum Message : uint32_t {
  kMsgCreate = 0x0001,    // sent while the window is created, before Create returns
  kMsgDestroy = 0x0002,   // sent by Destroy; the default procedure does nothing with it
  kMsgActivate = 0x0006,  // wparam: low 16 bits kActive / kInactive, high 16 bits non-zero when minimised
  kMsgPaint = 0x000F,
  kMsgClose = 0x0010,              // the user asked to close the window; the default procedure destroys it
  kMsgQuit = 0x0012,               // posted by PostQuit; PumpMessages stops at it (wparam: exit code)
  kMsgSysCommand = 0x0112,         // wparam: kSysCommandScreenSave or kSysCommandMonitorPower
  kMsgDeviceChange = 0x0219,       // a game controller arrived or left: wparam kDeviceArrival / kDeviceRemoval
  kMsgInputDeviceChange = 0x00FE,  // a keyboard or mouse arrived or left: wparam kDeviceArrival /
                                   // kDeviceRemoval, lparam its device handle (QueryInputDevice)
  kMsgMouseInput = 0x00FF,         // lparam: const MousePacket*, valid during the call
  kMsgKeyDown = 0x0100,            // wparam: the key's HID usage as the device reports it;
  kMsgKeyUp = 0x0101,              // lparam: KeyParam (scan code, repeat bit)
  kMsgChar = 0x0102,               // wparam: one UTF-16 code unit (characters above U+FFFF come as two)
  kMsgSysKeyDown = 0x0104,         // key messages while Alt is held, and F10
  kMsgSysKeyUp = 0x0105,
  kMsgImeStartComposition = 0x010D,
  kMsgImeEndComposition = 0x010E,
  kMsgImeComposition = 0x010F,  // lparam: kComp* flags telling which composition values changed
  kMsgImeNotify = 0x0282,       // wparam: kImeNotifySetOpenStatus
  kMsgUser = 0x8000,            // first code for messages of the program's own (PostMessage)
  kMsgOverlay = 0x8110,         // posted when the platform overlay opens (wparam 0) or closes (1)
};

enum : uintptr_t { kInactive = 0, kActive = 1 };
enum : uintptr_t { kDeviceArrival = 1, kDeviceRemoval = 2 };
enum : uintptr_t { kSysCommandScreenSave = 0xF140, kSysCommandMonitorPower = 0xF170 };
enum : uintptr_t { kImeNotifySetOpenStatus = 8 };
enum : intptr_t {
  kCompResultString = 0x800,  // CompositionResult() holds newly committed text
  kCompString = 0x008,        // CompositionString() changed
  kCompClause = 0x020,        // CompositionClauseEnd() changed
  kCompCursorPos = 0x080,     // CompositionCursor() changed
};

// lparam of key messages: the key's scan code (PC set 1, extended keys with
// 0xE0 in the high byte; 0 when the key has none) and whether the message is
// an auto-repeat of a held key.
struct KeyParam {
  static intptr_t Make(uint16_t scanCode, bool repeat) {
    return static_cast<intptr_t>(scanCode) | (repeat ? kRepeatBit : 0);
  }
  static uint16_t ScanCode(intptr_t lparam) { return static_cast<uint16_t>(lparam & 0xFFFF); }
  static bool Repeat(intptr_t lparam) { return (lparam & kRepeatBit) != 0; }
  static constexpr intptr_t kRepeatBit = intptr_t{1} << 30;
};

// A mouse report: button transitions as one flags word (one kMouse* bit per
// packet from the SDL back end), a wheel delta in units of 120 per notch,
// and the cursor in client coordinates.
enum : uint16_t {
  kMouseLeftDown = 0x001,
  kMouseLeftUp = 0x002,
  kMouseRightDown = 0x004,
  kMouseRightUp = 0x008,
  kMouseMiddleDown = 0x010,
  kMouseMiddleUp = 0x020,
  kMouseButton4Down = 0x040,
  kMouseButton4Up = 0x080,
  kMouseButton5Down = 0x100,
  kMouseButton5Up = 0x200,
  kMouseWheel = 0x400,
};
constexpr int kWheelDelta = 120;
struct MousePacket {
  uint16_t buttonFlags = 0;
  int16_t wheelDelta = 0;
  bool hasPosition = false;
  int32_t x = 0, y = 0;
};

enum class InputDeviceKind { Keyboard, Mouse, Other };
struct InputDeviceInfo {
  std::string name;
  InputDeviceKind kind = InputDeviceKind::Other;
};

// What a scripted window's queue holds, and what the SDL back end turns its
// own events into before translating them into messages.
struct Event {
  enum Kind {
    Key,          // usage, down, repeat
    Text,         // text (UTF-8), committed text
    TextEditing,  // text (UTF-8) = the composition in progress ("" ends it), cursor
    MouseButton,  // button 1 left .. 5, down
    MouseWheel,   // notches (positive away from the user)
    MouseMotion,  // x, y
    Focus,        // down = gained
    Minimized,
    Exposed,
    CloseRequest,
    ControllerAdded,
    ControllerRemoved,
    InputDeviceAdded,    // handle, text = name, inputKind
    InputDeviceRemoved,  // handle
    Raw,                 // message, wparam, lparam as given (tests, posted messages)
  };
  Kind kind = Raw;
  uint32_t usage = 0;
  bool down = false;
  bool repeat = false;
  std::string text;
  int32_t cursor = 0;
  int32_t button = 0;
  int32_t notches = 0;
  int32_t x = 0, y = 0;
  uintptr_t handle = 0;
  InputDeviceKind inputKind = InputDeviceKind::Other;
  uint32_t message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

enum class WindowMode { Windowed = 0, ExclusiveFullScreen = 1, Borderless = 2 };

struct WindowDesc {
  std::string title = "window";
  int width = 1280;  // client area
  int height = 720;
  WindowProc proc = nullptr;  // required
  bool openGL = true;         // the window will carry a GL context
  void* userData = nullptr;
};

class Window {
 public:
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Sends the message to the window procedure now.
  intptr_t SendMessage(uint32_t message, uintptr_t wparam, intptr_t lparam);
  // Appends a message to the queue (any thread).
  void PostMessage(uint32_t message, uintptr_t wparam, intptr_t lparam);
  // Appends kMsgQuit.
  void PostQuit(int exitCode);
  // Dispatches every queued message in order. Returns false as soon as the
  // dispatched message is kMsgQuit (later messages stay queued), true once the
  // queue is empty.
  bool PumpMessages();
  // The standard handling: kMsgClose destroys the window; everything else
  // returns 0.
  static intptr_t DefaultProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

  // Sends kMsgDestroy (once) and closes the native window; messages already
  // queued can still be pumped.
  void Destroy();
  bool IsDestroyed() const { return m_destroyed; }

  void* UserData() const { return m_userData; }
  void SetUserData(void* data) { m_userData = data; }
  bool IsHeadless() const { return m_headless; }

  // Display. Exclusive full screen changes the display resolution; the window
  // mode decides between a framed window, exclusive full screen and a
  // borderless window covering the primary screen.
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetFullScreenDisplayMode(int width, int height) = 0;
  virtual void RestoreDesktopDisplayMode() = 0;
  virtual void ApplyWindowMode(WindowMode mode) = 0;
  virtual void MinimizeWithoutActivating() = 0;
  virtual void GetClientSize(int* width, int* height) const = 0;
  // The SDL_Window* behind this window, or null (headless, scripted).
  virtual void* NativeHandle() const = 0;
  // A modal box with an OK button owned by the window; without a display the
  // text goes to stderr.
  virtual void ShowMessageBox(const std::string& title, const std::string& text) = 0;

  // Text entry with an input method. While enabled, typed text arrives as
  // kMsgChar and compositions as the kMsgIme* messages.
  virtual void EnableTextInput(bool enable) = 0;
  bool IsImeOpen() const { return m_imeOpen; }
  const std::string& CompositionString() const { return m_compString; }
  const std::string& CompositionResult() const { return m_compResult; }
  int32_t CompositionCursor() const { return m_compCursor; }        // in characters
  int32_t CompositionClauseEnd() const { return m_compClauseEnd; }  // in characters

  // Keeps the mouse cursor inside the window's client area (true) or lets
  // it go (false). The clip follows the window when it moves.
  virtual void ClipCursor(bool clip) { m_cursorClipped = clip; }
  bool IsCursorClipped() const { return m_cursorClipped; }
  // Shows or hides the system mouse cursor over the window.
  virtual void ShowCursor(bool show) { m_cursorShown = show; }
  bool IsCursorShown() const { return m_cursorShown; }

  // Keyboards and mice known to the window (handles from kMsgInputDeviceChange).
  bool QueryInputDevice(uintptr_t handle, InputDeviceInfo* info) const;
  // Whether the key with this HID usage is down, as far as the key events
  // queued so far tell (pushed events included, unlike SDL's keyboard state).
  bool IsKeyDown(uint32_t usage) const;

 protected:
  Window(const WindowDesc& desc, bool headless);
  // Sends kMsgCreate; back ends call it once their window exists.
  void SendCreate();
  // Moves back-end events into the queue (translated into messages).
  virtual void PollEvents() = 0;
  virtual void CloseNative() = 0;
  void QueueEvent(const Event& event);
  void SetImeOpen(bool open);

 private:
  struct Queued;
  struct Queue;
  void QueueMessage(uint32_t message, uintptr_t wparam, intptr_t lparam, const MousePacket* packet);
  void QueueText(const std::string& utf8);
  void EndComposition();

  WindowProc m_proc;
  void* m_userData;
  bool m_headless;
  bool m_destroyed = false;
  // Quit signals already turned into close requests.
  uint64_t m_quitSignalsSeen = 0;
  std::unique_ptr<Queue> m_queue;
  uint64_t m_keysDown[4] = {};
  bool m_composing = false;
  bool m_imeOpen = false;
  bool m_cursorClipped = false;
  std::string m_compString, m_compResult;
  int32_t m_compCursor = 0, m_compClauseEnd = 0;
  bool m_cursorShown = true;
  std::vector<std::pair<uintptr_t, InputDeviceInfo>> m_inputDevices;
};

// Opens an SDL window of the given client size. When SDL's video cannot start
// (no display), returns a headless window with the same interface instead.
// Returns null only when desc.proc is missing.
std::unique_ptr<Window> CreateWindow(const WindowDesc& desc);
// A window that is never shown anywhere; it still pumps posted messages.
std::unique_ptr<Window> CreateHeadlessWindow(const WindowDesc& desc);

// A window fed by the test: events pushed here are translated into messages
// exactly like the SDL back end's, and display calls are logged.
class ScriptedWindow final : public Window {
 public:
  explicit ScriptedWindow(const WindowDesc& desc);
  ~ScriptedWindow() override;
  // Sends kMsgCreate (MakeScriptedWindow does).
  void Start();
  void Push(const Event& event);
  void PushRaw(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
  // Sets the input method's open state and queues kMsgImeNotify.
  void PushImeOpen(bool open);
  // Display and text-input calls in order, e.g. "fullscreen 1280x720",
  // "desktop", "mode 2", "minimize", "text on".
  const std::vector<std::string>& Log() const { return m_log; }
  void ClearLog() { m_log.clear(); }

  void SetTitle(const std::string& title) override;
  void SetFullScreenDisplayMode(int width, int height) override;
  void RestoreDesktopDisplayMode() override;
  void ApplyWindowMode(WindowMode mode) override;
  void MinimizeWithoutActivating() override;
  void GetClientSize(int* width, int* height) const override;
  void* NativeHandle() const override { return nullptr; }
  void ShowMessageBox(const std::string& title, const std::string& text) override;
  void EnableTextInput(bool enable) override;

 protected:
  void PollEvents() override;
  void CloseNative() override;

 private:
  std::vector<Event> m_pending;
  std::vector<std::string> m_log;
  int m_width, m_height;
};

// Creates a scripted window and sends its kMsgCreate.
std::unique_ptr<ScriptedWindow> MakeScriptedWindow(const WindowDesc& desc);

}  // namespace platform::window
