#include "network/kxnetresultparammanager.h"

#include "database/kxparampayload.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cmn/kxstringtable.h"

namespace {

uint32_t ResultReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

int64_t ResultReadI64(const uint8_t* p) {
  return static_cast<int64_t>(static_cast<uint64_t>(ResultReadU32(p)) | static_cast<uint64_t>(ResultReadU32(p + 4))
                                                                            << 32);
}

}  // namespace

void kxNetResultParamManager::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kEntrySize, true);
  LoadPayload(data, static_cast<size_t>(size));
}

void kxNetResultParamManager::LoadPayload(const uint8_t* data, size_t size) {
  Release();
  if (data == nullptr || size < kHeaderSize) return;
  const int32_t count = static_cast<int32_t>(ResultReadU32(data + 4));
  const int64_t offset = ResultReadI64(data + 8);
  // The entries start after the offset field's own position (8) and must
  // lie wholly inside the chunk.
  if (count < 0 || offset < 0 || static_cast<uint64_t>(offset) > size - 8) return;
  const size_t first = 8 + static_cast<size_t>(offset);
  if (static_cast<uint64_t>(count) > (size - first) / kEntrySize) return;
  entries_.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].key = static_cast<int32_t>(ResultReadU32(data + first + i * kEntrySize));
    entries_[i].value = static_cast<int32_t>(ResultReadU32(data + first + i * kEntrySize + 4));
  }
}

void kxNetResultParamManager::Release() {
  entries_.clear();
  entries_.shrink_to_fit();
}

int32_t kxNetResultParamManager::Bonus(int64_t difference) const {
  for (size_t i = kBaseEntries; i < entries_.size(); ++i)
    if (entries_[i].key <= difference) return entries_[i].value;
  return 0;
}

void kxNetResultParamManager::Compute(int32_t* change0, int32_t* change1, int32_t points0, int32_t points1,
                                      int32_t result, int32_t grade) const {
  if (change0 == nullptr || change1 == nullptr) return;
  // A grade outside 0-4, or one the table has no entry for, adds no base.
  const uint32_t g = static_cast<uint32_t>(grade);
  const int32_t base = g < kBaseEntries && g < entries_.size() ? entries_[g].value : 0;
  auto loss = [](int32_t gain) { return static_cast<int32_t>(static_cast<float>(gain) * -0.33333334f); };
  // Bonus and base come from the file: their sum stays inside the points'
  // range instead of overflowing.
  auto sum = [base](int32_t bonus) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{bonus} + base, INT32_MIN, INT32_MAX));
  };
  switch (result) {
    case 1:
      *change0 = 0;
      *change1 = 0;
      break;
    case 2: {
      const int32_t gain = sum(Bonus(static_cast<int64_t>(points1) - points0));
      *change0 = gain;
      *change1 = loss(gain);
      break;
    }
    case 3: {
      const int32_t gain = sum(Bonus(static_cast<int64_t>(points0) - points1));
      *change1 = gain;
      *change0 = loss(gain);
      break;
    }
    default: break;
  }
}
