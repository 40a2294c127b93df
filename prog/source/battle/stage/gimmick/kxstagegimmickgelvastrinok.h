#pragma once
// The gimmick of the ZEQ stage: a painting hangs on the stage. A fighter
// knocked down near the switch boots it: a cut-in plays and the painting
// leaves its frame; after a warning time the painting, GelvaStrinok, flies
// once along a fixed route over the stage, hurting each fighter it touches
// once, then the gimmick rests until the round ends, when the painting
// hangs again and the gimmick can be set off anew. Close to the camera the
// painting turns transparent. Everything it reads comes from the stage's
// gimmick file (kFile) and the stage's painting clump.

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

class kxStageGimmickGelvaStrinok : public kxStageGimmickBooted {
 public:
  static constexpr const char* kFile = "data/stage/sd04b.tgbin";
  static constexpr int32_t kBannerCount = 4;
  // The route's coordinate the painting follows.
  static constexpr const char* kRouteNode = "ecmn_dmy001";
  // The stage clump that holds the hanging painting, and the painting.
  static constexpr const char* kStageClump = "sd04b_trans";
  static constexpr const char* kStagePainting = "t_sd04b_pict00";
  // The painting's steps and animations.
  enum Step : int32_t { kIdle = 0, kCutIn = 1, kWaiting = 3, kFlying = 4, kLeaving = 5 };
  enum Picture : int32_t { kPictureRest = 0, kPictureAttack = 1, kPictureReturn = 2 };

  explicit kxStageGimmickGelvaStrinok(kxGameObjectContainerInterface& container);
  ~kxStageGimmickGelvaStrinok() override;

  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  void OnTimeStopBegin() override;
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  int32_t HasDanger() const override;
  int32_t IsInDanger(const zokxVector3& position) const override;

  int32_t GetStep() const { return step_; }
  int32_t GetPicture() const { return picture_; }
  const zokxVector3& GetPosition() const { return position_; }
  float GetOpacity() const { return opacity_; }
  // The route animation's time (1/3000 s) and end.
  int32_t GetRouteTime() const { return route_.GetFrame(); }
  int32_t GetRouteEnd() const { return route_.GetEndFrame(); }
  int32_t IsDirectionRunning() const { return direction_; }
  int32_t GetDirectionFrames() const { return directionFrames_; }
  kxStageGimmickStrike& GetStrike() { return strike_; }

 private:
  static void ShowCountdownNotice(void* self, int32_t notice);
  void ShowGelvaNotice(int32_t notice);
  void RegisterStates();
  void SetPicture(int32_t picture);
  void SetStagePainting(float opacity);
  void ResetActor();
  void StartCutIn();
  void StartVisit();
  void StepActor();
  void MoveToRoute();
  void PlaceBox();

  void EnterFirstBoot(zokxString);
  void EnterGimmick(zokxString);
  void EnterReady(zokxString);
  void EnterNotice(zokxString);
  int32_t UpdateNoBoot(int32_t);
  int32_t UpdateBootWait(int32_t);
  int32_t UpdateFirstBoot(int32_t);
  int32_t UpdateGimmick(int32_t);
  int32_t UpdateNotice(int32_t);

  kxStageGimmickNoticeTimer notices_;
  // The painting.
  int32_t step_ = kIdle;
  int32_t frames_ = 0;
  zokxVector3 position_{0.0f, 0.0f, 0.0f};
  zokxVector3 previous_{0.0f, 0.0f, 0.0f};
  zokxVector3 velocity_{0.0f, 0.0f, 0.0f};
  zokxVector3 target_{0.0f, 0.0f, 0.0f};
  int32_t picture_ = -1;
  kxStageGimmickAnm pictureAnm_;
  kxStageGimmickAnm route_;
  kxStageGimmickAnm cutIn_;
  float opacity_ = 1.0f;
  int32_t direction_ = 0;
  int32_t directionFrames_ = 0;
  // The danger point and the switch.
  zokxVector3 dangerPosition_{0.0f, 0.0f, 0.0f};
  kxStageGimmickDangerArea danger_;
  kxStageGimmickStrike strike_;
};
