#pragma once
// The second horseback fighter of source group 7 (character id 102). It
// rides its horse (kxHorse_S_SSS, id 103) and, on foot, fights together
// with its companion (kxStand_V_VVV, id 104), which its moves call out and
// send back and which rides along when it mounts. It stops time for its
// opponent (its own time stop, with a cooldown and no mounting meanwhile),
// enters a timed power-up mode, and keeps the skill objects it throws
// (matches, knives, gasoline cans, wire traps) held while it stops time,
// letting them go when time flows again. Its HUD meter shows the corpse
// items it holds (items of kind 0 of its item stock).

#include <cstdint>

#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "std/zokxvector.h"

class kxCharaFileSet;
class kxGameObjectSkill;
class kxHorse_S_SSS;
class kxStand_V_VVV;

class kxPlayer_P_PPP : public kxPlayer_HorsebackStyle {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kCharaId = 102;
  static constexpr int32_t kHorseCharaId = 103;
  static constexpr int32_t kCompanionCharaId = 104;
  static constexpr int32_t kCorpseKind = 0;
  // The skill ids of the thrown objects (their names' keys).
  static constexpr uint32_t kMatchKeys[3] = {0x357775F9u, 0x31B6684Eu, 0x26730325u};
  static constexpr uint32_t kKnifeKeys[3] = {0xF224B301u, 0xF6E5AEB6u, 0xE120C5DDu};
  static constexpr uint32_t kGasolineCanKeys[3] = {0xF5EDEBD0u, 0xF12CF667u, 0xE6E99D0Cu};
  static constexpr uint32_t kWireTrapKeys[1] = {0xBBEC3E8Bu};
  static constexpr uint32_t kEffectFireKey = 0x9A8BDC25u;
  // The skills whose hit sets a soaked opponent alight.
  static constexpr uint32_t kIgnitingKeys[6] = {0x94827269u, 0x90436FDEu, 0x878604B5u,
                                                0x357775F9u, 0x31B6684Eu, 0x26730325u};
  // While it stops time: at most this many of each kind may stand before
  // one more is thrown.
  static constexpr int32_t kMatchLimit = 2, kKnifeLimit = 8, kGasolineCanLimit = 1, kWireTrapLimit = 0;

  explicit kxPlayer_P_PPP(kxCharacterManager& manager);
  kxPlayer_P_PPP();
  ~kxPlayer_P_PPP() override;

  // ---- The companion.
  kxStand_V_VVV* GetCompanionStand() const { return companion; }
  kxPlayer* GetCompanion() const override;
  // The companion exists and takes part in the battle's steps.
  bool IsCompanionActive() const;
  void SummonCompanion(int32_t effect);
  void DismissCompanion(int32_t effect);
  void CompanionAppearOnRequest(int32_t effect, int32_t withInAnimation);
  void CompanionDismissAndEnable(int32_t effect);
  // Active, not riding, and kept out by the fighter.
  bool KeepsCompanionOut() const;
  int32_t IsCompanionAppearRequestEnabled() const;
  void MirrorCompanionFlags();
  void UnmirrorCompanionFlags();
  void RestoreCompanionOffset();
  int32_t IsCompanionActionFlagSet() const;
  // Called as its super attack's leader ends; nothing to do for this
  // fighter.
  virtual void OnSuperAttackLeaderEnd() {}
  // On foot the base animations map to their "S_" forms (41 -> 51); while
  // riding the style's riding substitution decides. Answers whether the id
  // changed.
  bool SubstituteAnimation(int32_t* outId, int32_t inId) const;
  // The fighter plays an animation while its companion keeps its own (its
  // motion following held off for the call); false without the animation.
  bool SetAnmUnfollowed(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                        uint32_t conditionFlags, int32_t privateRow);
  bool IsBodyHitSeparate() const { return bodyHitSeparate != 0; }
  int32_t IsProjectionIgnored() const { return projectionIgnore; }
  // The fighter's own head tracking runs (the companion then leaves its
  // own head alone).
  int32_t IsHeadTrackingOwn() const { return headTracking; }

  // ---- Thrown objects.
  bool CanThrowMatch() const { return CanThrow(kMatchKeys, 3, kMatchLimit); }
  bool CanThrowKnives() const { return CanThrow(kKnifeKeys, 3, kKnifeLimit); }
  bool CanThrowGasolineCan() const { return CanThrow(kGasolineCanKeys, 3, kGasolineCanLimit); }
  bool CanPlaceWireTrap() const { return CanThrow(kWireTrapKeys, 1, kWireTrapLimit); }
  void OnMatchThrown(int32_t objectId);
  void OnKnivesThrown(int32_t objectId);
  void OnGasolineCanThrown(int32_t objectId);
  void OnWireTrapPlaced(int32_t objectId);
  int32_t GetCorpseCount() const { return itemStock.GetCount(kCorpseKind); }
  // The fighter's bits of its condition word (corpses, support, power-up,
  // on foot, full gauge); its horse shows them too.
  uint32_t AddConditionBits(uint32_t flags) const;

