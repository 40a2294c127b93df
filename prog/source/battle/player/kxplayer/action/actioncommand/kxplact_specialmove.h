#pragma once
// Base of the special moves: an attack whose animation, start rules and
// extra behaviour come from the fighter's special-move data rather than from
// code. The common move starts a configurable animation, decides from a
// word of condition flags whether it may start, maps the command's button
// to an attack strength, ends itself when its animation ends (in the air
// only once it lands, unless it may end in the air) and plays the cancel
// effect when it interrupts a normal attack. Decorators
// (kxPlAct_SpecialMove_Decorator) wrap a move to change one aspect of it.

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

struct cmnXmlElement;
class kxSpmData;

class kxPlAct_SpecialMove : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  // Button kinds of the command that started a move.
  static constexpr int32_t kButtonLight = 5, kButtonMedium = 6, kButtonHeavy = 7, kButtonFourth = 9;
  static constexpr int32_t kButtonTwo = 13, kButtonThree = 14;
  // Condition flags: the opponent's state (any one set bit must hold) ...
  static constexpr uint32_t kEnemyOnGround = 0x001, kEnemyInAir = 0x002, kEnemyDown = 0x004;
  static constexpr uint32_t kEnemyInDamage = 0x008, kEnemyAttacking = 0x010;
  // ... and the owner's (any one of 0x020, 0x040, 0x100 must hold; 0x080
  // changes what 0x020 asks).
  static constexpr uint32_t kOwnerInDamage = 0x020, kOwnerAttacking = 0x040, kOwnerDown = 0x080;
  static constexpr uint32_t kOwnerGuarding = 0x100;

  kxPlAct_SpecialMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanCancelInto(int32_t requestedId) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  // Posture 1 on the ground, 0 in the air; neither the computer nor the
  // lever crouches a special move.
  void UpdateAirState(int32_t previousId, kxPlayerActionCommand* previous) override;

  virtual int32_t GetStartAnimationId() const { return startAnimationId; }
  virtual void SetStartAnimationId(int32_t id) { startAnimationId = id; }
  virtual void SetButton(int32_t value) { button = value; }
  virtual int32_t GetButton() const { return button; }
  // The owner's input holds the move's button.
  virtual bool IsButtonHeld() const;
  // Whether the move may start now with that button.
  virtual bool IsExecutable(int32_t buttonKind);
  // The move's end test: the animation reached its end and the move may end
  // in the air or stands on the ground.
  virtual bool IsAirMove();
  // Attack-strength bits of the button: 1 light, 2 medium, 4 heavy, 8 the
  // fourth button, 3 two buttons; a computer owner's choice can also give 7.
  virtual uint32_t GetButtonStrength();
  virtual void SetConditionFlags(uint32_t flags) { conditionFlags = flags; }
  virtual uint32_t GetConditionFlags() const { return conditionFlags; }
  virtual void SetIgnoreEndPosType(int32_t flag) { ignoreEndPosType = flag; }
  virtual void SetStartSetDirection(int32_t flag) { startSetDirection = flag; }
  // The special-move loader hands the move its data element and the data
  // reader (for classes that read derived commands from it); false when the
  // move refuses its data.
  virtual bool LoadParameters(const cmnXmlElement* element, kxSpmData* data);
  // The move's own attributes: "startAnmID", "startSetDirc",
  // "ignoreEndPosType", "waitEndLand", "useCancelEffect",
  // "disableMissHitCancel"; true.
  virtual bool ReadParameters(const cmnXmlElement* element);
  // Whether a sealing status condition turns a request for the move into
  // the sealed-attack action; a move that only switches a mode off answers
  // false while the mode runs.
  virtual bool IsReplacedWhenSealed() const { return true; }
  // Whether the move costs gauge with that button.
  virtual bool ConsumesGauge(int32_t buttonKind) const;
  // When false, the action manager hands the requested button to the move
  // on every accepted request.
  virtual bool KeepsRequestButton() const { return true; }
  virtual int32_t GetComboWeightIndexMode() const { return 0; }
  virtual bool IsDirectAttackInvalidated() const { return directAttackMark != 0; }
  virtual void InvalidateDirectAttack() { directAttackMark = 1; }
  // Derived-action moves answer whether they started their derived action
  // during this run.
  virtual bool IsDerivedFired() const { return false; }
  // Jump-type moves answer 0 front, 1 up, 2 back.
  virtual int32_t GetJumpDirection() const { return -1; }
  // The move's attack comes from the fighter's own body even while a
  // second body is out.
  virtual bool IsOwnBodyAttack() const { return false; }
  // The style-action mark fighter code reads; set on the innermost move of
  // a chain.
  int32_t IsStyleActionMarked() const { return styleActionMark; }
  virtual void SetStyleActionMark(int32_t flag) { styleActionMark = flag; }

  int32_t startAnimationId = 303;  // PL_ANM_SPA_01
  int32_t button = 0;
  uint32_t conditionFlags = 0;
  int32_t ignoreEndPosType = 0;
  int32_t startSetDirection = 1;
  int32_t facingAtStart = 1;
  int32_t waitEndLand = 0;
  int32_t styleActionMark = 0;
  int32_t disableMissHitCancel = 0;
  int32_t directAttackMark = 0;

 protected:
  // The opponent's and the owner's condition groups of IsExecutable.
  bool EnemyConditionsHold() const;
  bool OwnerConditionsHold() const;
};

// A sound of the fighter at its position with the play option; ids below 0
// play nothing, nor does a game without a sound system.
void kxPlaySpecialMoveSound(kxPlayer* owner, int32_t soundId, int32_t option);
