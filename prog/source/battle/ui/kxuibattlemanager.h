#pragma once
// The root of one battle's head-up display. It owns the battle's screen
// objects (both sides' HUDs and the battle-wide displays), opens and closes
// the HUD as a whole with one animation, keeps three shared pulses that
// blinking parts read, and is the one place through which the battle flow,
// fighters and the HUD objects reach one another. The battle scene holds it
// and is how it is found; every static operation does nothing (or answers
// null, 0 or -1) while there is no manager or no such object.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiBattleCrisis;
class kxUiBattleHhgGauge;
class kxUiBattleHud;
class kxUiBattleLifeBar;
class kxUiBattleMatchNotice;
class kxUiBattleMissionBar;
class kxUiBattleMorvantoIcon;
class kxUiBattleRushCompare;
class kxUiBattleSituation;
class kxUiBattleSupportGauge;
class kxUiBattleSupportMark;
class kxUiStageGimmickDisplay;
class kxUiBattleTimer;
class kxUiBattleWinIcon;

class kxUiBattleManager : public kxUiBattleObject {
 public:
  static constexpr int32_t kCtrlPriority = 27;
  static constexpr int32_t kDrawPriority = 115;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  // The child objects by index; the battle-wide displays come with their
  // classes and stay null until then.
  enum Child : int32_t {
    kSide0Hud = 0,
    kSide1Hud = 1,
    kRoundTimer = 2,
    kRushDisplay = 3,
    kStageGimmickDisplay = 4,
    kMissionBar = 5,
    kMorvantoIcon = 6,
    kChildCount = 7,
  };
  enum Part : int32_t { kRoot = 0, kCaption = 1, kPartCount = 2 };
  enum Phase : int32_t { kIdle = 0, kOpening = 1, kClosing = 2 };
  // The HUD root's open time: frame 30.
  static constexpr int32_t kOpenTime = 30 * kUnitsPerFrame;
  // How far the caption moves up while the move names show.
  static constexpr float kCaptionLift = 28.0f;

  // With the manager's two frame tasks.
  kxUiBattleManager();
  ~kxUiBattleManager() override;

  // The screen step; then, unless the flag word is set, the three pulses
  // advance.
  void Ctrl() override;
  // Builds the HUD (the battle scene calls it once after construction).
  void ResetState() override;
  // Opens (1) or closes the HUD, at once or by playing the root.
  void Notify(int32_t open, int32_t immediate) override;
  // To both side HUDs, then kept.
  void SetFlags(int32_t value) override;
  // Applies the move-name caption switch (always when forced), then ends a
  // finished open or close.
  void UpdateAll(int32_t force) override;

  // The running battle's manager: the one the battle scene on the scene
  // stack holds; null before it is made and after it is deleted.
  static kxUiBattleManager* Get();
  // The manager's Notify.
  static void NotifyAll(int32_t open, int32_t immediate);
  // False while closing; else true with `wait` 0, or once the root has
  // reached its end time.
  static bool IsOpenDone(int32_t wait);
  // SetFlags on the manager.
  static void SetFlagsAll(int32_t value);
  static kxUiBattleHud* GetSideHud(int32_t side);
  // The side's life bar.
  static kxUiBattleLifeBar* GetSideHudPart(int32_t side);
  static kxUiBattleWinIcon* GetSideWinIcon(int32_t side);
  static kxUiBattleHhgGauge* GetSideHhgGauge(int32_t side);
  static kxUiBattleCrisis* GetSideCrisis(int32_t side);
  static kxUiBattleSituation* GetSideSituation(int32_t side);
  // Pulse A (0), B (1) or C (2); null for another index.
  static kxUiPulseColorParam* GetPulse(int32_t index);
  // Adds z to the depth of both sides' life bars (and the other
  // depth-following objects); the round timer's base and infinity mark
  // stand at their base depth plus z.
  static void SetHudDepthOffset(float z);
  static kxUiBattleTimer* GetTimer();
  // The rush clash display the rush contest drives.
  static kxUiBattleRushCompare* GetRushDisplay();
  // The stage gimmick's icon; null on every stage but the Morvanto stage.
  static kxUiBattleMorvantoIcon* GetMorvantoIcon();
  // The stage gimmick display of table row `row` made as child 4 of
  // `manager` (the running battle's when null) and built on its root;
  // null without a manager or when it cannot be made.
  static kxUiStageGimmickDisplay* AddStageGimmickDisplay(int32_t row, kxUiBattleManager* manager = nullptr);
  // Child 4, null on a stage without a gimmick display.
  static kxUiBattleObject* GetStageGimmickDisplay();
  // The side's support gauge and mark.
  static kxUiBattleSupportGauge* GetSideSupportGauge(int32_t side);
  static kxUiBattleSupportMark* GetSideSupportMark(int32_t side);
  // Adds z to the depth of both sides' online name plates.
  static void SetPlateDepthOffset(float z);
  // The mission bar: main mode (2) and online duels (6, 7) only.
  static kxUiBattleMissionBar* GetMissionBar();
  // The command-list record index the side's practice command overlay has
  // selected, -1 for none (and without a manager or for another side).
  static int32_t GetSideCommandId(int32_t side);
  // Selects the record index (-1: none) on the side's practice command
  // overlay.
  static void ShowSideCommand(int32_t side, int32_t index);
  // Side 1's match notice (practice only).
  static kxUiBattleMatchNotice* GetMatchNotice();

  kxUiBattleObject* GetChild(int32_t index) const {
    return index >= 0 && index < kChildCount ? children_[index] : nullptr;
  }
  int32_t GetOpenPhase() const { return openPhase_; }
  // The super attacks' shift of the HUD (two offsets the fighters' motion
  // commands add to and take back) and each side's display mode (2 shows
  // the absorbed-life display, 3 hides it; 0 before any is set).
  void AddHudOffsetA(float value) { hudOffsetA_ += value; }
  void AddHudOffsetB(float value) { hudOffsetB_ += value; }
  float GetHudOffsetA() const { return hudOffsetA_; }
  float GetHudOffsetB() const { return hudOffsetB_; }
  void SetSideHudMode(int32_t side, int32_t mode) {
    if (side == 0 || side == 1) sideHudMode_[side] = mode;
  }
  int32_t GetSideHudMode(int32_t side) const { return side == 0 || side == 1 ? sideHudMode_[side] : 0; }
  int32_t GetCaptionState() const { return captionState_; }
  const kxUiPulseColorParam& GetPulseRecord(int32_t index) const { return pulses_[index < 0 || index > 2 ? 0 : index]; }

 private:
  void ResetPulses();
  // Makes a battle-wide object, lists it as a child screen and keeps it at
  // the index; null when it cannot be made.
  template <class T>
  T* AddBattleChild(int32_t index);

  kxUiBattleObject* children_[kChildCount] = {};
  // Child 5 (a screen of the game's UI base, not a battle object).
  kxUiBattleMissionBar* missionBar_ = nullptr;
  kxUiPulseColorParam pulses_[3] = {};
  int32_t captionState_ = 0;
  float hudOffsetA_ = 0.0f;
  float hudOffsetB_ = 0.0f;
  int32_t sideHudMode_[2] = {};
  int32_t openPhase_ = kIdle;
};
