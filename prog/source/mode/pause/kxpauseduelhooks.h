#pragma once
// What the pause reads and writes of the running battle, answered by the
// battle (which installs them at start-up, kxSceneBattlePause::InstallDuelHooks):
// the pause's code stays free of the battle's headers, as the battle's
// pause scene derives from it. A missing answer counts as "no battle".

#include <cstdint>

struct kxPauseDuelHooks {
  // The running duel's game mode, 0 without a duel.
  int32_t (*duelMode)() = nullptr;
  // 1 while a duel's judge runs a round that has no result yet.
  int32_t (*roundUndecided)() = nullptr;
  // The practice recording state (0 or -1 while idle).
  int32_t (*practiceRecordState)() = nullptr;
  // 1 when both sides are played by the computer.
  int32_t (*bothSidesCpu)() = nullptr;
  // Clears the arcade bonus flag of the duel parameters.
  void (*clearArcadeBonus)() = nullptr;
  // A confirmed return to the battle root in the modes 3 to 5: the battle
  // record's end flags.
  void (*endBattleRecord)() = nullptr;
};

void kxSetPauseDuelHooks(const kxPauseDuelHooks& hooks);
const kxPauseDuelHooks& kxGetPauseDuelHooks();

// The answers, with the defaults of "no battle".
int32_t kxPauseDuelMode();
bool kxPauseRoundUndecided();
int32_t kxPausePracticeRecordState();
bool kxPauseBothSidesCpu();
