#pragma once
// Pushing overlapping bodies apart along the line of the duel. Both
// operations rewrite the horizontal part of the frame's movement of the
// characters they move and keep them on the duel axis: the corrected
// movement has no component across it.

#include "math/zokxvector.h"

class kxCharacterBase;
class kxPlayer;

// One character's share of a jostle.
struct kxJostleSample {
  zokxVector3 centre;    // of the push shape
  float radius = 0.0f;   // of the push shape, 0 without one
  zokxVector3 along;     // movement along the axis
  float speed = 0.0f;    // along-axis movement on the axis
  zokxVector3 across;    // movement across the axis
  zokxVector3 push;      // push direction
  zokxVector3 movement;  // the frame's movement
};

// Two overlapping fighters pushed apart; only side 0's fighter resolves the
// pair (B must be a fighter), so a pair is resolved once per frame.
void JostlePlayers(kxPlayer* a, kxCharacterBase* b);
// Fighter A pushed out of another moving body B (B is not changed).
void JostleBody(kxPlayer* a, kxCharacterBase* b);
