#pragma once
// A fighter as the shell sees it: its per-fighter busy flag (non-zero while
// the fighter is not ready for the duel to go on), what its hit records
// read of it, its identity in the duel (character, side, support flag), its
// position, and the steps the duel's control threads run for it. The player
// core owns the class and fills these words.

#include <cmath>
#include <cstdint>

#include "battle/duelmanager/kxplayeritemstock.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "math/zokxmatrix.h"

struct kxDamageSpec;
struct kxHealthRequest;
struct kxMotionEventRecord;
class kxCharaFileSet;
class kxCpuPlayer;
class kxCharacterEffect;
class kxHealthManager;
class kxPlayerDamageExpression;
class kxPlayerDrawDirector;
class zokxAnm;

// One entry of a character's attach-offset table, keyed by animation name:
// rows {key frame (30 Hz), position offset, rotation in degrees}. `marker`
// 100 marks an entry for the fighter's second character.
struct kxAttachOffsetRow {
  int32_t keyFrame = 0;
  float offset[3] = {0.0f, 0.0f, 0.0f};
  float rotation[3] = {0.0f, 0.0f, 0.0f};
};
struct kxAttachOffsetEntry {
  const char* animationName = nullptr;
  int32_t marker = 0;
  const kxAttachOffsetRow* rows = nullptr;
  int32_t rowCount = 0;
};

class kxPlayer {
 public:
  kxPlayer() = default;
  // Deletes the status-condition and damage-look components.
  virtual ~kxPlayer();
  kxPlayer(const kxPlayer&) = delete;
  kxPlayer& operator=(const kxPlayer&) = delete;

  int32_t busyFlag = 0;
  // Style or mode word; kinds 1 and 2 scale the fighter's attack damage by
  // the matching style rate.
  int32_t styleWord = 0;
  float styleDamageRates[2] = {1.0f, 1.0f};
  // The least damage a scaled hit of this fighter deals.
  float minimumDamageLowerLimit = 0.0f;
  // The fighter's own speed rate; with the duel's speed factor it drives
  // the countdowns of its multi-hit record.
  float speedRate = 1.0f;

  // Attack functions the multi-hit generator deals its hits through: a
  // direct hit (hit-shape group kind 7) and a scripted damage-information
  // hit (kind 2) with its tag and recovery value. `name` is the coordinate
  // at which the hit happens. The player core builds and queues the record.
  virtual void AttackAsSelfDamage(kxPlayer* target, const kxDamageSpec* spec, const char* name) {
    (void)target, (void)spec, (void)name;
  }
  virtual void AttackAsScriptedWithRecovery(kxPlayer* target, const kxDamageSpec* spec, const char* name,
                                            const char* attackName, float recovery) {
    (void)target, (void)spec, (void)name, (void)attackName, (void)recovery;
  }

  // Set-up for the duel: character, side, costume variant, colour and the
  // file set its files were loaded through.
  virtual void Setup(int32_t chara, int32_t duelSide, int32_t variant, int32_t colour, kxCharaFileSet* files,
                     bool support) {
    (void)variant, (void)colour, (void)files;
    charaId = chara;
    side = duelSide;
    isSupport = support ? 1 : 0;
    SetupPlayer();
    actionManager_.SetOwner(this);
    actionManager_.BuildDefaultActions();
  }
  // Registers the fighter's per-frame steps.
  virtual void RegisterTasks() {}
  // Work of the animation-and-move step and of the after-collision step; on
  // the fighter's control thread when it runs threaded.
  virtual void CtrlAnmAndMove0Work() {}
  virtual void AfterCharacterCollisionWork() {}
  // The side slot removed this much life from the fighter's side.
  virtual void OnLifeLost(float amount) { (void)amount; }
  // A status-condition request added to the fighter's conditions.
  virtual void AddHealthRequest(const kxHealthRequest& request);

  // ---- Status conditions and damage looks. SetupPlayer creates the
  // status-condition manager, the damage-look component and the draw
  // director with the fighter as owner; each stays null before it.
  void SetupPlayer();
  kxHealthManager* GetHealthManager() const { return m_health; }
  kxPlayerDamageExpression* GetDamageExpression() const { return m_damageExpression; }
  kxPlayerDrawDirector* GetDrawDirector() const { return m_drawDirector; }
  // The fighter's effect controller (bound at set-up). It belongs to the
  // character base; the fighter keeps its own until it derives from it.
  kxCharacterEffect* GetEffects() const { return m_effects; }
  // The owner character of a Stand or other sub-character; null for a
  // fighter.
  virtual kxPlayer* GetOwnerPlayer() const { return nullptr; }
  // Hits of the running combo (0 = none).
  virtual int32_t GetComboCount() const { return 0; }
  // The variant number the fighter's looks play their effects with.
  virtual int32_t GetEffectVariant() const { return 0; }
  // Whether the fighter takes a status condition of this id at all.
  virtual bool AcceptsHealthCondition(int32_t id) const {
    (void)id;
    return true;
  }
  // The super-attack gauge.
  virtual float GetGaugeMax() const { return 0.0f; }
  virtual void SetGauge(float value) { (void)value; }
  // Links the opponent; the action manager's two link words take their
  // values of a linked fighter.
  virtual void SetEnemy(kxPlayer* other) {
    enemy = other;
    actionManager_.SetLinkWords(1000, 1002);
  }
  // End-of-battle step.
  virtual void FinishBattle() {}

