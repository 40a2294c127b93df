#include "kxfileloadset.h"

#include "tgbin/zokxtgbindocmanager.h"

kxFileLoadSet::~kxFileLoadSet() { list_.Clear(); }

void kxFileLoadSet::AddFile(const char* path) { AddFile(path, 1, 0, 0); }

void kxFileLoadSet::AddFile(const char* path, uint32_t heapId) { AddFile(path, heapId, 0, 0); }

uintptr_t kxFileLoadSet::AddFile(const char* path, uint32_t heapId, uint32_t queueMode) {
  return AddFile(path, heapId, queueMode, 0);
}

uintptr_t kxFileLoadSet::AddFile(const char* path, uint32_t heapId, uint32_t queueMode, uint32_t channel) {
  if (zokxTgbinDocument* doc = zokxTgbinDocManager::Get().GetDocument(path)) return reinterpret_cast<uintptr_t>(doc);
  return list_.AddWithOption(path, heapId, queueMode, channel);
}
