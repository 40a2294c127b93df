#pragma once
// A Stand: a second, fully animated fighter body that belongs to one fighter
// of the Stand style (its owner) and fights beside it. It is a complete
// fighter with its own model, hit shapes, actions and command input (linked
// to the owner's pad history), but it has no life, gauge, combo or CPU state
// of its own: those go to the owner. Its own state machine ("NoDisp", "In",
// "Out", "Nut", "Dmg", "Atk", "GoBack", "SpecialMove") decides whether it is
// shown, where it stands and whether it follows the owner. It floats at an
// offset from the owner, glides back to its spot with a strongly eased
// return, carries an aura and answers the "ME_STAND_" motion events.
//
// Every frame step runs inside the owner's steps; the Stand registers no
// task. Each fighter with a Stand derives its own Stand class from this one
// and may change the default offsets in its constructor; the state callbacks
// are virtual so that a fighter's Stand replaces single ones.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "battle/player/kxstatemanager.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxPlayer_StandStyle;
struct kxEffectGroupEntry;
struct kxHitBoxParam;

// Where the Stand floats relative to its owner (x along the owner's facing,
// y sideways, z up) and its model scale, with the running transition.
struct kxStandOffset {
  zokxVector3 current;
  float currentScale = 1.1f;
  zokxVector3 target;
  float targetScale = 1.1f;
  zokxVector3 start;
  float startScale = 1.1f;
  int32_t total = -1;
  int32_t remaining = -1;
  // All three vectors `v` with scale `s` and no transition.
  static kxStandOffset Make(const zokxVector3& v, float s);
  // Starts the transition from the current place and scale to `target`
  // and `scale` over `frames` logic frames; with none, it is there at once.
  void StartTransition(const zokxVector3& target, float scale, int32_t frames);
};

class kxCharacter_Stand : public kxPlayer {
  KX_DECLARE_TYPEINFO()

 public:
  // The exponent of the eased returns and offset transitions.
  static constexpr float kEaseExponent = 3.320117f;

  explicit kxCharacter_Stand(kxCharacterManager& manager);
  kxCharacter_Stand();
  ~kxCharacter_Stand() override;

  // ---- The Stand's own virtual operations.
  virtual void CreateHitShapes(int32_t side);
  // Builds the damage boxes from the side's parameter record; the Stand's
  // report to the owner through the body-shape contact entry.
  virtual void BuildDamageShapes(int32_t side, kxHitBoxParam param);
  virtual void DestroyHitShapes();
  virtual void ExtraHook() {}
  virtual void SetOwner(kxPlayer* player);
  virtual void EnterSpecialMove();
  virtual void LeaveSpecialMove(int32_t immediate);
  virtual int32_t IsActionOn() const { return actionOn; }
  virtual void ShowStand(int32_t effect);
  virtual void HideStand(int32_t effect);
  virtual void ComeOut(int32_t effect, int32_t throughIn);
  virtual void GoIn(int32_t effect);
  virtual void ReturnToOwner();
  virtual void Link() { linked = 1; }
  virtual void Unlink() { linked = 0; }
  virtual void SetAnmInternalIfLinked(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                      uint32_t conditionFlags, int32_t privateRow);
  virtual void SetAnmIfLinked(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                              uint32_t conditionFlags, int32_t privateRow);
  virtual void SyncIdleAnimation(int32_t useSetAnm);
  virtual zokxVector3* GetFollowPosition(zokxVector3* out);
  // An event to the Stand's own current action only.
  virtual bool SendOwnActionEvent(int32_t kind, int32_t argument);
  // Answers whether stand rush was started.
  virtual int32_t StartStandRush();
  virtual void SetComeOutEnabled(int32_t value) { comeOutEnabled = value; }
  virtual void ReturnToIdleState(int32_t immediate);
  virtual int32_t IsBodyHitActive() const;
  virtual void StartAura();
  virtual void StopAura();
  virtual int32_t IsBodyHitFree() const { return 0; }
  virtual bool OwnerDamageSettled() const;
  virtual bool IsAuraVisible() const;
  virtual void PlayAppearEffect(const zokxVector3* position);
  virtual void PlayDisappearEffect(const zokxVector3* position);
  // State callbacks.
  virtual void OnNoOpState(zokxString name) { (void)name; }
  virtual void OnLeaveNut(zokxString next);
  virtual void OnEnterNoDisp(zokxString previous);
  virtual void OnEnterIn(zokxString previous);
  virtual void OnEnterOut(zokxString previous);
  virtual void OnEnterNut(zokxString previous);
  virtual void OnEnterDmg(zokxString previous);
  virtual void OnEnterAtk(zokxString previous);
  virtual void OnEnterGoBack(zokxString previous);
  virtual void OnEnterSpecialMove(zokxString previous);
  virtual void OnLeaveNoDisp(zokxString next);
  virtual void OnLeaveIn(zokxString next);
  virtual void OnLeaveOut(zokxString next);
  virtual void OnLeaveDmg(zokxString next);
  virtual void OnLeaveAtk(zokxString next);
  virtual void OnLeaveGoBack(zokxString next);
  virtual void OnLeaveSpecialMove(zokxString next);
  virtual int32_t UpdateNoDisp(int32_t argument);
  virtual int32_t UpdateIn(int32_t argument);
  virtual int32_t UpdateOut(int32_t argument);
  virtual int32_t UpdateNut(int32_t argument);
  virtual int32_t UpdateDmg(int32_t argument);
  virtual int32_t UpdateAtk(int32_t argument);
  virtual int32_t UpdateGoBack(int32_t argument);
  virtual int32_t UpdateSpecialMove(int32_t argument);
  virtual void OnStateChanged(zokxString previous, zokxString next);

