#pragma once
// The horse a fighter of the horseback style rides. It is a character of its
// own, with its own model, motion sets, effects and hit shapes, but no will
// of its own: the rider sets it up, tells it which animations to play, moves
// it, puts its own feet and hands into the horse's stirrups and reins, and
// every hit the horse lands counts as the rider's. A small state machine
// ("NoDisp", "In", "Out", "Riding", "ForcedOut", "OwnerThrown") tells
// whether it is shown and how getting on and off ends.
//
// The horse's body boxes belong to the rider (contacts on them are the
// rider's); the rider clears them when it goes first.
//
// The horse registers no task: the rider's steps call Ctrl, AfterCollision,
// UpdateRiderLimbs and ProcessDirectDamage.

#include <cstdint>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxstatemanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxCharaFileSet;
class zokxTransformNode;
class kxPlayer;
class kxPlayer_HorsebackStyle;
struct kxUiSoundEffectParam;

// Where an onomatopoeia lettering is spawned and how it looks.
struct kxLetteringPlacement {
  zokxVector3 position;
  zokxVector3 second;
  float a = 0.0f;
  float b = 0.0f;
  float scale = 1.0f;
  int32_t flags[3] = {1, 1, 1};
  float rate = 1.0f;
  void Init(const zokxVector3& at, float first, float secondValue, float s);
  // The lettering manager's request for this placement.
  void ToParam(kxUiSoundEffectParam* out) const;
};

class kxCharacter_Horse : public kxCharacterBase {
  KX_DECLARE_TYPEINFO()

 public:
  // Animations the states play.
  static constexpr int32_t kAnmNeutral = 1;
  static constexpr int32_t kAnmRideNeutral = 61;
  static constexpr int32_t kAnmRideOff = 538;
  static constexpr int32_t kAnmRideThrown = 539;
  static constexpr int32_t kShapeCount = 5;

  explicit kxCharacter_Horse(kxCharacterManager& manager);
  ~kxCharacter_Horse() override;

