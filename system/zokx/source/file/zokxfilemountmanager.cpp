#include "file/zokxfilemountmanager.h"

#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>

#include "file/zokxfilelayer.h"
#include "file/zokxfilepathcheck.h"
#include "memory/zokxmemory.h"
#include "std/zokxmap.h"
#include "zokxhash.h"
#include "zokxutf8.h"

namespace {

using MountTable = zokxMap<int32_t, zokxFileMountEntry>;

std::mutex g_mountLock;
MountTable* g_table = nullptr;

// Lock held.
const zokxFileMountEntry* FindLocked(const char* path) {
  if (!g_table || !path) return nullptr;
  for (const auto& [key, record] : *g_table)
    if (!record.deviceName.empty() && std::strstr(path, record.deviceName.c_str())) return &record;
  return nullptr;
}

}  // namespace

zokxFileMountEntry::~zokxFileMountEntry() = default;

void zokxFileMountEntry::Set(const char* device, const char* dir) {
  deviceName = device;
  directory = dir;
}

uint32_t zokxFileMountManager::GetEntryCount() {
  std::lock_guard<std::mutex> g(g_mountLock);
  return g_table != nullptr ? static_cast<uint32_t>(g_table->size()) : 0u;
}

void zokxFileMountManager::Create() {
  std::lock_guard<std::mutex> g(g_mountLock);
  if (g_table) return;
  g_table = ZOKX_NEW MountTable();
}

void zokxFileMountManager::Destroy() {
  std::lock_guard<std::mutex> g(g_mountLock);
  zokxDestroy(g_table);
  g_table = nullptr;
}

bool zokxFileMountManager::Exists() {
  std::lock_guard<std::mutex> g(g_mountLock);
  return g_table != nullptr;
}

int32_t zokxFileMountManager::Mount(const char* deviceName, const char* directory) {
  if (!deviceName || !*deviceName || !directory) return kZokxFileErrMountRefused;
  {
    std::lock_guard<std::mutex> g(g_mountLock);
    if (g_table) {
      // A device mounted again keeps its entry with the new directory.
      (*g_table)[static_cast<int32_t>(NameCrc32String(deviceName))].Set(deviceName, directory);
    }
  }
  const std::wstring device = zokxUtf8ToWideString(deviceName);
  const std::wstring dir = zokxUtf8ToWideString(directory);
  return zokxFileLayerMount(device.c_str(), dir.c_str());
}

const zokxFileMountEntry* zokxFileMountManager::FindMount(const char* path) {
  std::lock_guard<std::mutex> g(g_mountLock);
  return FindLocked(path);
}

bool zokxFileMountManager::ResolvePath(const char* path, zokxString* out) {
  return ResolvePathForBinder(nullptr, path, out);
}

bool zokxFileMountManager::ResolvePathForBinder(const void* binder, const char* path, zokxString* out) {
  out->clear();
  if (!path || !zokxIsContainedDataPath(path)) return false;
  std::lock_guard<std::mutex> g(g_mountLock);
  *out = path;
  const zokxFileMountEntry* record = FindLocked(path);
  if (!record) return true;
  const size_t at = out->find(record->deviceName.c_str());
  if (binder)
    out->erase(0, at + record->deviceName.size());
  else
    out->replace(at, record->deviceName.size(), record->directory.c_str());
  return true;
}

bool zokxMountStandardDevices() {
  std::string cwd;
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer)) cwd = buffer;
  for (char& c : cwd)
    if (c == '\\') c = '/';
  if (cwd.empty() || cwd.back() != '/') cwd += '/';
  zokxFileMountManager::Mount("sim:", cwd.c_str());
  zokxFileMountManager::Mount("disc:", cwd.c_str());
  return zokxFileMountManager::Mount("update:", "UPDATE:\\") >= 0;
}
