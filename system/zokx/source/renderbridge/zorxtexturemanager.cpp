#include "renderbridge/zorxtexturemanager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "os/os.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawnparts.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxtexturecontainer.h"
#include "renderbridge/zorxtextureimage.h"
#include "device/rxdevice.h"
#include "file/rxfile.h"
#include "texture/rxtexture.h"

namespace {

zorxTextureManager* g_textureManager = nullptr;

// The calling thread's texture id base and current texture group.
thread_local uint32_t t_textureIdBase = 0;
thread_local int32_t t_textureGroup = -1;

// Leaves a recursive lock completely and returns the depth it had.
int32_t LeaveAll(struct zorxRecursiveLock& l) {
  const int32_t depth = l.depth;
  for (int32_t i = 0; i < depth; ++i) zorxRecursiveUnlock(&l);
  return depth;
}
void EnterAgain(struct zorxRecursiveLock& l, int32_t depth) {
  for (int32_t i = 0; i < depth; ++i) zorxRecursiveLock(&l);
}

}  // namespace

// ---- entries -----------------------------------------------------------------

zorxTextureEntry::zorxTextureEntry() { rxCreateCriticalSection(&lock); }

zorxTextureEntry::~zorxTextureEntry() {
  delete handle;
  rxDestroyCriticalSection(&lock);
}

// ---- the manager ---------------------------------------------------------------

namespace {

constexpr const char* kErrorTexturePath = "ROOT:/data/error64x64.dds";
// The smallest texture file: the magic and the 124-byte header.
constexpr uint64_t kTextureHeaderBytes = 128;

// The stand-in texture's file is there but does not load on a device: it is
// named with its size. Without a device or without the file nothing is said.
void ReportErrorTexture() {
  const rxDeviceD3D11* device = rxDeviceD3D11::Current();
  if (device == nullptr || device->Gpu() == nullptr) return;
  rxFileHandle file;
  if (!file.Open(kErrorTexturePath, kRxFileRead | kRxFileOpenExisting)) return;
  const uint64_t size = file.GetSize();
  file.Close();
  // The render bridge sits below the file layer: the path's device is
  // left out here ("ROOT:/data/x" is "data/x").
  const char* shown = std::strchr(kErrorTexturePath, '/') + 1;
  if (size < kTextureHeaderBytes)
    std::fprintf(stderr,
                 "data: %s: %llu bytes, short of a texture's %llu-byte header; textures that fail draw without a "
                 "stand-in\n",
                 shown, static_cast<unsigned long long>(size), static_cast<unsigned long long>(kTextureHeaderBytes));
  else
    std::fprintf(stderr, "data: %s: not a texture the renderer reads; textures that fail draw without a stand-in\n",
                 shown);
}

}  // namespace

zorxTextureManager::zorxTextureManager() : errorTexture_(std::make_unique<rxTextureHandle>()) {
  zorxInitRecursiveLock(&lock_);
  // A header the renderer does not read is said below. The file carries no
  // checksum: damaged bytes among its texels read as other colours of the
  // stand-in, which still marks the textures that failed.
  if (rxFailed(errorTexture_->LoadFromFile(kErrorTexturePath, 1, 4, false, 0))) ReportErrorTexture();
}

zorxTextureManager::~zorxTextureManager() {
  errorTexture_->Release();
  // Entries still registered at shutdown are released with their textures
  // rather than left behind.
  std::vector<zorxTextureEntry*> entries;
  for (auto& [id, record] : ids_)
    if (record.entry && std::find(entries.begin(), entries.end(), record.entry) == entries.end())
      entries.push_back(record.entry);
  for (zorxTextureEntry* e : entries) {
    if (e->handle) e->handle->Release();
    delete e;
  }
  ids_.clear();
  if (lockMode_ && lock_.owner.load() == static_cast<uint32_t>(os::CurrentThreadId())) LeaveAll(lock_);
  zorxDestroyLock(&lock_);
}

void zorxTextureManager::FinishInFlight(uint32_t id, bool ok) {
  auto it = inFlight_.find(id);
  if (it == inFlight_.end()) return;
  {
    std::lock_guard<std::mutex> l(waitMutex_);
    it->second->done = true;
    it->second->ok = ok;
  }
  inFlight_.erase(it);
  waitDone_.notify_all();
}

