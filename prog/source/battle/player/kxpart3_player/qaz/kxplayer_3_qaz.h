#pragma once
// The stand-power fighter QAZ of source group 3 (character id 28) with its
// Stand ZEJ (id 57). While the Stand is out the fighter travels inside it
// (its body is not drawn, its footsteps are silent), attacks with normal
// attacks of its own and drains its stand-power gauge (0 to 100, start
// 50); hits and guards taken cost power, a hit that spins it (or carries
// attribute bit 29) puts the Stand away, and power run dry on solid ground
// forces the Stand off. With the Stand in, power recovers. Special moves
// decorated "Kkkk01" cost power; "subspace" moves put the fighter out of
// range of status conditions. Provoke, the great attack's start and throws
// are forbidden while the Stand is out.

#include <cstdint>

#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_3_ZEJ;

class kxPlayer_3_QAZ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 28;
  static constexpr int32_t kStyleAction = 112;
  static constexpr int32_t kSupportAppealAction = 159, kSupportLeaveAction = 160;
  // The opponent against whom one voice is swapped for another.
  static constexpr int32_t kSwapOpponent = 2;
  static constexpr int32_t kSwappedVoice = 8260, kSwapVoice = 8261;
  // Forbidden while the Stand is out: provoke, the great attack's start,
  // the throw, its escape and its defence.
  static constexpr int32_t kStandOffOnly[5] = {144, 124, 127, 128, 129};

  explicit kxPlayer_3_QAZ(kxCharacterManager& manager);
  kxPlayer_3_QAZ();
  ~kxPlayer_3_QAZ() override;

  kxStand_3_ZEJ* GetZej() const;
  float GetStandPowerRatio() const { return standPower.GetRatio(); }
  float GetStandPower() const { return standPower.GetValue(); }
  void AddStandPower(float delta) { standPower.AddClamped(delta); }
  // The five stand-off-only actions forbidden or allowed by the Stand
  // (only once the round's fight began).
  void ApplyStandPermissions();

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterActions(kxPlayer* opponent) override;
  void CtrlMove() override;
  void CtrlComboWeightStep() override;
  void PostCtrlAnmAndMove() override;
  // Its one EasyBeat chain serves its own attacks, which play only with the
  // Stand out: the style's Stand-on chain is not its.
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override {
    kxPlayer::GetEasyBeatStep(actionId, kind, argument);
  }
  void DrawBody() override;
  void OnRoundBegin() override;
  void Halt() override;
  void ResetForRound() override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t PlayVoiceSlotOnce(int32_t id) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  // The marks of the hits that leave them.
  void OnAfterHitEffects(const kxDamageInfo& hit) override;
  // A hit's damage comes back in part, at the rate "cureLifeRecoverRateVampire"
  // (a whole number, 1 when absent); nothing for no damage.
  void RecoverLifeDelayed(float damage, float recoverable) override;
  void ApplyGuardResult(kxDamageInfo& hit) override;
  bool AcceptsHealthCondition(int32_t id) const override;
  bool TryStylishGuard(const kxDamageInfo& hit, int32_t* value) override;
  bool CanStylishGuardNut() const override;
  void PlayLandingEffect(bool heavy) override;
  // The walking sound words stay silent while it rides inside the Stand.
  int32_t OnME_GION_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void OnLockBegin() override;
  void OnThrownBegin() override;
  void StartGhhaFollow() override;
  void StandOn() override;
  void StandOff() override;
  void StandOnAtOnce(int32_t raise) override;
  // The Stand leaves the field with the fighter; as a support character's
  // it comes back with it once it has been called out.
  void Show() override;
  void Hide() override;
  void StandOffAtOnce(int32_t withEffect) override;

  kxClampedGauge standPower{50.0f, 0.0f, 100.0f};
  float recoveryStep = 0.3f;
  float drainStep = -0.5f;
  float hitCost = -5.0f;
  float guardCost = -2.0f;
  int32_t supportStandShown = 0;
  int32_t ready = 0;
  // `subspace` (the player's word) is set while a "subspace" move runs.
  // The body rides inside the Stand and is not drawn.
  int32_t bodyInside = 0;

 private:
  void Construct(kxCharacterManager* manager);
  // The fighter's own attacks at 49 to 51 (the Stand out) or the common
  // ones.
  void RegisterAttacks(bool own);
  // The body rides inside the Stand: hidden, footsteps silent.
  void UpdateInsideStand();
  bool CanForceStandOff() const;
};
