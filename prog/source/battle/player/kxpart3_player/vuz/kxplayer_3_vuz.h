#pragma once
// The fighter of character id 92, a flyer with six hovering bullets.
//
// - Flight: the motion command "FLYING_START" puts it into a flight mode in
//   which the flying neutral, crouch and run take slots 1, 2 and 3, ten
//   ground actions are off, the "AURA" effect glows and the flight gauge
//   (its HUD meter) drains. An empty gauge forces the style-off move, whose
//   "FLYING_END" lands it; a hit that makes it react ends the flight too.
//   The height holds on every other duel frame and never passes 170.
// - Fall: after a jump (and before any attack) holding the lever down
//   falls at "gravityRate_LeverDown", otherwise at
//   "gravityRate_LeverNeutral".
// - Bullets: the trigger command (key 637199263, registered by the
//   "3vuz_triggerKey" decorator) with a button held charges; after the
//   command's hold frames six bullets (named skill 448) hover round the
//   fighter; releasing the button requests the fire move, whose
//   "BULLET_FIRE" sends them off.

#include <cstdint>

#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/kxplayer.h"
#include "math/zokxvector.h"

class kxPlayer_3_VUZ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 92;
  static constexpr int32_t kBulletCount = 6;
  // The skill slot of the bullets and the trigger command's key.
  static constexpr int32_t kBulletSkillSlot = 448;
  static constexpr uint32_t kTriggerKeyHash = 637199263u;
  static constexpr float kHeightCap = 170.0f;
  // Effects of the flight: start, aura, end.
  static constexpr int32_t kFlightStartEffect = 266, kAuraEffect = 267, kFlightEndEffect = 268;
  static constexpr int32_t kBulletVanishSound = 4287;
  // The battle rule whose side keeps the gauge still with condition 71.
  static constexpr int32_t kGaugeRuleSideId = 239, kGaugeFreezeCondition = 71;

  static const zokxVector3 bulletOffsets[kBulletCount];
  static const int32_t flightDisabledActions[10];

  explicit kxPlayer_3_VUZ(kxCharacterManager& manager);
  kxPlayer_3_VUZ() = default;
  ~kxPlayer_3_VUZ() override;

  // ---- Flight.
  void FlyingStart(bool withEffect);
  void FlyingEnd(bool withEffect);
  void ResetFlightState();
  float GetFlightGaugeRatio() const;
  bool IsAtLandingHeight() const;
  // The per-frame flight-gauge step (after the base gauge step).
  void StepFlightGauge();
  // The fall-rate step at the end of each decision.
  void StepFallRate();
  void SetGravityRate(float rate);

  // ---- Bullets.
  void StepBullets();
  bool ChargeAllowed() const;
  bool ChargeContinue() const;
  void SpawnBullets();
  bool FireRequest();
  void FireBullets(int32_t argument);
  void RemoveBullets();
  void ResetBullets();
  void PlaceBullets();
  void SetBulletBase(bool crouching, bool interpolate);
  zokxVector3 BulletPoint(const zokxVector3& offset) const;
  int32_t CountLiveBullets() const;
  // The action of EasyBeat step `step`: the fourth is the first super attack
  // on foot, the third in flight.
  int32_t GetEasyBeatActionAt(int32_t step) const;

  // ---- The fighter's overrides.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void UpdatePosition() override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void CtrlGauge() override;
  void Ctrl() override;
  void PreCtrlAnmAndMove0() override;
  void AfterCharacterCollisionA() override;
  void OnActionRequested(const kxPlayerActionRequest& pending) override;
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  void SetActionsEnabled(int32_t flag) override;
  void NotifyMotionEvent(int32_t kind, int32_t argument) override;
  void CtrlComboWeightStep() override;
  zokxVector3* GetGroundPosition(zokxVector3* out, int32_t kind) override;
  void Interrupt() override;
  void RegisterDefaultMoveActions() override;
  void NoteAirAction(int32_t id) override;
  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override;
  bool TryStylishGuard(const kxDamageInfo& hit, int32_t* value) override;
  bool CanStylishGuardNut() const override { return flying == 0; }
  int32_t DecideAction() override;
  int32_t IsOnGround() const override;
  void CtrlMove() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  bool IsMirrored() const override;

  float bulletBaseZ = 0.0f;
  int32_t bulletInterpLeft = 0;
  int32_t bulletInterpFrames = 0;
  int32_t bulletIds[kBulletCount] = {-1, -1, -1, -1, -1, -1};
  int32_t spm01Button = 0;
  float spm01ChargeTimer = 0.0f;
  int32_t spm01State = 0;
  // The trigger command's "holdFrame": logic frames a charge takes.
  int32_t spm01HoldFrames = 0;
  kxClampedGauge flightGauge{100.0f, 0.0f, 100.0f};
  float flyingParam[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  zokxVector3 auraScale{1.0f, 1.0f, 1.0f};
  float flyingGaugeIncStep = 0.0f;
  float flyingGaugeDecStep = 0.0f;
  float gravityRate = 1.0f;
  float gravityRateLeverDown = 1.0f;
  float gravityRateLeverNeutral = 1.0f;
  float spm01BaseZStanding = 0.0f;
  float spm01BaseZCrouching = -60.0f;
  float spm01InterpFrame = 8.0f;
  int32_t hoverCount = 0;
  float hoverLimit = 0.0f;
  int32_t airDashCount = 0;
  int32_t lastAirAttackId = 0;
  int32_t styleOffActionId = 0;
  int32_t spm01FireActionId = 0;
  int32_t flying = 0;
  int32_t styleOffPending = 0;
  int32_t allActionsEnabled = 0;
  int32_t slowFallEnabled = 0;
  int32_t fallRateLocked = 0;
  int32_t dashFacing = 0;
  int32_t brakeOnLanding = 0;
  int32_t rising = 0;
  int32_t landingAllowed = 0;
  float flyingPushLandZ = 1.1920929e-07f;

 private:
  // The style-off change when it is due and nothing holds the fighter.
  void TryStyleOff();
  void PlayFlightEffect(int32_t effectId);
  bool GaugeFrozenByRule() const;
};
