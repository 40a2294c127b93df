#pragma once
// The fighter JUQ of character id 24: projectiles it steers after the
// shot (by the button or by direction changes), a power-up move that gives
// the steered shot more changes, and better rates against six opponents
// (its HUD meter lights while that bonus applies: `bonusFlag`).

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_3_JUQ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 24;
  static constexpr uint32_t kConditionPowerUp = 0x100u;
  static constexpr float kBonusRateDefault = 1.1f;

  explicit kxPlayer_3_JUQ(kxCharacterManager& manager);
  kxPlayer_3_JUQ() = default;

  // Whether the bonus applies against a character id.
  static bool IsBonusOpponent(int32_t charaId);
  // The bonus rates: gauge gains ("vsWmnHH") and outgoing damage
  // ("vsWmnATK"), 1.1 when absent.
  float GetGaugeBonusRate() const;
  float GetDamageBonusRate() const;

  void SetEnemy(kxPlayer* other) override;
  void ChangeGauge(float amount, int32_t kind) override;
  void AdjustAttackRecord(kxDamageInfo* record) override;
  void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void ResetStatusForRound() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // Set while the bonus against the current opponent applies.
  int32_t bonusFlag = 0;
  // Set by the power-up move until a shot or a wrapped move ends.
  int32_t powerUp = 0;
};
