#pragma once
// The companion of the horseback fighter P_PPP (character id 104): a
// second body that stands beside its owner while the owner fights on
// foot. It stays hidden until the owner calls it out, then floats at an
// offset from the owner that its motion events move and ease back, runs
// moves of its own, returns to its rest pose or vanishes again, and rides
// along when the owner mounts. Life, gauge, combo, health and the CPU are
// the owner's.
//
// It keeps the Stand's machinery (state machine, offset record, eased
// return, aura, the owner forwards) but it is not a Stand: its owner is a
// rider, not a fighter of the Stand style, so it registers as a plain
// player and answers the Stand style's questions from its own owner. Two
// states join the Stand's eight: "RideOn" (it goes along onto the horse)
// and "RideOff" (it comes out as the owner dismounts).

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxPlayer_P_PPP;

class kxStand_V_VVV : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kCharaId = 104;
  // The rest offset: behind and beside the owner, a little up, scale 1.1.
  static constexpr float kDefaultX = -70.0f, kDefaultY = 50.0f, kDefaultZ = 10.0f, kDefaultScale = 1.1f;
  // The owner's skill whose hits carry bit 71.
  static constexpr uint32_t kMarkedSkillKey = 0xA87A350Bu;

  explicit kxStand_V_VVV(kxCharacterManager& manager);
  kxStand_V_VVV();
  ~kxStand_V_VVV() override = default;

  // ---- Owner.
  void SetOwner(kxPlayer* player) override;
  kxPlayer_P_PPP* GetTypedOwner() const { return typedOwner; }

  // ---- Calling out and sending back (the owner's and the decorators'
  // operations).
  // Shown at once (with the appear effect when asked); from "NoDisp"
  // straight to "Nut".
  void Summon(int32_t effect);
  // In "NoDisp" only hidden; otherwise hidden and "NoDisp" at once.
  void Dismiss(int32_t effect);
  // Only while an appear request is enabled: out through "In" or "Nut".
  void AppearOnRequest(int32_t effect, int32_t withInAnimation) { ComeOut(effect, withInAnimation); }
  void DismissAndEnable(int32_t effect) { GoIn(effect); }
  void SetAppearRequestEnabled(int32_t flag) { SetComeOutEnabled(flag); }
  int32_t IsAppearRequestEnabled() const { return comeOutEnabled; }
  // Both follow flags and the action flag on, and placed by its owner.
  void SnapBesideOwner() { ReturnToOwner(); }
  // "Nut" while the owner keeps it out, else "NoDisp"; at once or as a
  // request.
  void ReturnToRest(int32_t immediate);
  int32_t IsActionFlagSet() const { return actionOn; }
  void SetMirrorOwnerFlags() { Link(); }
  void ClearMirrorOwnerFlags() { Unlink(); }
  int32_t IsLookAtEnabled() const { return lookAt; }
  void EnableLookAt() { lookAt = 1; }
  void DisableLookAt() { lookAt = 0; }
  // Its head turns only while its look-at flag is on and either the owner
  // keeps the bodies' hits apart or, the owner's own head tracking off, it
  // runs its special move.
  bool ShouldLookAt() const;
  // Aimed beyond the companion from its owner (toward the opponent unless
  // the owner ignores the projection), at neck height; off otherwise.
  void UpdateLookTarget() override;
  // Placement next to the owner (forced: whatever the follow flags say).
  void ResetPosition(int32_t force) { ReturnToOwnerIfDone(force); }

  // ---- Replaced Stand and fighter operations.
  void ReturnToIdleState(int32_t immediate) override { ReturnToRest(immediate); }
  void LeaveSpecialMove(int32_t force) override;
  zokxVector3* GetFollowPosition(zokxVector3* out) override;
  void CtrlMove() override;
  void NotifyMotionEvent(int32_t kind, int32_t argument) override;
  kxPlayer* GetDamageReceiver(const kxDamageInfo& hit) override;
  // Unlike other Stands it receives attacks itself, not as its owner.
  int32_t ReceiveAttack(const kxFlagSet128& attributes, const kxDamageParamRow* row, const kxDamageInfo& hit) override;
  void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) override;
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void SetupCompanion(kxPlayer_P_PPP* owner, int32_t side, int32_t colour, const kxDuelInput* sideSetting,
                      bool isSupport);

  int32_t OnME_STAND_DRAW_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_OFFSET_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_OFFSET_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_BODYHIT_SEPARATE_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_BODYHIT_SEPARATE_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;

  // ---- The two riding states.
  virtual void OnEnterRideOn(zokxString previous) { (void)previous; }
  virtual void OnLeaveRideOn(zokxString next);
  virtual int32_t UpdateRideOn(int32_t argument);
  virtual void OnEnterRideOff(zokxString previous) { OnEnterIn(previous); }
  virtual void OnLeaveRideOff(zokxString next) { (void)next; }
  virtual int32_t UpdateRideOff(int32_t argument);

  // The offset easing of one record over its frames (no half-frame
  // refinement): fast at first, slow at the end.
  static void StepOffsetEasing(kxStandOffset& offset);

  kxPlayer_P_PPP* typedOwner = nullptr;
  int32_t lookAt = 0;

 private:
  void Construct();
};
