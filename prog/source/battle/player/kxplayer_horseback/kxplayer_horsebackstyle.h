#pragma once
// The horseback style: the fighters that ride a horse. The style holds the
// horse (a second character with its own model, animations and hit shapes),
// the riding state of the fighter and the requests that move the horse
// through its states ("NoDisp", "In", "Out", "Riding", "ForcedOut",
// "OwnerThrown"); every frame it puts the rider on the saddle and gives the
// horse the rider's velocity and directions, plays the riding twins of the
// rider's animations on both, answers position and parameter queries with
// the horse's values while riding, and applies a rider's damage rules
// (reactions replaced, thrown off by a blow or a lock).
//
// The fighter class that rides makes the horse in its constructor, adds it
// to the character manager and hands it over with SetHorse; the style never
// deletes it (the character manager owns it).

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxCharacter_Horse;

// One entry of the special-move table a rider uses in place of its own.
struct kxHorsebackSpmEntry {
  int32_t actionId = 0;
  int32_t kind = 0;
  int32_t priority = 0;
};

// The rider's velocities and model transform at one moment.
struct kxRiderSnapshot {
  // The rider's velocity (its step). The movement reset after the horse has
  // moved clears the speeds too; at 60 frames a second the speeds a logic
  // frame's actions set are kept for its in-between frame, whose movement
  // step moves by them, and no longer: the actions set them again every
  // duel frame they move the rider, and a speed an action sets once (the
  // just guard's side slide) ends with its duel frame, as no brake wears it
  // off in the saddle.
  zokxVector3 velocity;
  float forwardSpeed = 0.0f;
  float verticalSpeed = 0.0f;
  zokxVector3 secondVelocity;
  zokxVector3 modelPosition;
  zokxVector3 up{0.0f, 0.0f, 1.0f};
  zokxVector3 facing{1.0f, 0.0f, 0.0f};
  zokxVector3 baseFacing{1.0f, 0.0f, 0.0f};
  zokxVector3 subDirection{1.0f, 0.0f, 0.0f};
};

// The riding twin of an animation id by the horseback style's table, riding
// or not: the id itself for one without a twin or outside the ids.
int32_t kxRidingTwinAnimationId(int32_t id);

class kxPlAct_SpecialMove;

