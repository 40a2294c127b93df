#pragma once
// One side's heart-heat gauge under the life bar: a frame, a bar that fills
// one stock at a time, three stock pips, the stock number, fire that grows
// with the stocks, the "down" icon, the closed and sealed looks, the
// alternative look of some status conditions, and the gauge absorption
// effect. Fighter and damage code tell it of gauge changes through Notify
// and NotifyDown; it reads the gauge back from the fighter every frame.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxPlayer;
class kxUiAnm;

class kxUiBattleHhgGauge : public kxUiBattleObject {
 public:
  enum Part : int32_t {
    kFrame = 0,
    kClosingFrame = 1,
    kBar = 2,
    kBarFill = 3,
    kTimedBar = 4,
    kFirstPip = 5,         // 5 to 7
    kFirstFire = 8,        // 8 to 10, levels 1 to 3
    kFirstFireStart = 11,  // 11 to 13
    kFireGlow = 14,
    kFirstNumber = 15,  // 15 to 18, stocks 0 to 3
    kFullGlow = 19,
    kIconSlot = 20,
    kDownIcon = 21,
    kAttackSlot = 22,
    kSlot23 = 23,
    kBarHighlight = 24,
    kSeal = 25,
    kAbsorption = 26,
    kSecondFrame = 27,
    kFirstSecondPip = 28,  // 28 to 30
    kPartCount = 31,
  };
  // ShowPart kinds besides the slots: the frame loop and the absorption.
  enum Kind : int32_t { kKindFrameLoop = 1, kKindDown = 4, kKindAbsorb = 5, kKindAbsorbOnce = 6 };
  static constexpr int32_t kSlotCount = 7;
  static constexpr int32_t kMaxStocks = 3;
  // Sounds: a stock gained, the third gained, sealed, closed.
  static constexpr int32_t kStockSound = 15;
  static constexpr int32_t kFullSound = 16;
  static constexpr int32_t kSealSound = 84;
  static constexpr int32_t kCloseSound = 85;
  // Times of the pips, the full glow and the frame loop (UI time).
  static constexpr int32_t kPipPlayEnd = 9 * kUnitsPerFrame;
  static constexpr int32_t kPipLoopStart = 10 * kUnitsPerFrame;
  static constexpr int32_t kPipLoopEnd = 15 * kUnitsPerFrame;
  static constexpr int32_t kFullGlowCheck = 2 * kUnitsPerFrame;
  static constexpr int32_t kFullGlowLoopStart = 3 * kUnitsPerFrame;
  static constexpr int32_t kFullGlowLoopEnd = 9 * kUnitsPerFrame;
  static constexpr int32_t kFrameLoopDelay = 10 * kUnitsPerFrame;
  static constexpr int32_t kSealLoopStart = 10 * kUnitsPerFrame;
  static constexpr int32_t kSealLoopEnd = 40 * kUnitsPerFrame;
  static constexpr const char* kFile130 = "data/ui/duel/btl_cmn_130.tgbin";

  kxUiBattleHhgGauge() = default;

  // Builds the side's gauge under `parent` (the HUD's caption node).
  void Build(int32_t side, kxUiObject* parent);
  // Kind 1 starts the frame loop (and tells the situation texts kind 5),
  // kinds 5 and 6 play the absorption, the others their slot; only while
  // the judge runs an undecided round. After kinds 2 and 4 the stored
  // gauge change goes to the fighter.
  kxUiObject* ShowPart(int32_t kind, int32_t frames) override;
  void UpdateAll(int32_t force) override;

  // Stores the gauge change and starts the kind on the side's gauge.
  static void Notify(int32_t side, int32_t kind, float value);
  // The down icon for 80 frames when the stored change is a loss.
  static void NotifyDown(int32_t side);
  // Starts a slot as a single play with no stored gauge change.
  void StartSlot(int32_t slot) {
    storedValue_ = 0.0f;
    ShowPart(slot, 0);
  }
  // A forced update, for fighter code.
  void Refresh() { UpdateAll(1); }

  int32_t GetSide() const { return side_; }
  int32_t GetClosedState() const { return closedState_; }
  int32_t GetStocks() const { return lastStocks_; }
  float GetStoredValue() const { return storedValue_; }
  int32_t GetFrameLoopCounter() const { return frameLoop_; }
  kxUiAnm* GetAnm(int32_t part) const;

 private:
  void ApplyClosedOrSealed(const kxPlayer& player, bool closed, bool sealed);
  void Reopen();
  void UpdateNumber(int32_t stocks, int32_t previous);
  void UpdatePips(int32_t stocks, int32_t previous);
  void UpdateFire(int32_t stocks, int32_t previous);
  void StepPips(int32_t stocks, bool frozen);
  void Grey(bool on);

  int32_t side_ = 0;
  int32_t closedState_ = 0;
  float lastRatio_ = 0.0f;
  int32_t lastStocks_ = 0;
  int32_t lastTimed_ = 0;
  float storedValue_ = 0.0f;
  int32_t frameLoop_ = -1;
};
