#include "file/zokxcrifsmanager.h"

#include <algorithm>
#include <cstdio>

#include "file/zokxfilemountmanager.h"
#include "file/zokxsysfile.h"
#include "memory/zokxmemory.h"
#include "middleware/mwfs.h"

namespace {

zokxCriFsManager* g_manager = nullptr;

void* KitAlloc(void*, size_t size) {
  zokxScopedHeapId heap(0);
  return zokxMemAllocKind4(size, __FILE__, __LINE__);
}
void KitFree(void*, void* ptr) {
  zokxScopedHeapId heap(0);
  zokxDelete(ptr);
}

mwfs::Config KitConfig() {
  mwfs::Config c;
  c.threadModel = 0;
  c.numBinders = 16;
  c.numLoaders = 32;
  c.numGroupLoaders = 2;
  c.numStdioHandles = 16;
  c.numInstallers = 1;
  c.maxBinds = 32;
  c.maxFiles = 32;
  c.maxPath = 256;
  c.version = mwfs::kConfigVersion;
  c.crcCheck = false;
  return c;
}

void DeleteBind(zokxCriFsBind* bind) {
  if (!bind) return;
  if (bind->bindId) mwfs::Unbind(bind->bindId);
  zokxDelete(bind->work);
  zokxDestroy(bind);
}

}  // namespace

void zokxCriFsManager::Initialize() {
  if (g_manager) return;
  void* memory = zokxNew(sizeof(zokxCriFsManager), __FILE__, __LINE__);
  if (!memory) return;
  auto* m = new (memory) zokxCriFsManager();
  m->binds_.reserve(14);
  const mwfs::Config config = KitConfig();
  m->workSize_ = mwfs::CalculateWorkSize(config);
  m->work_ = m->workSize_ > 0 ? zokxMemAllocKind4(static_cast<size_t>(m->workSize_), __FILE__, __LINE__) : nullptr;
  mwfs::SetMemoryCallbacks(KitAlloc, KitFree, nullptr);
  if (m->work_ && mwfs::InitializeLibrary(config, m->work_, m->workSize_) == mwfs::kOk) {
    mwfs::CreateBinder(&m->binder_);
    for (mwfs::Loader*& loader : m->loaders_) mwfs::CreateLoader(&loader);
  }
  zokxSysFileErrorTable::Create();
  g_manager = m;
}

void zokxCriFsManager::Finalize() {
  zokxCriFsManager* m = g_manager;
  if (!m) return;
  zokxSysFileErrorTable::Destroy();
  UnbindAll();
  for (mwfs::Loader*& loader : m->loaders_) {
    if (loader) mwfs::DestroyLoader(loader);
    loader = nullptr;
  }
  if (m->binder_) mwfs::DestroyBinder(m->binder_);
  m->binder_ = nullptr;
  if (mwfs::IsInitialized()) mwfs::FinalizeLibrary();
  zokxDelete(m->work_);
  if (m->file_) std::fclose(m->file_);
  g_manager = nullptr;
  zokxDestroy(m);
}

bool zokxCriFsManager::Exists() { return g_manager != nullptr; }

mwfs::Binder* zokxCriFsManager::GetBinder() { return g_manager != nullptr ? g_manager->binder_ : nullptr; }

void zokxCriFsManager::ExecuteMain() {
  if (g_manager) mwfs::ExecuteMain();
}

bool zokxCriFsManager::AddArchive(const char* path, uint32_t* bindId) {
  if (!binder_) return true;
  auto* bind = ZOKX_NEW zokxCriFsBind();
  if (!bind) return false;
  bind->path = path ? path : "";
  zokxString host;
  int32_t size = 0;
  bool ok = zokxFileMountManager::ResolvePath(path, &host) &&
            mwfs::GetArchiveBindWorkSize(binder_, host.c_str(), &size) == mwfs::kOk;
  if (ok) {
    bind->work = zokxMemAllocKind4(static_cast<size_t>(size), __FILE__, __LINE__);
    bind->workSize = size;
    ok = bind->work && mwfs::BindArchive(binder_, host.c_str(), bind->work, size, &bind->bindId) == mwfs::kOk;
  }
  if (!ok) {
    // A missing archive is simply not bound; one that is there but cannot be
    // bound is damaged, and the caller can name it.
    if (!host.empty() && failedArchive_.empty()) {
      if (std::FILE* f = std::fopen(host.c_str(), "rb")) {
        std::fclose(f);
        failedArchive_ = bind->path;
      }
    }
    DeleteBind(bind);
    return false;
  }
  mwfs::SetPriority(bind->bindId, 0);
  if (bindId) *bindId = bind->bindId;
  binds_.push_back(bind);
  return true;
}

