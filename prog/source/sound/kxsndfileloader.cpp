#include "sound/kxsndfileloader.h"

#include <cstdio>

#include "file/zokxfileaccess.h"
#include "memory/zokxmemory.h"

namespace {
kxSndFileLoader* g_sndFileLoader = nullptr;
}  // namespace

kxSndFileLoader* kxSndFileLoader::Create() {
  if (g_sndFileLoader == nullptr) g_sndFileLoader = ZOKX_NEW kxSndFileLoader();
  return g_sndFileLoader;
}

void kxSndFileLoader::Destroy() {
  zokxDestroy(g_sndFileLoader);
  g_sndFileLoader = nullptr;
}

kxSndFileLoader* kxSndFileLoader::Get() { return g_sndFileLoader; }

int32_t kxSndFileLoader::Request(const char* path, uint32_t heapId) {
  if (path == nullptr || !zokxFileExists(path) || list_.GetLoadRecord(path) != nullptr) return 0;
  list_.AddWithHeap(path, heapId);
  pending_ = true;
  return 1;
}

void kxSndFileLoader::Release(const char* path) {
  if (path != nullptr) list_.Remove(path);
}

bool kxSndFileLoader::IsLoaded() {
  const bool loaded = list_.IsLoaded();
  if (loaded) pending_ = false;
  return loaded;
}

bool kxSndFileLoader::AreAllDone() {
  const bool done = list_.AreAllDone();
  if (done) pending_ = false;
  return done;
}

void kxSndFileLoader::Clear() {
  list_.Clear();
  pending_ = false;
}

int32_t kxIsSoundLoadIdle() {
  kxSndFileLoader* loader = kxSndFileLoader::Get();
  if (loader == nullptr || !loader->IsPending() || loader->IsLoaded()) return 1;
  // A file that failed would keep the list from ever being loaded and stall
  // whoever waits on it: once every entry has finished, the failure is
  // reported and the sets go on without that file's sounds.
  if (!loader->List().AreAllDone()) return 0;
  // The loads run on the loader's thread: the list may have finished between
  // the two questions above, and finished with every file loaded.
  if (loader->IsLoaded()) return 1;
  const char* failed = loader->List().GetFailedPath();
  std::fprintf(stderr, "sound: %s did not load; its sounds will not play\n", failed != nullptr ? failed : "a file");
  loader->MarkSettled();
  return 1;
}

int32_t kxIsSoundLoadDone() {
  kxSndFileLoader* loader = kxSndFileLoader::Get();
  return loader == nullptr || !loader->IsPending() || loader->AreAllDone() ? 1 : 0;
}
