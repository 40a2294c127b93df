#pragma once
// The Stand style: the fighters with a Stand, a second character that comes
// out beside them and fights with them. The style owns the words the Stand
// reads of its owner, calls the Stand out and puts it away (animated or at
// once), runs stand rush, and drives the Stand's frame steps from inside its
// own: the Stand registers no task of its own. While the Stand is out the
// fighter plays the "S_" stance animations, reads the Stand-on block of its
// parameter row, carries the condition bit 0x800000 and measures its body,
// reach and distances with the Stand; during stand rush the Stand acts on
// its own and the fighter is refused the actions of its block table.
//
// The fighter class that has a Stand constructs its Stand subclass and hands
// it over with SetStandCharacter before set-up; the style sets the Stand up
// after its own set-up and builds its hit shapes after its own tasks. The
// Stand object belongs to the fighter class that made it; whichever of the
// two goes first lets go of the other (the Stand's body and guard-point
// shapes are components of the owner, so the owner clears them first).
//
// The Stand's flags as the style names them: mirror-owner is the Stand's
// `motionFollow`, return-to-owner its `follow`, free-for-orders its
// `actionOn`, the withdrawn mark its `comeOutEnabled`.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxCharacter_Stand;

class kxPlayer_StandStyle : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kActionIdCount = 161;
  static constexpr int32_t kStandOnSpmCount = 10;
  // The condition bit of a fighter whose Stand is out.
  static constexpr uint32_t kStandOnCondition = 0x800000u;
  // One special-move entry: action id, kind and flag.
  struct SpmEntry {
    int32_t actionId = 0;
    int32_t kind = 0;
    int32_t flag = 0;
  };

  explicit kxPlayer_StandStyle(kxCharacterManager& manager);
  kxPlayer_StandStyle();
  // Destroys the Stand's hit shapes and lets the Stand go.
  ~kxPlayer_StandStyle() override;

  kxPlayer* GetStand() const override { return stand; }
  // Under status condition 58 the gauge gains nothing while the Stand is
  // out.
  bool IsStandGaugeSealed() const override { return IsStandOut(); }
  // The Stand handed over with SetStandCharacter (null for none, or while
  // `stand` is some other character).
  kxCharacter_Stand* GetStandCharacter() const { return standCharacter_; }
  // Hands over the Stand and the character id it is set up with.
  void SetStandCharacter(kxCharacter_Stand* value, int32_t charaId);
  // The Stand is going: the style lets go of it.
  virtual void ForgetStand(const kxCharacter_Stand* value);
  // A fighter that makes its own Stand: the new Stand (null when it could
  // not be made) joins the character manager and is handed over with its
  // character id.
  void AdoptOwnStand(kxCharacterManager& manager, kxCharacter_Stand* value, int32_t charaId);
  // A fighter that made its own Stand (AdoptOwnStand)
  // lets go of it and deletes it: its hit shapes (they live in this
  // fighter's components) first, then the manager's entry, or the Stand
  // itself when the manager no longer holds it.
  void ReleaseOwnStand();
  // The Stand exists, has finished its set-up, and is out.
  virtual bool IsStandOut() const;
  bool IsStandRush() const { return standRush != 0; }

  // ---- The style's own operations (fighter classes replace single ones).
  // While the Stand is out and stand rush is not running, a stance, move,
  // damage or normal-attack animation becomes its Stand-on ("S_") variant;
  // 1 when the id changed. Otherwise the out id is the in id, answer 0.
  virtual int32_t MapStandAnimation(int32_t* outId, int32_t inId) const;
  // The fighter's own animation start with the Stand's mirror-owner flag
  // held cleared, so the Stand does not copy it.
  virtual void SetOwnerAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                   uint32_t conditionFlags, int32_t privateRow);
  virtual bool SetOwnerAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                           uint32_t conditionFlags, int32_t privateRow);
  virtual bool IsBodyHitSeparate() const { return bodyHitSeparate != 0; }
  // The fighter's own action hears the motion event, the Stand's does not.
  virtual bool SendOwnActionEvent(int32_t kind, int32_t argument);
  // A motion event of the Stand's own motion, handed to the fighter's
  // action; by default the fighter's action hears it as its own.
  virtual bool OnPartnerMotionEvent(int32_t kind, int32_t argument) { return SendOwnActionEvent(kind, argument); }
  virtual int32_t IsBlockedInStandRush(int32_t id) const;
  // Out through the Stand's "In" state (the judge hears "SCM_STAND_ON"
  // from side 0 while it waits for staged events) and away through "Out".
  virtual void StandOn();
  virtual void StandOff();
  // Out and away at once.
  virtual void StandOnAtOnce(int32_t raise);
  virtual void StandOffAtOnce(int32_t withEffect);
  // Shows or hides the Stand for the moment while it stays out.
  virtual void RestoreWithdrawnStand(int32_t effect, int32_t throughIn);
  virtual void WithdrawStand(int32_t effect, int32_t unused = 0);
  virtual bool IsStandWithdrawn() const;
  // The Stand follows and copies its owner again, or stops.
  virtual void EnableStandFollow();
  virtual void DisableStandFollow();
  virtual void SetStandJumpValue(float value);
  virtual void SetStandDirection(const zokxVector3& direction, int32_t alsoPrevious);
  virtual void SetStandSubDirection(const zokxVector3& direction);
  virtual void ReturnStandToOwner(int32_t force);
  virtual void SetStandAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags);
  // Stand rush: the Stand fights on its own until ClearStandModes.
  virtual void BeginStandRush();
  virtual void ClearStandModes();
  // Fighter hooks with the style's fixed answers.
  virtual bool IsStandCallBlocked() const { return false; }
  virtual bool ShowsStandAfterCutin() const { return true; }
  virtual bool TurnsStandOffWhenDown() const { return true; }
  virtual bool WithdrawsStandAfterBlownSpin(int32_t nextId, kxPlayerActionCommand* next) const {
    (void)nextId, (void)next;
    return true;
  }
  // A super attack puts the Stand away and brings it back as it was.
  virtual void HideStandForSuperAttack();
  virtual void RestoreStandAfterSuperAttack() { RestoreStandAfterSuperAttackWith(1); }
  // Brings the Stand back as it was; a Stand that was in goes with its
  // vanishing effect when `vanishEffect` is 1.
  void RestoreStandAfterSuperAttackWith(int32_t vanishEffect);
  virtual int32_t IsStandFreeForOrders() const;

  // ---- Plain operations of fighters and the Stand-style actions.
  // The distance to the enemy across the fighter's up axis, measured from
  // the fighter's Stand while it is out and to the enemy's Stand while that
  // is out; never more than the body-to-body distance (0 without an enemy).
  float GetEnemyDistance() const;
  // The Stand attacks at once; a running special move of the Stand ends.
  void SetStandAttackState();
  bool IsProjectionIgnored() const;
  // The rule after the fighter took a hit while its Stand is active: stand
  // rush ends, a Stand special move ends, the Stand follows again and is
  // sent away ("NoDisp") or turns to "Dmg" beside the fighter.
  void ApplyStandDamageRule();
  // The Stand turns on the duel axis toward `towardPositive` and settles.
  void FaceStandOnDuelAxis(int32_t towardPositive, int32_t invertSubDirection);

  // An event to the owner's current action and, unless stand rush runs, to
  // the Stand's; the answers combined with AND.
  bool SendActionEvent(int32_t kind, int32_t argument);
  void NotifyMotionEvent(int32_t kind, int32_t argument) override { SendActionEvent(kind, argument); }

  // ---- Set-up and steps: the Stand is set up after the fighter, its hit
  // shapes built after the fighter's tasks, and its steps run inside the
  // fighter's.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterTasks() override;
  void PreCtrl() override;
  void Ctrl() override;
  void PostCtrlAnmAndMove() override;
  void PostAfterCharacterCollisionA() override;
  void PostAfterCharacterCollisionWork() override;
  void ExecuteDelayedFunctions() override;
  void SetEnemy(kxPlayer* other) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void ResetForRound() override;
  void ResetHitShapeGroup(int32_t index) override;
  void OnRevive() override;
  int32_t GetItemCountV() override;
  void ResetPartVariant() override;
  void PostDrawBody() override;
  void Show() override;
  void Hide() override;

  // ---- Forwarded to the Stand.
  void SetSpeedRate(float rate) override;
  void SetActive(int32_t active) override;
  void SetMirror(int32_t flag) override;
  void StopHitEffect() override;
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  bool SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag, uint32_t conditionFlags,
              int32_t privateRow) override;
  void UpdateFacing(int32_t force) override;

  // ---- Stand-aware answers.
  float GetParamF388() const override;
  float GetParamF392() const override;
  float GetParamFlag() const override;
  float GetParamF400() const override;
  float GetParamWord404() const override;
  bool GetParamPair408(int32_t* a, int32_t* b) const override;
  bool GetParamPair416(int32_t* a, int32_t* b) const override;
  bool GetFirstEventFrameA(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetLastEventFrameA(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetFirstEventFrameB(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetLastEventFrameB(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetFirstEventFrameC(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  bool GetLastEventFrameC(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override;
  void GetConditionFlags(uint32_t* flags) const override;
  void UpdateBodyCapsule() override;
  // The entry used for the current special-move index instead of the
  // fighter's own while the Stand is out; null for the fighter's own
  // (Stand in, or index 10, which the Stand-on table does not have).
  const SpmEntry* GetStandOnSpmEntry(int32_t index) const;
  bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const override;
  bool CanUseAction(int32_t id, int32_t button) override;
  void ScaleGuardDamage(float* value) override;
  bool TryStylishGuard(const kxDamageInfo& hit, int32_t* value) override;
  bool CanStylishGuardNut() const override;
  void GetNormalAttackIds(int32_t* light, int32_t* medium, int32_t* heavy) const override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  bool IsStandInSpecialMove() const override;
  void EndStandSpecialMove(int32_t flag) override;

  // ---- The Stand goes along: model settings, collision, support mark,
  // partner object, input pad, fall reset, animation player mode and the
  // halt for a stage event reach the Stand too.
  void SetModelFloat(float value, int32_t a, int32_t b) override;
  void SetModelInt(int32_t value, int32_t b) override;
  void SetClumpParams(int32_t drawParam, int32_t doubleBuffer) override;
  bool DisableCollision() override;
  void MarkEventsFired() override;
  void MarkAsSupport() override;
  // The Stand hears the partner object id first; the clear answers -1.
  void SetPartnerObjectId(int32_t id) override;
  void ClearPartnerObjectId() override;
  // The Stand's model pauses and resumes with the fighter's freeze and time
  // stop.
  void PostCtrlCameraAfter() override;
  void ChangePad(int32_t pad) override;
  void ForceFallAction() override;
  void SetAnmPlayerMode(int32_t mode) override;
  void Halt() override;
  // A fighter about to turn into a snail puts its Stand away at once.
  bool HasSnailsAnm() override;

  // ---- Stand-aware answers of the fighter operations.
  kxPlayer* GetCompanion() const override { return stand; }
  // While the Stand is out, the Stand-on entry at the current index (the
  // fighter's own at index 10).
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  // Fighter and set-up Stand both settle in their idle pose.
  void StartBaseNeutralAnimation() override;
  // The restricted set keeps the style action; a support character never
  // gets stand rush.
  void SetActionsEnabled(int32_t flag) override;
  void ResetHurtShapeSet() override;
  int32_t GetMappedAnmId(int32_t anmId) const override;
  bool GetSyncAnimation(zokxAnm** player, float* frameA, float* frameB) const override;
  float GetBodyReach(const zokxVector3& direction, const zokxVector3& origin) const override;
  // The hit-effect point kept in front of the Stand while it is out.
  void KeepPointInFront(zokxVector3* out, const zokxVector3& target) const override;
  // The fighter's defence shapes or the Stand's.
  bool MatchesDefenceShape(const kxDamageInfo& hit) override;
  bool IsReflectingHit(const kxDamageInfo& hit) override;
  // No guard at all during stand rush.
  bool CanGuard(const kxDamageInfo& hit) const override;
  bool TryAutoGuard() const override;
  void ResetMotionState() override;
  void OnCatchNext() override;
  // A lock or a throw puts the Stand away at once.
  void OnLockBegin() override;
  void OnThrownBegin() override;
  void OnThrownEnd() override;
  // Caught by a super attack: the Stand is put away at once.
  void StartGhhaFollow() override;
  // A counter of the fighter's hit-shape group: the fighter's result, the
  // damage rule, and "SCM_ATK_STAND_DMG" for the judge from side 0's enemy.
  void ApplyCounteredResult(kxDamageInfo& hit) override;

  // ---- Actions and special moves.
  void RegisterActions(kxPlayer* opponent) override;
  void RegisterDefaultMoveActions() override;
  // The fighter's keys first; then the Stand-style moves ("standSpm",
  // "standHha", "justGuardStand", "timeStop", "timeStopEnd",
  // "timeStopCounter") and decorators ("standExecutability",
  // "timeStoppedStand").
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

  // "STND_ON" while the Stand is out, else "STND_OFF".
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // The enemy-distance keys of every fighter, by GetEnemyDistance.
  void EvalCpuDistance(zokxVector<uint32_t>* keys) const override;

  // ---- Motion events of the fighter's animations.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
#define KX_STAND_STYLE_EVENT(name) \
  int32_t On##name(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  KX_STAND_STYLE_EVENT(ME_STAND_DRAW_ON)
  KX_STAND_STYLE_EVENT(ME_STAND_DRAW_OFF)
  KX_STAND_STYLE_EVENT(ME_STAND_APPEARANCE)
  KX_STAND_STYLE_EVENT(ME_STAND_DISAPPEARANCE)
  KX_STAND_STYLE_EVENT(ME_STAND_ACTION_ON)
  KX_STAND_STYLE_EVENT(ME_STAND_ACTION_OFF)
  KX_STAND_STYLE_EVENT(ME_STAND_OFFSET_SET)
  KX_STAND_STYLE_EVENT(ME_STAND_OFFSET_RESET)
  KX_STAND_STYLE_EVENT(ME_STAND_RESET_POS)
  KX_STAND_STYLE_EVENT(ME_STAND_BODYHIT_SEPARATE_ON)
  KX_STAND_STYLE_EVENT(ME_STAND_BODYHIT_SEPARATE_OFF)
#undef KX_STAND_STYLE_EVENT

  // ---- Fields.
  kxPlayer* stand = nullptr;
  int32_t standCharaId = 1;
  // The Stand is out (the fighter's Stand mode).
  int32_t standOut = 0;
  int32_t standRush = 0;
  // The out word kept over a super attack.
  int32_t savedStandOut = 0;
  // Per action id: 1 when the action is refused during stand rush.
  int32_t standRushBlockTable[kActionIdCount] = {};
  // A second per-id table of the fighter classes; the style does not read it.
  int32_t standActionIds2[kActionIdCount] = {};
  // The body capsule spans fighter and Stand.
  int32_t bodyMerged = 0;
  int32_t bodyHitSeparate = 0;
  // The fighter is hidden: its body draw leaves the Stand out.
  int32_t standHidden = 0;
  // The special-move entries used instead of the fighter's own while the
  // Stand is out.
  SpmEntry standOnSpmEntries[kStandOnSpmCount];
  int32_t projectionIgnore = 0;
  // Read by the skill contacts; no operation of the style sets it.
  int32_t standDisabled = 0;
  int32_t standBodyHitBlock = 0;
  int32_t freeBodyHit = 0;
  // Set while the Stand is busy on its own (a Stand that replays a move);
  // the style itself does not read it.
  int32_t standBusy = 0;

 private:
  // The Stand while it exists and is active (its steps run only then).
  kxCharacter_Stand* ActiveStand() const;
  // The Stand while it exists and has finished its set-up.
  kxCharacter_Stand* SetUpStand() const;
  // The parameter row while the Stand is out (its Stand-on block lies 36
  // bytes after each normal value), else null.
  const kxPlayerParamRow* StandOnRow() const;
  // The Stand whose event frames are merged into the fighter's: it exists
  // and is active, and stand rush is not running.
  const kxCharacter_Stand* EventFrameStand() const;

  kxCharacter_Stand* standCharacter_ = nullptr;
};
