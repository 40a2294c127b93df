#pragma once
// The fighter of character id 109 (code ZEK in its part and effect names),
// built on the plain player. What sets it apart:
//
// - Disaster level: 0, 1 or 2, rising as its life ratio falls under two
//   thresholds. The level scales the attribute damage of its own hits,
//   picks the entry of its level-following skill objects, adds
//   condition-flag bits and computer keys and the voice of its first
//   special move.
// - Deferred launches: commands of its first special move record skill
//   launches that fire together around the opponent once the animation
//   has moved on; a hit reaction or a reset drops them.
// - Two skill families kept by object id: one follows the level every
//   frame, the other is thinned down to its newest object while a
//   companion skill lives.
// - Rain, paused while the fighter is stopped, and forced movement along
//   the duel axis.
// - The cane, hidden while it follows the opponent's super-attack
//   cinematic and moved along with the hips' offset.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "math/zokxmatrix.h"

class kxPlayerActionCommand;

class kxPlayer_T_TTT : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 109;
  // The character whose code names the extra part model.
  static constexpr int32_t kPartModelCharaId = 110;
  static constexpr const char* kCaneBody = "w8zek01cane1t0 body";
  static constexpr const char* kCaneTrall = "w8zek01cane1t0 trall";
  static constexpr const char* kRainEffect = "ZEK_RAIN";
  static constexpr int32_t kRainEffectSlot = 321;
  static constexpr const char* kFallbackVoiceCode = "8zew01";
  static constexpr const char* kSpecialMoveKey = "Tttt01";
  static constexpr int32_t kLevelRiseSound = 4377;
  static constexpr int32_t kKnockOutVoice = 8296;
  static constexpr int32_t kSpm01Voice = 8314;
  // Skill definitions by the hash of their id text: the level-following
  // family, the thinned family and the companion that decides the thinning.
  static constexpr uint32_t kLevelSkillHashes[4] = {0x354E4A52u, 0x47B6CE07u, 0xE686E2ADu, 0xE247FF1Au};
  static constexpr uint32_t kThinnedSkillHash = 0x77163979u;
  static constexpr uint32_t kCompanionSkillHash = 0x04DD88B8u;

  struct LaunchRecord {
    int32_t skillId = -1;
    float pitch = 0.0f;  // radians, about the side axis
    float yaw = 0.0f;    // radians, about the vertical
    zokxVector3 offset;  // forward, side, up
  };
  // What launched skills learn about the action that made them.
  struct OwnerContext {
    int32_t word0 = 0;
    int32_t actionId = 0;
    int32_t actionFrame = -1;
    int32_t duelFrame = -1;
    int32_t startFrame = -1;
    int32_t word5 = 0;
    int32_t word6 = 1;
    kxPlayerActionCommand* action = nullptr;
    int32_t specialMove = 0;
    int32_t specialMoveValue = 0;
    int32_t word10 = 0;
    int32_t word11 = 0;
  };
  struct DeferredLaunch {
    int32_t armed = 0;
    int32_t recordedAnm = 0;
    zokxVector<LaunchRecord> records;
    OwnerContext ownerContext;
  };

  explicit kxPlayer_T_TTT(kxCharacterManager& manager);
  kxPlayer_T_TTT();
  ~kxPlayer_T_TTT() override;

  // ---- Own operations.
  int32_t GetDeadDownLoopFrame() const;
  int32_t GetDeadRiseFrame() const;
  void HideCane() { caneHidden = 1; }
  void ShowCane();
  void PlaySpm01Voice();
  zokxVector3 GetForceDirection() const;
  void TrackSkill(kxGameObjectSkill* skill);
  void ApplyLevelToSkill(kxGameObjectSkill* skill) const;
  // The steps of the per-frame update, in their order.
  void UpdateDisasterLevel();
  void UpdateRainPause();
  void RefreshTrackedSkills();
  void ThinFiredSkills();
  // Fires the armed launches around the opponent and empties the list.
  void LaunchDeferred();
  void CancelDeferred();
  // The motion command "SET_SPM01_SKILL_TIMER".
  void RecordLaunch(const kxMotionEventRecord& event);

  // ---- The fighter's overrides.
  void UpdateBookPages(int32_t arg) override;
  int32_t OnME_WARP_AROUND_ENEMY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STARE_EYE_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void UpdatePosition() override;
  bool ApplyPendingAnimation(int32_t flag, int32_t faceFlag, int32_t callerKind) override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetForRound() override;
  void GaugeCall2() override;
  void Ctrl() override;
  void OnSkillFired(const char* name, kxGameObjectSkill* skill) override;
  bool IsSkillInteractionTarget() const override;
  void RegisterActions(kxPlayer* opponent) override;
  void UpdateTrallOffset() override;
  float AdjustAttributeDamageAsAttacker(float damage, const kxFlagSet128& attributes, float value) override;
  int32_t PlayVoiceSlotOnce(int32_t id) override;
  const char* GetBattleStartVoiceCode() const override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  // A hit countered during one of its special moves lifts the body's
  // fog at the fighter's own speed.
  void ApplyCounteredResult(kxDamageInfo& hit) override;

  int32_t caneHidden = 0;
  float spmFogSpeed = 0.0f;
  int32_t disasterLevel = 0;
  float disasterLifeThreshold[2] = {-1.0f, -1.0f};
  zokxVector<int32_t> trackedSkillIds;
  zokxVector<int32_t> pendingFireSkillIds;
  DeferredLaunch deferredLaunch;
  float forceMoveSpeed = 0.0f;
  int32_t forceMoveFrames = -1;
  float guardDamageRate[3] = {0.2f, 0.2f, 0.2f};

 private:
  void InitFields();
};

// The speaking-line random bit that picks the fighter's intro variant and
// its fallback battle-start voice code: true (the standard variant) without
// a duel or when bit 0 is set.
bool kxZekStandardIntro();
