#pragma once
// The engine's handle-based file layer: 16 file slots over the platform file
// system. Handles are positive numbers from one counter; results are 32-bit,
// errors negative (codes below). Paths are wide-character paths; every ":"
// in them reaches the platform as ":/" ("disc:data/x" -> "disc:/data/x").

#include <cstdint>

constexpr int32_t kZokxFileSlotCount = 16;
constexpr int32_t kZokxFileMaxPathBytes = 2048;

constexpr int32_t kZokxFileErrNoSlot = static_cast<int32_t>(0xFEFFFFFAu);
constexpr int32_t kZokxFileErrOpenRefused = static_cast<int32_t>(0xFEFFFFEEu);
constexpr int32_t kZokxFileErrBadHandle = static_cast<int32_t>(0xFEFFFFF9u);
constexpr int32_t kZokxFileErrIo = static_cast<int32_t>(0xFEFFFFECu);
constexpr int32_t kZokxFileErrNotFound = static_cast<int32_t>(0xFEFFFFFFu);
constexpr int32_t kZokxFileErrNotOneEntry = static_cast<int32_t>(0xFEFFFFFEu);
constexpr int32_t kZokxFileErrMountRefused = static_cast<int32_t>(0xFEFFFFFCu);
// Not a code of the slot table: the path leaves the mounted roots ("..").
constexpr int32_t kZokxFileErrBadPath = static_cast<int32_t>(0xFEFFFFFDu);

// Last-error value set by a refused open.
constexpr uint32_t kZokxFileLastErrorOpenFailed = 0x80010006u;

// Access bits and dispositions of zokxFileLayerOpen.
constexpr int32_t kZokxFileAccessRead = 1;
constexpr int32_t kZokxFileAccessWrite = 2;
constexpr int32_t kZokxFileCreateNew = 1;
constexpr int32_t kZokxFileCreateAlways = 2;
constexpr int32_t kZokxFileOpenExisting = 3;
constexpr int32_t kZokxFileOpenAlways = 4;

// Seek origins of the engine: from the start, the current position, the end.
constexpr int32_t kZokxSeekSet = 0;
constexpr int32_t kZokxSeekCur = 1;
constexpr int32_t kZokxSeekEnd = 2;

struct zokxFileTime {
  uint8_t zero;
  uint8_t second;
  uint8_t minute;
  uint8_t hour;
  uint8_t day;
  uint8_t month;
  uint16_t year;
};

struct zokxFileInfoRecord {
  wchar_t name[260];
  int64_t size;
  zokxFileTime times[3];  // creation, last access, last write
  uint8_t attributes;     // 16 for a directory, 8 otherwise
};

int32_t zokxFileLayerOpen(const wchar_t* path, int32_t access, int32_t disposition);
int32_t zokxFileLayerClose(int32_t handle);
int32_t zokxFileLayerRead(int32_t handle, void* buffer, int32_t size);
int32_t zokxFileLayerWrite(int32_t handle, const void* data, int32_t size);
// origin kZokxSeekSet / kZokxSeekCur / kZokxSeekEnd; any other value is SeekSet.
int32_t zokxFileLayerSeek(int32_t handle, int32_t offset, int32_t origin);
// The 64-bit seek: the new position, kZokxFileErrBadHandle for a handle that
// is not positive or not open, kZokxFileErrIo when the file's seek fails.
// The position is taken as a signed offset from the origin (same origins).
int64_t zokxFileHandleSeek(int32_t handle, uint64_t position, int32_t origin);
int32_t zokxFileLayerGetSize(int32_t handle);
int32_t zokxFileLayerGetInfo(const wchar_t* path, zokxFileInfoRecord* out);
int32_t zokxFileLayerMount(const wchar_t* device, const wchar_t* directory);
int32_t zokxFileLayerRename(const wchar_t* from, const wchar_t* to);
uint32_t zokxFileLayerGetLastError();
void zokxFileLayerClearLastError();

// Converts a platform time (100-ns intervals since 1601, UTC) to the record.
zokxFileTime zokxFileTimeFromPlatform(uint64_t time);
