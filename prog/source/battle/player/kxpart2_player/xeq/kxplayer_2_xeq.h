#pragma once
// The fighter of character ids 13 and 14 (14 is the body of its second
// form), a mode-style fighter with two mechanics of its own:
//
// - Flight: motion commands of its moves put it into the air with the
//   hover (id 1) and move (id 3) slots holding the flight actions; gravity
//   is off, the height is capped at 170, the gauge drains every logic frame,
//   and the flight ends after its timer, after the third attack, on landing,
//   on certain hits or on the style button.
// - Ultimate mode: a one-way transformation into the second form's body and
//   motion table (variant 2) until the round is reset, with its own rules
//   (recovery rate, auto-combo, special-move gate, no super-attack start).

#include <cstdint>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

class kxPlayer_2_XEQ : public kxPlayer_ModeStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kFirstFormId = 13;
  static constexpr int32_t kSecondFormId = 14;
  // A flight lasts 900 duel frames.
  static constexpr int32_t kFlightDuelFrames = 900;
  static constexpr float kHeightCap = 170.0f;
  static constexpr int32_t kHeightBlendDuelFrames = 3;
  static constexpr int32_t kForcedFallId = 111;
  static constexpr int32_t kGhhaStartId = 124;
  // The round-start rule that grounds the fighter.
  static constexpr int32_t kGroundingRule = 63;

  explicit kxPlayer_2_XEQ(kxCharacterManager& manager);
  kxPlayer_2_XEQ() = default;
  ~kxPlayer_2_XEQ() override;

  // ---- Flight.
  // Registers the flight actions at 1 and 3 and starts the flight timer;
  // nothing while flying. Above the cap the height blends down.
  void StartFlying();
  // Puts the common hover and move back; the air-action limits are used up
  // unless the fighter landed. Nothing while not flying.
  void StopFlying(bool landed);
  bool IsFlightOver() const;
  // ---- Ultimate mode.
  void StartUltimateMode();
  void EndUltimateMode();
  void SetLightModeEffects(bool on);
  void SetBrightModeEffects(bool on);
  float GetNearestEnemyDistance() const;

  // ---- The fighter's overrides.
  int32_t GetMappedAnmId(int32_t anmId) const override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void UpdatePosition() override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  void RecoverLifeDelayed(float damage, float recoverable) override;
  void Ctrl() override;
  void PreCtrlAnmAndMove0() override;
  void PostCtrlAnmAndMove() override;
  void AfterCharacterCollisionA() override;
  void OnActionRequested(const kxPlayerActionRequest& pending) override;
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  void SetActionsEnabled(int32_t flag) override;
  void CtrlComboWeightStep() override;
  void OnActionStarted(int32_t id) override;
  zokxVector3* GetGroundPosition(zokxVector3* out, int32_t kind) override;
  void CancelStyleMode() override;
  bool HasSnailsAnm() override;
  void NoteAirAction(int32_t id) override;
  void RegisterActions(kxPlayer* opponent) override;
  int32_t GetDamageReactionAction(int32_t reactionKind, const kxFlagSet128& attributes, int32_t alreadyDown) override;
  int32_t SetGhaDamageLevel(int32_t level) override;
  int32_t DecideAction() override;
  void CtrlMove() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void StartMode1() override;
  void StartMode2() override;
  void EndMode() override;
  // In flight the facing side decides, as on the ground; otherwise in the
  // air the model's mirror flag.
  bool IsMirrored() const override;
  // A stage gimmick's take-over lands a flying fighter.
  void Interrupt() override;
  // Battle rule 63 (a start request of condition 63 for the side the rule
  // names) puts the first form on the ground with its request applied.
  void OnRoundBegin() override;
  // Ultimate mode: no attribute damage, rate 1.0, no attribute looks, and
  // hits rank as against a fighter in a mode.
  bool IsInMode() const override;
  bool TakesAttributeDamage(int32_t kind, const kxFlagSet128& attributes) const override;
  float GetAttributeDamageRate(int32_t bit, int32_t index) const override;
  void OnAfterHitEffects(const kxDamageInfo& hit) override;

  int32_t ultimateRequested = 0;
  int32_t ultimateActive = 0;
  int32_t flightReserved = 0;
  int32_t flying = 0;
  int32_t flightAttackCount = 0;
  // Set by "FLYING_PARAM1": the horizontal speed for right and for left
  // input, the rise impulse and the descent speed.
  float flightParams[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  kxDuelTimer flightTimer;
  int32_t heightBlendFrames = 0;
  float heightBlendStart = 0.0f;

 private:
  void StartFlightTimer();
  // The second form's motion table into variant 2.
  void LoadUltimateMotionTable();
  void ChangeForm(bool ultimate);
  float ConstOr(const char* name, float preset) const;
};
