#pragma once
// The stages a ranked match can be fought on, in the order both machines
// number them: the stage selection message carries an entry's index, and
// the side that receives it fights on that entry's stage. Each entry has
// the stage's key, its four-character code (the stage select's icon and
// file names) and the text id of its name.

#include <cstdint>

struct kxNetRankMatchStage {
  uint32_t stageId;
  const char* code;
  const char* nameTextId;
};

class kxNetRankMatchStageTable {
 public:
  static constexpr int32_t kCount = 17;
  static int32_t GetCount() { return kCount; }
  // The entry at an index; null outside the table.
  static const kxNetRankMatchStage* GetEntry(int32_t index);
  // The stage key of an entry; 0 outside the table.
  static uint32_t GetStageIdAt(int32_t index);
  // The entry of a stage key, -1 when the table has none.
  static int32_t FindStageIndex(uint32_t stageId);
};