bool zokxCriFsManager::BindCpk(const char* path, uint32_t* bindId) {
  return g_manager ? g_manager->AddArchive(path, bindId) : false;
}

bool zokxCriFsManager::BindCpkWithId(const char* path, uint32_t* bindId) { return BindCpk(path, bindId); }

bool zokxCriFsManager::SetBindPriority(uint32_t bindId, int32_t priority) {
  if (!g_manager || bindId == 0) return false;
  return mwfs::SetPriority(bindId, priority) == mwfs::kOk;
}

bool zokxCriFsManager::BindCpkScrambled(const char* path, uint32_t* bindId) {
  if (!g_manager) return false;
  uint32_t id = 0;
  if (!g_manager->AddArchive(path, &id)) return false;
  if (bindId) *bindId = id;
  if (id) g_manager->scrambled_.push_back(id);
  return true;
}

bool zokxCriFsManager::BindDirectory(const char* path) { return BindDirectory(path, 0); }

bool zokxCriFsManager::BindDirectory(const char* path, int32_t priority) {
  zokxCriFsManager* m = g_manager;
  if (!m) return false;
  if (!m->binder_) return true;
  auto* bind = ZOKX_NEW zokxCriFsBind();
  if (!bind) return false;
  bind->path = path ? path : "";
  zokxString host;
  int32_t size = 0;
  const bool sized = zokxFileMountManager::ResolvePath(path, &host) &&
                     mwfs::GetDirectoryBindWorkSize(m->binder_, host.c_str(), &size) == mwfs::kOk;
  if (sized) {
    bind->work = zokxMemAllocKind4(static_cast<size_t>(size), __FILE__, __LINE__);
    bind->workSize = size;
    if (bind->work && mwfs::BindDirectory(m->binder_, host.c_str(), bind->work, size, &bind->bindId) == mwfs::kOk)
      mwfs::SetPriority(bind->bindId, priority);
  }
  // The record stays whatever the result.
  m->binds_.push_back(bind);
  return sized;
}

bool zokxCriFsManager::AreBindsComplete() {
  if (!g_manager) return true;
  for (const zokxCriFsBind* b : g_manager->binds_)
    if (b->bindId && mwfs::GetBindStatus(b->bindId) == mwfs::BindStatus::Binding) return false;
  return true;
}

const char* zokxCriFsManager::GetFailedArchive() {
  if (!g_manager) return nullptr;
  if (!g_manager->failedArchive_.empty()) return g_manager->failedArchive_.c_str();
  for (const zokxCriFsBind* b : g_manager->binds_)
    if (b->bindId && mwfs::GetBindStatus(b->bindId) == mwfs::BindStatus::Error) return b->path.c_str();
  return nullptr;
}

void zokxCriFsManager::UnbindAll() {
  if (!g_manager) return;
  g_manager->failedArchive_.clear();
  for (zokxCriFsBind* b : g_manager->binds_) DeleteBind(b);
  g_manager->binds_.clear();
  g_manager->scrambled_.clear();
}

bool zokxCriFsManager::IsScrambledBind(uint32_t bindId) {
  if (!g_manager) return false;
  const auto& s = g_manager->scrambled_;
  return std::find(s.begin(), s.end(), bindId) != s.end();
}

bool zokxCriFsManager::ResolveForKit(const char* path, zokxString* out) const {
  const bool useBinder = binder_ && !binds_.empty();
  return zokxFileMountManager::ResolvePathForBinder(useBinder ? binder_ : nullptr, path, out);
}

