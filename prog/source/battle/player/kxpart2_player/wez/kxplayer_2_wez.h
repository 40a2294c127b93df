#pragma once
// The fighter of character id 3, a Ripple-style fighter. On top of the
// style it keeps:
//
// - a skill meter of three levels (0-100 in steps of 33.333332), filled by
//   the motion command "ADD_AGAIN" and emptied at every round reset; its
//   level scales the damage of its Ripple-attributed projectiles
//   ("SklAdjust_Lv1".."SklAdjust_Lv3"), adds condition-flag bits and a
//   screen blur to its landed blows. The HUD meter shows its whole units;
// - held objects: objects a style-button start of its second special move
//   throws stay held while the button is, and each comes back (its skill's
//   action 1) once its own "ReturnTime" has run out;
// - the palm-leaf follow-up: after the Ripple form of its first special
//   move has hit with its thrown object, a leaf skill falls on the enemy's
//   head at the next action decision;
// - the catch of a returning object, the gauge guard, and the lock on
//   requests for special move 11 that its talk special sets.

#include <cstdint>

#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "std/zokxvector.h"

class kxPlayer_2_WEZ : public kxPlayer_RippleStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 3;
  // The meter: its step (a level each), maximum, the fill of one
  // "ADD_AGAIN" and the sound of a fill below the top level.
  static constexpr float kMeterStep = 33.333332f;
  static constexpr float kMeterMax = 100.0f;
  static constexpr float kMeterAdd = 33.5f;
  static constexpr int32_t kMeterSound = 38;
  // Condition-flag bits of meter levels 1, 2 and 3.
  static constexpr uint32_t kLevelBits[3] = {0x100u, 0x200u, 0x400u};
  // The key of the thrown object whose hit arms the palm leaf.
  static constexpr uint32_t kThrownObjectKey = 0x2E1C10B3u;
  // The leaf: its skill-slot index, effect slot and name, and the enemy
  // coordinate it falls on.
  static constexpr int32_t kPalmLeafSlot = 36;
  static constexpr int32_t kPalmLeafEffect = 59;
  static constexpr const char* kPalmLeafEffectName = "PALM_LEAF";
  static constexpr const char* kPalmLeafCoord = "head";
  // The blur of a landed blow from meter level 1: duel frames, strength,
  // ratio.
  static constexpr int32_t kBlurDuelFrames = 8;
  static constexpr float kBlurStrength = 5.0f;
  static constexpr float kBlurRatio = 0.4f;
  // The talk special's lock: the move it refuses.
  static constexpr int32_t kLockedAction = 77;
  static constexpr int32_t kCatchAction = 13;
  // The opponent whose talk runs its own order and who gets no provoke
  // notice.
  static constexpr int32_t kSpecialOpponentId = 109;
  static constexpr int32_t kProvokeKind = 4;
  // The skill action a returning object switches to.
  static constexpr int32_t kReturnAction = 1;
  static constexpr int32_t kHeldCapacity = 16;
  static constexpr int32_t kStyleButton = 9;
  static constexpr int32_t kStyleStrength = 3;

  struct HeldSkill {
    float returnTime = 0.0f;
    int32_t objectId = -1;
    int32_t spare = 0;
  };

  explicit kxPlayer_2_WEZ(kxCharacterManager& manager);
  kxPlayer_2_WEZ();
  ~kxPlayer_2_WEZ() override;

  // ---- Own operations.
  // The meter's level (0-3).
  int32_t GetMeterLevel() const { return stockGauge.GetStockCount(); }
  // Levels 1-3: "SklAdjust_Lv<level>" (0 when missing); level 0: 1.0.
  float GetSkillAdjustRate() const;
  // Keeps the object of `objectId` held by the button kind `button`;
  // nothing for an id no live object has.
  void AddHeldSkill(int32_t objectId, int32_t button);
  // The follow-up fires after `delay` decisions with the launch record of
  // the object that hit.
  void ArmPalmLeaf(int32_t delay, const kxSkillSpawnRequest& launch);
  // The two steps of every action decision.
  void UpdateHeldSkills();
  void UpdatePalmLeaf();
  // A move started with the style button: a human's command button 9, a
  // computer's pattern of the style strength.
  bool StartsWithStyle(int32_t button) const;
  // A returning object came back: the catch, on the ground only.
  virtual void CatchReturningObject();

  // ---- The fighter's overrides.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const override;
  void OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) override;
  bool CanGaugeGuard() const override { return true; }
  void RegisterActions(kxPlayer* opponent) override;
  void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) override;
  int32_t DecideAction() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) override;

  // The skill meter; the HUD meter shows its whole units.
  kxStockGauge stockGauge;
  int32_t palmLeafDelay = 0;
  int32_t palmLeafPending = 0;
  // The button kind whose hold keeps the held objects (0 none).
  int32_t heldButton = 0;
  zokxVector<HeldSkill> heldSkills;
  // The computer keeps the held objects.
  int32_t cpuHold = 0;
  // Set by the talk special until the next set-up.
  int32_t talkLock = 0;
  // The launch record of the object whose hit armed the follow-up.
  kxSkillSpawnRequest palmLeafLaunch{-1, 0, zokxVector3(), zokxVector3(), zokxVector3()};

 private:
  void InitFields();
  void ClearHeld();
};
