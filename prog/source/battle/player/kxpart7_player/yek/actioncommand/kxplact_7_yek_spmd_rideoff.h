#pragma once
// The fighter's timed ride-off ("7yek_rideoff"): a move started riding
// leaps off the horse once its animation reaches "execCnt" frames (30 a
// second), and counts as using the horse until it ends. Fighters of the
// group that get off the same way derive it.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_7_YEK_SPMD_RideOff : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK_SPMD_RideOff(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  virtual void RideOff();

  // The rider's animation time one step ahead, in 30 Hz frames; -1
  // without a model.
  int32_t AnimationFrames() const;
  // Riding and the exec count reached.
  bool IsDue() const;

  kxPlayer_HorsebackStyle* rider = nullptr;
  uint32_t execCnt = 0;
};
