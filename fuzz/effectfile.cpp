// Effect description files (".eft") on the null device: any file loads or
// fails with messages, and a failed load leaves the effect empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/rxplatform.h"
#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "effect/rxeffect.h"
#include "effect/rxeffectreader.h"
#include "file/rxfilesystem.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static rxDeviceD3D11* device = [] {
    rxPlatformStart(rxPlatformParams());
    rxAddPathAlias("F:", (fuzzinput::Folder() + "/").c_str());
    rxSetDeviceBackend(gpu::Backend::Null);
    auto* d = new rxDeviceD3D11();
    rxWindowParams p;
    p.width = 16;
    p.height = 16;
    d->Create(nullptr, p);
    // The device's command log would grow with every input of a long run.
    if (d->Gpu() != nullptr && d->Gpu()->null() != nullptr) d->Gpu()->null()->setLogging(false);
    rxStartDeviceServices(d);
    d->Initialize();
    return d;
  }();
  (void)device;
  if (fuzzinput::WriteFile("fuzz.eft", data, size).empty()) return 0;
  rxEffectReader reader;
  rxEffect effect;
  reader.Load(&effect, "F:/fuzz.eft");
  return 0;
}
