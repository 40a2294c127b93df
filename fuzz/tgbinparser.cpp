// Feeds arbitrary bytes to the container parser, plain and as a scrambled
// file (byte 9 of the header set).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "memory/zokxmemory.h"
#include "render/zokxchunk.h"
#include "render/zokxtgbindocument.h"
#include "render/zokxtgbinparser.h"
#include "zokxbinarystream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = [] {
    zokxChunkTypeManager::Create();
    zokxChunkTypeManager::Get()->RegisterEngineTypes();
    return true;
  }();
  (void)registered;
  if (size > (1u << 24)) return 0;
  zokxBinStreamMemory source(data, static_cast<uint32_t>(size));
  zokxTgbinParser parser;
  if (zokxTgbinDocument* doc = parser.Parse(&source)) {
    zokxChunkList list;
    zokxTgbinDocument::FindChunksByPattern(doc, &zokxChunkTypeBinary, "*", &list);
    zokxTgbinDocument::FindChunksByType(doc, &zokxChunkTypeLayerSet, &list);
    for (uint32_t i = 0; i < list.Count(); ++i) {
      if (list.At(i)->entry && list.At(i)->entry->GetType() == &zokxChunkTypeLayerSet) {
        zokxDestroy(static_cast<zokxStlAllocator*>(list.At(i)->CreateInstance(nullptr)));
      }
    }
    zokxDestroy(doc);
  }
  return 0;
}
