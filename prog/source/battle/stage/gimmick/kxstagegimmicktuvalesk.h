#pragma once
// The gimmick of the second Yekcastle stage: Tuvalesk waits off stage. A
// fighter knocked down near the switch boots it: a cut-in, then he drops
// again and again onto one of seven danger points, the one nearest the
// fighters' midpoint, after a blinking marker and a three-step notice; a
// fighter inside his box when he lands takes the stage's gimmick damage
// (once a visit). The fighters' attacks can knock him away. After each
// visit he returns, and comes again two seconds later, until the round
// ends. Everything it reads comes from the stage's gimmick file (kFile).

#include <cstdint>

#include "battle/stage/gimmick/kxstagegimmickbooted.h"
#include "battle/stage/gimmick/kxstagegimmicknoticetimer.h"
#include "battle/stage/gimmick/kxstagegimmickstrike.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

class BVSphere;
struct kxCollisionContact;
struct kxStageGimmickSetup;

// Tuvalesk himself: where he is and goes, his animation and step.
struct kxStageGimmickTuvaleskActor {
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  zokxVector3 previous{0.0f, 0.0f, 0.0f};
  zokxVector3 facing{0.0f, 1.0f, 0.0f};
  zokxVector3 target{0.0f, 0.0f, 0.0f};
  zokxVector3 knockDirection{0.0f, 0.0f, 0.0f};
  float knockSpeed = 1.0f;
  kxStageGimmickAnm anm;
  int32_t step = 0;
  // Updates in the step.
  int32_t frames = 0;
  int32_t active = 0;
  int32_t firstDrop = 0;
};

class kxStageGimmickTuvalesk : public kxStageGimmickBooted {
 public:
  static constexpr const char* kFile = "data/stage/sd03b.tgbin";
  static constexpr int32_t kPointCount = 7;
  static constexpr int32_t kBannerCount = 4;
  // The bone whose height the box takes.
  static constexpr const char* kSpineNode = "m3jow01t0 spine";
  // The actor's steps.
  enum Step : int32_t {
    kWaitFirst = 0,
    kWait = 1,
    kVisit = 2,
    kFall = 3,
    kLand = 4,
    kStand = 5,
    kEscape = 6,
    kKnocked = 7,
    kReturn = 8,
    kCutIn = 9
  };

  explicit kxStageGimmickTuvalesk(kxGameObjectContainerInterface& container);
  ~kxStageGimmickTuvalesk() override;

  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  void OnRoundBegin() override;
  void OnTimeStopBegin() override;
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;
  // True until the first round begins: he neither moves nor draws.
  virtual bool IsActorHeld() const { return roundStarted_ == 0; }
  // A fighter's attack or a skill object met his damage sphere.
  void OnDamageSphereHit(const kxCollisionContact& contact);

  const kxStageGimmickTuvaleskActor& GetActor() const { return actor_; }
  int32_t GetPoint() const { return point_; }
  const zokxVector3& GetPointPosition(int32_t i) const { return points_[i < 0 || i >= kPointCount ? 0 : i].position; }
  const kxStageGimmickDangerArea& GetPointArea(int32_t i) const {
    return points_[i < 0 || i >= kPointCount ? 0 : i].area;
  }
  const kxStageGimmickNoticeTimer& GetNotices() const { return notices_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }
  BVSphere* GetDamageSphere() const { return sphere_; }
  // The damage sphere is on.
  bool IsSphereEnabled() const { return sphereOn_ != 0; }

 private:
  struct Point {
    zokxVector3 position{0.0f, 0.0f, 0.0f};
    kxStageGimmickDangerArea area;
  };

  static void ShowCountdownNotice(void* self, int32_t notice);
  static void OnSphereContact(void* self, kxCollisionContact* contact);
  void ShowTuvaleskNotice(int32_t notice);
  void RegisterStates();
  void CreateSphere();
  void SetSphereEnabled(int32_t on);
  void ResetActor();
  void SetStep(int32_t step);
  void StepActor();
  void StartVisit();
  void ChoosePoint();
  void UpdatePose();
  void FollowActor();
  void UpdatePoints();
  // In his fall, or in the first three ticks of his landing.
  bool InAttackWindow() const;
  bool InLandingWindow() const;

  void EnterFirstBoot(zokxString);
  void EnterGimmick(zokxString);
  void EnterReady(zokxString);
  void EnterNotice(zokxString);
  int32_t UpdateNoBoot(int32_t);
  int32_t UpdateBootWait(int32_t);
  int32_t UpdateFirstBoot(int32_t);
  int32_t UpdateGimmick(int32_t);
  int32_t UpdateReady(int32_t);
  int32_t UpdateNotice(int32_t);

  int32_t roundStarted_ = 0;
  kxStageGimmickNoticeTimer notices_;
  kxStageGimmickTuvaleskActor actor_;
  Point points_[kPointCount];
  int32_t point_ = 0;
  kxStageGimmickStrike strike_;
  BVSphere* sphere_ = nullptr;
  int32_t sphereOn_ = 0;
};
