#pragma once
// The gimmick of the QW stage: a fighter near the switch area starts it;
// after a water-tank cut-in under the gimmick camera, frogs rain in three
// groups onto three of the stage's frog spots (the spot nearest each
// fighter and one drawn at random). Each group first blinks its danger
// sign, then drops its frogs through a tall box that hits each fighter at
// most once. The rain repeats 450 ticks after each drop for the rest of
// the battle. The groups are gimmicks of their own in the character
// manager, so that their hits come back to them.

#include <cstdint>
#include <vector>

#include "battle/player/kxstatemanager.h"
#include "battle/stage/gimmick/kxstagegimmickstrike.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

struct kxStageGimmickSetup;

class kxStageGimmickFrogGroup : public kxStageGimmick {
 public:
  static constexpr const char* kFile = "data/stage/sd06b.tgbin";
  // The box: half extents, how far above the fall it stands, and the ticks
  // of the fall it is live between.
  static constexpr float kBoxHalfXY = 90.0f;
  static constexpr float kBoxHalfZ = 600.0f;
  static constexpr float kBoxLift = 300.0f;
  static constexpr int32_t kBoxOnTick = 25;
  static constexpr int32_t kBoxOffTick = 83;
  static constexpr int32_t kHitStop = 5;

  explicit kxStageGimmickFrogGroup(kxGameObjectContainerInterface& container);
  ~kxStageGimmickFrogGroup() override;

  // The fall, the danger sign, the box and the states ("NoDisp").
  void Prepare();

  void Update() override;
  void Draw() override;
  void OnRoundEnd() override;
  int32_t IsInDanger(const zokxVector3& position) const override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;

  void SetPosition(const zokxVector3& position);
  const zokxVector3& GetPosition() const { return position_; }
  void StartDangerSign();
  bool IsHidden() const { return states_.IsState("NoDisp"); }
  const kxStateManager& GetStates() const { return states_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }
  float GetFallTick() const { return fall_.GetTick(); }
  // Whether the group's box is switched on (it collides while the
  // collision manager runs).
  bool IsBoxLive() const { return boxLive_ != 0; }

 private:
  void EnterActive(zokxString);
  void LeaveActive(zokxString);
  int32_t UpdateNoDisp(int32_t);
  int32_t UpdateDangerSign(int32_t);
  int32_t UpdateActive(int32_t);

  kxStateManager states_;
  kxStageGimmickAnm fall_;
  kxStageGimmickDangerArea danger_;
  zokxVector3 position_{0.0f, 0.0f, 0.0f};
  kxStageGimmickStrike strike_;
  int32_t hitNotified_ = 0;
  int32_t boxLive_ = 0;
  void SetBoxLive(int32_t on);
};

class kxStageGimmickFrogRain : public kxStageGimmick {
 public:
  static constexpr const char* kFile = kxStageGimmickFrogGroup::kFile;
  static constexpr const char* kSpotClump = "sd06bhit";
  static constexpr int32_t kGroupCount = 3;
  static constexpr int32_t kCandidateCount = 7;
  static constexpr float kTriggerRange = 900.0f;
  static constexpr int32_t kPauseTicks = 450;

  explicit kxStageGimmickFrogRain(kxGameObjectContainerInterface& container);
  // Removes its groups from the character manager.
  ~kxStageGimmickFrogRain() override;

  // The switch area, the camera and water animations, the states
  // ("Idling"), and the three groups made in the character manager.
  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  void OnRoundBegin() override;
  void OnTimeStopBegin() override;
  void OnTimeStopEnd() override;
  void OnRoundEnd() override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;
  int32_t IsIdle(int32_t side, int32_t flag) const override;
  int32_t IsInTriggerRange(const kxPlayer* fighter) const override;
  void Boot() override;

  // The candidate spots are read from the stage's hit clump on the first
  // entry of "Idling"; a stage without that clump (or a test) gives them
  // here, and they are then not read.
  void SetCandidateSpots(const std::vector<zokxVector3>& spots);
  const kxStageGimmickAnm& GetWater() const { return water_; }
  const std::vector<zokxVector3>& GetCandidateSpots() const { return candidates_; }
  // The candidate index each group took at the last rain (-1 none).
  int32_t GetGroupSpot(int32_t group) const { return groupSpots_[group < 0 || group >= kGroupCount ? 0 : group]; }
  kxStageGimmickFrogGroup* GetGroup(int32_t group) const;
  const kxStateManager& GetStates() const { return states_; }
  const zokxVector3& GetSwitchPosition() const { return switchPosition_; }
  int32_t HasSwitch() const { return hasSwitch_; }

 private:
  void ReadCandidates();
  // The water tank's materials held at value 1 (lit) while the cut-in
  // waits, or back to their chunks' values.
  void SetWaterMaterials(int32_t lit);
  void ChooseSpots();

  void EnterIdling(zokxString);
  void EnterStartDemoWait(zokxString);
  void EnterStartDemo(zokxString);
  void LeaveStartDemo(zokxString);
  void EnterFalling(zokxString);
  int32_t UpdateIdling(int32_t);
  int32_t UpdateStartDemoWait(int32_t);
  int32_t UpdateStartDemo(int32_t);
  int32_t UpdateFalling(int32_t);
  int32_t UpdateFallingBreak(int32_t);

  kxStateManager states_;
  kxStageGimmickAreaMarker switch_;
  zokxVector3 switchPosition_{0.0f, 0.0f, 0.0f};
  int32_t hasSwitch_ = 0;
  kxStageGimmickAnm camera_;
  kxStageGimmickAnm water_;
  std::vector<zokxVector3> candidates_;
  bool candidatesRead_ = false;
  uint32_t groups_[kGroupCount] = {0, 0, 0};
  int32_t groupSpots_[kGroupCount] = {-1, -1, -1};
  int32_t rainSoundPlayed_ = 0;
};
