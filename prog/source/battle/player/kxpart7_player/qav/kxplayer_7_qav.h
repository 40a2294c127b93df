#pragma once
// The gunman of character 39 on his horse (character 74). He picks one of
// four acts (motion commands "SET_ACT1"-"4"), which decides the moves he may
// start, the computer's condition keys and his combo route; his gun holds a
// magazine of ten bullets that his moves spend and that refills itself
// after a reload count of 300 gauge steps, or at once by
// "ON_BULLET_CHARGE_UP". He picks up and drops corpse parts (item kind 0),
// which raise his damage, and follows two skill objects of his own: the one
// of his fourth act and the one he warps to.
//
// His bullet meter reads `reloadCount` (0-300), `bullets` (0-10), the timed
// flag, the charge-up flag (the meter clears it after its sound) and `act`
// (1, 2, 4, 8).

#include <cstdint>

#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxCharaFileSet;
class kxGameObjectSkill;

class kxPlayer_7_QAV : public kxPlayer_HorsebackStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 39, kHorseId = 74, kJozId = 34;
  static constexpr int32_t kCorpseKind = 0;
  static constexpr int32_t kMagazine = 10;
  static constexpr float kReloadFull = 300.0f;
  static constexpr int32_t kActLastBullet = 82;  // PL_ACT_SPM_16
  static constexpr int32_t kActGhhaStart = 124, kActGhhaLeader = 125;
  static constexpr int32_t kActRush = 130, kActRushFinish = 131, kActRushDraw = 132;
  static constexpr int32_t kActSupportEntry = 157, kActSupportLeave = 160;
  static constexpr int32_t kActDmgLock = 38;
  static constexpr float kGhhaConsumption = 200.0f;
  // The skill the warp goes to.
  static constexpr uint32_t kWarpSkillHash = 0x99AB67C2u;
  // The coordinate of the rider's and the horse's models where the rush
  // finish plays its effect.
  static constexpr const char* kRushCoord = "7qiv04t0";

  explicit kxPlayer_7_QAV(kxCharacterManager& manager);
  kxPlayer_7_QAV() = default;
  ~kxPlayer_7_QAV() override;

  // ---- What the meter, the moves and the horse read.
  // The reload count as a fraction of a full reload.
  float GetReloadProgress() const { return reloadCount * 0.0033333334f; }
  // 1-4 for the act bits 1, 2, 4, 8 (0 for anything else).
  int32_t GetActNumber() const;
  // The condition bits of the corpse parts held and of the act.
  void AddConditionBits(uint32_t* flags) const;
  // The most recent skill object of the fighter, null once gone.
  kxGameObjectSkill* GetRecentSkill() const;
  // The battle-loading file of the super attack: the base cinematic, or the
  // one against character 34.
  static void AddGhhaFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                           int32_t isSupport);

  // ---- Replaced fighter operations.
  int32_t OnME_PICKUP_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_RELEASE_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void SetEnemy(kxPlayer* other) override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  void GaugeCall2() override;
  int32_t AddGauge(float amount, int32_t kind) override;
  void Ctrl() override;
  // The combo route's third and fourth steps by the act and riding.
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  void OnSkillFired(const char* name, kxGameObjectSkill* skill) override;
  void OnMotionSkillCreated(int32_t objectId) override;
  void RegisterActions(kxPlayer* opponent) override;
  void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) override;
  // No footsteps while riding.
  void PlayFootstepsDust(float reach) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  bool RemapAnimationId(int32_t* outId, int32_t inId) const override;

  // ---- Fields, after the style's.
  int32_t act = 1;
  int32_t bullets = kMagazine;
  float reloadStep = 1.0f;
  float reloadCount = 0.0f;
  int32_t timedFlag = 0;
  float timedCountdown = 0.0f;
  int32_t chargeUpFlag = 0;
  int32_t act4ObjectId = -1;
  int32_t warpTargetId = -1;

 private:
  bool IsSideStopped() const;
  // The skill object moved to the enemy's "t0" coordinate.
  void MoveToEnemyT0(kxGameObjectSkill* skill) const;
};
