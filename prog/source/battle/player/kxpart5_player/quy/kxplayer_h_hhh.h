#pragma once
// The invisible-style fighter of character id 101 (code "5quy").
// - The invisible style: its motion commands put on a second body
//   ("5quy02") with six glow effects on its bones and a two-second opacity
//   pulse; a hit taken into a reaction, a guarded hit, the stylish guard,
//   the provocation, a time stop of its own side, the round reset and the
//   battle end take it off. The camouflage commands swap its body parts for
//   the "5quy04" set.
// - The countdown mark: a motion command puts status condition 77 on the
//   opponent; while the opponent carries it and stays within its radius the
//   fighter counts even duel frames (restarting when the opponent leaves),
//   and at "successTime" the opponent is blown away and the mark ends. While
//   it runs only special move 10 may be requested, and the computer may
//   give it up. The HUD marker reads `countdownCount` over `successTime`.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "std/zokxvector.h"

class kxPlayer_H_HHH : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 101;
  static constexpr int32_t kMarkCondition = 77;
  static constexpr int32_t kIronCondition = 76;
  static constexpr uint32_t kInvisibleFlag = 0x100u;
  static constexpr int32_t kInvisibleEffect = 310, kCamouflageEffect = 311, kSmashEffect = 316;
  static constexpr int32_t kTickSound = 4358, kSmashSound = 4112;
  static constexpr int32_t kEffectCount = 6;
  static constexpr int32_t kPartCount = 14;
  // The invisibility effects, by name and bone ("INVISBLE" is their name).
  static const char* const kEffectNames[kEffectCount];
  static const char* const kEffectCoords[kEffectCount];

  explicit kxPlayer_H_HHH(kxCharacterManager& manager);
  kxPlayer_H_HHH();

  // ---- The invisible style.
  void StyleOn();
  void StyleOff(int32_t playCamouflageEffect, int32_t playFlash);
  // The body model of a code in place of the current one, keeping the
  // animation, the motion-event words and the attach-set switches.
  void ChangeBodyModel(const char* code);
  // Offset: forward, up and side.
  void PlayCamouflageEffect(const zokxVector3& offset);
  void PlayReappearFlash();
  // The model's opacity now (1 without a model).
  float GetModelOpacity() const;
  bool IsModelShown() const;

  // ---- The countdown mark.
  void ClearCountdown();
  // Puts the mark back on an opponent whose purge took it off.
  void RestoreCountdown();
  void UpdateCountdown();
  void RequestCountdownAbandon() { abandonRequested = 1; }
  // The computer's near and far distances; false without an active CPU.
  bool GetCpuDistanceLimits(float* nearLimit, float* farLimit) const;

  // ---- The player's operations.
  int32_t OnME_OPACITY_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_OPACITY_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ResetAttachAndAttackOrder() override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void Ctrl() override;
  void OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) override;
  bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const override;
  void OnBattleEndScene() override;
  void Interrupt() override;
  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override;
  bool CanStartAnimationSound() const override { return bodySwapSoundLock == 0; }
  int32_t DecideAction() override;
  void CtrlMove() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void ApplyGuardResult(kxDamageInfo& hit) override;
  void OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) override;

  // The fighter's words, in this order.
  int32_t styleOn = 0;
  int32_t camouflageShown = 0;
  int32_t countdownCount = 0;
  float successTime = 0.0f;
  float countDownAreaRadius = 0.0f;
  float countDownDamage = 0.0f;
  float countDownReactionHorizontal = 0.0f;
  float countDownReactionVertical = 0.0f;
  int32_t countdownActive = 0;
  // -1 none, 0 fading out, 1 hidden, 2 fading in, 3 visible.
  int32_t opacityPhase = -1;
  int32_t opacityFrame = -1;
  float motionOpacity = 1.0f;
  int32_t bodySwapSoundLock = 0;
  int32_t bodySwapAttachLock = 0;
  int32_t abandonRequested = 0;
  float countDownDamageScaling = 1.0f;

 private:
  void Construct();
  void ShowPartSet(const char* shownCode, const char* hiddenCode);
  void AddMarkRequest();
  kxHealthManager* EnemyHealth() const;
  // The judge runs an undecided round.
  static bool IsRoundUnderWay();
  // The cycle's frame rate (60 or 30).
  static int32_t FrameRate();
  void StepOpacity();
};
