#include "database/kxparampayload.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "file/zokxfilepathcheck.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
std::mutex g_clampedRowsLock;
std::set<std::string> g_clampedRowFiles;
}  // namespace

void kxReportClampedRows(const char* file, uint64_t count, uint64_t rows, bool refused) {
  if (file == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(g_clampedRowsLock);
    if (!g_clampedRowFiles.insert(file).second) return;
  }
  if (refused) {
    std::fprintf(stderr, "data: %s: row count %llu is beyond the %llu rows the file holds; the table stays empty\n",
                 file, static_cast<unsigned long long>(count), static_cast<unsigned long long>(rows));
    return;
  }
  std::fprintf(stderr, "data: %s: row count %llu is beyond the %llu rows the file holds; %llu rows are read\n", file,
               static_cast<unsigned long long>(count), static_cast<unsigned long long>(rows),
               static_cast<unsigned long long>(rows));
}

void kxReportRecordsBeyondTable(const char* file, uint64_t offset, size_t size) {
  if (file == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(g_clampedRowsLock);
    if (!g_clampedRowFiles.insert(file).second) return;
  }
  std::fprintf(stderr, "data: %s: record offset %llu is beyond the %llu bytes of the table; no rows are read\n", file,
               static_cast<unsigned long long>(offset), static_cast<unsigned long long>(size));
}

void kxReportTableVersion(const char* file, const char* table, int32_t version, int32_t expected) {
  if (file == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(g_clampedRowsLock);
    if (!g_clampedRowFiles.insert(file).second) return;
  }
  std::fprintf(
      stderr,
      "data: %s: table \"%s\" is of version %d, not the %d this game reads; its rows are read as version %d's\n",
      zokxShownDataPath(file), table != nullptr ? table : "", version, expected, expected);
}

void kxReportDamagedFile(const char* file, const char* what) {
  if (file == nullptr || what == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(g_clampedRowsLock);
    if (!g_clampedRowFiles.insert(file).second) return;
  }
  std::fprintf(stderr, "data: %s: %s\n", zokxShownDataPath(file), what);
}

void kxResetClampedRowReports() {
  std::lock_guard<std::mutex> hold(g_clampedRowsLock);
  g_clampedRowFiles.clear();
}

void kxReportRowsBeyondPayload(const char* file, const uint8_t* data, size_t size, size_t rowSize, bool refused) {
  if (data == nullptr || size < 16 || rowSize == 0) return;
  uint32_t count = 0;
  uint64_t offset = 0;
  std::memcpy(&count, data + 4, sizeof count);
  std::memcpy(&offset, data + 8, sizeof offset);
  if (count == 0 || offset == 0) return;
  if (offset > size - 8) {
    kxReportRecordsBeyondTable(file, offset, size);
    return;
  }
  const uint64_t rows = (size - 8 - offset) / rowSize;
  if (count > rows) kxReportClampedRows(file, count, rows, refused);
}

kxParamPayload kxParamPayload::Of(const zokxChunkBinary* chunk) {
  kxParamPayload payload;
  if (chunk != nullptr && chunk->data != nullptr) {
    payload.data = chunk->data;
    payload.size = chunk->dataSize;
  }
  return payload;
}

namespace {

template <class Match>
const zokxChunkBinary* FindBinary(const zokxTgbinDocument* document, bool last, Match match) {
  if (document == nullptr) return nullptr;
  const zokxChunkBinary* found = nullptr;
  for (uint32_t i = 0; i < document->GetEntryCount(); ++i) {
    const zokxChunkMapEntry* entry = document->GetEntry(i);
    if (entry == nullptr || entry->GetType() != &zokxChunkTypeBinary) continue;
    const auto* chunk = static_cast<const zokxChunkBinary*>(entry->GetOwnChunk());
    const char* name = entry->GetName();
    if (chunk == nullptr || name == nullptr || !match(name)) continue;
    found = chunk;
    if (!last) break;
  }
  return found;
}

}  // namespace

const zokxChunkBinary* kxFindBinaryChunk(const zokxTgbinDocument* document, const char* name, bool last) {
  if (name == nullptr) return nullptr;
  return FindBinary(document, last, [name](const char* n) { return std::strcmp(n, name) == 0; });
}

const zokxChunkBinary* kxFindLastBinaryChunkContaining(const zokxTgbinDocument* document, const char* part) {
  if (part == nullptr) return nullptr;
  return FindBinary(document, true, [part](const char* n) { return std::strstr(n, part) != nullptr; });
}

const zokxTgbinDocument* kxGetLoadedDocument(const char* path) {
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  return documents.IsInitialized() && path != nullptr ? documents.GetDocument(path) : nullptr;
}

bool kxParamDocumentArrived(const zokxFileLoadList* list, const char* path) {
  if (list == nullptr || list->GetLoadRecord(path) == nullptr) return true;
  switch (zokxTgbinDocManager::Get().GetLoadState(path)) {
    case zokxTgbinLoadRecord::kQueued:
    case zokxTgbinLoadRecord::kLoading: return false;
    default: return true;
  }
}
