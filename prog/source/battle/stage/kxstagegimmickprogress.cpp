#include "battle/stage/kxstagegimmickprogress.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "database/kxdatabasecommon.h"
#include "database/kxdatabasestage.h"
#include "savedata/kxsavedata.h"

namespace {

// Stages above this version keep no gimmick marks; the marks cover the
// first 32 database rows.
constexpr int32_t kMaxVersion = 100;
constexpr int32_t kMarkedRows = 32;

bool Counts(const kxDatabaseStageRecord& r) {
  return kxIsContentAvailable(r.availability, r.version) && r.version <= kMaxVersion;
}

void RecordProgress(int32_t side, int32_t kind, int32_t stageCounter, int32_t allCounter) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  kxSaveData* save = GetSaveData();
  if (duel == nullptr || save == nullptr || !duel->GetDuelParam().IsHumanSide(side)) return;
  const uint32_t stage = static_cast<uint32_t>(duel->GetDuelParam().GetStageId());
  const kxDatabaseStageRecord* rows = kxDatabaseStage::GetRecords();
  const kxDatabaseStageRecord* row = nullptr;
  for (int32_t i = 0; i < kxDatabaseStage::kRecordCount && row == nullptr; ++i)
    if (rows[i].id == stage) row = &rows[i];
  if (row == nullptr || !Counts(*row)) return;
  if (row->index >= 0 && row->index < kMarkedRows) {
    save->SetStageGimmickMark(kind, row->index);
    AddSaveStatistic(stageCounter);
  }
  int32_t marked = 0, needed = 0;
  for (int32_t i = 0; i < kxDatabaseStage::kRecordCount; ++i) {
    const kxDatabaseStageRecord& r = rows[i];
    if (!Counts(r)) continue;
    if (r.availability == 1) ++needed;
    if (r.index >= 0 && r.index < kMarkedRows && save->TestStageGimmickMark(kind, r.index)) ++marked;
  }
  if (marked >= needed) AddSaveStatistic(allCounter);
}

}  // namespace

void RecordGimmickTriggerProgress(int32_t side) { RecordProgress(side, kxSaveData::kGimmickTriggerMark, 33, 34); }

void RecordGimmickHitProgress(int32_t side) { RecordProgress(side, kxSaveData::kGimmickHitMark, 35, 36); }
