#include "battle/player/param/kxplayerloadparam.h"

#include <cstdio>
#include <cstring>

#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "file/zokxfileaccess.h"
#include "tgbin/zokxfileloadlist.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace {

const kxPlayerLoadEntry kEmptyEntry;

void CopyField(char (&out)[33], const uint8_t* field) {
  std::memcpy(out, field, 32);
  out[32] = '\0';
}

}  // namespace

kxPlayerLoadParam::kxPlayerLoadParam() = default;

kxPlayerLoadParam::~kxPlayerLoadParam() {
  Release();
  zokxDestroy(documents_);
}

void kxPlayerLoadParam::MakePath(const char* code, char* out, int32_t capacity) {
  std::snprintf(out, static_cast<size_t>(capacity), "data/spc/%sprm_load.bin.tgbin", code);
}

int32_t kxPlayerLoadParam::RequestFiles() {
  if (documents_ == nullptr) documents_ = ZOKX_NEW zokxFileLoadList();
  if (documents_ == nullptr) return 1;
  documents_->Clear();
  for (int32_t id = 0; id < kCharaCount; ++id) {
    const char* code = GetCharaCode(id);
    if (code == nullptr) continue;
    char path[64];
    MakePath(code, path, sizeof path);
    if (zokxFileExists(path)) documents_->AddInCurrentHeap(path);
  }
  return 1;
}

bool kxPlayerLoadParam::IsLoaded() const {
  if (documents_ == nullptr) return true;
  for (int32_t id = 0; id < kCharaCount; ++id) {
    const char* code = GetCharaCode(id);
    if (code == nullptr) continue;
    char path[64];
    MakePath(code, path, sizeof path);
    if (!kxParamDocumentArrived(documents_, path)) return false;
  }
  return true;
}

void kxPlayerLoadParam::Load() {
  Release();
  entries_ = static_cast<kxPlayerLoadEntry*>(zokxNewArray(sizeof(kxPlayerLoadEntry) * kCharaCount, __FILE__, __LINE__));
  if (entries_ == nullptr) return;
  entryCount_ = kCharaCount;
  for (int32_t id = 0; id < kCharaCount; ++id) entries_[id] = kxPlayerLoadEntry{};
  for (int32_t id = 0; id < kCharaCount; ++id) {
    const char* code = GetCharaCode(id);
    if (code == nullptr) continue;
    char path[64];
    MakePath(code, path, sizeof path);
    if (documents_ == nullptr || documents_->GetLoadRecord(path) == nullptr) continue;
    char chunkName[32];
    std::snprintf(chunkName, sizeof chunkName, "%sprm_load", code);
    const kxParamPayload payload = kxParamPayload::Of(kxFindBinaryChunk(kxGetLoadedDocument(path), chunkName));
    entries_[id] = ReadEntry(payload.data, payload.size, path);
  }
  if (documents_ != nullptr) documents_->Clear();
}

kxPlayerLoadEntry kxPlayerLoadParam::ReadEntry(const uint8_t* data, size_t size, const char* file) {
  const kxParamPayload payload{data, size};
  kxPlayerLoadEntry entry;
  const int32_t count = payload.CountedRows(0, kFileRowSize, file);
  if (count <= 0) return entry;
  auto* rows = static_cast<kxPlayerLoadRow*>(zokxNewArray(sizeof(kxPlayerLoadRow) * count, __FILE__, __LINE__));
  if (rows == nullptr) return entry;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* row = payload.Row(4, kFileRowSize, i);
    CopyField(rows[i].folder, row);
    CopyField(rows[i].name, row + 32);
    rows[i].kind = kxParamPayload::ReadI32(row + 64);
    rows[i].reserved = kxParamPayload::ReadI32(row + 68);
  }
  entry.rows = rows;
  entry.count = count;
  return entry;
}

void kxPlayerLoadParam::FreeEntry(kxPlayerLoadEntry* entry) {
  zokxDelete(const_cast<kxPlayerLoadRow*>(entry->rows));
  *entry = kxPlayerLoadEntry{};
}

void kxPlayerLoadParam::Release() {
  if (entries_ != nullptr) {
    for (int32_t id = 0; id < entryCount_; ++id) FreeEntry(&entries_[id]);
    zokxDelete(entries_);
  }
  entries_ = nullptr;
  entryCount_ = 0;
}

const kxPlayerLoadEntry& kxPlayerLoadParam::GetEntry(int32_t charaId) const {
  if (entries_ == nullptr || charaId < 0 || charaId >= entryCount_) return kEmptyEntry;
  return entries_[charaId];
}

const char* kxPlayerLoadParam::GetFailedPath() const {
  const zokxFileLoadList* list = documents_;
  return list != nullptr ? list->GetFailedPath() : nullptr;
}
