// Shader packages from data files, loaded on the null device: a package is
// refused or its shaders load and unload cleanly.
#include <cstddef>
#include <cstdint>

#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "renderbridge/zorxshader.h"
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
    rxStartDeviceServices(d);
    zorxCreateTextureManager();
    zorxCreateShaderManager();
    return d;
  }();
  (void)device;
  zorxShaderManager* m = zorxGetShaderManager();
  constexpr int32_t kSlot = 5;
  if (m->LoadPackage(data, size, 200, true, kSlot) > 0) {
    for (int i = 0; i < m->SlotCount(kSlot); ++i) m->ShaderAt(kSlot, i);
  }
  m->UnloadSlot(kSlot);
  return 0;
}
