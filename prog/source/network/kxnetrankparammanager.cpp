#include "network/kxnetrankparammanager.h"

#include "database/kxparampayload.h"

#include <cstring>

#include "cmn/kxstringtable.h"
#include "ui/kxmessagetext.h"

namespace {

uint32_t RankReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

int64_t RankReadI64(const uint8_t* p) {
  return static_cast<int64_t>(static_cast<uint64_t>(RankReadU32(p)) | static_cast<uint64_t>(RankReadU32(p + 4)) << 32);
}

// The position an offset field at `at` points to, when it and the text's
// terminating zero lie inside the payload; false otherwise.
bool TextAt(const uint8_t* data, size_t size, size_t at, size_t* out) {
  const int64_t offset = RankReadI64(data + at);
  if (offset < 0 ? static_cast<uint64_t>(-(offset + 1)) >= at : static_cast<uint64_t>(offset) >= size - at)
    return false;
  const size_t text = static_cast<size_t>(static_cast<int64_t>(at) + offset);
  if (std::memchr(data + text, 0, size - text) == nullptr) return false;
  *out = text;
  return true;
}

}  // namespace

void kxNetRankParamManager::Load() {
  if (!entries_.empty()) return;
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kEntrySize, true);
  LoadPayload(data, static_cast<size_t>(size));
}

void kxNetRankParamManager::LoadPayload(const uint8_t* data, size_t size) {
  if (!entries_.empty() || data == nullptr || size < kHeaderSize) return;
  const int32_t count = static_cast<int32_t>(RankReadU32(data + 4));
  const int64_t offset = RankReadI64(data + 8);
  if (count < 0 || offset < 0 || static_cast<uint64_t>(offset) > size - 8) return;
  const size_t first = 8 + static_cast<size_t>(offset);
  if (static_cast<uint64_t>(count) > (size - first) / kEntrySize) return;
  std::vector<Entry> read(static_cast<size_t>(count));
  for (size_t i = 0; i < read.size(); ++i) {
    const size_t at = first + i * kEntrySize;
    size_t text = 0;
    // One bad text offset makes the whole table bad.
    if (!TextAt(data, size, at + 8, &text)) return;
    read[i].rank = static_cast<int32_t>(RankReadU32(data + at));
    read[i].minimumPoints = RankReadU32(data + at + 4);
    const char* id = reinterpret_cast<const char*>(data + text);
    const char* localized = kxGetText(id);
    read[i].name = localized != nullptr ? localized : "";
  }
  entries_ = std::move(read);
  count_ = count;
}

void kxNetRankParamManager::Release() {
  entries_.clear();
  count_ = 0;
}

const kxNetRankParamManager::Entry* kxNetRankParamManager::Find(uint32_t points) const {
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].minimumPoints <= points) return &entries_[i];
  return nullptr;
}

int32_t kxNetRankParamManager::RankOf(uint32_t points) const {
  const Entry* e = Find(points);
  return e != nullptr ? e->rank : 0;
}

const char* kxNetRankParamManager::RankNameOf(uint32_t points) const {
  const Entry* e = Find(points);
  return e != nullptr ? e->name.c_str() : "";
}
