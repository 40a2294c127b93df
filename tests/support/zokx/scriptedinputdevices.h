// A device layer for the engine's input records that tests script: pad
// records with their connection, the key codes held on the keyboard, pad
// names, and every motor strength sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "renderbridge/zorxinput.h"

namespace testsupport {

class ScriptedInputDevices {
 public:
  // Installs itself as the engine's device layer; the destructor restores the bridge's.
  ScriptedInputDevices();
  ~ScriptedInputDevices();
  ScriptedInputDevices(const ScriptedInputDevices&) = delete;
  ScriptedInputDevices& operator=(const ScriptedInputDevices&) = delete;

  // Sets a pad's held mask (and triggered, when given) and connects it.
  void Hold(int pad, uint32_t held, uint32_t triggered = 0);

  zorxPadState pads[8] = {};
  bool connected[8] = {};
  bool keyboardConnected = true;
  uint16_t keys[8] = {};
  // The key reported as the first one that went down in the frame.
  uint16_t firstPressedKey = 0;
  // Every key that went down in the frame (held now or not).
  uint16_t struckKeys[8] = {};
  zorxMouseState mouse = {};
  const char* padNames[8] = {};
  // "pad:motor=strength in percent", in call order.
  std::vector<std::string> motors;
  int updates = 0;
};

}  // namespace testsupport
