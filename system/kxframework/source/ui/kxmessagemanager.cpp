#include "ui/kxmessagemanager.h"

#include <cstdio>
#include <cstring>

#include "memory/zokxmemory.h"
#include "std/zokxreplacepathmanager.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"

namespace {

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

int16_t ReadI16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8)); }

int64_t ReadI64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<int64_t>(v);
}

// The position `field + offset` when it lies inside [0, size), else -1.
int64_t Target(uint32_t field, int64_t offset, uint32_t size) {
  if (offset < -static_cast<int64_t>(field) || offset >= static_cast<int64_t>(size) - static_cast<int64_t>(field))
    return -1;
  return static_cast<int64_t>(field) + offset;
}

// The zero-terminated string at the offset stored in `field`; null for
// offset 0 and for a string that does not end inside the payload.
const char* StringAt(const uint8_t* payload, uint32_t size, uint32_t field) {
  const int64_t offset = ReadI64(payload + field);
  if (offset == 0) return nullptr;
  const int64_t at = Target(field, offset, size);
  if (at < 0) return nullptr;
  const void* end = std::memchr(payload + at, 0, size - static_cast<uint32_t>(at));
  return end != nullptr ? reinterpret_cast<const char*>(payload + at) : nullptr;
}

// Whether a string is a text tag: it holds "<text " and " />".
bool HoldsTextTag(const char* s) {
  return s != nullptr && std::strstr(s, "<text ") != nullptr && std::strstr(s, " />") != nullptr;
}

struct PendingReference {
  uint32_t id;
  uint32_t refId;
  int16_t refKind;
};

}  // namespace

const kxMessageRecord& kxGetErrorMessageRecord() {
  static const kxMessageRecord record = [] {
    kxMessageRecord r;
    r.id = NameCrc32String("id_error");
    r.altText = "";
    r.text = "";
    r.refId = 0;
    r.refKind = 0;
    r.bgmId = 0;
    r.bgmCue = 0;
    return r;
  }();
  return record;
}

uint32_t kxGetTextHash(const char* textId) { return textId != nullptr ? NameCrc32String(textId) : 0; }

// ---- kxMessageTable

kxMessageTable::kxMessageTable() = default;

const char* kxMessageTable::Read(const uint8_t* payload, uint32_t size) {
  if (payload == nullptr) return nullptr;
  if (size < kxMessageHeaderSize) return "shorter than its header";
  const int32_t count = static_cast<int32_t>(ReadU32(payload + 4));
  if (count < 0) return "negative record count";
  if (count == 0) return nullptr;
  const int64_t arrayOffset = ReadI64(payload + 8);
  if (arrayOffset == 0) return "no record array";
  const int64_t start = Target(8, arrayOffset, size);
  if (start < 0) return "record array beyond the table";
  // Only whole records inside the payload are read.
  const uint64_t fit = (static_cast<uint64_t>(size) - static_cast<uint64_t>(start)) / kxMessageRecordSize;
  const uint32_t n = static_cast<uint32_t>(fit < static_cast<uint64_t>(count) ? fit : static_cast<uint64_t>(count));
  // The map points into the record copies: no reallocation after this.
  records_.reserve(n);
  bool textOutside = false;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = static_cast<uint32_t>(start) + i * kxMessageRecordSize;
    const uint8_t* r = payload + at;
    kxMessageRecord record;
    record.id = ReadU32(r);
    record.altText = StringAt(payload, size, at + 8);
    record.text = StringAt(payload, size, at + 16);
    // A text stored but not found whole inside the payload is lost.
    if ((record.altText == nullptr && ReadI64(r + 8) != 0) || (record.text == nullptr && ReadI64(r + 16) != 0))
      textOutside = true;
    record.refId = ReadU32(r + 24);
    record.refKind = ReadI16(r + 28);
    record.bgmId = ReadI16(r + 30);
    record.bgmCue = ReadI16(r + 32);
    records_.push_back(record);
    byId_.emplace(record.id, &records_.back());
  }
  if (n < static_cast<uint32_t>(count)) return "record count beyond the table";
  return textOutside ? "a text beyond the table" : nullptr;
}

kxMessageRecord* kxMessageTable::Find(uint32_t id) const {
  const auto it = byId_.find(id);
  return it != byId_.end() ? it->second : nullptr;
}

// ---- kxMessageManager

kxMessageManager::kxMessageManager() = default;

kxMessageManager::~kxMessageManager() { RemoveAll(); }

void kxMessageManager::AddTableByName(const char* path, const char* chunkName, int32_t group) {
  if (chunkName == nullptr) return;
  AddTableFromDocument(path, NameCrc32String(chunkName), chunkName, group);
}

void kxMessageManager::AddTable(const char* path, uint32_t key, int32_t group) {
  AddTableFromDocument(path, key, nullptr, group);
}