class kxPlayer_HorsebackStyle : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  // Actions of the style and the ones its rules name.
  static constexpr int32_t kActStyle = 112, kActQuickMount = 140, kActThrow = 127;
  static constexpr int32_t kActGhhaFollow = 126, kActBattleEnd = 147, kActWin = 145, kActDmgThrow = 18;
  // The HUD command both mount actions report.
  static constexpr int32_t kHudMountCommand = 1006;
  static constexpr int32_t kRidingSpmEntryCount = 10;
  // The riding animations of getting on, off and thrown.
  static constexpr int32_t kAnmRideOn = 537, kAnmRideOff = 538;

  explicit kxPlayer_HorsebackStyle(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_HorsebackStyle() = default;
  // Releases the horse's hit shapes; the horse object stays.
  ~kxPlayer_HorsebackStyle() override;

  // ---- The horse. Hands the horse over with the character id it is set
  // up with and makes this fighter its rider.
  void SetHorse(kxCharacter_Horse* value, int32_t charaId = 0);
  // The horse is going: the style lets go of it.
  void ForgetHorse(const kxCharacter_Horse* value);

  // ---- Operations of the style.
  // Writes the riding twin of `inId` (or `inId` itself) to `*outId`; true
  // when it differs. Only while the riding word is set.
  virtual bool RemapAnimationId(int32_t* outId, int32_t inId) const;
  // A reaction replaced by the in-air reaction (17) late in a mount or
  // while the motion sends the rider into the air.
  virtual int32_t AdjustDamageReaction(int32_t actionId) const;
  virtual void BeginMount();
  virtual void MountAtOnce();
  virtual void BeginDismount();
  virtual void PutAwayHorse();
  virtual void ThrowOffHorse(bool ownerThrown);
  // The riding word while the horse exists and is set up, else 0.
  virtual int32_t IsRiding() const;
  virtual kxCharacter_Horse* GetHorse() const { return horse; }
  virtual kxCharacter_Horse* GetRideHorse() const { return horse; }
  virtual float GetThrowCancelReactionV() const { return throwCancelReactionV; }
  virtual float GetThrowCancelReactionH() const { return throwCancelReactionH; }
  virtual void SetMounting(int32_t value) { mounting = value; }
  virtual void SetDismounting(int32_t value) { dismounting = value; }

  // Sets the riding word and marks the transform changed, unless the rider
  // was thrown off and the horse has not come back since.
  void SetRidingOn();
  // Riding, in a mount action, or a move of the fighter uses the horse.
  bool IsHorseBusy() const;
  // The horse's two stirrup and reins hold flags cleared.
  void ReleaseHorseHolds();
  // The rider knocked off (thrown by its owner or forced out): holds
  // released, thrown off, the horse no longer following.
  void FallOffHorse(bool ownerThrown);
  // The horse's current state while it is set up, else "".
  zokxString GetHorseStateName() const;
  // Where the rider sits: the horse's saddle position, the rider's model
  // position on it, and `up` and `side` turned by the saddle's rotation.
  void ComputeSaddlePlacement(zokxVector3* actorPosition, zokxVector3* modelPosition, zokxVector3* up,
                              zokxVector3* side) const;
  // Changes the horse's state at once (the previous state's leave runs).
  static int32_t ChangeCharacterStateNow(kxCharacter_Horse* character, const char* stateName);
  // The special-move entry in use: while riding the riding table's entry at
  // `index` (0-9), otherwise, and for an index outside the table, `own`.
  kxHorsebackSpmEntry GetCurrentSpmEntry(int32_t index, const kxHorsebackSpmEntry& own) const;

  // ---- Replaced fighter and character operations.
  void SetSpeedRate(float rate) override;
  const zokxVector3* GetPositionAddress() const override;
  void GetPosition(zokxVector3* out) const override;
  float GetParamF388() const override;
  float GetParamF392() const override;
  float GetParamFlag() const override;
  float GetParamF400() const override;
  float GetParamWord404() const override;
  bool GetParamPair408(int32_t* a, int32_t* b) const override;
  bool GetParamPair416(int32_t* a, int32_t* b) const override;
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  bool SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag, uint32_t conditionFlags,
              int32_t privateRow) override;
  void SetMirror(int32_t flag) override;
  void StopHitEffect() override;
  int32_t OnME_PUT_FEET_STIRRUP_L_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_PUT_FEET_STIRRUP_L_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_PUT_FEET_STIRRUP_R_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_PUT_FEET_STIRRUP_R_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_HOLD_REINS_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_HOLD_REINS_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_SET_HORSEBACK_ATTACH_OBJ(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_RESET_HORSEBACK_ATTACH_OBJ(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void UpdateBodyCapsule() override;
  float ComputeBodyCapsule(float* radius, zokxVector3* top, zokxVector3* bottom) const override;
  void UpdatePosition() override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetStatusForRound() override;
  void ResetForRound() override;
  void RegisterTasks() override;
  void PreCtrl() override;
  void Ctrl() override;
  void AfterCharacterCollisionA() override;
  void AfterCharacterCollisionWork() override;
  void PostCtrl() override;
  void Show() override;
  void Hide() override;
  void Revive() override;
  void EnterReadyState() override;
  void Halt() override;
  bool HasSnailsAnm() override;
  void UpdateFacing(int32_t force) override;
  void Warp(const zokxVector3& position, const zokxVector3& direction) override;
  void ResetHitShapeGroup(int32_t index) override;
  void RegisterActions(kxPlayer* opponent) override;
  int32_t GetDamageReactionAction(int32_t reactionKind, const kxFlagSet128& attributes, int32_t alreadyDown) override;
  int32_t GetDownReaction() const override;
  void OnBeforeHitReaction(kxDamageInfo& hit) override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void StartKnockout() override;
  void PlayLandingEffect(bool heavy) override;
  // The restricted set (flag 0) keeps the Style action enabled.
  void SetActionsEnabled(int32_t flag) override;
  // The horse's actor position while riding, unless the airborne rule of
  // kind 0 applies.
  zokxVector3* GetGroundPosition(zokxVector3* out, int32_t kind) override;
  // The horse is drawn with its rider while it is set up and not hidden.
  void PostDrawBody() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // A rider's wall contacts are the horse's: nothing while riding.
  void OnWallContact() override;
  // While the riding word is set, the horse's chest: its actor position
  // raised by 0.65 of its body height.
  float GetHitCenterPoint(zokxVector3* out) const override;
  // A rider does not put its item down.
  void PlaceItem() override;
  // A rider's fall dust and sound come from the horse.
  void PlayFallEffect() override;
  // While the riding word is set the horse snaps to its root instead.
  void SnapToRootCoord(int32_t option, int32_t withDirection) override;
  // The same condition bits on the horse.
  void AddEventCondition(uint32_t bits) override;
  // Back at the stage centre, a rider's horse is put under it.
  void ResetToStageCentre(int32_t hitEffect) override;
  // Model speed, draw parameters, fired events and the support mark are
  // passed on to the horse.
  void SetModelFloat(float value, int32_t a, int32_t b) override;
  void SetClumpParams(int32_t drawParam, int32_t doubleBuffer) override;
  void MarkEventsFired() override;
  void MarkAsSupport() override;
  // The riding twin when the fighter has its animation, else the id.
  int32_t GetMappedAnmId(int32_t anmId) const override;
  // While riding, the horse's animation player and its motion's two timing
  // frames.
  bool GetSyncAnimation(zokxAnm** player, float* frameA, float* frameB) const override;
  // No guard while the horse is busy.
  bool CanGuard(const kxDamageInfo& hit) const override;
  // No decorated special move while the horse is busy; no brake while
  // riding; no combo weight for the horse's own actions (112, 140) or while
  // a move uses the horse.
  bool AllowsDecoratedMove() const override;
  bool CanApplyBrake() const override;
  bool CanTakeComboWeight(int32_t actionId) const override;
  // While riding, the horse's hurt shapes are reset first.
  void ResetHurtShapeSet() override;
  // The easy-beat step of the riding table while riding (its ten entries).
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  // A lock or a throw caught by the counter shapes throws the rider off.
  void ApplyHitGroupResult(kxDamageInfo& hit) override;

  // ---- Members, in the order of the style.
  kxCharacter_Horse* horse = nullptr;
  int32_t horseCharaId = 0;
  int32_t riding = 0;
  int32_t throwOffLock = 0;
  int32_t horseBusy = 0;
  // Set while the control step keeps only the seated hurt shape on.
  int32_t seatedHurtShapes = 0;
  int32_t hidden = 0;
  int32_t horseFollowsRider = 0;
  int32_t damageToAir = 0;
  kxHorsebackSpmEntry ridingSpmEntries[kRidingSpmEntryCount];
  int32_t reviveGuard = 0;
  int32_t mounting = 0;
  int32_t dismounting = 0;
  int32_t riderAux = 0;
  kxRiderSnapshot collisionSnapshot;
  kxRiderSnapshot oddFrameSnapshot;
  float throwCancelReactionV = 0.0f;
  float throwCancelReactionH = 0.0f;

 protected:
  // Takes the fighter's own horse out of the battle: its body boxes go
  // before the rider's parts, it forgets the rider and the character
  // manager removes it by id.
  void RemoveOwnHorse();
  // Registers a super-attack start as action 124 inside the consumption
  // decorator, which spends `consumption` gauge as the attack begins.
  void RegisterGaugedSuperAttackStart(kxPlAct_SpecialMove* start, float consumption);
  // The horse exists and is set up.
  bool IsHorseReady() const;
  // The rider's velocities and model transform, and the transform put back.
  kxRiderSnapshot TakeSnapshot();
  void RestoreTransform(const kxRiderSnapshot& s);
  // The hurt shapes, part-variant lock and three hit groups of the horse
  // reset for a rider getting off; the throw enabled again.
  void ReleaseHorseForDismount();
  // The start of a mount: body collision, movement, the throw disabled.
  void PrepareMount();
  // The rider on the saddle: actor, model position, up and facing.
  void PlaceOnSaddle();
  // The horse at the rider: position, model position, facing and
  // sub-direction, transform synced.
  void HorseToRider();
  // The rider's knock-off by a blow: the horse plays its reaction.
  void KnockOffByBlow();
  // The throw action enabled (on getting off) or disabled (on mounting),
  // unless a revive is being applied.
  void SetThrowEnabled(bool enabled);
  // The action a hit asked for: the pending request, else the current one.
  int32_t RequestedActionId() const;
  // The elapsed frames of the current action.
  int32_t CurrentActionFrames() const;
};
