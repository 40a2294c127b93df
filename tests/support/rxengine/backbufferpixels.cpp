#include "backbufferpixels.h"

#include "device/rxdevice.h"

namespace testsupport {

std::vector<uint32_t> BackBufferPixels(rxDeviceD3D11& device) {
  rxImage img;
  if (!device.CaptureBackBuffer(img)) return {};
  std::vector<uint32_t> out(size_t(img.width) * img.height);
  for (uint32_t y = 0; y < img.height; ++y)
    for (uint32_t x = 0; x < img.width; ++x) {
      const uint8_t* p = &img.pixels[size_t(y) * img.rowPitch + size_t(x) * 4];
      out[size_t(y) * img.width + x] =
          uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
  return out;
}

}  // namespace testsupport
