#pragma once
// A buffered stream over a file of the handle-based file layer. Modes: 0 read,
// 1 write (create or truncate), 2 append (open or create, at the end).

#include "zokxstream.h"

class zokxFileStream : public zokxStream {
 public:
  static constexpr int32_t kBufferSize = 2048;
  enum Mode : int32_t { kRead = 0, kWrite = 1, kAppend = 2 };

  zokxFileStream();
  zokxFileStream(const char* path, int32_t mode);
  ~zokxFileStream() override;

  // 1 when the file opened, else 0.
  int32_t Open(const char* path, int32_t mode);
  bool IsOpen() const { return handle_ >= 0; }
  int32_t GetHandle() const { return handle_; }

  int32_t Close() override;
  int32_t ReadTo(zokxStream* target, int32_t count) override;
  int32_t Read(void* buffer, int32_t count) override;
  int32_t WriteFrom(zokxStream* source, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int32_t GetLength() override;
  int32_t SetLengthToPosition() override;
  int32_t Tell() override;
  int32_t Seek(int32_t offset, int32_t origin) override;

 private:
  void OpenFile(const char* path, int32_t mode);
  // Writes the bytes waiting in the buffer (write and append modes).
  void Flush();
  bool Writing() const { return mode_ == kWrite || mode_ == kAppend; }

  int32_t handle_ = -1;
  int32_t mode_ = kRead;
  uint8_t buffer_[kBufferSize];
  int32_t buffered_ = 0;  // read mode: valid bytes in the buffer
  int32_t cursor_ = 0;    // read mode: next unread byte; write modes: bytes waiting
};
