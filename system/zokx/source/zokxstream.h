#pragma once
// The engine's abstract byte stream. Results are signed 32-bit; seek origins
// are 0 from the start, 1 from the current position, 2 from the end.

#include <cstdint>

class zokxStream {
 public:
  virtual ~zokxStream() = default;
  virtual int32_t Close() { return 0; }
  // Reads up to `count` bytes from this stream and writes them to `target`.
  virtual int32_t ReadTo(zokxStream* target, int32_t count) = 0;
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  // Reads up to `count` bytes from `source` and writes them to this stream.
  virtual int32_t WriteFrom(zokxStream* source, int32_t count) = 0;
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
  virtual int32_t GetLength() = 0;
  virtual int32_t SetLengthToPosition() = 0;
  virtual int32_t Tell() = 0;
  virtual int32_t Seek(int32_t offset, int32_t origin) = 0;
};

// Size of the temporary block of stream-to-stream transfers.
constexpr int32_t kZokxStreamCopyBlock = 4098;
