#pragma once
// The stages a ranked match can be fought on, in the order both machines
// number them: the stage selection message carries an entry's index, and
// the side that receives it fights on that entry's stage.

#include <cstdint>

class kxNetRankMatchStageTable {
 public:
  static int32_t GetCount();
  // The stage key of an entry; 0 outside the table.
  static uint32_t GetStageId(int32_t index);
  // The entry of a stage key, -1 when the table has none.
  static int32_t FindIndex(uint32_t stageKey);
};
