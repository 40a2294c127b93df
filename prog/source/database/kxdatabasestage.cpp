#include "database/kxdatabasestage.h"

#include "database/kxdatabasecommon.h"
#include "memory/zokxmemory.h"
#include "std/zokxmap.h"

namespace {

constexpr kxDatabaseStageSlot kEmptySlot{-1, {}};

constexpr kxDatabaseStageRecord Row(uint32_t id, int32_t index, int32_t availability, int32_t version,
                                    int32_t selectFlag, float value, const char* file, const char* animation,
                                    const char* camera, int32_t l0, int32_t l1, int32_t m0, int32_t m1, int32_t music) {
  return kxDatabaseStageRecord{id,
                               index,
                               availability,
                               version,
                               selectFlag,
                               value,
                               {kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot},
                               file,
                               {{animation, camera}, {"", ""}},
                               {l0, l1},
                               {m0, m1},
                               60.0f,
                               music,
                               {}};
}

#define QEL_STAGE(code, id, index, version, flag, value, l0, l1, m0, m1)                                             \
  Row(id, index, 1, version, flag, value, "data/stage/" code "_sf00.tgbin", code "_sf00", code "_sf00_ca02", l0, l1, \
      m0, m1, 0)

kxDatabaseStageRecord MakeSd03b() {
  kxDatabaseStageRecord r = QEL_STAGE("sd03b", 0xd477355bu, 3, 100, 1, 3.0f, 72, 74, 73, 75);
  r.finish[1] = {"sd03b_sf01", "sd03b_sf01_ca02"};
  return r;
}

const kxDatabaseStageRecord kRecords[kxDatabaseStage::kRecordCount] = {
    Row(0xdd361d8fu, 0, 3, 100, 0, 1.0f, "", "", "", 0, 0, 0, 0, -1),
    QEL_STAGE("sd01a", 0x23ef2730u, 1, 100, 1, 2.0f, 68, 0, 69, 0),
    QEL_STAGE("sd02a", 0x9eb710d5u, 2, 100, 1, 2.0f, 70, 0, 71, 0),
    MakeSd03b(),
    QEL_STAGE("sd03a", 0x8b605475u, 4, 100, 1, 2.0f, 76, 0, 77, 0),
    QEL_STAGE("sd04b", 0x25173d72u, 5, 100, 1, 2.0f, 78, 0, 79, 0),
    QEL_STAGE("sd04a", 0xbd0f29d2u, 6, 100, 0, 1.0f, 80, 0, 81, 0),
    QEL_STAGE("sd05b", 0x5dd5d24eu, 7, 100, 0, 1.0f, 82, 0, 83, 0),
    QEL_STAGE("sd05a", 0x433eab01u, 8, 100, 1, 2.0f, 84, 0, 85, 0),
    QEL_STAGE("sd06b", 0x29ba4c1cu, 9, 100, 0, 1.0f, 86, 0, 87, 0),
    QEL_STAGE("sd06a", 0xa6ad7f47u, 10, 140, 0, 1.0f, 88, 0, 89, 0),
    QEL_STAGE("sd07a", 0xb2979a7bu, 11, 100, 0, 1.0f, 90, 0, 91, 0),
    QEL_STAGE("sd08a", 0xab6cce1du, 12, 100, 0, 1.0f, 92, 0, 93, 0),
    QEL_STAGE("sa03e", 0x840099beu, 13, 100, 1, 1.0f, 100, 0, 101, 0),
    QEL_STAGE("sa04b", 0xb19e22d9u, 14, 100, 0, 1.0f, 94, 0, 95, 0),
    QEL_STAGE("sa05a", 0xc51112d1u, 15, 100, 1, 1.0f, 102, 0, 103, 0),
    QEL_STAGE("sd06c", 0xfe97f7b6u, 16, 100, 0, 1.0f, 98, 0, 99, 0),
    QEL_STAGE("sa07a", 0xbbced2f1u, 17, 100, 1, 1.0f, 96, 0, 97, 0),
};

#undef QEL_STAGE

}  // namespace

struct kxDatabaseStage::Maps {
  zokxMap<uint32_t, int32_t> byId;
  zokxMap<int32_t, int32_t> byIndex;
};

kxDatabaseStage& kxDatabaseStage::GetInstance() {
  static kxDatabaseStage* instance = [] {
    zokxScopedHeapId heap(0);
    return new kxDatabaseStage();
  }();
  return *instance;
}

kxDatabaseStage::kxDatabaseStage() : maps_(new Maps) {
  for (int32_t i = 0; i < kRecordCount; ++i) {
    const kxDatabaseStageRecord& r = kRecords[i];
    if (IsSelectable(r)) ++selectableCount_;
    maps_->byId.emplace(r.id, i);
    maps_->byIndex.emplace(r.index, i);
  }
}

kxDatabaseStage::~kxDatabaseStage() { delete maps_; }

const kxDatabaseStageRecord* kxDatabaseStage::GetRecords() { return kRecords; }

bool kxDatabaseStage::IsSelectable(const kxDatabaseStageRecord& record) {
  return kxIsContentSelectable(record.availability, record.version);
}

const kxDatabaseStageRecord* kxDatabaseStage::FindById(uint32_t id) const {
  auto it = maps_->byId.find(id);
  if (it == maps_->byId.end()) return nullptr;
  const kxDatabaseStageRecord* r = &kRecords[it->second];
  return IsSelectable(*r) ? r : nullptr;
}

const kxDatabaseStageRecord* kxDatabaseStage::FindByIndex(int32_t index) const {
  auto it = maps_->byIndex.find(index);
  if (it == maps_->byIndex.end()) return nullptr;
  const kxDatabaseStageRecord* r = &kRecords[it->second];
  return IsSelectable(*r) ? r : nullptr;
}

int32_t kxDatabaseStage::GetIndexById(uint32_t id) const {
  const kxDatabaseStageRecord* r = FindById(id);
  return r != nullptr ? r->index : -1;
}
