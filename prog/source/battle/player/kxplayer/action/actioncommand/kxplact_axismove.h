#pragma once
// The side-step off the duel axis (id 7): away from the camera, or toward
// it with the lever held low, while the fighter keeps facing along the
// axis.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "math/zokxvector.h"

class kxPlAct_AxisMove : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  virtual bool IsAirborne() const;
  virtual int32_t GetLetteringId() const { return 7; }

  // The duel axis turned a quarter about the vertical: +90 degrees away
  // from the camera, -90 toward it; false without an axis.
  bool ComputeMoveDirection(zokxVector3* out) const;

  // The side-step animations toward the camera and away from it.
  int32_t frontAnm = 90;
  int32_t backAnm = 91;
  int32_t toBack = 0;
  zokxVector3 moveDir{0.0f, 0.0f, 0.0f};
  // Set by a special move that runs the side-step: its own start animation
  // (0: the side-step's two), and its direction (0 by the lever, 1 away from
  // the camera, 2 toward it).
  int32_t startAnmId = 0;
  int32_t directionType = 0;
};