void kxMessageManager::AddTableFromDocument(const char* path, uint32_t key, const char* name, int32_t group) {
  if (HasTable(key) || path == nullptr) return;
  // The manager loads no file: the caller has loaded the document.
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  if (document == nullptr) return;
  zokxChunkKey nameKey;
  nameKey.hash = key;
  nameKey.set = 1;
  const auto* chunk =
      static_cast<const zokxChunkBinary*>(zokxTgbinDocument::FindChunk(document, &zokxChunkTypeBinary, nameKey));
  if (chunk == nullptr || chunk->data == nullptr) {
    ReportDamagedTable(path, key, name, "missing from the file");
    return;
  }
  AddTablePayload(key, name, group, chunk->data, chunk->dataSize);
  const auto it = tables_.find(key);
  if (it != tables_.end() && it->second.damage != nullptr) ReportDamagedTable(path, key, name, it->second.damage);
}

void kxMessageManager::ReportDamagedTable(const char* path, uint32_t key, const char* name, const char* damage) {
  // Named as the player finds it in the data folder.
  char replaced[256];
  if (zokxReplacePathManager* paths = zokxReplacePathManager::Get())
    if (paths->Apply(path, replaced, sizeof replaced)) path = replaced;
  if (name != nullptr) {
    std::fprintf(stderr, "data: %s: message table %s: %s\n", path, name, damage);
  } else {
    std::fprintf(stderr, "data: %s: message table %08x: %s\n", path, static_cast<unsigned>(key), damage);
  }
}

void kxMessageManager::AddTablePayload(uint32_t key, const char* name, int32_t group, const uint8_t* payload,
                                       uint32_t size) {
  if (HasTable(key) || payload == nullptr) return;
  PushHeap();
  auto* table = new (__FILE__, __LINE__) kxMessageTable();
  const char* damage = table->Read(payload, size);
  ResolveReferences(table);
  Entry& entry = tables_[key];
  entry.name = name != nullptr ? name : "";
  entry.table = table;
  entry.group = group;
  entry.damage = damage;
  PopHeap();
}

void kxMessageManager::ResolveReferences(kxMessageTable* table) const {
  zokxVector<PendingReference> pending;
  for (const kxMessageRecord& r : table->GetRecords())
    if (r.text != nullptr && r.refId != 0) pending.push_back({r.id, r.refId, r.refKind});
  // One pass in record order: a record that borrows from one resolved
  // earlier gets the resolved text, from one resolved later the text as it
  // stands.
  for (const PendingReference& p : pending) {
    if (p.refKind == -1) continue;
    const kxMessageRecord* referenced = table->Find(p.refId);
    if (referenced == nullptr) referenced = FindByHash(p.refId);
    if (referenced == nullptr) continue;
    kxMessageRecord* borrower = table->Find(p.id);
    if (borrower == nullptr) continue;
    const char* borrowed = p.refKind == 0 ? referenced->altText : referenced->text;
    if (borrowed == nullptr) continue;
    if (HoldsTextTag(borrower->altText)) borrower->altText = borrowed;
    if (HoldsTextTag(borrower->text)) borrower->text = borrowed;
  }
}

const kxMessageRecord* kxMessageManager::FindById(const char* textId) const {
  return FindByHash(NameCrc32String(textId));
}

const kxMessageRecord* kxMessageManager::FindByHash(uint32_t id) const {
  for (const auto& [key, entry] : tables_)
    if (entry.table != nullptr)
      if (const kxMessageRecord* record = entry.table->Find(id)) return record;
  return nullptr;
}

void kxMessageManager::DeleteEntry(Entry& entry) {
  zokxDestroy(entry.table);
  entry.table = nullptr;
}

void kxMessageManager::RemoveTable(const char* chunkName) {
  if (chunkName == nullptr) return;
  const auto it = tables_.find(NameCrc32String(chunkName));
  if (it == tables_.end()) return;
  PushHeap();
  DeleteEntry(it->second);
  tables_.erase(it);
  PopHeap();
}

void kxMessageManager::RemoveGroup(int32_t group) {
  PushHeap();
  for (auto it = tables_.begin(); it != tables_.end();) {
    if (it->second.group == group) {
      DeleteEntry(it->second);
      it = tables_.erase(it);
    } else {
      ++it;
    }
  }
  PopHeap();
}

void kxMessageManager::RemoveAll() {
  PushHeap();
  for (auto& [key, entry] : tables_) DeleteEntry(entry);
  tables_.clear();
  PopHeap();
}

uint32_t kxMessageManager::GetRecordCount() const {
  uint32_t count = 0;
  for (const auto& [key, entry] : tables_)
    if (entry.table != nullptr) count += entry.table->GetRecordCount();
  return count;
}
