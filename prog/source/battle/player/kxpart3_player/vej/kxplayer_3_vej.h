#pragma once
// The fighter VEJ of character id 87 and its magnet force: a gauge of 0 to
// 200 that grows while the opponent stands inside the field of the magnet
// condition (49) its skills give, and fades while the opponent is out of
// it. The gauge sets the magnet level (0, 1 or 2) which scales its super
// attacks, picks the strength of its junk projectile and of the opponent's
// strap bind, and shows the magnet area around the fighter. It tracks three
// of its skill objects: the magnet shot (its hit, even guarded, raises the
// gauge and gives the condition), the magnet-max shot (its hit fills the
// gauge) and the rising object, which drops the landing skill where its
// path crosses a height of 450.

#include <cstdint>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxskillattacksource.h"

class kxPlayer_3_VEJ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 87;
  static constexpr int32_t kMagnetCondition = 49;
  // Known skill names (indices of the player's slot list).
  static constexpr int32_t kMagnetSkill = 417;
  static constexpr int32_t kLevelSkillFirst = 418, kLevelSkillLast = 420;
  static constexpr int32_t kRisingSkill = 424;
  static constexpr int32_t kLandingSkill = 425;
  static constexpr int32_t kJunkSkill = 427;  // + level
  static constexpr int32_t kMagnetMaxSkill = 434;
  static constexpr int32_t kMagnetAreaEffect = 249;
  static constexpr float kRisingHeight = 450.0f;

  explicit kxPlayer_3_VEJ(kxCharacterManager& manager);
  kxPlayer_3_VEJ() = default;

  // The strap bind's frames of a level ("strapBindFrame_Lv1" to "_Lv3" for
  // levels 0 to 2; 0 for any other) and of the current level.
  int32_t GetStrapBindFrame(int32_t level) const;
  int32_t GetCurrentStrapBindFrame() const { return GetStrapBindFrame(magnetLevel); }
  // The super attacks' damage rate of the current level (1.0 without one).
  float GetHhaDamageRate() const;
  // Side 1 plays with the permanent magnet: its gauge is never updated,
  // a revive fills it and a super attack's follow keeps it.
  static bool HasPermanentMagnetRule();
  bool IsJunkReserved() const { return junkTimer.IsRunning(); }
  // The level of a gauge value; a value below 0 keeps `previous`.
  static int32_t MagnetLevelOf(float value, int32_t previous);

  // Level 0, an empty gauge and the max-level keep stopped (the round
  // reset, and an opponent's revival that cancels the magnet).
  void ResetMagnet();

  // The decorated junk move fixed where the junk flies to.
  void SetJunkAim(const zokxVector3& aim) { aimPoint = aim; }

  // ---- The fighter's overrides.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void CtrlGauge() override;
  void PostCtrlAnmAndMove() override;
  void AfterCharacterCollisionWork() override;
  void PostCtrl() override;
  void Revive() override;
  // The round's set-up is over: the magnet runs from here on.
  void OnRoundBegin() override { ready = 1; }
  void RegisterActions(kxPlayer* opponent) override;
  float AdjustAttributeDamageAsAttacker(float damage, const kxFlagSet128& attributes, float value) override;
  void StartGhhaLeader() override;
  void StartGhhaFollow() override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) override;
  void OnAttackGuarded(const kxDamageInfo& hit, kxPlayer* defender) override;
  void OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) override;
  void OnSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender) override;

  int32_t magnetSkillId = -1;
  int32_t magnetMaxSkillId = -1;
  int32_t risingSkillId = -1;
  zokxVector3 launchDirection{0.0f, 0.0f, 0.0f};
  zokxVector3 risingPrevious{0.0f, 0.0f, 0.0f};
  int32_t launchLevel = 0;
  int32_t magnetLevel = 0;
  kxClampedGauge magnetGauge{0.0f, 0.0f, 200.0f};
  float forceIncStep = 0.0f;
  float forceDecStep = 0.0f;  // negated
  float areaRadius = 0.0f;
  float maxLevelKeepFrames = 0.0f;
  kxDuelTimer keepTimer;
  kxDuelTimer junkTimer;
  zokxVector3 junkPosition{0.0f, 0.0f, 0.0f};
  zokxVector3 aimPoint{0.0f, 0.0f, 0.0f};
  zokxVector3 junkDirection{0.0f, 0.0f, 0.0f};
  kxSkillAttackSource junkOrigin;
  int32_t ready = 0;
  // The variant of the strap bind's release effect.
  int32_t strapVariant = -1;

 private:
  void UpdateMagnet();
  void UpdateMagnetLevel();
  void ApplyAreaVisibility();
  void SendLevelEvent(int32_t index);
  void OnMagnetHit();
  void OnMagnetMaxHit();
  void GiveMagnetCondition();
  void ReserveJunk(const kxMotionEventRecord& event);
  void FireJunk();
  void TrackRisingObject();
  void ReactToHit(const kxDamageInfo& hit, bool guarded);
};