int zorxTextureManager::Register(zorxTextureCreator* creator, uint32_t id, int32_t group, zorxTextureEntry* existing) {
  const uint64_t self = os::CurrentThreadId();
  zorxRecursiveLock(&lock_);
  // Another thread creating the same id: wait for it with the manager lock
  // left (the creator needs it to finish), then take a reference or report
  // its failure. A creator registering its own id again would wait for
  // itself: refused.
  for (auto it = inFlight_.find(id); it != inFlight_.end(); it = inFlight_.find(id)) {
    std::shared_ptr<InFlight> flight = it->second;
    if (flight->thread == self) {
      zorxRecursiveUnlock(&lock_);
      return 0;
    }
    const int32_t depth = LeaveAll(lock_);
    ++waiting_;
    {
      std::unique_lock<std::mutex> l(waitMutex_);
      waitDone_.wait(l, [&] { return flight->done; });
    }
    --waiting_;
    EnterAgain(lock_, depth);
    if (!flight->ok) {
      zorxRecursiveUnlock(&lock_);
      return 0;
    }
  }
  inFlight_[id] = std::make_shared<InFlight>(InFlight{self, false, false});
  zorxRecursiveUnlock(&lock_);
  zorxRecursiveLock(&lock_);

  zorxTextureEntry* entry = nullptr;
  bool create = false;
  auto known = ids_.find(id);
  const bool wasKnown = known != ids_.end();
  if (wasKnown) {
    entry = known->second.entry;
    entry->Lock();
    ++entry->refCount;
    entry->Unlock();
  } else if (existing) {
    entry = existing;
    entry->Lock();
    ++entry->refCount;
    entry->Unlock();
  } else {
    entry = new zorxTextureEntry();
    create = true;
  }
  zorxRecursiveUnlock(&lock_);

  if (create) {
    entry->handle = new rxTextureHandle();
    const bool ok = creator && creator->Create(entry);
    if (!ok) {
      zorxRecursiveLock(&lock_);
      FinishInFlight(id, false);
      zorxRecursiveUnlock(&lock_);
      if (entry->handle) entry->handle->Release();
      delete entry;
      return 0;
    }
    entry->Lock();
    ++entry->refCount;
    entry->Unlock();
  }

  zorxRecursiveLock(&lock_);
  IdRecord& record = wasKnown ? ids_[id] : (ids_[id] = IdRecord{entry, 0});
  ++record.useCount;
  if (group != -1) groups_[static_cast<uint32_t>(group)].push_back(id);
  FinishInFlight(id, true);
  zorxRecursiveUnlock(&lock_);
  return 1;
}

zorxTextureEntry* zorxTextureManager::Find(uint32_t id) { return FindAbsolute(zorxAbsoluteTextureId(id)); }

zorxTextureEntry* zorxTextureManager::FindAbsolute(uint32_t id) {
  zorxRecursiveLockScope l(&lock_);
  auto alias = aliasToTarget_.find(id);
  if (alias != aliasToTarget_.end()) id = alias->second;
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second.entry;
}

void zorxTextureManager::ReleaseEntryReference(zorxTextureEntry* entry) {
  entry->Lock();
  if (entry->refCount == 1 && entry->handle) {
    // The render engine defers the destruction past the frames using it.
    entry->handle->Release();
    delete entry->handle;
    entry->handle = nullptr;
    entry->refCount = 0;
  } else {
    --entry->refCount;
  }
  const bool dead = entry->refCount <= 0;
  entry->Unlock();
  if (dead) delete entry;
}

bool zorxTextureManager::Release(uint32_t id) {
  zorxRecursiveLockScope l(&lock_);
  auto it = ids_.find(id);
  if (it == ids_.end() || !it->second.entry) return false;
  ReleaseEntryReference(it->second.entry);
  if (--it->second.useCount <= 0) ids_.erase(it);
  return true;
}

void zorxTextureManager::ReleaseGroup(int32_t group) {
  zorxRecursiveLockScope l(&lock_);
  auto g = groups_.find(static_cast<uint32_t>(group));
  if (g == groups_.end()) return;
  for (uint32_t id : g->second) {
    auto it = ids_.find(id);
    if (it == ids_.end()) continue;
    if (it->second.entry) ReleaseEntryReference(it->second.entry);
    if (--it->second.useCount <= 0) ids_.erase(it);
    if (ids_.count(id)) continue;
    auto alias = targetToAlias_.find(id);
    if (alias != targetToAlias_.end()) {
      aliasToTarget_.erase(alias->second);
      targetToAlias_.erase(alias);
    }
  }
  groups_.erase(g);
}

void zorxTextureManager::SetAlias(uint32_t target, uint32_t alias) {
  zorxRecursiveLockScope l(&lock_);
  auto old = aliasToTarget_.find(alias);
  if (old != aliasToTarget_.end()) {
    targetToAlias_.erase(old->second);
    old->second = target;
  } else {
    aliasToTarget_.emplace(alias, target);
  }
  targetToAlias_.emplace(target, alias);  // a target keeps the first alias set for it
}

int zorxTextureManager::LoadContainer(const void* container, size_t size, uint32_t firstId, uint32_t flags,
                                      int32_t group) {
  zorxTextureContainer reader;
  const int swap = (zorxBridgeFlags.load() & kZorxNativeByteOrder) ? 0 : 1;
  if (!zorxSerializable::Load(reader, container, size, swap)) return -1;
  for (size_t i = 0; i < reader.entries.size(); ++i) {
    zorxTextureContainerEntry& e = reader.entries[i];
    e.loadFlags = flags;
    uint32_t id = (flags & 1) ? firstId + static_cast<uint32_t>(i) : e.TextureId();
    id = zorxAbsoluteTextureId(id);
    const int8_t flat = zorxIsRecordingDrawnParts() ? zorxFlatColourOfEntry(e) : int8_t{-1};
    if (!Register(&e, id, group, nullptr)) return -1;
    if (flat >= 0)
      if (zorxTextureEntry* entry = FindAbsolute(id)) entry->flatColour = flat;
  }
  reader.ReleasePixels();
  return static_cast<int>(reader.entries.size());
}