  // ---- Time stop and power-up.
  void BeginTimeStop() override;
  void EndTimeStop() override;
  void CancelTimeStop(int32_t kind) override;
  void SetTimeStopReserve(int32_t value) override { timeStopReserve = value; }
  int32_t IsTimeStopReserved() const override { return timeStopReserve; }
  // A reserving fighter keeps moving through the opponent's time stop.
  int32_t IsTimeStopImmune() const override;
  bool IsInTimeStopCounterAction() const override;
  void EndTimeStopWhenIdle();
  void EndOwnTimeStop();
  void BeginPowerUp();
  void EndPowerUp();
  void SetPowerUpEndActionId(int32_t id) { powerUpEndActionId = id; }
  // The cooldown of the own time stop, in frames of the running rate.
  int32_t TimeStopCooldownFrames() const;

  // ---- The horse.
  kxHorse_S_SSS* GetOwnHorse() const;
  void RequestHorseState(const char* name);
  // The end of a ride-off move: the horse's boxes off, the fighter off
  // the horse and free to throw, the horse playing `anmId` as it leaves;
  // the power-up ends.
  void RideOffWithAnimation(int32_t anmId);
  // Riding only: the horse stands still in its rest pose and the fighter
  // sits on its saddle.
  void FreezeHorseForTimeStop();
  // The companion moves along with the fighter: by its displacement on
  // foot, with the saddle while riding.
  void ResetToStageCentre(int32_t hitEffect) override;

