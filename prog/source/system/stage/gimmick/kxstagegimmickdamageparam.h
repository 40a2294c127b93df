#pragma once
// The damage the stage gimmicks deal, one row per stage: read once at
// start-up from the "gimmickDmgParam" chunk of
// "data/stage/gimmickDmgParam.bin.tgbin" and kept (as copies) for the whole
// run. The gimmick base turns the row of the running duel's stage into the
// hit record it queues on a fighter.
//
// The payload is little-endian and used as stored: a header {u32 unused,
// i32 row count, u64 offset of the first row}, then rows of 104 bytes whose
// two strings (stage key and damage-parameter name) are reached by 64-bit
// offsets counted from each offset field (0: none). The loader never writes
// the payload; a row that does not lie wholly inside it ends the load (the
// rows before it stay), and a row whose string is missing or does not lie
// wholly inside (terminator included) is skipped.

#include <cstdint>

#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class zokxFileLoadList;

class kxStageGimmickDamageParam : public zokxStlAllocator {
 public:
  static constexpr const char* kPath = "data/stage/gimmickDmgParam.bin.tgbin";
  static constexpr const char* kChunkName = "gimmickDmgParam";
  static constexpr int64_t kHeaderSize = 16;
  static constexpr int64_t kRowSize = 104;
  static constexpr int32_t kNameSize = 256;
  static constexpr int32_t kHealthArgCount = 5;
  static constexpr int32_t kAttributeSlots = 10;

  // One stage's row as kept in memory.
  struct Entry : public zokxStlAllocator {
    // The stage id of the row's key (kxStageKeyToId); -1 before a row is
    // copied.
    uint32_t key = 0xFFFFFFFFu;
    char damageName[kNameSize] = "";
    float damage = 0.0f;
    float rate1 = 1.0f;
    float rate2 = 1.0f;
    int32_t hitValue = 0;
    int32_t healthId = 0;
    int32_t healthArgs[kHealthArgCount] = {};
    int32_t reactValue = 0;
    // The hit's attribute set: bit n is bit n % 8 of byte n / 8.
    uint8_t attributes[16] = {};
  };

  kxStageGimmickDamageParam() = default;
  // Clear, then the load list.
  ~kxStageGimmickDamageParam() override;
  kxStageGimmickDamageParam(const kxStageGimmickDamageParam&) = delete;
  kxStageGimmickDamageParam& operator=(const kxStageGimmickDamageParam&) = delete;

  // Releases the previous document; 1 when the file exists and its load
  // was requested, else 0 (the table then stays empty).
  int32_t RequestLoad();
  // The requested document has arrived (loaded or failed); true when
  // nothing was requested.
  bool IsLoaded() const;
  // The path of a requested file whose load failed (missing, unreadable or
  // damaged), or null: a failed file never arrives.
  const char* GetFailedPath() const;
  // Parses the loaded document's chunk (Clear first).
  void Load();
  // Parses a payload of `size` bytes; nothing of it is kept.
  void LoadPayload(const uint8_t* payload, int64_t size);
  // Releases the document; the entries are copies and stay.
  void Release();
  // Deletes every entry.
  void Clear();

  // The first entry, in file order, of the stage id; null when none.
  const Entry* Find(uint32_t stageId) const;
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  const Entry* GetEntry(int32_t index) const {
    return index >= 0 && index < GetCount() ? entries_[static_cast<size_t>(index)] : nullptr;
  }

 private:
  zokxVector<Entry*> entries_;
  zokxFileLoadList* documents_ = nullptr;
};
