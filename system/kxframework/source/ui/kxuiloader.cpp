#include "ui/kxuiloader.h"

#include <string>
#include <vector>

#include "kxkernelmemory.h"
#include "memory/zokxmemoryblockmanager.h"
#include "ui/kxfileloadlistforui.h"

namespace {

kxUiFactory* g_head = nullptr;
kxUiLoader::FactoryMap* g_map = nullptr;
kxUiLoader::FailedFileReporter g_failedFileReporter = nullptr;

// The failed paths named so far.
std::vector<std::string>& ReportedFailures() {
  static std::vector<std::string> reported;
  return reported;
}

}  // namespace

kxUiFactory::kxUiFactory(const char* className) : className_(className) { RegisterUiFactory(this, className); }

kxUiFactory::~kxUiFactory() {
  for (kxUiFactory** link = &g_head; *link; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
  // A map built while this factory was registered no longer finds it.
  if (g_map) {
    auto it = g_map->find(zokxString(className_ ? className_ : ""));
    if (it != g_map->end() && it->second == this) it->second = nullptr;
  }
}

kxUiClassFactory::kxUiClassFactory(const char* className, AddFilesFunction addFiles)
    : kxUiFactory(className), addFiles_(addFiles) {}

kxUiClassFactory::~kxUiClassFactory() {
  if (files_ != nullptr) Release();
}

int32_t kxUiClassFactory::StartLoad() {
  if (files_ != nullptr) return 0;
  zokxStlAllocator& heap = kxUiLoader::GetHeap();
  heap.PushHeap();
  files_ = new (__FILE__, __LINE__) kxFileLoadListForUi();
  heap.PopHeap();
  return addFiles_ != nullptr ? addFiles_(files_) : 0;
}

int32_t kxUiClassFactory::Release() {
  zokxStlAllocator& heap = kxUiLoader::GetHeap();
  heap.PushHeap();
  kxDelete(files_);
  files_ = nullptr;
  heap.PopHeap();
  return 1;
}

int32_t kxUiClassFactory::IsLoaded() { return files_ != nullptr ? files_->IsLoaded() : 0; }

int32_t kxUiClassFactory::IsLoadFinished() { return files_ != nullptr ? files_->IsLoadFinished() : 0; }

void RegisterUiFactory(kxUiFactory* factory, const char* className) {
  if (!factory) return;
  for (kxUiFactory* f = g_head; f; f = f->next_)
    if (f == factory) return;  // listed already
  factory->className_ = className;
  factory->next_ = g_head;
  g_head = factory;
}

kxUiFactory* GetUiFactoryList() { return g_head; }

void BuildUiFactoryMap() {
  if (g_map) return;
  zokxStlAllocator& heap = kxUiLoader::GetHeap();
  heap.PushHeap();
  g_map = kxNew<kxUiLoader::FactoryMap>();
  if (g_map) {
    for (kxUiFactory* f = g_head; f; f = f->GetNext())
      if (f->GetClassName()) (*g_map)[zokxString(f->GetClassName())] = f;
  }
  heap.PopHeap();
}

void ReleaseUiFactoryMap() {
  if (!g_map) return;
  zokxStlAllocator& heap = kxUiLoader::GetHeap();
  heap.PushHeap();
  for (kxUiFactory* f = g_head; f; f = f->GetNext())
    if (kxUiFactory* found = kxUiLoader::Find(f->GetClassName())) found->Release();
  kxDelete(g_map);
  g_map = nullptr;
  heap.PopHeap();
}

kxUiFactory* kxUiLoader::Find(const char* className) {
  if (!g_map || !className) return nullptr;
  GetHeap().PushHeap();
  kxUiFactory* factory = (*g_map)[zokxString(className)];
  GetHeap().PopHeap();
  return factory;
}

void kxUiLoader::StartLoad(const char* className) {
  if (kxUiFactory* f = Find(className)) f->StartLoad();
}

int32_t kxUiLoader::IsLoaded(const char* className) {
  kxUiFactory* f = Find(className);
  return f ? f->IsLoaded() : 0;
}

void kxUiLoader::Release(const char* className) {
  if (kxUiFactory* f = Find(className)) f->Release();
}

int32_t kxUiLoader::IsLoadFinished(const char* className) {
  kxUiFactory* f = Find(className);
  return f ? f->IsLoadFinished() : 0;
}

const char* kxUiLoader::GetFailedPath(const char* className) {
  kxUiFactory* f = Find(className);
  const kxFileLoadListForUi* list = f != nullptr ? f->GetFileLoadList() : nullptr;
  return list != nullptr ? list->GetFailedPath() : nullptr;
}

int32_t kxUiLoader::IsReady(const char* className) {
  kxUiFactory* f = Find(className);
  if (f == nullptr) return 0;
  if (f->IsLoaded() != 0) return 1;
  const kxFileLoadListForUi* list = f->GetFileLoadList();
  const char* failed = list != nullptr ? list->GetFailedPath() : nullptr;
  if (failed == nullptr || f->IsLoadFinished() == 0) return 0;
  std::vector<std::string>& reported = ReportedFailures();
  for (const std::string& path : reported)
    if (path == failed) return 1;
  reported.emplace_back(failed);
  if (g_failedFileReporter != nullptr) g_failedFileReporter(failed);
  return 1;
}

void kxUiLoader::SetFailedFileReporter(FailedFileReporter reporter) { g_failedFileReporter = reporter; }

zokxStlAllocator& kxUiLoader::GetHeap() {
  // Bound to the application heap as it is now: heap managers come and go
  // (tests), and an allocator kept from an earlier one would point at a
  // heap that is gone.
  static zokxStlAllocator allocator(-1);
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  allocator = zokxStlAllocator(heaps ? heaps->applicationHeapId : -1);
  return allocator;
}

kxUiLoader::FactoryMap* kxUiLoader::GetMap() { return g_map; }
