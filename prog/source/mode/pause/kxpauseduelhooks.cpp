#include "mode/pause/kxpauseduelhooks.h"

namespace {
kxPauseDuelHooks g_pauseDuelHooks;
}  // namespace

void kxSetPauseDuelHooks(const kxPauseDuelHooks& hooks) { g_pauseDuelHooks = hooks; }

const kxPauseDuelHooks& kxGetPauseDuelHooks() { return g_pauseDuelHooks; }

int32_t kxPauseDuelMode() { return g_pauseDuelHooks.duelMode != nullptr ? g_pauseDuelHooks.duelMode() : 0; }

bool kxPauseRoundUndecided() {
  return g_pauseDuelHooks.roundUndecided != nullptr && g_pauseDuelHooks.roundUndecided() != 0;
}

int32_t kxPausePracticeRecordState() {
  return g_pauseDuelHooks.practiceRecordState != nullptr ? g_pauseDuelHooks.practiceRecordState() : 0;
}

bool kxPauseBothSidesCpu() { return g_pauseDuelHooks.bothSidesCpu != nullptr && g_pauseDuelHooks.bothSidesCpu() != 0; }