  // ---- Operations the rider and the horseback style call.
  // Identity, motion sets, the model (body "data/spc/<model>bod1.tgbin"),
  // the aura group and the bone tables of the character id.
  virtual void Setup(int32_t charaId, int32_t colour, int32_t variant, const kxCharaFileSet* riderFiles);
  // The four hit-shape groups for the rider's side (0 or 1; other values
  // build shapes that meet nothing).
  virtual void SetupHitShapes(int32_t side);
  virtual void ReleaseHitShapes();
  // Ignored for null: the horse keeps its rider.
  virtual void SetRider(kxPlayer_HorsebackStyle* rider);
  virtual kxPlayer_HorsebackStyle* GetRider() const { return rider_; }
  // Whether the reins take their second pair of part sets (lists C and D)
  // instead of the first; a horse kind answers by its animation.
  virtual bool UseAltStirrupParts() const { return false; }
  // The fighter whose damage queue takes a hit that lands on the horse:
  // its rider while it rides (the horse's body boxes are the rider's);
  // none while nobody rides it (the hit lands nowhere).
  virtual kxPlayer* GetDamageReceiver(const kxDamageInfo& hit);
  // The rider is going: the horse lets go of it.
  void ForgetRider(const kxPlayer_HorsebackStyle* rider) {
    if (rider_ == rider) rider_ = nullptr;
  }
  // Passed to the base only while the horse follows the rider's requests.
  virtual void RequestAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                          int32_t privateRow);
  virtual bool RequestAnmEx(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                            uint32_t conditionFlags, int32_t privateRow);
  virtual int32_t GetFollowAnimations() const { return followAnimations_; }
  virtual void SetFollowAnimations(int32_t value) { followAnimations_ = value; }
  // The model's main player and the two timing floats of the current motion
  // row; false without a model or row.
  virtual bool GetAnmTiming(void** outPlayer, float* a, float* b) const;
  // "NoDisp" at once, hidden, attack shapes off, body capsule and body
  // shapes off.
  virtual void Vanish();
  // The round reset: "NoDisp" at once, hidden, attack and body shapes off.
  void ResetForRound() { Vanish(); }
  // Set-up has run: the per-frame steps and the rider's riding queries
  // count the horse only from then on.
  bool IsSetUp() const { return setupWord_ == 2; }
  virtual void SpawnLetteringAtCoord(const kxMotionEventRecord* event);
  virtual void SpawnLettering(const kxMotionEventRecord* event);

  // State callbacks.
  virtual void OnEnterNoDisp(zokxString previous);
  virtual void OnEnterIn(zokxString previous);
  virtual void OnEnterOut(zokxString previous);
  virtual void OnEnterRiding(zokxString previous) { (void)previous; }
  virtual void OnEnterForcedOut(zokxString previous);
  virtual void OnEnterOwnerThrown(zokxString previous);
  virtual void OnLeaveNoDisp(zokxString next) { (void)next; }
  virtual void OnLeaveIn(zokxString next) { (void)next; }
  virtual void OnLeaveOut(zokxString next);
  virtual void OnLeaveRiding(zokxString next) { (void)next; }
  virtual void OnLeaveForcedOut(zokxString next);
  virtual void OnLeaveOwnerThrown(zokxString next);
  virtual int32_t UpdateNoDisp(int32_t argument);
  virtual int32_t UpdateIn(int32_t argument);
  virtual int32_t UpdateOut(int32_t argument);
  virtual int32_t UpdateRiding(int32_t argument);
  virtual int32_t UpdateForcedOut(int32_t argument);
  virtual int32_t UpdateOwnerThrown(int32_t argument);

  // ---- State machine.
  int32_t RequestHorseState(const char* name) { return states_.RequestState(name); }
  int32_t ChangeHorseState(const char* name) { return states_.ChangeState(name); }
  const zokxString& GetHorseState() const { return states_.GetCurrentStateName(); }
  bool IsHorseState(const char* name) const { return states_.IsState(name); }

  // ---- Per-frame steps (from the rider's steps).
  void Ctrl();
  void AfterCollision();
  // The rider's feet and hands placed in stirrups and reins, and the bone
  // weights of the stirrups and reins.
  void UpdateRiderLimbs();
  // The direct-damage events of the current motion.
  void ProcessDirectDamage();
  // The rider feedback after the movement step: the rider's action hears of
  // it, the ground dust effect, the knock-back hand-over.
  void AfterMovement();

  // ---- Placement.
  bool GetRideMatrix(zokxMatrix44* out) const;
  // The ride coordinate's world matrix brought up to the model's placement
  // at once (a warp moves the model between two animation steps).
  void RefreshRideCoord();
  void PlaceAtRider();
  void SetTransform(const zokxVector3& position, const zokxVector3& direction);
  void FollowMirror(int32_t force);
  void ResetDamageSpec();

  // ---- Limbs: the rider's motion events.
  void SetLeftFoot() { leftFoot_ = 1; }
  void SetRightFoot() { rightFoot_ = 1; }
  void SetHands() { hands_ = 1; }
  void ClearLeftFoot() { leftFoot_ = 0; }
  void ClearRightFoot() { rightFoot_ = 0; }
  void ClearHands() { hands_ = 0; }
  int32_t GetLeftFoot() const { return leftFoot_; }
  int32_t GetRightFoot() const { return rightFoot_; }
  int32_t GetHands() const { return hands_; }

  // ---- Attack contacts.
  kxCharacterBase* GetLastTouched() const { return lastTouched_; }
  kxCharacterBase* GetLastTouchedMain() const { return lastTouchedMain_; }
  kxCharacterBase* GetPushed() const { return pushed_; }
  int32_t GetAttackOffCountdown() const { return attackOffCountdown_; }
  const kxDamageSpec& GetDamageSpec() const { return damageSpec_; }
  const zokxString& GetRideCoord() const { return rideCoord_; }
  // The stirrup bone lists by foot (0 left, 1 right) and state (0 in, 1
  // out), and rein list 0..3 (A..D).
  const zokxVector<zokxString>& GetStirrupBones(int32_t foot, int32_t out) const {
    return stirrupBones_[foot & 1][out & 1];
  }
  const zokxVector<zokxString>& GetReinBones(int32_t list) const { return reinBones_[list & 3]; }
  int32_t UsesCords() const { return cords_; }

  // The current animation; -1 without a model.
  int32_t GetCurrentAnm() const;

  // ---- Replaced base operations.
  float GetSpeedRate() const override;
  float GetBodyCapsuleRadius() const override;
  zokxVector3* GetExtraOffset(zokxVector3* out, float value) const override;
  int32_t GetZeroQuery() const override { return 1; }
  void OnEmptyHook0() override {}
  void OnCollisionReaction0(kxCollisionContact* contact) override;
  void OnCollisionReaction1(kxCollisionContact* contact) override;
  void OnCollisionReaction3(kxCollisionContact* contact) override;
  void OnCollisionExtra(kxCollisionContact* contact) override;
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  void DrawBody() override;

