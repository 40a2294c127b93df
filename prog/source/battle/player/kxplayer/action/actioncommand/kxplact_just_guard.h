#pragma once
// The just guard (id 136): a guard made at the last moment. The fighter
// strikes one of five poses (never the same twice running), slides sideways
// off the duel axis, holds the opponent in the just-guard battle direction
// while the pose starts, pays guard gauge, and is invincible for a few
// frames after it.

#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "math/zokxvector.h"

class kxPlAct_Just_Guard : public kxPlAct_Guard {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kDirectionKind = 17;
  static constexpr int32_t kPoseVariants = 5;
  static constexpr int32_t kAnmPoseFirst = 134;
  static constexpr int32_t kAnmAppealStart = 546, kAnmAppealLoop = 547, kAnmAppealEnd = 548;

  kxPlAct_Just_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CanCancelInto(int32_t requestedId) override;
  bool Ctrl() override;
  bool CtrlInterFrame() override;

  virtual void SelectPoseAnms(int32_t* start, int32_t* loop, int32_t* end, int32_t variant);
  // One of 0, 3, 6, 9, 12 from the fighter's own generator.
  virtual int32_t PickPoseVariant();
  virtual void OnEnterSt(zokxString state);
  virtual void OnEnterEd(zokxString state);
  virtual void OnLeaveSt(zokxString state);
  virtual void OnLeaveEd(zokxString state);
  virtual int32_t UpdateSt(int32_t argument);
  virtual int32_t UpdateEd(int32_t argument);
  // Once per start: waits while another side's direction runs.
  virtual void BeginJustGuardDirection();
  virtual void EndJustGuardDirection();
  // A fighter's own pose start animation (0 keeps the five poses).
  void SetPoseAnmOverride(int32_t anmId);
  // Duel frames since the start: 0 on the first frame.
  int32_t GetElapsedFrames() const;

  zokxVector3 slideDirection;
  int32_t lastPoseVariant = 99;
  int32_t changesGuardGauge = 1;
  float slideSpeed = 15.0f;
  int32_t slideFrames = 8;
  int32_t poseOverride = 0;
  int32_t poseOverrideAnmId = 0;
  int32_t stAnmId = 0;
  int32_t lpAnmId = 0;
  int32_t edAnmId = 0;
  int32_t directionBegun = 0;
  int32_t directionEnded = 0;
  int32_t directionFrames = -1;
  int32_t waitFrames = 0;
  int32_t disableEnemyCtrl = 1;
  int32_t pauseEnemySounds = 1;
  int32_t stylishMode = 0;
  int32_t aborted = 0;
  float guardGaugeChange = -1.0f;
  int32_t airResetFrame = -1;

 private:
  bool SlideDirectionFromAxis(zokxVector3* out) const;
  void FaceOpponentWhenApart();
};
