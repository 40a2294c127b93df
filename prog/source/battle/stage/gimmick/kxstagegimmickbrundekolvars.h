#pragma once
// The gimmick of the village stage: a creature rests by the stage. A
// fighter near the switch sets it off: after a cut-in under its own camera
// it attacks again and again, in this and the following rounds. Each
// attack picks the landing spot nearest the fighter a life-weighted draw
// chose, flashes a danger marker there while three notices play, leaps
// onto the spot (a sphere around it hurts whoever it lands on, once a
// side), turns, leaps back, turns to its old facing and rests 450 duel
// frames before the next attack. A landed hit gives a short slow motion
// and letterings. Everything it reads comes from the stage's gimmick file.

#include <cstdint>

#include "battle/player/kxstatemanager.h"
#include "battle/stage/gimmick/kxstagegimmickstrike.h"
#include "math/zokxquaternion.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

class BVSphere;
class kxUiObject;
struct kxCollisionContact;
struct kxStageGimmickSetup;

class kxStageGimmickBrundeKolvars : public kxStageGimmick {
 public:
  static constexpr const char* kFile = "data/stage/_SPEC/sa07a.tgbin";
  // The creature's coordinate that carries its body.
  static constexpr const char* kBodyNode = "gim_s07a_xow01t0 trall";
  static constexpr int32_t kBannerCount = 4;
  static constexpr int32_t kSpotCount = 6;
  static constexpr float kTriggerRange = 700.0f;
  // The spot search reaches this far from the chosen fighter.
  static constexpr float kSpotReach = 10000.0f;
  // Leap-in times (1/3000 s) of the landing, when the sphere hurts.
  static constexpr int32_t kLandFrom = 1750;
  static constexpr int32_t kLandTo = 1900;
  static constexpr float kSphereRadius = 100.0f;
  // Duel frames of rest between two attacks.
  static constexpr int32_t kRestTicks = 450;
  static constexpr float kSubDamage = 20.0f;

  // The creature's animations by index.
  enum Motion : int32_t {
    kFirstRest = 0,
    kRest = 1,
    kJumpIn = 2,
    kLanded = 3,
    kTurn = 4,
    kJumpOut = 5,
    kTurnBack = 6,
  };

  explicit kxStageGimmickBrundeKolvars(kxGameObjectContainerInterface& container);
  ~kxStageGimmickBrundeKolvars() override;

  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  void OnRoundBegin() override;
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;
  int32_t IsIdle(int32_t side, int32_t flag) const override;
  int32_t IsInTriggerRange(const kxPlayer* fighter) const override;
  void Boot() override;

  // The sphere's contact (the collision pass's callback).
  void CollectContact(const kxCollisionContact& contact);

  // The spot nearest `at` across the floor among those within reach, the
  // higher-numbered first on a tie; with none in reach, the nearest.
  static int32_t NearestSpot(const zokxVector3* spots, int32_t count, const zokxVector3& at);

  kxStateManager& GetStates() { return states_; }
  const kxStateManager& GetStates() const { return states_; }
  const kxStageGimmickAnm& GetCreature() const { return creature_; }
  const kxStageGimmickAnm& GetCutIn() const { return cutIn_; }
  const kxStageGimmickDangerArea& GetDanger() const { return danger_; }
  const zokxVector3& GetSpot(int32_t index) const { return spots_[index]; }
  const zokxVector3& GetSwitchPosition() const { return switchPosition_; }
  const zokxVector3& GetJumpTarget() const { return jumpTarget_; }
  int32_t GetTarget() const { return target_; }
  int32_t GetSpotIndex() const { return spotIndex_; }
  int32_t GetJumpPhase() const { return phase_; }
  int32_t GetNoticeIndex() const { return noticeIndex_; }
  int32_t GetPendingCatchCount() const { return static_cast<int32_t>(catches_.size()); }
  int32_t IsSphereEnabled() const { return sphereOn_; }
  BVSphere* GetSphere() const { return sphere_; }

 private:
  struct Catch {
    int32_t frames = 0;
    zokxVector3 position{0.0f, 0.0f, 0.0f};
  };

  static void OnSphereContact(void* self, kxCollisionContact* contact);
  void RegisterStates();
  void CreateSphere();
  void SetSphereEnabled(int32_t on);
  void ChangeMotion(int32_t motion);
  zokxVector3 BodyPosition() const;
  void StepNotices();
  void StepLeap();
  void DealContactDamage();
  void StepCatches();

  void EnterStandby(zokxString);
  void EnterDemoWait(zokxString);
  void EnterDemo(zokxString);
  void EnterActive(zokxString);
  void EnterDriving(zokxString);
  void EnterWaite(zokxString);
  int32_t UpdateStandby(int32_t);
  int32_t UpdateDemoWait(int32_t);
  int32_t UpdateDemo(int32_t);
  int32_t UpdateActive(int32_t);
  int32_t UpdateDriving(int32_t);
  int32_t UpdateWaite(int32_t);

  kxStateManager states_;
  kxStageGimmickAnm prop_;
  kxStageGimmickAnm creature_;
  kxStageGimmickAreaMarker switch_;
  kxStageGimmickDangerArea danger_;
  kxStageGimmickAnm cutIn_;
  zokxVector3 switchPosition_{0.0f, 0.0f, 0.0f};
  zokxVector3 spots_[kSpotCount];
  int32_t hitCooldown_ = 0;
  int32_t slowFrames_ = 0;
  BVSphere* sphere_ = nullptr;
  int32_t sphereOn_ = 0;
  zokxVector<kxStageGimmickStrike::Contact> contacts_;
  kxPlayer* hitLast_ = nullptr;
  int32_t bigLettering_ = 0;
  zokxVector<Catch> catches_;
  int32_t firstHit_ = 0;
  int32_t noticeIndex_ = -1;
  kxUiObject* notice_ = nullptr;
  int32_t noticeShown_ = 0;
  int32_t target_ = -1;
  int32_t spotIndex_ = -1;
  zokxVector3 jumpStart_{0.0f, 0.0f, 0.0f};
  zokxVector3 jumpTarget_{0.0f, 0.0f, 0.0f};
  zokxQuaternion turnStart_;
  zokxQuaternion turnEnd_;
  zokxQuaternion savedFacing_;
  zokxQuaternion rotation_;
  int32_t phase_ = 1;
};
