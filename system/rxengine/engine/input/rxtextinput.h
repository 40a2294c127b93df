#pragma once
// Text entry: a UTF-8 text built from typed characters and input-method
// compositions, with a cursor and the range of the composition in progress.

#include <cstdint>

#include "input/rxinputdevice.h"
#include "text/rxstring.h"

namespace platform::window {
class Window;
}

class rxTextInputBase : public rxInputDevice {
 public:
  ~rxTextInputBase() override = default;

  std::uint8_t enabled = 0;
  rxString text;            // UTF-8
  std::int32_t cursor = 0;  // in characters
  std::uint8_t composing = 0;
  std::int32_t compositionStart = 0;  // in characters
  std::int32_t compositionEnd = 0;
};

class rxTextInput : public rxTextInputBase {
 public:
  bool Initialize() override { return true; }
  void Update() override {}
  // Attaches text input to the application window and starts an empty text.
  virtual void Enable();
  // Detaches it; the text stays for the reader.
  virtual void Disable();

  // Edits the text from character and composition messages while enabled.
  // Always returns true (default handling continues).
  bool HandleMessage(platform::window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam);

  std::uint8_t imeOpen = 0;
  rxString head;  // text before the composition
  rxString tail;  // text after the composition

 private:
  void InsertCharacter(std::uint32_t codePoint);

  platform::window::Window* m_window = nullptr;
  std::uint16_t m_highSurrogate = 0;
};