int8_t zorxTextureManager::FlatColour(uint32_t id) {
  zorxRecursiveLockScope l(&lock_);
  const zorxTextureEntry* entry = Find(id);
  return entry != nullptr ? entry->flatColour : int8_t{-1};
}

void zorxTextureManager::SetLockMode(int on) {
  const bool holding = lock_.owner.load() == static_cast<uint32_t>(os::CurrentThreadId()) && lockMode_;
  if (on && !holding) {
    zorxRecursiveLock(&lock_);
    lockMode_ = on;
  } else if (!on && holding) {
    lockMode_ = 0;
    zorxRecursiveUnlock(&lock_);
  }
}

int zorxTextureManager::UseCount(uint32_t id) {
  zorxRecursiveLockScope l(&lock_);
  auto it = ids_.find(id);
  return it == ids_.end() ? 0 : it->second.useCount;
}

int zorxTextureManager::RefCount(uint32_t id) {
  zorxRecursiveLockScope l(&lock_);
  auto it = ids_.find(id);
  if (it == ids_.end() || !it->second.entry) return 0;
  it->second.entry->Lock();
  const int n = it->second.entry->refCount;
  it->second.entry->Unlock();
  return n;
}

size_t zorxTextureManager::GroupSize(int32_t group) {
  zorxRecursiveLockScope l(&lock_);
  auto g = groups_.find(static_cast<uint32_t>(group));
  return g == groups_.end() ? 0 : g->second.size();
}

// ---- bridge functions ----------------------------------------------------------

zorxTextureManager* zorxGetTextureManager() { return g_textureManager; }

int zorxCreateTextureManager() {
  if (!g_textureManager) g_textureManager = new zorxTextureManager();
  return 1;
}

int zorxDestroyTextureManager() {
  delete g_textureManager;
  g_textureManager = nullptr;
  return 1;
}

uint32_t zorxAbsoluteTextureId(uint32_t id) { return id <= kZorxRelativeTextureIdMax ? id + t_textureIdBase : id; }

int zorxLoadTextures(const void* container, size_t size, uint32_t firstId, uint32_t flags) {
  return zorxLoadTexturesToGroup(container, size, firstId, flags, t_textureGroup);
}

int zorxLoadTexturesToGroup(const void* container, size_t size, uint32_t firstId, uint32_t flags, int32_t group) {
  zorxTextureManager* m = g_textureManager;
  return m ? m->LoadContainer(container, size, firstId, flags, group) : -1;
}

void zorxReleaseTextureGroup(int32_t group) {
  if (zorxTextureManager* m = g_textureManager) m->ReleaseGroup(group);
}

int zorxReleaseTexture(uint32_t id) {
  zorxTextureManager* m = g_textureManager;
  return m && m->Release(id) ? 1 : 0;
}

int8_t zorxTextureFlatColour(uint32_t id) {
  zorxTextureManager* m = g_textureManager;
  return m ? m->FlatColour(id) : int8_t{-1};
}

int zorxSetTextureAlias(uint8_t, uint32_t target, uint32_t alias) {
  if (zorxTextureManager* m = g_textureManager) m->SetAlias(target, alias);
  return 1;
}

void zorxSetTextureGroup(int32_t group) { t_textureGroup = group; }
void zorxSetTextureIdBase(uint32_t base) { t_textureIdBase = base; }
int32_t zorxGetTextureGroup() { return t_textureGroup; }
uint32_t zorxGetTextureIdBase() { return t_textureIdBase; }

void zorxSetTextureLockMode(int on) {
  if (zorxTextureManager* m = g_textureManager) m->SetLockMode(on);
}

int zorxLockTexture(uint32_t id, void** out) {
  zorxTextureManager* m = g_textureManager;
  zorxTextureEntry* e = m ? m->Find(id) : nullptr;
  void* buffer = nullptr;
  if (e && e->handle) e->handle->Lock(zorxGetCommandList(), 0, &buffer);
  if (out) *out = buffer;
  return buffer ? 1 : 0;
}

int zorxUnlockTexture(uint32_t id) {
  zorxTextureManager* m = g_textureManager;
  zorxTextureEntry* e = m ? m->Find(id) : nullptr;
  if (!e || !e->handle) return 0;
  e->handle->Unlock();
  return 1;
}

int zorxGetTextureMemoryInfo(zorxTextureMemoryInfo* out) {
  if (out) *out = zorxTextureMemoryInfo{0, 0};
  return 1;
}
