#pragma once
// Whole-file helpers, the existence test and UTF-8 entry points of the
// handle-based file layer.

#include <cstddef>
#include <cstdint>

#include "file/zokxfilelayer.h"

// False for a null or empty path. The path goes through path replacement,
// gets "sim:" when it names no device, and the middleware file system
// answers; true when no file-system manager exists.
bool zokxFileExists(const char* path);

// Reads a whole file into a new buffer (zokxMemAllocKind4; the caller frees
// it with zokxDelete). A failed open gives null, 0 and false; a short read
// gives null, the size and false.
bool zokxReadWholeFile(const char* path, void** buffer, int64_t* size);
// True when all `size` bytes were written.
bool zokxWriteWholeFile(const char* path, const void* data, int64_t size);

struct zokxFileInfo {
  char name[520];  // UTF-8
  int64_t size;
  zokxFileTime times[3];  // creation, last access, last write
  uint8_t attributes;
};

int32_t zokxGetFileInfo(const char* path, zokxFileInfo* info);
int32_t zokxOpenFile(const char* path, int32_t access, int32_t disposition);

// Writes the time as "%4d/%02d/%02d/%02d/%02d/%02d" (year, month, day, hour,
// minute, second) into text, cut to `capacity` bytes; nothing for a null
// text. A null time writes zeros.
void FormatFileTime(char* text, size_t capacity, const zokxFileTime* time);
