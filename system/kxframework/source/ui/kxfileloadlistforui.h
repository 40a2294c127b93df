#pragma once
// A list of UI container files with one load reference per request: the
// same path requested twice holds two references, and its file is released
// when the last one goes.

#include <cstdint>

#include "tgbin/zokxfileloadlist.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"

class kxFileLoadListForUi {
 public:
  static constexpr uint32_t kUiHeapId = 2;

  kxFileLoadListForUi() = default;
  ~kxFileLoadListForUi();
  kxFileLoadListForUi(const kxFileLoadListForUi&) = delete;
  kxFileLoadListForUi& operator=(const kxFileLoadListForUi&) = delete;

  // Kept for callers that size the list up front; the map grows as needed.
  void Reserve(uint32_t /*count*/) {}
  // Requests the file in the UI heap (first reference) or adds a reference.
  void AddFile(const char* path);
  bool Contains(const char* path) const;
  // True when every listed file is loaded (an empty list is loaded).
  bool IsLoaded() const;
  // True when the path is not listed or its file is loaded.
  bool IsFileLoaded(const char* path) const;
  // Drops one reference; the file is released with the last.
  void RemoveFile(const char* path);
  // Drops every reference.
  void ReleaseAll();

  uint32_t GetCount() const { return static_cast<uint32_t>(references_.size()); }
  int32_t GetReferenceCount(const char* path) const;

 private:
  zokxFileLoadList files_;
  zokxMap<zokxString, int32_t> references_;
};
