#pragma once
// The game-wide record of the last battle's result. The battle scene's end
// stores what the modes read of the battle (side 0's character and life,
// the return type, the last round's result); the battle-end scene grades
// the evaluated side's performance into `evaluation`, which the result
// window, the battle end menu, the story and main modes and the online
// result screens read. The game object makes the one record at start-up.
//
// The grades are rank indexes 0..4 (0 S ... 4 D, 4 also for a side that did
// not win) of the battle result parameters, which turn the round records'
// sums into grades and points.

#include <cstdint>

#include "std/zokxstring.h"

// The graded result of one side (17 words, in this order).
struct kxBattleEvaluation {
  static constexpr int32_t kRounds = 5;
  int32_t timeGrade = 0;
  int32_t lifeGrade = 0;
  int32_t qualityGrade = 0;
  int32_t totalGrade = 0;
  int32_t averageTime = 0;
  int32_t averageLife = 0;
  // Per round: 0 won, 1 won or drawn by time-up, 2 perfect, 3 drawn, 5 and
  // 6 the two special finishes, 7 lost, 8 not played.
  int32_t roundMarks[kRounds] = {};
  int32_t timePoints = 0;
  int32_t lifePoints = 0;
  int32_t qualityPoints = 0;
  int32_t totalPoints = 0;
  int32_t pointsToNextGrade = 0;
  // 1 when the side got no evaluation (an arcade battle already recorded).
  int32_t noEvaluation = 0;
};
static_assert(sizeof(kxBattleEvaluation) == 17 * 4);

class kxBattleResultRecord {
 public:
  static constexpr int32_t kRounds = kxBattleEvaluation::kRounds;
  enum Grade : int32_t { kS = 0, kA = 1, kB = 2, kC = 3, kD = 4 };
  enum Mark : int32_t {
    kMarkWin = 0,
    kMarkTimeUp = 1,
    kMarkPerfect = 2,
    kMarkDraw = 3,
    kMarkFinishKind3 = 5,
    kMarkFinishKind2 = 6,
    kMarkLost = 7,
    kMarkNotPlayed = 8,
  };
  static constexpr int32_t kOverallGrade = 3;
  // Round times above this count as this.
  static constexpr int32_t kMaxRoundTime = 99;

  // The game object's record; null before it is installed.
  static kxBattleResultRecord* Get();
  static void SetInstance(kxBattleResultRecord* record);
  // Grade 0-3 (time, life, quality, overall) of the installed record; 0 for
  // another index or without a record.
  static int32_t GetLastGrade(int32_t index);

  kxBattleResultRecord() { Reset(); }

  void Reset();
  void SetValueA(int32_t v) { valueA = v; }
  void SetValueB(int32_t v) { valueB = v; }
  // Chooses the evaluated side by the duel's game mode, grades it into
  // `evaluation` and answers its total grade.
  int32_t Evaluate();
  // The side Evaluate grades.
  static int32_t GetEvaluatedSide();
  // Grades side 0 or 1 of the current duel into `out` (when given) and
  // answers the total grade. Only the first five rounds of the rules'
  // round count have records; a longer setting is evaluated over those.
  static int32_t EvaluateSide(int32_t side, kxBattleEvaluation* out);
  // The first four evaluation words for indexes 0..3; 0 for another index.
  int32_t GetGrade(int32_t index) const;

  int32_t returnType = 0;
  int32_t lastRoundResult = 0;
  zokxString names[3];
  void* reserved = nullptr;
  int32_t side0CharaId = 0;
  float side0Value = 1000.0f;
  int32_t valueA = 0;
  int32_t valueB = 0;
  int32_t valueC = 0;
  int32_t pairs[6] = {};
  kxBattleEvaluation evaluation;
};
