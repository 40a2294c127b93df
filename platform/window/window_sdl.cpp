// SDL2 back end of the window.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "window/messagebox.h"
#include "window/window.h"

namespace platform::window {

namespace {

// Handles of the keyboard and the mouse announced at creation (SDL2 does not
// report keyboards and mice coming and going).
constexpr uintptr_t kSystemKeyboard = 1;
constexpr uintptr_t kSystemMouse = 2;

class SdlWindow final : public Window {
 public:
  SdlWindow(const WindowDesc& desc, SDL_Window* window)
      : Window(desc, false), m_window(window), m_id(SDL_GetWindowID(window)) {}
  ~SdlWindow() override {
    Destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Start() {
    // The window starts without text input; the text-input device turns it on.
    SDL_StopTextInput();
    Event device;
    device.kind = Event::InputDeviceAdded;
    device.handle = kSystemKeyboard;
    device.text = "keyboard";
    device.inputKind = InputDeviceKind::Keyboard;
    QueueEvent(device);
    device.handle = kSystemMouse;
    device.text = "mouse";
    device.inputKind = InputDeviceKind::Mouse;
    QueueEvent(device);
    SendCreate();
  }

  void SetTitle(const std::string& title) override {
    if (m_window) SDL_SetWindowTitle(m_window, title.c_str());
  }

  void SetFullScreenDisplayMode(int width, int height) override {
    if (!m_window) return;
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest) == nullptr) closest = wanted;
    SDL_SetWindowDisplayMode(m_window, &closest);
    if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN)
      SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN);
  }

  void RestoreDesktopDisplayMode() override {
    if (m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN)
      SDL_SetWindowFullscreen(m_window, 0);
  }

  void ApplyWindowMode(WindowMode mode) override {
    if (!m_window) return;
    switch (mode) {
      case WindowMode::ExclusiveFullScreen: SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN); break;
      case WindowMode::Borderless: SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
      case WindowMode::Windowed:
        SDL_SetWindowFullscreen(m_window, 0);
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        break;
    }
  }

  void MinimizeWithoutActivating() override {
    if (m_window) SDL_MinimizeWindow(m_window);
  }

  void GetClientSize(int* width, int* height) const override {
    int w = 0, h = 0;
    if (m_window) SDL_GetWindowSize(m_window, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
  }

  void* NativeHandle() const override { return m_window; }

  // The system box: it closes as if cancelled on a quit signal.
  void ShowMessageBox(const std::string& title, const std::string& text) override { ShowSystemMessageBox(title, text); }

  void ClipCursor(bool clip) override {
    if (m_window != nullptr) SDL_SetWindowMouseGrab(m_window, clip ? SDL_TRUE : SDL_FALSE);
    Window::ClipCursor(clip);
  }

  void ShowCursor(bool show) override {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    Window::ShowCursor(show);
  }

  void EnableTextInput(bool enable) override {
    if (enable)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }

 protected:
  void PollEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
  }

  void CloseNative() override {
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
  }

 private:
  void Translate(const SDL_Event& e) {
    Event event;
    switch (e.type) {
      case SDL_QUIT:  // a signal asked the program to end
        event.kind = Event::CloseRequest;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != m_id) return;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: event.kind = Event::Focus, event.down = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: event.kind = Event::Focus, event.down = false; break;
          case SDL_WINDOWEVENT_MINIMIZED: event.kind = Event::Minimized; break;
          case SDL_WINDOWEVENT_EXPOSED: event.kind = Event::Exposed; break;
          case SDL_WINDOWEVENT_CLOSE: event.kind = Event::CloseRequest; break;
          default: return;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        event.kind = Event::Key;
        event.usage = static_cast<uint32_t>(e.key.keysym.scancode);
        event.down = e.type == SDL_KEYDOWN;
        event.repeat = e.key.repeat != 0;
        break;
      case SDL_TEXTINPUT:
        event.kind = Event::Text;
        event.text = e.text.text;
        break;
      case SDL_TEXTEDITING:
        event.kind = Event::TextEditing;
        event.text = e.edit.text;
        event.cursor = e.edit.start;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        static const int kButtons[6] = {0, 1, 3, 2, 4, 5};  // SDL: left, middle, right, X1, X2
        if (e.button.button < 1 || e.button.button > 5) return;
        event.kind = Event::MouseButton;
        event.button = kButtons[e.button.button];
        event.down = e.type == SDL_MOUSEBUTTONDOWN;
        event.x = e.button.x;
        event.y = e.button.y;
        break;
      }
      case SDL_MOUSEWHEEL:
        event.kind = Event::MouseWheel;
        event.notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
      case SDL_MOUSEMOTION:
        event.kind = Event::MouseMotion;
        event.x = e.motion.x;
        event.y = e.motion.y;
        break;
      case SDL_JOYDEVICEADDED:
        event.kind = Event::ControllerAdded;
        event.handle = static_cast<uintptr_t>(e.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        event.kind = Event::ControllerRemoved;
        event.handle = static_cast<uintptr_t>(e.jdevice.which);
        break;
      default: return;
    }
    QueueEvent(event);
  }

  SDL_Window* m_window;
  uint32_t m_id;
};

}  // namespace

std::unique_ptr<Window> CreateWindow(const WindowDesc& desc) {
  if (!desc.proc) return nullptr;
  // Closing the window is a message of its own; SDL_QUIT only comes from signals.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Without a display the program runs on a headless window; the reason is
  // SDL's own text, said once here.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "window: SDL_InitSubSystem(SDL_INIT_VIDEO): %s; running without a window\n", SDL_GetError());
    return CreateHeadlessWindow(desc);
  }
  // SDL goes on to its offscreen (or dummy) driver when no display answers;
  // the window then exists but is never seen. Say so, unless the driver was
  // asked for.
  static bool s_fallbackSaid = false;
  const char* chosen = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!s_fallbackSaid && chosen != nullptr &&
      (std::strcmp(chosen, "offscreen") == 0 || std::strcmp(chosen, "dummy") == 0) &&
      (asked == nullptr || std::strcmp(asked, chosen) != 0)) {
    s_fallbackSaid = true;
    std::fprintf(stderr,
                 "window: SDL_InitSubSystem(SDL_INIT_VIDEO): no display could be reached, SDL chose its %s driver; "
                 "running without a visible window\n",
                 chosen);
  }
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (desc.openGL) flags |= SDL_WINDOW_OPENGL;
  SDL_Window* native = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        desc.width, desc.height, flags);
  if (!native) {
    std::fprintf(stderr, "window: SDL_CreateWindow: %s; running without a window\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return CreateHeadlessWindow(desc);
  }
  SDL_RaiseWindow(native);
  auto window = std::make_unique<SdlWindow>(desc, native);
  window->Start();
  return window;
}

}  // namespace platform::window
