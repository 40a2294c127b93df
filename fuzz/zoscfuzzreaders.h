// Shared by the configuration and bank reader targets: engine memory on the
// C allocator (started once per process), and a walk over every descriptor
// or tone record a reader offers.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "config/zoscbankreader.h"
#include "config/zoscconfigreader.h"
#include "memory/zoscmemory.h"
#include "object/zoscengine.h"

namespace zoscfuzz {

inline void StartMemory() {
  static const bool started = [] {
    static const zoscAllocatorCallbacks callbacks{[](size_t size) { return std::malloc(size); },
                                                  [](size_t alignment, size_t size) {
                                                    return std::aligned_alloc(
                                                        alignment, (size + alignment - 1) / alignment * alignment);
                                                  },
                                                  [](void* block) { std::free(block); }};
    return zoscMemoryStart(nullptr, 0, &callbacks) == kZoscOk;
  }();
  (void)started;
}

inline void WalkConfig(zoscConfigReader& reader) {
  for (uint32_t kind = 0; kind <= 20; ++kind) {
    const uint32_t count = reader.GetCount(kind);
    for (uint32_t i = 0; i < count && i < 4096; ++i) {
      void* item = nullptr;
      reader.GetItem(kind, i, &item);
    }
  }
  zoscCommonSettings common;
  reader.GetCommon(&common);
  zoscConfigProperties properties;
  reader.GetProperties(&properties);
  int32_t index = 0;
  reader.FindIndex(kZoscKindPlayer, "Player", &index);
}

inline void WalkBank(zoscBankReader& reader, uint32_t recordsPerTone) {
  const uint64_t records = uint64_t{reader.GetToneCount()} * recordsPerTone;
  for (uint64_t i = 0; i < records && i < 4096; ++i) {
    zoscToneDesc* tone = nullptr;
    reader.GetTone(static_cast<uint32_t>(i), &tone);
  }
  int32_t index = 0;
  reader.FindTone("tone", &index);
  zoscConfigProperties properties;
  reader.GetProperties(&properties);
  reader.GetName();
  reader.GetSize();
}

}  // namespace zoscfuzz
