// A set of container files a battle or a screen loads together, skipping
// files whose document is already loaded.
#pragma once

#include <cstdint>

#include "tgbin/zokxfileloadlist.h"

class kxFileLoadSet {
 public:
  kxFileLoadSet() = default;
  virtual ~kxFileLoadSet();

  // Heap 1 ("App"), back of the queue, channel 0.
  void AddFile(const char* path);
  void AddFile(const char* path, uint32_t heapId);
  // The document when it is loaded already, else the list's key of the path.
  uintptr_t AddFile(const char* path, uint32_t heapId, uint32_t queueMode);
  uintptr_t AddFile(const char* path, uint32_t heapId, uint32_t queueMode, uint32_t channel);
  void Remove(const char* path) { list_.Remove(path); }
  void Clear() { list_.Clear(); }
  float GetProgressPercent() const { return list_.GetProgress() * 100.0f; }
  const zokxFileLoadList& GetList() const { return list_; }

 private:
  zokxFileLoadList list_;
};
