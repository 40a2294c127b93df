#pragma once
// The round judge of a duel. Its goal entries are filled from the duel
// rules before a battle; the round logic itself lives with the judge's
// owner and is added there. Until then the judge keeps the entries and the
// time values the duel manager hands it.

#include <cstdint>

#include "std/zokxstring.h"

class kxDuelJudge {
 public:
  // A named goal condition: kind (-1 none), threshold, name, and a
  // comma-separated list of aliases.
  struct ScmWait {
    int32_t id = -1;
    int32_t value = 0;
    zokxString name;
    zokxString aliases;
  };
  static constexpr int32_t kMaxResultGoals = 3;
  static constexpr int32_t kMaxGoals = 10;

  virtual ~kxDuelJudge() = default;

  void Reset() {
    resultGoalCount = 0;
    goalCount = 0;
    for (ScmWait& w : resultGoals) w = ScmWait{};
    for (ScmWait& w : goals) w = ScmWait{};
    remainingSeconds = 0;
    limitSeconds = 0;
  }
  void AddResultGoal(const ScmWait& entry) {
    if (resultGoalCount < kMaxResultGoals) resultGoals[resultGoalCount++] = entry;
  }
  void AddGoal(const ScmWait& entry) {
    if (goalCount < kMaxGoals) goals[goalCount++] = entry;
  }
  void SetRemainingSeconds(int32_t s) { remainingSeconds = s; }
  void SetLimitSeconds(int32_t s) { limitSeconds = s; }
  void Update() {}

  ScmWait resultGoals[kMaxResultGoals];
  int32_t resultGoalCount = 0;
  ScmWait goals[kMaxGoals];
  int32_t goalCount = 0;
  int32_t remainingSeconds = 0;
  int32_t limitSeconds = 0;
};
