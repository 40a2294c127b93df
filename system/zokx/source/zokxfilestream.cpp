#include "zokxfilestream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "file/zokxfilelayer.h"
#include "memory/zokxmemory.h"
#include "zokxutf8.h"

zokxFileStream::zokxFileStream() = default;

zokxFileStream::zokxFileStream(const char* path, int32_t mode) { OpenFile(path, mode); }

zokxFileStream::~zokxFileStream() {
  if (handle_ >= 0) Close();
}

void zokxFileStream::OpenFile(const char* path, int32_t mode) {
  mode_ = mode;
  buffered_ = cursor_ = 0;
  const std::wstring wide = zokxUtf8ToWideString(path ? path : "");
  switch (mode) {
    case kRead: handle_ = zokxFileLayerOpen(wide.c_str(), kZokxFileAccessRead, kZokxFileOpenExisting); break;
    case kWrite: handle_ = zokxFileLayerOpen(wide.c_str(), kZokxFileAccessWrite, kZokxFileCreateAlways); break;
    case kAppend:
      handle_ = zokxFileLayerOpen(wide.c_str(), kZokxFileAccessWrite, kZokxFileOpenAlways);
      if (handle_ >= 0) Seek(0, kZokxSeekEnd);
      break;
    default: handle_ = zokxFileLayerOpen(wide.c_str(), 0, 0); break;
  }
}

int32_t zokxFileStream::Open(const char* path, int32_t mode) {
  if (handle_ >= 0) Close();
  OpenFile(path, mode);
  return handle_ >= 0 ? 1 : 0;
}

void zokxFileStream::Flush() {
  if (Writing() && cursor_ > 0 && handle_ >= 0) zokxFileLayerWrite(handle_, buffer_, cursor_);
  if (Writing()) cursor_ = 0;
}

int32_t zokxFileStream::Close() {
  Flush();
  const int32_t result = zokxFileLayerClose(handle_);
  handle_ = -1;
  buffered_ = cursor_ = 0;
  return result;
}

int32_t zokxFileStream::Read(void* buffer, int32_t count) {
  if (handle_ < 0) return kZokxFileErrBadHandle;
  if (count <= 0) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  if (cursor_ + count < buffered_) {
    std::memcpy(out, buffer_ + cursor_, static_cast<size_t>(count));
    cursor_ += count;
    return count;
  }
  const int32_t left = buffered_ - cursor_;
  if (left > 0) std::memcpy(out, buffer_ + cursor_, static_cast<size_t>(left));
  int32_t delivered = std::max(left, 0);
  if (count > delivered) {
    const int32_t direct = zokxFileLayerRead(handle_, out + delivered, count - delivered);
    if (direct > 0) delivered += direct;
  }
  const int32_t refill = zokxFileLayerRead(handle_, buffer_, kBufferSize);
  buffered_ = std::max(refill, 0);
  cursor_ = 0;
  return delivered;
}

int32_t zokxFileStream::Write(const void* buffer, int32_t count) {
  if (handle_ < 0) return kZokxFileErrBadHandle;
  if (count <= 0) return 0;
  if (cursor_ + count >= kBufferSize) Flush();
  if (count > kBufferSize) return zokxFileLayerWrite(handle_, buffer, count);
  std::memcpy(buffer_ + cursor_, buffer, static_cast<size_t>(count));
  cursor_ += count;
  return count;
}

int32_t zokxFileStream::ReadTo(zokxStream* target, int32_t count) {
  if (handle_ < 0) return kZokxFileErrBadHandle;
  if (!target || count <= 0) return 0;
  int32_t remaining = count;
  // Bytes already buffered come first, so that nothing between the stream's
  // position and the file's is skipped.
  if (!Writing() && cursor_ < buffered_) {
    const int32_t n = std::min(remaining, buffered_ - cursor_);
    const int32_t taken = target->Write(buffer_ + cursor_, n);
    cursor_ += std::max(taken, 0);
    remaining -= std::max(taken, 0);
    if (taken < n) return count - remaining;
  }
  if (remaining <= 0) return count;
  // The buffer is used up; the rest comes straight from the file.
  if (!Writing()) buffered_ = cursor_ = 0;
  auto* block = static_cast<uint8_t*>(zokxMemAlloc(kZokxStreamCopyBlock, kZokxAllocRaw, __FILE__, __LINE__));
  if (!block) return count - remaining;
  while (remaining > 0) {
    const int32_t want = std::min(remaining, kZokxStreamCopyBlock);
    const int32_t got = zokxFileLayerRead(handle_, block, want);
    if (got <= 0) break;
    const int32_t taken = target->Write(block, got);
    remaining -= std::max(taken, 0);
    if (taken < got) break;
    if (got < want) break;
  }
  zokxDelete(block);
  return count - remaining;
}

int32_t zokxFileStream::WriteFrom(zokxStream* source, int32_t count) {
  if (handle_ < 0) return kZokxFileErrBadHandle;
  if (!source || count <= 0) return 0;
  Flush();
  auto* block = static_cast<uint8_t*>(zokxMemAlloc(kZokxStreamCopyBlock, kZokxAllocRaw, __FILE__, __LINE__));
  if (!block) return 0;
  int32_t moved = 0;
  while (moved < count) {
    const int32_t want = std::min(count - moved, kZokxStreamCopyBlock);
    const int32_t got = source->Read(block, want);
    if (got <= 0) break;
    const int32_t put = zokxFileLayerWrite(handle_, block, got);
    if (put > 0) moved += put;
    if (put < got || got < want) break;
  }
  zokxDelete(block);
  return moved;
}

int32_t zokxFileStream::GetLength() {
  if (handle_ < 0) return kZokxFileErrBadHandle;
  // Waiting bytes belong to the file's length.
  Flush();
  return zokxFileLayerGetSize(handle_);
}

int32_t zokxFileStream::SetLengthToPosition() { return GetLength(); }

int32_t zokxFileStream::Tell() {
  if (handle_ < 0) return kZokxFileErrBadHandle;
  const int32_t filePos = zokxFileLayerSeek(handle_, 0, kZokxSeekCur);
  if (filePos < 0) return filePos;
  return Writing() ? filePos + cursor_ : filePos + cursor_ - buffered_;
}

int32_t zokxFileStream::Seek(int32_t offset, int32_t origin) {
  if (handle_ < 0) return kZokxFileErrBadHandle;
  Flush();
  if (origin == kZokxSeekCur) {
    const int32_t here = Tell();
    if (here < 0) return here;
    offset += here;
    origin = kZokxSeekSet;
  }
  buffered_ = cursor_ = 0;
  return zokxFileLayerSeek(handle_, offset, origin == kZokxSeekEnd ? kZokxSeekEnd : kZokxSeekSet);
}
