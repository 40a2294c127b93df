#pragma once
// Synchronous whole-file writes and reads of one named file in the
// platform's remote storage, on the calling thread, optionally through the
// save scrambler with this object's own seed. Used for the battle record.

#include <cstddef>
#include <cstdint>

class kxNetOnlineStorage {
 public:
  enum Result : int32_t { kOk = 0, kCloudDisabled = 1, kWriteRefused = 2 };
  enum Operation : int32_t { kNone = 0, kWrite = 1, kRead = 2 };

  // Writes the data (a scrambled copy when asked). Returns whether the
  // storage took it; a refused write sets the result kWriteRefused, so a
  // caller that reads only the result sees the failure too.
  bool WriteFile(uint64_t user, const void* data, const char* name, size_t size, bool scramble);
  // Reads `size` bytes into the buffer. With cloud storage disabled: result
  // kCloudDisabled and false. A missing file gives false with the buffer
  // untouched; a file shorter than `size` gives true with an all-zero
  // buffer. `bytesRead` (when given) gets the bytes the storage handed back.
  bool ReadFile(uint64_t user, void* buffer, const char* name, size_t size, int32_t* bytesRead, bool scramble);

  int32_t GetResult() const { return result_; }
  int32_t GetLastOperation() const { return lastOperation_; }

  // The keystream of this storage's files (applying it twice restores).
  static void Scramble(void* data, size_t size);

 private:
  int32_t result_ = kOk;
  int32_t lastOperation_ = kNone;
};
