#pragma once
// The gimmick of the QIX stage: Tirvask rests at his home point beside a
// companion. A fighter knocked down near the switch boots it: a cut-in,
// then a danger zone blinks along his route while a three-step notice with
// voice lines counts down, and four seconds later he runs the route; a box
// around him hurts each fighter he touches once. Close to the camera he
// turns transparent. When the run ends he stops, the zone fades, the
// companion reacts and the gimmick stays quiet for the rest of the battle;
// each round end puts him back home. Everything it reads comes from the
// stage's gimmick file (kFile).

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

class kxStageGimmickTirvask : public kxStageGimmickBooted {
 public:
  static constexpr const char* kFile = "data/stage/sd08a.tgbin";
  static constexpr int32_t kBannerCount = 4;
  // The route's coordinate the runner follows.
  static constexpr const char* kRouteNode = "ecmn_dmy001";
  // The runner's steps and animations.
  enum Step : int32_t { kCutIn = 1, kWaiting = 3, kRunning = 4, kResting = 5 };
  enum Animation : int32_t { kAnmIdle = 0, kAnmRun = 1, kAnmStop = 3, kAnmRest = 4 };

  explicit kxStageGimmickTirvask(kxGameObjectContainerInterface& container);
  ~kxStageGimmickTirvask() override;

  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  void OnTimeStopBegin() override;
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;

  int32_t GetStep() const { return step_; }
  int32_t GetAnimation() const { return animation_; }
  const zokxVector3& GetRunnerPoint() const { return point_; }
  float GetOpacity() const { return opacity_; }
  // The route animation's time (1/3000 s), -1 without one.
  int32_t GetRouteTime() const;
  int32_t GetRouteEnd() const;
  int32_t GetCompanionStep() const { return companionStep_; }
  const kxStageGimmickNoticeTimer& GetNotices() const { return notices_; }
  int32_t IsVoiceTimerRunning() const { return voiceRunning_; }
  int32_t GetVoiceFrames() const { return voiceFrames_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }

 private:
  static void ShowCountdownNotice(void* self, int32_t notice);
  void RegisterStates();
  void SelectAnimation(int32_t animation);
  void ResetRunner();
  void StartCutIn();
  void StartRun();
  void StepRunner();
  void RefreshPoint();
  void UpdateOpacity();
  void SetCompanion(int32_t step);
  void StepCompanion();
  void StepVoiceTimer();
  void PlaceBox();

  void EnterFirstBoot(zokxString);
  void EnterGimmick(zokxString);
  int32_t UpdateNoBoot(int32_t);
  int32_t UpdateBootWait(int32_t);
  int32_t UpdateFirstBoot(int32_t);
  int32_t UpdateGimmick(int32_t);
  int32_t UpdateReady(int32_t);

  kxStageGimmickNoticeTimer notices_;
  // The runner.
  int32_t step_ = 0;
  int32_t stepFrames_ = 0;
  zokxVector3 point_{0.0f, 0.0f, 0.0f};
  zokxVector3 previousPoint_{0.0f, 0.0f, 0.0f};
  zokxVector3 movement_{0.0f, 0.0f, 0.0f};
  int32_t animation_ = kAnmIdle;
  kxStageGimmickAnm runner_;
  kxStageGimmickAnm route_;
  kxStageGimmickAnm cutIn_;
  int32_t shortDirection_ = 0;
  int32_t shortDirectionFrames_ = 0;
  int32_t idleFrames_ = 0;
  float opacity_ = 0.0f;
  float runnerAlpha_ = 0.0f;
  // The companion.
  zokxVector3 companionPosition_{0.0f, 0.0f, 0.0f};
  int32_t companionStep_ = 0;
  kxStageGimmickAnm companion_;
  // The danger zone and the switch.
  kxStageGimmickDangerArea zone_;
  // The voices after a hit, once the runner stops.
  int32_t voiceRunning_ = 0;
  int32_t voiceFrames_ = 0;
  int32_t hitLanded_ = 0;
  kxStageGimmickStrike strike_;
};