  // The battle loading's colour hook: the horse's and the companion's
  // colour sets in the side's colour (their first costume).
  static void RequestCompanionColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                          int32_t colour, int32_t side, int32_t isSupport);

  // ---- Replaced fighter operations.
  // The first costume's body draws in pattern colour + 10, the number its
  // colour files carry.
  void OnPartVisibility(int32_t value) override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterTasks() override;
  void RegisterActions(kxPlayer* opponent) override;
  void RegisterDefaultMoveActions() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void GetConditionFlags(uint32_t* flags) const override;
  void PreCtrl() override;
  void Ctrl() override;
  int32_t DecideAction() override;
  void PostCtrl() override;
  void PostCtrlAnmAndMove() override;
  void PostAfterCharacterCollisionA() override;
  void PostAfterCharacterCollisionWork() override;
  void ExecuteDelayedFunctions() override;
  void PostDrawBody() override;
  void Show() override;
  void Hide() override;
  void SetEnemy(kxPlayer* other) override;
  void SetActive(int32_t active) override;
  void SetSpeedRate(float rate) override;
  void SetMirror(int32_t flag) override;
  void MarkAsSupport() override;
  void SetModelFloat(float value, int32_t a, int32_t b) override;
  void SetModelInt(int32_t value, int32_t b) override;
  void StopHitEffect() override;
  void ResetHitShapeGroup(int32_t index) override;
  void UpdateFacing(int32_t force) override;
  bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const override;
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  void NotifyMotionEvent(int32_t kind, int32_t argument) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void OnTimeModeEnd(void* timedRecord) override;
  void CtrlComboWeightStep() override;
  void Halt() override;
  void OnEvent(const kxEventRecord* event) override;
  void OnSkillFired(const char* name, kxGameObjectSkill* skill) override;
  // A throw-like hit (damage kinds 7, 17, 19 with the cancel flag), taken
  // or given, cancels the own time stop.
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) override;
  void ApplySupportHitResult(kxDamageInfo& hit) override;
  void ApplyHitGroupResult(kxDamageInfo& hit) override;
  // A soaked opponent hit by a burning skill object sets it alight at the
  // next control step.
  void OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) override;
  // No gain during the timed modes and the power-up, but reason 4.
  int32_t AddGauge(float amount, int32_t kind) override;
  bool CanRecoverGuardPower() const override;
  float GetGrdPowRcvRate() const override;
  float GetGrdPowRcvDmgRate() const override;
  // On foot with corpses, the second movement set of the parameters.
  float GetParamF388() const override;
  float GetParamF392() const override;
  float GetParamFlag() const override;
  float GetParamF400() const override;
  float GetParamWord404() const override;
  bool GetParamPair408(int32_t* a, int32_t* b) const override;
  bool GetParamPair416(int32_t* a, int32_t* b) const override;
  // While the companion shows, its hit camera and its event frames count.
  bool FindHitResult(zokxAnm** anm, float* transition, float* blend) override;
  bool GetFirstEventFrameA(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetLastEventFrameA(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetFirstEventFrameB(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetLastEventFrameB(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetFirstEventFrameC(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetLastEventFrameC(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  // The companion exists, mirrors its owner and is not hidden.
  bool IsCompanionShown() const;
  // On foot the opponent looks at the fighter together with its companion
  // while that one stands close by; riding, at its head. Worked out in the
  // fighter's post-control step (ComputeLookAtVolume), so that the
  // opponent's look reads a settled value on any thread.
  bool GetLookAtVolume(kxLookAtVolume* out) const override;
  // False (the head) while riding, without a companion or a duel.
  bool ComputeLookAtVolume(kxLookAtVolume* out);
  // No gauge filled by the conditions while it holds a time stop.
  void FillGaugeByCondition() override;
  void ResetMoveState() override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  void ResetForRound() override;
  int32_t GetItemCountV() override;

#define KX_PPPP_EVENT(name) \
  int32_t On##name(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  KX_PPPP_EVENT(ME_STAND_DRAW_ON)
  KX_PPPP_EVENT(ME_STAND_DRAW_OFF)
  KX_PPPP_EVENT(ME_STAND_APPEARANCE)
  KX_PPPP_EVENT(ME_STAND_DISAPPEARANCE)
  KX_PPPP_EVENT(ME_STAND_ACTION_ON)
  KX_PPPP_EVENT(ME_STAND_ACTION_OFF)
  KX_PPPP_EVENT(ME_STAND_OFFSET_SET)
  KX_PPPP_EVENT(ME_STAND_OFFSET_RESET)
  KX_PPPP_EVENT(ME_STAND_RESET_POS)
  KX_PPPP_EVENT(ME_STAND_BODYHIT_SEPARATE_ON)
  KX_PPPP_EVENT(ME_STAND_BODYHIT_SEPARATE_OFF)
  KX_PPPP_EVENT(ME_PICKUP_CORPSE)
  KX_PPPP_EVENT(ME_RELEASE_CORPSE)
#undef KX_PPPP_EVENT

  // An object moved by gravity (a thrown match): its id, the skill time
  // last seen, its drop so far and its vertical speed.
  struct FallingObject {
    int32_t objectId = -1;
    float lastTime = -1.0f;
    float drop = 0.0f;
    float speed = 0.0f;
  };

  // ---- Members, in order.
  kxStand_V_VVV* companion = nullptr;
  int32_t companionCharaId = kCompanionCharaId;
  int32_t powerUpEndActionId = 0;
  int32_t powerUpActive = 0;
  int32_t powerUpEndRequested = 0;
  int32_t timeStopEndPending = 0;
  int32_t timeStopReserve = 0;
  int32_t thrownFromHorse = 0;
  float guardRecoveryRateLv3 = 0.0f;
  float guardRecoveryDamageRateLv3 = 0.0f;
  float guardRecoveryRateLv3Horseback = 0.0f;
  float guardRecoveryDamageRateLv3Horseback = 0.0f;
  int32_t ignitionObjectId = -1;
  zokxVector<int32_t> effectFireObjects;
  zokxVector<int32_t> matchObjects;
  zokxVector<int32_t> knifeObjects;
  zokxVector<int32_t> gasolineCanObjects;
  zokxVector<int32_t> wireTrapObjects;
  zokxVector<FallingObject> fallingObjects;
  int32_t releaseThrownObjects = 0;
  int32_t bodyHitSeparate = 0;
  int32_t projectionIgnore = 0;
  int32_t keepCompanionOut = 0;
  int32_t headTracking = 0;
  // The companion stood close enough to share the look-at volume when it
  // was last worked out.
  int32_t lookAtClose = 0;
  kxLookAtVolume lookAtVolume;
  int32_t lookAtVolumeValid = 0;

 private:
  void Construct();
  bool CanThrow(const uint32_t* keys, int32_t count, int32_t limit) const;
  // The object of a list entry: it exists, is of the fighter's side and
  // carries one of the keys; else null.
  kxGameObjectSkill* ThrownObject(int32_t objectId, const uint32_t* keys, int32_t count) const;
  void ReleaseAllThrownObjects();
  void HoldThrownObjects();
  void LetGoHeldObjects();
  void TrimEffectFireObjects();
  void StepFallingObjects();
  void SetMountActionsEnabled(int32_t enabled);
  bool UsesSecondParamSet() const;
  // What a hit on the fighter does to its companion: out of its move, then
  // away ("NoDisp") or, kept out, into its own reaction.
  void CompanionTakesHit(bool alwaysAway);
  bool MergeCompanionEventFrame(bool first, bool keepsRecord, int32_t set, bool ownFound, int32_t own,
                                const kxDamageSpec* ownDamage, int32_t* frame, const kxDamageSpec** damage) const;
};
