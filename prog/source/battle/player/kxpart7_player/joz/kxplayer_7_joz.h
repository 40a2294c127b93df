#pragma once
// The Stand fighter of character id 34 (model "7joz01") with the plain Stand
// XIW (companion id 62).
// - Corpse parts: items of kind 0 of its item stock, picked up and dropped by
//   the motion events of its animations; the HUD meter shows them. They set
//   its condition bits and computer keys and scale the damage it takes and
//   its guard damage. A full stock starts L mode.
// - L mode: a skill object of its own follows it on the ground; it deflects
//   plain hits in a set of actions, its just-guard window is doubled and the
//   just guard has a voice of its own. Fewer than three parts, the revival
//   command and the round reset end it.
// - The revival command "NMA_01": full life, most status conditions gone,
//   the opponent's own states cancelled, the gauge sealed until the round
//   reset, the corpse parts scattered and L mode over.
// - Motion commands of its own: the gun dropped from the right hand
//   ("GUN_SET", "GUN_FALL"), a warp behind the opponent ("WARP"), the last
//   skill object removed ("DEL_SKILL_OBJECT") and the super attack's
//   cinematic parts ("HHA_BEGIN").
// - A side whose battle rules carry effect 68 starts its first round with a
//   full stock in L mode.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxGameObjectSkill;

class kxPlayer_7_JOZ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 34;
  static constexpr int32_t kStandCharaId = 62;
  static constexpr int32_t kCorpseKind = 0;
  static constexpr int32_t kDiscKind = 1;
  // Known skill names (indexes of the player's slot list): the gun that
  // falls from the hand and the L-mode object.
  static constexpr int32_t kGunSkill = 1016;
  static constexpr int32_t kLModeSkill = 1017;
  // The clump the L-mode object starts at and the gun's hand coordinate.
  static constexpr const char* kLModeClump = "7joz01t0";
  static constexpr const char* kGunCoord = "r hand";
  static constexpr const char* kGhhaFile = "data/spc/7joz01ghh1.tgbin";
  static constexpr const char* kGhhaChunk = "7joz01ghh1_atk_add";
  // The HUD notice of L mode's start.
  static constexpr int32_t kLModeHudNotice = 2;
  // The just-guard voice in L mode.
  static constexpr int32_t kLModeJustGuardVoice = 8334;
  // The battle rule that starts the first round in L mode, and the special
  // battle whose side carries it.
  static constexpr int32_t kSpecialStartRule = 68;
  static constexpr int32_t kSpecialBattleId = 235;
  // The status conditions the revival command removes, and the one it adds.
  static constexpr int32_t kRevivalRemoved[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 28, 29, 30, 31,
                                                32, 33, 34, 40, 48, 49, 51, 52, 53, 55, 56, 75, 76, 77, 78};
  static constexpr int32_t kRevivalCondition = 33;
  static constexpr int32_t kCountdownCondition = 77;
  // The actions in which L mode deflects a hit.
  static constexpr int32_t kDeflectingActions[] = {1,  2,   3,   4,   5,   6,   7,   12,  13, 14,
                                                   39, 112, 113, 133, 134, 136, 143, 144, 149};

  explicit kxPlayer_7_JOZ(kxCharacterManager& manager);
  kxPlayer_7_JOZ();
  ~kxPlayer_7_JOZ() override;

  // ---- L mode.
  void EnterLMode();
  void LeaveLMode();
  void LaunchLModeSkill();
  bool IsInLMode() const { return lModeActive != 0; }
  // The L-mode object while it exists (null otherwise).
  kxGameObjectSkill* GetLModeSkill() const;

  // ---- Corpse parts.
  int32_t GetCorpseCount() const { return itemStock.GetCount(kCorpseKind); }
  // The condition bits of a corpse count.
  static uint32_t CorpseBits(int32_t count);

  // ---- The super attack's cinematic: part `partCode` of the cinematic
  // animation replaced by `replacementCode`'s body clump from file
  // `fileCode` ("_f" forms while the model is flipped).
  void AttachCinematicPart(const char* partCode, const char* replacementCode, const char* fileCode);

  // ---- Replaced fighter operations.
  int32_t OnME_PICKUP_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_RELEASE_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  bool HasGauge(float amount) const override;
  void Ctrl() override;
  int32_t PlayVoiceSlot(int32_t id, int32_t flat, float volume) override;
  void Revive() override;
  void ScaleGuardDamage(float* value) override;
  void AdjustHitDamageValue(float* value, const kxDamageInfo& hit) override;
  bool IsResult10Hit(const kxDamageInfo& hit) override;
  int32_t GetJustGuardFrames() const override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  int32_t IsGaugeClosed() const override { return gaugeSealed; }
  // The medium attack is refused on the ground during stand rush.
  int32_t IsBlockedInStandRush(int32_t id) const override;

  // ---- Fields, in order.
  int32_t gaugeSealed = 0;
  int32_t gunReady = 0;
  int32_t lModeActive = 0;
  int32_t lModeSkillId = -1;
  uint32_t lModeSkillKey = 0;

 private:
  void Construct(kxCharacterManager* manager);
  void Revival();
  void FallGun();
  void WarpBehindEnemy();
  void BeginSuperAttackParts();
  // The opponent's own states the revival command cancels.
  void CancelEnemyStates(bool hadCountdown);
  // Against the QJ form of 6_WEK, with no disc held: that form hands this
  // fighter a disc from the pool and, holding two or more, one of its own.
  void HandOverDiscIfQjForm(kxPlayer* opponent);
  bool IsDeflectionRefused(const kxDamageInfo& hit) const;
};
