#pragma once
// Where a point lies from a fighter, measured along the duel line: the duel
// axis turned to the fighter's facing is the forward direction F, and the
// point's horizontal offset d from the fighter splits into l = dot(d, F)
// along the line and m = |d - F*l| across it. kxPlayer::LocateOnDuelLine and
// kxPlayer::LocatePoint fill these records; every flag is 0 or 1.

#include <cstdint>

struct kxDuelLinePlacement {
  int32_t ahead = 0;   // l > 0
  int32_t behind = 0;  // l <= 0
  // The side of the line the point lies on, by the sign of cross(d, F).z
  // and the fighter's facing: near when it is negative facing 0, or not
  // negative facing 1.
  int32_t nearSide = 0;
  int32_t farSide = 0;
  int32_t outside = 0;  // m > half-width
  int32_t inside = 0;
  // Inside only: l <= near limit, l <= far limit.
  int32_t withinNear = 0;
  int32_t withinFar = 0;
};

struct kxDuelPointPlacement {
  int32_t ahead = 0;
  int32_t behind = 0;
  int32_t farSide = 0;
  int32_t nearSide = 0;
  int32_t within = 0;  // horizontal distance <= radius
  int32_t beyond = 0;
};