bool zokxCriFsManager::FileExists(const char* path) {
  zokxCriFsManager* m = g_manager;
  if (!m) return true;
  zokxString resolved;
  if (!m->ResolveForKit(path, &resolved)) return false;
  const bool useBinder = m->binder_ && !m->binds_.empty();
  return mwfs::FindFile(useBinder ? m->binder_ : nullptr, resolved.c_str(), nullptr);
}

int64_t zokxCriFsManager::GetFileSize(const char* path) {
  zokxCriFsManager* m = g_manager;
  if (!m) return -1;
  zokxString resolved;
  if (!m->ResolveForKit(path, &resolved)) return -1;
  const bool useBinder = m->binder_ && !m->binds_.empty();
  return mwfs::GetFileSize(useBinder ? m->binder_ : nullptr, resolved.c_str());
}

bool zokxCriFsManager::LoadSection(const char* path, int64_t fileOffset, int64_t size, void* buffer,
                                   int32_t loaderIndex) {
  zokxCriFsManager* m = g_manager;
  if (!m || loaderIndex < 0 || loaderIndex >= kLoaderCount || !m->loaders_[loaderIndex]) return false;
  zokxString resolved;
  if (!m->ResolveForKit(path, &resolved)) return false;
  mwfs::Loader* loader = m->loaders_[loaderIndex];
  const bool useBinder = m->binder_ && !m->binds_.empty();
  if (useBinder) {
    mwfs::FileInfo info;
    const bool scrambled = mwfs::FindFile(m->binder_, resolved.c_str(), &info) && IsScrambledBind(info.bind);
    mwfs::SetDecryptCallback(loader, scrambled ? &zokxCriFsManager::Descramble : nullptr, nullptr);
  }
  return mwfs::Load(loader, useBinder ? m->binder_ : nullptr, resolved.c_str(), fileOffset, size, buffer) == mwfs::kOk;
}

int32_t zokxCriFsManager::GetLoaderStatus(int32_t loaderIndex) {
  zokxCriFsManager* m = g_manager;
  if (!m || loaderIndex < 0 || loaderIndex >= kLoaderCount || !m->loaders_[loaderIndex]) return kOther;
  switch (mwfs::GetStatus(m->loaders_[loaderIndex])) {
    case mwfs::kLoaderStop: return kStopped;
    case mwfs::kLoaderLoading: return kLoading;
    case mwfs::kLoaderComplete: return kComplete;
    case mwfs::kLoaderError: return kError;
  }
  return kOther;
}

bool zokxCriFsManager::IsLoaderComplete(int32_t loaderIndex) { return GetLoaderStatus(loaderIndex) == kComplete; }

int64_t zokxCriFsManager::GetLoadedSize(int32_t loaderIndex) {
  zokxCriFsManager* m = g_manager;
  if (!m || loaderIndex < 0 || loaderIndex >= kLoaderCount) return 0;
  return mwfs::GetLoadedSize(m->loaders_[loaderIndex]);
}

bool zokxCriFsManager::WaitLoader(int32_t loaderIndex, uint32_t timeoutMs) {
  zokxCriFsManager* m = g_manager;
  if (!m || loaderIndex < 0 || loaderIndex >= kLoaderCount) return true;
  return mwfs::WaitLoader(m->loaders_[loaderIndex], timeoutMs);
}

int32_t zokxCriFsManager::Descramble(void*, void* data, int64_t size) {
  using K = zokxArchiveDescrambleConstants;
  const uint32_t len = static_cast<uint32_t>(size);
  uint32_t x = len * K::kMul0 + K::kAdd;
  uint32_t y = (x ^ (x >> 15)) * K::kMul1;
  uint32_t z = (y ^ (y >> 13)) * K::kMul2 + len;
  uint32_t w = (z ^ (z >> 16)) + K::kAdd;
  if ((x | y | z | w) == 0) w = 1;  // xorshift128 must not start from all zeros
  auto* p = static_cast<uint8_t*>(data);
  for (int64_t i = 0; i < size; i += 4) {
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    for (int64_t b = 0; b < 4 && i + b < size; ++b) p[i + b] ^= static_cast<uint8_t>(w >> (8 * b));
  }
  return 0;
}
