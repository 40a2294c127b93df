// Texture containers from data files: registering their textures on the null
// device either fails or registers textures that release cleanly.
#include <cstddef>
#include <cstdint>

#include "device/rxdevice.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxtexturemanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static rxDeviceD3D11* device = [] {
    rxSetDeviceBackend(gpu::Backend::Null);
    auto* d = new rxDeviceD3D11();
    rxWindowParams p;
    p.width = 16;
    p.height = 16;
    d->Create(nullptr, p);
    // The device's command log would grow with every input of a long run.
    if (d->Gpu() != nullptr && d->Gpu()->null() != nullptr) d->Gpu()->null()->setLogging(false);
    zorxBridgeFlags = 7;
    zorxSetTextureIdBase(0);
    zorxSetTextureGroup(-1);
    zorxCreateTextureManager();
    return d;
  }();
  (void)device;
  zorxTextureManager* m = zorxGetTextureManager();
  constexpr int32_t kGroup = 7;
  m->LoadContainer(data, size, 0x100, 1, kGroup);
  m->LoadContainer(data, size, 0, 0, kGroup);
  m->ReleaseGroup(kGroup);
  return 0;
}
