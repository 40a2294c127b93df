#pragma once
// The gimmick of the Zub stage: once a fighter's life falls to half, a
// switch area shows on the floor; a fighter knocked down inside it boots
// the gimmick: a cut-in under the gimmick camera, then a wall rises on one
// of seven floor spots, the one on screen farthest from the fighters. The
// first fighter to reach the wall in time receives heart-heat gauge (with
// slow motion and a banner); a wall nobody reaches expires and another
// rises later. Two bystanders react. Everything it reads comes from the
// stage's gimmick file (kFile).

#include <cstdint>

#include "battle/stage/gimmick/kxstagegimmickbooted.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

struct kxStageGimmickSetup;

class kxStageGimmickHealWall : public kxStageGimmickBooted {
 public:
  static constexpr const char* kFile = "data/stage/_SPEC/sd07a.tgbin";
  static constexpr int32_t kSpotCount = 7;
  static constexpr int32_t kBannerCount = 4;
  // A fighter this close to the wall across the floor, and no higher, may
  // take it.
  static constexpr float kReachRange = 80.0f;
  static constexpr float kReachHeight = 300.0f;
  static constexpr float kGaugeAmount = 100.0f;
  static constexpr int32_t kGaugeKind = 7;
  // The wall's phases.
  enum Wall : int32_t {
    kWallIdle = 0,
    kWallCutIn = 1,
    kWallRising = 2,
    kWallActive = 3,
    kWallExpired = 4,
    kWallUsed = 5
  };

  explicit kxStageGimmickHealWall(kxGameObjectContainerInterface& container);
  ~kxStageGimmickHealWall() override;

  // Loads the spots, the switch, the bystanders, the cut-in, the wall and
  // the shine from the stage's gimmick file and registers the states
  // ("BootReady" first).
  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  void OnRoundBegin() override;
  void OnRoundEnd() override;
  int32_t HasPoint() const override;
  int32_t GetPoint(zokxVector3* out) const override;

  int32_t GetSpot() const { return spot_; }
  const zokxVector3& GetSpotPosition(int32_t i) const { return spots_[i < 0 || i >= kSpotCount ? 0 : i].position; }
  const kxStageGimmickDangerArea& GetSpotArea(int32_t i) const { return spots_[i < 0 || i >= kSpotCount ? 0 : i].area; }
  const zokxVector3& GetWallPosition() const { return wallPosition_; }
  int32_t GetWallState() const { return wallState_; }
  int32_t GetWallFrames() const { return wallFrames_; }
  // The side that took the last wall, -1 none.
  int32_t GetTaker() const { return taker_; }
  int32_t GetBystanderAnimation(int32_t i) const { return bystanders_[i & 1].anm.GetIndex(); }
  int32_t IsSuspended() const { return suspended_; }

 private:
  struct Bystander {
    kxStageGimmickAnm anm;
    int32_t frames = 0;
  };
  struct Spot {
    zokxVector3 position{0.0f, 0.0f, 0.0f};
    kxStageGimmickDangerArea area;
  };

  void ResetAll();
  void RegisterStates();
  void SetWallState(int32_t state);
  void StepWall(bool mayAct);
  bool IsWallFinished() const;
  // The fighter who takes the active wall now, or null.
  kxPlayer* FindTaker() const;
  void GiveWall(kxPlayer* fighter);
  void StepBystanders();
  void StartCue(int32_t kind);
  void StepCue();
  bool IsCueReady() const;
  void ChooseSpot();

  void EnterFirstBoot(zokxString);
  void EnterGimmick(zokxString);
  void EnterNotice(zokxString);
  int32_t UpdateBootReady(int32_t);
  int32_t UpdateNoBoot(int32_t);
  int32_t UpdateBootWait(int32_t);
  int32_t UpdateFirstBoot(int32_t);
  int32_t UpdateGimmick(int32_t);
  int32_t UpdateReady(int32_t);
  int32_t UpdateNotice(int32_t);

  Spot spots_[kSpotCount];
  int32_t spot_ = -1;
  int32_t wallState_ = kWallIdle;
  int32_t wallFrames_ = 0;
  zokxVector3 wallPosition_{0.0f, 0.0f, 0.0f};
  kxStageGimmickAnm cutIn_;
  kxStageGimmickAnm wall_;
  kxStageGimmickAnm shine_;
  Bystander bystanders_[2];
  int32_t cueKind_ = 0;
  int32_t cueFrames_ = 0;
  int32_t suspended_ = 0;
  int32_t taker_ = -1;
};
