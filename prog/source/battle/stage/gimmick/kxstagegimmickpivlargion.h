#pragma once
// The gimmick of the sa04b stage: once set off from its switch area (and
// after its cut-in) three sound-effect letters (dojuu, dohyuuu, dogu) drop
// onto three of seven floor spots. A landed letter stays on the floor as a
// trap, looping, until a fighter touches it: then it plays its hit
// animation, shows its lettering above the contact and deals its own
// damage. The letters stay until they are touched or the round ends; the
// drop does not repeat within a round.

#include <cstdint>

#include "battle/stage/gimmick/kxstagegimmickcommon.h"

class kxStageGimmickPivlarGion : public kxStageGimmickCommon {
 public:
  static constexpr const char* kFile = "data/stage/sa04b.tgbin";
  // The stage animation shown from each round's begin until the cut-in ends.
  static constexpr const char* kStageAnmName = "gim_sa04b_m4yox00_nut00";
  static constexpr int32_t kPartTotal = 3;
  static constexpr int32_t kSpotTotal = 7;
  static constexpr int32_t kWarningTotal = 3;
  static constexpr int32_t kHitStop = 5;
  // The banner shown at the first touch of a drop.
  static constexpr int32_t kExecuteBanner = 3;
  // The lettering stands this far above the contact point.
  static constexpr float kLetteringHeight = 70.0f;

  // One letter: its three animations and the damage it deals.
  struct Letter {
    const char* start;
    const char* loop;
    const char* hit;
    const char* damageName;
    float damage;
    float rate1;
    float rate2;
    int32_t reactValue;
    uint32_t lettering;
  };
  static const Letter& GetLetter(int32_t index);

  explicit kxStageGimmickPivlarGion(kxGameObjectContainerInterface& container);

  void Setup(const kxStageGimmickSetup& setup) override;
  void Update() override;
  void Draw() override;
  void Release() override;
  void OnRoundBegin() override;
  void OnRoundEnd() override;
  void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) override;

  void OnDangerExecuteEnter() override;
  void UpdateFirstDemo() override;
  void UpdateDangerExecute() override;
  void OnFirstDemoLeave() override;
  const char* GetSpecFileName() const override { return kFile; }
  const char* GetFirstDemoAnmName() const override { return "gim_sa04b_cut_in00"; }
  const char* GetAreaModelName() const override { return "sa04b_gimmick_area00"; }
  const char* GetPartDangerModelName() const override { return "sa04b_gimmick_danger00"; }
  const char* GetPartAnmName(int32_t index) const override;
  const char* GetAreaNodeName() const override { return "gim_switch"; }
  const char* GetSpotNodeName(int32_t index) const override;
  int32_t GetPartCount() const override { return kPartTotal; }
  int32_t GetSpotCount() const override { return kSpotTotal; }
  float GetAreaScale() const override { return 7.0f; }
  float GetAreaRadius() const override { return 700.0f; }
  float GetPartHalfExtentXY(int32_t) const override { return 100.0f; }
  float GetPartHalfExtentZ(int32_t) const override { return 50.0f; }
  int32_t GetPartHitOnTick(int32_t) const override { return 0; }
  int32_t GetPartHitOffTick(int32_t) const override { return 100; }
  int32_t GetWarningCount() const override { return kWarningTotal; }
  // The letters stay until touched: no further drop, no end of the drop.
  bool CanRequestDanger() const override { return false; }
  bool CanFinishDanger() const override { return false; }
  kxUiObject* CreateWarning(int32_t index) override;
  kxUiObject* CreateExecuteEffect() override;
  // A letter's collision follows its loop, not a window of its fall.
  void UpdateHitWindows() override {}
  void OnPartHit(Part& part, kxPlayer* fighter, const kxCollisionContact& contact, int32_t index) override;

  kxStageGimmickAnm& GetLoop(int32_t index) { return loops_[index]; }
  kxStageGimmickAnm& GetHit(int32_t index) { return hits_[index]; }

  int32_t executeBanner = 0;

 private:
  static void ShowStageAnm(int32_t shown);
  // The start, loop and hit animation of part `index` (kind 0, 1, 2).
  kxStageGimmickAnm& Holder(int32_t index, int32_t kind);

  // The animations stopped while the gimmick could not act (a bit per part
  // and kind); they play on once it can again, so that a letter caught in
  // its fall still lands.
  uint32_t heldAnms_ = 0;

  kxStageGimmickAnm loops_[kPartTotal];
  kxStageGimmickAnm hits_[kPartTotal];
};
