#pragma once
// The fighter: one object per fighter in a battle (and per support
// character, Stand and team member, which derive from it). It owns what all
// fighters have in common (the action manager, the heart-heat gauge, the
// guard power, the duel items, the CPU controller, the damage and combo
// components) and its virtual operations are what styles, character kinds
// and fighter classes replace. The life values are not members: they live
// in the duel manager's side slot and are reached through the life
// operations.
//
// Construction reads no file and creates no component; set-up does both.
// A fighter whose set-up never ran can be destroyed.

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/duelmanager/kxplayeritemstock.h"
#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxcharacter_base/kxframecounter.h"
#include "battle/player/kxguardpower.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxinputcommand.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/player/kxplayer/kxplayermotionevents.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/kxplayer/kxplayermovedata.h"
#include "battle/player/kxplayer/kxplayerreactionwords.h"
#include "battle/player/kxplayer/kxplayerghawords.h"
#include "battle/player/kxplayer/kxplayerskilltable.h"
#include "battle/player/kxplayer/kxvoicegate.h"
#include "cmn/kxstringtable.h"
#include "effects/zokxshaderconstants.h"
#include "math/zokxmatrix.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

struct kxCollisionContact;
struct kxDamageSpec;
struct kxDuelCarryOverRecord;
struct cmnXmlElement;
struct kxEventRecord;
struct kxHealthRequest;
struct kxMotionEventRecord;
struct kxDelayedFunctionRecord;
struct kxRoundFinishRequest;
class kxPlayerAttachedDrawable;
class kxSupportAction;
struct kxSupportCharaParamRow;
class kxGameObjAttachDraw;
class kxCharaFileSet;
class kxCharacterManager;
class kxCpuPlayer;
class kxCpuSequencer;
struct kxDuelLinePlacement;
struct kxDuelPointPlacement;
class kxCharacterEffect;
class kxDuelInput;
class kxDuelParam;
class kxPlAct_SpecialMove;
class kxHealthManager;
class kxSkillDefinition;
class kxGameObjectSkill;
class kxPlayerCombo;
class kxPlayerAttackOrder;
class kxPlayerDamage;
class kxPlayerDamageExpression;
class kxPlayerDrawDirector;
class kxMultiHitState;
class kxPlayerMultiHitGenerator;
class kxPlayerRecoveryLife;
class zokxAnm;
class kxAdvBaseAnm;
struct kxSkillSpawnRequest;
struct kxSkillAttackSource;

// A skill object the fighter keeps on model coordinates: kind 0 follows the
// first coordinate, 1 the character's position without rotation, 2 the
// second coordinate's orientation at the first coordinate's position.
struct kxNamedEffect {
  zokxString coord;
  zokxString secondCoord;
  int32_t skillObjectId = -1;
  int32_t kind = 0;
};

// Turning the head and eyes toward a target: the switches, the target and
// the limits in degrees (the head's roll runs from 25 at the yaw minimum to
// -25 at the yaw maximum).
struct kxHeadLookState {
  int32_t headLookOn = 1;
  int32_t eyeLookOn = 1;
  int32_t isLooking = 0;
  zokxVector3 target;
  float headYawMax = 180.0f;
  float headYawMin = -180.0f;
  float headRollAtYawMax = -25.0f;
  float headRollAtYawMin = 25.0f;
  float headPitchMax = 180.0f;
  float headPitchMin = -180.0f;
  int32_t flag = 0;
  float eyeYawMax = 25.0f;
  float eyeYawMin = -25.0f;
  float eyePitchMax = 5.0f;
  float eyePitchMin = -5.0f;
};

// What those who look at a fighter aim at: a point on the floor along the
// duel axis under the fighter, the point above it that heads turn to, and
// the volume's radius.
struct kxLookAtVolume {
  zokxVector3 target;
  zokxVector3 upper;
  float radius = 0.0f;
};

// A model the fighter can change into (a costume or a transformation): the
// model code, colour and costume, the two motion-file names of the colour
// replacement (both empty: none), a ready model object to adopt (with
// `hasModel`), the part setting (non-zero: the face parts "_f"), and either
// a motion-set index to read (with `hasParamWord`) or the code's own
// parameter file.
struct kxPlayerModelRecord {
  const char* code = nullptr;
  int32_t colour = 0;
  int32_t costume = 0;
  const char* motionFile = nullptr;
  const char* motionFile2 = nullptr;
  int32_t hasModel = 0;
  kxGameObjDraw* model = nullptr;
  int32_t partSetting = 0;
  int32_t hasParamWord = 0;
  int32_t paramWord = 0;
};

// The timing of a fighter's current move, in duel frames: start-up, frames
// elapsed, last frame; whether it may be countered and its own counter rate
// (below 1: none).
struct kxMoveTiming {
  int32_t startUpFrames = 0;
  int32_t elapsedFrames = 0;
  int32_t lastFrame = 0;
  int32_t notCounterable = 0;
  float counterRate = 0.0f;
};

// A hit record kept by key for the fighter classes (what hit, how hard, when).
struct kxPlayerHitRecord {
  int32_t attackId = -1;
  int32_t resultKind = 0;
  float damage = 0.0f;
  int32_t frame = 0;
};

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

// One command of the special-move command lists: the action it starts, the
// command as written (for a fighter facing the positive direction of the
// duel axis) and where it may be used: 0 any state, 1 on the ground only, 2
// in the air only.
struct kxSpmCommandRecord {
  int32_t actionId = 0;
  kxInputCommand command;
  int32_t condition = 0;
};

// The named tuning values set-up reads from the constant parameters (the
// integers are the values truncated toward zero).
struct kxPlayerTuning {
  float grdPowRcvDmgRate = 0.0f;
  float grdPowRcvRate = 0.0f;
  float justGrdConsumption = 0.0f;
  float stylishGrdConsumption = 0.0f;
  float bufferFrameSpm = 0.0f;
  float bufferFrameAtk = 0.0f;
  float crisisAttackDmgRateInZepZep = 0.0f;
  float crisisAttackDmgRateInKulKul = 0.0f;
  float crisisHHGaugeRateInZepZep = 0.0f;
  float crisisHHGaugeRateInKulKul = 0.0f;
  float crisisGuardDmgRateInZepZep = 0.0f;
  float hhGaugeRateAttackerEasyBeat = 1.0f;
  float hhGaugeRateDefenderEasyBeat = 1.0f;
  float gutsThreshold = 0.0f;
  float gutsReactDmgRate = 0.0f;
  float grdHitStop[3] = {0.0f, 0.0f, 0.0f};  // light, medium, heavy
  int32_t gravityRateActionCount = 0;
  int32_t gravityRateLActionCount = 0;
  int32_t gravityRateDownActionCount = 0;
  int32_t gravityRateGroundActionCount = 0;
  int32_t gravityRateGroundLActionCount = 0;
  int32_t exceptComboTotalActionCount = 0;
};

class kxPlayer : public kxCharacterBase {
  KX_DECLARE_TYPEINFO()

 public:
  // Lock timers of the action manager: six of them, index 6 meaning all.
  static constexpr int32_t kActionLockCount = 6;
  static constexpr int32_t kAllActionLocks = 6;
  static constexpr int32_t kCommandCheckCount = 4;
  static constexpr int32_t kHitShapeGroupCount = 8;

  explicit kxPlayer(kxCharacterManager& manager);
  // A fighter made outside a battle's character set (tools and tests): it
  // belongs to the game's character manager when there is one, otherwise to
  // a process-wide manager of its own.
  kxPlayer();
  // Deletes the components that set-up made.
  ~kxPlayer() override;
  kxPlayer(const kxPlayer&) = delete;
  kxPlayer& operator=(const kxPlayer&) = delete;

  kxCharacterManager& GetCharacterManager() const { return manager_; }

  // Style or mode word; kinds 1 and 2 scale the fighter's attack damage by
  // the matching style rate.
  int32_t styleWord = 0;
  virtual int32_t GetStyleWord() const { return styleWord; }
  float styleDamageRates[2] = {1.0f, 1.0f};
  // The least damage a scaled hit of this fighter deals.
  float minimumDamageLowerLimit = 0.0f;

  // Attack functions the multi-hit generator deals its hits through: a
  // direct hit (hit-shape group kind 7) and a scripted damage-information
  // hit (kind 2) with its tag and recovery value. `name` is the coordinate
  // at which the hit happens. The player core builds and queues the record.
  virtual void AttackAsSelfDamage(kxPlayer* target, const kxDamageSpec* spec, const char* name);
  virtual void AttackAsScriptedWithRecovery(kxPlayer* target, const kxDamageSpec* spec, const char* name,
                                            const char* attackName, float recovery);

  // Set-up for the duel: character, side, costume, colour and the file set
  // its files were loaded through (the model's motion files); the side's
  // setting record comes from the duel manager when there is one.
  virtual void Setup(int32_t chara, int32_t duelSide, int32_t costume, int32_t colour, kxCharaFileSet* files,
                     bool support);
  // The side's file set the fighter's model and motions load from (null
  // before Setup).
  kxCharaFileSet* GetCharaFileSet() const { return m_charaFiles; }
  // Registers the fighter's per-frame steps.
  virtual void RegisterTasks();
  // Work of the animation-and-move step and of the after-collision step; on
  // the fighter's control thread when it runs threaded.
  virtual void CtrlAnmAndMove0Work();
  virtual void AfterCharacterCollisionWork();
  // The side slot removed this much life from the fighter's side.
  virtual void OnLifeLost(float amount) { (void)amount; }
  // A status-condition request added to the fighter's conditions.
  virtual void AddHealthRequest(const kxHealthRequest& request);

