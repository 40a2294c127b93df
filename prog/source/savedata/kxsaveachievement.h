#pragma once
// Achievement progress and play time. Each of the 46 achievements (0-45) has
// a counter in the save record; a game event adds one and the achievement is
// unlocked through the platform as soon as its counter reaches the threshold
// (1 for every achievement), and again on every later count. The event
// reports turn game events into achievement numbers; indices outside their
// tables do nothing. The play time counts microseconds of play on the
// platform's monotonic clock while counting is on.

#include <cstdint>

struct kxSavePlayTimeBlock;

constexpr int32_t kAchievementCount = 46;

// What the reports read of the battle in progress. Defined by the battle
// core beside its duel manager; `exists` is false while no battle runs.
struct kxSaveBattleView {
  bool exists = false;
  int32_t mode = 0;
  int32_t stageId = 0;
  // The main-mode panel of the battle (-1 without one).
  int32_t panelGroup = -1;
  int32_t panelIndex = -1;
  // The story group of the battle (-1: the battle keeps none).
  int32_t storyGroup = -1;
  // The side that won the match, -1 while undecided.
  int32_t matchWinner = -1;
  bool humanSide[2] = {false, false};
};
kxSaveBattleView GetSaveBattleView();

// The platform unlock that IncrementAchievement calls (the application's
// UnlockAchievement in the running game); null unlocks nothing.
using kxAchievementUnlockFn = void (*)(int32_t n);
void SetAchievementUnlockHook(kxAchievementUnlockFn unlock);
kxAchievementUnlockFn GetAchievementUnlockHook();

int32_t GetAchievementThreshold(int32_t n);
// Counter n := min(counter + 1, 134,217,727) on the live record; at the
// threshold the achievement is unlocked. Answers whether the threshold is
// reached; false and nothing for n outside 0-45 or without a record.
bool IncrementAchievement(int32_t n);

// Battle event k (0-7, achievements 22-29) of a human-controlled side.
void ReportBattleEvent(int32_t k, int32_t side);
// Mode event k (0-6, achievements 39-45); the 100th and every later count of
// achievement 43 also counts 45.
void ReportModeEvent(int32_t k);
// The size of the collection: 100 items count achievement 20, 500 also 21.
void ReportCollection();
int32_t CountCollection();
// The stage events of a human-controlled side on the battle's stage: flags
// W (achievements 33/34), X (35/36) and Y (37/38). The first achievement
// counts for the stage, the second once every eligible stage is flagged.
void ReportStageEventW(int32_t side);
void ReportStageEventX(int32_t side);
void ReportStageEventY(int32_t side);
// Stage slots 0-31 whose stage row has kind 1, is usable and numbered up to
// 100.
int32_t CountEligibleStages();
// The story and main-mode reports.
void ReportStoryGroupCleared();
void ReportMainModeGroupCleared();
void ReportMainModePanelCleared();
void ReportMainModeProgress(int32_t extra);

// ---- play time
constexpr uint64_t kMaxPlayTimeMicroseconds = 35999999000000ull;
// The block's play time in whole seconds.
int64_t GetPlayTimeSeconds(const kxSavePlayTimeBlock* block);
// The mark the next measurement counts from: `t`, or now when `t` is 0.
void SetPlayTimeMark(uint64_t t);
uint64_t GetPlayTimeMark();
// Stores the flag and sets the mark to now (off on the title screen, on
// from the mode select; on at process start).
void SetPlayTimeCounting(int32_t on);
int32_t IsPlayTimeCounting();
// Adds the time since the mark (`t`, or now when 0) to the live record, at
// most up to 9,999:59:59; a time before the mark adds nothing.
void AddPlayTime(uint64_t t);
// The frame task: while counting, adds the time since the mark and moves the
// mark to now.
void PlayTimeTask();
