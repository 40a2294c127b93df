#pragma once
// The stage gimmick's icon on the Morvanto stage: the icon on the HUD with
// its two effects, and the same two effects on both sides' life bars and
// support gauges. The stage gimmick shows and hides it as a whole; the
// battle UI manager builds it only on that stage.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiBattleManager;

class kxUiBattleMorvantoIcon : public kxUiBattleObject {
 public:
  enum Part : int32_t {
    kIcon = 0,
    kIconBack = 1,
    kIconFront = 2,
    kSide0LifeBack = 3,
    kSide0LifeFront = 4,
    kSide1LifeBack = 5,
    kSide1LifeFront = 6,
    kSide0SupportBack = 7,
    kSide0SupportFront = 8,
    kSide1SupportBack = 9,
    kSide1SupportFront = 10,
    kPartCount = 11,
  };
  // The stage key the icon belongs to.
  static constexpr const char* kStageKey = "STAGE_5_MORVANTO";

  kxUiBattleMorvantoIcon() = default;

  // Builds the parts, hidden: the icon on the HUD root `parent`, its
  // effects on the icon, and the side effects on the life bars and support
  // gauges that exist (a missing one leaves its two parts unattached). The
  // side objects are those of `manager` (the running battle's when null).
  void Build(kxUiObject* parent, const kxUiBattleManager* manager = nullptr);
  // Every part visible; the animations play.
  void Show();
  // The clump hidden; the animations stopped and hidden.
  void Hide();

  // True when the running duel takes place on the icon's stage.
  static bool IsMorvantoStage();
};
