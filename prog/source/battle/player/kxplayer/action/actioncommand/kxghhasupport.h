#pragma once
// Helpers the super-attack cinematic and the throw share: removing the skill
// objects of both sides, the round-open test, the staged "SCM_GHA_HIT"
// event and the super-attack frame letterings.

#include <cstdint>

class kxPlayer;

// Skill objects whose owner's character code hashes to this stay.
constexpr uint32_t kxSkillKeepOwnerHash = 0x54a3375cu;

// Asks every skill object of both sides to end, except those whose owner's
// character code hashes to `keepOwnerHash` (0 keeps none).
void kxRemoveSkillObjectsExcept(uint32_t keepOwnerHash);
// No duel manager, or its round is in play and not decided yet.
bool kxIsRoundOpen();
// "SCM_GHA_HIT" to the duel judge, when the judge waits for staged events:
// the human side's counters must exist and, unless forced, counter 5 must
// be non-zero.
void kxNotifyGhaHit(bool forced);
// The side's super-attack frame lettering of `pattern` at the screen
// centre.
void kxShowGhaFrame(int32_t side, const char* pattern);
