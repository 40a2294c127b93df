#pragma once
// What the online menu screens change in the running duel's parameters:
// the online match conditions, the duel mode, the rule's rounds and time
// limit and the sides' CPU flags. Defined with the duel; every call does
// nothing (or answers null / -1) while there is no duel manager.

#include <cstdint>

struct kxOnlineMatchCondition;

// The conditions kept in the duel parameters, null without a duel.
kxOnlineMatchCondition* kxOnlineDuelConditions();
// The duel parameters back to their defaults.
void kxOnlineDuelReset();
void kxOnlineDuelSetMode(int32_t mode);
int32_t kxOnlineDuelGetMode();
void kxOnlineDuelSetRoundCount(int32_t rounds);
void kxOnlineDuelSetTimeLimit(int32_t seconds);
int32_t kxOnlineDuelGetRoundCount();
int32_t kxOnlineDuelGetTimeLimit();
void kxOnlineDuelSetCpuFlag(int32_t side, int32_t cpu);
void kxOnlineDuelReloadRule();
