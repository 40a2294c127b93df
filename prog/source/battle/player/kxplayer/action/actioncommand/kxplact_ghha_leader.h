#pragma once
// Leader of the super-attack cinematic (id 125): after the strike's hit
// stop both fighters are placed, the opponent follows the attacker's bones
// while the demo animation and its camera play, the opponent is released
// into its reaction, and the finish pose puts it down beside the attacker.

#include <map>
#include <utility>

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "math/zokxvector.h"

class kxPlAct_GHHA_Leader : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateDemo = "Demo";
  static constexpr int32_t kDirectionDemo = 6;
  // The finish keeps the opponent this far from the attacker, horizontally.
  static constexpr float kFinishMinDistance = 20.0f, kFinishMaxDistance = 600.0f;

  kxPlAct_GHHA_Leader(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  void CtrlInterFrameSub() override { CtrlDirectionAnm(); }

  virtual void StartDemo();
  virtual void ReleaseOpponent();
  virtual void PlayGhaMusic() {}
  // The strike's hit: the side's super-attack cue (kind 1), then the
  // fighter's music step.
  virtual void PlayHitCue();
  virtual void OnEnterDemo(zokxString state);
  virtual void OnLeaveDemo(zokxString state);
  virtual int32_t UpdateDemo(int32_t argument);
  virtual void OnEnterEnd(zokxString state);
  virtual void OnLeaveEnd(zokxString state);
  virtual int32_t UpdateEnd(int32_t argument);

  // Replaces (or adds) the demo cameras used against a character.
  void SetVsCamera(int32_t charaId, int32_t camera, int32_t mirroredCamera);
  // Starts the demo camera for the cinematic facing; sets the mirrored
  // presentation when a mirrored camera was wanted but missing.
  void SelectDemoCamera(int32_t cinematicFacing, int32_t camera);
  // The finish's horizontal offset from the attacker: at least 20 long
  // (along `facing` when zero) and at most 600.
  static zokxVector3 ClampFinishOffset(const zokxVector3& offset, const zokxVector3& facing);

  int32_t demoActive = 0;
  int32_t endActive = 0;
  int32_t waitHitStop = 0;
  int32_t followerStarted = 0;
  int32_t demoAnmId = 501;
  int32_t demoCamAnmId = 502;
  int32_t finishAnmId = 503;
  int32_t noPlacement = 0;
  int32_t modelFlip = 0;
  int32_t mirrorCamera = 0;
  // Opponent character id -> (camera, mirrored camera).
  std::map<int32_t, std::pair<int32_t, int32_t>> vsCameraTable;
  int32_t timeType = 0;
  int32_t turnAround = 0;
  // The camera animation the demo started (0 when none did).
  int32_t demoCamera = 0;

 protected:
  // The attack frame lettering's name pattern for this attacker.
  const char* SelectAttackFramePattern() const;
  void PlaceOpponentForFinish();
  void FaceAgainstVelocity();
  // Starts a camera animation of the demo; whether it started.
  bool StartDemoCamera(int32_t animationId);
};
