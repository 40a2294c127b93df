// The device's back buffer as RGBA8 texels packed little-endian
// (r | g << 8 | b << 16 | a << 24), rows top first; empty when it cannot
// be read.
#pragma once

#include <cstdint>
#include <vector>

class rxDeviceD3D11;

namespace testsupport {

std::vector<uint32_t> BackBufferPixels(rxDeviceD3D11& device);

}  // namespace testsupport
