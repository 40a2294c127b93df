#pragma once
// The team style: the fighters who fight with two companions instead of one
// Stand, two team members or a team member and a Stand, one of which is the
// active companion at a time. The active companion is the Stand style's
// Stand (`stand`) and runs all of the Stand style's machinery; the second
// one (`member`) receives the same forwarded steps and resets. The fighter
// class swaps the two (ChangeMember) and answers which companion is which
// (GetMember), and supplies the fighter's condition flags.
//
// Where the team differs from the Stand style: the companion counts as out
// whenever it is set up (the Stand mode word is not read), a companion hit
// beside its owner flinches with it ("DmgOwner"), a lock or throw of the
// fighter puts the companion away once the camera leaves the ordinary
// kinds, and the style registers its own action table instead of the Stand
// style's.
//
// Both companion objects belong to the fighter class that made them; the
// style lets go of the second one as the Stand style does of the first.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxCharacter_Stand;

class kxPlayer_TeamStyle : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  // Status condition whose "BeginHealth"/"EndHealth" events the style
  // follows.
  static constexpr int32_t kHealthCondition = 31;

  explicit kxPlayer_TeamStyle(kxCharacterManager& manager);
  kxPlayer_TeamStyle();
  // Destroys the hit shapes of both companions and lets the second go.
  ~kxPlayer_TeamStyle() override;

  // ---- The style's own operations.
  // The fighter class swaps the active and the second companion.
  virtual void ChangeMember(int32_t animated) = 0;
  // The active companion may perform the fighter's special move: it idles
  // ("Nut") near its home beside the fighter ("MemberSPMExecutabilityDist");
  // a support character always may.
  virtual bool IsMemberSpmExecutable() const;
  virtual void PlayMemberEffect();
  // Companion 0 or 1 of the fighter class (null for any other index).
  virtual kxCharacter_Stand* GetMember(int32_t index) const = 0;
  void GetConditionFlags(uint32_t* flags) const override = 0;

  // Hands over the second companion and the character id it is set up
  // with; the fighter classes call it (with SetStandCharacter for the
  // active one) whenever they swap.
  void SetMemberCharacter(kxCharacter_Stand* value, int32_t charaId);
  kxCharacter_Stand* GetMemberCharacter() const { return member; }
  // The companion is going: the style lets go of it.
  void ForgetMember(const kxCharacter_Stand* value);
  // Either companion is going.
  void ForgetStand(const kxCharacter_Stand* value) override;

  // ---- Stand-style operations with the team's rules.
  bool IsStandOut() const override;
  bool IsBodyHitSeparate() const override;
  void RestoreWithdrawnStand(int32_t effect, int32_t throughIn) override;
  void WithdrawStand(int32_t effect, int32_t unused = 0) override;
  void HideStandForSuperAttack() override;
  void RestoreStandAfterSuperAttack() override;
  void SetStandDirection(const zokxVector3& direction, int32_t alsoPrevious) override;
  void SetStandSubDirection(const zokxVector3& direction) override;

  // ---- Set-up, steps and resets, forwarded to the second companion.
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
  void ResetHitShapeGroup(int32_t index) override;
  void SetSpeedRate(float rate) override;
  void SetActive(int32_t active) override;
  void StopHitEffect() override;
  void PostDrawBody() override;
  void SetModelFloat(float value, int32_t a, int32_t b) override;
  void SetClumpParams(int32_t drawParam, int32_t doubleBuffer) override;
  void MarkAsSupport() override;
  void SetPartnerObjectId(int32_t id) override;
  void ClearPartnerObjectId() override;
  void ChangePad(int32_t pad) override;
  void SetAnmPlayerMode(int32_t mode) override;
  // Only the fighter's: the companion's own are left as they are.
  void ResetHurtShapeSet() override;
  void ResetMotionState() override;

  // ---- Other fighter operations.
  void Revive() override;
  void OnLockBegin() override;
  void OnThrownBegin() override;
  // The stage's forced down (action 154 with argument 15) also puts the
  // companion away.
  void StartDeadDuelDownLand() override;
  void OnGhaReleased() override;
  void OnEvent(const kxEventRecord* event) override;
  // The fighter's idle pose; a member beside it turns with it.
  void StartBaseNeutralAnimation() override;
  // Free again after a lock or throw: the companion comes back.
  void OnCatchNext() override;
  // A lock or throw puts the companion away once the camera leaves the
  // ordinary duel views (kinds 0 and 7).
  void PostCtrlCameraAfter() override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void ApplyCounteredResult(kxDamageInfo& hit) override;
  // The rule after a hit on the fighter while the companion is active:
  // a member beside it flinches with it. `ownHit`: the fighter's own hit
  // result, not held while its side's time is stopped.
  void ApplyTeamDamageRule(bool ownHit = true);

  // ---- Actions and special moves.
  void RegisterActions(kxPlayer* opponent) override;
  void RegisterDefaultMoveActions() override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

  // ---- Motion events: ignored while the fighter is being hit.
  int32_t OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;

  // ---- Fields.
  // The second companion and the character id of its set-up.
  kxCharacter_Stand* member = nullptr;
  int32_t memberCharaId = 1;
  // Set while the fighter is locked or thrown; the companion is put away
  // once the camera shows something other than the ordinary duel views.
  int32_t lockFlag = 0;
  // Between the fighter's "BeginHealth" and "EndHealth" of condition 31.
  int32_t cond31Active = 0;
  // Set by the "EndHealth" of condition 31; the idle action consumes it.
  int32_t cond31Ended = 0;
  // Set when the fighter called its partner back during a support action:
  // the support control leaves the partner out at the action's end (and
  // clears the word) instead of putting it away.
  int32_t keepPartnerAfterSupport = 0;

 protected:
  // The second companion while it has finished its set-up.
  kxCharacter_Stand* SetUpMember() const;
  // The active companion while it has finished its set-up.
  kxCharacter_Stand* SetUpCompanion() const;
  // The fighter's current action is a hit reaction, or one of the held
  // states (thrown, locked, a super attack's follower) the companion's
  // appearance events are ignored in.
  bool IsInDamageAction() const;

 private:
  // The member runs no steps of its own: the hits queued on it (a counter
  // struck at the member itself) are judged, settled and applied on the
  // fighter's damage steps, and its status conditions step after them.
  void StoreMemberDamage();
  void ResolveMemberDamage();
  void ApplyMemberDamage();
};
