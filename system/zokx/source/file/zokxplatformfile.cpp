// The platform file calls on the render engine's file system.
#include "file/zokxplatformfile.h"

#include <new>

#include "file/rxfile.h"
#include "file/rxfilesystem.h"

namespace zokxPlatformFile {

struct File {
  rxFileHandle handle;
};

File* Open(const char* path, uint32_t flags) {
  if (!path || !rxGetFileSystem()) return nullptr;
  File* f = new (std::nothrow) File();
  if (!f) return nullptr;
  if (!f->handle.Open(path, flags)) {
    delete f;
    return nullptr;
  }
  return f;
}

bool Close(File* file) {
  if (!file) return false;
  const bool ok = file->handle.Close();
  delete file;
  return ok;
}

bool Read(File* file, void* buffer, uint32_t size, uint32_t* done) {
  if (done) *done = 0;
  if (!file) return false;
  uint64_t n = 0;
  const bool ok = file->handle.Read(buffer, size, &n);
  if (done) *done = static_cast<uint32_t>(n);
  return ok;
}

bool Write(File* file, const void* data, uint32_t size, uint32_t* done) {
  if (done) *done = 0;
  if (!file) return false;
  uint64_t n = 0;
  const bool ok = file->handle.Write(data, size, &n);
  if (done) *done = static_cast<uint32_t>(n);
  return ok;
}

bool Seek(File* file, int64_t offset, SeekFrom from, int64_t* position) {
  if (!file) return false;
  // Named origins: the render engine counts 0 begin, 1 end, 2 current.
  int32_t origin = kRxSeekBegin;
  if (from == SeekFrom::Current) origin = kRxSeekCurrent;
  if (from == SeekFrom::End) origin = kRxSeekEnd;
  uint64_t pos = 0;
  if (!file->handle.Seek(offset, origin, &pos)) return false;
  if (position) *position = static_cast<int64_t>(pos);
  return true;
}

bool Size(File* file, uint64_t* size) {
  if (!file) return false;
  *size = file->handle.GetSize();
  return true;
}

bool List(const char* path, std::vector<Entry>* entries) {
  entries->clear();
  if (!path || !rxGetFileSystem()) return false;
  rxDirectoryList list;
  if (list.Enumerate(path, 0) != 0) return false;
  for (const rxDirectoryEntry& e : list) {
    Entry out;
    out.name.assign(e.name.data(), e.name.size());
    out.size = e.size;
    out.times[0] = e.lastAccessTime;
    out.times[1] = e.creationTime;
    out.times[2] = e.lastWriteTime;
    out.directory = e.isDirectory;
    entries->push_back(std::move(out));
  }
  return !entries->empty();
}

bool Rename(const char* from, const char* to) {
  rxFileSystem* fs = rxGetFileSystem();
  return fs && from && to && fs->Rename(from, to) == 0;
}

bool AddAlias(const char* device, const char* directory) { return rxAddPathAlias(device, directory); }

}  // namespace zokxPlatformFile