  // ---- Set-up. Turns the constructed fighter into one that can fight:
  // identity, the common action table, the parameter files (looked up among
  // the loaded documents, never loaded here), the model, the command input,
  // the named skills, the components, the standing animation and Nut as the
  // current action. `sideSetting` may be null (no customisation, the side
  // as pad slot). Missing files leave defaults and empty parts.
  virtual void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                           const kxDuelInput* sideSetting, bool isSupport);
  // The same with the fighter's current character, side, costume and
  // colour and no side setting.
  void SetupPlayer();
  int32_t GetCostume() const { return m_costume; }
  const kxPlayerTuning& GetTuning() const { return m_tuning; }
  // A costume other than 0 adds its parts to the model here; the common
  // fighter has none, fighter classes attach theirs.
  virtual void AttachCostumeParts(int32_t costume) { (void)costume; }

  // ---- Status conditions and damage looks, made by set-up with the
  // fighter as owner; each stays null before it.
  kxHealthManager* GetHealthManager() const { return m_health; }
  kxPlayerDamageExpression* GetDamageExpression() const { return m_damageExpression; }
  kxPlayerDrawDirector* GetDrawDirector() const { return m_drawDirector; }
  // The fighter's effect controller (bound at set-up). It belongs to the
  // character base; the fighter keeps its own until it derives from it.
  // Hits of the running combo (0 = none).
  virtual int32_t GetComboCount() const;
  // The hit-count word: 0 unless a fighter's own rules count hits on it.
  virtual int32_t GetHitCount() const { return m_hitCount; }
  void SetHitCount(int32_t value) { m_hitCount = value; }
  // The defender's special reactions that some attackers' rules ask about
  // a hit of theirs (the attribute set, the damage row, the hit); non-zero
  // when the defender takes the hit in its own way. The attacker asks
  // ReactToItem only while the hit-count word is set and ReceiveAttack only
  // while a combo runs. A plain fighter has no item reaction; it receives
  // the attack when its super armour takes the hit.
  virtual int32_t ReactToItem(const kxFlagSet128& attributes, const kxDamageParamRow* row, const kxDamageInfo& hit);
  virtual int32_t ReceiveAttack(const kxFlagSet128& attributes, const kxDamageParamRow* row, const kxDamageInfo& hit);
  // The variant number the fighter's looks play their effects with.
  virtual int32_t GetEffectVariant() const { return 0; }
  // Whether the fighter takes a status condition of this id at all.
  virtual bool AcceptsHealthCondition(int32_t id) const {
    (void)id;
    return true;
  }
  // Links the opponent: the super-attack start (action 124) with its two
  // commands, the action manager's two link words, the fighter's own
  // actions, its special moves and the model's match-up variant.
  virtual void SetEnemy(kxPlayer* other);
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
  // The opponent: the player of the other side, which the duel links with
  // SetEnemy; a fighter not yet given a side gets the duel's side 0.
  kxPlayer* GetEnemy() const;
  bool IsSupportFighter() const { return isSupport != 0; }
  // Whether the fighter's skills fire as a support character's; the
  // fighter's support flag unless a fighter says otherwise.
  virtual int32_t IsSupportCharacter() const { return isSupport != 0 ? 1 : 0; }
  // The id of the skill object that the follow-other skill object
  // `skillObjectId` replays; the fighters whose skills follow one another
  // answer it, every other fighter -1.
  virtual int32_t GetSkillFollowTarget(int32_t skillObjectId) const {
    (void)skillObjectId;
    return -1;
  }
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
  // Every new action starts with the body boxes and the body capsule on (a
  // motion event of the action may switch single boxes off again); while
  // control is off they are only marked for the return of control.
  virtual void SwitchBodyShapesOnForAction();
  // Airborne bookkeeping: one normal move and one special move per jump.
  virtual void NoteAirAction(int32_t id);
  // Every action start, after the airborne bookkeeping; nothing here.
  virtual void OnActionStarted(int32_t id) { (void)id; }

  // ---- What the actions and the manager read of the fighter. The player
  // core fills these; the answers here are a fighter without model, damage
  // component or status conditions.
  virtual kxPlayer* GetMainCharacter() const { return nullptr; }
  virtual const char* GetShortName() const { return ""; }
  // The computer opponent's sequencer while the fighter has an active
  // controller and its input mode is the normal one; null otherwise. The
  // fighter's action code asks it how to perform the running action.
  virtual kxCpuSequencer* GetCpu() const;
  // Count (0 = not active) and level of a status condition, from the
  // status-condition manager (0 without one). The level of 53 is its aging
  // step (0..3); other ids answer their count.
  virtual int32_t GetHealthConditionCount(int32_t conditionId) const;
  virtual int32_t GetHealthConditionLevel(int32_t conditionId) const;
  // Whether the damage component's current hit carries the attribute bit
  // (false before set-up made the component).
  virtual bool CurrentHitHasAttribute(int32_t bit) const;
  // ORs the fighter's state bits into `flags`: easy beat 0x40, ground 16 or
  // air 32, a running time stop 0x200000, crisis of kind 2 0x400000 and the
  // extra condition bits.
  void GetConditionFlags(uint32_t* flags) const override;
  // The motion events of an animation record (count 0, null without one).
  virtual const kxMotionEventRecord* GetAnmMotionEvents(int32_t anmId, int32_t* count) const;
  // The model's current animation: time (1/3000 s), id (1 without a
  // model), name and frame; whether it reached its end.
  virtual uint32_t GetCurrentAnmTime() const;
  virtual int32_t GetCurrentAnmId() const;
  virtual const char* GetCurrentAnmName() const { return ""; }
  virtual int32_t GetCurrentAnmFrame() const { return 0; }
  // The model's table holds the animation (false without a model).
  virtual bool HasAnm(int32_t anmId) const;
  // A plain animation start; false when the fighter lacks it.
  virtual bool StartAnm(int32_t anmId);
  virtual void ClearAnmEvents() {}
  // Recomputes the facing side (ComputeFacing) and keeps the old one when
  // the computation ran to its end.
  virtual void UpdateFacingSide(int32_t kind);
  // The action timer (a duel timer) is running and not expired.
  virtual bool IsActionTimerActive() const { return false; }
  // The duel-round bookkeeping step run when a movement ends.
  virtual void RoundBookkeepingStep() {}
  // The per-action resets of the fighter's components: the damage
  // component's current hit, the multi-hit generator, the per-action
  // clean-up, part variant, height and motion offsets, the draw director's
  // fade and the practice overlay.
  virtual void ResetActionComponents() {}
  // Shows the model (when there is one), then the aura group when the aura
  // test allows it / hides the model and, always, the aura group.
  virtual void Appear();
  virtual void Disappear();
  virtual void SetMirror(int32_t flag) { (void)flag; }
  // The model's mirror flag (0 without a model).
  virtual int32_t GetModelFlip() const;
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
    const zokxVector3& p = GetPositionRef();
    m.SetTranslation(p.x, p.y, p.z);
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

  // ---- Hit judgement and damage resolution. The damage component asks the
  // defender these tests and tells both fighters what became of a hit; the
  // answers here are a fighter without guard, evasion, armour or special
  // states, whose attacks decide nothing themselves.
  kxPlayerDamage* GetDamage() const { return m_playerDamage; }
  kxPlayerAttackOrder* GetAttackOrder() const { return m_attackOrder; }
  const kxConstParamTable& GetConstParam() const { return m_constParam; }
  kxConstParamTable& GetConstParam() { return m_constParam; }
  // The partner player: the fighter registered under the partner id, null
  // without one.
  virtual kxPlayer* GetLinkedPlayer() const;
  // ---- Guard decisions (kxplayerguarddecision.cpp). The guard decision:
  // true when the fighter guards the hit; `value` is 1 when only one
  // posture could take it (stored with the hit).
  virtual bool TryStylishGuard(const kxDamageInfo& hit, int32_t* value);
  // A running stylish guard (137) takes the next hit as well.
  virtual bool ContinueStylishGuard(const kxDamageInfo& hit);
  // The evasion pair of the hit judgement (both must pass): a stylish
  // guard may start now, and the just-guard input was made in time.
  virtual bool CanStartStylishGuard(const kxDamageInfo& hit);
  virtual bool IsJustGuardInput(const kxDamageInfo& hit);
  // The just-guard input window in logic frames: "justGrd_pluralEF" while a
  // just guard runs, else "justGrd_firstEF" (3 when absent).
  virtual int32_t GetJustGuardFrames() const;
  // A throw meets this fighter's own throw (or its throw-break window).
  virtual bool IsThrowClash(const kxDamageInfo& hit);
  // Special defender states: the defence shape takes the hit (9), the
  // fighter's own state (10), a reflect (11), a takeover by the linked enemy.
  virtual bool MatchesDefenceShape(const kxDamageInfo& hit);
  virtual bool IsResult10Hit(const kxDamageInfo& hit) {
    (void)hit;
    return false;
  }
  virtual bool IsReflectingHit(const kxDamageInfo& hit);
  bool IsGuardLockB() const { return guardLockB != 0; }
  bool IsGuardUnlocked() const { return landedAfterHit == 0; }
  bool IsDuelDeadReaction() const;
  bool IsGuardBreakReaction() const;
  // The down kind is 2 or 3 (landed a while, lying).
  bool IsSnailsDownPhase() const { return GetDownKind() == 2 || GetDownKind() == 3; }
  // The fighter's position and its target point lie at least 50 apart
  // horizontally, at most 300 apart in height with `checkHeight`, and not
  // closer than `limit`.
  bool IsApartFrom(bool checkHeight, float limit) const;
  // Both hits have rows of one family: kind 19, kind 17, or throws.
  static bool IsSameHitFamily(const kxDamageInfo& a, const kxDamageInfo& b);
  int32_t GetGuardDirectionWord() const { return lastGuardInput; }
  void ResetGuardDirection() { lastGuardInput = 0; }
  // While airborne (or forced) the two air maxima take the larger values.
  void RaiseAirMaxima(int32_t a, int32_t b, bool force);
  // Words of the guard decisions: every decision guards (forced guard), a
  // stylish guard may start at all, the second guard lock, the result of
  // the last just-guard height test, the air maxima (the first locks the
  // air guard), and the costs (gauge rates) of a stylish guard and of its
  // continuation.
  int32_t forcedGuard = 0;
  int32_t stylishGuardEnabled = 1;
  int32_t guardLockB = 0;
  int32_t lastGuardInput = 0;
  int32_t airMaxima[2] = {0, 0};
  float stylishGuardCost = 0.0f;
  float stylishGuardContinueCost = 0.0f;
  // The heart-heat gauge over its maximum (0 without a maximum).
  float GetGaugeRate() const;
  // The guard stance may start while an attack is near: the character
  // base's guard-response word, which an opposing fighter's guard-response
  // shapes set when they touch this fighter's damage boxes; cleared after
  // every control step.
  void SetGuardProximity(int32_t flag) { SetGuardResponse(flag); }
  int32_t GetGuardProximity() const { return GetGuardResponse(); }
  // The stylish stance's permission.
  virtual bool CanStylishGuardNut() const { return true; }
  virtual bool TestTakeover(const kxDamageInfo& hit) {
    (void)hit;
    return false;
  }
  // Whether the guard damage (scaled by ScaleGuardDamage) empties the guard
  // power; `testOnly` changes nothing.
  virtual bool TryGuardBreak(float guardDamage, int32_t testOnly);
  virtual bool IsHitIgnored(const kxDamageInfo& hit) {
    (void)hit;
    return false;
  }
  // The two throwability tests (by a throw, by a throw finish) and the
  // defender's acceptance of a throw hit.
  virtual bool IsThrowableByThrow() const { return CanBeJudged(); }
  virtual bool IsThrowableByFinish() const { return true; }
  virtual bool AcceptsThrow(const kxDamageInfo& hit) {
    (void)hit;
    return true;
  }
  // The attacking object's own result for a hit it sent (0 = no decision).
  virtual int32_t DecideOwnHitResult(const kxDamageInfo& hit) {
    (void)hit;
    return 0;
  }
  // Acceptance of attribute bits 17 (great attack) and 60 (clash).
  virtual bool AcceptsAttributeBit(int32_t bit) const {
    (void)bit;
    return false;
  }
  // The two armour tests the damage resolution asks: A the no-reaction
  // mode takes the hit, B the super armour takes it; the armour level is
  // the third armour word (1 = crisis).
  virtual bool TestArmourA(const kxDamageInfo& hit) const;
  virtual bool TestArmourB(const kxDamageInfo& hit) const;
  virtual int32_t GetArmourLevel() const { return GetArmorWord3(); }
  // The timing of the current move for counter hits; false without a move.
  virtual bool GetCurrentMoveTiming(kxMoveTiming* out) const {
    (void)out;
    return false;
  }
  // Repetition limits of the combo tables (0 A, 1 B, 2 C; `atkL` the own
  // limit of the light attack) and the action-count limit.
  virtual float GetRepetitionLimit(int32_t table, bool atkL) const {
    (void)table, (void)atkL;
    return 1.0e9f;
  }
  virtual int32_t GetActionCountLimit() const { return 2147483647; }
  // The fighter sees a hit before its damage is computed.
  virtual void SeeIncomingHit(const kxDamageInfo& hit, int32_t counterKind) { (void)hit, (void)counterKind; }
  // A hit about to be applied to the fighter, before the damage resolution
  // reads it; a fighter class may change it.
  virtual void OnReceiveHit(kxDamageInfo& hit, int32_t flag) { (void)hit, (void)flag; }
  // A great attack of this fighter connected: the damage level of the
  // attack is chosen from the gauge (once until it is reset).
  virtual void NotifyGreatAttackConnected() { SpendGaugeForGhaLevel(); }
  // The stop counter, set unless a longer stop runs.
  virtual void SetStopCounter(int32_t frames) { (void)frames; }
  // Adds to the heart-heat gauge (kept within its range).
  virtual void ChangeGauge(float amount, int32_t kind) { AddGauge(amount, kind); }
  // Raises the side's life by a positive amount, not above its maximum.
  virtual void RestoreLife(float amount);
  // ---- Hit application (kxplayerhitresult.cpp, kxplayerguard.cpp,
  // kxplayerattackresult.cpp). The damage component calls one defender
  // operation per resolved hit, after the attacker's.
  // Defender operations by hit result.
  virtual void ApplyAttackResult(kxDamageInfo& hit);
  virtual void ApplyHitKeepAction(kxDamageInfo& hit);
  virtual void ApplyDirectDamage(kxDamageInfo& hit);
  virtual void ApplyGuardResult(kxDamageInfo& hit);
  virtual void ApplyGuardKeepAction(kxDamageInfo& hit);
  virtual void ApplyReflectResult(kxDamageInfo& hit);
  virtual void ApplyCounteredResult(kxDamageInfo& hit);
  virtual void ApplyThrowDefenceResult(kxDamageInfo& hit);
  virtual void ApplyJustGuardResult(kxDamageInfo& hit);
  virtual void ApplyStylishGuardResult(kxDamageInfo& hit);
  virtual void ApplySupportHitResult(kxDamageInfo& hit);
  // Attacker notices: what became of a hit this fighter sent to `defender`
  // (the hit position is the record's).
  virtual void OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnAttackHitExtra(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnScriptedHit(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnAttackGuarded(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnSkillResult10(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnAttackReflected(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnAttackCountered(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnStylishGuarded(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender);
  virtual void OnThrowDefended(const kxDamageInfo& hit, kxPlayer* defender);
  // The same notices on the owner (GetMaster) of the attacking character:
  // hooks, but for the throw defence, which the owner answers itself.
  virtual void OnOwnerAttackHit(const kxDamageInfo& hit, kxPlayer* defender) { (void)hit, (void)defender; }
  virtual void OnOwnerScriptedHit(const kxDamageInfo& hit, kxPlayer* defender) { (void)hit, (void)defender; }
  virtual void OnOwnerAttackGuarded(const kxDamageInfo& hit, kxPlayer* defender) { (void)hit, (void)defender; }
  virtual void OnOwnerSkillResult10(const kxDamageInfo& hit, kxPlayer* defender) { (void)hit, (void)defender; }
  virtual void OnOwnerAttackReflected(const kxDamageInfo& hit, kxPlayer* defender) { (void)hit, (void)defender; }
  virtual void OnOwnerAttackCountered(const kxDamageInfo& hit, kxPlayer* defender) { (void)hit, (void)defender; }
  virtual void OnOwnerStylishGuarded(const kxDamageInfo& hit, kxPlayer* defender) { (void)hit, (void)defender; }
  virtual void OnOwnerSkillHit(const kxDamageInfo& hit, kxPlayer* defender) { (void)hit, (void)defender; }
  virtual void OnOwnerSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender) { (void)hit, (void)defender; }
  virtual void OnOwnerThrowDefended(const kxDamageInfo& hit, kxPlayer* defender) { OnThrowDefended(hit, defender); }
  // ---- Skill objects meeting the fighter. A skill touching this fighter's
  // attack shapes counts as touching its body while the contact test holds;
  // a skill hit judged result 9 counts as guarded while the guard test
  // holds (both false here). A skill object reports to the fighter that
  // owns or meets it (0 caught, 1 reflected, 2 not reflected, 3 reflected
  // by this fighter, 4 touched a member); the two damage hooks let a fighter
  // adjust a skill's hit record and the clash record of its own attack. The
  // contact test also makes the summoned creature ignore the fighter's
  // attack.
  virtual bool TestSkillContactState() const { return false; }
  virtual bool IsSkillGuardResult() const { return false; }
  virtual void OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) { (void)kind, (void)skill; }
  // A skill object fired by name ("EffectFire_" + the skill's name).
  virtual void OnSkillFired(const char* name, kxGameObjectSkill* skill) { (void)name, (void)skill; }
  // Asked when a skill object's collision meets the fighter.
  virtual bool IsSkillInteractionTarget() const { return false; }
  virtual void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) { (void)hit, (void)skill; }
  virtual void ModifyClashDamage(kxGameObjectSkill* skill, kxDamageInfo* hit) { (void)skill, (void)hit; }
  // The launch velocity of one of the fighter's skill objects flying along
  // the unit `direction` at its data's `speed`: the direction scaled by the
  // speed (a fighter may scale its skills' flight).
  virtual zokxVector3 GetSkillVelocity(const zokxVector3& direction, float speed,
                                       const kxGameObjectSkill& skill) const {
    (void)skill;
    return zokxVector3(direction.x * speed, direction.y * speed, direction.z * speed);
  }
  // While set, skill objects build no hit records against this fighter.
  int32_t skillHitBlock = 0;
  // Hooks of the hit application, empty here: the defender's look at a hit
  // before its reaction, after its hit effects, and at a skill result 10
  // or reflect; the attacker's say on the chip damage it deals; the two
  // damage values of a hit.
  virtual void OnBeforeHitReaction(kxDamageInfo& hit) { (void)hit; }
  virtual void OnAfterHitEffects(const kxDamageInfo& hit) { (void)hit; }
  virtual void OnSkillResultAsDefender(const kxDamageInfo& hit) { (void)hit; }
  virtual float AdjustChipDamage(float chip, const kxDamageInfo& hit) {
    (void)hit;
    return chip;
  }
  virtual void AdjustHitDamageValue(float* value, const kxDamageInfo& hit) { (void)value, (void)hit; }
  // Asked of the attacker while the defender works out a hit's damage:
  // `damage` is the hit's base damage, `value` what the defender made of
  // it; the answer is the damage to use.
  virtual float AdjustAttributeDamageAsAttacker(float damage, const kxFlagSet128& attributes, float value) {
    (void)damage, (void)attributes;
    return value;
  }
  // Asked of the defender while it works out a hit's damage: whether the
  // hit's attributes carry attribute damage for it (`kind` the hit's source
  // kind; here: one of the attribute-rate bits 23, 25, 43 or 69 is set),
  // and the rate of attribute bit `bit`, factor `index` of the character
  // row (1.0 without a row).
  virtual bool TakesAttributeDamage(int32_t kind, const kxFlagSet128& attributes) const;
  virtual float GetAttributeDamageRate(int32_t bit, int32_t index) const;
  // The reaction the table gives for a row kind (0 none); GetDownReaction
  // is 23 on the ground, 17 in the air.
  virtual int32_t GetDamageReactionAction(int32_t reactionKind, const kxFlagSet128& attributes, int32_t alreadyDown);
  virtual int32_t GetDownReaction() const;
  // Whether the super armour / the no-reaction mode swallows a hit of the
  // row (the reaction, not the damage).
  virtual bool CanSuperArmorTakeHit(const kxFlagSet128& attributes, const kxDamageParamRow* row,
                                    const kxDamageSpec& spec);
  virtual bool CanNoReactionTakeHit(const kxFlagSet128& attributes, const kxDamageParamRow* row,
                                    const kxDamageSpec& spec);
  // The grab of a hit fails when this character (the attacker's side's
  // main fighter, or the owner of an attacking sub-character) would itself
  // go into a hit reaction from its own current hit.
  bool IsGrabReactionBlocked();
  // Defender steps of a hit: the knock-out check (true: the fighter was
  // knocked out and takes no reaction), damage, gauge, invincibility and
  // hit stop; the damage value alone; the reaction action.
  bool CheckKnockOut();
  void ApplyHitDamage(kxDamageInfo& hit);
  void ApplyDamageValueOfHit(kxDamageInfo& hit);
  void ApplyHitReaction(kxDamageInfo& hit);
  // HUD notice 1 (the counter hit) to the own side, for a counter hit that
  // is neither a gimmick's nor self-inflicted.
  void NotifyHudOfHit(const kxDamageInfo& hit);
  // Cancels the live skill objects of the fighter's side that are not
  // ending and belong to a support character exactly when this fighter is
  // one.
  void CancelOwnSkills();
  // The throw-escape flag a grab sets on the defender.
  bool IsThrowEscapeAllowed() const { return m_throwEscape != 0; }
  // Guard and hit feedback (kxplayerguard.cpp).
  virtual void ScaleGuardDamage(float* value);
  // The chip of a guarded hit: the value times the damage component's
  // guard damage rate.
  float ScaleChipDamage(float value) const;
  void ShowHitEffects(const kxDamageInfo& hit);
  void ShowHitEffect(const kxDamageSpec* spec, const zokxVector3& position, const char* effectName,
                     const kxFlagSet128& attributes);
  void ReportHitToMissions(const kxDamageInfo& hit);
  // The staging of a broken guard: the break stop, the guard power back,
  // effect, sounds, voice and lettering.
  void PlayGuardBreakEffects();
  // Words of the hit application: reaction suppression, the doubled hit
  // sound, immunity to guard damage.
  void SetReactionSuppressed(int32_t value) { m_reactionSuppressed = value; }
  int32_t IsReactionSuppressed() const { return m_reactionSuppressed; }
  void SetDoubleHitSound(int32_t value) { m_doubleHitSound = value; }
  void SetGuardDamageImmune(int32_t value) { m_guardDamageImmune = value; }
  virtual int32_t IsGuardDamageImmune() const { return m_guardDamageImmune; }
  // The armour words fighter code sets (super armour, no-reaction mode,
  // the third armour word).
  void SetSuperArmor(int32_t value) { m_superArmor = value; }
  void SetNoReactionMode(int32_t value) { m_noReactionMode = value; }
  void SetArmorWord3(int32_t value) { m_armorWord3 = value; }
  // Attacker scaling (kxplayerattackresult.cpp): each leaves a value that is
  // not positive as it is.
  void ScaleAttackDamage(float* value, float floor) const;
  float ScaleByGhaDamageRate(float value) const;
  void ScaleGaugeByCrisisZepZep(float* value) const;
  void ScaleGaugeByCrisisKulKul(float* value) const;
  int32_t ScaleGaugeAsEasyBeatAttacker(float* value) const;
  int32_t ScaleGaugeAsEasyBeatDefender(float* value) const;
  // Camera operations on camera table 0 of the game screens.
  void ShakeCamera(int32_t verticalIndex, int32_t horizontalIndex, int32_t frames, float decay);
  void ShakeCameraDefault(int32_t verticalIndex, int32_t horizontalIndex);
  void SetCameraOperatorsFlag();
  void ClearCameraOperatorsFlag();
  void ResetCameraShakes();
  void ResetCameraTransition();
  void ClearCameraHoldWords();
  float GetCameraTransitionOverride() const { return m_cameraTransitionOverride; }
  void SetCameraTransitionOverride(float value) { m_cameraTransitionOverride = value; }
  // The model shake of a hit (strength 0-2 by the strength bits).
  void ShakeModel(int32_t kind, int32_t frames, float value);
  // Sounds and voices of the fighter: positional at `at` (the fighter
  // without one) or flat while a battle direction of kind 6 runs; a voice
  // is silent while voices are off or another side's time stop holds the
  // fighter. Ids below 0 play nothing. The hit sound of kind 0 is 4129.
  void PlaySoundAt(int32_t id, const zokxVector3* at = nullptr);
  void PlaySound(int32_t id, int32_t param);
  void PlaySoundFlat(int32_t id);
  virtual int32_t PlayVoiceSlot(int32_t id, int32_t flat, float volume);
  virtual int32_t PlayVoiceSlotOnce(int32_t id);
  // The code of the battle-start voice line when no paired line is found.
  virtual const char* GetBattleStartVoiceCode() const { return GetCharaCode(); }
  // The voice-enabled flag PlayVoiceSlot tests.
  int32_t GetVoiceEnabled() const { return m_voiceEnabled; }
  void SetVoiceEnabled(int32_t on) { m_voiceEnabled = on; }
  void PlayHitSound(int32_t kind);
  void PlaySound4142() { PlaySoundAt(4142); }
  void PlaySound4143() { PlaySoundAt(4143); }
  void PlaySound4105() { PlaySoundAt(4105); }
  void PlayLayeredSound4096();
  // The damage cry, throttled by the damage voice gate: a blown or crash
  // reaction cries once per damage sequence, any other hit at most once in
  // 20 gate ticks (and draws once from the fighter's generator whether or
  // not it cries); then the side's other voices are cut.
  void PlayDamageVoice();
  // The next PlayDamageVoice only clears this.
  void SkipNextDamageVoice() { m_skipNextDamageVoice = 1; }
  // The floor sound of the ground last probed under the fighter.
  virtual void PlayFloorSound();
  // The voice gates' tick of the movement step (on even duel frames); the
  // damage gate is armed again outside the damage actions.
  void UpdateVoiceGates();
  kxVoiceGate& GetDamageVoiceGate() { return m_damageVoiceGate; }
  // The character effect ids of common effects 0-6; -1 outside.
  static int32_t GetCommonEffectId(int32_t index);
  // The guard spark of a kept guard at the current hit's position.
  virtual void PlayHitSpark();
  // The guard spark chosen and placed for `hit` (a hit not taken through
  // the damage steps, such as a caught projectile's).
  void PlayHitSparkFor(const kxDamageInfo& hit);
  // The radial blur of game screen 0 at a UI screen point for `frames`;
  // nothing while one runs.
  void StartScreenBlur(int32_t frames, float x, float y, float strength, float falloff);
  void ClearScreenBlur() { m_screenBlurFrames = 0; }
  // The count of item kind 1 the fighter holds; with two or more, the
  // answer of throwing one from the fighter's position and facing.
  virtual int32_t GetItemCount();
  // The description of a hit-shape group (group 0 carries the attack the
  // clash order compares); null while the group is missing.
  virtual const kxDamageSpec* GetHitShapeGroupSpec(int32_t kind) const;
  // Reactions to a pending attack clash: the offset blow at the stored
  // contact, and the rush clash, which starts the rush contest at the
  // clash's contact point when the contest may begin.
  virtual void OnAttackClash();
  virtual void OnRushClash(const kxCollisionContact& clash);
  // The attack multi-hit record (null before set-up made the generator) and
  // its reset, which sets the generator's mode word.
  kxMultiHitState* GetMultiHitState();
  virtual void ResetMultiHit(int32_t mode);
  // The damage steps of a duel frame: judgement and pending clash (13),
  // resolution (15), results and the status conditions' update (17).
  void StoreDamage();
  void ReferDamageHitResultPrepass();
  void ReferDamageHitResult();

  // ---- Computer control. The duel gives the fighter of a computer-
  // controlled side a controller (SetupCpu) and takes it back (ReleaseCpu,
  // also at destruction).
  // Replaces the controller with a new one, seeded from the fighter's
  // generator and its side, and loads and applies its patterns; 1.
  int32_t SetupCpu();
  void ReleaseCpu();
  // The controller's decision step: 1 when it requested an action this
  // frame; 0 without a controller.
  int32_t DecideCpuAction();
  // 1 while a controller drives the fighter: the fighter has one, its input
  // mode is the normal one and the controller is active.
  int32_t IsCpuActive() const;
  // The practice settings changed or the fighter's damage state was reset:
  // the controller applies the mode settings again.
  void ReapplyCpuSettings();
  // The fighter may not be controlled now: the controller's crouching hold
  // ends.
  void ClearCpuCrouchHold();
  // Whether landing (action 12) ends the computer's action row; a fighter
  // whose rows go on through a landing answers false.
  virtual bool IsCpuRowEndedByLanding() const { return true; }
  kxCpuPlayer* GetCpuPlayer() const { return cpu; }
  // The condition keys the computer chooses its rows by, appended to `keys`
  // as the hashes of their names. EvaluateCpuConditions appends the keys
  // every fighter has (gauges, life, distance, crouching opponent, guard
  // result, time stop, style word); EvalCpuCondition appends the keys of a
  // fighter or style of its own (none here); EvalCpuDistance appends the
  // distance keys "EN_DIST_BELOW_050" ... "EN_DIST_OVER_250" for the
  // distance to the opponent across the fighter's up vector (0 without an
  // opponent): BELOW_t when it is at most t, OVER_t when at least t.
  void EvaluateCpuConditions(zokxVector<uint32_t>* keys) const;
  virtual void EvalCpuCondition(zokxVector<uint32_t>* keys) const { (void)keys; }
  virtual void EvalCpuDistance(zokxVector<uint32_t>* keys) const;
  // The threat tests of the computer (read only). ScanDanger: enemy battle
  // objects and the enemy's acting support character ahead on the duel
  // line, by the pattern's bands (200 and 500 without one); all five flags
  // cleared first, nothing done when one pointer is null.
  void ScanDanger(int32_t* near, int32_t* middle, int32_t* far, int32_t* trapNear, int32_t* trapFar) const;
  // An enemy attack starts within `window` duel ticks; *low: it must be
  // guarded crouching.
  int32_t IsEnemyAttackComing(int32_t window, int32_t* low) const;
  // The enemy's throw (or its Stand's) reaches the fighter within 5 ticks.
  int32_t IsEnemyThrowInReach() const;
  // Where a point lies from the fighter along the duel line (all flags 0
  // without a duel): see kxduelplacement.h.
  void LocateOnDuelLine(const zokxVector3& point, float halfWidth, float nearLimit, float farLimit,
                        kxDuelLinePlacement* out) const;
  void LocatePoint(const zokxVector3& point, float radius, kxDuelPointPlacement* out) const;

  // Words of the fighter the actions read and write.
  kxCpuPlayer* cpu = nullptr;
  int32_t cpuControlled = 0;
  // Set while a counter-attack stance runs (its motion events set and clear
  // it); the computer answers it as the opponent state "COUNTER".
  int32_t counterStance = 0;
  // 0 airborne, 1 on the ground, 2 lying.
  int32_t groundState = 1;
  float height = 0.0f;
  float scale = 1.0f;
  // Set while this fighter leads a super-attack cinematic.
  int32_t cinematicFlag = 0;
  // Set between a stage gimmick's start and end events.
  int32_t stageGimmickLock = 0;
  // Set while stage gimmicks pass through this fighter: their strikes do
  // not collect its contacts.
  int32_t gimmickExempt = 0;
  // A stage gimmick's cut-in begins and ends: the fighter holds its gimmick
  // lock meanwhile.
  void NotifyGimmickCutInBegin() { stageGimmickLock = 1; }
  void NotifyGimmickCutInEnd() { stageGimmickLock = 0; }
  // Airborne phase: air attack, normal move used, special move used.
  int32_t airAttackFlag = 0;
  int32_t airNormalMoveUsed = 0;
  int32_t airSpecialMoveUsed = 0;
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

  int32_t isSupport = 0;
  // Handed to the skill objects EntrySkillAt makes: they count as fired by
  // a support character while it is set.
  int32_t firedAsSupport = 0;
  // Steps 21 and 36 run on the fighter's control thread (the duel manager
  // sets it when it starts the thread).
  int32_t threaded = 0;
  kxPlayer* enemy = nullptr;
  int32_t koFlag = 0;
  int32_t dyingWord = 0;
  // Words the combo counter keeps on the fighter: adding hits sets the
  // second, a reset clears all three.
  int32_t comboWork[3] = {0, 0, 0};
  uint32_t koKindBits = 0;
  // 2 while a down reaction holds the fighter on the ground.
  int32_t downFlag = 0;
  // The duel items the fighter holds.
  kxPlayerItemStock itemStock;
  // Non-zero while the fighter is in subspace (a move decorated to run
  // there sets it): out of reach of status conditions and damage that
  // test it.
  int32_t subspace = 0;

  // ---- Words and operations of the movement, jump, landing and attack
  // actions.
  // Landing stiffness A and B in frames (-1 none), left by air hits and
  // air attacks for the next landing.
  int32_t GetLandingStiffness(int32_t i) const { return m_landingRecovery[i & 1]; }
  void SetLandingStiffness(int32_t a, int32_t b) {
    m_landingRecovery[0] = a;
    m_landingRecovery[1] = b;
  }
  // Frames of stiffness a back jump leaves for its landing.
  int32_t backJumpLandStiff = 0;
  // Set by an air hit; the landing turns it into landedAfterHit, which
  // keeps the fighter from being judged (thrown) until the landing ends.
  int32_t airHitWord = 0;
  int32_t landedAfterHit = 0;
  // Set when a chained light attack was accepted: the next normal attack
  // stands whatever the lever says.
  int32_t chainedAttackFlag = 0;
  int32_t GetChainedAttackFlag() const { return chainedAttackFlag; }
  // The chained attack the light attack's chain asks for: the light attack
  // again, standing; true when accepted.
  virtual bool RequestChainedAttack();
  // The share of the animation's own travel the fighter moves by (1 whole,
  // 0 none); the jump holds it at 0, the landing at 0.5.
  float moveFraction = 1.0f;
  // False for a support fighter, while a throw escape runs (128, 129) and
  // while landedAfterHit is set.
  bool CanBeJudged() const;
  // Whether the fighter may go into its guard stance now; the base fighter
  // never does.
  virtual bool IsGuardAllowed() const { return false; }
  // The guard power waits at least `frames` before it recovers.
  void DelayGuardGaugeRecovery(int32_t frames);
  // The vertical motion restarts upward with `speed` (gravity of the
  // parameter row, fall limit -100): the fighter leaves the ground.
  void ResetVerticalMove(float speed);
  // Gravity of the parameter row and a fall limit of -100 for the height
  // the fighter has now.
  void ResetHeight();
  // Horizontal speed, vertical speed and velocity entries stop.
  void ClearVelocity();
  // The body's side-step state: a side-step puts the body into it and takes
  // it out again.
  void HoldBodyForSideStep() { bodySideStep = 1; }
  void ReleaseBodyFromSideStep() { bodySideStep = 0; }
  int32_t bodySideStep = 0;
  // The hook of a crouch: ends the conditions a crouch shakes off.
  virtual void OnCrouch() {}

  // ---- Gauge and guard power.
  // The heart-heat gauge (0 to 300 at construction, 100 to start with).
  kxTimedGauge& GetGaugeRecord() { return m_gauge; }
  virtual float GetGauge() const { return m_gauge.GetValue(); }
  virtual float GetGaugeMax() const { return m_gauge.GetMax(); }
  // The value kept within the gauge's range; the empty-gauge hook runs when
  // a positive gauge becomes empty.
  virtual void SetGauge(float value);
  virtual void SetGuardPower(float value) { m_guardPower.value = value; }
  virtual float GetGuardPower() const { return m_guardPower.value; }
  virtual float GetGuardPowerMax() const { return m_guardPower.max; }
  virtual float GetGuardPowerRatio() const { return m_guardPower.value / m_guardPower.max; }
  // value += maximum x rate, kept within 0..maximum; answers the new value.
  virtual float AddGuardPowerByRate(float rate);
  // Keeps the larger of `value` and the stored peak; answers the old peak.
  virtual float RaiseGuardPowerPeak(float value);
  virtual float GetGrdPowRcvDmgRate() const { return m_tuning.grdPowRcvDmgRate; }
  virtual float GetGrdPowRcvRate() const { return m_tuning.grdPowRcvRate; }
  const kxGuardPower& GetGuardPowerRecord() const { return m_guardPower; }
  // Hooks of the gauge rules; a fighter class replaces them.
  virtual int32_t IsGaugeFreeInTimeMode() const { return 0; }
  virtual void OnGaugeEmpty() {}
  virtual void OnTimeModeEnd(void* timedRecord) { (void)timedRecord; }
  // The timed mode's remainder ran out (before OnTimeModeEnd and its end):
  // the gauge refills under the status conditions that ask for it.
  virtual void OnTimeModeExpired() { FillGaugeByCondition(); }
  // Hooks of the fighter styles that keep a mode of their own: an opponent's
  // move cancels the mode; a lock or a throw on the fighter begins (the
  // throw can still be escaped while the throw-escape flag is set) or ends;
  // whether a mode is on (hits on a fighter in a mode rank like hits with
  // the Ripple attribute).
  virtual void CancelStyleMode() {}
  virtual void OnLockBegin() { ClearCondition52(); }
  virtual void OnThrownBegin() { ClearCondition52(); }
  virtual void OnThrownEnd() {}
  // The standing neutral begins after an action that was neither a hit
  // reaction nor a guard (the fighter is back to itself); nothing here.
  virtual void OnReturnToNeutral() {}
  virtual bool IsInMode() const { return false; }
  // Whether the fighter's shield against skill objects is up (its reflect
  // boxes send the skill objects that touch them back).
  virtual bool IsSkillShieldActive() const { return false; }
  virtual int32_t IsGaugeGainBlocked() const { return 0; }
  // The Stand style's own gauge test under status condition 58: whether a
  // gain is refused while that condition runs (never for other fighters).
  virtual bool IsStandGaugeSealed() const { return false; }
  // Non-zero while the fighter's heart-heat gauge is closed (some fighters
  // close it in some states); the HUD then shows the closed gauge.
  virtual int32_t IsGaugeClosed() const { return 0; }

  // ---- Companion object.
  virtual uint32_t GetPartnerObjectId() const;
  virtual void SetPartnerObjectId(int32_t id) { m_partnerObjectId = id; }
  virtual void ClearPartnerObjectId() { m_partnerObjectId = -1; }

  // ---- Step hooks, called at fixed points of the per-frame steps.
  virtual void PreCtrlAnmAndMove0() {}
  virtual void PostCtrlAnmAndMove() {}
  virtual void PostCtrlCameraAfter() {}
  // The clone (the model's third attached part) started or was reset.
  virtual void OnCloneAnm(kxGameObjAttachDraw* clone) { (void)clone; }
  virtual void PostAfterCharacterCollisionA() {}
  virtual void PostAfterCharacterCollisionWork() {}
  virtual void CtrlHitStopHook(int32_t kind) { (void)kind; }
  virtual void PostDrawBody() {}
  virtual void OnStageSet(int32_t stageId) { (void)stageId; }
  virtual void RegisterActions(kxPlayer* opponent) { (void)opponent; }

  // ---- Operations the styles extend; the bodies are the plain fighter's
  // (kxplayerstyleops.cpp).
  // The character that fights beside the fighter (a Stand); none here.
  virtual kxPlayer* GetCompanion() const { return nullptr; }
  // The animation id the fighter plays for `anmId`; the id itself here.
  virtual int32_t GetMappedAnmId(int32_t anmId) const { return anmId; }
  // An animation another character plays in step with this one: its player
  // and two frame values. A plain fighter offers none.
  virtual bool GetSyncAnimation(zokxAnm** player, float* frameA, float* frameB) const;
  // How far the fighter's body reaches ahead: the parameter row's body
  // size (the arguments serve styles that reach with a second body).
  virtual float GetBodyReach(const zokxVector3& direction, const zokxVector3& origin) const;
  // Whether the fighter may guard this hit at all; asked before the guard
  // decision itself.
  virtual bool CanGuard(const kxDamageInfo& hit) const;
  // The guard the fighter makes whatever its input (the forced guard).
  virtual bool TryAutoGuard() const { return forcedGuard != 0; }
  // The default hurt shapes (every body shape) on again.
  virtual void ResetHurtShapeSet();
  // The movement reset and the action manager's cancel windows closed.
  virtual void ResetMotionState();
  // A throw or lock let the fighter go for the next catch.
  virtual void OnCatchNext() {}
  // What a hit of the fighter's hit-shape group (its counter shapes)
  // does to the fighter: invincibility, flash, the action's notice, the
  // display, and the GHA level's gauge.
  virtual void ApplyHitGroupResult(kxDamageInfo& hit);
  // The model animation player's mode flag (on for mode 1).
  virtual void SetAnmPlayerMode(int32_t mode) { anmPlayerMode = mode == 1 ? 1 : 0; }
  int32_t anmPlayerMode = 0;
  // Whether a decorated special move may run at all (asked by the
  // decorator's own executability test); always in a plain fighter.
  virtual bool AllowsDecoratedMove() const { return true; }
  // Whether the per-frame decay of the forward speed applies: not during a
  // guard; on the ground always; in the air only in a damage reaction.
  bool CanApplyBrake() const override;
  // Whether a hit of the fighter's action `actionId` is weighed in the
  // defender's repetition tables: not for the neutral and move ids 0, 1, 2
  // and 11.
  virtual bool CanTakeComboWeight(int32_t actionId) const;

  // ---- End of a round and of the battle: the round end's poses (the lose
  // pose is Disappear), the battle end's two operations on each fighter,
  // and the reset before the battle's end presentation. Empty in the base;
  // fighters fill them.
  virtual void OnWinPose() {}
  virtual void OnDrawPose() {}
  virtual void OnPoseEnd() {}
  virtual void OnBattleEndScene() {}
  virtual void OnBattleEndSceneAfter() {}
  virtual void ResetForEndPresentation() {}
  // The loser's end of a situation finish calls this with 0, then 1; the
  // speaking line of a special taunt starts (direction 14 runs). Empty in
  // the base; fighters fill them.
  virtual void OnSituationFinishEnd(int32_t step) { (void)step; }
  virtual void OnTauntLineVoice() {}

  // ---- Presence.
  virtual void Show() { Appear(); }
  virtual void Hide() { Disappear(); }

  // ---- Identity and forwarding.
  virtual const char* GetCharaCodeAlias() const { return GetCharaCode(); }
  virtual zokxString GetCharaCodeString() const;
  virtual const kxPlayerParamRow* GetCharaParamAlias() const { return GetCharaParam(); }
  // The fighter a Stand or team member belongs to; none for a fighter.
  virtual kxPlayer* GetMaster() const { return nullptr; }
  // The fighter's Stand; none here (the Stand style answers its Stand).
  virtual kxPlayer* GetStand() const { return nullptr; }
  // Whether the fighter attacks with a companion out: its Stand shown, or
  // another companion a fighter keeps (the staged "attack with the Stand
  // out" event of a normal attack reads it).
  virtual bool HasCompanionOut() const;
  // The fighter itself; Stands and other sub-characters answer their owner.
  virtual kxPlayer* GetOwnerPlayer() const { return const_cast<kxPlayer*>(this); }
  virtual int32_t GetNoneId() const { return -1; }
  virtual int32_t PassThroughValue(int32_t a, int32_t b, int32_t value) const {
    (void)a, (void)b;
    return value;
  }
  // Copies the name and answers false.
  virtual bool CopyName(zokxString* destination, const zokxString& source) const;
  virtual int32_t MapAnmRow(int32_t row) const { return row; }
  // The animation record of an id through the fighter's mapping, and
  // without it; ids outside the table read as 1. `flag` is kept for the
  // fighter classes' lookups; the base lookup takes none.
  const kxMotionRow* GetAnmRecord(int32_t anmId, int32_t flag) const;
  const kxMotionRow* GetAnmRecordRaw(int32_t anmId, int32_t flag) const;

  // ---- Skill slots and named skills.
  // Copies the skill rows of the fighter's parameter file into the first
  // skill-row table; 1.
  int32_t LoadSkillSlots();
  // Copies whole 129-byte records of the chunk code + "prm_sklslot" until
  // an "END" record or 49 of them; nothing for a null document or a missing
  // chunk. Rows beyond the copied ones keep what they held.
  void ReadSkillSlots(const zokxTgbinDocument* document);
  kxPlayerSkillTable& GetSkillTable() { return m_skillDefs; }
  // The index of a slot name in the list (-1 when absent).
  static int32_t FindNameIndex(const char* name);
  // 0 registered; 1 the file did not load into the slot; 2 the skill
  // manager knows no such skill or the slot is registered already.
  static int32_t RegisterNamedSkill(kxPlayerSkillTable& table, int32_t index, const char* path, const char* skillName);
  // The skill id registered for the slot, -1 when none (or outside).
  static int32_t LookupNamedId(const kxPlayerSkillTable& table, int32_t index);
  static void ClearNamedSkills(kxPlayerSkillTable& table);
  static void ReleaseNamedSkills(kxPlayerSkillTable& table);

  // ---- Special moves. The loader builds one action per entry of the
  // fighter's special-move data through the two factories, wraps it in the
  // decorators the entry names and registers the outermost object; the
  // file's commands go to the command lists.
  void LoadSpecialMoves();
  // The special move of a kind key, null when the key matches no row.
  // Overrides ask this one first and try their own keys only on null.
  virtual kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority);
  // A decorator of a key around `inner`, null when the key matches no row
  // (`inner` is then left as it is).
  virtual kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                  int32_t priority);
  // The command lists: the written commands and their mirrored copies,
  // kept in step; list order is priority order.
  void AddSpecialMoveCommand(int32_t actionId, const kxInputCommand& command, int32_t condition);
  void AddSpecialMoveCommandFront(int32_t actionId, const kxInputCommand& command, int32_t condition);
  // The keyed command table: a special move's data registers an input
  // command under the name hash of a key (replacing the key's earlier one)
  // for fighter code to test. Find answers null for an unknown key; Test
  // answers whether the key's command was entered within its window.
  void SetKeyedCommand(uint32_t keyHash, const kxInputCommand& command);
  const kxInputCommand* FindKeyedCommand(uint32_t keyHash) const;
  bool TestKeyedCommand(uint32_t keyHash) const;
  // Whether the command was entered within its window (turned round for a
  // mirrored fighter).
  bool TestInputCommand(const kxInputCommand& command) const;
  std::map<uint32_t, kxInputCommand> keyedCommands;
  // Removes the first record of the id from each list.
  void RemoveSpecialMoveCommand(int32_t actionId);
  // The super-attack start's two standard commands (action 124) back at
  // the front of both lists, in their set-up order, in place of any record
  // of 124 the lists still hold.
  void RestoreGhhaCommand();
  const zokxVector<kxSpmCommandRecord>& GetSpecialMoveCommands(bool mirrored) const {
    return mirrored ? m_spmCommandsMirrored : m_spmCommands;
  }
  // A command completed on the newest input and its move may start: the
  // action id and the button; outputs untouched on false.
  virtual bool FindSpecialMoveCommand(int32_t* outActionId, int32_t* outButton);
  // The same over the last `frames` logic frames: the history index of the
  // trigger, or -1; outputs written only on success.
  virtual int32_t FindSpecialMoveCommandWithin(int32_t* outActionId, int32_t* outButton, int32_t frames);
  // The common fighter has no direction attacks.
  virtual bool FindDirectionAttack(int32_t* outActionId, int32_t* outButton) {
    (void)outActionId, (void)outButton;
    return false;
  }
  kxPlayerInput& GetInput() { return m_input; }
  const kxPlayerInput& GetInput() const { return m_input; }
  virtual int32_t MapAnmRowB(int32_t value) const { return value; }

  // ---- Actions.
  // Passes the pair to the current action's motion-event handler.
  virtual void NotifyMotionEvent(int32_t kind, int32_t argument);

  // ---- Action locks: a lock counts frames down; a new lock never shortens
  // a running one.
  virtual void ClearActionLock(int32_t index);
  virtual void SetActionLock(int32_t index, int32_t frames);
  // Remaining frames; with index 6 the largest of the six.
  virtual int32_t GetActionLock(int32_t index) const;
  virtual bool IsActionLocked(int32_t index) const { return GetActionLock(index) > 0; }

  // ---- Easy beat.
  virtual void SetEasyBeatReady(int32_t value) { m_easyBeatReady = value; }
  virtual void SetEasyBeatReady2(int32_t value) { m_easyBeatReady2 = value; }
  virtual bool IsEasyBeatActive() const { return m_easyBeatActive != 0; }
  void SetEasyBeatBlockBits(uint32_t bits) { m_easyBeatBlock |= bits; }
  void ClearEasyBeatBlockBits(uint32_t bits) { m_easyBeatBlock &= ~bits; }
  uint32_t GetEasyBeatBlockBits() const { return m_easyBeatBlock; }

  // ---- Crisis, KO and items.
  virtual bool IsCrisis() const { return m_isCrisis != 0; }
  virtual int32_t GetCrisisKind() const { return m_crisisKind; }
  bool IsCrisisPending() const { return m_isCrisisPending != 0; }
  // The crisis step of Ctrl: starts crisis when the life ratio falls to the
  // threshold (at once from a standing idle, otherwise at the next action
  // change) and, in practice, ends it once the life is back.
  void CheckCrisis();
  void StartCrisis();
  void EndCrisisIfRecovered();
  // The action manager calls it after every action change.
  void StartPendingCrisis();
  // The duel manager's 18 event counters of the fighter's side (index 6 the
  // longest combo); null without a duel manager or outside sides 0 and 1.
  uint16_t* GetSideRecord() const;
  // The five gravity-rate counts from the constants, scaled by `factor`
  // (truncated) / as they are.
  void ScaleGravityRateCounts(float factor);
  void ReloadGravityRateCounts();
  // Sets bit `bit` modulo 32; answers its mask.
  virtual uint32_t SetKoKindBit(int32_t bit) {
    const uint32_t mask = 1u << (bit & 31);
    koKindBits |= mask;
    return mask;
  }
  virtual void ClearKoKindBits() { koKindBits = 0; }
  virtual int32_t GetItemFlag() const { return m_itemFlag; }

  // ---- GHA damage level and the attack support operations
  // (kxplayerattacksupport.cpp). The level is -1 until chosen, then 0-2
  // with its damage rate.
  virtual int32_t SetGhaDamageLevel(int32_t level);
  virtual void ResetGhaDamageLevel();
  virtual float GetGhaDamageRate() const { return m_ghaDamageRate; }
  virtual int32_t GetGhaDamageLevel() const { return m_ghaDamageLevel; }
  // With no level chosen yet: level 2 for 100 gauge, 1 for 50, else 0, the
  // gauge paying for it.
  virtual void SpendGaugeForGhaLevel();
  virtual void StartGhhaLeader();
  // Called by the super-attack cinematic's leader as its demo begins;
  // nothing here.
  virtual void OnGhhaLeaderStart() {}
  virtual void StartGhhaFollow();
  // Resets the Stand's attach sets (its hit-shape groups, attack shapes and
  // attack order); nothing without a Stand. Fighters add their own resets.
  virtual void ResetStandAttachment();
  virtual void ClearCondition52();
  virtual void ClearCondition52B() { ClearCondition52(); }
  int32_t GetGhaLeaderFacing() const { return m_ghaLeaderFacing; }
  // The attached animation a fighter plays on itself; false (and none
  // kept) when it does not load.
  bool LoadAttachedAnm(const char* file, const char* chunk, int32_t startFrame, kxGameObjDraw* model);
  void PlayAttachedAnm();
  void StopAttachedAnm();
  virtual void StopAttachedAnmV() { StopAttachedAnm(); }
  bool BindAttachedAnmMirror(kxGameObjDraw* model);
  void DrawAttachedAnm();
  void DestroyAttachedAnm();
  kxAdvBaseAnm* GetAttachedAnm() const { return m_attachedAnm; }
  bool IsAttachedAnmPlaying() const { return m_attachedAnmPlaying != 0; }
  virtual float GetCharaParamRate() const;
  virtual void ResetPartVariant();
  // The position raised by 0.65 of the character height; answers the
  // raised coordinate.
  virtual float GetHitCenterPoint(zokxVector3* out) const;
  virtual int32_t GetItemCountV();
  virtual void ResetHitFeedback();
  bool IsCameraJudgeFlagSet() const { return m_cameraJudgeWord != 0; }
  void SetCameraJudgeFlag(int32_t value) { m_cameraJudgeWord = value; }
  static bool IsDirectionKind6Running();
  void LimitDirection(zokxVector3* out, const zokxVector3& direction) const;
  void AddGaugeForward(float amount, int32_t kind) { AddGauge(amount, kind); }
  void AddLifeForward(float amount) { AddLife(amount); }
  // The counters the per-fighter reset clears (the easy beat's words).
  void ResetCounters() { ResetEasyBeat(); }

  // ---- Invincibility, armour and counter hit.
  // The invincibility word is set or the invincibility frames run.
  virtual bool IsInvincible() const;
  void SetInvincibleWord(int32_t value) { m_invincible = value; }
  // The hit-immunity word: while the answer is true, the damage judgement
  // treats the fighter as immune to hits (and so to throws). Fighters may
  // take the immunity away in states of their own.
  virtual bool HasHitImmunity() const { return m_hitImmunity != 0; }
  void SetHitImmunity(int32_t value) { m_hitImmunity = value; }
  int32_t GetHitImmunityWord() const { return m_hitImmunity; }
  // Set while the fighter is in its second form (a body and an action set of
  // their own), cleared when it leaves it.
  virtual bool IsTransformed() const { return m_transformed != 0; }
  void SetTransformed(int32_t value) { m_transformed = value; }
  virtual bool IsSuperArmor() const { return m_superArmor != 0; }
  virtual int32_t GetArmorWord3() const { return m_armorWord3; }
  virtual bool IsNoReactionMode() const { return m_noReactionMode != 0; }
  virtual int32_t GetCounterHitWord() const { return m_counterHitWord; }

  // ---- Positions.
  // The direction scaled by the length of the timed motion's offset.
  virtual zokxVector3* GetMoveOffset(zokxVector3* out, const zokxVector3& direction, const zokxVector3& motion) const;
  // On the ground with the body capsule enabled and not landing: false;
  // otherwise the body contact is skipped.
  virtual bool IsBodyContactSkipped() const;
  int32_t IsBodyCapsuleEnabled() const { return m_bodyCapsuleEnabled; }
  void SetBodyCapsuleEnabled(int32_t enabled) { m_bodyCapsuleEnabled = enabled; }

  // ---- Permissions that fighter classes may refuse.
  virtual bool CanLipSync() const { return true; }
  virtual bool CanThrow() const { return true; }
  virtual bool CanGaugeCancel() const { return true; }
  virtual bool CanProvoke() const { return true; }

  // ---- Components. Sub-characters and support characters count into the
  // combo of the fighter they belong to.
  virtual kxPlayerRecoveryLife* GetRecoveryLife() { return m_recoveryLife; }
  virtual const kxPlayerRecoveryLife* GetRecoveryLife() const { return m_recoveryLife; }
  virtual kxPlayerCombo* GetCombo();
  virtual const kxPlayerCombo* GetCombo() const;

  // ---- Attack list: ids of the attacks that allow a cancel.
  virtual void ClearAttackList() { m_attackList.clear(); }
  virtual void AddAttackListId(int32_t id) { m_attackList.push_back(id); }
  virtual bool IsInAttackList(int32_t id) const;

  // ---- Speed, time stop and the model matrix.
  // 1.0 while a battle direction runs, while the own side holds a time stop
  // or while the battle camera plays an animation camera; otherwise the
  // character's own speed rate.
  float GetSpeedRate() const override;
  // The fighter's side holds a time stop.
  virtual bool IsStoppingTime() const;
  // The fighter's side is held by the other side's time stop (an immune
  // fighter never is): its movement slows to a fifth and its combo-weight
  // step waits.
  bool IsTimeStopped() const override;
  // The pinned matrix while an action pins one, otherwise the base's matrix
  // from position and direction.
  void ComputeModelMatrix(zokxMatrix44* out) const override;
  // An action pins the model matrix; while one is pinned the game does not
  // count the fighters ready for its 60-frames-per-second work split.
  void SetPinnedMatrix(const zokxMatrix44& m) {
    m_pinnedMatrix = m;
    m_hasPinnedMatrix = 1;
  }
  void ClearPinnedMatrix() { m_hasPinnedMatrix = 0; }
  bool HasPinnedMatrix() const { return m_hasPinnedMatrix != 0; }

  // ---- Battle presentation words: the duel's time stop, the rush contest
  // and the situation finish read and write these.
  // Immune fighters are never held by the other side's time stop (0 for an
  // ordinary fighter; fighters that are immune override or set it).
  virtual int32_t IsTimeStopImmune() const { return timeStopImmune; }
  virtual void SetTimeStopImmune(int32_t on) { timeStopImmune = on; }
  // The fighter's own time stop, asked by its motion events
  // ("ME_TIMESTOP_START", "ME_TIMESTOP_END") and its time-stop moves: here
  // the duel's time stop with the tint of the first plate; the fighters
  // that stop time add their gauge, sound and cooldown. CancelTimeStop's
  // kind: 0 by the own side, 1 by a hit, 2 passed on by the opponent's
  // cancel.
  virtual void BeginTimeStop();
  virtual void EndTimeStop();
  virtual void CancelTimeStop(int32_t kind);
  // The fighter is in one of its time-stop moves.
  virtual bool IsInTimeStopMove() const { return false; }
  // The "RESERVE" form of "ME_TIMESTOP_CTRL": a reserving fighter is not
  // held by the time stop its opponent begins (here through the immunity
  // word; fighters that keep a reserve of their own answer it).
  virtual void SetTimeStopReserve(int32_t value) { SetTimeStopImmune(value); }
  virtual int32_t IsTimeStopReserved() const { return IsTimeStopImmune(); }
  // The fighter is in its counter to a time stop (none here).
  virtual bool IsInTimeStopCounterAction() const { return false; }
  // The time stop tells the fighter it is held (1) or let go (0).
  virtual void NotifyTimeStopped(int32_t on) { timeStopNotice = on; }
  int32_t IsTimeStopNoticed() const { return timeStopNotice; }
  int32_t timeStopImmune = 0;
  int32_t timeStopNotice = 0;
  // Set while the fighter takes part in a rush contest.
  int32_t inRush = 0;
  // Set while the fighter is the finished side of a situation finish.
  int32_t situationFinish = 0;
  // Starts a named damage effect of the effect controller on a coordinate
  // for `time` duel frames (the damage-effect part of the controller is not
  // built: nothing starts here).
  virtual void StartDamageEffect(const char* name, const char* coordName, int32_t time) {
    (void)name, (void)coordName, (void)time;
  }

  // ---- Facing, ground snap and body shade.
  // The model's wanted mirror flag: 1 when facing side 0.
  int32_t GetWantedFlip() const { return m_facing == 0 ? 1 : 0; }
  int32_t GetFacing() const { return m_facing; }
  // Both facing words at once (a support body takes its owner's on entry).
  void SetFacingWords(int32_t facing, int32_t previous) {
    m_facing = facing;
    m_facingPrev = previous;
  }
  int32_t IsTurnAllowed() const { return IsAutoTurnEnabledNow() ? 1 : 0; }
  // 1 when a turn is pending: a model whose mirror flag differs from the
  // wanted one while turning is allowed.
  int32_t CanTurn() const override;
  // Toggles the model's mirror flag (with `force`, or when turning is
  // allowed and the fighter stands); the facing side stays.
  using kxCharacterBase::TurnAround;
  void TurnAround(int32_t force);
  // The motion events' fixed mirror: while fixed, UpdateFacing applies it.
  void SetFixedMirror(int32_t fixed, int32_t flag) {
    m_isMirrorFixed = fixed;
    m_fixedMirror = flag;
  }
  // Puts the body on the ground below the actor position (back on the actor
  // position over no ground); with `commit` the actor stands there too.
  void SnapToGround(int32_t commit);
  // The head position and the point 3000 units from it against the main
  // light; 0 when the light has no direction.
  int32_t GetLightProbePoint(zokxVector3* head, zokxVector3* probe) const;
  // Whether the stage blocks the main light from the head.
  int32_t IsHeadShadowed();
  // The shadow state from IsHeadShadowed; `immediate` sets the blend at once.
  void UpdateShadowState(int32_t immediate);
  int32_t IsInShadow() const { return m_isInShadow; }
  // Colour-flash entry 4 active: 1; else 0 during a direction of kind 6 or
  // the win action; else 1.
  int32_t IsRegularPose() const override;
  // Preset body flashes (A: crisis start; D: snail transformation).
  void SetColorFlashPresetA();
  void SetColorFlashPresetB();
  void SetColorFlashPresetC();
  void SetColorFlashPresetD();
  void SetColorFlashPresetE();
  // The flash of a quick style action (Stand call, member change, quick
  // mount): a white fade on colour entry 1 and the call effect at the spine.
  void PlayQuickStyleFlash();
  void SetColorFlash(int32_t entry, const kxColorFlash& flash) { m_colorFlashes.SetEntry(entry, flash); }

  // ---- Model, animation and head look (kxplayeranm.cpp,
  // kxplayerheadlook.cpp, kxplayersnail.cpp).
  // The fighter's animation request: the "THROW" effects stop; a held
  // current animation makes the next one restart from its first frame; a
  // sub-character's request carries the condition bit 0x2000000; the attack
  // multi-hit record is reset.
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  // After a re-applied facing (animation-state word 2) the animation
  // restarts from its first frame. True when the animation started.
  bool SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag, uint32_t conditionFlags,
              int32_t privateRow) override;
  // The base's start, replaced by AttachTrailEffects.
  bool StartPendingAnimation(int32_t flag) override { return AttachTrailEffects(flag); }
  // The horizontal velocity's direction turned a quarter toward the facing
  // side (crossed with the up vector), times `length`; zero while the
  // horizontal velocity is (nearly) zero.
  virtual zokxVector3 GetSideVector(float length) const;
  // False while the other side's time stop holds the fighter.
  bool IsModelPoseUpdated() const;
  // Head look. The yaw (degrees, in 65536ths of a turn) from the head's
  // facing to the target on the horizontal; positive toward the left of
  // the head, negated for a mirrored model.
  float MeasureLookYaw(const zokxMatrix44& head, const zokxVector3& target) const;
  void SetLookTarget(const zokxVector3& target) { m_headLook.target = target; }
  kxHeadLookState& GetHeadLookState() { return m_headLook; }
  bool IsLooking() const { return m_headLook.isLooking != 0; }
  // The snail transformation (status condition 52): the snail's actions,
  // look and cry; the end waits while a damage reaction runs.
  void BeginSnail();
  void EndSnailRequest();
  void EndSnail();
  bool IsSnail() const { return m_isSnail != 0; }
  bool IsSnailEndPending() const { return m_snailEndPending != 0; }
  void SetSnailEndPending(int32_t value) { m_snailEndPending = value; }
  // The facing side the duel axis gives (kind 1 ignores a running
  // direction); `ranToEnd` false when one of the early answers kept the
  // current side.
  int32_t ComputeFacing(int32_t kind, bool* ranToEnd);
  // Facing the way the opponent does not.
  void FaceAwayFromPartner();
  int32_t GetFacingPrev() const { return m_facingPrev; }
  void SetForcedAnmVariant(int32_t variant) { m_forcedAnmVariant = variant; }
  // The clone super attacks show: the model's third attached part plays
  // the animation of an id / takes a value on its player / stops / goes
  // back to its first frame with its words cleared. Nothing without it.
  void StartCloneAnm(int32_t anmId);
  void SetCloneAnmParam(float value);
  void StopClone();
  void ResetClone();
  // The whole model swapped at run time: standing animation, parameters,
  // then the body model; damage looks that ran go on on the new model.
  void ChangeModel(const kxPlayerModelRecord& record);
  // The body "data/spc/" + code + "bod1.tgbin" when it is loaded (false
  // otherwise, nothing changed): the animation, colour, visibility, mirror,
  // bones and effect binding carry over; `model`, when given, is adopted
  // instead of building a new one (the old one is then not deleted).
  bool LoadBodyModel(const char* code, int32_t colour, int32_t costume, const char* motionFile, const char* motionFile2,
                     kxGameObjDraw* model, int32_t partSetting, int32_t keepFlag);
  // Motion set 0 from "data/spc/" + code + "prm.bin.tgbin" (672 rows), with
  // the rows of code + "prm_gha.bin.tgbin" over it when that is loaded.
  void LoadModelParams(const char* code);

  // ---- Aura. Shows or hides the effect group "AURA".
  void ShowAuraEffects();
  void HideAuraEffects();
  // Non-zero while the aura may be shown: the model's "t0" coordinate has a
  // scale (a fighter may test another coordinate).
  virtual int32_t CanShowAura() const;

  // ---- Model refresh hook: the book pages of animations 522 and 523.
  virtual void UpdateBookPages(int32_t arg);
  void OnPartVisibility(int32_t value) override { UpdateBookPages(value); }

  // ---- Extra part models: clumps of already loaded documents attached to
  // the model's animation mirror, animated and drawn with the body. Without
  // a model each does nothing; a missing document or clump attaches nothing
  // and is not reported.
  // Clumps C + suffix of the body file "data/spc/" + C + "bod1.tgbin" (C the
  // code with colour, M the model code of colour slot 0), as parts M + suffix.
  void LoadExtraModels(const char* const* suffixes, int32_t count);
  // Clump ownerCode + "bod1" of "data/spc/" + (fileCode or ownerCode) +
  // "bod1_f.tgbin" as part partCode + "bod1"; the costume source's mirror
  // replacement applies to every text. Answers 1.
  int32_t AttachPartModel(const char* partCode, const char* ownerCode, const kxCharacterBase* costumeSource,
                          const char* fileCode);
  // Clump `clumpName` of "data/spc/" + (fileCode or clumpName) + "acc1.tgbin"
  // as part `name`. Answers 1.
  int32_t AttachAccessoryModel(const char* name, const char* clumpName, const char* fileCode);
  // Clump C + clumpSuffix of "data/spc/" + fileName as part `name`.
  void AttachPartFromFile(const char* name, const char* modelCode, const char* clumpSuffix, const char* ownerCode,
                          const char* fileName);
  // The other model's body clump shown through this model, borrowed.
  void ShareModelClump(kxGameObjDraw* other);
  void ClearPartModels();

  // ---- Life. The values live in the duel manager's slot of the fighter's
  // side; without a duel manager or a side reads answer 0 and writes do
  // nothing. AddLife and SubLife answer 1 when they applied the change.
  virtual int32_t AddLife(float amount);
  virtual int32_t SubLife(float amount);
  virtual void SetLifeAndRecovery(float value);
  // life := max(value, 0); `resetRecovery` moves the recoverable life along.
  virtual void SetLife(float value, int32_t resetRecovery);
  // Answers the new life.
  virtual float SetMaxLife(float value);
  // A hit's damage; 1 when it knocked the fighter out. `hit` may be null.
  virtual int32_t ApplyDamageValue(float amount, int32_t nonLethal, const kxDamageInfo* hit);
  virtual void RecoverLifeDelayed(float damage, float recoverable);
  virtual void RecoverLife(float amount);
  virtual float GetLife() const;
  virtual float GetMaxLife() const;
  // The maximum life times the side's practice life percentage.
  virtual float GetLifePercentValue() const;
  // Life over maximum life; 0 when the maximum is not above 0.
  float GetLifeRatio() const {
    const float maximum = GetMaxLife();
    return maximum > 0.0f ? GetLife() / maximum : 0.0f;
  }
  // The ratio below which the HUD shows the low-life bar.
  float GetLowLifeRatio() const { return 0.2f; }

  // ---- Hit stop, freezes and knock-out. The two freezes are the duel
  // timer manager's countdowns, shared by both sides: A is the hit stop a
  // landing hit asks for, B the duel freeze of guards, delayed operations
  // and some actions. These are thin virtual wrappers so that sub-characters
  // can send them to their owner. Without a duel manager every query answers
  // 0 (false) and every request does nothing. A request or cancel made while
  // the fighter work runs on a control thread is kept and applied on the
  // main thread with the delayed operations, so that the shared countdowns
  // are only ever written by the main thread.
  virtual void RequestNeutralOrFall();
  virtual void Revive();
  virtual void OnRevive() {}
  // ---- Time-stop counter and super-attack hooks (empty here; fighters
  // with their own time stop or super attack fill them).
  // The fighter broke out of the other side's time stop.
  virtual void OnTimeStopCounter() {}
  // A super attack ended without its cinematic's leader taking over.
  virtual void OnSuperAttackEnd(int32_t flag) { (void)flag; }
  // The actions the special-move data names for the end of the fighter's
  // own time stop ("timeStopEnd") and for its time-stop counter
  // ("timeStopCounter"); 0 when the data names none.
  int32_t timeStopEndActionId = 0;
  int32_t timeStopCounterActionId = 0;
  virtual void Halt();
  virtual void EndFreezeA();
  virtual int32_t GetFreezeCountA() const;
  virtual void RequestFreezeA(int32_t frames, bool force);
  virtual void CancelDuelFreeze();
  virtual int32_t GetDuelFreezeCount() const;
  virtual void RequestDuelFreeze(int32_t frames, bool force);
  virtual bool IsFreezeCountingA() const;
  virtual bool IsInDuelFreeze() const;
  virtual bool IsHitStopRequested() const;
  virtual bool IsDuelFreezeRequested() const;
  virtual bool IsInHitStop() const;
  virtual bool IsHitStopPending() const;
  virtual bool IsCtrlDisabledByJustGuard() const { return m_ctrlDisabledByJG != 0; }
  // A hit knocked the fighter out: the KO kind bits from the hit's
  // attributes, and the judge's staged-event wait for the finish.
  void RecordKnockOut(const kxDamageInfo& hit);
  // The provoke of the opponent ended: a fighter lying after a down goes to
  // its down action; a processed down (3) becomes 4.
  void ResolveDown();
  // The down-state word has a bit other than 4 set.
  virtual bool IsDownState() const { return (m_downKind & ~4) != 0; }
  int32_t GetDownKind() const { return m_downKind; }
  void SetDownKind(int32_t kind) { m_downKind = kind; }
  // The judge's answer for the fighter's side; false without a duel manager.
  bool IsDecidingRound() const;
  // Whether the fighter counts as guarding: in a guard action here; a
  // fighter with a stance that guards on its own answers more.
  virtual bool IsInGuardAction() const;
  bool IsThrowing() const;
  // The invincibility countdown: a negative count waits for the next
  // counter step, a positive one counts down; 0 without the timer.
  int32_t GetInvincibleFrames() const;
  // Restarts the countdown with `frames` (negated unless `positive`) when its
  // magnitude is below `frames`.
  void RaiseInvincibleFrames(int32_t frames, bool positive);
  // Creates the invincibility countdown (set-up does this).
  void CreateInvincibleTimer();
  // Keeps a freeze operation of `target` made on a control thread; the
  // main thread applies them, in order, before the delayed records.
  void DeferFreezeOperation(kxPlayer* target, int32_t op, int32_t frames, bool force);
  void ApplyDeferredFreezes();
  // The draw-direction records of the character, the down look of the
  // damage looks: their owners fill them.
  virtual void ClearDrawDirections() {}
  virtual void StopDownExpression() {}

  // ---- Control switches and events. Control is switched by framework
  // events with the duel side as argument, so that a request of one side
  // reaches both fighters in the same dispatch.
  // Control on (restoring the damage shapes the last disabling switched
  // off) and off (switching them off, remembered); each does nothing when
  // control already is so.
  virtual void EnterReadyState();
  virtual void LeaveReadyState();
  // The event receiver: control switches, practice settings, battle notices.
  virtual void OnEvent(const kxEventRecord* event);
  bool IsCtrlEnabled() const { return m_isCtrlEnabled != 0; }
  // Set by ResetForRound; a support body clears it when it enters.
  bool IsRoundResetDone() const { return m_roundResetDone != 0; }
  void ClearRoundResetDone() { m_roundResetDone = 0; }
  bool IsPresent() const { return m_isPresent != 0; }
  void SetPresent(int32_t value) { m_isPresent = value; }
  // Posts "EnableCtrl", "EnableCtrl_JG" (kind 1) or "EnableCtrl_GC" (kind 2)
  // for the own side; "DisableCtrl..." likewise.
  void PostEnableCtrl(int32_t kind);
  void PostDisableCtrl(int32_t kind);
  // With an opponent: posts the "Req..." form for the own side, then the
  // opponent posts the plain form for its side. Without one nothing happens
  // (the disabling form answers 0, 1 otherwise).
  void RequestEnableCtrl(int32_t kind);
  int32_t RequestDisableCtrl(int32_t kind);
  // Practice mode only: the CPU controller's practice settings, the side's
  // practice status conditions and m_practiceApplied.
  void ApplyPracticeSettings();
  bool IsPracticeApplied() const { return m_practiceApplied != 0; }
  // The fighter's event receiver with the framework's event manager.
  void RegisterEventListener();
  void UnregisterEventListener();
  static void OnEventListener(void* listener, const kxEventRecord* record);
  // Support characters and the partners of a fighter.
  bool IsSubCharacter() const { return isSupport != 0 || GetMaster() != nullptr; }
  int32_t IsGimmickZovidad() const { return m_gimmickZovidad; }
  // Stops the command input's recording or playback (the pause does): the
  // practice recorder then sees its input idle and ends the recording or
  // the playback, looping or not, so the next start opens the pause.
  virtual void StopInputRecordPlay() { m_input.StopRecordPlay(); }

  // ---- Delayed operations: kinds 0 to 16 act at once, 17 to 22 are queued
  // and run by ExecuteDelayedFunctions on the main thread.
  void DelayedSetAnm(int32_t anmId, float blend, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
  void DelayedSetScaleRateA(float rate);
  void DelayedPlayCloneAnm(int32_t anmId);
  void DelayedSetCloneAnmValue(float value);
  void DelayedPlayFaceAnm(const char* name, int32_t blendFrames, int32_t refresh);
  void DelayedApplyRootPosition(int32_t value, int32_t takeDirection);
  void DelayedSubLife(float amount);
  void DelayedAddLife(float amount);
  void DelayedChangeGauge(float amount, int32_t kind);
  void DelayedSetModelFlip(int32_t flag);
  void DelayedOpposeEnemyFacing();
  void DelayedMoveAlongMoveDirection(float distance, float b, uint32_t c, int32_t d, int32_t e, int32_t f, int32_t g);
  void DelayedMoveByVector(const zokxVector3& vector, float b, uint32_t c, int32_t d, int32_t f, int32_t g);
  // Calls entry `index` of the enemy motion-event table; an index outside
  // the table does nothing.
  virtual void ExecEnemyMotionEvent(int32_t index, const kxMotionEventRecord* event, const kxMotionEventRecord* next);
  // The skill start of "ME_ENTRY_SKILL_ANY": `next` is its placement
  // record. 1 when the skill object was made; 0 leaves the event pending.
  virtual int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next);
  virtual void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
    (void)event, (void)next;
  }
  // The timed command "GRAVITY_RATE": the gravity and fall rates go to the
  // duel's slow-motion rate over the record's first integer in frames.
  // True when taken.
  virtual bool ExecGravityRateEvent(const kxMotionEventRecord* event);
  // The timed command "LINK_NOTIFY": the link-notify flag goes up, and the
  // counter step wakes the linked player's animation with it. True.
  virtual bool ExecLinkNotifyEvent() {
    SetPartnerWakeRequest();
    return true;
  }
  void DelayedPlayLipAnm(const char* name, int32_t frames);
  void QueueDelayedRequestEnableCtrl();
  void QueueDelayedRequestDisableCtrl();
  void QueueDelayedCancelCtrlStop();
  void QueueDelayedCall20(int32_t frames, int32_t force);
  void QueueDelayedEnemyDynamicsCtrlOn();
  void QueueDelayedEnemyDynamicsCtrlOff();
  // Performs one record's operation (kinds outside 0 to 22 do nothing).
  void RunDelayedFunction(const kxDelayedFunctionRecord& record);
  // Frees every pending record without running it (the destructor).
  void FreeDelayedFunctions();
  // Queued records, oldest first.
  const zokxList<kxDelayedFunctionRecord*>& GetDelayedFunctions() const { return m_delayedFunctions; }
  void EnemyDynamicsCtrlOn();
  void EnemyDynamicsCtrlOff();
  // The operations the delayed kinds perform; their owners fill them.
  virtual void PlayCloneAnm(int32_t anmId) { StartCloneAnm(anmId); }
  virtual void SetCloneAnmValue(float value) { SetCloneAnmParam(value); }
  virtual void PlayFaceAnm(const char* name, int32_t blendFrames, int32_t refresh) {
    SetFaceAnm(name, blendFrames, refresh != 0);
  }
  virtual void PlayLipAnm(const char* name, int32_t frames, int32_t unused) {
    (void)unused;
    SetLipAnm(name, frames);
  }
  // The deferred root snap of the motion events and delayed functions.
  virtual void ApplyRootPosition(int32_t value, int32_t takeDirection) { SnapToRootCoord(value, takeDirection); }
  virtual void SetScaleRateA(float rate) { (void)rate; }
  virtual void SetModelFlip(int32_t flag) { (void)flag; }
  virtual void OpposeEnemyFacing() {}
  // Spread the horizontal part of an offset and a vertical distance over a
  // number of frames (0 counts as 1) in velocity entry A (B with
  // `useEntryB`); answers the entry's remaining frames.
  virtual float MoveByVector(const zokxVector3& offset, const float* vertical, const uint32_t* frames,
                             int32_t stopAtEnemy, int32_t ignored, int32_t useEntryB, int32_t clampToStage);
  virtual float MoveAlongMoveDirection(const float* distance, const float* vertical, const uint32_t* frames,
                                       int32_t stopAtEnemy, int32_t ignored, int32_t useEntryB, int32_t clampToStage);

  // ---- Motion events (kxplayermotion*.cpp, kxplayerskillstart.cpp). The
  // character base dispatches the events of the current animation to these
  // handlers. Inside a work step (animation and move, after collision) the
  // handlers that reach beyond the fighter's own state (the opponent, the
  // duel, stage, HUD, draw environment, skills, effects, sounds, pads)
  // record their event instead; the duel's join after the step runs the
  // records on the main thread in character order, so that threaded and
  // inline runs act alike.
