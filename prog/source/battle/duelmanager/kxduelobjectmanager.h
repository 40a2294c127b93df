#pragma once
// Objects that live for one duel (projectiles, stage pieces). The duel
// manager resets, sets up and updates it; the objects are added with the
// manager's owner.

class kxDuelObjectManager {
 public:
  virtual ~kxDuelObjectManager() = default;
  void Reset() {}
  void Setup() {}
  void Update() {}
};
