#pragma once
// The keyboard: keys named by HID usage, read from the window's key
// messages; held, pressed and released keys per frame, modifiers and the
// characters the held keys type on a Japanese layout.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "input/rxinputdevice.h"

enum rxKeyModifiers : std::uint32_t {
  kRxModLeftAlt = 0x01,
  kRxModRightAlt = 0x02,
  kRxModLeftCtrl = 0x04,
  kRxModRightCtrl = 0x08,
  kRxModLeftShift = 0x10,
  kRxModRightShift = 0x20,
  kRxModLeftWindows = 0x40,
  kRxModRightWindows = 0x80,
};

// Usage of a scan code (set 1, 0xE0 high byte for extended keys); 0 when the
// scan code is not in the key table.
std::uint32_t rxKeyUsageFromScanCode(std::uint32_t scanCode);
// Scan code of a usage; 0 when the usage is not in the key table.
std::uint32_t rxScanCodeFromKeyUsage(std::uint32_t usage);
// Virtual-key code of a usage (keypad keys give the keypad codes whatever
// the Num Lock state).
std::uint32_t rxVirtualKeyFromKeyUsage(std::uint32_t usage);

class rxKeyboard;

class rxKeyboardState {
 public:
  explicit rxKeyboardState(const rxKeyboard* keyboard) : m_keyboard(keyboard) {}
  virtual ~rxKeyboardState() = default;
  // Once per frame: modifiers, the frame's pressed and released lists from
  // the pending ones, held keys packed to the front, their characters.
  virtual void Update();

  std::uint8_t connected = 0;
  std::uint8_t held[16] = {};
  std::uint8_t pressed[16] = {};
  std::uint8_t released[16] = {};
  std::uint8_t characters[16] = {};
  std::uint32_t modifiers = 0;
  std::uint8_t pendingPressed[16] = {};
  std::uint8_t pendingReleased[16] = {};
  // The keys that went down in the frame, each once and without the
  // keyboard's auto-repeats: a key pressed and released between two
  // updates is here although it is no longer held.
  std::uint8_t struck[16] = {};
  std::uint8_t pendingStruck[16] = {};

 private:
  const rxKeyboard* m_keyboard;
};

class rxKeyboard : public rxInputDevice {
 public:
  rxKeyboard();
  ~rxKeyboard() override;
  // Builds the character map and the state record. False when there is no
  // application window to take key messages from (keys still work once
  // one exists).
  bool Initialize() override;
  void Update() override;
  virtual void Terminate();
  virtual rxKeyboardState* GetState(int index);

  // A keyboard arrived (kind 1) or left (2).
  void OnDeviceChange(std::uintptr_t kind, std::uintptr_t device);
  // Key down, system key down, key up and system key up messages.
  void OnKeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam);

  // Plain and shifted character of a usage, 0 when none.
  std::uint8_t CharacterOf(std::uint32_t usage, bool shifted) const;

 private:
  rxKeyboardState* m_state = nullptr;
  std::vector<std::uintptr_t> m_devices;
  std::unordered_map<std::uint32_t, std::uint16_t> m_characters;  // usage -> plain | shifted << 8
};
