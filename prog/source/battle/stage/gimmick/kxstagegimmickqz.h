#pragma once
// The gimmick of the sd06c stage: once set off from its switch area (and
// after its cut-in) a creature (wiv) drops onto the floor spot nearest the
// fighter of the side that set it off. A fighter the falling creature
// touches is locked ("LockGimmickQZ"); when that fighter then tumbles the
// creature attacks, and when it goes down the creature binds it into the
// bind-down action and loops over it until the fighter leaves that action,
// which releases the lock ("UnLockGimmickQZ"). The drop does not repeat
// within a round.

#include <cstdint>

#include "battle/stage/gimmick/kxstagegimmickcommon.h"

class kxStageGimmickQZ : public kxStageGimmickCommon {
 public:
  static constexpr const char* kFile = "data/stage/sd06c.tgbin";
  static constexpr const char* kLockEvent = "LockGimmickQZ";
  static constexpr const char* kUnlockEvent = "UnLockGimmickQZ";
  static constexpr int32_t kSpotTotal = 7;
  static constexpr int32_t kWarningTotal = 3;
  static constexpr int32_t kHitOnTick = 40;
  static constexpr int32_t kHitOffTick = 50;
  static constexpr int32_t kHitStop = 5;
  static constexpr int32_t kExecuteBanner = 3;
  // The attack starts at this tick of its animation.
  static constexpr int32_t kAttackStartTick = 50;
  // The locked fighter's actions the creature follows.
  static constexpr int32_t kActionDown = 20;
  static constexpr int32_t kActionTumble = 23;
  static constexpr int32_t kActionBindDown = 43;
  // The creature's extra animations, each stepped at its own speed.
  enum Extra : int32_t { kExtraStart = 0, kExtraAttack = 1, kExtraLoop = 2, kExtraEnd = 3, kExtraCount = 4 };
  static float GetExtraSpeed(int32_t extra);

  explicit kxStageGimmickQZ(kxGameObjectContainerInterface& container);

  void Setup(const kxStageGimmickSetup& setup) override;
  void Update() override;
  void Draw() override;
  void Release() override;
  void OnRoundBegin() override;
  void OnRoundEnd() override;

  void OnDangerRequestEnter() override;
  void OnDangerExecuteEnter() override;
  void UpdateFirstDemo() override;
  void UpdateDangerExecute() override;
  // The creature does not come back within the round.
  void UpdateWait() override {}
  const char* GetSpecFileName() const override { return kFile; }
  const char* GetFirstDemoAnmName() const override { return "gim_sd06c_cut_in00"; }
  const char* GetAreaModelName() const override { return "sd06c_gimmick_area00"; }
  const char* GetPartDangerModelName() const override { return "sd06c_gimmick_danger00"; }
  const char* GetPartAnmName(int32_t index) const override;
  const char* GetAreaNodeName() const override { return "gim_switch"; }
  const char* GetSpotNodeName(int32_t index) const override;
  int32_t GetPartCount() const override { return 1; }
  int32_t GetSpotCount() const override { return kSpotTotal; }
  float GetAreaScale() const override { return 7.0f; }
  float GetAreaRadius() const override { return 700.0f; }
  float GetPartHalfExtentXY(int32_t) const override { return 100.0f; }
  float GetPartHalfExtentZ(int32_t) const override { return 50.0f; }
  int32_t GetPartHitOnTick(int32_t) const override { return kHitOnTick; }
  int32_t GetPartHitOffTick(int32_t) const override { return kHitOffTick; }
  int32_t GetWarningCount() const override { return kWarningTotal; }
  bool CanRequestDanger() const override { return false; }
  kxUiObject* CreateWarning(int32_t index) override;
  kxUiObject* CreateExecuteEffect() override;
  void OnPartHit(Part& part, kxPlayer* fighter, const kxCollisionContact& contact, int32_t index) override;
  void OnDangerRequest() override { triggeringSide = triggerSide; }
  // The triggering side is kept before the common boot: a boot without the
  // cut-in enters "DangerRequest", and chooses the spot, at once.
  void Boot() override;

  kxStageGimmickAnm& GetExtra(int32_t extra) { return extras_[extra]; }
  kxPlayer* GetLockedFighter() const { return lockedFighter_; }

  int32_t hasHit = 0;
  // The side that set the drop off (-1 none), kept from the boot.
  int32_t triggeringSide = -1;
  int32_t executeBanner = 0;

 private:
  // The part's danger area hidden, the part stopped and hidden, its
  // collision off.
  void StopPart();
  // Plays the extra animation from its start at its speed.
  void StartExtra(int32_t extra);

  kxStageGimmickAnm extras_[kExtraCount];
  kxPlayer* lockedFighter_ = nullptr;
};
