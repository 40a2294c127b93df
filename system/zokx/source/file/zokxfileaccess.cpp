#include "file/zokxfileaccess.h"

#include <cstdio>
#include <cstring>

#include "file/zokxcrifsmanager.h"
#include "file/zokxfilepath.h"
#include "memory/zokxmemory.h"
#include "std/zokxreplacepathmanager.h"
#include "zokxstdiofile.h"
#include "zokxutf8.h"

bool zokxFileExists(const char* path) {
  if (!path || !*path) return false;
  char replaced[256];
  const char* p = path;
  if (zokxReplacePathManager* manager = zokxReplacePathManager::Get()) {
    // A rewritten path that does not fit is refused rather than cut.
    if (!manager->Apply(path, replaced, sizeof replaced)) return false;
    p = replaced;
  }
  zokxFilePath split;
  split.Split(p);
  const char* device = *split.GetDevice() ? nullptr : "sim:";
  const char* joined = split.Join(device, nullptr, nullptr, nullptr);
  if (!zokxCriFsManager::Exists()) return true;
  return zokxCriFsManager::FileExists(joined);
}

bool zokxReadWholeFile(const char* path, void** buffer, int64_t* size) {
  *buffer = nullptr;
  *size = 0;
  zokxStdioFile file;
  if (!file.Open(path, zokxStdioFile::kRead)) return false;
  const int64_t n = file.GetSize();
  *size = n;
  if (n < 0) {
    *size = 0;
    return false;
  }
  void* data = zokxMemAllocKind4(static_cast<size_t>(n > 0 ? n : 1), __FILE__, __LINE__);
  if (!data) return false;
  if (file.Read(n, data, n) != n) {
    zokxDelete(data);
    return false;
  }
  *buffer = data;
  return true;
}

bool zokxWriteWholeFile(const char* path, const void* data, int64_t size) {
  zokxStdioFile file;
  if (!file.Open(path, zokxStdioFile::kWrite)) return false;
  return file.Write(size, data, size) == size;
}

int32_t zokxGetFileInfo(const char* path, zokxFileInfo* info) {
  if (!path || !info) return kZokxFileErrNotFound;
  wchar_t* wide = zokxUtf8ToWide(path);
  zokxFileInfoRecord record;
  const int32_t result = zokxFileLayerGetInfo(wide, &record);
  zokxDelete(wide);
  if (result != 0) return result;
  const std::string name = zokxWideToUtf8String(record.name);
  std::snprintf(info->name, sizeof info->name, "%s", name.c_str());
  info->size = record.size;
  std::memcpy(info->times, record.times, sizeof info->times);
  info->attributes = record.attributes;
  return 0;
}

int32_t zokxOpenFile(const char* path, int32_t access, int32_t disposition) {
  wchar_t* wide = zokxUtf8ToWide(path);
  const int32_t result = zokxFileLayerOpen(wide, access, disposition);
  zokxDelete(wide);
  return result;
}

void FormatFileTime(char* text, size_t capacity, const zokxFileTime* time) {
  if (!text || capacity == 0) return;
  const zokxFileTime t = time ? *time : zokxFileTime{};
  std::snprintf(text, capacity, "%4d/%02d/%02d/%02d/%02d/%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}
