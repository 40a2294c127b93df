#pragma once
// The battle's store of pairwise animation offsets: time-keyed offsets that
// a partner character follows while one of the owner character's animations
// plays. The keys come from the owner's file "data/spc/" + owner code +
// "_anmofs.tgbin": every binary chunk whose name matches "*_" + partner code
// + "*" is one record. Each pair is read once; its records stay put until
// the instance is destroyed, so characters keep pointers to them in their
// offset lists.
//
// Record payload (as the document delivers it):
//   0   char[64]  animation name, zero-terminated
//   64  char[8]   partner code; a seventh character "d" marks the records
//                 of the partner's second form
//   72  4 bytes   reserved
//   76  int32     key count
//   80  28 bytes per key: int32 frame (30 Hz), 3 x f32, 3 x f32
// A payload shorter than its header or than its keys is a chunk that cannot
// be read: its record has an empty name and no keys.

#include <cstddef>
#include <cstdint>

#include "std/zokxlist.h"

struct kxAnmOffsetKey {
  int32_t frame = 0;
  float first[3] = {0.0f, 0.0f, 0.0f};
  float second[3] = {0.0f, 0.0f, 0.0f};
};

struct kxAnmOffsetRecord {
  char name[64];
  char partnerCode[8];
  kxAnmOffsetKey* keys;  // owned; null without keys
  int32_t keyCount;
};

struct kxAnmOffsetEntry {
  char ownerCode[8];
  char partnerCode[8];
  kxAnmOffsetRecord* records;  // owned, `count` of them
  int32_t count;
};

class kxPlayerAnmOffsetManager {
 public:
  static constexpr int32_t kCodeSize = 8;
  static constexpr int32_t kHeaderSize = 80;
  static constexpr int32_t kKeySize = 28;

  // The battle loading creates the instance (empty) and the end of the
  // battle scene destroys it; Get is null outside.
  static kxPlayerAnmOffsetManager* CreateInstance();
  static void DestroyInstance();
  static kxPlayerAnmOffsetManager* Get() { return instance_; }

  kxPlayerAnmOffsetManager() = default;
  ~kxPlayerAnmOffsetManager();
  kxPlayerAnmOffsetManager(const kxPlayerAnmOffsetManager&) = delete;
  kxPlayerAnmOffsetManager& operator=(const kxPlayerAnmOffsetManager&) = delete;

  // Reads the pair's records once. Nothing is recorded (and a later call
  // tries again) while the owner's file is not loaded or holds no matching
  // chunk; a code of 8 or more characters makes no entry.
  void Load(const char* ownerCode, const char* partnerCode);
  // The pair's record count, 0 without an entry; its first record, null
  // without one. Codes are compared exactly.
  int32_t GetRecordCount(const char* ownerCode, const char* partnerCode) const;
  const kxAnmOffsetRecord* GetRecords(const char* ownerCode, const char* partnerCode) const;
  int32_t GetEntryCount() const { return static_cast<int32_t>(entries_.size()); }

  // One record from one chunk's payload of `size` bytes (Load's reading of
  // each matching chunk); its keys are the caller's, freed with zokxDelete.
  static void ReadRecord(kxAnmOffsetRecord* record, const uint8_t* data, size_t size);

 private:
  const kxAnmOffsetEntry* Find(const char* ownerCode, const char* partnerCode) const;

  zokxList<kxAnmOffsetEntry> entries_;
  static kxPlayerAnmOffsetManager* instance_;
};
