#pragma once
// The conditions of a wanted online match, written by the search-condition
// screen and the quick match and turned into search filters or the
// attributes of a new lobby by the online battle-menu manager.

#include <cstdint>

struct kxOnlineMatchCondition {
  int32_t rankMode = -1;     // -1 no rank filter, 0 within the rank window, 1 above one's own points
  int32_t roundChoice = -1;  // -1 any
  int32_t timeChoice = -1;   // -1 any
  int32_t reserved = 0;
  int32_t extraChoice = -1;
  int32_t areaChoice = -1;  // -1 any area, 0 the player's own
  int32_t hostChoice = 0;
  int32_t password = -1;  // -1 none, else 0-999,999,999
  int32_t settingOffChoice = 0;
};
