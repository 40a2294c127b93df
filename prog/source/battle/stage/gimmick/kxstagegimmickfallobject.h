#pragma once
// The gimmick of the sd06a stage: once set off from its switch area (and
// after its cut-in), three heavy objects drop onto three of seven floor
// spots, each dangerous only for the few ticks it lands in. Unlike most
// danger gimmicks it repeats: 450 ticks after a drop it warns and drops
// again while the battle lets gimmicks act.

#include <cstdint>

#include "battle/stage/gimmick/kxstagegimmickcommon.h"

class kxStageGimmickFallObject : public kxStageGimmickCommon {
 public:
  static constexpr const char* kFile = "data/stage/sd06a.tgbin";
  static constexpr int32_t kPartTotal = 3;
  static constexpr int32_t kSpotTotal = 7;
  static constexpr int32_t kWarningTotal = 3;
  static constexpr int32_t kHitOnTick = 30;
  static constexpr int32_t kHitOffTick = 33;
  static constexpr int32_t kHitStop = 5;
  // The banner shown at the first contact of a drop.
  static constexpr int32_t kExecuteBanner = 3;

  explicit kxStageGimmickFallObject(kxGameObjectContainerInterface& container);

  void Setup(const kxStageGimmickSetup& setup) override;
  void Update() override;
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;

  void OnDangerExecuteEnter() override;
  void UpdateFirstDemo() override;
  void UpdateDangerExecute() override;
  const char* GetSpecFileName() const override { return kFile; }
  const char* GetFirstDemoAnmName() const override { return "sd06a_gim_cut_in00"; }
  const char* GetAreaModelName() const override { return "sd06a_gimmick_area00"; }
  const char* GetPartDangerModelName() const override { return "sd06a_gimmick_danger00"; }
  const char* GetPartAnmName(int32_t index) const override;
  const char* GetAreaNodeName() const override { return "gim_switch"; }
  const char* GetSpotNodeName(int32_t index) const override;
  int32_t GetPartCount() const override { return kPartTotal; }
  int32_t GetSpotCount() const override { return kSpotTotal; }
  float GetAreaScale() const override { return 7.0f; }
  float GetAreaRadius() const override { return 700.0f; }
  float GetPartHalfExtentXY(int32_t) const override { return 100.0f; }
  float GetPartHalfExtentZ(int32_t) const override { return 500.0f; }
  int32_t GetPartHitOnTick(int32_t) const override { return kHitOnTick; }
  int32_t GetPartHitOffTick(int32_t) const override { return kHitOffTick; }
  int32_t GetWarningCount() const override { return kWarningTotal; }
  kxUiObject* CreateWarning(int32_t index) override;
  kxUiObject* CreateExecuteEffect() override;
  void OnPartHit(Part& part, kxPlayer* fighter, const kxCollisionContact& contact, int32_t index) override;

  int32_t executeBanner = 0;

 private:
  // Every part's danger area hidden, the part stopped and hidden, its
  // collision off.
  void StopParts();
};
