#include "database/kxdatabasesupportitem.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "cmn/kxhealthrequest.h"
#include "cmn/kxstringtable.h"
#include "database/kxdatabasecommon.h"
#include "tgbin/zokxfileloadlist.h"
#include "memory/zokxmemory.h"
#include "std/zokxmap.h"
#include "std/zokxvector.h"

namespace {

// The payload of the binary chunk in the loaded container.
bool ReadLoadedChunk(const char* path, const char* chunk, const void** data, size_t* size) {
  int32_t bytes = 0;
  const uint8_t* payload = GetTgbinBinaryData(path, chunk, &bytes);
  if (payload == nullptr || bytes < 0) return false;
  *data = payload;
  *size = static_cast<size_t>(bytes);
  return true;
}

kxDatabasePayloadSource g_payloadSource = &ReadLoadedChunk;

int32_t ReadI32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

int64_t ReadI64(const uint8_t* p) {
  int64_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// Resolves a self-relative offset stored at `field` (a position inside the
// payload) to a position inside the payload; false when it points outside.
bool ResolveOffset(size_t field, int64_t offset, size_t size, size_t* out) {
  if (offset < 0) {
    if (static_cast<uint64_t>(-(offset + 1)) + 1 > field) return false;
  } else if (static_cast<uint64_t>(offset) >= size - field) {
    return false;
  }
  *out = field + static_cast<size_t>(offset);
  return true;
}

void ReadEffect(const uint8_t* p, kxDatabaseSupportItemEffect* e) {
  e->conditionId = ReadI32(p);
  for (int i = 0; i < 5; ++i) e->arguments[i] = ReadI32(p + 4 + 4 * i);
  e->target = ReadI32(p + 24);
}

}  // namespace

struct kxDatabaseSupportItem::Tables {
  zokxVector<kxDatabaseSupportItemRecord> records;
  zokxMap<int32_t, int32_t> byId;
  zokxMap<int32_t, int32_t> byItemNumber;
};

kxDatabaseSupportItem& kxDatabaseSupportItem::GetInstance() {
  static kxDatabaseSupportItem* instance = new kxDatabaseSupportItem();
  return *instance;
}

kxDatabaseSupportItem::kxDatabaseSupportItem() : tables_(new Tables) {}
kxDatabaseSupportItem::~kxDatabaseSupportItem() {
  delete loadList_;
  delete tables_;
}

void kxDatabaseSupportItem::SetPayloadSource(kxDatabasePayloadSource source) {
  g_payloadSource = source != nullptr ? source : &ReadLoadedChunk;
}

void kxDatabaseSupportItem::RequestLoad() {
  if (loadList_ == nullptr) loadList_ = new zokxFileLoadList();
  loadList_->Clear();
  loadList_->AddWithHeap(kPath, 0);
}

bool kxDatabaseSupportItem::IsLoaded() const { return loadList_ == nullptr || loadList_->IsLoaded(); }

bool kxDatabaseSupportItem::Build() {
  const void* data = nullptr;
  size_t size = 0;
  if (g_payloadSource == nullptr || !g_payloadSource(kPath, kChunk, &data, &size) || data == nullptr) {
    Clear();
    return false;
  }
  const bool ok = BuildFromPayload(data, size);
  // A damaged table is refused whole, and named once a run.
  static bool reported = false;
  if (!ok && !reported) {
    reported = true;
    std::fprintf(stderr, "data: %s: a count, offset or text lies beyond the table; the table stays empty\n", kPath);
  }
  if (loadList_ != nullptr) loadList_->Clear();  // releases the document
  return ok;
}

bool kxDatabaseSupportItem::BuildFromPayload(const void* data, size_t size) {
  ClearTables();
  if (data == nullptr || size < kHeaderSize) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);

  // Every count and offset is checked before any row is read.
  const uint32_t count = static_cast<uint32_t>(ReadI32(bytes + 4));
  size_t rowsAt = 0;
  if (!ResolveOffset(8, ReadI64(bytes + 8), size, &rowsAt) && count != 0) return false;
  if (count != 0 && static_cast<uint64_t>(count) > (size - rowsAt) / kRowSize) return false;
  size_t textAt[4] = {};
  for (uint32_t row = 0; row < count; ++row) {
    const size_t base = rowsAt + static_cast<size_t>(row) * kRowSize;
    for (int t = 0; t < 4; ++t) {
      const size_t field = base + 40 + 8 * t;
      const int64_t offset = ReadI64(bytes + field);
      if (offset == 0) continue;
      if (!ResolveOffset(field, offset, size, &textAt[t])) return false;
      if (std::memchr(bytes + textAt[t], 0, size - textAt[t]) == nullptr) return false;
    }
  }

