#pragma once
// The fighter JUQ of character id 24: projectiles it steers after the
// shot (by the button or by direction changes), a power-up move that gives
// the steered shot more changes, better rates against six opponents (its
// HUD meter lights while that bonus applies: `bonusFlag`), a partner that
// jumps at the opponent out of one of its hiding objects, and the smoke
// and trail effects its model carries.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"

class kxPlayer_3_JUQ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 24;
  static constexpr uint32_t kConditionPowerUp = 0x100u;
  static constexpr float kBonusRateDefault = 1.1f;
  // The partner's hiding object, the objects that keep the third special
  // move back, the partner's own skill slot and how near the opponent a
  // hiding object must be for the computer's "ALWAYS_NEAR".
  static constexpr uint32_t kPartnerObjectHash = 0xB5FCDB6Cu;
  static constexpr uint32_t kBlockingObjectHashes[4] = {0x32239086u, 0x175A6C08u, 0x139B71BFu, 0x045E1AD4u};
  static constexpr int32_t kPartnerSkillEntry = 395;
  static constexpr float kPartnerNearReach = 120.0f;
  static constexpr int32_t kPartnerCpuInterval = 30;
  static constexpr int32_t kPartnerModeNone = 0, kPartnerModeNear = 1, kPartnerModeAlways = 2;
  static constexpr const char* kPartPart = "3zik01";
  // One effect the model carries: its coordinate, number and offset along
  // the coordinate, the key of the running effect (-1 none) and where it
  // was last placed.
  struct CarriedEffect {
    int32_t handle = -1;
    zokxString coord;
    int32_t effectId = 0;
    zokxVector3 position{0.0f, 0.0f, 0.0f};
    float offset = 0.0f;
    int32_t off = 0;
  };
  static constexpr int32_t kSmokeEffect = 112, kTrailEffect = 128, kTrailStartEffect = 129, kTrailEndEffect = 130;

  explicit kxPlayer_3_JUQ(kxCharacterManager& manager);
  kxPlayer_3_JUQ() = default;

  // Whether the bonus applies against a character id.
  static bool IsBonusOpponent(int32_t charaId);
  // The bonus rates: gauge gains ("vsWmnHH") and outgoing damage
  // ("vsWmnATK"), 1.1 when absent.
  float GetGaugeBonusRate() const;
  float GetDamageBonusRate() const;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetDamageState() override;
  void ResetForRound() override;
  void Ctrl() override;
  int32_t DecideAction() override;
  void AfterCharacterCollisionWork() override;
  // The super attack's double never shows the second smoking point.
  void OnCloneAnm(kxGameObjAttachDraw* clone) override;
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void OnSituationFinishEnd(int32_t step) override;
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

  // The partner's jump: from the first usable hiding object of the side
  // at the opponent, by the computer's "JUQ_J_TYPE" every 30th call, the
  // player's partner command, or at once as a support character (once a
  // round). True when it jumped.
  bool PartnerStep();
  // Whether the side has a usable hiding object, a partner or a reflector
  // out (the third special move waits for none).
  bool HasPartnerOrReflectorOut() const;
  // The bone of the last placed skill start ("r hand"), the steering
  // target of the button-steered shot.
  const char* GetPositionedBone() const { return positionedBone.c_str(); }
  // The smoke and trail step of every collision step, and their reset.
  void StepCarriedEffects();
  void ResetCarriedEffects();

  // Set while the bonus against the current opponent applies.
  int32_t bonusFlag = 0;
  // Set by the power-up move until a shot or a wrapped move ends.
  int32_t powerUp = 0;
  zokxString positionedBone;
  // The name hash of the input command that calls the partner.
  uint32_t partnerCommand = 0;
  // Set once the partner jumped this round.
  int32_t partnerUsed = 0;
  int32_t cpuCounter = 0;
  // The two smoke effects and the trail.
  CarriedEffect carried[3];

 private:
  int32_t PartnerMode();
  bool SmokeShows(int32_t index) const;
  void StepSmoke(int32_t index);
  void StepTrail();
};
