#pragma once
// The live save record for a test. GetSaveData answers only while character
// tables exist, so an empty table is installed when the test has none; the
// record is reset, the content tables are emptied and the snapshot is
// forgotten, at the start and again at the end, so that no test sees
// another's record.

#include <cstdint>
#include <memory>

#include "database/kxplayerparam.h"
#include "savedata/kxsavedata.h"

class ScopedSaveRecord {
 public:
  ScopedSaveRecord();
  ~ScopedSaveRecord();
  ScopedSaveRecord(const ScopedSaveRecord&) = delete;
  ScopedSaveRecord& operator=(const ScopedSaveRecord&) = delete;

  kxSaveData& Get() { return *GetSaveData(); }
  kxSaveData* operator->() { return GetSaveData(); }
  // Resets the record again (after the test changed the character table).
  void Reset();
  // Writes a little-endian 32-bit word at an image offset of the record.
  void Put(int32_t imageOffset, int32_t value);

 private:
  std::unique_ptr<kxPlayerParam> table_;
};
