#pragma once
// The style fighter of character id 96. It wears a second body, the style
// body "5jiq01" (id 98), while its style is on: its normal attacks and
// special moves then play their style variants, the automatic combo's
// third step is the second special move medium, and an aura follows it.
// Hits of attribute bit 29, a lock, a throw and death knock the style off.
// Its gauge guard (between the motion commands "GAUGE_GUARD_ON" and
// "GAUGE_GUARD_OFF") absorbs hits with heart-heat gauge instead of life.
// Its HHA move starts the ice mode: 23 ice pieces and a fog circle the
// fighter, guarded enemy projectiles are caught in three spheres around
// it and sent back along its facing, and an attacker whose blow it guards
// is frozen by a counter hit. The move classes live in actioncommand/.

#include <cstdint>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxgameobjattachset.h"
#include "battle/player/kxplayer.h"
#include "battle/player/param/kxmotionevent.h"
#include "std/zokxvector.h"

class kxCharaFileSet;
struct kxCollisionContact;
class kxGameObjDraw;
class kxGameObjectSkill;

class kxPlayer_5_VOZ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 96;
  static constexpr int32_t kStyleCharaId = 98;
  static constexpr const char* kStyleModel = "5jiq01";
  static constexpr const char* kOwnModel = "5voz01";
  // The ice clump the fighter's body plays with its animations, and the
  // file that holds it (loaded with the fighter when the data has it).
  static constexpr const char* kIceClump = "5voz01_eff_ice04";
  static constexpr const char* kIceMirrorFile = "data/spc/5voz01eff1_f.tgbin";
  // The file-set group of mirror animations.
  static constexpr int32_t kMirrorFileGroup = 11;
  // The own body's face file the style body plays along.
  static constexpr const char* kOwnFaceFile = "data/spc/5voz01bod1_f.tgbin";
  static constexpr const char* kOwnBodyClump = "5voz01bod1";
  // The motion-row set the style body plays from.
  static constexpr int32_t kStyleMotionSet = 2;
  static constexpr int32_t kIceCount = 23;
  static constexpr int32_t kReflectSpheres = 3;
  // Actions the fighter's rules name.
  static constexpr int32_t kActStyle = 112, kActHhaFollowUp = 115, kActGuard = 134, kActAirGuard = 135;
  static constexpr int32_t kActJustGuard = 136, kActStylishGuard = 138, kActDeadDuelDown = 154;
  // Effects and sounds.
  static constexpr int32_t kEffectStyleOn = 51, kEffectStyleOff = 52, kEffectAura = 53;
  static constexpr int32_t kEffectCapture = 278, kEffectFog = 283;
  static constexpr int32_t kSoundGaugeGuard = 4321, kSoundCapture = 4326, kSoundFreeze = 4287;
  static constexpr const char* kFogName = "VOZ_HHA_FOG";
  // The attack name of the motion's attack-hit event that arms the reflect
  // spheres, and the spheres' group.
  static constexpr const char* kReflectEvent = "SKL_REFLECT";
  static constexpr const char* kReflectGroupName = "kxPlayer_5_VOZ::m_attackHitHHA";
  static constexpr const char* kTimeModeName = "jiqNX";

  struct IcePiece {
    int32_t effectId = 0;
    zokxVector3 position;
    zokxVector3 direction{1.0f, 0.0f, 0.0f};
    // The playing effect was handed `direction` (its turn is only worked
    // out again when the facing changes).
    bool directionHanded = false;
  };
  // A projectile held by the spheres: its object id, its offset in duel
  // space, the fire frame read at the capture, and its speed kept while it
  // is held still.
  struct CapturedSkill {
    int32_t skillId = -1;
    zokxVector3 offset;
    float fireFrame = 0.0f;
    float speed = 0.0f;
  };
  // One row of the ice table: effect, offset in duel space, effect name.
  struct IceRow {
    int32_t effectId;
    float offset[3];
    const char* name;
  };
  static const IceRow kIceRows[kIceCount];

  explicit kxPlayer_5_VOZ(kxCharacterManager& manager);
  kxPlayer_5_VOZ();
  ~kxPlayer_5_VOZ() override;

  // ---- The style.
  bool IsStyleOn() const { return m_styleOn != 0; }
  void StyleOn(bool withEffect);
  void StyleOff(bool withEffect);
  void PlayStyleOnEffect(const zokxVector3* at);
  void PlayStyleOffEffect(const zokxVector3* at);
  kxGameObjDraw* GetStyleModel() const { return m_styleModel; }
  kxGameObjDraw* GetOwnModel() const { return m_ownModel; }
  // The style variant of an animation id (the id itself outside the style
  // ranges).
  static int32_t StyleAnmId(int32_t anmId);

  // ---- The gauge guard.
  bool IsGaugeGuardBlocking(const kxDamageInfo* hit) const;
  bool IsGaugeGuardStiff() const;

  // ---- The HHA mode.
  bool IsHhaMode() const { return m_hhaMode != 0; }
  void BeginHhaMode();
  void EndHhaMode(bool requestFollowUp);
  void PlayHhaIceEffects();
  void StopHhaIceEffects();
  void UpdateHhaIcePieces(bool jump);
  // The ice mode's own part of the fighter's frame step: the pieces and the
  // fog placed, the spheres sized, touching projectiles caught and held,
  // and on a running even frame the held ones sent back.
  void StepHhaMode(bool evenFrame);
  // The reflect spheres' contact: an enemy projectile the fighter guards
  // is struck with the spheres' hit, which turns it to this side (it then
  // reports kind 3 and is held); true when it is captured.
  bool OnHhaHit(kxCollisionContact* contact);
  bool TryReflectGuard();
  bool CanFreezeAttacker(const kxDamageInfo& hit) const;
  void RecordFreeze(const kxDamageInfo& hit);
  void FreezeAttacker();
  // Offsets between world and duel space (unchanged without a duel).
  zokxVector3 ToDuelSpace(const zokxVector3& world) const;
  zokxVector3 FromDuelSpace(const zokxVector3& offset) const;

  // The battle loading's entries of id 96: the style body's colour set (id
  // 98, colour 0), and the ice clump's file with the style body's files.
  static void RequestStyleColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                      int32_t colour, int32_t side, int32_t isSupport);
  static void RequestStyleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                int32_t isSupport);

  // ---- Overrides.
  int32_t GetCharaId() const override { return kCharaId; }
  const char* GetCharaCodeAlias() const override;
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  int32_t GetMappedAnmId(int32_t anmId) const override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void ResetForRound() override;
  void ChangeGauge(float amount, int32_t kind) override;
  void OnTimeModeEnd(void* timedRecord) override;
  void CancelStyleMode() override;
  void PreCtrl() override;
  void Ctrl() override;
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  void CtrlComboWeightStep() override;
  void OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) override;
  void Revive() override;
  void Halt() override;
  void OnBattleEndScene() override;
  bool IsInMode() const override { return m_hhaMode != 0; }
  void SetDead() override;
  bool HasSnailsAnm() override;
  void RegisterActions(kxPlayer* opponent) override;
  void AdjustHitDamageValue(float* value, const kxDamageInfo& hit) override;
  int32_t GetDamageReactionAction(int32_t reactionKind, const kxFlagSet128& attributes, int32_t alreadyDown) override;
  void StartGhhaFollow() override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void ApplyGuardResult(kxDamageInfo& hit) override;
  // The guard spark only from a damage record that names a blow: a guard
  // the ice mode's catch begins has none (the catch showed its spark where
  // the projectile met the spheres), and an empty record would place the
  // spark at the stage's centre.
  void PlayGuardEffect() override;
  void ApplyHitGroupResult(kxDamageInfo& hit) override;
  void OnLockBegin() override;
  void OnThrownBegin() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void CreateAttackShapes() override;
  void UpdateAttackShapes() override;
  void OnAttackShapePlaced(int32_t index, float& x, float& y, float& z) override;
  int32_t OnME_ATKHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_ATKHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;

  // The battle's end of the modes: the HHA mode without its follow-up, the
  // idle animations back, the timed mode off and the style off.
  void EndModesForBattleEnd();
  // The duel-down gimmick keeps the style through the next death.
  void StartDuelDown();

  // ---- The fighter's words.
  char m_hhaRecEffectName[32] = {};
  int32_t m_hhaRecEffectOn = 0;
  int32_t m_gaugeGuardCancelMask = 0;
  int32_t m_gaugeGuardOn = 0;
  int32_t m_gaugeGuardHit = 0;
  kxDamageSpec m_freezeDamage;
  int32_t m_freezeRequested = 0;
  int32_t m_hhaEndPending = 0;
  int32_t m_hhaMode = 0;
  int32_t m_styleOn = 0;
  int32_t m_reflectShapesFromStyle = 0;
  float m_ricochetFrames = 0.0f;
  int32_t m_ricochetRunning = 0;
  float m_ricochetCount = 0.0f;
  int32_t m_reflectSoundDone = 0;
  int32_t m_reflectSparkPending = 0;
  kxDamageInfo m_touchedSkillHit;
  kxPlayer* m_freezeTarget = nullptr;
  int32_t m_keepStyleOnDeath = 0;
  kxGameObjDraw* m_styleModel = nullptr;
  kxGameObjDraw* m_ownModel = nullptr;
  int32_t m_ownVariant = 0;
  zokxVector3 m_auraScale{1.0f, 1.0f, 1.0f};
  IcePiece m_icePieces[kIceCount];
  // The shown and running words last handed to the ice rows' effects
  // (shown * 2 + running); -1 once the rows are played or stopped again.
  int32_t m_iceFlagsApplied = -1;
  zokxVector<CapturedSkill> m_capturedSkills;
  // The reflect spheres: the group (five shapes, the first three used),
  // the records that place them (from the arming event, at the body
  // coordinates of the parameter row) and the hit they strike with.
  kxGameObjAttachSet m_attackHitHHA;
  kxMotionEventRecord m_reflectShapes[kReflectSpheres] = {};
  kxDamageSpec m_reflectAttack;
  zokxVector3 m_freezeTargetPos;
  int32_t m_stylishReflect = 0;
  // Sounds played this frame by the capture (the capture sound plays once).
  int32_t m_captureSoundCount = 0;

 private:
  void Construct();
  void LoadStyleModel();
  void ApplyStyleOn(bool withEffect);
  void RestartAura();
  void SetIdleAnimations(int32_t nut, int32_t loop, int32_t crouch, bool evenSnail);
  void DisableReflectSpheres();
  // A projectile just turned to this side, held still in duel space until
  // its send-back.
  void HoldCaptured(kxGameObjectSkill* skill);
  void HoldCapturedSkills();
  void SendBackCaptured();
  bool IsRunningFrame() const;
  // The current map of animations to their style variants is bypassed
  // while the base starts an animation already chosen.
  mutable int32_t m_mapBypass = 0;
};
