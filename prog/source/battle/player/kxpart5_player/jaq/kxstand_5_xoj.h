#pragma once
// The Stand XOJ (id 78) of the fighter of id 77. It floats close in front of
// its owner (20 ahead instead of 60) and can hold one of its own projectiles:
// its hold move catches the object it launches with the key kHeldSkillKey,
// keeps it at the spot its motion marks while the move's button stays down
// ("SPA_03_HOLD_LIMIT" frames at most), then lets it stay active for
// "SPA_03_ACTIVE" frames. While held the object outranks every other skill
// (level 301); a clash with a weaker skill keeps it, an equal or stronger one
// ends it once the clash settles, and clashes closer together than
// "SPA_03_REFLECT_ACTIVE" count once. The times are the owner's constants
// (30 Hz frames; the reflect wait is converted to the frame rate).
//
// Hold states: 0 idle, 1 holding, 2 released by the button, 3 ending
// (counting its active time), 4 released by the Stand (its hit landed or it
// was reflected).
//
// The Stand steers the held object by the animation it asks of it
// (kxGameObjectSkill::RequestAnimation): until one is asked the object is
// still in the Stand's hand (phase 0) and follows the Stand with its time
// held at the Stand's motion frame; the launch sets it flying on its own
// (phase 1); the finish removes it (phase 2 once it is marked for removal).

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxGameObjectSkill;

class kxStand_5_XOJ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 78;
  static constexpr uint32_t kHeldSkillKey = 0x9C3DA5FCu;
  // The level of a held object.
  static constexpr int32_t kHeldLevel = 301;
  // The held object's animations: launch, finish and release.
  static constexpr int32_t kAnmLaunch = 1, kAnmFinish = 3, kAnmRelease = 6;
  // The skill-name slot whose positioned event marks the hold's spot.
  static constexpr int32_t kHoldSpotSlot = 792;
  static constexpr int32_t kIdle = 0, kHolding = 1, kReleased = 2, kEnding = 3, kReleasedByStand = 4;
  // The frames (30 Hz) both sides' movement stays locked after a finished
  // held object lands its hit.
  static constexpr int32_t kMoveLockFrames = 15;

  explicit kxStand_5_XOJ(kxCharacterManager& manager);
  kxStand_5_XOJ();
  ~kxStand_5_XOJ() override = default;

  // ---- The hold.
  // Holds the object `skillId` while `button` stays down; answers it (null
  // when it no longer exists).
  kxGameObjectSkill* StartHold(int32_t skillId, int32_t button);
  // Asks the held object for one of its animations (nothing without one).
  void SendHeldCommand(int32_t skillId, int32_t animation);
  // Lets the object go (its release animation unless silent); the id stays
  // until the next reset.
  void ReleaseHold(int32_t silent);
  // The object's finish animation, then the reset.
  void FinishHold();
  // The object removed at once unless it is ending; then the reset.
  void DropHold();
  // The finish unless it is ending or released already.
  void EndHold();
  // The object flies off when it has not begun its animation yet.
  void LaunchHeld();
  // A hold in state 1 or 2 starts its ending.
  void BeginEnding();
  // Everything but the reflect wait back to idle.
  void ResetHold();
  // The per-duel-frame step of a hold (only while an object is held).
  void UpdateHold();
  kxGameObjectSkill* GetHeldObject() const;
  // The held object's phase as the hold reads it (see above).
  static int32_t HeldPhase(const kxGameObjectSkill& skill);
  bool IsHolding() const { return heldSkill != -1; }

  // ---- Overrides.
  // The held object's offset from the Stand at the hold-spot event.
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // The Stand runs none of its motions' commands.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void Ctrl() override;
  void RegisterActions(kxPlayer* opponent) override;
  void OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) override;
  // The held object's hit is turned away from the Stand's side.
  void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) override;
  // A result of the held object's hit ends the hold.
  void OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) override;
  void OnSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;

  // ---- The hold record.
  int32_t heldSkill = -1;
  int32_t holdButton = 0;
  int32_t holdState = kIdle;
  float holdTime = 0.0f;
  float activeTime = 0.0f;
  int32_t reflectWait = 0;
  // The part of a frame the reflect wait has run at a slowed speed rate.
  float reflectCarry = 0.0f;
  int32_t clashLevel = 0;
  zokxVector3 offset;
  int32_t clashPending = 0;
  int32_t released = 0;
  int32_t ending = 0;

 private:
  void Construct();
  void ApplyHeldHitResult(const kxDamageInfo& hit);
  // The owner's constant (0 when absent).
  float OwnerConstant(const char* name) const;
};
