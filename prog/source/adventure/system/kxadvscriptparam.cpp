#include "adventure/system/kxadvscriptparam.h"

#include <cstdio>
#include <cstring>

#include "kxcmnutil.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"

namespace {

constexpr int64_t kAdvParamHeaderBytes = 16;
constexpr int64_t kAdvParamListBytes = 24;
constexpr int64_t kAdvParamEntryBytes = 40;

// The payload as a bounded view: every read checks its bytes are inside.
struct AdvParamPayload {
  const uint8_t* data;
  int64_t size;

  bool Fits(int64_t at, int64_t bytes) const { return at >= 0 && bytes >= 0 && at <= size && bytes <= size - at; }
  int32_t ReadI32(int64_t at) const {
    int32_t v = 0;
    if (Fits(at, 4)) std::memcpy(&v, data + at, 4);
    return v;
  }
  int64_t ReadI64(int64_t at) const {
    int64_t v = 0;
    if (Fits(at, 8)) std::memcpy(&v, data + at, 8);
    return v;
  }
  // The position an offset field at `field` points at; -1 for an offset of
  // 0 or one that leaves the payload.
  int64_t Target(int64_t field) const {
    const int64_t offset = ReadI64(field);
    if (offset == 0 || offset < -field || offset > size - field) return -1;
    return field + offset;
  }
  // The name an offset field names: null for none, for a name outside the
  // payload and for one whose terminator is not inside it.
  const char* Name(int64_t field) const {
    const int64_t at = Target(field);
    if (at < 0 || at >= size) return nullptr;
    if (std::memchr(data + at, 0, static_cast<size_t>(size - at)) == nullptr) return nullptr;
    return reinterpret_cast<const char*>(data + at);
  }
};

uint32_t AdvListKey(const char* name) { return name != nullptr ? NameCrc32String(name) : 0u; }

}  // namespace

kxAdvScriptParam::kxAdvScriptParam() = default;

kxAdvScriptParam::~kxAdvScriptParam() {
  Clear();
  FreeRecords();
}

uint32_t kxAdvScriptParam::RequestParamFile() { return paramFiles.AddWithHeap(kParamFilePath, kFileHeap); }

int32_t kxAdvScriptParam::RequestScriptFile(int32_t part) {
  scriptFiles.Clear();
  partNumber = part;
  zokxString path;
  FormatScriptFilePath(part, path);
  scriptFiles.AddWithHeap(path.c_str(), kFileHeap);
  return 1;
}

void kxAdvScriptParam::ParseParams() {
  if (parsed != 0) return;
  ParseParamChunk(kParamFilePath, kParamChunkName);
  parsed = 1;
}

const kxAdvDemoEntryList* kxAdvScriptParam::FindDemoList(const char* name) const {
  const auto it = demoLists.find(AdvListKey(name));
  return it != demoLists.end() ? it->second : nullptr;
}

void kxAdvScriptParam::GetScriptFilePath(zokxString& out) const { FormatScriptFilePath(partNumber, out); }

void kxAdvScriptParam::FormatScriptFilePath(int32_t part, zokxString& out) {
  char buffer[96];
  std::snprintf(buffer, sizeof(buffer), kScriptFilePattern, part);
  out = buffer;
}

void kxAdvScriptParam::Clear() {
  if (parsed == 0) return;
  demoLists.clear();
  FreeRecords();
  parsed = 0;
}

void kxAdvScriptParam::ReleaseParamFile() { paramFiles.Clear(); }

void kxAdvScriptParam::ReleaseScriptFile() {
  scriptFiles.Clear();
  partNumber = 0;
}

void kxAdvScriptParam::ParseParamChunk(const char* path, const char* chunkName) {
  auto* chunk = static_cast<zokxChunkBinary*>(FindChunkIn(path, &zokxChunkTypeBinary, zokxChunkKey::Make(chunkName)));
  if (chunk == nullptr || chunk->data == nullptr) return;
  ParsePayload(chunk->data, chunk->dataSize);
}

void kxAdvScriptParam::ParsePayload(const uint8_t* data, uint32_t size) {
  if (data == nullptr) return;
  const AdvParamPayload payload{data, static_cast<int64_t>(size)};
  if (!payload.Fits(0, kAdvParamHeaderBytes)) return;
  const int32_t listCount = payload.ReadI32(4);
  if (listCount <= 0) return;
  const int64_t lists = payload.Target(8);
  if (lists < 0 || !payload.Fits(lists, static_cast<int64_t>(listCount) * kAdvParamListBytes)) return;
  PushHeap();
  for (int64_t i = 0; i < listCount; ++i) {
    const int64_t list = lists + i * kAdvParamListBytes;
    const int32_t entryCount = payload.ReadI32(list + 8);
    int64_t entries = -1;
    if (entryCount > 0) {
      entries = payload.Target(list + 16);
      // An entry array that is named but does not fit leaves the list out.
      if (payload.ReadI64(list + 16) != 0 &&
          (entries < 0 || !payload.Fits(entries, static_cast<int64_t>(entryCount) * kAdvParamEntryBytes)))
        continue;
    }
    const char* name = payload.Name(list);
    const uint32_t key = AdvListKey(name);
    if (demoLists.find(key) != demoLists.end()) continue;
    auto* record = ZOKX_NEW kxAdvDemoEntryList();
    if (record == nullptr) break;
    record->name = name;
    if (entries >= 0) {
      record->entries.reserve(static_cast<size_t>(entryCount));
      for (int64_t e = 0; e < entryCount; ++e) {
        const int64_t at = entries + e * kAdvParamEntryBytes;
        record->entries.push_back({payload.Name(at), payload.Name(at + 8), payload.Name(at + 16)});
      }
    }
    record->entryCount = static_cast<int32_t>(record->entries.size());
    records_.push_back(record);
    demoLists.emplace(key, record);
  }
  PopHeap();
}

void kxAdvScriptParam::FreeRecords() {
  PushHeap();
  for (kxAdvDemoEntryList* record : records_) zokxDestroy(record);
  PopHeap();
  records_.clear();
}
