#include "savedata/kxsavearcade.h"

#include <algorithm>
#include <cstring>

#include "database/kxarcaderank.h"
#include "savedata/kxsavedata.h"

namespace {

bool IsArcadeStageIndex(int32_t i) { return i >= 0 && i < kArcadeStages; }

int32_t ClampArcadeScore(int32_t score) { return std::clamp(score, 0, kArcadeMaxScore); }

}  // namespace

kxSaveArcadeRecord* kxSaveData::GetArcadeRecord(int32_t c, int32_t k) {
  if (c < 0 || c >= kArcadeCharacters || k < 0 || k >= kArcadeCourses) return nullptr;
  return &arcade.records[c][k];
}

const kxSaveArcadeRecord* kxSaveData::GetArcadeRecord(int32_t c, int32_t k) const {
  return const_cast<kxSaveData*>(this)->GetArcadeRecord(c, k);
}

int32_t GetStageScore(const kxSaveArcadeRecord* r, int32_t i) {
  return r != nullptr && IsArcadeStageIndex(i) ? r->stageScores[i] : 0;
}

uint32_t GetStageValue(const kxSaveArcadeRecord* r, int32_t i) {
  return r != nullptr && IsArcadeStageIndex(i) ? r->stageValues[i] : 0;
}

int32_t GetStageRank(const kxSaveArcadeRecord* r, int32_t i) { return kxArcadeRank::GetStageRank(GetStageScore(r, i)); }

bool IsStageRecorded(const kxSaveArcadeRecord* r, int32_t i) { return GetStageValue(r, i) != 0; }

bool IsRecorded(const kxSaveArcadeRecord* r) {
  if (r == nullptr) return false;
  for (uint32_t value : r->stageValues)
    if (value != 0) return true;
  return false;
}

int32_t GetBestTotal(const kxSaveArcadeRecord* r) { return r != nullptr ? r->bestTotal : 0; }

bool HasBestValue(const kxSaveArcadeRecord* r) { return r != nullptr && r->bestValue != 0; }

int32_t GetRecordRank(const kxSaveArcadeRecord* r) {
  return IsRecorded(r) ? kxArcadeRank::GetTotalRank(r->bestTotal) : -1;
}

int32_t GetRecordRankScore(const kxSaveArcadeRecord* r) {
  return IsRecorded(r) ? kxArcadeRank::GetRankScore(r->bestTotal, GetRecordRank(r)) : 0;
}

bool SetStage(kxSaveArcadeRecord* r, bool force, int32_t i, int32_t score, uint32_t value) {
  if (r == nullptr || !IsArcadeStageIndex(i)) return false;
  if (!force && r->stageValues[i] != 0 && r->stageScores[i] >= score) return false;
  r->stageScores[i] = ClampArcadeScore(score);
  r->stageValues[i] = value;
  return true;
}

bool SetTotal(kxSaveArcadeRecord* r, bool force, int32_t total, uint32_t value) {
  if (r == nullptr) return false;
  if (!force && IsRecorded(r) && r->bestTotal >= total) return false;
  r->bestTotal = ClampArcadeScore(total);
  r->bestValue = value;
  return true;
}

void ClearRecord(kxSaveArcadeRecord* r) {
  if (r != nullptr) std::memset(static_cast<void*>(r), 0, sizeof *r);
}

bool RecordArcadeRun(kxSaveArcadeRecord* r, const int32_t* scores, const uint32_t* values, int32_t stages,
                     uint32_t totalValue) {
  if (r == nullptr || scores == nullptr || values == nullptr) return false;
  stages = std::clamp(stages, 0, kArcadeStages);
  int64_t sum = 0;
  for (int32_t i = 0; i < stages; ++i) sum += scores[i];
  const int32_t total = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  if (!SetTotal(r, false, total, totalValue)) return false;
  for (int32_t i = 0; i < stages; ++i) SetStage(r, true, i, scores[i], values[i]);
  return true;
}

bool IsRewardGiven(int32_t i) {
  const kxSaveData* save = GetSaveData();
  return save != nullptr && i >= 0 && i < kArcadeRewardFlags && save->arcade.rewardFlags[i] != 0;
}

void SetRewardGiven(int32_t i, uint8_t flag) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr || i < 0 || i >= kArcadeRewardFlags) return;
  if (save->arcade.rewardFlags[i] != flag) save->arcade.rewardFlags[i] = flag;
}

bool GetTopArcadeRecord(int32_t rank, kxSaveArcadeRecord* out, int32_t* character) {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr || rank < 0 || rank > 2) return false;
  struct Place {
    const kxSaveArcadeRecord* record;
    int32_t character;
    int32_t total;
  };
  Place places[3];
  for (Place& p : places) p = {&save->arcade.records[0][0], -1, 0};
  for (int32_t c = 0; c < kArcadeCharacters; ++c)
    for (int32_t k = 0; k < kArcadeCourses; ++k) {
      const kxSaveArcadeRecord* r = &save->arcade.records[c][k];
      if (!IsRecorded(r)) continue;
      const Place entry{r, c, r->bestTotal};
      if (entry.total > places[0].total) {
        places[2] = places[1];
        places[1] = places[0];
        places[0] = entry;
      } else if (entry.total > places[1].total) {
        places[2] = places[1];
        places[1] = entry;
      } else if (entry.total > places[2].total) {
        places[2] = entry;
      }
    }
  if (out != nullptr) *out = *places[rank].record;
  if (character != nullptr) *character = places[rank].character;
  return true;
}