  // ---- State machine.
  int32_t ChangeStandState(const char* name);
  // 0 without a request for "GoBack" while hidden.
  int32_t RequestStandState(const char* name);
  // The pending state applied on even duel frames, then "Update" sent.
  int32_t UpdateStandState();
  const zokxString& GetStandState() const { return stateManager.GetCurrentStateName(); }
  const zokxString& GetRequestedStandState() const { return stateManager.GetRequestedStateName(); }
  bool IsStandState(const char* name) const { return stateManager.IsState(name); }
  kxStateManager& GetStandStateManager() { return stateManager; }

  // ---- Placement and return motion.
  void ReturnToOwnerIfDone(int32_t force);
  // Takes a facing side (its owner's) without turning; UpdateFacing shows it.
  void SetFacingSide(int32_t side) { m_facing = side; }
  void SnapToOwner(int32_t force);
  void StepReturnTimer();
  // A return over `frames` duel frames; 0 cancels a running one.
  void SetReturnFrames(int32_t frames);
  // One display frame of both offset transitions.
  void StepOffsetTransitions();
  // The round reset: every offset record back to its default.
  void RestoreDefaultOffsets();
  // The record the follow position uses now and its scale.
  const kxStandOffset& GetActiveOffset(float* scale) const;

  // ---- Owner.
  kxPlayer* GetOwner() const { return owner; }
  kxPlayer_StandStyle* GetStyleOwner() const;
  int32_t IsOwnerBodyHitSeparate() const;
  bool IsOwnerInStandRush() const;
  bool IsOwnerStandOut() const;

  // ---- Set-up.
  // The fighter's set-up (from its owner's files when it has none of its
  // own), then the standing animation, the aura group, the aura scale from
  // the constants and the link to the owner's input.
  // A Stand with more to its model adds it after this set-up.
  virtual void SetupStand(int32_t charaId, int32_t side, int32_t colour, const kxDuelInput* sideSetting,
                          bool isSupport);
  // The motion sets from the Stand's own parameter files and the common
  // "Xcmn02" file (documents looked up, not loaded); always true.
  bool LoadCommonParams() override;
  // The action table emptied, then the do-nothing actions of the idle ids.
  virtual void RegisterIdleActions();
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

