#include "file/zokxfilelayer.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "file/zokxfilepathcheck.h"
#include "file/zokxplatformfile.h"
#include "zokxutf8.h"

namespace {

struct Slot {
  int32_t handle = 0;  // 0 = free
  zokxPlatformFile::File* file = nullptr;
};

std::mutex g_slotLock;
Slot g_slots[kZokxFileSlotCount];
int32_t g_handleCounter = 0;
std::atomic<uint32_t> g_lastError{0};

// Wide path to the platform's form: UTF-8, at most 2,048 bytes, ":" -> ":/".
bool PlatformPath(const wchar_t* path, std::string* out) {
  if (!path) return false;
  std::string utf8 = zokxWideToUtf8String(path);
  if (utf8.size() >= static_cast<size_t>(kZokxFileMaxPathBytes)) utf8.resize(kZokxFileMaxPathBytes - 1);
  if (!zokxIsContainedDataPath(utf8.c_str())) return false;
  out->clear();
  for (char c : utf8) {
    out->push_back(c);
    if (c == ':') out->push_back('/');
  }
  return true;
}

// Lock held.
Slot* FindSlot(int32_t handle) {
  if (handle <= 0) return nullptr;
  for (Slot& s : g_slots)
    if (s.handle == handle) return &s;
  return nullptr;
}

}  // namespace

int32_t zokxFileLayerOpen(const wchar_t* path, int32_t access, int32_t disposition) {
  std::string p;
  if (!PlatformPath(path, &p)) {
    g_lastError = kZokxFileLastErrorOpenFailed;
    return kZokxFileErrBadPath;
  }
  uint32_t flags = static_cast<uint32_t>(access) & 3u;
  switch (disposition) {
    case kZokxFileCreateNew: flags |= zokxPlatformFile::kCreateNew; break;
    case kZokxFileCreateAlways: flags |= zokxPlatformFile::kCreateOrTruncate; break;
    case kZokxFileOpenAlways: flags |= zokxPlatformFile::kOpenOrCreate; break;
    default: break;
  }
  std::lock_guard<std::mutex> g(g_slotLock);
  Slot* free = nullptr;
  for (Slot& s : g_slots)
    if (s.handle == 0) {
      free = &s;
      break;
    }
  if (!free) return kZokxFileErrNoSlot;
  zokxPlatformFile::File* f = zokxPlatformFile::Open(p.c_str(), flags);
  if (!f) {
    g_lastError = kZokxFileLastErrorOpenFailed;
    return kZokxFileErrOpenRefused;
  }
  ++g_handleCounter;
  if (g_handleCounter <= 0) g_handleCounter = 1;
  free->handle = g_handleCounter;
  free->file = f;
  return free->handle;
}

int32_t zokxFileLayerClose(int32_t handle) {
  std::lock_guard<std::mutex> g(g_slotLock);
  Slot* s = FindSlot(handle);
  if (!s) return kZokxFileErrBadHandle;
  if (!zokxPlatformFile::Close(s->file)) {
    // The platform object is gone either way: free the slot.
    s->handle = 0;
    s->file = nullptr;
    return kZokxFileErrIo;
  }
  s->handle = 0;
  s->file = nullptr;
  return 0;
}

namespace {
// Each handle is used by one thread at a time; the slot is only looked up
// under the lock.
zokxPlatformFile::File* FileOf(int32_t handle) {
  std::lock_guard<std::mutex> g(g_slotLock);
  Slot* s = FindSlot(handle);
  return s ? s->file : nullptr;
}
}  // namespace

int32_t zokxFileLayerRead(int32_t handle, void* buffer, int32_t size) {
  zokxPlatformFile::File* f = FileOf(handle);
  if (!f) return kZokxFileErrBadHandle;
  if (size <= 0) return 0;
  uint32_t done = 0;
  if (!zokxPlatformFile::Read(f, buffer, static_cast<uint32_t>(size), &done)) return kZokxFileErrIo;
  return static_cast<int32_t>(done);
}

int32_t zokxFileLayerWrite(int32_t handle, const void* data, int32_t size) {
  zokxPlatformFile::File* f = FileOf(handle);
  if (!f) return kZokxFileErrBadHandle;
  if (size <= 0) return 0;
  uint32_t done = 0;
  if (!zokxPlatformFile::Write(f, data, static_cast<uint32_t>(size), &done)) return kZokxFileErrIo;
  return static_cast<int32_t>(done);
}

