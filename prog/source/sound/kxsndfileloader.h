#pragma once
// The sound system's file list: the files of the load sets, requested once
// each, and whether a request is still pending.

#include <cstdint>

#include "tgbin/zokxfileloadlist.h"

class kxSndFileLoader {
 public:
  static kxSndFileLoader* Create();
  static void Destroy();
  static kxSndFileLoader* Get();
  virtual ~kxSndFileLoader() = default;

  // 1 when added; 0 for a null path, a file that does not exist or a path
  // already listed.
  int32_t Request(const char* path, uint32_t heapId);
  void Release(const char* path);
  // Every entry loaded / finished; a yes clears the pending flag.
  bool IsLoaded();
  bool AreAllDone();
  void Clear();
  bool IsListed(const char* path) const { return path != nullptr && list_.GetLoadRecord(path) != nullptr; }
  bool IsPending() const { return pending_; }
  // Clears the pending flag (the list finished with a failure).
  void MarkSettled() { pending_ = false; }
  const zokxFileLoadList& List() const { return list_; }

 private:
  zokxFileLoadList list_;
  bool pending_ = false;
};

// 1 when no request is pending or every listed file is loaded (also without
// a loader); IsSoundLoadDone asks for every file finished instead.
int32_t kxIsSoundLoadIdle();
int32_t kxIsSoundLoadDone();
