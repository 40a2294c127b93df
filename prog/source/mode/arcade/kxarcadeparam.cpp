#include "mode/arcade/kxarcadeparam.h"

#include "cmn/kxstringtable.h"
#include "database/kxparampayload.h"
#include "memory/zokxmemory.h"
#include "mode/kxnamedrowtable.h"
#include "zokxhash.h"

namespace {

kxArcadeParam* g_arcadeParam = nullptr;

constexpr const char* kArcadeTotalRow = "JUDGE_TOTAL_8";

int32_t ArcadeRowKey(const char* name) { return static_cast<int32_t>(NameCrc32String(name)); }

template <class Load>
void LoadArcadeTable(const char* path, const char* chunk, Load load) {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(path, chunk, &size);
  if (data != nullptr && size > 0) load(data, static_cast<size_t>(size));
}

template <class Row>
const Row* FindArcadeRow(const zokxMap<int32_t, Row>& rows, const char* name) {
  if (name == nullptr) return nullptr;
  const auto it = rows.find(ArcadeRowKey(name));
  return it != rows.end() ? &it->second : nullptr;
}

}  // namespace

kxArcadeParam* kxArcadeParam::Create() {
  Destroy();
  g_arcadeParam = ZOKX_NEW kxArcadeParam();
  return g_arcadeParam;
}

void kxArcadeParam::Destroy() {
  if (g_arcadeParam == nullptr) return;
  zokxDestroy(g_arcadeParam);
  g_arcadeParam = nullptr;
}

kxArcadeParam* kxArcadeParam::Get() { return g_arcadeParam; }

void kxArcadeParam::Load() {
  LoadCpuParam();
  LoadResultParam();
  LoadRewardParam();
}

void kxArcadeParam::LoadCpuParam() {
  LoadArcadeTable(kCpuPath, kCpuChunk, [this](const uint8_t* d, size_t s) {
    kxReportRowsBeyondPayload(kCpuPath, d, s, kCpuRowSize);
    LoadCpuPayload(d, s);
  });
}

void kxArcadeParam::LoadResultParam() {
  LoadArcadeTable(kResultPath, kResultChunk, [this](const uint8_t* d, size_t s) {
    kxReportRowsBeyondPayload(kResultPath, d, s, kResultRowSize);
    LoadResultPayload(d, s);
  });
}

void kxArcadeParam::LoadRewardParam() {
  LoadArcadeTable(kRewardPath, kRewardChunk, [this](const uint8_t* d, size_t s) {
    kxReportRowsBeyondPayload(kRewardPath, d, s, kRewardRowSize);
    LoadRewardPayload(d, s);
  });
}

void kxArcadeParam::LoadCpuPayload(const uint8_t* data, size_t size) {
  kxNamedRowTable::ForEachRow(data, size, kCpuRowSize, [this](int32_t, const uint8_t* at, const char* name) {
    CpuRow row;
    row.name = name;
    for (int32_t i = 0; i < kBattles; ++i) row.levels[i] = kxNamedRowTable::ReadI32(at + 8 + 4 * i);
    cpuRows_.emplace(ArcadeRowKey(name), row);
  });
}

void kxArcadeParam::LoadResultPayload(const uint8_t* data, size_t size) {
  kxNamedRowTable::ForEachRow(data, size, kResultRowSize, [this](int32_t, const uint8_t* at, const char* name) {
    ResultRow row;
    row.name = name;
    for (int32_t i = 0; i < kGrades; ++i) row.thresholds[i] = kxNamedRowTable::ReadI32(at + 8 + 4 * i);
    resultRows_.emplace(ArcadeRowKey(name), row);
  });
}

void kxArcadeParam::LoadRewardPayload(const uint8_t* data, size_t size) {
  kxNamedRowTable::ForEachRow(data, size, kRewardRowSize, [this](int32_t index, const uint8_t* at, const char* name) {
    if (index >= kRewardFlags) return;
    RewardRow row;
    row.name = name;
    row.index = index;
    row.difficulty = kxNamedRowTable::ReadI32(at + 8);
    for (int32_t i = 0; i < kGrades; ++i) row.required[i] = kxNamedRowTable::ReadI32(at + 12 + 4 * i);
    row.gold = kxNamedRowTable::ReadI32(at + 32);
    rewardRows_.emplace(ArcadeRowKey(name), row);
  });
}

const kxArcadeParam::CpuRow* kxArcadeParam::FindCpuRow(const char* name) const { return FindArcadeRow(cpuRows_, name); }

const kxArcadeParam::ResultRow* kxArcadeParam::FindResultRow(const char* name) const {
  return FindArcadeRow(resultRows_, name);
}

const kxArcadeParam::RewardRow* kxArcadeParam::FindRewardRow(int32_t index) const {
  for (const auto& [key, row] : rewardRows_)
    if (row.index == index) return &row;
  return nullptr;
}

const char* GetArcadeDifficultyName(int32_t difficulty) {
  static constexpr const char* kNames[] = {"VERYEASY", "EASY", "NORMAL", "HARD", "VERYHARD"};
  return difficulty >= 0 && difficulty < 5 ? kNames[difficulty] : nullptr;
}

int32_t GetArcadeCpuLevel(int32_t difficulty, int32_t battle) {
  const kxArcadeParam* param = kxArcadeParam::Get();
  const kxArcadeParam::CpuRow* row =
      param != nullptr ? param->FindCpuRow(GetArcadeDifficultyName(difficulty)) : nullptr;
  if (row == nullptr || battle < 0 || battle >= kxArcadeParam::kBattles) return 2;
  return row->levels[battle];
}

int32_t GetArcadeTotalGrade(int32_t total) {
  const kxArcadeParam* param = kxArcadeParam::Get();
  const kxArcadeParam::ResultRow* row = param != nullptr ? param->FindResultRow(kArcadeTotalRow) : nullptr;
  if (row == nullptr) return 0;
  for (int32_t g = 0; g < kxArcadeParam::kGrades; ++g)
    if (total >= row->thresholds[g]) return g;
  return 0;
}

int32_t GetArcadePointsToNextGrade(int32_t grade, int32_t total) {
  const kxArcadeParam* param = kxArcadeParam::Get();
  const kxArcadeParam::ResultRow* row = param != nullptr ? param->FindResultRow(kArcadeTotalRow) : nullptr;
  if (row == nullptr || grade < 1 || grade >= kxArcadeParam::kGrades) return 0;
  return row->thresholds[grade - 1] - total;
}
