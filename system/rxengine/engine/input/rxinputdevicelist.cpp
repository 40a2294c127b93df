#include "input/rxinputdevicelist.h"

#include <algorithm>

#include "input/rxinputdevice.h"
#include "window/window.h"

bool rxTrackInputDevice(std::vector<std::uintptr_t>& devices, std::uintptr_t kind, std::uintptr_t device,
                        platform::window::InputDeviceKind wanted, const char* remoteTag) {
  if (kind == platform::window::kDeviceArrival) {
    platform::window::InputDeviceInfo info;
    const platform::window::Window* window = rxGetPlatformWindow();
    if (window && window->QueryInputDevice(device, &info) && info.name.find(remoteTag) == std::string::npos &&
        info.kind == wanted && std::find(devices.begin(), devices.end(), device) == devices.end())
      devices.push_back(device);
  } else if (kind == platform::window::kDeviceRemoval) {
    auto it = std::find(devices.begin(), devices.end(), device);
    if (it != devices.end()) devices.erase(it);
  }
  return !devices.empty();
}
