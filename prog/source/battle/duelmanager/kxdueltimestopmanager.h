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
  bool IsActive() const { return false; }
};
