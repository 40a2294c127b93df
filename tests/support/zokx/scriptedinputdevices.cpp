#include "scriptedinputdevices.h"

#include <cstring>

#include "zokxinputstate.h"

namespace testsupport {
namespace {

ScriptedInputDevices* g_devices = nullptr;

const zokxInputDeviceLayer kLayer{
    [](uint32_t) { return 0; },
    [](uint32_t) {
      ++g_devices->updates;
      return 0;
    },
    [](int device, void* out) -> int {
      if (device >= 0 && device < 8) {
        auto* p = static_cast<zorxPadState*>(out);
        *p = g_devices->pads[device];
        p->header.deviceIndex = device;
        p->header.kind = kZorxDevicePad;
        p->header.padFlag = 1;
        return g_devices->connected[device] ? 1 : 0;
      }
      if (device == 8) {
        auto* k = static_cast<zorxKeyboardState*>(out);
        std::memcpy(k->keys, g_devices->keys, sizeof k->keys);
        k->firstPressed = g_devices->firstPressedKey;
        std::memcpy(k->struck, g_devices->struckKeys, sizeof k->struck);
        return g_devices->keyboardConnected ? 1 : 0;
      }
      if (device == 9) {
        *static_cast<zorxMouseState*>(out) = g_devices->mouse;
        return 1;
      }
      return 0;
    },
    [](int device) -> const char* { return device >= 0 && device < 8 ? g_devices->padNames[device] : ""; },
    [](int pad, int motor, float strength) {
      g_devices->motors.push_back(std::to_string(pad) + ":" + std::to_string(motor) + "=" +
                                  std::to_string(static_cast<int>(strength * 100)));
    },
    [](uint32_t, uint32_t) {},
};

}  // namespace

ScriptedInputDevices::ScriptedInputDevices() {
  g_devices = this;
  zokxSetInputDeviceLayer(&kLayer);
}

ScriptedInputDevices::~ScriptedInputDevices() {
  zokxSetInputDeviceLayer(nullptr);
  g_devices = nullptr;
}

void ScriptedInputDevices::Hold(int pad, uint32_t held, uint32_t triggered) {
  connected[pad] = true;
  pads[pad].held = held;
  pads[pad].pressed = triggered;
}

}  // namespace testsupport
