#pragma once
// The fighter meters that show one of their fighter's gauges as a bar under
// the heart-heat gauge: the bar's animation time stands for the fill; some
// add a red or white pulse while the gauge is low or special, a level
// read-out, and effects that start on state changes.

#include <cstdint>

#include "battle/ui/char/kxuibattlechar.h"

// A bar of a gauge's rate (the shared shape of the plain bar meters).
class kxUiBattleCharBar : public kxUiBattleCharTable {
 public:
  kxUiBattleCharBar(const char* meterClass, const kxUiPartDesc* table, int32_t count, int32_t barPart)
      : kxUiBattleCharTable(meterClass, table, count), barPart_(barPart) {}

 protected:
  // The bar follows the rate by the change rule.
  void ShowBar(float rate, int32_t force);

  int32_t barPart_;
  float lastRate_ = 0.0f;
};

// The meter gauge's rate (character id 99).
class kxUiBattleChar_A_AAA : public kxUiBattleCharBar {
 public:
  static constexpr int32_t kPartCount = 4;
  kxUiBattleChar_A_AAA();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;
};

// The stand-power gauge's rate (id 28); only part 3 moves.
class kxUiBattleChar_3_QAZ : public kxUiBattleCharBar {
 public:
  static constexpr int32_t kPartCount = 6;
  kxUiBattleChar_3_QAZ();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;
};

// The flight gauge's rate with an effect that starts as it empties (id 92).
class kxUiBattleChar_3_VUZ : public kxUiBattleCharBar {
 public:
  static constexpr int32_t kPartCount = 6;
  static constexpr int32_t kEmptyEffect = 4;
  kxUiBattleChar_3_VUZ();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;

  int32_t lastEmpty_ = 0;
};

// How much is left of the effect on the opponent (status condition 52, id
// 79).
class kxUiBattleChar_X_WWW : public kxUiBattleCharBar {
 public:
  static constexpr int32_t kPartCount = 4;
  static constexpr int32_t kCondition = 52;
  kxUiBattleChar_X_WWW();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;
};

// A gauge bar with a level text and an effect on the top level: the magnet
// meter (id 87, with a red pulse on a low gauge) and the aging meter (id 93).
class kxUiBattleCharLevelBar : public kxUiBattleCharBar {
 public:
  struct Shape {
    int32_t effectPart;
    int32_t textPart;
    int32_t topLevel;  // the level that runs the effect and the highest frame
  };
  kxUiBattleCharLevelBar(const char* meterClass, const kxUiPartDesc* table, int32_t count, const Shape& shape)
      : kxUiBattleCharBar(meterClass, table, count, 2), shape_(shape) {}

  int32_t GetLastLevel() const { return lastLevel_; }

 protected:
  // The bar, then (after a low-gauge step the magnet meter adds) the level.
  void ShowGauge(float value, float minimum, float maximum, bool empty, int32_t level, int32_t force);
  virtual void ShowLowGauge(float rate, bool empty) {
    (void)rate;
    (void)empty;
  }

  Shape shape_;
  int32_t lastLevel_ = 0;
  int32_t lastEffect_ = 0;
};

class kxUiBattleChar_3_VEJ : public kxUiBattleCharLevelBar {
 public:
  static constexpr int32_t kPartCount = 7;
  enum Part : int32_t { kBar = 2, kLowCopy = 3, kEffect = 4, kText = 6 };
  // Below this rate a gauge that is not empty pulses red.
  static constexpr float kLowRate = 0.25f;
  kxUiBattleChar_3_VEJ();

  void Build(int32_t side, kxUiObject* parent, const char* code) override;
  const kxUiPulseColorParam& GetPulse() const { return pulse_; }

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;
  void ShowLowGauge(float rate, bool empty) override;

  kxUiPulseColorParam pulse_{0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0, 10};
};

class kxUiBattleChar_5_WOJ : public kxUiBattleCharLevelBar {
 public:
  static constexpr int32_t kPartCount = 6;
  enum Part : int32_t { kBar = 2, kEffect = 3, kText = 5 };
  kxUiBattleChar_5_WOJ();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;
};

// The Stand's electricity in two halves with its level (id 30): the first
// half fills part 3, the second part 4; a white pulse runs while the Stand
// charges, the second half fills or the level is the special level 4.
class kxUiBattleChar_4_ZUK : public kxUiBattleCharBar {
 public:
  static constexpr int32_t kPartCount = 8;
  enum Part : int32_t {
    kGauge = 1,
    kPulseCopy = 2,
    kFirstHalf = 3,
    kSecondHalf = 4,
    kLevelIcon = 5,
    kLevelEffect = 6,
    kEffect = 7,
  };
  static constexpr int32_t kSpecialLevel = 4;
  kxUiBattleChar_4_ZUK();

  const kxUiPulseColorParam& GetPulse() const { return pulse_; }

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;

  float lastFirst_ = 0.0f;
  int32_t lastLevel_ = 0;
  int32_t lastLevel4_ = 0;
  kxUiPulseColorParam pulse_{0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0, 10};
};
