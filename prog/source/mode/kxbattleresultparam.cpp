#include "mode/kxbattleresultparam.h"

#include <cstring>

#include "cmn/kxgame.h"
#include "cmn/kxstringtable.h"
#include "database/kxparampayload.h"
#include "zokxhash.h"

namespace {

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

int64_t ReadI64(const uint8_t* p) {
  return static_cast<int64_t>(static_cast<uint64_t>(ReadU32(p)) | static_cast<uint64_t>(ReadU32(p + 4)) << 32);
}

// The zero-terminated name a row's offset field points to, when it starts
// and ends inside the payload; "" for offset 0 or a name outside it.
const char* RowName(const uint8_t* data, size_t size, size_t row) {
  const int64_t offset = ReadI64(data + row);
  if (offset == 0) return "";
  if (offset < 0 ? static_cast<uint64_t>(-(offset + 1)) >= row : static_cast<uint64_t>(offset) >= size - row) return "";
  const size_t at = static_cast<size_t>(static_cast<int64_t>(row) + offset);
  if (std::memchr(data + at, 0, size - at) == nullptr) return "";
  return reinterpret_cast<const char*>(data + at);
}

// The first i of 0..4 the test accepts, 4 when none does.
template <class Test>
int32_t Rank(const kxBattleResultParam::Row* row, Test test) {
  if (row == nullptr) return 0;
  for (int32_t i = 0; i < kxBattleResultParam::kValueCount; ++i)
    if (test(row->values[i])) return i;
  return 4;
}

}  // namespace

kxBattleResultParam* kxBattleResultParam::Get() { return kxGame::Get().owned.battleResultParam; }

void kxBattleResultParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRowSize);
  LoadPayload(data, static_cast<size_t>(size));
}

void kxBattleResultParam::LoadPayload(const uint8_t* data, size_t size) {
  point_ = nullptr;
  if (data != nullptr && size >= kHeaderSize) {
    const uint32_t declared = ReadU32(data + 4);
    const int64_t offset = ReadI64(data + 8);
    if (offset > 0 && static_cast<uint64_t>(offset) <= size - 8) {
      const size_t first = 8 + static_cast<size_t>(offset);
      const size_t fitting = (size - first) / kRowSize;
      const size_t count = declared < fitting ? declared : fitting;
      for (size_t r = 0; r < count; ++r) {
        const size_t at = first + r * kRowSize;
        Row row;
        row.name = RowName(data, size, at);
        row.hash = NameCrc32String(row.name.c_str());
        for (int32_t i = 0; i < kValueCount; ++i)
          row.values[i] = static_cast<int32_t>(ReadU32(data + at + 8 + 4 * static_cast<size_t>(i)));
        rows_[static_cast<int32_t>(row.hash)] = row;
      }
    }
  }
  point_ = Find("ID_POINT");
}

void kxBattleResultParam::Clear() {
  rows_.clear();
  point_ = nullptr;
}

const kxBattleResultParam::Row* kxBattleResultParam::Find(const char* name) const {
  if (name == nullptr) return nullptr;
  const auto it = rows_.find(static_cast<int32_t>(NameCrc32String(name)));
  return it != rows_.end() ? &it->second : nullptr;
}

int32_t kxBattleResultParam::GetValue(const char* name, int32_t index) const {
  const Row* row = Find(name);
  return row != nullptr && index >= 0 && index < kValueCount ? row->values[index] : 0;
}

int32_t kxBattleResultParam::GetGp(int32_t index) const { return GetValue("ID_GP", index); }

int32_t kxBattleResultParam::GetPoint(int32_t index) const {
  const Row* row = point_ != nullptr ? point_ : Find("ID_POINT");
  return row != nullptr && index >= 0 && index < kValueCount ? row->values[index] : 0;
}

int32_t kxBattleResultParam::GetArcadeDifficultRate(int32_t index) const {
  if (index < 0 || index >= kValueCount) return 0;
  const Row* row = Find("ID_GP_ARCADE_DIFFICULT_RATE");
  return row != nullptr ? row->values[index] : 100;
}

int32_t kxBattleResultParam::GetTournamentFirstChampionGp(int32_t index) const {
  return GetValue("ID_GP_TOURNAMENT_FIRST_CHAMPION", index);
}

int32_t kxBattleResultParam::GetEndlessGp(int32_t first, int32_t up) const {
  return GetValue(up != 0 ? "ID_GP_ENDLESS_UP" : "ID_GP_ENDLESS", first != 0 ? 0 : 4);
}

int32_t kxBattleResultParam::GetTeamGp(int32_t first) const { return GetValue("ID_GP_TEAM", first != 0 ? 0 : 4); }

int32_t kxBattleResultParam::GetTournamentGp(int32_t index, int32_t tournament, int32_t third, int32_t second) const {
  if (index > 4) return 0;
  if (tournament == 0) return GetValue("ID_GP", 4);
  const char* row = third != 0 ? "ID_GP_TOURNAMENT_3" : (second != 0 ? "ID_GP_TOURNAMENT_2" : "ID_GP_TOURNAMENT_1");
  return GetValue(row, index);
}

int32_t kxBattleResultParam::GetLifeRank(float a, int32_t b) const {
  return Rank(Find("ID_LIFE"), [&](int32_t v) { return a >= static_cast<float>(static_cast<int64_t>(b) * v); });
}

int32_t kxBattleResultParam::GetQualityRank(int32_t a, int32_t b) const {
  return Rank(Find("ID_QUALITY"), [&](int32_t v) { return a >= static_cast<int64_t>(b) * v; });
}

int32_t kxBattleResultParam::GetTotalRank(int32_t a) const {
  return Rank(Find("ID_TOTAL"), [&](int32_t v) { return a >= v; });
}

int32_t kxBattleResultParam::GetTimeRank(int32_t a, int32_t b) const {
  return Rank(Find("ID_TIME"), [&](int32_t v) { return static_cast<int64_t>(b) * v >= a; });
}

int32_t kxBattleResultParam::GetTotalToNext(int32_t a, int32_t index) const {
  if (index < 1 || index > kValueCount) return 0;
  const Row* row = Find("ID_TOTAL");
  return row != nullptr ? row->values[index - 1] - a : 0;
}
