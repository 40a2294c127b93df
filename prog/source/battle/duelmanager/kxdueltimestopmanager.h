#pragma once
// Time stop of the duel: one side's action stops the other side's world.
// The duel manager sets it up, updates and releases it; the stop itself is
// added with the manager's owner.

class kxDuelTimeStopManager {
 public:
  virtual ~kxDuelTimeStopManager() = default;
  void Setup() {}
  void Release() {}
  void Update() {}
  bool IsActive() const { return active != 0; }

  // Set while a time stop runs: the duel's normal clock and round timer
  // stand.
  int32_t active = 0;
};