  // ---- Frame steps, called from the owner's steps.
  void PreCtrl() override;
  void Ctrl() override;
  void CtrlAnmAndMove() override;
  void AfterCharacterCollisionA() override;
  // The post-collision work (linked object, root snapshot or settle).
  void AfterCharacterCollisionWork() override;
  void CtrlMove() override;
  virtual void CtrlFall();
  void UpdateFacing(int32_t force) override;
  void DrawBody() override;
  void UpdateBodyCapsule() override;
  // The start of a body capsule's update: false (the capsule switched off
  // while the body hit is not active) when there is nothing to place; else
  // the capsule is on, marked for its new place, and `radius` is the
  // character's body-hit size or its override.
  bool BeginBodyCapsuleUpdate(float* radius);
  // Where the capsule stands on the floor for a point of the Stand: the
  // point's flat offset from its owner, kept on the line to the owner's
  // opponent unless the body hit is free, from the owner's place.
  zokxVector3 BodyCapsuleOffset(const zokxVector3& point) const;
  // The body capsule follows IsBodyHitActive: enabling and disabling only
  // set and clear bodyHitOn.
  void EnableBodyCapsule() override { bodyHitOn = 1; }
  void DisableBodyCapsule() override { bodyHitOn = 0; }

  // ---- Replaced fighter operations: the owner's battle state.
  int32_t AddLife(float amount) override;
  int32_t SubLife(float amount) override;
  void SetLifeAndRecovery(float value) override;
  void SetLife(float value, int32_t resetRecovery) override;
  float SetMaxLife(float value) override;
  int32_t ApplyDamageValue(float amount, int32_t nonLethal, const kxDamageInfo* hit) override;
  float GetLife() const override;
  float GetMaxLife() const override;
  int32_t AddGauge(float amount, int32_t kind) override;
  float GetGauge() const override;
  float GetGaugeMax() const override;
  bool HasGauge(float amount) const override;
  int32_t GetComboCount() const override;
  int32_t ReceiveAttack(const kxFlagSet128& attributes, const kxDamageParamRow* row, const kxDamageInfo& hit) override;
  kxCpuSequencer* GetCpu() const override;
  int32_t GetStyleWord() const override;
  int32_t GetFreezeCountA() const override;
  void RequestFreezeA(int32_t frames, bool force) override;
  kxPlayerRecoveryLife* GetRecoveryLife() override;
  const kxPlayerRecoveryLife* GetRecoveryLife() const override;
  kxPlayerCombo* GetCombo() override;
  const kxPlayerCombo* GetCombo() const override;
  float GetGhaDamageRate() const override;
  int32_t GetGhaDamageLevel() const override;
  int32_t SetGhaDamageLevel(int32_t level) override;
  kxPlayer* GetOwnerPlayer() const override { return owner; }
  kxPlayer* GetMaster() const override { return owner; }
  void ClearAttackList() override;
  void AddAttackListId(int32_t id) override;
  bool IsInAttackList(int32_t id) const override;
  // The Stand's own action, then the owner's (not during stand rush, not for
  // landing).
  void NotifyMotionEvent(int32_t kind, int32_t argument) override { SendActionEvent(kind, argument); }
  virtual bool SendActionEvent(int32_t kind, int32_t argument);
  kxPlayer* GetDamageReceiver(const kxDamageInfo& hit) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetModelVariant(int32_t ownCharaId, int32_t enemyCharaId) override { (void)ownCharaId, (void)enemyCharaId; }
  void CtrlAnmAndMove0Work() override {}
  void ResetMoveState() override { comeOutEnabled = 0; }
  void OnWallContact() override { SendActionEvent(10, 0); }
  void OnBodyTouch(kxCollisionContact* contact) override { (void)contact; }
  void OnCollisionReaction0(kxCollisionContact* contact) override { OnContact(contact); }
  virtual void OnContact(kxCollisionContact* contact);
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  // The id this Stand plays for a base animation id.
  int32_t MapAnimationId(int32_t anmId) const;
  void RestoreDamageShapes() override;
  // The Stand's states switch its boxes; an action change leaves them.
  void SwitchBodyShapesOnForAction() override {}
  bool CanUseAction(int32_t id, int32_t button) override;
  bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const override;

