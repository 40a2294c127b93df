#pragma once
// Decorator "direction": the move runs a battle direction (a cut-in) of
// kind "directionType" for the owner's side. The direction begins once no
// other side's direction runs (the move waits without running until then),
// turns on the owner's direction camera, slows its gravity ("aEnable"),
// takes the linked opponent's control, display and voices away
// ("eCtrlOff", "eDispOff", "eVoiceStop"), and ends after "endCutInCnt"
// frames or with the move. A move started while a direction of kind 1, 2
// or 3 runs goes back to neutral.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_Direction : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Direction(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                         int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // Each at most once per run.
  virtual void BeginDirection();
  virtual void EndDirection();

  // A direction of kind 1, 2 or 3 runs (they refuse the direction).
  static bool IsBlockingDirectionRunning();

  int32_t begun = 0;
  int32_t ended = 0;
  int32_t aborted = 0;
  int32_t waitedFrames = 0;
  // Duel frames the move ran (Ctrl calls) since its start.
  int32_t runFrames = 0;
  int32_t endCutInCnt = -1;
  int32_t directionType = 10;
  int32_t enemyCtrlOff = 1;
  int32_t enemyDispOff = 1;
  int32_t enemyVoiceStop = 1;
  float cameraInterp = 1.0f;
  int32_t endCameraOff = 1;
  int32_t gravityEnable = 1;
  int32_t gravityTargetFrame = 5;
  float gravityTargetRate = 0.2f;
  int32_t anyDirectionEnd = 0;

 protected:
  // The gravity frames at the engine's frame rate.
  int32_t GravityFrames() const;
  // A fresh run: the last run's marks would keep this one's direction from
  // starting or from ending.
  void ResetRunMarks();
};
