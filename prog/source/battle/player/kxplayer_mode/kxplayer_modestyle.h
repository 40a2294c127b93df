#pragma once
// The mode style: fighters that power up into modes. A fighter of the style
// is always in mode 0 (normal), 1 (first mode) or 2 (second mode). A mode is
// entered through the mode action ("modeStyle" special moves) and runs on
// the heart-heat gauge's timed mode: mode 1 drains the gauge, mode 2 runs a
// fixed-length timer. When the timed mode runs out the end becomes pending
// and the fighter's step carries it out, through the registered mode-end
// action, once the fighter stands on the ground. While a mode is on the
// parameter getters read the mode's block of the parameter row, the special
// move animations play their mode variants, gauge gains are refused and
// the mode bits stand in the condition word.

#include <cstddef>
#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_ModeStyle : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  // The effect a mode shows while it is on: name, coordinate, effect slot.
  struct ModeEffect {
    const char* name;
    const char* coordName;
    int32_t slot;
  };

  explicit kxPlayer_ModeStyle(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_ModeStyle() = default;

  // ---- The parameter getters read the current mode's block.
  float GetParamF388() const override;
  float GetParamF392() const override;
  float GetParamFlag() const override;
  float GetParamF400() const override;
  float GetParamWord404() const override;
  bool GetParamPair408(int32_t* a, int32_t* b) const override;
  bool GetParamPair416(int32_t* a, int32_t* b) const override;

  // ---- Animations: the mode variant replaces a requested special move or
  // super-attack animation while a mode is on, when the model has it. The
  // fighter's animation start plays what this answers.
  int32_t GetMappedAnmId(int32_t anmId) const override;

  void GetConditionFlags(uint32_t* flags) const override;
  void ResetStatusForRound() override;
  void RecoverLifeDelayed(float damage, float recoverable) override;
  // Gains (kind 4 apart) are refused while a mode or timed mode is on.
  int32_t AddGauge(float amount, int32_t kind) override;
  void OnTimeModeExpired() override;
  void OnTimeModeEnd(void* timedRecord) override;
  void CancelStyleMode() override { EndMode(); }
  void CtrlComboWeightStep() override;
  void OnRevive() override { EndMode(); }
  int32_t GetItemCountV() override;
  void StartGhhaFollow() override;
  void OnAfterHitEffects(const kxDamageInfo& hit) override;
  void OnLockBegin() override;
  void OnThrownBegin() override;
  void OnThrownEnd() override { OnRevive(); }
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  bool IsInMode() const override { return mode > 0; }

  // ---- The style's own operations.
  // Mode 1 on the gauge-draining timed mode at "Mode1TimeRate" (1.0).
  virtual void StartMode1();
  // Mode 2 on the fixed timed mode "Mode2" at "Mode2TimeRate" (0.8).
  virtual void StartMode2();
  // Any running timed mode ends; back to mode 0.
  virtual void EndMode();
  virtual void SetModeEndAction(int32_t actionId) { modeEndAction = actionId; }
  // Shows (restarting it unless it plays) or stops a mode effect.
  virtual void SetModeEffect(bool on, const ModeEffect& effect);
  // A pending mode end was carried out (the fighter sent on to the mode-end
  // action); empty here, for the fighters of the style.
  virtual void OnModeEnded() {}

  // Carries out a pending mode end (once the fighter stands on the ground
  // and no hit stop or time stop holds it); runs every control step.
  void CtrlModeStep();

  int32_t GetModeState() const { return mode; }
  void SetModeState(int32_t value) { mode = value; }
  int32_t IsModeEndPending() const { return modeEndPending; }
  int32_t GetModeEndAction() const { return modeEndAction; }
  // Both super flags set: a super attack started in a mode.
  void SetSuperFlags() { m_superFlags[0] = m_superFlags[1] = 1; }
  int32_t GetSuperFlag(int32_t index) const { return m_superFlags[index & 1]; }

 protected:
  int32_t mode = 0;
  int32_t modeEndPending = 0;
  int32_t modeEndAction = 0;
  int32_t m_superFlags[2] = {0, 0};

 private:
  // Byte offset of the current mode's parameter block from the normal one.
  size_t BlockOffset() const;
  // A named constant parameter, `preset` when the fighter has none.
  float ConstParamOr(const char* name, float preset) const;
};