  tables_->records.reserve(count);
  for (uint32_t row = 0; row < count; ++row) {
    const uint8_t* p = bytes + rowsAt + static_cast<size_t>(row) * kRowSize;
    kxDatabaseSupportItemRecord r;
    std::memset(&r, 0, sizeof(r));
    r.id = ReadI32(p);
    for (int i = 0; i < 4; ++i) r.values[i] = ReadI32(p + 16 + 4 * i);
    r.itemNumber = ReadI32(p + 32);
    for (int t = 0; t < 4; ++t) {
      const int64_t offset = ReadI64(p + 40 + 8 * t);
      if (offset == 0) continue;
      // Checked above; texts longer than the field are cut to 63 characters.
      const char* text = reinterpret_cast<const char*>(p + 40 + 8 * t + offset);
      std::strncpy(r.texts[t], text, sizeof(r.texts[t]) - 1);
    }
    ReadEffect(p + 72, &r.effects[0]);
    ReadEffect(p + 100, &r.effects[1]);
    r.flags = ReadI32(p + 128) | ReadI32(p + 132) | ReadI32(p + 136);
    r.afterFlags = ReadI32(p + 140);
    r.availability = ReadI32(p + 144);
    r.version = 100;
    r.last = ReadI32(p + 148);

    if (IsSelectable(r)) ++selectableCount_;
    const int32_t position = static_cast<int32_t>(tables_->records.size());
    tables_->byItemNumber.emplace(r.itemNumber, position);
    tables_->byId.emplace(r.id, position);
    tables_->records.push_back(r);
  }
  return true;
}

void kxDatabaseSupportItem::Clear() {
  if (loadList_ != nullptr) loadList_->Clear();
  ClearTables();
}

void kxDatabaseSupportItem::ClearTables() {
  tables_->records.clear();
  tables_->records.shrink_to_fit();
  tables_->byId.clear();
  tables_->byItemNumber.clear();
  selectableCount_ = 0;
}

size_t kxDatabaseSupportItem::GetRecordCount() const { return tables_->records.size(); }

const kxDatabaseSupportItemRecord* kxDatabaseSupportItem::Find(int32_t id) const {
  auto it = tables_->byId.find(id);
  if (it == tables_->byId.end()) return nullptr;
  const kxDatabaseSupportItemRecord* r = &tables_->records[it->second];
  return IsSelectable(*r) ? r : nullptr;
}

const kxDatabaseSupportItemRecord* kxDatabaseSupportItem::FindByItemNumber(int32_t itemNumber) const {
  auto it = tables_->byItemNumber.find(itemNumber);
  if (it == tables_->byItemNumber.end()) return nullptr;
  const kxDatabaseSupportItemRecord* r = &tables_->records[it->second];
  return IsSelectable(*r) ? r : nullptr;
}

int32_t kxDatabaseSupportItem::GetItemNumber(int32_t id) const {
  const kxDatabaseSupportItemRecord* r = Find(id);
  return r != nullptr ? r->itemNumber : -1;
}

// TestSaveState and UpdateSaveState read the save record and are defined
// beside it (savedata/kxsavedatabase.cpp).

bool kxDatabaseSupportItem::IsSelectable(const kxDatabaseSupportItemRecord& record) {
  return kxIsContentSelectable(record.availability, record.version);
}

bool kxDatabaseSupportItem::IsUsable(const kxDatabaseSupportItemRecord& record) {
  return IsSelectable(record) && record.effects[0].target != 0 && record.effects[0].conditionId >= 0;
}

void kxDatabaseSupportItem::GetHealthRequests(const kxDatabaseSupportItemRecord& record, kxHealthRequest* first,
                                              kxHealthRequest* second) {
  if (!IsUsable(record)) return;
  // The file's argument words go into the request unchanged: rate conditions
  // read them as floats.
  kxHealthRequest* out[2] = {first, second};
  for (int e = 0; e < 2; ++e) {
    float args[5];
    for (int i = 0; i < 5; ++i) args[i] = std::bit_cast<float>(record.effects[e].arguments[i]);
    // An effect without a condition (-1) gives an empty request.
    const int32_t id = record.effects[e].conditionId == -1 ? 0 : record.effects[e].conditionId;
    out[e]->Fill(id, args);
  }
}

const char* kxDatabaseSupportItem::GetFailedPath() const {
  const zokxFileLoadList* list = loadList_;
  return list != nullptr ? list->GetFailedPath() : nullptr;
}
