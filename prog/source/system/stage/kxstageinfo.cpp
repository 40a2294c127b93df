#include "system/stage/kxstageinfo.h"

#include <cstring>

#include "cmn/kxstringtable.h"
#include "memory/zokxmemory.h"
#include "system/stage/kxstageid.h"

namespace {

// The payload as read-only bytes with bounds: every read and every resolved
// offset is checked against [base, base + size).
class Payload {
 public:
  Payload(const uint8_t* base, int64_t size) : base_(base), size_(size) {}

  bool Contains(int64_t at, int64_t bytes) const { return at >= 0 && bytes >= 0 && at <= size_ - bytes; }

  uint32_t U32(int64_t at) const {
    const uint8_t* p = base_ + at;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  }
  int32_t I32(int64_t at) const { return static_cast<int32_t>(U32(at)); }
  float F32(int64_t at) const {
    const uint32_t w = U32(at);
    float f;
    std::memcpy(&f, &w, sizeof f);
    return f;
  }
  int64_t I64(int64_t at) const {
    return static_cast<int64_t>(static_cast<uint64_t>(U32(at)) | uint64_t{U32(at + 4)} << 32);
  }

  // The position an offset field at `field` points to (field + its value),
  // or -1 when the field itself or the target lies outside.
  int64_t Resolve(int64_t field) const {
    if (!Contains(field, 8)) return -1;
    const int64_t offset = I64(field);
    // The sum cannot overflow once both lie in the checked ranges.
    if (offset < -field || offset > size_ - field) return -1;
    return field + offset;
  }

  // The zero-terminated string at the target of the offset field, or ""
  // when the target or its terminator lies outside.
  const char* String(int64_t field) const {
    const int64_t at = Resolve(field);
    if (at < 0) return "";
    for (int64_t i = at; i < size_; ++i)
      if (base_[i] == 0) return reinterpret_cast<const char*>(base_ + at);
    return "";
  }

  // The position of an array of `count` entries of `stride` bytes at the
  // target of the offset field, or -1 when any of it lies outside.
  int64_t Array(int64_t field, int32_t count, int64_t stride) const {
    const int64_t at = Resolve(field);
    if (at < 0 || count < 0) return -1;
    return Contains(at, stride * count) ? at : -1;
  }

 private:
  const uint8_t* base_;
  int64_t size_;
};

// The block's bytes are written by position: the record's fields in order.
void PutColour(kxStageEnvParam& env, size_t offset, uint32_t packed) {
  zokxColor c;
  zokxColor::FromRgba8(c, packed);
  const float f[4] = {c.r, c.g, c.b, c.a};
  std::memcpy(reinterpret_cast<uint8_t*>(&env) + offset, f, sizeof f);
}
void PutWord(kxStageEnvParam& env, size_t offset, uint32_t word) {
  std::memcpy(reinterpret_cast<uint8_t*>(&env) + offset, &word, sizeof word);
}

}  // namespace

kxStageInfo::~kxStageInfo() {
  PushHeap();
  files_ = zokxVector<const char*>();
  placements_ = zokxVector<kxStagePlacement>();
  PopHeap();
}

const char* kxStageInfo::GetFile(int32_t i) const {
  return i >= 0 && i < GetFileCount() ? files_[static_cast<size_t>(i)] : nullptr;
}

const kxStagePlacement* kxStageInfo::GetPlacement(int32_t i) const {
  return i >= 0 && i < GetPlacementCount() ? &placements_[static_cast<size_t>(i)] : nullptr;
}

kxStageInfoManager::~kxStageInfoManager() { Clear(); }

void kxStageInfoManager::Load() {
  int32_t size = 0;
  const uint8_t* payload = GetTgbinBinaryData(kxStageInfo::kPath, kxStageInfo::kChunkName, &size);
  if (payload == nullptr) return;
  LoadPayload(payload, size);
}

void kxStageInfoManager::LoadPayload(const uint8_t* base, int64_t size) {
  if (base == nullptr) return;
  const Payload p(base, size);
  if (!p.Contains(0, kxStageInfo::kHeaderSize)) return;
  const int32_t count = p.I32(4);
  if (count <= 0) return;
  int64_t record = p.Resolve(8);
  for (int32_t r = 0; r < count; ++r, record += kxStageInfo::kRecordSize) {
    // A record that does not lie wholly inside ends the load; the ones
    // before it stay.
    if (record < 0 || !p.Contains(record, kxStageInfo::kRecordSize)) return;
    PushHeap();
    kxStageInfo* info = ZOKX_NEW kxStageInfo();
    PopHeap();
    if (info == nullptr) continue;
    info->PushHeap();
    const int32_t fileCount = p.I32(record + 8);
    const int64_t files = p.Array(record + 16, fileCount, 8);
    if (files >= 0)
      for (int32_t i = 0; i < fileCount; ++i) info->files_.push_back(p.String(files + 8 * i));
    info->key_ = p.String(record);
    const int32_t placementCount = p.I32(record + 24);
    const int64_t placements = p.Array(record + 32, placementCount, kxStageInfo::kPlacementSize);
    if (placements >= 0) {
      for (int32_t i = 0; i < placementCount; ++i) {
        const int64_t at = placements + kxStageInfo::kPlacementSize * i;
        kxStagePlacement placement;
        placement.file = p.String(at);
        placement.name = p.String(at + 8);
        placement.coordFile = p.String(at + 16);
        placement.coordName = p.String(at + 24);
        placement.kind = p.I32(at + 32);
        placement.speed = p.F32(at + 36);
        placement.option = p.I32(at + 40);
        placement.playMode = p.I32(at + 44);
        placement.waitMin = p.I32(at + 48);
        placement.waitMax = p.I32(at + 52);
        info->placements_.push_back(placement);
      }
    }
    info->PopHeap();
    // colour0..5 (bytes 0..95), direction and its switch (96..111), colour6
    // (112), values0 (128), colour7 (144), values1 (160..227).
    kxStageEnvParam& env = info->env_;
    for (int i = 0; i < 6; ++i) PutColour(env, 16 * static_cast<size_t>(i), p.U32(record + 40 + 4 * i));
    for (int i = 0; i < 4; ++i) PutWord(env, 96 + 4 * static_cast<size_t>(i), p.U32(record + 64 + 4 * i));
    PutColour(env, 112, p.U32(record + 80));
    for (int i = 0; i < 4; ++i) PutWord(env, 128 + 4 * static_cast<size_t>(i), p.U32(record + 84 + 4 * i));
    PutColour(env, 144, p.U32(record + 100));
    for (int i = 0; i < 17; ++i) PutWord(env, 160 + 4 * static_cast<size_t>(i), p.U32(record + 104 + 4 * i));

    // A key given twice keeps its first record.
    const uint32_t id = kxStageKeyToId(info->key_);
    PushHeap();
    const bool inserted = records_.emplace(id, info).second;
    PopHeap();
    if (!inserted) zokxDestroy(info);
  }
}

const kxStageInfo* kxStageInfoManager::Find(uint32_t stageId) const {
  auto it = records_.find(stageId);
  return it != records_.end() ? it->second : nullptr;
}

void kxStageInfoManager::Clear() {
  PushHeap();
  for (auto& entry : records_) zokxDestroy(entry.second);
  records_.clear();
  PopHeap();
}
