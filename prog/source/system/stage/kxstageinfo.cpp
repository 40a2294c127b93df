#include "system/stage/kxstageinfo.h"

#include <cstdio>
#include <cstring>

#include "cmn/kxstringtable.h"
#include "database/kxparampayload.h"
#include "memory/zokxmemory.h"
#include "std/zokxreplacepathmanager.h"
#include "system/stage/gimmick/kxstagegimmickdamageparam.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstagepayload.h"

namespace {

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

kxStageGimmickDamageParam* kxStageInfoManager::CreateGimmickDamageParam() {
  if (gimmickDamage_ == nullptr) {
    PushHeap();
    gimmickDamage_ = ZOKX_NEW kxStageGimmickDamageParam();
    PopHeap();
  }
  return gimmickDamage_;
}

void kxStageInfoManager::Load() {
  int32_t size = 0;
  const uint8_t* payload = GetTgbinBinaryData(kxStageInfo::kPath, kxStageInfo::kChunkName, &size);
  // A loaded file without the table (another file in its place) or with a
  // damaged one is named: the stages without a record keep no settings.
  char shown[256];
  const char* path = kxStageInfo::kPath;
  if (zokxReplacePathManager* paths = zokxReplacePathManager::Get())
    if (paths->Apply(path, shown, sizeof shown)) path = shown;
  if (payload == nullptr) {
    if (kxGetLoadedDocument(kxStageInfo::kPath) != nullptr)
      std::fprintf(stderr, "data: %s: no table \"%s\" in the file\n", path, kxStageInfo::kChunkName);
    return;
  }
  if (!LoadPayload(payload, size))
    std::fprintf(stderr, "data: %s: stage table damaged; %d stage records are read\n", path, GetCount());
  else if (listsLost_ > 0)
    std::fprintf(stderr,
                 "data: %s: stage table damaged: %d stage records have a file or placement list beyond the table; "
                 "they are read without it\n",
                 path, listsLost_);
  // The stage gimmicks' damage table comes with the stage table; its own
  // file is requested and read after this.
  CreateGimmickDamageParam();
}

bool kxStageInfoManager::LoadPayload(const uint8_t* base, int64_t size) {
  if (base == nullptr) return true;
  listsLost_ = 0;
  const kxStagePayload p(base, size);
  if (!p.Contains(0, kxStageInfo::kHeaderSize)) return false;
  const int32_t count = p.I32(4);
  if (count <= 0) return count == 0;
  int64_t record = p.Resolve(8);
  for (int32_t r = 0; r < count; ++r, record += kxStageInfo::kRecordSize) {
    // A record that does not lie wholly inside ends the load; the ones
    // before it stay.
    if (record < 0 || !p.Contains(record, kxStageInfo::kRecordSize)) return false;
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
    if ((fileCount != 0 && files < 0) || (placementCount != 0 && placements < 0)) ++listsLost_;
    info->PopHeap();
    // The colours and values are plain words with no checksum: a damaged
    // one is read as another colour or value of the stage's light.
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
  return true;
}

const kxStageInfo* kxStageInfoManager::Find(uint32_t stageId) const {
  auto it = records_.find(stageId);
  return it != records_.end() ? it->second : nullptr;
}

void kxStageInfoManager::Clear() {
  PushHeap();
  for (auto& entry : records_) zokxDestroy(entry.second);
  records_.clear();
  zokxDestroy(gimmickDamage_);
  gimmickDamage_ = nullptr;
  PopHeap();
}
