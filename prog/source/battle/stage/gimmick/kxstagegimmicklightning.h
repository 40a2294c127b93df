#pragma once
// The gimmick of the sd04a stage: set off from its switch area, it darkens
// the whole stage for its cut-in, warns three times, then three bolts of
// lightning strike at three of seven floor spots (two of them the spots
// nearest the fighters) while the stage darkens gradually; a fighter in a
// bolt's first frames takes the stage's gimmick damage, except the two
// characters the lightning charges instead. Afterwards the stage brightens
// again and the gimmick rests until the round ends.
//
// The stage's darkness is the draw environment's brightness rate: the
// gimmick reads it at set-up and writes its own current brightness into it
// while it eases, and always leaves the set-up value behind at a round end,
// a battle direction that stops it, and its release.

#include <cstdint>

#include "battle/stage/gimmick/kxstagegimmickcommon.h"

class kxStageGimmickLightning : public kxStageGimmickCommon {
 public:
  static constexpr const char* kFile = "data/stage/sd04a.tgbin";
  static constexpr const char* kBoltAnm = "sd04a_gim_atk_lightning00";
  static constexpr int32_t kPartTotal = 3;
  static constexpr int32_t kSpotTotal = 7;
  static constexpr int32_t kWarningTotal = 3;
  static constexpr int32_t kHitOnTick = 1;
  static constexpr int32_t kHitOffTick = 3;
  static constexpr int32_t kHitStop = 5;
  static constexpr float kAreaRadius = 500.0f;
  // The banner shown when a bolt first touches a fighter.
  static constexpr int32_t kExecuteBanner = 3;
  // The stage's brightness during the cut-in and the strikes.
  static constexpr float kDarkBrightness = 0.3f;
  static constexpr float kEaseRate = 0.3f;
  static constexpr float kSnapDistance = 0.05f;
  // The characters a bolt charges instead of hurting, and the event they get.
  static constexpr int32_t kChargedCharacters[2] = {30, 60};
  static constexpr const char* kChargeEvent = "GetGimmickElectric";

  explicit kxStageGimmickLightning(kxGameObjectContainerInterface& container);
  ~kxStageGimmickLightning() override;

  void Setup(const kxStageGimmickSetup& setup) override;
  void Update() override;
  void Release() override;
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;

  void OnFirstDemoEnter() override;
  void OnFirstDemoLeave() override;
  void OnDangerExecuteEnter() override;
  void OnDangerExecuteLeave() override;
  void UpdateFirstDemo() override;
  void UpdateDangerExecute() override;
  const char* GetSpecFileName() const override { return kFile; }
  const char* GetFirstDemoAnmName() const override { return "sd04a_gim_cut_in00"; }
  const char* GetAreaModelName() const override { return "sd04a_gimmick_area00"; }
  const char* GetPartDangerModelName() const override { return "sd04a_gimmick_danger00"; }
  const char* GetPartAnmName(int32_t index) const override;
  const char* GetAreaNodeName() const override { return "gim_switch"; }
  const char* GetSpotNodeName(int32_t index) const override;
  int32_t GetPartCount() const override { return kPartTotal; }
  int32_t GetSpotCount() const override { return kSpotTotal; }
  float GetAreaScale() const override { return 1.0f; }
  float GetAreaRadius() const override { return kAreaRadius; }
  float GetPartHalfExtentXY(int32_t) const override { return 100.0f; }
  float GetPartHalfExtentZ(int32_t) const override { return 500.0f; }
  int32_t GetPartHitOnTick(int32_t) const override { return kHitOnTick; }
  int32_t GetPartHitOffTick(int32_t) const override { return kHitOffTick; }
  int32_t GetWarningCount() const override { return kWarningTotal; }
  int32_t GetPartShapeKind() const override { return kShapeBox; }
  // The bolts strike once a round: "Wait" never asks for another.
  bool CanRequestDanger() const override { return false; }
  kxUiObject* CreateWarning(int32_t index) override;
  kxUiObject* CreateExecuteEffect() override;
  void OnPartHit(Part& part, kxPlayer* fighter, const kxCollisionContact& contact, int32_t index) override;
  void OnDangerRequest() override;

  float GetBaseBrightness() const { return baseBrightness_; }
  float GetTargetBrightness() const { return targetBrightness_; }
  float GetCurrentBrightness() const { return currentBrightness_; }

 private:
  // One step of the current brightness toward the target, written to the
  // draw environment; nothing while it stands at the target.
  void EaseBrightness();
  void AimBrightness(float target, float rate);
  // Target, current and the draw environment's rate at the set-up value.
  void RestoreBrightness();
  // Every bolt hidden and stopped, its marker hidden, its collision off.
  void StopBolts();

  float baseBrightness_ = 1.0f;
  float targetBrightness_ = 1.0f;
  float easeRate_ = 1.0f;
  float currentBrightness_ = 1.0f;
  int32_t executeBanner_ = 0;
};
