#include "renderbridge/zorxmodeldata.h"

#include <cstdlib>
#include <cstring>

#include "renderbridge/zokxzod.h"

namespace {

constexpr uint32_t kMeshIndexOffset = 0, kMeshIndexCount = 32;

uint16_t Index(const uint8_t* p, uint32_t i) {
  uint16_t v;
  std::memcpy(&v, p + 2 * i, 2);
  return v;
}

}  // namespace

uint32_t zorxJoinMeshIndices(const uint16_t* indices, uint32_t count, uint16_t* out) {
  uint32_t first = 0, last = count;
  while (first < last && indices[first] == kZokxZodRestart) ++first;
  while (last > first && indices[last - 1] == kZokxZodRestart) --last;
  uint32_t written = 0;
  auto put = [&](uint16_t v) {
    if (out) out[written] = v;
    ++written;
  };
  for (uint32_t j = first; j < last; ++j) {
    if (indices[j] != kZokxZodRestart) {
      put(indices[j]);
      continue;
    }
    // indices[j - 1] is a vertex (leading and repeated restarts are skipped);
    // the next vertex exists because trailing restarts are cut off.
    uint32_t next = j + 1;
    while (indices[next] == kZokxZodRestart) ++next;
    put(indices[j - 1]);
    put(indices[next]);
    if (written & 1) put(indices[next]);
    j = next - 1;
  }
  return written;
}

uint8_t* zorxJoinStrips(const zokxZod* index, uint32_t* outSize) {
  if (!index || !index->data) return nullptr;
  const uint8_t* block = index->data;
  const uint32_t size = index->BlockSize();

  // Joined lengths and the byte totals.
  bool restarts = false;
  uint64_t oldBytes = 0, newBytes = 0;
  for (uint32_t g = 0; g < index->GroupCount(); ++g)
    for (uint32_t m = 0; m < index->MeshCount(g); ++m) {
      uint16_t count;
      std::memcpy(&count, index->MeshRecord(g, m) + kMeshIndexCount, 2);
      const uint8_t* data = index->IndexData(g, m);
      uint16_t* copy = static_cast<uint16_t*>(std::malloc((count ? count : 1) * 2u));
      if (!copy) return nullptr;
      std::memcpy(copy, data, count * 2u);
      for (uint32_t i = 0; i < count; ++i) restarts |= copy[i] == kZokxZodRestart;
      const uint32_t joined = zorxJoinMeshIndices(copy, count, nullptr);
      std::free(copy);
      if (joined > 0xFFFF) return nullptr;
      oldBytes += 2ull * count;
      newBytes += 2ull * joined;
    }
  if (!restarts) return nullptr;

  // Section 1 becomes the joined indices (rounded up to 16 bytes) plus what
  // followed the old indices in it; everything behind moves by the change.
  const uint32_t section0 = static_cast<uint32_t>(index->sections[1] - block) - kZokxZodHeaderSize;
  const uint32_t section1 = static_cast<uint32_t>(index->sections[2] - index->sections[1]);
  const uint64_t old16 = (oldBytes + 15) & ~uint64_t{15};
  const uint64_t new16 = (newBytes + 15) & ~uint64_t{15};
  const uint64_t keep = section1 > old16 ? section1 - old16 : 0;
  const uint64_t newSection1 = new16 + keep;
  const uint64_t tailAt = uint64_t(kZokxZodHeaderSize) + section0 + section1 - keep;
  const uint64_t newSize = uint64_t(size) - section1 + newSection1;
  if (newSection1 > 0xFFFFFFFFu || newSize > 0xFFFFFFFFu) return nullptr;
  auto* out = static_cast<uint8_t*>(std::calloc(1, newSize));
  if (!out) return nullptr;
  const uint64_t headAt = kZokxZodHeaderSize + uint64_t(section0);
  std::memcpy(out, block, headAt);
  std::memcpy(out + headAt + new16, block + tailAt, size - tailAt);
  const int64_t delta = int64_t(newSection1) - int64_t(section1);
  const uint32_t newSection1Word = static_cast<uint32_t>(newSection1);
  std::memcpy(out + 20, &newSection1Word, 4);
  uint32_t total;
  std::memcpy(&total, out + 4, 4);
  total = static_cast<uint32_t>(int64_t(total) + delta);
  std::memcpy(out + 4, &total, 4);

  // The joined indices, mesh after mesh, and each mesh record's new offset
  // and count (the records sit where they sat in the old block).
  uint32_t at = 0;
  for (uint32_t g = 0; g < index->GroupCount(); ++g)
    for (uint32_t m = 0; m < index->MeshCount(g); ++m) {
      const uint8_t* record = index->MeshRecord(g, m);
      uint16_t count;
      std::memcpy(&count, record + kMeshIndexCount, 2);
      // At most three indices for each stored one.
      uint16_t* old = static_cast<uint16_t*>(std::malloc(count * 8u + 8));
      if (!old) {
        std::free(out);
        return nullptr;
      }
      uint16_t* joined = old + count + 1;
      for (uint32_t i = 0; i < count; ++i) old[i] = Index(index->IndexData(g, m), i);
      const uint32_t c = zorxJoinMeshIndices(old, count, joined);
      std::memcpy(out + headAt + at, joined, c * 2u);
      std::free(old);
      uint8_t* newRecord = out + (record - block);
      const uint16_t c16 = static_cast<uint16_t>(c);
      std::memcpy(newRecord + kMeshIndexOffset, &at, 4);
      std::memcpy(newRecord + kMeshIndexCount, &c16, 2);
      at += 2 * c;
    }
  *outSize = static_cast<uint32_t>(newSize);
  return out;
}
