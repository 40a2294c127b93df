#pragma once
// The online battle's hold on the battle scenes: while it holds, the round
// scenes skip their frame (the peers are brought in step first); each time
// one of them comes back to the top it hands the control a step permit.
// Online play creates and installs the control; offline there is none and
// nothing holds.

#include <cstdint>

class kxNetBattleSceneCtrl {
 public:
  virtual ~kxNetBattleSceneCtrl() = default;
  static kxNetBattleSceneCtrl* GetInstance();
  static void SetInstance(kxNetBattleSceneCtrl* ctrl);

  // The installed control holds the scene flow this frame (false without
  // one).
  static bool IsHolding();
  // A scene came back to the top: the control may take its next step.
  static void PermitStep();

  virtual bool Holds() const { return holding != 0; }
  virtual void OnStepPermitted() { ++stepPermits; }

  int32_t holding = 0;
  int32_t stepPermits = 0;
};
