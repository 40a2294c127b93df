#pragma once
// The gimmick of the Zembu stage: a fighter knocked down in the switch area
// starts a bystander's cut-in under the gimmick camera; then the car's
// route lights up on the floor and, once the stage's traffic animation
// ("sd03aeff00") has run its countdown, a car drives across the stage
// through the fence. A fighter the car touches takes the stage's gimmick
// damage (each side at most once a drive), with letterings, voices and
// sounds timed on the car's animation. The car and its route come from the
// set-up record's files, the rest from the stage's gimmick file (kFile).

#include <cstdint>

#include "battle/player/kxstatemanager.h"
#include "battle/stage/gimmick/kxstagegimmickstrike.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

struct kxStageGimmickSetup;

class kxStageGimmickZembuCar : public kxStageGimmick {
 public:
  static constexpr const char* kFile = "data/stage/_SPEC/sd03a.tgbin";
  static constexpr const char* kRouteFile = "data/stage/sd03a.tgbin";
  static constexpr const char* kCarAnm = "sd03agimcar01_run01";
  static constexpr const char* kRouteAnm = "sd03agimcar01_run01_route00";
  static constexpr const char* kFenceBreakAnm = "sd03agimcar01_fencebreak00";
  // The stage's traffic animation whose time counts the drive down.
  static constexpr const char* kTrafficAnm = "sd03aeff00";
  static constexpr const char* kCarNode = "sd03acar01";
  // The stage clump and its object that stand for the intact fence.
  static constexpr const char* kFenceClump = "sd03a_trans";
  static constexpr const char* kFenceObject = "sd03aaccessories04";
  static constexpr int32_t kBannerCount = 4;
  static constexpr int32_t kEngineSound = 12292;
  static constexpr int32_t kCapsuleCount = 11;
  // A fighter closer than this to the switch (across the floor) may start
  // the gimmick.
  static constexpr float kTriggerRange = 700.0f;
  // The traffic animation's times (1/3000 s): where the countdown starts,
  // the warning and the drive.
  static constexpr int32_t kTrafficStart = 120000;
  static constexpr int32_t kTrafficWarning = 126500;
  static constexpr int32_t kTrafficDrive = 130000;

  // The set-up record of the stage's factory.
  static kxStageGimmickSetup CarRecord();

  explicit kxStageGimmickZembuCar(kxGameObjectContainerInterface& container);
  ~kxStageGimmickZembuCar() override;

  // Loads the car, the fence break and the route from the record's files
  // (kRouteFile for a null one), the bystander and the switch from kFile;
  // makes the car's box; registers the states ("STANDBY").
  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  // The gimmick audio stops; a car about to break the fence or in it jumps
  // to a time that keeps the fence's pieces whole under the stopped clock.
  void OnTimeStopBegin() override;
  void OnRoundEnd() override;
  void Draw() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;
  int32_t IsIdle(int32_t side, int32_t flag) const override;
  int32_t IsInTriggerRange(const kxPlayer* fighter) const override;
  void Boot() override;

  const kxStateManager& GetStates() const { return states_; }
  kxStageGimmickAnm& GetCar() { return car_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }
  const kxStageGimmickDangerArea& GetRoute() const { return route_; }
  const zokxVector3& GetSwitchPosition() const { return switchPosition_; }
  // The car's direction of travel (its node's -y axis) and where its box
  // is centred.
  zokxVector3 GetForward() const;
  zokxVector3 GetCarPosition() const;
  int32_t GetPendingCatchCount() const { return static_cast<int32_t>(catches_.size()); }
  int32_t IsHalted() const { return halted_; }
  int32_t IsEngineSuspended() const { return engineSuspended_; }

 private:
  struct Catch {
    int32_t frames = 0;
    zokxVector3 position{0.0f, 0.0f, 0.0f};
  };

  void RegisterStates();
  void StopBystanderParticles();
  void SetFenceIntact(int32_t on);
  void PlaceBox();
  void StopEngine(int32_t fadeFrames);
  void StepDrive();
  void StepTables();
  void StepCatches();

  void EnterStandby(zokxString);
  void EnterDemoWait(zokxString);
  void EnterDemo(zokxString);
  void EnterActive(zokxString);
  void EnterDriving(zokxString);
  int32_t UpdateStandby(int32_t);
  int32_t UpdateDemoWait(int32_t);
  int32_t UpdateDemo(int32_t);
  int32_t UpdateActive(int32_t);
  int32_t UpdateDriving(int32_t);
  int32_t UpdateFinished(int32_t);

  kxStateManager states_;
  kxStageGimmickAnm car_;
  kxStageGimmickAnm fenceBreak_;
  kxStageGimmickAnm bystander_;
  kxStageGimmickAreaMarker switch_;
  kxStageGimmickDangerArea route_;
  kxStageGimmickStrike strike_;
  zokxVector3 placement_{0.0f, 0.0f, 0.0f};
  zokxVector3 switchPosition_{0.0f, 0.0f, 0.0f};
  zokxVector<Catch> catches_;
  int32_t halted_ = 0;
  int32_t engineSuspended_ = 0;
  int32_t slowFrames_ = 0;
  int32_t cameraFrames_ = 0;
  int32_t firstCatch_ = 1;
  int32_t caughtLettering_ = 0;
  // The drive's route was faded out.
  int32_t routeFaded_ = 0;
};
