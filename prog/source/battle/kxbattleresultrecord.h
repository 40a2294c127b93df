#pragma once
// The battle result record: the grades and points of the finished battle
// for the side whose result is shown, filled by the battle's result
// evaluation when the battle-end scene begins and read by the result
// window. The game object keeps one (kxGame's battle result object); while
// it is missing the window shows the record's defaults (every grade D, no
// round played).

#include <cstdint>

struct kxBattleResultRecord {
  static constexpr int32_t kRounds = 5;
  // Grades: 0 S, 1 A, 2 B, 3 C, 4 D.
  enum Grade : int32_t { kS = 0, kA = 1, kB = 2, kC = 3, kD = 4 };
  // Round kinds: 8 not played, 7 lost (see the result window for the
  // others).
  static constexpr int32_t kRoundNotPlayed = 8;
  static constexpr int32_t kRoundLost = 7;

  int32_t timeGrade = kD;
  int32_t lifeGrade = kD;
  int32_t qualityGrade = kD;
  int32_t totalGrade = kD;
  int32_t averageSeconds = 0;
  int32_t averageLifePercent = 0;
  int32_t roundKinds[kRounds] = {kRoundNotPlayed, kRoundNotPlayed, kRoundNotPlayed, kRoundNotPlayed, kRoundNotPlayed};
  int32_t timePoints = 0;
  int32_t lifePoints = 0;
  int32_t qualityPoints = 0;
  int32_t totalPoints = 0;
  int32_t pointsToNextGrade = 0;
  // 1 when a message replaced the evaluation (the grades are then D).
  int32_t messageFlag = 0;
};

// The game object's battle result object: the record of the last battle.
class kxBattleResultParam {
 public:
  kxBattleResultRecord record;
};
