#pragma once
// The fighter of the Stand XOJ follows the end of the Stand's moves: it
// plays the same end animation on its own (the Stand not copying it) with
// the move's condition word, and reloads its command list for it, while it
// is still in a special move (its order).

#include <cstdint>

class kxStand_5_XOJ;

void kxXojFighterFollowsEnd(const kxStand_5_XOJ* stand, int32_t animationId, uint32_t condition);