int64_t zokxFileHandleSeek(int32_t handle, uint64_t position, int32_t origin) {
  zokxPlatformFile::File* f = FileOf(handle);
  if (!f) return kZokxFileErrBadHandle;
  // The engine's origins mapped by name onto the platform call's.
  zokxPlatformFile::SeekFrom from = zokxPlatformFile::SeekFrom::Begin;
  if (origin == kZokxSeekCur) from = zokxPlatformFile::SeekFrom::Current;
  if (origin == kZokxSeekEnd) from = zokxPlatformFile::SeekFrom::End;
  int64_t pos = 0;
  if (!zokxPlatformFile::Seek(f, static_cast<int64_t>(position), from, &pos)) return kZokxFileErrIo;
  return pos;
}

int32_t zokxFileLayerSeek(int32_t handle, int32_t offset, int32_t origin) {
  const int64_t pos = zokxFileHandleSeek(handle, static_cast<uint64_t>(static_cast<int64_t>(offset)), origin);
  if (pos < 0) return static_cast<int32_t>(pos);
  return pos > INT32_MAX ? kZokxFileErrIo : static_cast<int32_t>(pos);
}

int32_t zokxFileLayerGetSize(int32_t handle) {
  zokxPlatformFile::File* f = FileOf(handle);
  if (!f) return kZokxFileErrBadHandle;
  uint64_t size = 0;
  if (!zokxPlatformFile::Size(f, &size)) return kZokxFileErrIo;
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

zokxFileTime zokxFileTimeFromPlatform(uint64_t time) {
  // Days since 1601-01-01 to a civil date (proleptic Gregorian).
  const uint64_t seconds = time / 10000000ull;
  int64_t days = static_cast<int64_t>(seconds / 86400);
  const uint32_t rest = static_cast<uint32_t>(seconds % 86400);
  // 1601-01-01 is 134774 days before 1970-01-01; then civil-from-days.
  const int64_t unixDays = days - 134774;
  const int64_t zz = unixDays + 719468;
  const int64_t era = (zz >= 0 ? zz : zz - 146096) / 146097;
  const int64_t doe = zz - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  zokxFileTime t{};
  t.second = static_cast<uint8_t>(rest % 60);
  t.minute = static_cast<uint8_t>(rest / 60 % 60);
  t.hour = static_cast<uint8_t>(rest / 3600);
  t.day = static_cast<uint8_t>(d);
  t.month = static_cast<uint8_t>(m);
  t.year = static_cast<uint16_t>(y);
  return t;
}

int32_t zokxFileLayerGetInfo(const wchar_t* path, zokxFileInfoRecord* out) {
  std::string p;
  if (!out || !PlatformPath(path, &p)) return kZokxFileErrNotFound;
  std::vector<zokxPlatformFile::Entry> entries;
  if (!zokxPlatformFile::List(p.c_str(), &entries) || entries.empty()) return kZokxFileErrNotFound;
  if (entries.size() != 1) return kZokxFileErrNotOneEntry;
  const zokxPlatformFile::Entry& e = entries[0];
  *out = zokxFileInfoRecord{};
  const std::wstring name = zokxUtf8ToWideString(e.name.c_str());
  for (size_t i = 0; i < name.size() && i < 259; ++i) out->name[i] = name[i];
  out->size = static_cast<int64_t>(e.size);
  out->times[0] = zokxFileTimeFromPlatform(e.times[1]);
  out->times[1] = zokxFileTimeFromPlatform(e.times[0]);
  out->times[2] = zokxFileTimeFromPlatform(e.times[2]);
  // Bit 0 of the platform entry's flags is its directory flag.
  out->attributes = e.directory ? 8 : 16;
  return 0;
}

int32_t zokxFileLayerMount(const wchar_t* device, const wchar_t* directory) {
  if (!device || !directory) return kZokxFileErrMountRefused;
  const std::string dev = zokxWideToUtf8String(device);
  const std::string dir = zokxWideToUtf8String(directory);
  return zokxPlatformFile::AddAlias(dev.c_str(), dir.c_str()) ? 0 : kZokxFileErrMountRefused;
}

int32_t zokxFileLayerRename(const wchar_t* from, const wchar_t* to) {
  std::string a, b;
  if (!PlatformPath(from, &a) || !PlatformPath(to, &b)) return kZokxFileErrNotFound;
  return zokxPlatformFile::Rename(a.c_str(), b.c_str()) ? 0 : kZokxFileErrIo;
}

uint32_t zokxFileLayerGetLastError() { return g_lastError.load(); }
void zokxFileLayerClearLastError() { g_lastError = 0; }
