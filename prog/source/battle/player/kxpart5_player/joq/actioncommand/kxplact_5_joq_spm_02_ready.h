#pragma once
// The ready and shoot moves of the revolver fighter: before the move
// starts, the fighter turns toward where its next bullet would go (the
// hanging companion the button picks, else the opponent's chest), as one
// of six direction animations (forward, back, left, right, up, down) that
// becomes the move's start animation. The shot itself comes from the
// animation's motion events.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_5_JOQ;

class kxPlAct_5_JOQ_SPM_02_Ready : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  enum Direction : int32_t { kForward = 0, kBack = 1, kLeft = 2, kRight = 3, kUp = 4, kDown = 5, kDirections = 6 };

  kxPlAct_5_JOQ_SPM_02_Ready(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_5_JOQ_SPM_02_Ready() override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  // The direction the next bullet would take from the fighter's chest.
  virtual int32_t SelectShootDirection();
  // The bullet type of a button: light the nearest hanging companion,
  // medium the first, heavy the last, any other unsteered.
  static int32_t BulletTypeOfButton(int32_t button);
  // An angle in 1/65536 turns (the arc cosine of `cosine`, rounded).
  static int32_t AngleUnits(float cosine);

  kxPlayer_5_JOQ* joq = nullptr;
  int32_t directionAnimations[kDirections] = {};
  int32_t selectedDirection = 0;
};

class kxPlAct_5_JOQ_SPM_02_Shoot : public kxPlAct_5_JOQ_SPM_02_Ready {
  KX_DECLARE_TYPEINFO()

 public:
  using kxPlAct_5_JOQ_SPM_02_Ready::kxPlAct_5_JOQ_SPM_02_Ready;
};
