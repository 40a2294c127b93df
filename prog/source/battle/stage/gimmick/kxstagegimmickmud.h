#pragma once
// The gimmick of the sd05a stage: set off from its switch area, it plays
// its cut-in, after which a crowd of spectators gathers; it warns three
// times, then three pits of mud open at three of seven floor spots (two of
// them the spots nearest the fighters). A fighter standing in an open pit
// is hurt again every 10 duel frames; a pit closes 30 duel frames after
// its damage first lands, and after 300 duel frames every pit goes. The
// cycle repeats after a pause while the battle lets gimmicks act.
//
// Each pit deals its damage as a gimmick object of its own, kept by the
// character manager outside the stage's gimmicks: the damage path finds
// it by the hit record's sender id and tells it when its hit landed.

#include <cstdint>

#include "battle/stage/gimmick/kxstagegimmickcommon.h"

class kxStageGimmickMud;

class kxStageGimmickMudPit : public kxStageGimmick {
 public:
  static constexpr int32_t kOpenEffect = 235;
  static constexpr int32_t kHitEffect = 6;

  explicit kxStageGimmickMudPit(kxGameObjectContainerInterface& container);

  void Update() override {}
  void Draw() override {}
  // The first landed hit starts the owner's close timer of this pit.
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;
  // The pit's hit record on `fighter` at the contact point, queued.
  void Deal(kxPlayer* fighter, const kxCollisionContact& contact);

  kxStageGimmickMud* owner = nullptr;
  int32_t index = 0;
  int32_t hitFlag = 0;
};

class kxStageGimmickMud : public kxStageGimmickCommon {
 public:
  static constexpr const char* kFile = "data/stage/_SPEC/sd05a.tgbin";
  static constexpr const char* kPitStartAnm = "sd05a_gim_mud00_st";
  static constexpr const char* kPitLoopAnm = "sd05a_gim_mud00_lp";
  static constexpr const char* kCrowdAnm = "sd05a_gim_mob_mud00";
  static constexpr int32_t kPartTotal = 3;
  static constexpr int32_t kSpotTotal = 7;
  static constexpr int32_t kWarningTotal = 3;
  static constexpr float kPitRadius = 60.0f;
  static constexpr float kAreaRadius = 500.0f;
  // Duel frames: between two hits of a side, from a pit's first landed
  // hit to its close, and the longest the pits stay open.
  static constexpr int32_t kHitCooldownTicks = 10;
  static constexpr int32_t kCloseTicks = 30;
  static constexpr int32_t kExecuteTicks = 300;
  // The banner shown at the first hit of an execution.
  static constexpr int32_t kExecuteBanner = 3;

  explicit kxStageGimmickMud(kxGameObjectContainerInterface& container);
  ~kxStageGimmickMud() override;

  void Setup(const kxStageGimmickSetup& setup) override;
  void Update() override;
  void Draw() override;
  void Release() override;
  void OnRoundBegin() override;
  void OnRoundEnd() override;

  void OnDangerExecuteEnter() override;
  void OnFirstDemoLeave() override;
  void UpdateFirstDemo() override;
  void UpdateDangerExecute() override;
  // The pits open their spheres themselves (when their start animation
  // ends), so the framework's hit windows do nothing here.
  void UpdateHitWindows() override {}
  const char* GetSpecFileName() const override { return kFile; }
  const char* GetFirstDemoAnmName() const override { return "sd05a_gim_cut_in00"; }
  const char* GetAreaModelName() const override { return "sd05a_gimmick_area00"; }
  const char* GetPartDangerModelName() const override { return "sd05a_gimmick_danger00"; }
  const char* GetPartAnmName(int32_t index) const override;
  const char* GetAreaNodeName() const override { return "gim_switch"; }
  const char* GetSpotNodeName(int32_t index) const override;
  int32_t GetPartCount() const override { return kPartTotal; }
  int32_t GetSpotCount() const override { return kSpotTotal; }
  float GetAreaScale() const override { return 1.0f; }
  float GetAreaRadius() const override { return kAreaRadius; }
  float GetPartHalfExtentXY(int32_t) const override { return 100.0f; }
  float GetPartHalfExtentZ(int32_t) const override { return 50.0f; }
  float GetPartRadius(int32_t) const override { return kPitRadius; }
  int32_t GetWarningCount() const override { return kWarningTotal; }
  int32_t GetPartShapeKind() const override { return kShapeSphere; }
  // The part animation is the pit's opening, which ends long before the
  // pits do: the mud's own update ends the execution.
  bool CanFinishDanger() const override { return false; }
  kxUiObject* CreateWarning(int32_t index) override;
  kxUiObject* CreateExecuteEffect() override;
  void OnPartHit(Part& part, kxPlayer* fighter, const kxCollisionContact& contact, int32_t index) override;
  void OnDangerRequest() override;

  // A pit's first landed hit: its close timer starts.
  void StartCloseTimer(int32_t pit);

  kxStageGimmickMudPit* GetPit(int32_t pit) const;
  const kxStageGimmickAnm& GetLoop(int32_t pit) const { return loops_[pit]; }
  const kxStageGimmickAnm& GetCrowd() const { return crowd_; }
  int32_t GetCloseTimer(int32_t pit) const { return closeTimers_[pit]; }
  int32_t IsPitClosed(int32_t pit) const { return closed_[pit]; }
  // Whether the pit is open (its loop shows and its sphere is live).
  bool IsPitOpen(int32_t pit) const;

 private:
  // Hidden, stopped, sphere off, the pit object's hit flag cleared.
  void RemovePit(int32_t pit);
  void RemovePits();
  void ReleasePits();

  kxStageGimmickAnm crowd_;
  kxStageGimmickAnm loops_[kPartTotal];
  uint32_t pits_[kPartTotal] = {0, 0, 0};
  int32_t closeTimers_[kPartTotal] = {-1, -1, -1};
  int32_t closed_[kPartTotal] = {0, 0, 0};
  int32_t cooldowns_[2] = {0, 0};
  int32_t executeFlag_ = 1;
  int32_t removal_ = 0;
  int32_t resume_ = 0;
};
