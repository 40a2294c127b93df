// Run records of the text system (one per character, line break or tag)
// and the process-wide pool they come from.
#pragma once

#include <cstdint>

#include "std/zokxthread.h"

struct zokxFontGlyph;

struct zokxFont2Param {
  int32_t kind;  // 1 glyph, 2 line break, 3-4 colour, 5-6 ruby, 7 custom
  const zokxFontGlyph* glyph;
  int32_t byteLength;
  int32_t value;  // kind 3: 0xRRGGBBAA
  char text[256];
  uint8_t advances[256];
  float alpha;
  int32_t rangeFirst;
  int32_t rangeLast;
  uint32_t nameHash;

  // Kind 0, no glyph, value -1, text and advances zero, alpha 1, no range.
  void Reset();
};

// A pool of run records made once: a stack of free-record pointers, the
// records and one in-use byte per record, in one allocation. Allocate and
// Release may come from any thread.
class zokxFont2ParamManager {
 public:
  // Nothing when the pool exists; a count of 0 or less gives a pool
  // without records.
  static void Create(int32_t count);
  static void Destroy();
  static zokxFont2ParamManager* Get();

  // A reset record: from the pool while one is free, else from the current
  // heap. Null when a heap allocation fails (or without a pool and memory).
  static zokxFont2Param* Allocate();
  // A pool record goes back on the free stack (once, however often it is
  // released); any other non-null record is freed.
  static void Release(zokxFont2Param* record);

  uint32_t GetCount() const { return count_; }
  uint32_t GetFreeCount() const { return free_; }

  explicit zokxFont2ParamManager(uint32_t count);
  ~zokxFont2ParamManager();
  zokxFont2ParamManager(const zokxFont2ParamManager&) = delete;
  zokxFont2ParamManager& operator=(const zokxFont2ParamManager&) = delete;

 private:
  bool Owns(const zokxFont2Param* record) const;

  int32_t heapId_;
  uint32_t count_;
  uint32_t free_;
  uint8_t* buffer_ = nullptr;
  zokxFont2Param** stack_ = nullptr;
  zokxFont2Param* records_ = nullptr;
  uint8_t* inUse_ = nullptr;
  zokxCriticalSection lock_;
};
