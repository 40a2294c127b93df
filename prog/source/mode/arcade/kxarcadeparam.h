#pragma once
// The arcade mode's three parameter tables, read once at start-up: the CPU
// level of each of the eight battles per difficulty
// ("data/param/arcade/ArcadeCpuParam.bin.tgbin"), the total-score
// thresholds of the run grades ("ArcadeResultParam") and the one-time
// rewards for clearing the ladder with many characters
// ("ArcadeRewardParam"). Rows are keyed by the name hash of their row name;
// of two rows whose names hash alike the first in the file is kept. A
// reward row's file index is also the index of its received flag in the
// save data, which keeps 32,768 of them: rows at a higher index are not
// stored.

#include <cstddef>
#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstring.h"

class kxArcadeParam {
 public:
  static constexpr const char* kCpuPath = "data/param/arcade/ArcadeCpuParam.bin.tgbin";
  static constexpr const char* kCpuChunk = "ArcadeCpuParam";
  static constexpr const char* kResultPath = "data/param/arcade/ArcadeResultParam.bin.tgbin";
  static constexpr const char* kResultChunk = "ArcadeResultParam";
  static constexpr const char* kRewardPath = "data/param/arcade/ArcadeRewardParam.bin.tgbin";
  static constexpr const char* kRewardChunk = "ArcadeRewardParam";
  static constexpr size_t kCpuRowSize = 40;
  static constexpr size_t kResultRowSize = 32;
  static constexpr size_t kRewardRowSize = 40;
  static constexpr int32_t kBattles = 8;
  static constexpr int32_t kGrades = 5;
  static constexpr int32_t kRewardFlags = 32768;

  struct CpuRow {
    zokxString name;
    int32_t levels[kBattles] = {};
  };
  struct ResultRow {
    zokxString name;
    int32_t thresholds[kGrades] = {};
  };
  struct RewardRow {
    zokxString name;
    int32_t index = 0;  // the row's index in the file
    int32_t difficulty = 0;
    int32_t required[kGrades] = {};
    int32_t gold = 0;
  };

  virtual ~kxArcadeParam() = default;

  // Deletes any instance and makes a new one (null when that fails).
  static kxArcadeParam* Create();
  static void Destroy();
  static kxArcadeParam* Get();

  // The three tables of the loaded files; a missing file leaves its table
  // as it was. Loading again adds rows not yet present.
  void Load();
  void LoadCpuParam();
  void LoadResultParam();
  void LoadRewardParam();
  void LoadCpuPayload(const uint8_t* data, size_t size);
  void LoadResultPayload(const uint8_t* data, size_t size);
  void LoadRewardPayload(const uint8_t* data, size_t size);

  // Null for a null name or a missing row.
  const CpuRow* FindCpuRow(const char* name) const;
  const ResultRow* FindResultRow(const char* name) const;
  // The reward row stored with that file index, null when none.
  const RewardRow* FindRewardRow(int32_t index) const;
  size_t GetRewardRowCount() const { return rewardRows_.size(); }

 private:
  zokxMap<int32_t, CpuRow> cpuRows_;
  zokxMap<int32_t, ResultRow> resultRows_;
  zokxMap<int32_t, RewardRow> rewardRows_;
};

// The row name of difficulty 0..4 ("VERYEASY" .. "VERYHARD"), null for
// another value.
const char* GetArcadeDifficultyName(int32_t difficulty);
// The CPU level of battle 0..7 at a difficulty; 2 without the table, the
// row or for a battle outside the ladder.
int32_t GetArcadeCpuLevel(int32_t difficulty, int32_t battle);
// The first grade g of 0..4 with total >= threshold g of "JUDGE_TOTAL_8";
// 0 when none or without the table.
int32_t GetArcadeTotalGrade(int32_t total);
// For grade 1..4 threshold (grade - 1) - total; 0 otherwise.
int32_t GetArcadePointsToNextGrade(int32_t grade, int32_t total);
