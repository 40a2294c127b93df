#include "ui/kxfileloadlistforui.h"

#include "tgbin/zokxtgbindocmanager.h"

kxFileLoadListForUi::~kxFileLoadListForUi() { ReleaseAll(); }

void kxFileLoadListForUi::AddFile(const char* path) {
  if (path == nullptr || *path == '\0') return;
  auto it = references_.find(zokxString(path));
  if (it != references_.end()) {
    ++it->second;
    return;
  }
  references_.emplace(zokxString(path), 1);
  files_.Add(path, kUiHeapId, 0);
}

bool kxFileLoadListForUi::Contains(const char* path) const {
  return path != nullptr && references_.find(zokxString(path)) != references_.end();
}

bool kxFileLoadListForUi::IsLoaded() const { return files_.IsLoaded(); }

bool kxFileLoadListForUi::IsFileLoaded(const char* path) const {
  if (!Contains(path)) return true;
  return files_.GetLoadRecord(path) != nullptr &&
         zokxTgbinDocManager::Get().GetLoadState(path) == zokxTgbinLoadRecord::kLoaded;
}

void kxFileLoadListForUi::RemoveFile(const char* path) {
  if (path == nullptr) return;
  auto it = references_.find(zokxString(path));
  if (it == references_.end()) return;
  if (--it->second > 0) return;
  references_.erase(it);
  files_.Remove(path);
}

void kxFileLoadListForUi::ReleaseAll() {
  references_.clear();
  files_.Clear();
}

int32_t kxFileLoadListForUi::GetReferenceCount(const char* path) const {
  if (path == nullptr) return 0;
  auto it = references_.find(zokxString(path));
  return it != references_.end() ? it->second : 0;
}
