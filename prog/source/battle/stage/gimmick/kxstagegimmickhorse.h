#pragma once
// The gimmick of the second Morvanto stage: a horse waits by a stone at the
// switch. A fighter near the switch sets it off: the stone breaks, the
// horse starts in a cut-in under the gimmick camera, then runs laps along
// three routes for the rest of the battle (0, then 2, 1, 1, 2, 1, 1, 2 ...).
// On route 2 it crosses the fighting area: notices, a pulsing damage symbol
// of seven capsules and letterings announce it, and its box hits each
// fighter it touches once per lap. A hit gives a short slow motion and
// letterings, and a hit aimed back at the camera swings the gimmick camera.
// A round's end sends a running horse back to route 1, still running.
// Everything it reads comes from the stage's gimmick file.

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

class kxStageGimmickHorse : public kxStageGimmick {
 public:
  static constexpr const char* kFile = "data/stage/_SPEC/sd02a.tgbin";
  // The route's mount point of the horse.
  static constexpr const char* kMountNode = "ecmn_dmy001";
  static constexpr int32_t kRunSound = 12294;
  static constexpr int32_t kCapsuleCount = 7;
  static constexpr int32_t kRouteCount = 3;
  static constexpr int32_t kBannerCount = 4;
  // A fighter closer than this to the switch (across the floor) sets it
  // off.
  static constexpr float kTriggerRange = 950.0f;
  // Time-rate units between two hit notices.
  static constexpr float kNoticeCooldown = 60.0f;
  // Route frames (1/30 s) of the time-stop jumps: [110, 135) back to 110,
  // [135, 160) on to 160.
  static constexpr int32_t kStopBack = 110;
  static constexpr int32_t kStopSplit = 135;
  static constexpr int32_t kStopOn = 160;
  // Route 2's damage symbol: shown at 40, pulsing faster up to 120, faded
  // from 170.
  static constexpr int32_t kSymbolShowFrame = 40;
  static constexpr int32_t kSymbolRampEndFrame = 120;
  static constexpr int32_t kSymbolFadeFrame = 170;

  explicit kxStageGimmickHorse(kxGameObjectContainerInterface& container);
  ~kxStageGimmickHorse() override;

  // The routes, the horse, the danger symbol, the stone and the switch
  // (when the stage has "gim_switch"), the box, the states ("Idling").
  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  // The gimmick audio stops; a horse between route frames 110 and 160
  // jumps to a time where the stopped clock keeps it off the fighters.
  void OnTimeStopBegin() override;
  // The lap goes back to route 1 (a running horse keeps running), every
  // countdown, queue and notice is cleared.
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;
  int32_t IsIdle(int32_t side, int32_t flag) const override;
  int32_t IsInTriggerRange(const kxPlayer* fighter) const override;
  void Boot() override;

  // Queues the stage's hit from the box's contacts on each side not hit yet
  // this lap, against the route's mount point's forward direction.
  void ApplyDamage();

  kxStateManager& GetStates() { return states_; }
  const kxStateManager& GetStates() const { return states_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }
  const kxStageGimmickDangerArea& GetDangerSymbol() const { return symbol_; }
  const kxStageGimmickAnm& GetRoute() const { return route_; }
  kxStageGimmickAnm& GetRouteAnm() { return route_; }
  const kxStageGimmickAnm& GetHorse() const { return model_; }
  const kxStageGimmickAnm& GetStone() const { return stone_; }
  const zokxVector3& GetSwitchPosition() const { return switchPosition_; }
  int32_t GetRouteIndex() const { return routeIndex_; }
  float GetNoticeCooldown() const { return noticeCooldown_; }
  int32_t GetSlowCountdown() const { return slowFrames_; }
  int32_t GetDirectionCountdown() const { return directionFrames_; }
  int32_t GetPendingCatchCount() const { return static_cast<int32_t>(catches_.size()); }
  float GetHorseAlpha() const { return alpha_; }
  int32_t HasSwitch() const { return hasSwitch_; }
  int32_t IsSoundPaused() const { return soundPaused_; }
  // The direction a hit of the horse goes: the mount point's -y axis.
  zokxVector3 GetHitDirection() const;
  // The mount point's world position (the origin without one).
  zokxVector3 GetMountPosition() const;

 private:
  struct Catch {
    int32_t frames = 0;
    zokxVector3 position{0.0f, 0.0f, 0.0f};
  };

  void EnterIdling(zokxString);
  void EnterStartDemoWait(zokxString);
  void EnterStartDemo(zokxString);
  void LeaveStartDemo(zokxString);
  void EnterDriving(zokxString);
  int32_t UpdateIdling(int32_t);
  int32_t UpdateStartDemoWait(int32_t);
  int32_t UpdateStartDemo(int32_t);
  int32_t UpdateDriving(int32_t);
  void StopRunSound(int32_t fadeFrames);
  void SelectRoute(int32_t index);
  void NextRoute();
  void PlaceHorse();
  void PlaceBox();
  void StepHorseAlpha();
  void StepSymbol();
  void StepRouteTables();
  void StepCatches();
  bool RoutePasses(int32_t frame) const;

  kxStateManager states_;
  kxStageGimmickAnm route_;
  kxStageGimmickAnm model_;
  kxStageGimmickAnm stone_;
  kxStageGimmickAreaMarker switch_;
  kxStageGimmickDangerArea symbol_;
  kxStageGimmickStrike strike_;
  zokxVector3 placement_{0.0f, 0.0f, 0.0f};
  zokxVector3 switchPosition_{0.0f, 0.0f, 0.0f};
  zokxVector3 velocity_{0.0f, 0.0f, 0.0f};
  zokxVector<Catch> catches_;
  int32_t routeIndex_ = 0;
  int32_t routeRepeat_ = 0;
  float noticeCooldown_ = 0.0f;
  int32_t slowFrames_ = 0;
  int32_t directionFrames_ = 0;
  int32_t caughtLettering_ = 0;
  int32_t symbolFading_ = 0;
  float alpha_ = 1.0f;
  int32_t hasSwitch_ = 0;
  int32_t soundPaused_ = 0;
};
