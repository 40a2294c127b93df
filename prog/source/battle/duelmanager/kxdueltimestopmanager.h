#pragma once
// Time stop of the duel: one side's action stops the other side's world.
// The duel manager sets it up, updates and releases it; the stop itself is
// added with the manager's owner.

#include <cstdint>

class kxDuelTimeStopManager {
 public:
  virtual ~kxDuelTimeStopManager() = default;
  void Setup() {}
  void Release() {}
  void Update() {}
  bool IsActive() const { return active != 0; }
  // Whether the side holds a time stop of its own.
  bool IsStopping(int32_t side) const { return side >= 0 && side < 2 && stopping[side] != 0; }
  // A side starts or ends stopping the other side's time. The characters of
  // the stopped side collect the hits they take meanwhile and resolve them
  // when the stop ends.
  void BeginTimeStop(int32_t side);
  void EndTimeStop(int32_t side);

  // Set while a time stop runs: the duel's normal clock and round timer
  // stand.
  int32_t active = 0;
  // Per side: set while that side stops time.
  int32_t stopping[2] = {0, 0};
};
