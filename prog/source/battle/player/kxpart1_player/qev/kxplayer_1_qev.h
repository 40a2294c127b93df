#pragma once
// The fighter of character id 17, a Ripple-style fighter with the Last
// Ripple: a special move that empties the gauge and arms a revival. Knocked
// out while armed, the fighter gets up again with a share of its life and
// fights the rest of the round in the Last Ripple state: every Ripple move
// starts charged at no cost, any gauge cost counts as paid while the gauge
// stays empty and closed, and status condition 30 seals the style action.
// Knocked out into the air by the id-5 fighter it falls its own way.

#include <cstdint>

#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"

class kxPlayer_1_QEV : public kxPlayer_RippleStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kReviveActionId = 156;
  static constexpr int32_t kDeadBlownActionId = 153;
  static constexpr int32_t kOwnActionPriority = 8;
  // The status condition of the Last Ripple state.
  static constexpr int32_t kLastRippleCondition = 30;

  explicit kxPlayer_1_QEV(kxCharacterManager& manager);
  kxPlayer_1_QEV() = default;

  // A costume other than 0 wears its two arm models.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  // The player's decorators first; "ripple" is this fighter's own.
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void GetConditionFlags(uint32_t* flags) const override;
  bool HasGauge(float amount) const override { return lastRippleActive != 0 || kxPlayer_RippleStyle::HasGauge(amount); }
  int32_t IsGaugeGainBlocked() const override { return lastRippleActive; }
  int32_t IsGaugeClosed() const override { return lastRippleActive; }
  // The revival's start: an armed fighter enters the Last Ripple state;
  // either way it gets the Last Ripple life.
  void OnReviveStep() override;
  void Revive() override;
  void ResetStatusForRound() override;
  void OnEvent(const kxEventRecord* event) override { kxPlayer_RippleStyle::OnEvent(event); }

  // The Last Ripple move's start: armed, the revival pending, the gauge
  // emptied.
  void ArmLastRipple();
  // The share of the maximum life a revival gives, in percent ("recover_life"
  // of the Last Ripple move).
  void SetLastRipplePercent(float percent) { lastRipplePercent = percent; }
  float GetLastRippleLife() const;
  // No knock-out voice for the next knock-out.
  void SilenceVoice() { m_voiceEnabled = 0; }

  int32_t lastRippleArmed = 0;
  int32_t lastRippleActive = 0;
  // Kept per fighter: each revives with its own maximum life's share.
  float lastRipplePercent = 0.0f;
};
