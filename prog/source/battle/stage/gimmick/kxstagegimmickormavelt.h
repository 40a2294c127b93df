#pragma once
// The gimmick of the Zembu bridge stage: a knife thrower by the stage. A
// fighter knocked down near the switch boots it: a cut-in of the thrower
// under its own camera (the fighters hidden), then a danger lane blinks on
// the floor while a three-step notice counts down, and four seconds later
// the throw sweeps a box through the lane, hurting each fighter it touches
// once. Then it rests until the round ends. Everything it reads comes from
// the stage's gimmick file (kFile).

#include <cstdint>

#include "battle/stage/gimmick/kxstagegimmickbooted.h"
#include "battle/stage/gimmick/kxstagegimmicknoticetimer.h"
#include "battle/stage/gimmick/kxstagegimmickstrike.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickdangerarea.h"
#include "system/stage/kxstageeffect.h"

struct kxStageGimmickSetup;

class kxStageGimmickOrmaVelt : public kxStageGimmickBooted {
 public:
  static constexpr const char* kFile = "data/stage/sa03e.tgbin";
  static constexpr int32_t kBannerCount = 4;
  // The coordinate of the throw animation the knife's box follows.
  static constexpr const char* kKnifeNode = "ecmn_dmy004_collision";
  // The thrower's steps.
  enum Step : int32_t { kIdle = 0, kCutIn = 1, kWaiting = 3, kThrowing = 4, kThrown = 5 };

  explicit kxStageGimmickOrmaVelt(kxGameObjectContainerInterface& container);
  ~kxStageGimmickOrmaVelt() override;

  // The danger lane's marker, the switch, the thrower's animations, the
  // states ("BootReady" requested) and the knife's box at the record's
  // position.
  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  void OnRoundBegin() override;
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;

  int32_t GetStep() const { return step_; }
  // 1 while the throw's particles show and its effect is hidden (the
  // thrower's own play), 0 once a lock or a direction swapped them back.
  int32_t GetEffectsHidden() const { return effectsHidden_; }
  int32_t GetStepFrames() const { return stepFrames_; }
  const zokxVector3& GetKnifePoint() const { return point_; }
  const zokxVector3& GetKnifeMovement() const { return movement_; }
  const kxStageGimmickNoticeTimer& GetNotices() const { return notices_; }
  const kxStageGimmickDangerArea& GetLane() const { return lane_; }
  int32_t IsShortDirectionRunning() const { return shortDirection_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }
  // The thrower's animation (its particle root and effect).
  const kxStageGimmickAnm& GetThrow() const { return throw_; }

 private:
  static void ShowCountdownNotice(void* self, int32_t notice);
  void RegisterStates();
  void ResetThrower();
  void ResetForNextRound();
  void StepThrower();
  void TrackKnife();
  void StartCutIn();
  void StartAttack();
  void StartShortDirection();
  // The throw's particle root hidden (1) or shown (0), its effect the other
  // way round; the flag follows.
  void SwapThrowerEffects(int32_t rootHidden);

  void EnterFirstBoot(zokxString);
  void EnterGimmick(zokxString);
  int32_t UpdateBootReady(int32_t);
  int32_t UpdateNoBoot(int32_t);
  int32_t UpdateBootWait(int32_t);
  int32_t UpdateFirstBoot(int32_t);
  int32_t UpdateGimmick(int32_t);
  int32_t UpdateReady(int32_t);

  kxStageGimmickNoticeTimer notices_;
  // The thrower.
  int32_t step_ = kIdle;
  int32_t stepFrames_ = 0;
  zokxVector3 point_{0.0f, 0.0f, 0.0f};
  zokxVector3 previousPoint_{0.0f, 0.0f, 0.0f};
  zokxVector3 movement_{0.0f, 0.0f, 0.0f};
  kxStageGimmickAnm throw_;
  kxStageGimmickAnm cutIn_;
  int32_t shortDirection_ = 0;
  int32_t effectsHidden_ = 1;
  int32_t shortDirectionFrames_ = 0;
  // The danger lane and the switch.
  zokxVector3 lanePosition_{0.0f, 0.0f, 0.0f};
  kxStageGimmickDangerArea lane_;
  kxStageGimmickStrike strike_;
};
