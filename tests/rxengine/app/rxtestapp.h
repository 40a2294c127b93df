#pragma once
// The render engine's application, window and input system over a scripted
// window and scripted pads, with helpers to feed events and run frames.

#include <memory>
#include <string>

#include "app/rxapplication.h"
#include "input/input.h"
#include "input/rxinputsystem.h"
#include "window/window.h"

class rxTestApp {
 public:
  explicit rxTestApp(const rxWindowParams& params = rxWindowParams{}, bool withInput = true) {
    rxSetPlatformWindowFactory(&MakeWindow);
    platform::input::SetPadBackend(&pads);
    result = app.Create(params);
    window = static_cast<platform::window::ScriptedWindow*>(rxGetPlatformWindow());
    if (withInput) input = std::make_unique<rxInputSystemHolder>(rxEngineParams{});
  }
  ~rxTestApp() {
    input.reset();
    app.Release();
    rxSetPlatformWindowFactory(nullptr);
    platform::input::SetPadBackend(nullptr);
  }

  rxInputSystem& Input() { return *input->Get(); }

  void Key(std::uint32_t usage, bool down, bool repeat = false) {
    platform::window::Event e;
    e.kind = platform::window::Event::Key;
    e.usage = usage;
    e.down = down;
    e.repeat = repeat;
    window->Push(e);
  }
  void Text(platform::window::Event::Kind kind, const std::string& text, int cursor = 0) {
    platform::window::Event e;
    e.kind = kind;
    e.text = text;
    e.cursor = cursor;
    window->Push(e);
  }
  void Device(platform::window::Event::Kind kind, std::uintptr_t handle, const std::string& name,
              platform::window::InputDeviceKind deviceKind) {
    platform::window::Event e;
    e.kind = kind;
    e.handle = handle;
    e.text = name;
    e.inputKind = deviceKind;
    window->Push(e);
  }
  // Pumps the window's messages, then updates the devices of the flags.
  bool Frame(std::uint32_t deviceFlags = kRxInputAll) {
    const bool alive = app.GetWindow() && app.GetWindow()->PumpMessages();
    if (input) input->Get()->Update(deviceFlags);
    return alive;
  }

  rxApplication app;
  rxResult result = 0;
  platform::window::ScriptedWindow* window = nullptr;
  platform::input::ScriptedPadBackend pads;
  std::unique_ptr<rxInputSystemHolder> input;

 private:
  static std::unique_ptr<platform::window::Window> MakeWindow(const platform::window::WindowDesc& desc) {
    return platform::window::MakeScriptedWindow(desc);
  }
};
