#include "battle/player/kxplayeranmoffsetmanager.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "database/kxparampayload.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocument.h"

kxPlayerAnmOffsetManager* kxPlayerAnmOffsetManager::instance_ = nullptr;

namespace {

// Copies a text field of `size` bytes into `out` (also `size` bytes): up to
// its terminator, a field without one ending at the field's end (its last
// byte gives way to the terminator).
void CopyField(char* out, const uint8_t* field, size_t size) {
  size_t n = 0;
  while (n + 1 < size && field[n] != 0) ++n;
  std::memcpy(out, field, n);
  std::memset(out + n, 0, size - n);
}

// A code that fits the 8-byte fields with its terminator.
bool FitsCode(const char* code) {
  return code != nullptr && std::strlen(code) < static_cast<size_t>(kxPlayerAnmOffsetManager::kCodeSize);
}

void ClearRecord(kxAnmOffsetRecord* record) {
  std::memset(record->name, 0, sizeof record->name);
  std::memset(record->partnerCode, 0, sizeof record->partnerCode);
  record->keys = nullptr;
  record->keyCount = 0;
}

}  // namespace

// A payload too short for its header or its keys leaves the record empty.
void kxPlayerAnmOffsetManager::ReadRecord(kxAnmOffsetRecord* record, const uint8_t* data, size_t size) {
  ClearRecord(record);
  const kxParamPayload payload{data, size};
  constexpr size_t kHeader = kxPlayerAnmOffsetManager::kHeaderSize;
  constexpr size_t kKey = kxPlayerAnmOffsetManager::kKeySize;
  if (payload.data == nullptr || payload.size < kHeader) return;
  const int32_t count = kxParamPayload::ReadI32(payload.data + 76);
  const size_t keys = count > 0 ? static_cast<size_t>(count) : 0;
  if (keys > (payload.size - kHeader) / kKey) return;
  CopyField(record->name, payload.data, sizeof record->name);
  CopyField(record->partnerCode, payload.data + 64, sizeof record->partnerCode);
  if (keys == 0) return;
  void* memory = zokxNewArray(keys * sizeof(kxAnmOffsetKey), __FILE__, __LINE__);
  if (memory == nullptr) return;
  auto* out = static_cast<kxAnmOffsetKey*>(memory);
  for (size_t i = 0; i < keys; ++i) {
    const uint8_t* at = payload.data + kHeader + i * kKey;
    kxAnmOffsetKey* key = new (out + i) kxAnmOffsetKey();
    std::memcpy(&key->frame, at, 4);
    std::memcpy(key->first, at + 4, 12);
    std::memcpy(key->second, at + 16, 12);
  }
  record->keys = out;
  record->keyCount = static_cast<int32_t>(keys);
}

kxPlayerAnmOffsetManager* kxPlayerAnmOffsetManager::CreateInstance() {
  if (instance_ == nullptr) instance_ = ZOKX_NEW kxPlayerAnmOffsetManager();
  return instance_;
}

void kxPlayerAnmOffsetManager::DestroyInstance() {
  zokxDestroy(instance_);
  instance_ = nullptr;
}

kxPlayerAnmOffsetManager::~kxPlayerAnmOffsetManager() {
  for (kxAnmOffsetEntry& entry : entries_) {
    for (int32_t i = 0; i < entry.count; ++i) zokxDelete(entry.records[i].keys);
    zokxDelete(entry.records);
  }
  entries_.clear();
}

const kxAnmOffsetEntry* kxPlayerAnmOffsetManager::Find(const char* ownerCode, const char* partnerCode) const {
  if (ownerCode == nullptr || partnerCode == nullptr) return nullptr;
  for (const kxAnmOffsetEntry& entry : entries_)
    if (std::strcmp(entry.ownerCode, ownerCode) == 0 && std::strcmp(entry.partnerCode, partnerCode) == 0) return &entry;
  return nullptr;
}

void kxPlayerAnmOffsetManager::Load(const char* ownerCode, const char* partnerCode) {
  if (!FitsCode(ownerCode) || !FitsCode(partnerCode)) return;
  const kxAnmOffsetEntry* existing = Find(ownerCode, partnerCode);
  if (existing != nullptr && existing->count > 0) return;
  char path[64];
  std::snprintf(path, sizeof path, "data/spc/%s_anmofs.tgbin", ownerCode);
  const zokxTgbinDocument* document = kxGetLoadedDocument(path);
  if (document == nullptr) return;
  char pattern[32];
  std::snprintf(pattern, sizeof pattern, "*_%s*", partnerCode);
  zokxChunkList chunks;
  zokxTgbinDocument::FindChunksByPattern(document, &zokxChunkTypeBinary, pattern, &chunks);
  const uint32_t count = chunks.Count();
  if (count == 0) return;

  void* memory = zokxNewArray(count * sizeof(kxAnmOffsetRecord), __FILE__, __LINE__);
  if (memory == nullptr) return;
  auto* records = static_cast<kxAnmOffsetRecord*>(memory);
  for (uint32_t i = 0; i < count; ++i) {
    const kxParamPayload payload = kxParamPayload::Of(static_cast<const zokxChunkBinary*>(chunks.At(i)));
    ReadRecord(records + i, payload.data, payload.size);
  }
  kxAnmOffsetEntry entry;
  std::memset(&entry, 0, sizeof entry);
  std::memcpy(entry.ownerCode, ownerCode, std::strlen(ownerCode));
  std::memcpy(entry.partnerCode, partnerCode, std::strlen(partnerCode));
  entry.records = records;
  entry.count = static_cast<int32_t>(count);
  entries_.push_back(entry);
}

int32_t kxPlayerAnmOffsetManager::GetRecordCount(const char* ownerCode, const char* partnerCode) const {
  const kxAnmOffsetEntry* entry = Find(ownerCode, partnerCode);
  return entry != nullptr ? entry->count : 0;
}

const kxAnmOffsetRecord* kxPlayerAnmOffsetManager::GetRecords(const char* ownerCode, const char* partnerCode) const {
  const kxAnmOffsetEntry* entry = Find(ownerCode, partnerCode);
  return entry != nullptr ? entry->records : nullptr;
}
