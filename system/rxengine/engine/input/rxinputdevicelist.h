#pragma once
// The list of physical devices behind one logical keyboard or mouse.

#include <cstdint>
#include <vector>

namespace platform::window {
enum class InputDeviceKind;
}

// Applies a device arrival or removal notification to `devices`. An arriving
// device is added once when the window reports it as `wanted` and its name does
// not contain `remoteTag` (remote-desktop pseudo devices do not count).
// Returns whether any device remains connected.
bool rxTrackInputDevice(std::vector<std::uintptr_t>& devices, std::uintptr_t kind, std::uintptr_t device,
                        platform::window::InputDeviceKind wanted, const char* remoteTag);
