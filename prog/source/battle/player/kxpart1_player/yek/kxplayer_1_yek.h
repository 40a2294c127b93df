#pragma once
// The fighter of character id 5, a vampire-style fighter. Its normal moves
// leave the air limits alone (several in one jump), a Ripple or
// ultraviolet hit lights its clavicles and knees, and its computer
// controller tells whether the opponent is frozen.

#include <cstdint>

#include "battle/player/kxplayer_vampire/kxplayer_vampirestyle.h"

class kxPlayer_1_YEK : public kxPlayer_VampireStyle {
  KX_DECLARE_TYPEINFO()
 public:
  // The effect slot of the lit joints.
  static constexpr int32_t kJointEffectSlot = 30;

  explicit kxPlayer_1_YEK(kxCharacterManager& manager);
  kxPlayer_1_YEK() = default;

  // An action of the normal-attack family only clears the air attack lock,
  // on the ground as in the air; any other action takes the common rule.
  void NoteAirAction(int32_t id) override;
  void OnAfterHitEffects(const kxDamageInfo& hit) override;
  // "OP_FREEZE" while the opponent is frozen (action 40), else
  // "OP_NO_FREEZE" (also without an opponent).
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void OnEvent(const kxEventRecord* event) override { kxPlayer_VampireStyle::OnEvent(event); }
};
