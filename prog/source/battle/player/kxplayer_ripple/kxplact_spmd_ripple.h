#pragma once
// Decorator "ripple": a special move started with the style button (for a
// CPU fighter: a pattern of the style button's strength) is charged. It
// costs "consumption" of gauge (and needs it to start), tints the fighter,
// plays the charge sound, sets the charged attack flag on the move and
// marks the fighter's attacks with the Ripple attribute until it ends. An
// uncharged start clears the charged attack flag.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_RippleStyle;

class kxPlAct_SPMD_Ripple : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  // The attack flag of a charged move.
  static constexpr uint32_t kChargedAttackFlag = 0x100000;

  kxPlAct_SPMD_Ripple(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                      int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // True for a start with the style button (button 0: the move's own).
  bool ConsumesGauge(int32_t button) const override;
  // For fighters' own code: the cost from a value they hold.
  virtual void SetConsumption(const float* value) {
    if (value != nullptr) consumption = *value;
  }

  // Whether the move now starting is charged.
  bool IsCharged() const;

  kxPlayer_RippleStyle* player = nullptr;
  float consumption = 0.0f;
};
