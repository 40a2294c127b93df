#pragma once
// The game-wide record of the last battle's result as the result screens and
// the reward windows read it: the evaluated side's grades (0 best, 4 worst)
// and points. Only the grades are kept here so far; the battle end fills
// them once the battle's evaluation exists. Without a record every grade
// reads 0.

#include <cstdint>

struct kxBattleEvaluation {
  int32_t timeGrade = 0;
  int32_t lifeGrade = 0;
  int32_t qualityGrade = 0;
  int32_t totalGrade = 0;
};

class kxBattleResultRecord {
 public:
  static constexpr int32_t kOverallGrade = 3;

  // The process-wide record; null until one is installed.
  static kxBattleResultRecord* Get();
  static void SetInstance(kxBattleResultRecord* record);
  // The grade of index 0-3 (time, life, quality, overall) of the installed
  // record; 0 for another index or without a record.
  static int32_t GetLastGrade(int32_t index);

  // Grades 0-3 (time, life, quality, overall); 0 for any other index.
  int32_t GetGrade(int32_t index) const;

  kxBattleEvaluation evaluation;
};
