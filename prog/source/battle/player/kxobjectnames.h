#pragma once
// Names of engine objects as the model code compares them: the instance
// name (the bound entry's, else the entry's own), the chunk name, and a
// suffix test.

#include <cstring>

#include "tgbin/zokxchunkobject.h"
#include "tgbin/zokxtgbindocument.h"

namespace kxObjectNames {

inline const char* InstanceName(const zokxChunkObject* o) {
  if (o == nullptr) return "";
  const zokxChunkMapEntry* e = o->boundEntry != nullptr ? o->boundEntry : o->entry;
  return e != nullptr && e->GetName() != nullptr ? e->GetName() : "";
}

inline const char* ChunkName(const zokxChunkObject* o) {
  return o != nullptr && o->entry != nullptr && o->entry->GetName() != nullptr ? o->entry->GetName() : "";
}

inline bool EndsWith(const char* text, const char* tail) {
  const size_t n = std::strlen(text), m = std::strlen(tail);
  return m <= n && std::memcmp(text + n - m, tail, m) == 0;
}

}  // namespace kxObjectNames
