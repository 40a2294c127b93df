#pragma once
// A team member: a second fighter body that fights beside its owner the way
// a Stand does, but as a person. It walks and dashes after its owner on its
// own feet, copies the owner's idle movements (the follow chooser), shows no
// aura and plays no appear or vanish effect, takes hits in its own body
// while it performs one of the owner's special moves, and flinches with its
// owner when the owner is hit ("DmgOwner"). After its own hit ("Dmg") or a
// blown-away owner it walks back to its spot ("MoveToOwner").
//
// It keeps the Stand's whole machinery (owner link, state machine, offset
// records, return motion); this class replaces the rules where a member
// differs: its follow position, placing, facing, hit shapes and damage kind.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"
#include "std/zokxvector.h"

class kxCharacter_Member;

// Chooses which of the owner's idle movements the member copies: a run or a
// step dash back to its spot, the owner's axis run, taunt or just guard.
// Decided on logic frames; the member's "Nut" state requests the choice.
class kxMemberFollowChooser {
 public:
  explicit kxMemberFollowChooser(kxCharacter_Member* member) : member_(member) {}
  // Refreshes the target and the chosen action; answers the choice.
  int32_t Update();
  int32_t GetChosenAction() const { return chosenAction_; }
  const zokxVector3& GetTarget() const { return target_; }

 private:
  int32_t Choose() const;

  kxCharacter_Member* member_;
  int32_t chosenAction_ = 0;
  zokxVector3 target_{0.0f, 0.0f, 0.0f};
};

class kxCharacter_Member : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  explicit kxCharacter_Member(kxCharacterManager& manager);
  ~kxCharacter_Member() override;
  kxCharacter_Member(const kxCharacter_Member&) = delete;
  kxCharacter_Member& operator=(const kxCharacter_Member&) = delete;

  // ---- The member's own virtual operations.
  virtual zokxVector3* GetFollowPositionForSide(zokxVector3* out, int32_t facingSide);
  virtual void FollowOwnerMirror(int32_t force);
  // True while this member is the one leaving in a swap; each member
  // fighter answers it.
  virtual int32_t IsSwitchingOut() const { return 0; }
  virtual void OnHitInSpecialMove(const zokxVector3& position);
  virtual void OnEnterDmgOwner(zokxString previous);
  virtual void OnEnterMoveToOwner(zokxString previous);
  virtual void OnLeaveDmgOwner(zokxString next);
  virtual void OnLeaveMoveToOwner(zokxString next);
  virtual int32_t UpdateDmgOwner(int32_t argument);
  virtual int32_t UpdateMoveToOwner(int32_t argument);

  // ---- Calls of the team style and the team fighters.
  void SetExtraHitCount() { extraHitCount = 1; }
  int32_t SetReturnAfterDamage() {
    returnAfterDamage = 1;
    extraHitCount = 1;
    return 1;
  }
  bool FallWithFacingKept();
  void PlayStyleAction();
  void PlaceAtOwner(int32_t force, int32_t facingSide);
  void PlaceOnOwnerLine();
  // A frozen member's body flashes at `value` and fades back over `frames60`
  // frames at 60 frames per second (colour entry 1).
  void StartDrawTransition(int32_t frames60, float value);
  // The damage-reaction kind for an animation id: 6 dead, 5 for the
  // flinches of "DmgOwner", else 2 from life 350 on and 3 below.
  int32_t ChooseDamageKind(int32_t anmId) const;
  kxMemberFollowChooser* GetFollowChooser() const { return followChooser; }

  // ---- Helpers of the member's actions.
  // Turns the facing and the move direction 80% of the way toward the duel
  // axis: along it when `away` differs from the owner's facing side, else
  // against it.
  void AlignToAxis(int32_t away);
  // Faces along the duel axis by `facingSide` (not shown at once) and moves
  // toward the follow position.
  void FaceAxisTowardFollow(int32_t facingSide);
  void FlipFacingSide() { m_facing = m_facing == 0 ? 1 : 0; }
  void RegisterActions(kxPlayer* opponent) override;

  // ---- Replaced Stand operations.
  void CreateHitShapes(int32_t side) override;
  void BuildDamageShapes(int32_t side, kxHitBoxParam param) override;
  void EnterSpecialMove() override;
  void LeaveSpecialMove(int32_t immediate) override;
  void ComeOut(int32_t effect, int32_t throughIn) override;
  void SetAnmInternalIfLinked(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                              int32_t privateRow) override;
  void SetAnmIfLinked(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                      uint32_t conditionFlags, int32_t privateRow) override;
  zokxVector3* GetFollowPosition(zokxVector3* out) override;
  void StartAura() override {}
  void StopAura() override {}
  int32_t IsBodyHitFree() const override { return projectionIgnore; }
  bool OwnerDamageSettled() const override { return true; }
  bool IsAuraVisible() const override { return false; }
  void OnEnterIn(zokxString previous) override;
  void OnEnterOut(zokxString previous) override;
  void OnEnterNut(zokxString previous) override;
  void OnEnterDmg(zokxString previous) override;
  void OnLeaveDmg(zokxString next) override;
  void OnLeaveSpecialMove(zokxString next) override;
  int32_t UpdateIn(int32_t argument) override;
  int32_t UpdateNut(int32_t argument) override;
  int32_t UpdateDmg(int32_t argument) override;
  int32_t UpdateGoBack(int32_t argument) override;
  int32_t UpdateSpecialMove(int32_t argument) override;

  // ---- Replaced fighter operations.
  void Ctrl() override;
  void UpdateFacing(int32_t force) override;
  void ResetMoveState() override;
  // The contact entry of the damage boxes: the member's own body was hit.
  void OnDamageTouch(kxCollisionContact* contact) override;
  int32_t OnME_STAND_GOBACK(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // "PROJECTION_IGNORE" frees the body from the capsule projection,
  // "PROJECTION_DEFAULT" ends that.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // A cancelled time stop of its side: the member takes the owner's facing
  // side and mirror mode.
  void OnEvent(const kxEventRecord* event) override;
  // Nothing while `moveHold` is set or a battle direction of kind 18 runs;
  // otherwise the Stand's fall and landing.
  void CtrlFall() override;

  // ---- Fields.
  int32_t extraHitCount = 0;
  int32_t airDamage = 0;
  int32_t returnAfterDamage = 0;
  int32_t supportFacingSide = 0;
  // Set while an HHA-start presentation keeps the member hidden.
  int32_t directionHidden = 0;
  int32_t fallGuard = 0;
  int32_t projectionIgnore = 0;
  int32_t moveHold = 0;
  kxMemberFollowChooser* followChooser = nullptr;

 private:
  // The mirror mode set, then the model refreshed.
  void ApplyMirrorMode(int32_t mode);
  bool MirrorDiffersFromOwner() const;
  // The follow position of the owner's spot along `forward`, sideways on
  // the duel axis (or `sideFallback` turned when there is none).
  zokxVector3 FollowPositionAlong(const zokxVector3& forward, const zokxVector3& sideFallback);
  void PlayAnm(int32_t anmId);
};