  // ---- Motion events.
#define KX_STAND_EVENT(name) \
  int32_t On##name(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  KX_STAND_EVENT(ME_STAND_DRAW_ON)
  KX_STAND_EVENT(ME_STAND_DRAW_OFF)
  KX_STAND_EVENT(ME_STAND_FOLLOW_ON)
  KX_STAND_EVENT(ME_STAND_FOLLOW_OFF)
  KX_STAND_EVENT(ME_STAND_MOT_FOLLOW_ON)
  KX_STAND_EVENT(ME_STAND_MOT_FOLLOW_OFF)
  KX_STAND_EVENT(ME_STAND_ATTACK_START)
  KX_STAND_EVENT(ME_STAND_ATTACK_END)
  KX_STAND_EVENT(ME_STAND_APPEARANCE)
  KX_STAND_EVENT(ME_STAND_DISAPPEARANCE)
  KX_STAND_EVENT(ME_STAND_GOBACK)
  KX_STAND_EVENT(ME_STAND_ACTION_ON)
  KX_STAND_EVENT(ME_STAND_ACTION_OFF)
  KX_STAND_EVENT(ME_STAND_OFFSET_SET)
  KX_STAND_EVENT(ME_STAND_OFFSET_RESET)
  KX_STAND_EVENT(ME_STAND_RESET_POS)
  KX_STAND_EVENT(ME_STAND_BODYHIT_SEPARATE_ON)
  KX_STAND_EVENT(ME_STAND_BODYHIT_SEPARATE_OFF)
  KX_STAND_EVENT(ME_DMGHIT_OFF)
#undef KX_STAND_EVENT

  // ---- Fields.
  kxPlayer* owner = nullptr;
  int32_t motionFollow = 1;
  int32_t follow = 1;
  int32_t linked = 1;
  zokxVector3 returnStart{0.0f, 0.0f, 0.0f};
  int32_t returnTotal = -1;
  int32_t returnRemaining = -1;
  float returnRemainingF = -1.0f;
  int32_t auraFrozen = 0;
  int32_t actionOn = 1;
  kxStandOffset standOffset;
  kxStandOffset standOffsetDefault;
  kxStandOffset noStandOffset;
  kxStandOffset noStandOffsetDefault;
  int32_t auraEnabled = 1;
  zokxVector3 auraScale{1.0f, 1.0f, 1.0f};
  zokxVector<zokxString> bodyShapeOffNames;
  int32_t comeOutEnabled = 0;
  int32_t bodyHitOn = 0;
  int32_t placedThisFrame = 0;
  // The owner's condition word as last read; answered while the owner is
  // in stand rush.
  mutable uint32_t storedConditionFlags = 0;

 protected:
  // The sound the Stand makes as it vanishes into "NoDisp" (leaving 0) and
  // as it shows again out of it (leaving 1); -1 plays none. Both play only
  // while a round runs undecided.
  virtual int32_t GetNoDispSound(int32_t leaving) const;
  // The aura (re)started from `entries`: the group "AURA" stopped, played
  // anew with the Stand's aura scale, and shown while IsAuraVisible says
  // so, else hidden. Nothing while the aura is disabled.
  void StartAuraWith(const kxEffectGroupEntry* entries, int32_t count);

  kxStateManager stateManager;

 private:
  void Construct();
  void RegisterStates();
  // The body shapes named in bodyShapeOffNames disabled again.
  void ReapplyBodyShapesOff();
  // A return of five duel frames.
  void StartFiveFrameReturn();
  // The round sound condition: the round runs and has no result yet.
  bool RoundSoundsOn() const;
  void PlayStandSound(int32_t soundId);
  void ResetDamageRecord();
  // One record's transition step.
  static void StepOffset(kxStandOffset& offset, bool halfFrameRefinement);
  // The offset event's record by its mode text ("STAND_MODE",
  // "NO_STAND_MODE") and the record's defaults; null for another text.
  kxStandOffset* OffsetOfEvent(const kxMotionEventRecord* event, const kxStandOffset** defaults);

  // Ctrl's words of the current frame.
  int32_t stepped_ = 0;
  int32_t frozen_ = 0;
  int32_t ran_ = 0;
};
