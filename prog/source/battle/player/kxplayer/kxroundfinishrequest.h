#pragma once
// What the duel's round finish asks of the fighter it keeps.

#include <cstdint>

struct kxRoundFinishRequest {
  int32_t resetMove = 1;  // the fighter and its linked player stop moving
  int32_t placement = 0;
  int32_t extra = 1;
};
