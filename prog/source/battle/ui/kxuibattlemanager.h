#pragma once
// The battle HUD's manager as the fighters and the battle reach it. The
// battle scene's HUD registers its manager while it runs; callers find it
// through Get() and do nothing while there is none.

#include <cstdint>

class kxUiBattleManager {
 public:
  virtual ~kxUiBattleManager() = default;

  // The running battle's manager; null outside a battle or before its HUD
  // exists.
  static kxUiBattleManager* Get();
  // The HUD registers itself (null when it goes away).
  static void SetInstance(kxUiBattleManager* manager);

  // The side's crisis display: 2 switches it on (with its sound), 3 off,
  // 0 flashes it.
  virtual void NotifyCrisis(int32_t side, int32_t kind) { (void)side, (void)kind; }
};
