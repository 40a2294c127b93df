#pragma once
// Blown into a wall (id 32): states "blown" and "crash"; the first wall
// contact at height 50 or more crashes into the wall.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_WallCrash : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_WallCrash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // The wall contact height from which the fighter crashes.
  static constexpr float kCrashHeight = 50.0f;

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void OnLand() override;
  // A wall contact at `point` while blown: the first one, at the crash height or above, crashes; true when it did.
  bool OnWallTouch(const zokxVector3& point);
  void OnEnterBlown(zokxString previousState);
  void OnEnterCrash(zokxString previousState);
  void OnLeaveBlown(zokxString nextState);
  void OnLeaveCrash(zokxString nextState);
  int32_t UpdateBlown(int32_t argument);
  int32_t UpdateCrash(int32_t argument);
};
