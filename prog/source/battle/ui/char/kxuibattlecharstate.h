#pragma once
// The fighter meters that show a fighter's state as one frame of one part,
// or mark a place on the screen: the stock level (character id 3), the
// opponent bonus (id 24, decided at build time), the formation (id 31), the
// state read-out (id 109), and the marker that follows the opponent's head
// while it carries the fighter's countdown mark (id 101).

#include <cstdint>

#include "battle/ui/char/kxuibattlechar.h"

class kxUiBattleChar_2_WEZ : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 2;
  kxUiBattleChar_2_WEZ();

 protected:
  bool FinishBuild() override;
  void UpdateMeter(kxPlayer& player, int32_t force) override;
};

class kxUiBattleChar_3_JUQ : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 2;
  kxUiBattleChar_3_JUQ();

 protected:
  // Hides the frame for good when the fighter's bonus does not apply.
  bool FinishBuild() override;
};

class kxUiBattleChar_4_WUJ : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 2;
  kxUiBattleChar_4_WUJ();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;

  int32_t lastState_ = 0;
};

class kxUiBattleChar_T_TTT : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 2;
  kxUiBattleChar_T_TTT();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;
};

class kxUiBattleChar_H_HHH : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 1;
  static constexpr int32_t kMarkCondition = 77;
  // Raised over the head's coordinate before projecting.
  static constexpr float kHeadLift = 25.0f;
  kxUiBattleChar_H_HHH();

  // Places the marker over the opponent's head (activating it), then draws
  // unless the battle camera runs an animation.
  void Draw() override;

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;
};
