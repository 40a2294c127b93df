#pragma once
// The corpse gauge: three slots of the common battle layout that show how
// many corpse items (items of kind 0 of the fighter's item stock, 0 to 3) a
// fighter holds. It is no meter of its own but a member of three: the plain
// corpse meter (character ids 34, 88 and 102), the two-mode bar of id 4 and
// the charge bars of id 39. The owners forward their control, draw and
// release to it and give it the count at the end of their own update.

#include <cstdint>

#include "battle/ui/char/kxuibattlechar.h"

class kxUiBattleCorpseGauge : public kxUiBattleChar {
 public:
  static constexpr int32_t kPartCount = 4;
  static constexpr int32_t kSlots = 3;
  kxUiBattleCorpseGauge() : kxUiBattleChar("kxUiBattleCorpseGauge") {}

  // Keeps the side (the code stays empty), makes the slots on `parent`'s
  // heart-heat node and runs the plain forced update.
  void Build(int32_t side, kxUiObject* parent, const char* code = nullptr) override;
  // The count kept to 0..3: slots below it play their fill once, the others
  // show frame 0; nothing unless forced or changed.
  void SetCount(int32_t count, int32_t force);
  int32_t GetCount() const { return lastCount_; }

  const kxUiPartDesc* GetPartTable(int32_t* count) const override;

 protected:
  // Nothing of the fighter: the owner gives the count.
  void UpdateMeter(kxPlayer& player, int32_t force) override {
    (void)player;
    (void)force;
  }

  int32_t lastCount_ = 0;
};

// A meter that carries the corpse gauge.
class kxUiBattleCharWithCorpse : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kCorpseKind = 0;
  kxUiBattleCharWithCorpse(const char* meterClass, const kxUiPartDesc* table, int32_t count)
      : kxUiBattleCharTable(meterClass, table, count) {}

  // Setup, the meter's own parts, the gauge's build, one forced update.
  void Build(int32_t side, kxUiObject* parent, const char* code) override;
  void Ctrl() override;
  void Draw() override;
  void ReleaseAll() override;
  kxUiBattleCorpseGauge& GetCorpseGauge() { return corpse_; }

 protected:
  // The meter's own parts, then the gauge's count.
  void UpdateMeter(kxPlayer& player, int32_t force) override;
  virtual void UpdateOwnParts(kxPlayer& player, int32_t force) {
    (void)player;
    (void)force;
  }

  kxUiBattleCorpseGauge corpse_;
};

// Only the corpse gauge.
class kxUiBattleCharCorpse : public kxUiBattleCharWithCorpse {
 public:
  kxUiBattleCharCorpse() : kxUiBattleCharWithCorpse("kxUiBattleCharCorpse", nullptr, 0) {}
};

// The gauge outside the mode and the mode's share in it, with two stock
// icons (character id 4).
class kxUiBattleChar_7_QEK : public kxUiBattleCharWithCorpse {
 public:
  static constexpr int32_t kPartCount = 7;
  enum Part : int32_t { kGauge = 1, kPulseCopy = 2, kBar = 3, kModeBar = 4, kFirstIcon = 5 };
  static constexpr int32_t kIcons = 2;
  static constexpr int32_t kModeIconFrame = 20;
  kxUiBattleChar_7_QEK();

 protected:
  void UpdateOwnParts(kxPlayer& player, int32_t force) override;

  float lastRate_ = 0.0f;
  int32_t lastIcons_ = 0;
  int32_t lastMode_ = 0;
  kxUiPulseColorParam pulse_{0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0, 10};
};

// The gunman's bullets, his reload bar (while the magazine is empty), the
// timed effect, the charge-up sound and his act's text (character id 39).
class kxUiBattleChar_7_QAV : public kxUiBattleCharWithCorpse {
 public:
  static constexpr int32_t kPartCount = 8;
  enum Part : int32_t { kLevel = 2, kCharge = 3, kSoloCharge = 4, kReadyEffect = 5, kFullEffect = 6, kActText = 7 };
  static constexpr int32_t kFullSound = 81;
  static constexpr int32_t kEmptySound = 80;
  kxUiBattleChar_7_QAV();

 protected:
  void UpdateOwnParts(kxPlayer& player, int32_t force) override;
};