#define KX_HORSE_EVENT(name) \
  int32_t On##name(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  KX_HORSE_EVENT(ME_FWDVELOCITY_SET)
  KX_HORSE_EVENT(ME_ATKHIT_ON)
  KX_HORSE_EVENT(ME_ATKHIT_OFF)
  KX_HORSE_EVENT(ME_DRAWOBJ_DISABLE)
  KX_HORSE_EVENT(ME_DRAWOBJ_ENABLE)
  KX_HORSE_EVENT(ME_BODHIT_ON)
  KX_HORSE_EVENT(ME_BODHIT_OFF)
  KX_HORSE_EVENT(ME_DMGHIT_ON)
  KX_HORSE_EVENT(ME_DMGHIT_OFF)
  KX_HORSE_EVENT(ME_DMGHIT_SET_SIZE)
  KX_HORSE_EVENT(ME_DMGHIT_RESET_SIZE)
  KX_HORSE_EVENT(ME_DMGHIT_SET_OFFSET)
  KX_HORSE_EVENT(ME_DMGHIT_RESET_OFFSET)
  KX_HORSE_EVENT(ME_ANM_SPEED_SET)
  KX_HORSE_EVENT(ME_GUARDRESPONSEHIT_ON)
  KX_HORSE_EVENT(ME_GUARDRESPONSEHIT_OFF)
  KX_HORSE_EVENT(ME_ENTRY_EFF_CTG)
  KX_HORSE_EVENT(ME_SE_ON_ID)
  KX_HORSE_EVENT(ME_MOTION_LOOP_COUNT_SET)
  KX_HORSE_EVENT(ME_SET_HORSEBACK_ATTACH_OBJ)
  KX_HORSE_EVENT(ME_RESET_HORSEBACK_ATTACH_OBJ)
  KX_HORSE_EVENT(ME_DAMAGE_SET_DIRECT)
  KX_HORSE_EVENT(ME_DAMAGE_SET_DIRECT_ME)
#undef KX_HORSE_EVENT

  // ---- Rider queries.
  // The rider's side is stopped by a time stop, unless the horse follows
  // and the rider has been in a damage action for at most two duel frames.
  bool IsRiderFrozen() const;
  // The rider is inactive, in hit stop, about to be, or frozen.
  bool IsRiderHolding() const;

 protected:
  // The "Out" entry without the move to the rider: the rider is let go and
  // the horse stays where it stands.
  void ReleaseRiderWhereItStands() {
    DropRider();
    followAnimations_ = 0;
  }

 private:
  void RegisterStates();
  zokxTransformNode* FindRideNode() const;
  // The lettering of an event at the horse, or at the event's model part.
  void SpawnLetteringOf(const kxMotionEventRecord* event, bool atCoord);
  void FillBoneTables(int32_t charaId);
  // The forced-dismount ending of "ForcedOut" and "OwnerThrown".
  void DropRider();
  void TakeRiderPlacement();
  // Attack-off countdown, state machine, pending animation, model step.
  void ControlStep();
  // Refresh, collision shapes, and the last touched main character
  // forgotten: the end of every control pass.
  void FinishCtrl();
  // Shake count, trail refresh and shake, while the rider holds the horse.
  void HoldShake();
  // The rider-side tests of the attack reactions.
  bool RiderCanAct() const;
  // The contact rule that tells the duel judge a Stand was hit.
  void ApplyStagedContact(const kxCollisionContact& contact);
  kxCharacterBase* FindContactObject(const kxCollisionContact& contact) const;
  // Places a coordinate of the horse at one of the rider's.
  void AttachLimb(const zokxString& horseCoord, const char* riderCoord, const zokxString* secondCoord);
  void ApplyBoneWeights(const zokxVector<zokxString>& in, const zokxVector<zokxString>& out, bool attached);

  kxPlayer_HorsebackStyle* rider_ = nullptr;
  kxStateManager states_;
  int32_t followAnimations_ = 1;
  int32_t attackOffCountdown_ = 0;
  kxDamageSpec damageSpec_;
  kxCharacterBase* lastTouched_ = nullptr;
  kxCharacterBase* lastTouchedMain_ = nullptr;
  kxCharacterBase* pushed_ = nullptr;
  int32_t leftFoot_ = 0;
  int32_t rightFoot_ = 0;
  int32_t hands_ = 0;
  zokxString rideCoord_;
  zokxString defaultRideCoord_;
  // [foot][0 in, 1 out]
  zokxVector<zokxString> stirrupBones_[2][2];
  zokxString stirrupCoord_[2];
  zokxVector<zokxString> reinBones_[4];
  zokxString handCoord_;
  zokxString reinCoord_[2];
  int32_t cords_ = 0;
  int32_t setupWord_ = 0;
  // While set, the direct-damage events of the current motion are handled
  // (ProcessDirectDamage); the main dispatch leaves them pending.
  int32_t directScan_ = 0;
};
