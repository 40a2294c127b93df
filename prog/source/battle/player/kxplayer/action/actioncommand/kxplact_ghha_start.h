#pragma once
// Start of the super-attack cinematic (id 124): the cut-in, then the strike.
// When the strike connects the attacker hands over to the cinematic's
// leader (id 125), after its hit animation when it has one; a whiff ends
// through "End" (or "Loop" then "End") in neutral.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_GHHA_Start : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateCutin = "Cutin";
  static constexpr const char* kStateSucceed = "Succeed";
  // Battle directions: the cut-in, the hit animation.
  static constexpr int32_t kDirectionCutin = 4, kDirectionHit = 5;

  kxPlAct_GHHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanBeHit() override;
  bool Ctrl() override;
  void CtrlInterFrameSub() override { CtrlDirectionAnm(); }

  // The opponent is glued to the attacker while the hit animation plays.
  virtual bool IsTakingOpponent();
  virtual void PlayGhaVoice();
  virtual void OnEnterCutin(zokxString state);
  virtual void OnLeaveCutin(zokxString state);
  virtual int32_t UpdateCutin(int32_t argument);
  virtual void OnEnterStart(zokxString state);
  virtual void OnLeaveStart(zokxString state);
  virtual int32_t UpdateStart(int32_t argument);
  virtual void OnEnterLoop(zokxString state);
  virtual void OnLeaveLoop(zokxString state);
  virtual int32_t UpdateLoop(int32_t argument);
  virtual void OnEnterEnd(zokxString state);
  virtual void OnLeaveEnd(zokxString state);
  virtual int32_t UpdateEnd(int32_t argument);
  virtual void OnEnterSucceed(zokxString state);
  virtual void OnLeaveSucceed(zokxString state);
  virtual int32_t UpdateSucceed(int32_t argument);

  int32_t connected = 0;
  int32_t takeOnSucceed = 0;
  int32_t restoreMirror = 0;
  int32_t endAnmId = 500;
  int32_t hitAnmId = 498;
  int32_t strikeAnmId = 497;
  int32_t loopAnmId = 499;
  int32_t cutinAnmId = 495;
  int32_t cutinCamAnmId = 496;
  int32_t timeType = 0;
  int32_t faceReversed = 0;

 protected:
  // The ending of a time-type super attack (no cinematic of its own): the
  // leader at the animation's end while the round is open.
  void TimeTypeEnding();
  // An opponent exists and a direction runs for its side, or one of kind 16.
  bool IsWaitingForDirection() const;
};
