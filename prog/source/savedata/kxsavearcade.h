#pragma once
// The arcade records: per character id (0-127) and course (0-4) the best run,
// its total with one accompanying value and that run's 16 stage scores with
// one value each, and the flags of the arcade rewards handed out. Every
// operation takes the record by pointer and does nothing on null (false, 0
// or -1); a stage index outside 0-15 reads 0 and changes nothing.

#include <cstdint>

struct kxSaveArcadeRecord;

constexpr int32_t kArcadeStages = 16;
constexpr int32_t kArcadeCharacters = 128;
constexpr int32_t kArcadeCourses = 5;
constexpr int32_t kArcadeRewardFlags = 64;
constexpr int32_t kArcadeMaxScore = 99999999;

int32_t GetStageScore(const kxSaveArcadeRecord* r, int32_t i);
uint32_t GetStageValue(const kxSaveArcadeRecord* r, int32_t i);
// The arcade rank of stage score i.
int32_t GetStageRank(const kxSaveArcadeRecord* r, int32_t i);
bool IsStageRecorded(const kxSaveArcadeRecord* r, int32_t i);
// Any stage value is nonzero.
bool IsRecorded(const kxSaveArcadeRecord* r);
int32_t GetBestTotal(const kxSaveArcadeRecord* r);
bool HasBestValue(const kxSaveArcadeRecord* r);
// -1 while not recorded, else the rank of the best total.
int32_t GetRecordRank(const kxSaveArcadeRecord* r);
// 0 while not recorded, else the rank score of the best total with its rank.
int32_t GetRecordRankScore(const kxSaveArcadeRecord* r);
// Unless `force`: false and no change while stage i is recorded with a score
// of at least `score`. Otherwise stores the score (clamped to 0-99,999,999)
// and the value and answers true.
bool SetStage(kxSaveArcadeRecord* r, bool force, int32_t i, int32_t score, uint32_t value);
// Unless `force`: false and no change while the record is recorded with a
// best total of at least `total`. Otherwise stores the total (clamped) and
// its value and answers true.
bool SetTotal(kxSaveArcadeRecord* r, bool force, int32_t total, uint32_t value);
// The 16 scores and values, the best total and its value := 0.
void ClearRecord(kxSaveArcadeRecord* r);

// The end of an arcade run: SetTotal with the sum of the stage scores, and
// only when that is a new best the run's stages replace the stored ones
// (`stages` entries, at most 16). Answers whether the run was a new best.
bool RecordArcadeRun(kxSaveArcadeRecord* r, const int32_t* scores, const uint32_t* values, int32_t stages,
                     uint32_t totalValue);

// Reward flag i (0-63) of the live record; false and no write outside them
// or without a record. The setter writes only when the byte differs.
bool IsRewardGiven(int32_t i);
void SetRewardGiven(int32_t i, uint8_t flag);

// The live record's three best runs by best total (ties: the lower character
// id, then course, first). `rank` 0-2; `out` receives a copy of that place's
// record and `character` its character id, or a copy of record (0, 0) and -1
// for an empty place. False without a record or for another rank.
bool GetTopArcadeRecord(int32_t rank, kxSaveArcadeRecord* out, int32_t* character);
