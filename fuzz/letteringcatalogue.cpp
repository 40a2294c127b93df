// The sound-effect lettering catalogue: any payload adds only whole rows
// with texts read within their fields, and every lookup stays inside what
// was read.
#include <cstddef>
#include <cstdint>

#include "system/ui/kxuisoundeffectmanager.h"
#include "zokxhash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxUiSoundEffectManager catalogue;
  catalogue.ReadCatalogue(data, size);
  for (uint32_t id = 0; id < 16; ++id) {
    if (const kxUiSoundEffectEntry* entry = catalogue.FindEntryById(id)) {
      catalogue.FindByHash(NameCrc32String(entry->name));
      catalogue.GetIdByName(entry->node);
    }
  }
  return 0;
}
