#pragma once
// The numbers battle results are graded and paid with: one table of named
// rows of five values each ("ID_TIME", "ID_LIFE", "ID_QUALITY", "ID_TOTAL",
// "ID_POINT", the gold rows "ID_GP..." and the arcade difficulty rates),
// read once at start-up from "data/param/battle/BattleResultParam.bin.tgbin".
// The game object owns the one table; every getter answers its "missing"
// value (0, or 100 for the arcade difficulty rate) while a row is absent.
//
// Rank tests (rank 0 is the best of five): the descending test (life,
// quality, total) gives the first i in 0..4 with a >= b x value[i], the
// ascending test (time) the first i with b x value[i] >= a; 4 when none
// matches, 0 when the row is missing.

#include <cstddef>
#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstring.h"

class kxBattleResultParam {
 public:
  static constexpr const char* kPath = "data/param/battle/BattleResultParam.bin.tgbin";
  static constexpr const char* kChunkName = "BattleResultParam";
  static constexpr int32_t kValueCount = 5;
  // Payload: {unused, u32 row count, i64 offset of the rows counted from
  // its own field}; rows of {i64 name offset counted from the row, five
  // i32 values, unused}.
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRowSize = 32;

  struct Row {
    uint32_t hash = 0;
    zokxString name;
    int32_t values[kValueCount] = {};
  };

  // The game object's table, null before it is made.
  static kxBattleResultParam* Get();

  // Reads the rows of the loaded file (nothing when it is not loaded).
  void Load();
  // Reads the rows of a chunk payload; rows and names that lie outside it
  // are not read.
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear();
  bool IsEmpty() const { return rows_.empty(); }

  // value[index] of the row; 0 when the row is missing or the index lies
  // outside 0..4.
  int32_t GetValue(const char* name, int32_t index) const;
  int32_t GetGp(int32_t index) const;
  int32_t GetPoint(int32_t index) const;
  int32_t GetArcadeDifficultRate(int32_t index) const;
  int32_t GetTournamentFirstChampionGp(int32_t index) const;
  // "ID_GP_ENDLESS_UP" with `up`, else "ID_GP_ENDLESS": value[0] when
  // `first`, else value[4].
  int32_t GetEndlessGp(int32_t first, int32_t up) const;
  // "ID_GP_TEAM": value[0] when `first`, else value[4].
  int32_t GetTeamGp(int32_t first) const;
  // Index above 4: 0. Outside a tournament "ID_GP" value[4], whatever the
  // index; in one value[index] of "ID_GP_TOURNAMENT_3" (third),
  // "ID_GP_TOURNAMENT_2" (second) or else "ID_GP_TOURNAMENT_1".
  int32_t GetTournamentGp(int32_t index, int32_t tournament, int32_t third, int32_t second) const;
  int32_t GetTournamentGpFirst(int32_t tournament, int32_t third, int32_t second) const {
    return GetTournamentGp(0, tournament, third, second);
  }
  int32_t GetLifeRank(float a, int32_t b) const;
  int32_t GetQualityRank(int32_t a, int32_t b) const;
  int32_t GetTotalRank(int32_t a) const;
  int32_t GetTimeRank(int32_t a, int32_t b) const;
  // "ID_TOTAL" value[index - 1] - a for an index of 1..5; 0 for another
  // index or without the row.
  int32_t GetTotalToNext(int32_t a, int32_t index) const;

 private:
  const Row* Find(const char* name) const;

  zokxMap<int32_t, Row> rows_;
  const Row* point_ = nullptr;
};
