#include "file/rxfilesystem.h"

#include "file/rxfilesystemposix.h"
#include "file/rxpath.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace {
std::atomic<rxFileSystem*> g_fileSystem{nullptr};

struct StringViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
}  // namespace

struct rxFileSystem::Aliases {
  // Device name (with its colon) to platform directory.
  std::unordered_map<rxString, rxString, StringViewHash, std::equal_to<>> map;
  // Aliases are normally added before other threads resolve paths; the lock
  // keeps a later addition from racing with them.
  mutable std::shared_mutex lock;
};

rxFileSystem::rxFileSystem() : m_aliases(std::make_unique<Aliases>()) {}
rxFileSystem::~rxFileSystem() = default;

rxResult rxFileSystem::Copy(const char*, const char*) { return kRxErrorGeneric; }
rxResult rxFileSystem::Move(const char*, const char*) { return kRxErrorGeneric; }
rxResult rxFileSystem::Rename(const char*, const char*) { return kRxErrorGeneric; }
rxResult rxFileSystem::DeleteFile(const char*) { return kRxErrorGeneric; }
bool rxFileSystem::Exists(const char*) { return false; }
rxResult rxFileSystem::CreateDirectory(const char*) { return kRxErrorGeneric; }
rxResult rxFileSystem::RemoveDirectory(const char*) { return kRxErrorGeneric; }
rxResult rxFileSystem::EnumerateDirectory(rxDirectoryList&, const char*, std::uint32_t) { return kRxErrorGeneric; }

namespace {
// Joins a platform directory and the rest of a path after its device.
rxString Join(std::string_view directory, std::string_view rest) {
  rxString out(directory);
  if (rest.empty()) return out;
  const bool dirSlash = !out.empty() && out.back() == '/';
  if (rest.front() == '/' && dirSlash)
    rest.remove_prefix(1);
  else if (rest.front() != '/' && !dirSlash)
    out.push_back('/');
  out.append(rest.data(), rest.size());
  return out;
}
}  // namespace

bool rxFileSystem::AddAlias(const char* name, const char* directory) {
  if (!name || !*name || !directory) return false;
  rxPath path;
  rxString platform;
  if (directory[0] == '/') {
    // An absolute platform directory: normalised, nothing dropped.
    if (!path.Parse(directory, kRxPathNormalize)) return false;
    platform = rxString(path.Full());
  } else {
    if (!path.Parse(directory, kRxPathDropExcluded | kRxPathAnchor | kRxPathNormalize)) return false;
    std::shared_lock<std::shared_mutex> guard(m_aliases->lock);
    auto it = m_aliases->map.find(path.Device());
    if (it == m_aliases->map.end()) return false;
    platform = Join(it->second, path.Full().substr(path.Device().size()));
  }
  std::unique_lock<std::shared_mutex> guard(m_aliases->lock);
  m_aliases->map.emplace(rxString(name), std::move(platform));
  return true;
}

bool rxFileSystem::Resolve(rxString* out, const char* path, std::uint32_t flags) const {
  if (!out) return false;
  out->clear();
  rxPath p;
  if (!path || !*path || !p.Parse(path, flags | kRxPathDropExcluded | kRxPathAnchor | kRxPathNormalize)) return false;
  std::shared_lock<std::shared_mutex> guard(m_aliases->lock);
  auto it = m_aliases->map.find(p.Device());
  if (it == m_aliases->map.end()) return false;
  *out = Join(it->second, p.Full().substr(p.Device().size()));
  return true;
}

rxResult rxDirectoryList::Enumerate(const char* pattern, std::uint32_t flags) {
  if (!(flags & kRxEnumerateAppend)) clear();
  rxFileSystem* fs = rxGetFileSystem();
  if (!fs) return kRxErrorGeneric;
  return fs->EnumerateDirectory(*this, pattern, flags);
}

rxFileSystem* rxGetFileSystem() { return g_fileSystem.load(); }

void rxCreateFileSystem() {
  if (g_fileSystem.load()) return;
  g_fileSystem.store(new (std::nothrow) rxFileSystemPosix());
}

void rxDestroyFileSystem() { delete g_fileSystem.exchange(nullptr); }

bool rxAddPathAlias(const char* name, const char* directory) {
  rxFileSystem* fs = rxGetFileSystem();
  return fs && fs->AddAlias(name, directory);
}

bool rxResolvePath(rxString* out, const char* path, std::uint32_t flags) {
  rxFileSystem* fs = rxGetFileSystem();
  if (!fs) {
    if (out) out->clear();
    return false;
  }
  return fs->Resolve(out, path, flags);
}

bool rxFileExists(const char* path) {
  rxFileSystem* fs = rxGetFileSystem();
  return fs && fs->Exists(path);
}