#define KX_DECLARE_PLAYER_MOTION_EVENT(kind, name) \
  int32_t On##name(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  KX_PLAYER_MOTION_EVENT_OPS(KX_DECLARE_PLAYER_MOTION_EVENT)
  KX_PLAYER_MOTION_EVENT_ACCEPTED(KX_DECLARE_PLAYER_MOTION_EVENT)
#undef KX_DECLARE_PLAYER_MOTION_EVENT
  // The face animation "PL_ANM_" + name on the model's face track (the id
  // through GetAnmVariantId), applied at once with `applyNow`; false for an
  // unknown name or a model without it.
  bool SetFaceAnm(const char* name, int32_t blendFrames, bool applyNow);
  // The same on the lip track without the variant; "CLEAR" clears it.
  bool SetLipAnm(const char* name, int32_t blendFrames);
  // The animation-variant map of the face animation; the id itself here.
  virtual int32_t GetAnmVariantId(int32_t anmId) const { return anmId; }
  // The skill start's offset (forward, side, up); zero here, and a zero
  // offset takes the placement record's own.
  virtual zokxVector3 GetSkillOffset() const { return zokxVector3(0.0f, 0.0f, 0.0f); }
  // The owner a started skill object reports: the fighter's object id.
  virtual int32_t GetSkillOwnerId() const { return static_cast<int32_t>(GetObjectId()); }
  // A skill object of a known definition was started (its id).
  virtual void OnSkillStarted(int32_t handle, const kxSkillDefinition* definition) { (void)handle, (void)definition; }
  // The move direction along the duel axis as "ME_MOVEDIRC_RESET" sets it.
  void ResetMoveDirectionOnAxis(const kxMotionEventRecord& event);
  // Starts the animation from `start` (1/3000 s) to `end` (-1: its end).
  void PlayAnimationRange(int32_t anmId, int32_t start, int32_t end);
  // "SMALL", "MIDDLE", "LARGE": the model shake of kind 0, 1, 2.
  void ShakeModelByName(const kxMotionEventRecord& event);
  // The mirror word of "ME_MIRROR_ON" / "ME_MIRROR_OFF".
  void SetMirrorFromEvent(int32_t on);
  // Scales the named effect by (value, value, value) when value > 0.
  void ScaleMotionEffect(const char* name, float value);
  // The common effect of that kind (GetCommonEffectId) on the floor under
  // the model coordinate, facing the way the fighter faces; nothing plays
  // without the coordinate, over no floor or on a no-effect floor.
  virtual void PlayGroundEffect(int32_t kind, const char* coordName);
  // The speaking line of kind 1 (battle start) or 2 (round end) for the
  // pair of fighters, shown with its voice for the event's a0 frames.
  void ShowSpeakingCaption(const kxMotionEventRecord& event, int32_t kind);
  // Stops the camera shakes a motion asked for (ShakeCamera starts them).
  virtual void StopCameraShake();
  kxPlayerMotionEventState& GetMotionEventState() { return m_motionEvents; }
  const kxPlayerMotionEventState& GetMotionEventState() const { return m_motionEvents; }
  // Records the event for the join when a work step runs on this thread;
  // false (nothing recorded) otherwise, and the caller acts at once.
  using MotionEventHandler = int32_t (kxPlayer::*)(const kxMotionEventRecord*, const kxMotionEventRecord*);
  bool DeferMotionEvent(MotionEventHandler handler, const kxMotionEventRecord* event, const kxMotionEventRecord* next);
  // Runs the recorded events in record order (main thread, at the join); a
  // record whose handler answers 0 arms its event again.
  virtual void RunDeferredMotionEvents();
  int32_t GetDeferredMotionEventCount() const { return static_cast<int32_t>(m_deferredMotionEvents.size()); }

  // ---- Contacts of the fighter's hit shapes (kxplayerhitshape.cpp). The
  // attack boxes' contacts come through the character base's dispatcher
  // (guard point, attack, damage, skill object, in this order).
  virtual void OnAttackTouchDamage(kxCollisionContact* contact);
  virtual void OnAttackTouchAttack(kxCollisionContact* contact);
  virtual void OnAttackTouchSkill(kxCollisionContact* contact);
  virtual void OnAttackTouchGuardPoint(kxCollisionContact* contact);
  virtual void OnBodyTouch(kxCollisionContact* contact);
  virtual void OnGuardPointTouch(kxCollisionContact* contact);
  virtual void OnGuardResponseTouch(kxCollisionContact* contact);
  void OnCollisionReaction0(kxCollisionContact* contact) override { OnAttackTouchDamage(contact); }
  void OnCollisionReaction1(kxCollisionContact* contact) override { OnAttackTouchAttack(contact); }
  void OnCollisionReaction2(kxCollisionContact* contact) override { OnAttackTouchSkill(contact); }
  void OnCollisionReaction3(kxCollisionContact* contact) override { OnAttackTouchGuardPoint(contact); }
  // Motion event 14 for a contact of the opposing side's attack box; fighter
  // classes call it from their own contact handlers too.
  void CheckGuardPointTouch(kxCollisionContact* contact);
  // The contact handling every attacking character shares: the checks of the
  // attacking `subject` and the hit of `player`'s group 0 on the touched
  // character; and the direct-damage motion events of `subject`'s current
  // animation.
  static void OnShapeContact(kxPlayer* subject, kxPlayer* player, kxCollisionContact* contact);
  static void RunDirectDamageEvents(kxPlayer* subject, kxPlayer* player, kxPlayer* other);
  // "ME_DAMAGE_SET_DIRECT": the event's damage straight onto the opponent;
  // "ME_DAMAGE_SET_DIRECT_ME": onto the character the scan names (the
  // fighter itself in its own scan).
  int32_t OnME_DAMAGE_SET_DIRECT(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_DAMAGE_SET_DIRECT_ME(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // Half extents of attack box `index`; outputs untouched outside the set.
  void GetAttackShapeSize(int32_t index, float* x, float* y, float* z);
  virtual void KeepAttackShapes() { m_keepAttackShapes = 1; }
  virtual void ResetAttackShapesEachFrame() { m_keepAttackShapes = 0; }
  kxPlayer* GetSupportHitter() const { return m_supportHitter; }
  // The damage boxes' own contacts; nothing here.
  virtual void OnDamageTouch(kxCollisionContact* contact) { (void)contact; }
  // A Stand user's companion is engaged; styles answer it.
  virtual bool IsCompanionEngaged() const { return false; }

  // ---- Hit-shape groups and attack records (kxplayerhitshape.cpp). Group
  // kinds 0-7: 0 own attacks, 1 the counter shape, 2 scripted damage, 3
  // fighter-specific attacks, 4 skill attacks, 5 unused here, 6 status-
  // condition damage, 7 self damage; the kind is also the source kind of the
  // records built from the group.
  kxHitShapeGroup* GetHitShapeGroup(int32_t kind);
  const kxHitShapeGroup* GetHitShapeGroup(int32_t kind) const;
  const char* GetHitShapeGroupName(int32_t kind) const;
  // The spec last armed in kinds 0, 1, 2 or 4.
  const kxDamageSpec& GetLastAttackSpec() const { return m_damageSpec; }
  // Arms group `kind` with a copy of `spec` (stamped with the duel frame)
  // and names it; kinds 0, 1, 2 and 4 also copy the spec into the last
  // attack spec. A null spec leaves group and last spec as they are.
  void SetHitShapeGroup(int32_t kind, const kxDamageSpec* spec, const char* name);
  virtual void ResetHitShapeGroups();
  // Fills `record` (in its reset state) from a group's spec for `defender`.
  void BuildAttackRecord(kxDamageInfo* record, const kxDamageSpec& spec, int32_t sourceKind, const char* name,
                         kxPlayer* defender);
  // The fighter's hook on every record it builds (empty here).
  virtual void AdjustAttackRecord(kxDamageInfo* record) { (void)record; }
  void AttackWithGroup(kxPlayer* target, const zokxVector3& position, int32_t kind);
  void AttackWithSpec(kxPlayer* target, const kxDamageSpec* spec, const char* effectName, int32_t sourceKind,
                      const char* attackName, float recovery);
  void AttackAsStatusDamage(kxPlayer* target, const kxDamageSpec* spec, const char* name);
  void AttackAsScripted(kxPlayer* target, const kxDamageSpec* spec, const char* name, const char* attackName);
  void GuardWithGroup(kxPlayer* target, const zokxVector3& position, int32_t kind);
  void GuardWithRecord(kxDamageInfo* record, kxPlayer* target, const zokxVector3& position);
  static void QueueOnTarget(const kxDamageInfo& record, kxPlayer* target);
  // The character a hit record sent to this one is queued on: itself here;
  // a Stand hands some hits to its owner.
  virtual kxPlayer* GetDamageReceiver(const kxDamageInfo& hit) {
    (void)hit;
    return this;
  }
  // The character the reach of the fighter's throw is measured from: the
  // fighter itself here; a fighter whose Stand throws for it answers the
  // Stand.
  virtual const kxPlayer* GetAttackOrigin(const kxDamageInfo& hit) const {
    (void)hit;
    return this;
  }
  // The character that acts for the fighter's attack and the two body
  // words the record carries.
  kxPlayer* GetAttackBody(int32_t* bodyA, int32_t* bodyB);
  // The fighter's second body (a Stand acting on its own); none here.
  virtual kxPlayer* GetSecondBody() const { return nullptr; }
  // Styles and fighter classes whose attacks come from another body set
  // their two body words here; the plain fighter leaves them.
  virtual void GetOwnAttackBodyWords(int32_t* bodyA, int32_t* bodyB) const { (void)bodyA, (void)bodyB; }
  // The sub-character attacking through this fighter, if any; its records
  // carry the proxy flag.
  virtual kxCharacterBase* GetProxyAttacker() const { return nullptr; }
  // The camera animation of the model's current animation with the
  // animation record's camera transition and blend; none here.
  virtual bool GetModelCameraAnm(zokxAnm** anm, float* transition, float* blend) const {
    (void)anm, (void)transition, (void)blend;
    return false;
  }
  // Hit camera: the camera animation, its transition time and blend value
  // for the duel camera; outputs untouched on false.
  virtual bool FindHitResult(zokxAnm** anm, float* transition, float* blend);
  virtual bool GetHitCameraOverride(zokxAnm** anm, float* transition, float* blend) const;
  virtual void SetHitCameraOverride(zokxAnm* anm, float transition, float blend);
  virtual void ClearHitCameraOverride();
  bool IsHitCameraAllowed() const;
  bool IsPairCameraReady() const;
  virtual bool CurrentHitLacksBit11() const;
  virtual bool HasChipDamage(int32_t reactionKind, const kxFlagSet128& attributes) const;
  // Both rows exist, the fighter is not in the guard-break reaction and row
  // a's hit level is below the level row b withstands.
  static bool IsDamageRowWeaker(const kxPlayer* fighter, const kxDamageParamRow* a, const kxDamageParamRow* b);
  // Camera words: the hit camera and pair camera switches, and the hold
  // word a blown reaction sets.
  int32_t hitCameraFlag = 0;
  int32_t pairCameraFlag = 0;
  int32_t cameraHoldWord = 0;

  // ---- Movement requests.
  // Whether a timed movement request moves the fighter now; none exist
  // before the timed-motion record, so the answer is false.
  virtual bool IsMoveDriven() const { return false; }
  // Clears the forward velocity entry of the timed motion.
  virtual void StopFwdVelocity();
  // Movement reset for a new action: ResetMove, then the forward velocity
  // stops.
  virtual void ResetMoveAndRequest(int32_t id, int32_t a, int32_t b);
  // The current action became `id`: the movement is reset when the action
  // manager holds an action of that id, then the CPU controller hears of
  // the change.
  virtual void OnActionChanged(int32_t id, int32_t a, int32_t b);
  // With kind 0 while in the air: the ground below when the probe finds
  // it; otherwise the fighter's position.
  virtual zokxVector3* GetGroundPosition(zokxVector3* out, int32_t kind);
  // Stops every coordinate effect of the character base.
  virtual void StopCoordEffect() { PlayCoordEffect(""); }
  // Tells the CPU controller of a computer-controlled fighter that the
  // action changed to `id`.
  virtual void NotifyCpuOfAction(int32_t id) { (void)id; }
  // Reads the button layout of that pad into the command input and stops
  // that pad's vibration.
  virtual void ChangePad(int32_t pad);
  // The attack step of the support row's attack kind (1-8) for this body,
  // appended to `list`; any other kind appends nothing. A fighter class
  // with an attack step of its own replaces it.
  virtual void AddSupportObject(std::vector<kxSupportAction*>* list, const kxSupportCharaParamRow* record);
  // Hands `other` the pairwise animation offsets this fighter's data
  // defines for it (those of other's second form too), through the
  // battle's animation-offset store.
  virtual void ApplyAnmOffsetsTo(kxPlayer* other);
  // What a fighter carries from one battle of a team series to the next;
  // plain fighters carry nothing, fighter classes with such state replace
  // both.
  virtual void LoadCarryOver(const kxDuelCarryOverRecord& record) { (void)record; }
  virtual void StoreCarryOver(kxDuelCarryOverRecord* record) const { (void)record; }

  // ---- Operations whose rules the fighter's set-up, per-frame steps,
  // gauge, knock-out and round code give; until then each does nothing or
  // answers 0 (false), so a fighter class can already replace them.
  // Set-up and rounds.
  virtual void SetModelVariant(int32_t ownCharaId, int32_t enemyCharaId) { (void)ownCharaId, (void)enemyCharaId; }
  // With a loaded model on a set-up fighter: the standing animation (41);
  // then the pad stops shaking.
  virtual void RestartStandAnm();
  // Battle begin and every round start: a standing fighter at full life
  // and guard power whose control comes back with the posted
  // "EnableCtrl".
  virtual void ResetMoveState();
  // The practice reset: items, damage looks, the side's start conditions
  // and the practice settings.
  virtual void ResetDamageState();
  // Both fighters back to neutral: item stock, conditions, every game
  // object told to vanish.
  virtual void ResetStatusForRound();
  // Support characters at battle begin and round start; also clears the
  // words motion events set and any event still recorded for the join.
  virtual void ResetForRound();
  // Called for both sides by the round-begin scene once the fighters are
  // reset and revived; nothing here.
  virtual void OnRoundBegin() {}
  // Called for both sides when the round's fight begins (the round call is
  // over and every action is allowed); nothing here.
  virtual void OnRoundFight() {}
  // Picks up an item of kind 1 at the fighter's position; once placed,
  // conditions 48, 55 and 56 end and the item flag is set.
  virtual void PlaceItem();
  // The six replaceable move actions (ids 1, 3, 7, 11, 20, 19): their
  // snails variants, or the plain ones.
  virtual void RegisterSnailsActions();
  virtual void RegisterDefaultMoveActions();
  // The model has the snail's standing animation (662); asked before the
  // fighter turns into a snail, so styles put their second body away here.
  virtual bool HasSnailsAnm();
  // Asked when the snail transformation ends: false keeps the snail. The
  // model's own test by default; styles bring their second body back here.
  virtual bool EndSnails() { return kxPlayer::HasSnailsAnm(); }
  // Per-frame steps, in the order RegisterTasks adds them. Each is virtual
  // so that fighter classes replace the work and keep the tasks.
  virtual void PreCtrl();
  virtual void PreCtrlBody();
  virtual void CtrlCounterSimul();
  virtual void Ctrl();
  virtual void CtrlAnmAndMove0();
  virtual void CtrlAnmAndMove();
  virtual void PostCtrl();
  virtual void ManuallyPlayerJostle();
  virtual void AfterCharacterCollisionA();
  virtual void AfterCharacterCollision0();
  virtual void CtrlCameraAfter();
  // The draw of the fighter's body, through the base's Draw: inside a
  // draw-environment scope of its own, the draw director's looks, then the
  // model with the colour flashes and the head's shade.
  void DrawBody() override;
  // The body's draw parameter: the colour flashes' blended colour as its
  // colour, 1.0 for start and end, their intensity as its third value.
  zokxDrawEnvParam* GetBodyDrawParam() override;
  const zokxDrawEnvParam& GetBodyColor() const { return m_bodyDrawParam; }
  // Runs the delayed-operation queue (steps 23 and 38); companions replace
  // it to run their own queue after the fighter's.
  virtual void ExecuteDelayedFunctions();
  // One work step (1 animation and move, 2 after collision) inside the
  // fighter's heap; the control thread and the inline path both come here.
  void RunControlStep(int32_t step);
  // The model's pose under the model lock (the work of both sides may run
  // at once), while IsModelPoseUpdated allows it.
  virtual void UpdateModelPose();
  virtual void CtrlMove();
  // The model's step of a logic frame with the fighter's speed (see
  // kxplayeranm.cpp); the second form with both speed factors at 0.
  virtual void CtrlAnm();
  virtual void CtrlAnmNoSpeed();
  // Outside a battle direction of kind 6 the model matrix is handed over.
  virtual void UpdateModelAfterAnm();
  // Starts a pending animation (the fighter's form of the base's start) with
  // its synchronised effects; true when an animation was started.
  virtual bool AttachTrailEffects(int32_t keep);
  // The timed motion effects of one frame; 0 when hit stop froze them.
  virtual int32_t UpdateTimedMotion();
  virtual void SnapRootToGround();
  virtual void UpdateAttachedAnm();
  virtual void ResetAttachAndAttackOrder();
  virtual void ResetHitShapeGroup(int32_t index);
  // The direct-damage events of the current animation, with the fighter as
  // source and target.
  virtual void RunMotionEventsOnSelf() { RunDirectDamageEvents(this, this, this); }
  virtual void UpdatePosition();
  // A fighter outside the stage circle is put back just inside it, its place
  // and the ground under it, keeping its height (a hold that carried it out
  // lets it go inside the circle).
  void KeepInsideStage();
  // The head-look target: the linked player's head (its Stand's while the
  // Stand is out), or the upper point of the volume it gives.
  virtual void UpdateLookTarget();
  // The volume the opponent's head look aims at, as the fighter's own step
  // last worked it out; false: it looks at the head.
  virtual bool GetLookAtVolume(kxLookAtVolume* out) const {
    (void)out;
    return false;
  }
  // Turns the head and eyes toward the target (kxplayerheadlook.cpp).
  virtual void CtrlHeadLook();
  // While the effect "GUARD" plays it stays 30 ahead of "spine1" with the
  // orientation of "trall".
  virtual void UpdateGuardEffect();
  virtual void UpdateNamedSkills();
  // Both feet's dust (bones code + "t0 l foot" and "t0 r foot"), `reach`
  // above and below each.
  virtual void PlayFootstepsDust(float reach = 50.0f);
  void SetFootstepSound(int32_t on) { m_footstepSound = on; }
  virtual bool WantsFootstepsDust() const { return false; }
  virtual void RecoverGuardPowerStep();
  // Pauses or resumes the particles of the effects on the model.
  virtual void SetModelEffectsPaused(bool paused);
  // Camera table 0's current operator looks at a pair of fighters (side 0
  // then 1, 1 then 0, self then linked, linked then self).
  virtual void AimCameraAtPair(int32_t selector, int32_t sideFlag, float distance);
  // The CPU controller's decision: false without one.
  virtual bool GetCpuDecision(int32_t* actionId, int32_t* argument) {
    (void)actionId, (void)argument;
    return false;
  }
  virtual void ClearKnockback();
  virtual void UpdateModelEffectSlot(int32_t slot) { (void)slot; }
  // The model's post steps of PostCtrl (kinds 0 and 2).
  virtual void PostModelStep(int32_t kind) { (void)kind; }
  // The model drawn with `blend` handed to the light manager as the shade
  // of the fighters' lights (reset to 0 after the draw).
  virtual void DrawModelPartsShaded(float blend);
  // Bit 0x80 of the body clump's flags, its motion blur: cleared on the
  // frame an animation restarts so that the blur does not streak across
  // the jump, set again on the next.
  virtual void SetModelRestartBit(bool on);
  // The components' own frame steps, reached through the fighter so that a
  // fighter class can replace them: the draw director's update and draw,
  // the damage looks, the combo counter and the attack order's step after
  // the collision passes.
  // The draw director's looks step once a logic frame (their fades run).
  virtual void UpdateDrawDirector();
  // The draw director's records (its colour and shader entries) pushed on
  // the calling thread's draw environment for the body's draw.
  virtual void DrawDirectorLayers();
  virtual void StepDamageLooks() {}
  virtual void StepCombo();
  // After the collision passes: the objects first clashed with become old
  // clashes, so the next pass does not clash with them again.
  virtual void StepAttackOrderAfterCollision();
  // The speed rate times the duel's slow-motion rate.
  float GetScaledBaseScale() const;
  // Whether set-up ran (Ctrl and DrawBody work only then).
  bool IsSetUp() const { return m_isSetUp != 0; }
  // The five hit-shape builders run before the tasks are added: groups,
  // masks and priorities by duel side and by support character.
  virtual void CreateAttackShapes();
  virtual void CreateDamageShapes();
  virtual void CreateGuardPointShapes();
  virtual void CreateBodyCapsule();
  virtual void CreateGuardResponseShapes();
  // Damage boxes and body capsule off (remembered) and back on.
  virtual void HideDamageShapes(int32_t remember);
  virtual void RestoreDamageShapes();
  // A pending jostle object that its own test accepts is resolved by the
  // movement code; every other jostle is the general body jostle.
  virtual bool ResolveJostleObject(void* object) {
    (void)object;
    return false;
  }
  virtual void JostleBodies();
  void SetJostleObject(void* object) { m_jostleObject = object; }
  // A countdown of frames that the movement step lowers by one a frame;
  // while it runs, each logic frame's movement is also pushed out of the
  // opponent along the duel axis (JostleBodies).
  void SetMoveLockFrames(int32_t frames) { m_moveLockFrames = frames; }
  int32_t GetMoveLockFrames() const { return m_moveLockFrames; }
  // Objects drawn after the model and dropped once they report finished.
  // The fighter owns them.
  void AddAttachedDrawable(kxPlayerAttachedDrawable* drawable);
  // An attached drawable draws itself while its enabled flag is set.
  static void DrawAttachedIfEnabled(kxPlayerAttachedDrawable* drawable);
  const zokxVector<kxPlayerAttachedDrawable*>& GetAttachedDrawables() const { return m_attachedDrawables; }
  // What Ctrl did this frame.
  int32_t DidLogicFrame() const { return m_didLogicFrame; }
  int32_t DidSubStep() const { return m_didSubStep; }
  int32_t DidCtrl() const { return m_didCtrl; }
  int32_t IsCtrlStarted() const { return m_ctrlStarted; }
  // A two-fighter camera shot repeated once per logic frame.
  void StartPairCameraShot(int32_t selector, int32_t frames, int32_t sideFlag, float distance);
  void SetPartnerWakeRequest() { m_partnerWakeRequest = 1; }
  void SetStandDamageFlag() { m_standDamageFlag = 1; }
  void SetThreadedWork(int32_t frames) { m_threadedWork = frames; }
  void SetKeepAttackShapes(int32_t value) { m_keepAttackShapes = value; }
  void SetInShadow(int32_t value) { m_isInShadow = value; }
  float GetShadowBlend() const { return m_shadowBlend; }
  const zokxVector3& GetHeadPosition(int32_t* found) const {
    if (found != nullptr) *found = m_headFound;
    return m_headPos;
  }
  int32_t GetAnmState() const { return m_anmState; }
  void SetAnmState(int32_t value) { m_anmState = value; }
  int32_t IsDynamicsCtrl() const { return m_isDynamicsCtrl; }
  int32_t GetLandingDrop() const { return m_landingDrop; }
  void SetLandingDrop(int32_t value) { m_landingDrop = value; }
  // Input and decision (kxplayerdecision.cpp). Each logic frame the command
  // input is brought up to date (with the practice recorder's modes), then
  // the decision walks its priority list and requests at most one action;
  // a CPU-controlled fighter asks its controller instead.
  virtual void UpdateInput();
  // Non-zero when an action was requested and accepted.
  virtual int32_t DecideAction();
  virtual void CtrlInputPost();
  // Non-zero when the next easy-beat step was requested.
  virtual int32_t StepEasyBeat();
  // The step at the easy-beat index; id, kind and argument 0 past the last.
  virtual void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const;
  virtual void GetNormalAttackIds(int32_t* light, int32_t* medium, int32_t* heavy) const;
  // The fighter classes fill their easy-beat chain (steps 0-9) and their
  // actions start it.
  void SetEasyBeatStep(int32_t index, int32_t actionId, int32_t kind, int32_t argument);
  // The step of an index: action id, button kind and retry flag (all 0
  // outside the chain).
  void GetEasyBeatStepAt(int32_t index, int32_t* actionId, int32_t* kind, int32_t* argument) const {
    const bool inside = index >= 0 && index < 10;
    if (actionId != nullptr) *actionId = inside ? m_easyBeatSteps[index].actionId : 0;
    if (kind != nullptr) *kind = inside ? m_easyBeatSteps[index].kind : 0;
    if (argument != nullptr) *argument = inside ? m_easyBeatSteps[index].argument : 0;
  }
  void StartEasyBeat() { m_easyBeatActive = 1; }
  // Ends the chain: inactive, back at step 0, nothing remembered.
  void ResetEasyBeat();
  int32_t GetEasyBeatIndex() const { return m_easyBeatIndex; }
  int32_t IsEasyBeatPressed() const { return m_easyBeatPressed; }

  // ---- What a cutscene's character track drives: the motion-play call of
  // a queued cutscene motion (no effect on a fighter of its own), the motion
  // speed the track copies, the talking flag (cleared when the spoken line
  // ends) and the talk state the track resets with each motion.
  struct TalkState {
    int32_t counters[2] = {0, 0};
    zokxString names[2];
  };
  virtual void PlayMotion(const char* file, const char* chunk, int32_t parameter, int32_t flag) {
    (void)file, (void)chunk, (void)parameter, (void)flag;
  }
  float motionSpeed = 1.0f;
  int32_t talking = 0;
  TalkState talkState;

 private:
  // In practice modes the recorder option of the duel parameters drives the
  // command input's recording and playback.
  void UpdatePracticeRecorder(kxDuelParam& param, int32_t side, int32_t cpuActive);

 public:
  // The base's on-ground word (0 in the air, 1 landed, 2 standing).
  virtual int32_t IsOnGround() const { return GetGroundState(); }
  // Gauge and guard power.
  virtual void CtrlGauge();
  virtual void GaugeCall2() {}
  virtual bool IsGaugeActive() const;
  // Non-zero when the change was refused.
  virtual int32_t AddGauge(float amount, int32_t kind);
  virtual void LockGauge() { m_gaugeLock = 1; }
  virtual void UnlockGauge() { m_gaugeLock = 0; }
  int32_t IsGaugeLocked() const { return m_gaugeLock; }
  virtual bool HasGauge(float amount) const { return GetGauge() >= amount; }
  // The timed mode: what is left of it, whether it runs (mode 1 or 2).
  virtual float GetGaugeTimeRemain() const { return m_gauge.GetTarget(); }
  virtual bool IsInTimeMode() const { return m_gauge.GetMode() != 0; }
  virtual bool IsTimeModeKind2() const { return m_gauge.GetMode() == 2; }
  // Mode 0 ends a running timed mode (posting "EndTimeMode" for the side);
  // 1 and 2 start one draining at `rate`; `name` goes to the end hook.
  virtual void SetTimeMode(int32_t mode, float rate, const char* name);
  virtual void FillGaugeByCondition();
  // True when the guard power reached 0 (the guard breaks).
  virtual bool ConsumeGuardPower(float amount, bool testOnly);
  virtual bool ConsumeGuardPowerRate(float rate, bool testOnly);
  virtual void ResetGuardPower();
  virtual bool CanRecoverGuardPower() const;
  virtual float GetCrisisLifeRatio() const;
  virtual void ClearCrisis();
  // The gauge lowered by the constant "GaugeGuardHHGaugeConsumption";
  // AddGauge's answer.
  virtual int32_t ConsumeGaugeGuardCost();
  // Knock-out and time stop.
  // The dead word set and status condition 52 removed.
  virtual void SetDead();
  virtual void ClearDeath();
  // The knock-out: the finishing voice in a direction of kind 6, else the
  // dead reaction; invincible at once for a frame.
  virtual void StartKnockout();
  // The dead reaction of this frame's hit: 155 when down or crashed on
  // the ground, 153 in the air or blown, else 152.
  virtual void StartDeadDuelAction(int32_t kind);
  virtual void StartDeadDuelDownLand();
  // The fall action forced and applied; coordinate effects stopped, the
  // attack order and the damage component reset.
  virtual void ForceFallAction();
  // A stage gimmick takes over: coordinate effects stopped, the attach
  // state cleared, the fall applied at once and the queued damage dropped.
  virtual void Interrupt();
  // The dead-like fall of a gimmick's sleep ("Dmg_Dead_Down", kind 15).
  virtual void ForceDeadDown();
  // The time-stop manager's words of the fighter's side: any of holding,
  // being stopped and being skipped / being skipped.
  virtual bool IsTimeStopActive() const;
  virtual bool IsTimeSkipped() const;
  // Stopped by the other side's time stop, or the base's own stop.
  virtual bool IsStopped() const;
  // Placement, landing and footstep effects; until their rules are built
  // each places and plays nothing (an effect handle of -1).
  // Both fighters back to the stage centre (`hitEffect`: with the hit
  // effect).
  virtual void ResetToStageCentre(int32_t hitEffect);
  // out = base + the normalised direction scaled by `distance`, turned by
  // `degrees` about `axis`; 0 (out untouched) for a zero direction.
  static int32_t RotateOffsetAround(const zokxVector3& base, const zokxVector3& axis, const zokxVector3& direction,
                                    float degrees, float distance, zokxVector3* out);
  // The target's "t0" point when sampled (its post-step position when that
  // lies below the target), else its post-step position.
  static void GetTargetBasePoint(const kxPlayer& target, zokxVector3* out);
  // A free spot at `angle` degrees and `distance` around the target (the
  // bigger body radius of the two pushing it out), raised by `height`;
  // blocked spots are retried at +90, +270 and +180 degrees. 0 when all
  // four are blocked, without a target or with a zero direction.
  int32_t FindSpotNearTarget(const kxPlayer* target, float angle, float distance, float height, int32_t ownDirection,
                             int32_t mask, const zokxVector3* direction, int32_t useT0, zokxVector3* out) const;
  int32_t FindSpotNearEnemy(float angle, float distance, float height, int32_t ownDirection, int32_t mask,
                            int32_t useT0, zokxVector3* out) const;
  // Moves to such a spot (staying put without one) and faces the opponent.
  void WarpNearEnemy(float angle, float distance, float height, int32_t ownDirection, int32_t mask, int32_t useT0);
  // The first stage contact on the segment from start + direction * ahead
  // to start - direction * behind whose attribute shares a bit with
  // `mask`; 0 when none does.
  int32_t CastForAttribute(const zokxVector3& start, const zokxVector3& direction, uint32_t mask, float ahead,
                           float behind, zokxVector3* out);
  // The linked player onto the fighter's spot and facing.
  void SyncLinkedPlayerPosition();
  // The duel's round finish on the fighter it keeps.
  void PrepareRoundFinish(const kxRoundFinishRequest& request);

  // ---- Items, activation and the support character's start
  // (kxplayerround.cpp).
  // Moves one item of kind 1 (and a second while any remain) to `target`;
  // once none remain the item flag clears and condition `conditionId`
  // starts unless active. The number moved.
  int32_t UseItems(kxPlayerItemStock* target, int32_t conditionId);
  // Drops an item of kind 0, else kind 1, at a free place near the
  // fighter; false when neither could be put down or without a duel.
  bool TryDropItem();
  // Asked by the down reactions when the fighter hits the floor: with two
  // or more items of kind 1 in stock, one leaves the stock as a duel object
  // at the fighter's position.
  virtual void DropItemOnKnockDown();
  // A support character coming on and leaving the stage.
  void Activate();
  void Deactivate();
  // The support record's three start requests of the side.
  void ApplySupportInitialConditions();
  // The side's start requests and option requests; requests of condition
  // 19 only when the setting's condition-19 value is negative.
  void ApplyInitialConditions();
  void ApplyOptionConditions();

  // ---- Effect and skill utilities (kxplayereffectutil.cpp,
  // kxplayerskilllaunch.cpp). Effects on the floor are placed at the hit
  // of a segment 50 above to 50 below the point along the up axis; -1
  // (nothing played) without a floor or on a floor of the no-effect
  // material.
  int32_t PlayEffectOnFloorAtCoord(int32_t effect, const char* coord, const zokxVector3& direction);
  int32_t PlayEffectOnFloorAtBone(int32_t effect, const char* bone, const zokxVector3& direction);
  int32_t PlayEffectOnFloorAt(int32_t effect, const zokxVector3& point, const zokxVector3& direction);
  // Effect 40 at "spine" along the facing (+X without one).
  int32_t PlaySpineEffect();
  // The effect, named "DISP", at "pelvis" moved onto the plane of the last
  // wall contact and turned to the wall; -1 without "pelvis".
  int32_t PlayWallEffect(int32_t effect);
  // After a wall contact with the frame's displacement: a move longer than
  // 0.1 along a wall of the dust material starts effect 50 through
  // PlayWallEffect unless one plays or a situation finish runs.
  void CheckWallEffect(const zokxVector3& displacement);
  // The model coordinate's point moved onto the first contact of the floor
  // attribute below or above it; placed plainly or oriented to the up axis.
  int32_t PlayFloorEffectAtCoord(const char* coord, int32_t effect, int32_t plain);
  int32_t PlayFloorEffectAtRoot(int32_t effect, int32_t plain);
  int32_t PlayRootDust0();
  int32_t PlayRootDust1();
  int32_t PlayRootDust2();
  // The named skill objects follow the model's visibility.
  void ShowNamedSkills();
  void HideNamedSkills();
  // `out` = `target` kept at least 20 ahead of the fighter along its
  // forward vector, its height limited by the neck (or the character's
  // height) and at least 30.
  virtual void KeepPointInFront(zokxVector3* out, const zokxVector3& target) const;
  // The hook of every twentieth animation frame, and the feet's effect of
  // every third one while the fighter moves faster than 10.
  void CallEvery20thFrame();
  float CallFeetEffectEvery3rdFrame();
  // Launches a skill from the fighter at `position` along `direction` with
  // `up` and the fighter's context (owner, colour, partner anchor, timer
  // state), the creator's context of `launch` over it when given; 0 with
  // the object's id kept as the last launched, -1 when none was made.
  int32_t LaunchSkill(int32_t skillId, const zokxVector3& position, const zokxVector3& direction, const zokxVector3& up,
                      const kxSkillSpawnRequest* launch = nullptr);
  // LaunchSkill at the "trall" coordinate with `up` and the given direction
  // (else the facing); 0 when the coordinate is missing.
  int32_t PlayEffectOnTrall(int32_t skillId, const zokxVector3& up, const zokxVector3* direction);
  // The skill object of `skillId` at `position`, turned by the model's
  // "trall" frame (its up axis; its forward when `direction` is null, else
  // `direction`), with the fighter's context and `source` as the object's
  // attack source (the empty record when null). The object's id, kept as
  // the last launched; -1 when none was made.
  int32_t EntrySkillAt(int32_t skillId, const zokxVector3& position, const zokxVector3* direction,
                       const kxSkillAttackSource* source);
  // {scale, the character's game-object id}.
  void SetSkillOwner(float* outPair, float scale) const;
  // Before a launch: the owner's live objects of the request's limit group
  // beyond the newest limit - 1 are removed, so that with the new one the
  // owner holds at most the limit. The number removed.
  int32_t LimitSkillObjects(const kxSkillSpawnRequest& request);
  static void ResetSkillLimits();
  static int32_t AddEmptySkillLimit();
  // The dust of one foot: `latch` keeps it from repeating while the foot
  // stays down; the segment runs `reach` above and below the bone.
  virtual int32_t PlayFootstepDust(int32_t* latch, const char* bone, float reach);
  // Common effect 2 under "trall" (at the stage centre's height), then the
  // fall lettering.
  virtual void PlayFallEffect();
  // Common effect 4 for a heavy landing (or one faster than 42 down this
  // step), else 3; then the landing lettering sound.
  virtual void PlayLandingEffect(bool heavy);
  // The feet's effect of the every-third-frame step (step, frame count).
  virtual float PlayFeetEffect(int32_t step, int32_t count);
  // The hook of every twentieth animation frame (cycle, frame within it);
  // fighter classes play their idle voices here. 1 here.
  virtual int32_t OnEvery20thAnmFrame(int32_t cycle, int32_t frame) {
    (void)cycle, (void)frame;
    return 1;
  }
  // An offset fighter classes add to their placement; none here.
  virtual zokxVector3* GetExtraOffset(zokxVector3* out) const {
    if (out != nullptr) out->Set(0.0f, 0.0f, 0.0f);
    return out;
  }
  // Placement, looks and appearance.
  virtual void Warp(const zokxVector3& position, const zokxVector3& direction);
  // Applies the facing to the model's mirror flag (or the fixed mirror a
  // motion event set) while turning is allowed and the fighter stands (or
  // `force`).
  virtual void UpdateFacing(int32_t force);
  // On the ground: facing side 0; in the air: the model's mirror flag.
  virtual bool IsMirrored() const;
  // The no-pass window runs (the opponent is not looked at).
  virtual bool IsNoPassActive(kxPlayer* opponent) const;
  // The animation variant of the fighter's state, through MapAnmRowB: 6
  // dead, 5 in a hit reaction to an attribute-32 hit, 4 in any other hit
  // reaction, 2 with at least 350 life, otherwise 3; a forced variant wins.
  virtual int32_t GetAnmVariant(int32_t id) const;
  // Every effect of the effect controller shown again as its own words say
  // / hidden (and effects of groups shown later stay hidden).
  virtual void ShowEffects();
  virtual void HideEffects();
  // The localized text of GetInfoTextId, "DUMMY" without one.
  virtual const char* GetInfoText() const;
  // No fighter gives one: null.
  virtual const char* GetInfoTextId() const;

  // ---- Non-virtual helpers used by the actions and the fighter classes.
  // Clears (clear non-zero) or sets the bits; answers the previous flags.
  uint32_t UpdateFlags(int32_t clear, uint32_t bits);
  bool IsStateFlagsClear() const { return m_stateFlags == 0; }
  uint32_t GetStateFlags() const { return m_stateFlags; }
  // Input off; with `clearInput` the command input's history is dropped too.
  void DisableInput(bool clearInput);
  bool IsInputEnabled() const { return m_isInputEnabled != 0; }
  // Set by Halt, cleared by Revive: hits and combo counts are ignored.
  bool IsInputLocked() const { return m_isInputLocked != 0; }
  // Input on again unless Halt locked it.
  void EnableInput();
  // The pad of the fighter's side (the local pad its side maps to; none for
  // the remote side of an online match).
  void StopVibration();
  void StartVibration(int32_t preset);
  // Preset 1 or 0 by the parity of a draw from the character's generator;
  // the draw happens whatever pad the side maps to, so both peers of an
  // online match draw alike.
  void StartRandomVibration();
  void SetNamedValue(const zokxString& name, int32_t value) { m_namedValues[name] = value; }
  // -1 when the name was never set.
  int32_t GetNamedValue(const zokxString& name) const;
  void SetHitRecord(uint32_t key, const kxPlayerHitRecord& record) { m_hitRecords[key] = record; }
  // False (and `out` untouched) when no record has the key.
  bool GetHitRecord(uint32_t key, kxPlayerHitRecord* out) const;
  // The sampled "t0" position; answers its found word.
  int32_t GetT0Position(zokxVector3* out) const;
  void SetThreaded(int32_t value) { threaded = value; }
  // In the air and not in a blown reaction.
  bool IsAirborneNotBlown() const;
  // The auto-turn switch, except while a battle direction of kind 4 or 6
  // runs.
  bool IsAutoTurnEnabledNow() const;
  void SetAutoTurnEnabled(int32_t value) { m_isAutoTurnEnabled = value; }
  // The current action hears motion event 19 (a hold by `holder`).
  void NotifyMotionEvent19(kxPlayer* holder);
  // Movement reset for a scaled move: ResetMove (the timed movement's
  // request words and the model's scale rates join it with their owners).
  void ResetScaleAndMove() { ResetMove(); }
  void SetTimerALock(int32_t value) { m_timerALock = value; }
  int32_t GetTimerALock() const { return m_timerALock; }
  // The gauge timer: while it runs, gauge gains of kind 2 are refused (a
  // time stop's cooldown starts it).
  kxDuelTimer& GetGaugeTimer() { return m_timerA; }
  const kxDuelTimer& GetGaugeTimer() const { return m_timerA; }
  // Creates an action of class A with the fighter, its action manager, the
  // name and the priority, and registers it under `id`; nothing is
  // registered when the allocation fails, and an action the manager
  // refuses (no owner yet, an id out of range) is destroyed again and the
  // answer is null.
  template <class A>
  A* AddAction(int32_t id, const char* name, int32_t priority) {
    A* action = kxNew<A>(this, &actionManager_, name, priority);
    if (action == nullptr) return nullptr;
    if (!actionManager_.RegisterAction(id, action)) {
      kxDelete(action);
      return nullptr;
    }
    return action;
  }

  // The duel side (0 or 1; -1 before set-up).
  int32_t GetSide() const { return m_side; }
  void SetSide(int32_t value) { m_side = value; }
  // The fighter whose combo this one counts into: the owner of a
  // sub-character, the side's fighter for a support character (while a duel
  // holds one), otherwise the fighter itself.
  kxPlayer* GetComboOwner() const;
  const zokxVector<kxInputCommand>& GetCommandChecks() const { return m_commandChecks; }
  int32_t GetLastSkillObjectId() const { return m_lastSkillObjectId; }
  static constexpr int32_t kNamedEffectCount = 16;
  const kxNamedEffect& GetNamedEffect(int32_t i) const { return m_namedEffects[i & 15]; }
  // The head and eye turning switches.
  bool IsHeadLookOn() const { return m_headLook.headLookOn != 0; }
  bool IsEyeLookOn() const { return m_headLook.eyeLookOn != 0; }
  const kxHeadLookState& GetHeadLook() const { return m_headLook; }

  // ---- Movement: velocity entries, vertical motion, speed and partner aim.
  // The character base's per-step forced-move term plus both velocity
  // entries (AddVelocityDisplacement).
  void ApplyForcedMove(zokxVector3* displacement, float timeStep) override;
  void AddVelocityDisplacement(zokxVector3& displacement, float step);
  void ResetGravity();
  void StartJump(float impulse);
  void SetJumpVelocity(float speed);
  void SetVerticalImpulse(float impulse) { GetMovement().verticalImpulse = impulse; }
  void SetMinVerticalSpeed(float speed) { GetMovement().lowestVerticalSpeed = speed; }
  void Hover();
  // The movement reset; velocity entry B runs out on its own.
  void ResetMove() override;
  // The parameter speed times `rate`, the rate halved under the heavy (5)
  // and snails (52) conditions.
  virtual float GetScaledMoveSpeed(float rate) const;
  int32_t GetPartnerAimDirection(zokxVector3& out) const;
  int32_t GetPartnerPointOrAhead(zokxVector3& out) const;
  // `time` in 1/3000 s.
  int32_t PredictPartnerPoint(zokxVector3& out, int32_t time) const;
  void SplitSpeedAlong(float* horizontal, float* vertical, float speed, const zokxVector3& dir) const;
  void AimSpeedAtPartner(float* horizontal, float* vertical, float speed, uint32_t frames) const;
  void MoveTowardPartner(float speed, int32_t frames, int32_t mode, int32_t turn);
  float SignedDistanceAlong(const kxCharacterBase& o, const zokxVector3& point) const;

  // ---- Timed motion effects.
  kxMoveData& GetMoveData() { return m_moveData; }
  const kxMoveData& GetMoveData() const { return m_moveData; }
  const zokxVector3& GetSavedDirection() const { return m_savedDirection; }
  void SetSavedDirection(const zokxVector3& v) { m_savedDirection = v; }
  void UpdateBgBright();
  void SetBgBrightTransition(float frames, float from, float to);
  void ResetBgBright();
  void ResetMotionOffsets();

  // ---- Position update, push-back and landing.
  void SetKnockback(float amountT, float amountF, int32_t frames);
  void AddKnockback(float amountT, float amountF, int32_t frames);
  void AddSupportKnockback(float amountT, float amountF, int32_t frames);
  // This frame's push of each record; advances it on odd duel frames.
  virtual float StepKnockback();
  virtual float StepSupportKnockback();
  const kxKnockback& GetKnockback() const { return m_knockback; }
  const kxKnockback& GetSupportKnockback() const { return m_supportKnockback; }
  void SetNoPassFrames(int32_t frames) { m_noPassFrames = frames; }
  int32_t GetNoPassFrames() const { return m_noPassFrames; }
  virtual void ApplyEnemyTether(const zokxVector3& pos0) { (void)pos0; }
  virtual int32_t CanTetherDamage() const { return 0; }
  virtual void ResetTetherDamage() {}
  virtual bool CanLand() const { return true; }
  int32_t IsLandingAllowed() const;
  // The vertical speed at the moment of the last landing.
  float GetLandingSpeed() const { return m_landingSpeed; }
  // The fighter's position step replaces the base's move-and-land.
  void MoveAndLand() override;
  void OnWallContact() override;
  virtual void ClipMoveAgainstEnemy(zokxVector3& out, const zokxVector3& move);
  void RefreshGroundInfo();
  // For a fighter: the time stop of the other side holds it.
  bool IsMoveStopped() const override;

  // ---- Jostling and the pass-through guard.
  // Whether the fighter may cross a deeply overlapping opponent it faces
  // away from even when not standing; no fighter here.
  virtual bool CanCrossInJostle() const { return false; }
  int32_t GetTunnelCheck() const { return m_tunnelCheck; }
  void SetTunnelCheck(int32_t value) { m_tunnelCheck = value; }

  // ---- Placement, facing and relations.
  virtual void SetDirectionOnDuelAxis(int32_t towardPositive, int32_t invertSubDirection, int32_t alsoPrevious);
  void TurnToPartner(int32_t alsoPrevious);
  void FacePartner(int32_t alsoPrevious);
  virtual int32_t GetPartnerAnchorId() const;
  bool GetPartnerPosition(zokxVector3& out) const;
  bool GetPartnerDirection(zokxVector3& out) const;
  float GetPartnerDistance() const;
  float GetEnemyDistance(int32_t flat) const;
  float GetEnemyGroundDistance() const;
  bool GetEnemyDirection(zokxVector3& out) const;
  kxPlayer* GetSupportFighter() const;
  static int32_t GetSideFacing(int32_t side);
  void GetStartDirection(zokxVector3& out) const;
  void GetStartPosition(zokxVector3& out) const;
  static void GetSideStartPosition(zokxVector3& out, int32_t side);
  // The duel manager's duel axis; false without a duel or while the sides'
  // reference points coincide.
  static bool GetDuelAxis(zokxVector3& out);
  void ClassifyPoint(const zokxVector3& target, float range, int32_t* outFront, int32_t* outBack, int32_t* outSideA,
                     int32_t* outSideB, int32_t* outNear, int32_t* outFar) const;
  void ClassifyPointInLane(const zokxVector3& target, float laneHalfWidth, float reachA, float reachB,
                           int32_t* outFront, int32_t* outBack, int32_t* outSideA, int32_t* outSideB,
                           int32_t* outInLane, int32_t* outWithinB, int32_t* outWithinA, int32_t* outBeside) const;
  // Adds 1 to counter `index` of the side record (nothing outside it).
  void CountAction(int32_t index);

  // ---- Words the special moves and the gauge guard read and write.
  // The gauge guard: the fighter's permission (styles and fighters that have
  // one enable it), its word (while set the fighter takes no guard damage)
  // and the two further words it sets.
  virtual bool CanGaugeGuard() const { return false; }
  bool IsGaugeGuarding() const { return m_guardFlag != 0; }
  void SetGaugeGuardWord(int32_t value) { m_guardFlag = value; }
  int32_t gaugeGuardWords[2] = {0, 0};
  // The guard spark at the current hit's contact: the gauge guard's spark
  // while gauge-guarding, else the heavy or the light hit spark.
  virtual void PlayGuardEffect();
  // 1 while a hit keeps the fighter launched.
  int32_t launchWord = 0;
  // The event-group bits 256 to 4096: the motion events of those groups
  // fire (they go into the condition flags). The hit-group decorator sets
  // and clears single bits, the group-set decorator writes the whole word;
  // a new round clears it.
  uint32_t eventGroupBits = 0;
  void SetEventGroupBits(uint32_t bits) { eventGroupBits |= bits; }
  void ClearEventGroupBits(uint32_t bits) { eventGroupBits &= ~bits; }
  void SetEventGroupWord(uint32_t word) { eventGroupBits = word; }
  // A battle direction's camera: the fighter's direction camera with its
  // interpolation, and the return of the duel camera when it ends.
  int32_t directionCameraFlag = 0;
  float directionCameraInterp = 1.0f;
  int32_t cameraReturnFlag = 0;
  // Gravity and fall rates: `rate` to be reached over `frames` engine
  // frames. The movement owner applies them; until then they are kept.
  void SetGravityRates(int32_t frames, float rate) {
    m_gravityRate.rate = rate;
    m_gravityRate.frames = frames;
  }
  float GetGravityRate() const { return m_gravityRate.rate; }
  // The gravity and fall rates back to their plain values.
  void ResetMotionRates() { SetGravityRates(0, 1.0f); }
  int32_t GetGravityRateFrames() const { return m_gravityRate.frames; }
  void SetLastSkillObjectId(int32_t id) { m_lastSkillObjectId = id; }
  // The Stand of a Stand-style fighter runs its special move; the special
  // move of a fighter that falls ends the Stand's (flag 0: at its pace).
  virtual bool IsStandInSpecialMove() const { return false; }
  virtual void EndStandSpecialMove(int32_t flag) { (void)flag; }

  // ---- Hit reactions (kxplayerreaction.cpp): the words the reactions keep
  // on the fighter and the steps a fighter class adds to them (each empty
  // or answering the plain fighter here).
  kxPlayerReactionWords reactionWords;
  virtual void OnDeathStep() {}
  // A knock-out of this fighter now ends the match: the last round, or the
  // other side is one round from winning.
  bool IsMatchDecidingKo() const;
  // The revival's start: the fighter is no longer knocked out and its
  // revival no longer pending (a later knock-out ends the round).
  virtual void OnReviveStep() { ClearDeath(); }
  virtual void OnBindSetup() {}
  virtual void OnBindRelease() {}
  // The per-animation set-up a hold runs for the animation now playing.
  virtual void OnReactionAnmSetup(int32_t anmId) { (void)anmId; }
  virtual void OnThrowEscape() {}
  virtual void OnThrowContinue() {}
  // The opponent keeps this fighter from reviving while it answers true.
  virtual bool IsReviveHeld() const { return false; }
  // Whether an air hit may be recovered from (refused by a down landing of
  // attribute 11 until the next launch).
  virtual bool CanRecoverInAir() const { return reactionWords.airRecoveryRefused == 0; }
  // Which side of the pad the damage reactions read; the plain fighter keeps
  // its side.
  virtual void RandomizeInputSide() {}
  // The stage's fall hook for a fighter that landed on its back (not for a
  // support fighter).
  virtual void OnLandedOnBack();

  // ---- Super-attack cinematic and throw (kxplayergha.cpp): the words, the
  // placement of both fighters, and the fighter hooks (empty here).
  kxPlayerGhaWords ghaWords;
  // The cinematic start forgets the chosen damage level (-1, rate 1.0).
  virtual void ResetGhaValues();
  // Both fighters at the cinematic's start positions on the duel axis.
  virtual void PlaceForGha();
  // The linked opponent at this fighter's position and direction.
  virtual void PlaceLinkedAtSelf();
  virtual void OnGhaReleased() {}
  // The opponent's super-attack cinematic let this fighter go: it ends its
  // own special states (nothing here).
  virtual void OnEnemyCinematicReleased() {}
  virtual void OnGhaTimeTypeEnd() {}
  virtual void OnGhaCutinBegin() {}
  virtual void OnGhaCutinEnd() {}
  // The stage's effects shown again as the super-attack cut-in ends;
  // answers true. A fighter whose own presentation keeps the stage hidden
  // may leave it so.
  virtual bool RestoreStageEffects();
  virtual void OnGhaDemoBegin() {}
  virtual void OnGhaEnd() {}
  virtual void OnGhaLeaderEnd() {}
  virtual void OnGhaFollowEnd() {}
  // After the opponent's part of the cinematic.
  virtual void OnGhaPostCinematic() {}
  // The throw keeps where it began; the character's end-of-throw step.
  void StoreThrowOrigin();
  virtual void OnThrowFinished(int32_t nextId, kxPlayerActionCommand* next) { (void)nextId, (void)next; }
  // The escape actions' fighter step as they begin.
  virtual void OnThrowCancelBegin() {}
  kxPlayerMultiHitGenerator* GetMultiHitGenerator() const { return m_multiHitGenerator; }
  // A positioned motion event made the skill object `objectId`.
  virtual void OnMotionSkillCreated(int32_t objectId) { (void)objectId; }
  // The end-of-battle presentation begins: a fighter's own timed state
  // ends without its effects.
  virtual void EndSpecialState() {}

 protected:
  struct GravityRate {
    float rate = 1.0f;
    int32_t frames = 0;
  } m_gravityRate;

  // Recordings of the practice dummy sample the facing of their side's
  // fighter.
  friend class kxPlayerInput;

  // Members in declaration order, with their construction defaults.
  int32_t m_side = -1;
  int32_t m_anmClockPrev = 0;
  int32_t m_anmClock = 0;
  int32_t m_anmTimeStep = 0;
  int32_t m_isInputLocked = 0;
  int32_t m_isInputEnabled = 0;
  int32_t m_isCrisis = 0;
  int32_t m_isCrisisPending = 0;
  int32_t m_crisisKind = 1;
  kxTimedGauge m_gauge;
  int32_t m_gaugeLock = 0;
  int32_t m_downKind = 0;
  kxDuelTimer m_timerA;
  kxDuelTimer m_timerB;
  int32_t m_timerAState = 0;
  int32_t m_timerBState = 0;
  int32_t m_timerBEnable = 1;
  int32_t m_timerALock = 0;
  int32_t m_superArmor = 0;
  int32_t m_noReactionMode = 0;
  int32_t m_armorWord3 = 0;
  int32_t m_hitCount = 0;
  int32_t m_styleStateWord = 0;
  int32_t m_itemFlag = 1;
  int32_t m_didLogicFrame = 0;
  int32_t m_didSubStep = 0;
  int32_t m_didCtrl = 0;
  int32_t m_landingRecovery[2] = {-1, -1};
  int32_t m_forceBookPages = 0;
  uint32_t m_condExtraBits = 0;
  int32_t m_noPassFrames = -1;
  kxConstParamTable m_constParam;
  kxStringTable m_stringTable;
  int32_t m_anmState = 0;
  int32_t m_voiceEnabled = 1;
  int32_t m_anmRestartFlag = 0;
  int32_t m_partAnmPending = 0;
  int32_t m_isInShadow = 0;
  float m_shadowBlend = 0.0f;
  zokxDrawEnvParam m_bodyDrawParam;
  int32_t m_isAutoTurnEnabled = 0;
  int32_t m_isMirrorFixed = 0;
  int32_t m_fixedMirror = 0;
  kxFrameCounter* m_invincibleTimer = nullptr;
  int32_t m_invincible = 0;
  int32_t m_hitImmunity = 0;
  int32_t m_transformed = 0;
  int32_t m_facing = 1;
  int32_t m_facingPrev = 1;
  zokxString m_pendingAnmName;
  int32_t m_lastSkillObjectId = -1;
  int32_t m_partnerObjectId = -1;
  zokxVector<int32_t> m_attackList;
  int32_t m_partnerWakeRequest = 0;
  int32_t m_threadedWork = 0;
  int32_t m_keepAttackShapes = 1;
  kxHitShapeGroup m_hitShapeGroups[kHitShapeGroupCount];
  // The spec last armed in group kinds 0, 1, 2 or 4.
  kxDamageSpec m_damageSpec;
  int32_t m_standDamageFlag = 0;
  int32_t m_counterHitWord = 1;
  int32_t m_queuedCommandReady = 1;
  int32_t m_queuedCommand = 0;
  int32_t m_easyBeatActive = 0;
  int32_t m_easyBeatReady = 1;
  int32_t m_easyBeatReady2 = 1;
  int32_t m_easyBeatIndex = 0;
  int32_t m_easyBeatPressed = 0;
  uint32_t m_easyBeatBlock = 0;
  struct EasyBeatStep {
    int32_t actionId = 0;
    int32_t kind = 0;
    int32_t argument = 0;
  };
  EasyBeatStep m_easyBeatSteps[10];
  kxNamedEffect m_namedEffects[kNamedEffectCount];
  // The feet's dust latches (left, right) and whether a footstep's dust
  // also plays the floor sound.
  int32_t m_footLatch[2] = {0, 0};
  int32_t m_footstepSound = 0;
  kxGuardPower m_guardPower;
  int32_t m_guardFlag = 0;
  // An animation attached to the fighter by its attack code; owned.
  kxAdvBaseAnm* m_attachedAnm = nullptr;
  float m_ghaDamageRate = 1.0f;
  int32_t m_ghaDamageLevel = -1;
  zokxMatrix44 m_pinnedMatrix;
  int32_t m_hasPinnedMatrix = 0;
  std::map<zokxString, int32_t> m_namedValues;
  std::map<uint32_t, kxPlayerHitRecord> m_hitRecords;
  int32_t m_screenBlurFrames = 0;
  kxDamageSpec m_damageSpec2;
  kxHeadLookState m_headLook;
  int32_t m_bodyCapsuleEnabled = 1;
  uint32_t m_stateFlags = 0;
  kxPlayerCombo* m_combo = nullptr;
  kxPlayerMultiHitGenerator* m_multiHitGenerator = nullptr;
  kxPlayerRecoveryLife* m_recoveryLife = nullptr;
  zokxVector<kxInputCommand> m_commandChecks;
  zokxVector3 m_t0Pos;
  int32_t m_t0Found = 0;
  kxPlayerTuning m_tuning;
  int32_t m_costume = 0;
  kxPlayerInput m_input;
  kxPlayerSkillTable m_skillDefs;
  zokxVector<kxSpmCommandRecord> m_spmCommands;
  zokxVector<kxSpmCommandRecord> m_spmCommandsMirrored;
  kxCharaFileSet* m_charaFiles = nullptr;
  kxHealthManager* m_health = nullptr;
  kxPlayerDamageExpression* m_damageExpression = nullptr;
  kxPlayerDrawDirector* m_drawDirector = nullptr;
  kxPlayerDamage* m_playerDamage = nullptr;
  kxPlayerAttackOrder* m_attackOrder = nullptr;
  // Steps, control switches and delayed operations.
  int32_t m_isSetUp = 0;
  int32_t m_practiceApplied = 0;
  int32_t m_modelSnapPending = 0;
  // The action-continuation word the keep-on decorator reads.
  int32_t m_actionContinuation = 0;
  // The last objects a guard-point or skill contact was processed for.
  const void* m_lastContactA = nullptr;
  const void* m_lastContactB = nullptr;
  kxPlayer* m_supportHitter = nullptr;
  struct HitCameraOverride {
    zokxAnm* anm = nullptr;
    float transition = -1.0f;
    float blend = -1.0f;
  } m_hitCameraOverride;
  int32_t m_ctrlStarted = 0;
  int32_t m_isPresent = 1;
  int32_t m_isCtrlEnabled = 1;
  int32_t m_ctrlDisabledByJG = 0;
  int32_t m_jostleDone = 0;
  int32_t m_moveLockFrames = 0;
  int32_t m_jostleFrames = 0;
  void* m_jostleObject = nullptr;
  int32_t m_gimmickZovidad = 0;
  struct PairCameraShot {
    int32_t selector = -1;
    int16_t frames = 0;
    int32_t sideFlag = 1;
    int32_t active = 0;
    float distance = 0.0f;
  } m_pairCameraShot;
  int32_t m_hiddenDamageShapes[3] = {0, 0, 0};
  int32_t m_bodyCapsuleHidden = 0;
  zokxVector3 m_headPos;
  int32_t m_headFound = 0;
  int32_t m_isDynamicsCtrl = 0;
  int32_t m_landingDrop = 0;
  int32_t m_eventListenerRegistered = 0;
  zokxVector<kxPlayerAttachedDrawable*> m_attachedDrawables;
  zokxList<kxDelayedFunctionRecord*> m_delayedFunctions;
  // Freeze requests and cancels made on a control thread, applied on the
  // main thread before the delayed records.
  struct DeferredFreeze {
    kxPlayer* target;
    int32_t op;  // 0 request A, 1 end A, 2 request B, 3 cancel B
    int32_t frames;
    int32_t force;
  };
  zokxVector<DeferredFreeze> m_deferredFreezes;
  // In-between transform prepared by the logic frame's movement preview.
  zokxVector3 m_betweenPosition;
  zokxVector3 m_logicPosition;
  kxMoveRecord m_logicMovement;
  int32_t m_hasBetweenTransform = 0;
  // Movement: the timed motion effects with the velocity entries, the
  // origin vector of the hit records, the push-back records and the switch
  // of the pass-through guard.
  kxMoveData m_moveData;
  zokxVector3 m_savedDirection{0.0f, 0.0f, 0.0f};
  kxKnockback m_knockback;
  kxKnockback m_supportKnockback;
  int32_t m_tunnelCheck = 1;
  float m_landingSpeed = 0.0f;
  // Model, animation and head look.
  int32_t m_isSnail = 0;
  int32_t m_snailEndPending = 0;
  int32_t m_forcedAnmVariant = 0;
  // The last answer of CanShowAura that CtrlAnm acted on.
  int32_t m_auraShown = 0;
  // Hit application: the throw-escape flag of a grab, the reaction
  // suppression, the doubled hit sound, the immunity to guard damage, the
  // duel camera's transition override (-1 none), the camera-judge word, the
  // leader facing of a great heat attack.
  int32_t m_throwEscape = 0;
  int32_t m_reactionSuppressed = 0;
  int32_t m_doubleHitSound = 0;
  int32_t m_guardDamageImmune = 0;
  float m_cameraTransitionOverride = -1.0f;
  int32_t m_cameraJudgeWord = 0;
  int32_t m_ghaLeaderFacing = 1;
  // The attached animation's playing flag and its 60-frames pairing words:
  // steps owed, frames still to hold, restart.
  int32_t m_attachedAnmPlaying = 0;
  int32_t m_attachedAnmSteps = 0;
  int32_t m_attachedAnmHold = 0;
  int32_t m_attachedAnmRestart = 0;
  // Motion events: the fighter's words and the events recorded for the
  // duel's join.
  kxPlayerMotionEventState m_motionEvents;
  struct DeferredMotionEvent {
    MotionEventHandler handler;
    kxMotionEventRecord event;
    kxMotionEventRecord next;
    int32_t hasNext;
    // The record in the motion row, armed again when the handler answers 0.
    const kxMotionEventRecord* source;
  };
  zokxVector<DeferredMotionEvent> m_deferredMotionEvents;
  // Sounds and voices: the damage cry's gate, the hit cry's gate (ticked
  // with it), the skip of the next damage cry; the round reset's word.
  kxVoiceGate m_damageVoiceGate;
  kxVoiceGate m_hitVoiceGate;
  int32_t m_skipNextDamageVoice = 0;
  int32_t m_roundResetDone = 0;

 private:
  // The control decision of a fighter whose side is stopped by the other
  // side's time stop; false when the normal control step is to run.
  bool CtrlWhileTimeStopped();

  kxPlayerActionManager actionManager_;
};

// The fighter whose work step (animation and move, after collision) runs on
// the calling thread; null outside those steps.
kxPlayer* kxPlayerCurrentStepOwner();

// The other duel side: 1 for 0, 0 for 1, -1 for anything else.
int32_t kxOtherSide(int32_t side);
// The stage centre (the midpoint of the start positions); nothing without a
// stage object manager.
void kxGetCameraCentre(zokxVector3& out);
