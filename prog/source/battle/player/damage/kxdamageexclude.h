#pragma once
// The exclusion of traded hits: when the two sides hit each other in the
// same duel frame, the weaker attack is cancelled. The task
// "kxDamageExclude::Calculate" runs once per duel frame between the
// judgement and the resolution of the damage components; it pairs every
// judged hit received by a side-0 character (the fighter, then its support
// character) with every judged hit received by a side-1 character and marks
// the losing hit as excluded. A priority tie is broken by a draw from the
// side-0 fighter's duel-seeded generator, so that both machines of an online
// match settle a trade alike.

#include <cstdint>

class kxPlayer;
struct kxDamageInfo;

class kxDamageExclude {
 public:
  // The duel's task: the characters of both sides of the current duel.
  static void Calculate();
  // The exclusion over the characters of each side (fighter, then support
  // character; null entries are skipped). `tieBreaker` draws the tie bit.
  static void Calculate(kxPlayer* const side0[2], kxPlayer* const side1[2], kxPlayer* tieBreaker);
  // The priority of a hit received by `receiver` (0: takes no part).
  static int32_t GetPriority(const kxDamageInfo& hit, const kxPlayer* receiver);
};
