#pragma once
// The ball-throwing rider (character 4) on its horse (73). It carries two
// balls in holsters and throws them as skill objects that fly out and come
// back to be caught; its roll move spins the balls in its hands to charge
// the rolling value, which drains a little every logic frame and with
// every object it throws and scales the damage of its skill hits. A full
// corpse-part stock, its super attack or its golden roll puts it in golden
// mode: 600 logic frames of a gold body, a damage rate of 1.0 and no drain.

#include <cstdint>

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxCharaFileSet;
class kxPlayer_7_QEK;

// The rider's horse: it carries its rider's condition bits.
class kxHorse_7_XEZ : public kxCharacter_Horse {
  KX_DECLARE_TYPEINFO()

 public:
  explicit kxHorse_7_XEZ(kxCharacterManager& manager) : kxCharacter_Horse(manager) {}
  ~kxHorse_7_XEZ() override = default;

  // Keeps a ball-throwing rider as `rider`; any other rider is the horse's
  // but not kept here.
  void SetRider(kxPlayer_HorsebackStyle* value) override;
  // The rider's condition bits, and 0x40 while its attack counter runs.
  void GetConditionFlags(uint32_t* flags) const override;

  kxPlayer_7_QEK* rider = nullptr;
};

class kxPlayer_7_QEK : public kxPlayer_HorsebackStyle {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kCharaId = 4, kHorseId = 73, kJozId = 34;
  static constexpr int32_t kActCatch = 13, kActCatchNext = 14, kActHha1 = 114, kActHha2 = 115;
  static constexpr int32_t kActGhhaStart = 124, kActGhhaLeader = 125;
  static constexpr int32_t kActDmgLock = 38;
  static constexpr int32_t kCorpseKind = 0;
  // The ball skill's id and the thrown-ball events.
  static constexpr uint32_t kBallSkillHash = 0x9DB29ED1u;
  static constexpr int32_t kEventSkillMade = 18, kEventCaught = 17;
  static constexpr uint32_t kCatchLettering = 27005;
  static constexpr int32_t kEffectRoll = 69, kEffectGold = 70, kEffectGoldEnd = 71;
  static constexpr float kGhhaConsumption = 200.0f;
  static constexpr int32_t kHolsterCount = 8, kBallPartCount = 3;

  explicit kxPlayer_7_QEK(kxCharacterManager& manager);
  kxPlayer_7_QEK() = default;
  ~kxPlayer_7_QEK() override;

  // ---- What the moves ask and set.
  // The balls in the holsters: capacity minus those in use minus those in
  // flight (flights not counted during 114 and 115); never below 0.
  int32_t GetReadyBallCount() const;
  int32_t IsGolden() const { return goldenMode; }
  void BeginGolden();
  void SetGoldEffect(int32_t on);
  void BeginBallHold();
  void EndBallHold();
  void ShowRollEffects();
  void HideRollEffects();
  void SetBallsInUse(int32_t count);
  void ClearBallsInUse();
  // A ball of this fighter's in flight still answers that it flies.
  int32_t IsBallFlying() const;
  void StartScan(int32_t button, int32_t skillObjectId);
  void SendTwistUp(int32_t skillObjectId) const;
  int32_t IsScanTargetRunning() const;
  int32_t IsLeftHandBallShown() const;
  int32_t IsRightHandBallShown() const;
  // Every skill object of the fighter's side goes at once.
  void RemoveSideSkills() const;
  // The holsters and hand balls after the ready balls and the action.
  void UpdatePartVisibility();
  // 1.0 in golden mode, else between the two data rates by the value.
  float GetRollingDamageRate() const;
  void EnterGoldenFull();
  void EndGolden(int32_t playEndEffect);
  void ResetRolling();
  void CatchBall();
  void PruneFlyingBalls();
  void CtrlScan();
  void ReleaseScan() const;
  void AddConditionBits(uint32_t* flags) const;
  // The battle-loading files of the super attack: the base cinematic, or
  // the one against character 34.
  static void AddGhhaFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                           int32_t isSupport);

  // ---- Replaced fighter operations.
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void SetEnemy(kxPlayer* other) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void GaugeCall2() override;
  void Ctrl() override;
  void PreCtrlBody() override;
  void Appear() override;
  void Disappear() override;
  void OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) override;
  void OnMotionSkillCreated(int32_t objectId) override;
  void Revive() override;
  void OnRoundFight() override;
  void EndSpecialState() override;
  bool CanGaugeGuard() const override;
  void RegisterActions(kxPlayer* opponent) override;
  void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) override;
  void PlayFootstepsDust(float reach) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // Golden mode's attacks take the clash.
  bool AcceptsAttributeBit(int32_t bit) const override;
  int32_t OnME_PICKUP_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_RELEASE_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;

  // ---- Fields, after the style's.
  int32_t ballCapacity = 2;
  int32_t ballInHand = 0;
  int32_t catchRequested = 0;
  float rollingValue = 500.0f;
  float rollingValueMax = 1000.0f;
  int32_t goldenMode = 0;
  int32_t goldenFramesLeft = 0;
  int32_t goldenDuration = 600;
  int32_t rollingDecayEnabled = 0;
  int32_t rollEffectsShown = 0;
  int32_t scanActive = 0;
  int32_t scanButton = 0;
  int32_t scanSkillId = -1;
  int32_t scanFrame = 0;
  int32_t scanHoldFrames = 5;
  zokxVector<int32_t> flyingBalls;
  int32_t ballDrawEnabled = 0;
  int32_t ballsInUse = 0;
  int32_t opponentIsJoz = 0;
  zokxString holsterPartNames[kHolsterCount];
  zokxString ballPartNames[kBallPartCount];
  float rollingValueReduceRate = 0.0f;
  float rollingValueReduceRateThrow = 0.0f;
  float rollingAtkDmgRevisionRateMin = 0.0f;
  float rollingAtkDmgRevisionRateMax = 0.0f;

 private:
  bool IsStockFull() const;
  bool IsSideStopped() const;
  // Lettering `id` (or by name) at a coordinate's world position, the
  // fighter's own without it.
  void SpawnLetteringAt(uint32_t id, const char* name, const char* coord, float scale) const;
  // The action the holsters were last shown for (display only).
  int32_t partDisplayAction_ = -1;
};