  // Knock-out: the KO flag, the second KO word (set while the fighter is
  // still going down; the judge waits for it), and the KO-kind bits (bit 2
  // a heart-heat attack, bit 3 a great heart attack).
  virtual bool IsDead() const { return koFlag != 0; }
  virtual bool IsDying() const { return dyingWord != 0; }
  virtual bool HasKoKind(int32_t bit) const { return (koKindBits >> (bit & 31)) & 1u; }

  // ---- Actions. The fighter owns one action manager; these operations are
  // the fighter's side of every request and change.
  kxPlayerActionManager& GetActionManager() { return actionManager_; }
  const kxPlayerActionManager& GetActionManager() const { return actionManager_; }
  kxPlayer* GetEnemy() const { return enemy; }
  bool IsSupportFighter() const { return isSupport != 0; }
  // Requests an action (forced); 1 when accepted.
  virtual int32_t ChangeAction(int32_t id, int32_t kind);

  // A request was accepted (pending) / the current action changed: the CPU
  // controller of a computer-controlled fighter hears of both.
  virtual void OnActionRequested(const kxPlayerActionRequest& pending);
  virtual void OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current);
  // The current or the pending action is a hit reaction.
  virtual bool IsInDamageAction() const;
  // A hit reaction to a hit of attribute 32.
  virtual bool IsInAttribute32Damage() const;
  // Faces the opponent and starts the plain standing animation.
  virtual void StartBaseNeutralAnimation();
  // Every id enabled, or every id but the neutral, movement, round and duel
  // end actions disabled.
  virtual void SetActionsEnabled(int32_t flag);
  // Lets a held opponent go when its holding reaction has nothing left to show.
  virtual void ReleaseHeldEnemy();
  // The snails end once the fighter is free to act again.
  virtual void CtrlComboWeightStep();
  // The fighter's last word on a request (pending record, request).
  virtual bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const;
  // The special-move test of an extended request.
  virtual bool CanUseAction(int32_t id, int32_t button);
  // Clean slate for a new current action.
  virtual void ResetForAction(int32_t id);
  // Airborne bookkeeping: one normal move and one special move per jump.
  virtual void NoteAirAction(int32_t id);

  // ---- What the actions and the manager read of the fighter. The player
  // core fills these; the answers here are a fighter without model, damage
  // component or status conditions.
  virtual kxPlayer* GetMainCharacter() const { return nullptr; }
  virtual const char* GetShortName() const { return ""; }
  virtual kxCpuPlayer* GetCpu() const { return cpu; }
  virtual bool IsDownState() const { return false; }
  virtual bool IsInHitStop() const { return false; }
  virtual bool IsFreezeCountingA() const { return false; }
  virtual bool IsHitStopRequested() const { return false; }
  // Whether the fighter's side is stopped by the other side's time stop.
  virtual bool IsTimeStopped(int32_t kind) const {
    (void)kind;
    return false;
  }
  // Count (0 = not active) and level of a status condition, from the
  // status-condition manager (0 without one). The level of 53 is its aging
  // step (0..3); other ids answer their count.
  virtual int32_t GetHealthConditionCount(int32_t conditionId) const;
  virtual int32_t GetHealthConditionLevel(int32_t conditionId) const;
  // Whether the damage component's current hit carries the attribute bit.
  virtual bool CurrentHitHasAttribute(int32_t bit) const {
    (void)bit;
    return false;
  }
  // The character state flags the cancel-mask events test.
  virtual uint32_t GetConditionFlags() const { return conditionFlags; }
  // The motion events of an animation record (count 0, null without one).
  virtual const kxMotionEventRecord* GetAnmMotionEvents(int32_t anmId, int32_t* count) const {
    (void)anmId;
    if (count != nullptr) *count = 0;
    return nullptr;
  }
  // The model's current animation: time (1/3000 s), id (1 without a
  // model), name and frame; whether it reached its end.
  virtual uint32_t GetCurrentAnmTime() const { return 0; }
  virtual int32_t GetCurrentAnmId() const { return 1; }
  virtual const char* GetCurrentAnmName() const { return ""; }
  virtual int32_t GetCurrentAnmFrame() const { return 0; }
  virtual bool IsAnmEnd() const { return false; }
  virtual bool HasAnm(int32_t anmId) const {
    (void)anmId;
    return false;
  }
  // A plain animation start; false when the fighter lacks it.
  virtual bool StartAnm(int32_t anmId) {
    (void)anmId;
    return false;
  }
  virtual void ClearAnmEvents() {}
  virtual void UpdateFacingSide(int32_t kind) { (void)kind; }
  // The action timer (a duel timer) is running and not expired.
  virtual bool IsActionTimerActive() const { return false; }
  // The duel-round bookkeeping step run when a movement ends.
  virtual void RoundBookkeepingStep() {}
  // The per-action resets of the fighter's components: the damage
  // component's current hit, the multi-hit generator, the per-action
  // clean-up, part variant, height and motion offsets, the draw director's
  // fade and the practice overlay.
  virtual void ResetActionComponents() {}
  // Registers the normal actions again after the snail state and returns to
  // a neutral reaction where the fighter may.
  virtual void EndSnails() {}
  virtual void Appear() {}
  virtual void Disappear() {}
  virtual void SetMirror(int32_t flag) { (void)flag; }
  // Model facing word (0 without a model).
  virtual int32_t GetModelFlip() const { return 0; }
  // The direction animation of a battle direction: links the animation of
  // that id to `player` and as the fighter's direction camera; false when
  // the fighter lacks it. The unlink drops the camera link.
  virtual bool LinkDirectionAnm(int32_t anmId, zokxAnm* player) {
    (void)anmId, (void)player;
    return false;
  }
  virtual void UnlinkDirectionAnm() {}
  // World matrices of the model and of one of its coordinates (bones).
  virtual void RefreshModelTransform() {}
  virtual zokxMatrix44 GetWorldMatrix() const {
    zokxMatrix44 m;
    m.SetTranslation(position[0], position[1], position[2]);
    return m;
  }
  virtual bool GetCoordWorldMatrix(const char* name, zokxMatrix44* out) const {
    (void)name, (void)out;
    return false;
  }
  // The product of a coordinate's scale and its parents' scales (0 when it
  // is missing); here the length of the coordinate's world x axis.
  virtual float GetCoordScaleProduct(const char* name) const {
    zokxMatrix44 m;
    if (!GetCoordWorldMatrix(name, &m)) return 0.0f;
    const zokxVector3 x = m.GetAxisX();
    return std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
  }
  // Whether the fighter takes part in the duel's steps now.
  virtual bool IsActive() const { return true; }
  // The world-matrix override of a held fighter.
  virtual void SetWorldMatrixOverride(const zokxMatrix44& m) {
    worldOverride = m;
    worldOverrideActive = 1;
  }
  virtual void ClearWorldMatrixOverride() { worldOverrideActive = 0; }
  // The entry of the attach-offset table for an animation name; with
  // `secondCharacter`, only entries marked for the second character.
  virtual const kxAttachOffsetEntry* FindAttachOffset(const char* animationName, bool secondCharacter) const {
    (void)animationName, (void)secondCharacter;
    return nullptr;
  }

  // Words of the fighter the actions read and write.
  kxCpuPlayer* cpu = nullptr;
  int32_t cpuControlled = 0;
  uint32_t conditionFlags = 0;
  // 0 airborne, 1 on the ground, 2 lying.
  int32_t groundState = 1;
  float height = 0.0f;
  float scale = 1.0f;
  // Set while this fighter leads a super-attack cinematic.
  int32_t cinematicFlag = 0;
  // Set between a stage gimmick's start and end events.
  int32_t stageGimmickLock = 0;
  // Airborne phase: air attack, normal move used, special move used.
  int32_t airAttackFlag = 0;
  int32_t airNormalMoveUsed = 0;
  int32_t airSpecialMoveUsed = 0;
  int32_t snailsEndPending = 0;
  int32_t neutralAnmFlags[2] = {0, 0};
  int32_t stylishGuardArmed = 0;
  // The attack block's start values.
  int32_t attackHitAllowed = 1;
  int32_t attackValid = 1;
  int32_t attackHitLanded[2] = {0, 0};
  float attackHitRate = -1.0f;
  int32_t actionStarted = 0;
  uint32_t controlFlags = 0;
  int32_t gaugeActionFlag = 0;
  uint32_t stateFlagWord = 0;
  // Releases counted by the damage component (holds end).
  int32_t holdReleaseCount = 0;
  // The character holding this fighter, and the hold's world matrix.
  kxPlayer* holder = nullptr;
  zokxMatrix44 worldOverride;
  int32_t worldOverrideActive = 0;

  int32_t charaId = 0;
  int32_t side = 0;
  int32_t isSupport = 0;
  // Steps 21 and 36 run on the fighter's control thread.
  int32_t threaded = 0;
  float position[3] = {0.0f, 0.0f, 0.0f};
  kxPlayer* enemy = nullptr;
  int32_t koFlag = 0;
  int32_t dyingWord = 0;
  uint32_t koKindBits = 0;
  // 2 while a down reaction holds the fighter on the ground.
  int32_t downFlag = 0;
  // The duel items the fighter holds.
  kxPlayerItemStock itemStock;

 protected:
  kxCharacterEffect* m_effects = nullptr;
  kxHealthManager* m_health = nullptr;
  kxPlayerDamageExpression* m_damageExpression = nullptr;
  kxPlayerDrawDirector* m_drawDirector = nullptr;

 private:
  kxPlayerActionManager actionManager_;
};
