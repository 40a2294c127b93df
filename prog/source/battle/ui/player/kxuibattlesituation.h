#pragma once
// One side's situation texts with their effects, the fighter's face cut-in,
// the support character's cut-in and the GHA damage display (a level text
// and the damage multiplier with two decimals). Fighter, damage and gauge
// code start them with Show (side, kind); each plays once and is put away
// when its layout reaches its end.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiAnm;

class kxUiBattleSituation : public kxUiBattleObject {
 public:
  enum Part : int32_t {
    kSituation = 0,
    kText1 = 1,
    kText2 = 2,
    kEffect1 = 3,
    kEffect2 = 4,
    kFaceFrame = 5,
    kFace = 6,
    kSupportFrame = 7,
    kSupportFace = 8,
    kGhaFrame = 9,
    kGhaLevel = 10,
    kGhaDamage = 11,
    kGhaHundredths = 12,
    kGhaTenths = 13,
    kGhaOnes = 14,
    kPartCount = 15,
  };
  enum Kind : int32_t {
    kKindText1 = 0,
    kKindText2 = 1,
    kKindFace = 3,
    kKindFaceCrisis = 4,
    kKindFaceHhg = 5,
    kKindSupport = 6,
    kKindGha = 7,
  };
  // The cue of the first text, of the sound list 0.
  static constexpr int32_t kText1Cue = 23;
  // The face's frames and where a cut-in shown for the other side stops.
  static constexpr int32_t kFaceTime1 = 1 * kUnitsPerFrame;
  static constexpr int32_t kFaceTime2 = 2 * kUnitsPerFrame;
  static constexpr int32_t kFacePlayEnd = 5 * kUnitsPerFrame;

  kxUiBattleSituation() = default;

  // Builds the side's parts (their parents are their own layouts).
  void Build(int32_t side, kxUiObject* parent);
  // Starts a kind; only while the judge runs an undecided round.
  kxUiObject* ShowPart(int32_t kind, int32_t frames) override;
  // The slots, then the situation and the GHA display are put away once
  // their layouts have reached the end.
  void UpdateAll(int32_t force) override;

  // ShowPart (kind) of the side's object.
  static void Show(int32_t side, int32_t kind);
  // The face cut-in of the other side's object: side 1's for a flag of 0,
  // side 0's otherwise.
  static void ShowCutinOf(int32_t sideFlag, int32_t kind, int32_t play);
  // The face cut-in frame back to time 0 (side -1: both sides).
  static void RestartFaceCutin(int32_t side);
  // On event 6, the support frame back to time 0.
  static void RestartSupportCutin(int32_t side, int32_t event);

  int32_t GetSide() const { return side_; }
  bool IsSituationRunning() const { return situationRunning_ != 0; }
  bool IsGhaRunning() const { return ghaRunning_ != 0; }
  kxUiAnm* GetAnm(int32_t part) const;

 private:
  void ShowFaceCutin(int32_t kind, int32_t play);
  void StartSituation();

  int32_t side_ = 0;
  float text2Height_ = 0.0f;
  int32_t situationRunning_ = 0;
  int32_t stacked_ = 0;
  int32_t ghaRunning_ = 0;
};
