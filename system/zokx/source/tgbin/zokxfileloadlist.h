// A set of container files loaded and released together: paths are added,
// polled for arrival and progress, and released all at once by Clear or the
// destructor. The list only holds references through the document manager.
#pragma once

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"

class zokxTgbinLoadRecord;

class zokxFileLoadEntry {
 public:
  // Releases the file at once when it holds a record.
  virtual ~zokxFileLoadEntry();

  void Request(const char* path, uint32_t heapId, uint32_t queueMode, uint32_t channel);
  bool IsLoaded() const;
  bool IsDone() const;
  // True when the load ended in failure (missing, unreadable or bad file).
  bool IsFailed() const;
  const char* GetPath() const { return path_.c_str(); }
  zokxTgbinLoadRecord* GetRecord() const { return record_; }

 private:
  zokxString path_;
  zokxTgbinLoadRecord* record_ = nullptr;
};

class zokxFileLoadList : public zokxStlAllocator {
 public:
  zokxFileLoadList();
  ~zokxFileLoadList() override;
  zokxFileLoadList(const zokxFileLoadList&) = delete;
  zokxFileLoadList& operator=(const zokxFileLoadList&) = delete;

  // The key of the path; a path already listed is not requested again.
  uint32_t Add(const char* path, uint32_t heapId, uint32_t queueMode);
  uint32_t AddWithOption(const char* path, uint32_t heapId, uint32_t queueMode, uint32_t channel);
  uint32_t AddWithHeap(const char* path, uint32_t heapId) { return Add(path, heapId, 0); }
  uint32_t AddInCurrentHeap(const char* path);
  void Remove(const char* path);
  void Clear();

  zokxTgbinLoadRecord* GetLoadRecord(const char* path) const;
  bool IsLoaded() const;
  bool AreAllDone() const;
  // The path of a listed file whose load failed, or null: such a list is
  // never loaded.
  const char* GetFailedPath() const;
  float GetProgress() const;
  float GetProgressCounts(uint32_t* loaded, uint32_t* total) const;
  uint32_t GetCount() const { return static_cast<uint32_t>(entries_.size()); }

 private:
  zokxMap<uint32_t, zokxFileLoadEntry*> entries_;
};
