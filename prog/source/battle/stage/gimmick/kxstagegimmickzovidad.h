#pragma once
// The gimmick of the Morvanto arena: a fighter near the switch sets off a
// long cut-in under its own camera while the fighters are hidden. One
// second into it every skill object is removed, both fighters are
// interrupted and "StartGimmickZovidad" is posted. When it ends both
// fighters drop dead-like under a sleep overlay in front of the camera;
// when the overlay has played out they are knocked down, get status
// condition 50 and "EndGimmickZovidad" is posted, the HUD's stage icon
// shows, and the gimmick sleeps for the rest of the battle (the icon is
// hidden again at each later round begin and on "ResetPowerUp").
// Everything it reads comes from the stage's gimmick file (kFile).

#include <cstdint>

#include "adventure/base/kxadvbaseanm.h"
#include "battle/player/kxstatemanager.h"
#include "math/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickanm.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/kxstageeffect.h"

struct kxStageGimmickSetup;
class kxUiObject;

class kxStageGimmickZovidad : public kxStageGimmick {
 public:
  static constexpr const char* kFile = "data/stage/sa05a.tgbin";
  static constexpr int32_t kBannerCount = 4;
  static constexpr float kTriggerRange = 700.0f;
  // The cut-in time (1/3000 s) at which the field is cleared.
  static constexpr int32_t kClearTime = 3000;
  // The status condition both fighters get at the end, and its argument.
  static constexpr int32_t kSleepCondition = 50;
  static constexpr float kSleepConditionValue = 1.5f;
  // The control flag bit held while the fighters lie asleep.
  static constexpr uint32_t kSleepFlag = 0x20u;

  explicit kxStageGimmickZovidad(kxGameObjectContainerInterface& container);
  ~kxStageGimmickZovidad() override;

  void Setup(const kxStageGimmickSetup& setup);

  void Update() override;
  void Draw() override;
  void OnRoundBegin() override;
  void OnRoundEnd() override;
  void OnEvent(const kxEventRecord* event) override;
  void Trigger(int32_t side) override;
  int32_t IsIdle(int32_t side, int32_t flag) const override;
  int32_t IsInTriggerRange(const kxPlayer* fighter) const override;
  void Boot() override;

  const kxStateManager& GetStates() const { return states_; }
  const kxStageGimmickAnm& GetMain() const { return main_; }
  const kxAdvBaseAnm& GetOverlay() const { return overlay_; }
  const kxStageGimmickAreaMarker& GetSwitch() const { return switch_; }
  int32_t GetNoticeIndex() const { return noticeIndex_; }
  int32_t IsNearEnd() const { return nearEnd_; }
  int32_t GetOpponentSide() const { return opponentSide_; }
  // The overlay's animation is its end ("gim_sa05a_ui_sleep_ed").
  int32_t IsOverlayEnding() const { return overlayEnding_; }

 private:
  void RegisterStates();
  void StepNotices();
  void PlaceOverlay();
  void HideIcon();

  void EnterStandby(zokxString);
  void EnterDemoWait(zokxString);
  void EnterDemo(zokxString);
  void EnterActive(zokxString);
  int32_t UpdateStandby(int32_t);
  int32_t UpdateDemoWait(int32_t);
  int32_t UpdateDemo(int32_t);
  int32_t UpdateActive(int32_t);

  kxStateManager states_;
  kxStageGimmickAreaMarker switch_;
  zokxVector3 switchPosition_{0.0f, 0.0f, 0.0f};
  // The idle scene, then the cut-in.
  kxStageGimmickAnm main_;
  kxAdvBaseAnm overlay_;
  int32_t overlayEnding_ = 0;
  int32_t noticeIndex_ = -1;
  kxUiObject* notice_ = nullptr;
  // The first notice has been asked of the HUD.
  int32_t noticeShown_ = 0;
  int32_t nearEnd_ = 0;
  int32_t opponentSide_ = -1;
};
