#pragma once
// The move of a flight, in the move slot (id 3) while the fighter flies:
// the stick steers it left, right, up and down at the flight's speeds; a
// computer-controlled fighter steers toward a point in front of its enemy.
// A neutral stick goes back to the hover.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "math/zokxvector.h"

class kxPlayer_2_XEQ;

class kxPlAct_2_XEQ_FlyingRun : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kTowardAnm = 332, kAwayAnm = 333, kUpAnm = 334, kDownAnm = 335;
  static constexpr float kCpuTargetHeight = 130.0f;

  kxPlAct_2_XEQ_FlyingRun(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CtrlInput() override { return true; }

  kxPlayer_2_XEQ* xeq = nullptr;
  zokxVector3 cpuTarget{0.0f, 0.0f, 0.0f};
  float cpuTolerance = 0.0f;
  int32_t cpuCountdown = 0;

 private:
  void UpdateCpuTarget();
  void MoveStep();
};
