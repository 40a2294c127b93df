#pragma once
// The manager of the stage on screen: up to three stage object lists (slot 0
// is the battle's own stage), and the geometric answers the battle needs of
// it: each side's start position and direction and the centre between the
// start points. One process-wide instance, made by Create and deleted by
// Destroy.

#include <cstdint>

#include "math/zokxvector.h"

class kxStageObjectList;

class kxStageObjectManager {
 public:
  static constexpr int32_t kSlotCount = 3;

  static kxStageObjectManager* Create();
  static void Destroy();
  // The instance, or null.
  static kxStageObjectManager* Get();

  // The stage on screen: its id and list become slot 0.
  void SetStage(int32_t stageId, kxStageObjectList* list);
  int32_t GetStageId() const { return stageId_; }
  // The list of a slot (0..2), null when empty.
  kxStageObjectList* GetObject(int32_t slot) const;
  // The start point of a side (0 or 1) in slot 0's list; the origin when
  // the list has none for that side.
  void GetStartPosition(zokxVector3* out, int32_t side) const;
  // The horizontal unit direction from a side's start point to the other's;
  // (0, 1, 0) when they lie less than 1 apart.
  void GetStartDirection(zokxVector3* out, int32_t side) const;
  // The midpoint of the two start points.
  void GetCenter(zokxVector3* out) const;

 private:
  struct Slot {
    int32_t key = -1;
    kxStageObjectList* list = nullptr;  // not owned
  };
  int32_t stageId_ = -1;
  int32_t current_ = 0;
  Slot slots_[kSlotCount];
};
